#pragma once
// A HUD health bar. The player's bar follows the fighter's health and shows its portrait and
// name; the enemy's bar appears when an enemy's health changes, shows that enemy's name and
// picture, and goes away 2 seconds after the enemy's health reached 0.
#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"
#include "ui/Image.h"
#include "scene/Reflect.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class UIHUDHealthBar : public Component {
public:
    Ref<ui::Text> nameField;
    Ref<ui::Image> playerPortrait;
    Ref<ui::Image> enemyPortrait;
    Ref<ui::Slider> HpSlider;
    bool isPlayer = false;

    void onActivate() override;
    void onDeactivate() override;
    /// An enemy bar starts hidden; a player bar shows the chosen fighter's portrait and name.
    void onBegin() override;

    /// The portrait and name of the fighter template the fight manager spawns.
    void SetPlayerPortraitAndName();
    /// From every health system: the unit's health fraction (0..1).
    void UpdateHealth(float percentage, GameObject* go);
    void HideOnDestroy();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UIHUDHealthBar>& t);

private:
    Event<float, GameObject*>::Id healthSub_ = 0;
};

}  // namespace bb
