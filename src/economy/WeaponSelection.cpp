/*
 * Runs a shop page that steps through weapon models, shows each one's price or ownership and sells
 * it. Ownership is stored under PrefKeys::Weapon, where 1 means owned, while the shown and last
 * owned indices are static and outlive the page object. Both paging methods change the index, call
 * UpdatePlayer to clamp it and redraw, and then call afterPageChange, which needs the clamped
 * index to refresh the upgrade and stat panels.
 */
#include "economy/WeaponSelection.h"

#include <algorithm>

#include "economy/PrefKeys.h"
#include "economy/ShopPages.h"
#include "economy/ShopPurchase.h"
#include "economy/WeaponUpgradeSystem.h"
#include "economy/weaponstatusatstart.h"
#include "log/Log.h"
#include "menus/GlobalAudioPlayer.h"

namespace bb {

void WeaponSelection::describe(TypeBuilder<WeaponSelection>& b) {
    b.op("nextPlayer", &WeaponSelection::nextPlayer);
    b.op("PreviousPlayer", &WeaponSelection::PreviousPlayer);
    b.op("Buy", &WeaponSelection::Buy);
}

// The shorter list decides: 5 models with 4 prices give 4 weapons, so an index below count() is
// valid in both lists.
int WeaponSelection::count() const { return static_cast<int>(std::min(Player.size(), PlayerPrice.size())); }

void WeaponSelection::onCreate() {
    instance = this;
    if (Player.size() != PlayerPrice.size())
        log::error("The weapon lists of ", gameObject().name, " differ in length: the page shows the first ", count());
}

void WeaponSelection::onBegin() {
    if (_currentWeapon == 0) {
        PrefKeys::Weapon(0).set(1);
        shop::write(PriceText, "Owned");
    }
}

void WeaponSelection::keepOwnedWeapon() {
    // Runs on deactivation and again on destruction; the second run changes nothing once the index
    // is on an owned weapon.
    if (PrefKeys::Weapon(_currentWeapon).get() != 1) _currentWeapon = lastOwnedWeapon;
}

void WeaponSelection::onDeactivate() { keepOwnedWeapon(); }

void WeaponSelection::onDestroy() {
    keepOwnedWeapon();
    // Another page may have registered itself since; its pointer must stay.
    if (instance == this) instance = nullptr;
}

void WeaponSelection::nextPlayer() {
    // This may step past the end. With 5 weapons, 4 becomes 5 and UpdatePlayer brings it back to
    // 4.
    ++_currentWeapon;
    UpdatePlayer();
    afterPageChange();
}

void WeaponSelection::PreviousPlayer() {
    if (_currentWeapon > 0) {
        --_currentWeapon;
        log::info("value of I ", _currentWeapon);
    }
    UpdatePlayer();
    afterPageChange();
}

void WeaponSelection::afterPageChange() {
    if (WeaponUpgradeSystem* upgrades = WeaponUpgradeSystem::instance) {
        upgrades->resetSteps();
        if (PrefKeys::Weapon(_currentWeapon).get() == 0) upgrades->buttonoff();
        upgrades->onstartbuttonCheck();
        upgrades->initialvaluesofweapons();
    }
    if (weaponstatusatstart::instance) weaponstatusatstart::instance->Updatesliderandtext();
}

void WeaponSelection::UpdatePlayer() {
    // With no weapons count() - 1 is -1, and std::clamp is undefined when the upper bound is below
    // the lower, hence the inner max.
    _currentWeapon = std::clamp(_currentWeapon, 0, std::max(count() - 1, 0));
    shop::placeOnStand(Player, _currentWeapon, Playerpos);
    PlayerStatus1();
    shop::write(Pricetext, "  " + std::to_string(shop::balance()));
    if (PrefKeys::Weapon(_currentWeapon).get() == 1) {
        shop::write(PriceText, "Owned");
        lastOwnedWeapon = _currentWeapon;
    } else if (_currentWeapon < count()) {
        shop::write(PriceText, " " + std::to_string(PlayerPrice[_currentWeapon]));
    }
    if (_currentWeapon < static_cast<int>(Weaponnames.size())) shop::write(W_Name, Weaponnames[_currentWeapon]);
    shop::showOnly(Player, _currentWeapon);
    shop::interactable(PreviousButton, _currentWeapon > 0);
    shop::interactable(NextButton, _currentWeapon < count() - 1);
}

void WeaponSelection::PlayerStatus1() { shop::show(BuyButton, PrefKeys::Weapon(_currentWeapon).get() == 0); }

void WeaponSelection::Buy() {
    if (_currentWeapon < 0 || _currentWeapon >= count() || PrefKeys::Weapon(_currentWeapon).get() == 1) return;
    // One copy of the index serves the price, the ownership key and lastOwnedWeapon, so all three
    // refer to the same weapon.
    const int w = _currentWeapon;
    const int price = PlayerPrice[w];
    if (!canAfford(price)) {
        startSequence("Refusal", refusalSequence(buyWarning));
        return;
    }
    GlobalAudioPlayer::PlaySFX("itempur");
    payForItem(price, [w] { PrefKeys::Weapon(w).set(1); });
    // UpdatePlayer is not called here, so the purchase is recorded by hand; paging on to an
    // unowned weapon and leaving then returns to this one.
    lastOwnedWeapon = w;
    shop::write(Pricetext, std::to_string(shop::balance()) + " ");
    PlayerStatus1();
    if (WeaponUpgradeSystem::instance) {
        WeaponUpgradeSystem::instance->initialvaluesofweapons();
        WeaponUpgradeSystem::instance->buttonon();
    }
    if (weaponstatusatstart::instance) weaponstatusatstart::instance->Updatesliderandtext();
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

BB_COMPONENT(WeaponSelection);

}  // namespace bb
