/*
 * Pages through the weapons on the stand and sells them, with Picks::weapon as the shared index of
 * the one in view. A page step changes that index, UpdatePlayer clamps it and redraws the page,
 * and only then does afterPageChange let the upgrade buttons and the stat panel read it. Showing
 * or buying an owned weapon records it as lastOwnedWeapon, the index that leaving the page on an
 * unowned weapon falls back to.
 */
#include "economy/WeaponSelection.h"

#include <algorithm>

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "economy/ShopPages.h"
#include "economy/ShopPurchase.h"
#include "economy/WeaponUpgradeSystem.h"
#include "economy/WeaponStatusAtStart.h"
#include "log/Log.h"

namespace bb {

void WeaponSelection::describe(TypeBuilder<WeaponSelection>& b) {
    b.op("nextPlayer", &WeaponSelection::nextPlayer);
    b.op("PreviousPlayer", &WeaponSelection::PreviousPlayer);
    b.op("Buy", &WeaponSelection::Buy);
}

// The shorter list decides: 5 models with 4 prices give 4 pages, so an index below this is valid
// in both lists.
int WeaponSelection::count() const { return static_cast<int>(std::min(Player.size(), PlayerPrice.size())); }

void WeaponSelection::onCreate() {
    instance = this;
    if (Player.size() != PlayerPrice.size())
        log::error("The weapon lists of ", gameObject().name, " differ in length: the page shows the first ", count());
}

void WeaponSelection::onBegin() {
    // Weapon 0 needs no purchase: it is marked as owned when the page begins on it.
    if (Picks::weapon == 0) {
        PrefKeys::Weapon(0).set(1);
        shop::write(PriceText, "Owned");
    }
}

void WeaponSelection::keepOwnedWeapon() {
    if (PrefKeys::Weapon(Picks::weapon).get() != 1) Picks::weapon = Picks::lastOwnedWeapon;
}

void WeaponSelection::onDeactivate() { keepOwnedWeapon(); }

void WeaponSelection::onDestroy() {
    keepOwnedWeapon();
    // Clears only its own registration, so another page that has since taken instance keeps it.
    if (instance == this) instance = nullptr;
}

void WeaponSelection::nextPlayer() {
    // This can step one past the last weapon, so UpdatePlayer has to clamp the index before
    // anything else uses it.
    ++Picks::weapon;
    UpdatePlayer();
    afterPageChange();
}

void WeaponSelection::PreviousPlayer() {
    if (Picks::weapon > 0) {
        --Picks::weapon;
        log::info("value of I ", Picks::weapon);
    }
    UpdatePlayer();
    afterPageChange();
}

void WeaponSelection::afterPageChange() {
    if (WeaponUpgradeSystem* upgrades = WeaponUpgradeSystem::instance) {
        upgrades->resetSteps();
        if (PrefKeys::Weapon(Picks::weapon).get() == 0) upgrades->buttonoff();
        upgrades->onstartbuttonCheck();
        // Seeding comes before the panel refresh below, so a weapon shown for the first time
        // already has its table's stats to display.
        upgrades->initialvaluesofweapons();
    }
    if (WeaponStatusAtStart::instance) WeaponStatusAtStart::instance->updateSliderAndText();
}

void WeaponSelection::UpdatePlayer() {
    // With 4 weapons, index 4 becomes 3. With none, the inner max keeps the upper bound at 0,
    // since std::clamp needs it to be no lower than the lower bound.
    Picks::weapon = std::clamp(Picks::weapon.get(), 0, std::max(count() - 1, 0));
    shop::placeOnStand(Player, Picks::weapon, Playerpos);
    PlayerStatus1();
    shop::write(Pricetext, "  " + std::to_string(shop::balance()));
    if (PrefKeys::Weapon(Picks::weapon).get() == 1) {
        shop::write(PriceText, "Owned");
        Picks::lastOwnedWeapon = Picks::weapon;
    } else if (Picks::weapon < count()) {
        shop::write(PriceText, " " + std::to_string(PlayerPrice[Picks::weapon]));
    }
    if (Picks::weapon < static_cast<int>(Weaponnames.size())) shop::write(W_Name, Weaponnames[Picks::weapon]);
    shop::showOnly(Player, Picks::weapon);
    shop::interactable(PreviousButton, Picks::weapon > 0);
    shop::interactable(NextButton, Picks::weapon < count() - 1);
}

void WeaponSelection::PlayerStatus1() { shop::show(BuyButton, PrefKeys::Weapon(Picks::weapon).get() == 0); }

void WeaponSelection::Buy() {
    if (Picks::weapon < 0 || Picks::weapon >= count() || PrefKeys::Weapon(Picks::weapon).get() == 1) return;
    const int w = Picks::weapon;
    // The ownership write is handed to the purchase, and a purchase that fails leaves before
    // lastOwnedWeapon or the labels change.
    if (!buyOnPage(*this, PlayerPrice[w], buyWarning, [w] { PrefKeys::Weapon(w).set(1); })) return;
    Picks::lastOwnedWeapon = w;
    shop::write(Pricetext, std::to_string(shop::balance()) + " ");
    PlayerStatus1();
    if (WeaponUpgradeSystem::instance) {
        WeaponUpgradeSystem::instance->initialvaluesofweapons();
        WeaponUpgradeSystem::instance->buttonon();
    }
    if (WeaponStatusAtStart::instance) WeaponStatusAtStart::instance->updateSliderAndText();
}

void WeaponSelection::reflect(Reflector& r) {
    r.field("Player", Player);
    r.field("PlayerPrice", PlayerPrice);
    r.field("Weaponnames", Weaponnames);
    r.field("W_Name", W_Name);
    r.field("Playerpos", Playerpos);
    r.field("PriceText", PriceText);
    r.field("NextButton", NextButton);
    r.field("PreviousButton", PreviousButton);
    r.field("BuyButton", BuyButton);
    r.field("buyWarning", buyWarning);
    r.field("Pricetext", Pricetext);
}

BB_COMPONENT(WeaponSelection, "WeaponSelection");

}  // namespace bb
