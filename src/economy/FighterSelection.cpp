/*
 * Moves the page between two shared indices: Picks::fighter is the fighter on view,
 * Picks::selectedFighter the confirmed one. Paging changes the first, UpdatePlayer clamps it and
 * redraws the model, price and buttons, and afterPageChange then brings the upgrade buttons and
 * the stat panel in line. Sel copies the index on view into the confirmed one and stores it, while
 * Buy marks ownership and leaves the selection alone. Ownership and the balance are read afresh at
 * each refresh, so no copy of them is kept here.
 */
#include "economy/FighterSelection.h"

#include <algorithm>

#include "animation/Animator.h"
#include "base/Picks.h"
#include "economy/PlayerStatus.h"
#include "economy/PlayerUpgradeSystem.h"
#include "base/PrefKeys.h"
#include "economy/ShopPages.h"
#include "economy/ShopPurchase.h"
#include "log/Log.h"

namespace bb {

void FighterSelection::describe(TypeBuilder<FighterSelection>& b) {
    b.op("nextPlayer", &FighterSelection::nextPlayer);
    b.op("PreviousPlayer", &FighterSelection::PreviousPlayer);
    b.op("Sel", &FighterSelection::Sel);
    b.op("Buy", &FighterSelection::Buy);
    b.op("turnonselectedplayer", &FighterSelection::showSelectedFighter);
    b.op("playcomboanim1onmainmenu", &FighterSelection::playcomboanim1onmainmenu);
    b.op("playcomboanim2onmainmenu", &FighterSelection::playcomboanim2onmainmenu);
}

// An index from 0 up to but not including this is valid in all four lists, which the range checks
// rely on. With 6 models, 6 icons, 5 prices and 6 names it is 5, so the sixth model cannot be
// paged to.
int FighterSelection::count() const {
    return static_cast<int>(std::min({Player.size(), Playerimages.size(), PlayerPrice.size(), Playernames.size()}));
}

void FighterSelection::onCreate() {
    instance = this;
    if (Player.size() != Playerimages.size() || Player.size() != PlayerPrice.size() ||
        Player.size() != Playernames.size())
        log::error("The fighter lists of ", gameObject().name, " differ in length: the page shows the first ",
                   count());
}

void FighterSelection::onActivate() {
    shop::show(SelectButton, true);
    shop::show(stand, true);
}

void FighterSelection::onDeactivate() {
    shop::show(stand, false);
    // A fighter paged to is only looked at: the fight uses the one last selected.
    Picks::fighter = Picks::selectedFighter;
}

void FighterSelection::onDestroy() {
    Picks::fighter = Picks::selectedFighter;
    if (instance == this) instance = nullptr;
}

void FighterSelection::onBegin() {
    instance = this;
    // Loaded first because showSelectedFighter at the end works from it, corrects it when out of
    // range and copies it into Picks::fighter.
    Picks::selectedFighter = PrefKeys::SelectedPlayer().get();
    setBalance("  " + std::to_string(shop::balance()));
    if (Picks::fighter == 0) {
        // With index 0 on view the first fighter is marked owned without a purchase, which lets
        // Sel accept it.
        PrefKeys::Player(0).set(1);
        shop::write(PriceText, "Owned");
    }
    showIconAndName(Picks::fighter);
    if (PlayerUpgradeSystem::instance) PlayerUpgradeSystem::instance->onstartbuttonCheck();
    showSelectedFighter();
}

void FighterSelection::showSelectedFighter() {
    // note: a stored choice beyond today's list (content with fewer fighters) shows the first.
    if (Picks::selectedFighter < 0 || Picks::selectedFighter >= count()) Picks::selectedFighter = 0;
    Picks::fighter = Picks::selectedFighter;
    showIconAndName(Picks::selectedFighter);
    shop::showOnly(Player, Picks::selectedFighter);
    shop::show(BuyButton, false);
}

void FighterSelection::nextPlayer() {
    // May step one past the end: on the last of 5 fighters 4 becomes 5, and the clamp in
    // UpdatePlayer brings it back to 4 before a list is indexed.
    ++Picks::fighter;
    UpdatePlayer();
    afterPageChange();
}

void FighterSelection::PreviousPlayer() {
    if (Picks::fighter > 0) --Picks::fighter;
    UpdatePlayer();
    afterPageChange();
}

// The order matters: initialvalues stores the starting stats of a fighter that has none yet, and
// the stat panel reads the store, so it is refreshed last.
void FighterSelection::afterPageChange() {
    PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::instance;
    if (upgrades) {
        if (PrefKeys::Player(Picks::fighter).get() == 0) upgrades->buttonoff();
        upgrades->onstartbuttonCheck();
        upgrades->initialvalues();
    }
    if (PlayerStatus::instance) PlayerStatus::instance->updateSliderAndTextForPlayer();
}

void FighterSelection::UpdatePlayer() {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow: an empty page gives the range 0 to 0 instead of 0 to -1.
    Picks::fighter = std::clamp(Picks::fighter.get(), 0, std::max(count() - 1, 0));
    shop::placeOnStand(Player, Picks::fighter, Playerpos);
    PlayerStatus1();
    setBalance("  " + std::to_string(shop::balance()));
    const bool owned = PrefKeys::Player(Picks::fighter).get() == 1;
    if (owned) shop::write(PriceText, "Owned");
    else if (Picks::fighter < count()) shop::write(PriceText, " " + std::to_string(PlayerPrice[Picks::fighter]));
    showIconAndName(Picks::fighter);
    shop::showOnly(Player, Picks::fighter);
    shop::interactable(PreviousButton, Picks::fighter > 0);
    shop::interactable(NextButton, Picks::fighter < count() - 1);
}

void FighterSelection::PlayerStatus1() {
    const bool owned = PrefKeys::Player(Picks::fighter).get() != 0;
    shop::show(SelectButton, owned);
    shop::show(BuyButton, !owned);
}

void FighterSelection::Sel() {
    // note: only an owned fighter can be taken into a fight, whatever calls this.
    if (PrefKeys::Player(Picks::fighter).get() == 0) return;
    Picks::selectedFighter = Picks::fighter;
    shop::show(SelectButton, false);
    for (const auto& p : panels) shop::show(p, false);
    if (panels.size() > 2) shop::show(panels[2], true);
    showSelectedFighter();
    // Stored after showSelectedFighter, which may have corrected the index, so the store gets the
    // value in use.
    PrefKeys::SelectedPlayer().set(Picks::selectedFighter);
}

void FighterSelection::Buy() {
    if (Picks::fighter < 0 || Picks::fighter >= count() || PrefKeys::Player(Picks::fighter).get() == 1) return;
    // The callback captures this copy, so it marks the fighter whose price was taken, whatever
    // Picks::fighter holds when it runs.
    const int n = Picks::fighter;
    if (!buyOnPage(*this, PlayerPrice[n], buyWarning, [n] { PrefKeys::Player(n).set(1); })) return;
    setBalance(std::to_string(shop::balance()) + " ");
    PlayerStatus1();
    if (PlayerUpgradeSystem::instance) {
        PlayerUpgradeSystem::instance->initialvalues();
        PlayerUpgradeSystem::instance->buttonon();
    }
    if (PlayerStatus::instance) PlayerStatus::instance->updateSliderAndTextForPlayer();
}

void FighterSelection::playcomboanim1onmainmenu() { fireComboTrigger("Combo1"); }
void FighterSelection::playcomboanim2onmainmenu() { fireComboTrigger("Combo2"); }

void FighterSelection::fireComboTrigger(const char* trigger) {
    // Checked against Player alone, as no other list is read here; a model without a child or an
    // Animator is skipped silently.
    if (Picks::fighter < 0 || Picks::fighter >= static_cast<int>(Player.size()) || !Player[Picks::fighter]) return;
    Transform* first = Player[Picks::fighter]->transform().child(0);
    Animator* animator = first ? first->gameObject().getComponent<Animator>() : nullptr;
    if (animator) animator->setTrigger(trigger);
}

void FighterSelection::showIconAndName(int n) {
    if (n < 0 || n >= count()) return;
    if (PlayerIcon) PlayerIcon->sprite = Playerimages[n];
    shop::write(P_Name, Playernames[n]);
}

// Pricetext is the balance label; PriceText, which differs only in one capital, is the price of
// the fighter on view.
void FighterSelection::setBalance(const std::string& text) { shop::write(Pricetext, text); }

void FighterSelection::reflect(Reflector& r) {
    r.field("Player", Player);
    r.field("Playerimages", Playerimages);
    r.field("PlayerPrice", PlayerPrice);
    r.field("Playernames", Playernames);
    r.field("Playerpos", Playerpos);
    r.field("PriceText", PriceText);
    r.field("NextButton", NextButton);
    r.field("PreviousButton", PreviousButton);
    r.field("SelectButton", SelectButton);
    r.field("BuyButton", BuyButton);
    r.field("PlayerIcon", PlayerIcon);
    r.field("P_Name", P_Name);
    r.field("buyWarning", buyWarning);
    r.field("Pricetext", Pricetext);
    r.field("stand", stand);
    r.field("panels", panels);
}

BB_COMPONENT(FighterSelection, "characterSelection");

}  // namespace bb
