/*
 * Shows one fighter at a time and handles paging, buying and selecting. The paging methods move
 * currentPlayer, UpdatePlayer brings it into range and redraws the page, and afterPageChange then
 * passes the change on to the upgrade buttons and the stat panel. Buy records ownership in the
 * preferences, and Sel accepts an owned fighter and stores the choice. Both fighter indexes are
 * static, so they outlive the component and have to be put right when the page is left.
 */
#include "economy/characterSelection.h"

#include <algorithm>

#include "animation/Animator.h"
#include "economy/PlayerStatus.h"
#include "economy/PlayerUpgradeSystem.h"
#include "economy/PrefKeys.h"
#include "economy/ShopPages.h"
#include "economy/ShopPurchase.h"
#include "log/Log.h"
#include "menus/GlobalAudioPlayer.h"

namespace bb {

void characterSelection::describe(TypeBuilder<characterSelection>& b) {
    b.op("nextPlayer", &characterSelection::nextPlayer);
    b.op("PreviousPlayer", &characterSelection::PreviousPlayer);
    b.op("Sel", &characterSelection::Sel);
    b.op("Buy", &characterSelection::Buy);
    b.op("turnonselectedplayer", &characterSelection::turnonselectedplayer);
    b.op("playcomboanim1onmainmenu", &characterSelection::playcomboanim1onmainmenu);
    b.op("playcomboanim2onmainmenu", &characterSelection::playcomboanim2onmainmenu);
}

int characterSelection::count() const {
    // An index below this value is valid in all four lists. With 4 models, 4 icons, 3 prices and 4
    // names the result is 3, and the fourth fighter cannot be paged to.
    return static_cast<int>(std::min({Player.size(), Playerimages.size(), PlayerPrice.size(), Playernames.size()}));
}

void characterSelection::onCreate() {
    instance = this;
    if (Player.size() != Playerimages.size() || Player.size() != PlayerPrice.size() ||
        Player.size() != Playernames.size())
        log::error("The fighter lists of ", gameObject().name, " differ in length: the page shows the first ",
                   count());
}

void characterSelection::onActivate() {
    // Sel hides this button, so it has to come back when the page is shown again.
    shop::show(SelectButton, true);
    shop::show(stand, true);
}

void characterSelection::onDeactivate() {
    shop::show(stand, false);
    // A fighter paged to is only looked at: the fight uses the one last selected.
    currentPlayer = selectedPlayer;
}

void characterSelection::onDestroy() {
    // currentPlayer is static: without this, a fighter merely looked at would remain current after
    // the page is gone.
    currentPlayer = selectedPlayer;
    if (instance == this) instance = nullptr;
}

void characterSelection::onBegin() {
    instance = this;
    // Loaded before turnonselectedplayer, which checks the stored index against the lists and
    // makes it the shown fighter.
    selectedPlayer = PrefKeys::SelectedPlayer().get();
    setBalance("  " + std::to_string(shop::balance()));
    // The first fighter costs nothing: its ownership flag is written here without a payment.
    if (currentPlayer == 0) {
        PrefKeys::Player(0).set(1);
        shop::write(PriceText, "Owned");
    }
    showIconAndName(currentPlayer);
    if (PlayerUpgradeSystem::instance) PlayerUpgradeSystem::instance->onstartbuttonCheck();
    turnonselectedplayer();
}

void characterSelection::turnonselectedplayer() {
    // note: a stored choice beyond today's list (content with fewer fighters) shows the first.
    if (selectedPlayer < 0 || selectedPlayer >= count()) selectedPlayer = 0;
    // The shown and the selected fighter are the same from here on. With empty lists both are 0,
    // and showIconAndName draws nothing.
    currentPlayer = selectedPlayer;
    showIconAndName(selectedPlayer);
    shop::showOnly(Player, selectedPlayer);
    shop::show(BuyButton, false);
}

void characterSelection::nextPlayer() {
    // May step past the end for a moment; UpdatePlayer clamps the index before anything uses it.
    // With 4 fighters, 3 becomes 4 and then 3 again.
    ++currentPlayer;
    UpdatePlayer();
    afterPageChange();
}

void characterSelection::PreviousPlayer() {
    if (currentPlayer > 0) --currentPlayer;
    UpdatePlayer();
    afterPageChange();
}

// Works on currentPlayer as it stands, so callers run UpdatePlayer first. The stat panel comes
// last, after initialvalues has run for the new fighter. Either system may be absent.
void characterSelection::afterPageChange() {
    PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::instance;
    if (upgrades) {
        if (PrefKeys::Player(currentPlayer).get() == 0) upgrades->buttonoff();
        upgrades->onstartbuttonCheck();
        upgrades->initialvalues();
    }
    if (PlayerStatus::instance) PlayerStatus::instance->Updatesliderandtextforplayer();
}

void characterSelection::UpdatePlayer() {
    // The inner max keeps the upper bound at 0 when there are no fighters; std::clamp with an
    // upper bound of -1 would be undefined.
    currentPlayer = std::clamp(currentPlayer, 0, std::max(count() - 1, 0));
    shop::placeOnStand(Player, currentPlayer, Playerpos);
    PlayerStatus1();
    setBalance("  " + std::to_string(shop::balance()));
    const bool owned = PrefKeys::Player(currentPlayer).get() == 1;
    // With empty lists the clamped index is still 0, so the price is looked up only after a check
    // against count().
    if (owned) shop::write(PriceText, "Owned");
    else if (currentPlayer < count()) shop::write(PriceText, " " + std::to_string(PlayerPrice[currentPlayer]));
    showIconAndName(currentPlayer);
    shop::showOnly(Player, currentPlayer);
    // Paging does not wrap around: with 4 fighters Previous is off at 0 and Next at 3, and a
    // single fighter turns both off.
    shop::interactable(PreviousButton, currentPlayer > 0);
    shop::interactable(NextButton, currentPlayer < count() - 1);
}

// Select and Buy exclude each other: ownership decides which of the two is shown.
void characterSelection::PlayerStatus1() {
    const bool owned = PrefKeys::Player(currentPlayer).get() != 0;
    shop::show(SelectButton, owned);
    shop::show(BuyButton, !owned);
}

void characterSelection::Sel() {
    // note: only an owned fighter can be taken into a fight, whatever calls this.
    if (PrefKeys::Player(currentPlayer).get() == 0) return;
    // Set before any panel is hidden: if hiding one deactivates this page, onDeactivate copies
    // selectedPlayer into currentPlayer, and an older value would undo the choice.
    selectedPlayer = currentPlayer;
    shop::show(SelectButton, false);
    // The order matters: hiding after showing entry 2 would leave no panel visible.
    for (const auto& p : panels) shop::show(p, false);
    if (panels.size() > 2) shop::show(panels[2], true);
    turnonselectedplayer();
    // Stored after turnonselectedplayer, so the value saved has passed its range check.
    PrefKeys::SelectedPlayer().set(selectedPlayer);
}

void characterSelection::Buy() {
    // An owned fighter is turned away here, so a repeated press does not charge twice.
    if (currentPlayer < 0 || currentPlayer >= count() || PrefKeys::Player(currentPlayer).get() == 1) return;
    const int n = currentPlayer;
    const int price = PlayerPrice[n];
    if (!canAfford(price)) {
        startSequence("Refusal", refusalSequence(buyWarning));
        return;
    }
    GlobalAudioPlayer::PlaySFX("itempur");
    // The callback keeps n, the fighter paid for, instead of reading the static currentPlayer when
    // it runs.
    payForItem(price, [n] { PrefKeys::Player(n).set(1); });
    // Read after the payment, so that the label shows what is left.
    setBalance(std::to_string(shop::balance()) + " ");
    PlayerStatus1();
    if (PlayerUpgradeSystem::instance) {
        PlayerUpgradeSystem::instance->initialvalues();
        PlayerUpgradeSystem::instance->buttonon();
    }
    if (PlayerStatus::instance) PlayerStatus::instance->Updatesliderandtextforplayer();
}

void characterSelection::playcomboanim1onmainmenu() { fireComboTrigger("Combo1"); }
void characterSelection::playcomboanim2onmainmenu() { fireComboTrigger("Combo2"); }

void characterSelection::fireComboTrigger(const char* trigger) {
    // Checked against Player alone, because no other list is needed here. A missing model, child
    // or Animator makes the call do nothing.
    if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Player.size()) || !Player[currentPlayer]) return;
    Transform* first = Player[currentPlayer]->transform().child(0);
    Animator* animator = first ? first->gameObject().getComponent<Animator>() : nullptr;
    if (animator) animator->setTrigger(trigger);
}

void characterSelection::showIconAndName(int n) {
    // One check against count() covers both list accesses below.
    if (n < 0 || n >= count()) return;
    if (PlayerIcon) PlayerIcon->sprite = Playerimages[n];
    shop::write(P_Name, Playernames[n]);
}

// Pricetext is the balance and PriceText the fighter's price; the two names differ in the case of
// a single letter, here and in the reflected keys.
void characterSelection::setBalance(const std::string& text) { shop::write(Pricetext, text); }

void characterSelection::reflect(Reflector& r) {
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

BB_COMPONENT(characterSelection);

}  // namespace bb
