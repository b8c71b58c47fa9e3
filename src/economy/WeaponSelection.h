#pragma once
// The weapon page of the main menu: one weapon model at a time on the stand with its price or
// "Owned"; the player pages through the weapons and buys one with the coins of the wallet.
// Every page change refreshes the weapon upgrade buttons and the weapon stat panel.
//
// Picks::weapon is the weapon whose stats a weapon picked up in a fight carries. Leaving the
// page on a weapon not owned puts it back to the last owned weapon shown, so a fight never
// carries the stats of a weapon only looked at.
#include "base/Carried.h"
#include "base/Picks.h"
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace bb {

class WeaponSelection : public Component {
public:
    static inline SceneInstance<WeaponSelection> instance{"WeaponSelection.instance"};

    std::vector<Ref<GameObject>> Player;  ///< display model per weapon
    std::vector<int> PlayerPrice;         ///< coins per weapon
    std::vector<std::string> Weaponnames;  ///< display name per weapon (none: no name shown)

    Ref<GameObject> Playerpos;  ///< the stand
    Ref<ui::Text> PriceText;
    Ref<ui::Button> NextButton;
    Ref<ui::Button> PreviousButton;
    Ref<ui::Text> W_Name;  ///< the shown weapon's name
    Ref<GameObject> BuyButton;
    Ref<GameObject> buyWarning;
    /// The menu's balance label (the main menu's Pricetext); skipped when unset.
    Ref<ui::Text> Pricetext;

    void onCreate() override;
    void onBegin() override;
    void onDeactivate() override;
    void onDestroy() override;

    void nextPlayer();
    void PreviousPlayer();
    void Buy();
    void UpdatePlayer();
    void PlayerStatus1();

    int count() const;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<WeaponSelection>& b);

private:
    void afterPageChange();
    static void keepOwnedWeapon();
};

}  // namespace bb
