#pragma once
// The stat panel of the weapon page: the shown weapon's stored damage, durability and speed
// as numbers and bars, and a price per stat. It keeps nothing of its own.
//
// note: the price shown is the one at the stored step index, which after a purchase is the
// step just bought (the index of the last step bought is what the store keeps).
#include "base/Carried.h"
#include "base/Picks.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class WeaponStatusAtStart : public Component {
public:
    static inline SceneInstance<WeaponStatusAtStart> instance{"WeaponStatusAtStart.instance"};

    Ref<ui::Text> damage, dura, speed;
    Ref<ui::Slider> damageslider, duraslider, speedslider;  ///< ranges set in the scene
    Ref<ui::Text> currdamageprice, currduraprice, currspeedprice;

    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;

    /// For the shown weapon (Picks::weapon).
    void updateSliderAndText();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<WeaponStatusAtStart>& b);
};

}  // namespace bb
