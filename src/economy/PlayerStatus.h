#pragma once
// The stat panel of the fighter page: the shown fighter's stored damage, health and speed as
// numbers and bars, and the price of the next step of each. It keeps nothing of its own:
// every refresh reads the store and the upgrade tables.
#include "base/Carried.h"
#include "base/Picks.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class PlayerStatus : public Component {
public:
    static inline SceneInstance<PlayerStatus> instance{"PlayerStatus.instance"};

    Ref<ui::Text> damage1, dura1, speed1;
    Ref<ui::Slider> damageslider1, duraslider1, speedslider1;  ///< ranges set in the scene
    Ref<ui::Text> playercurrdamageprice, playercurrduraprice, playercurrspeedprice;

    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;

    /// For the shown fighter (Picks::fighter).
    void updateSliderAndTextForPlayer();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<PlayerStatus>& b);
};

}  // namespace bb
