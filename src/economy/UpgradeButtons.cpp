/*
 * Sells upgrades for the shown item and keeps the buttons in line with what can still be bought,
 * rechecking at the start and after a sale.
 */
#include "economy/UpgradeButtons.h"

#include "base/GlobalAudioPlayer.h"
#include "economy/ShopPages.h"

namespace bb {

void UpgradeButtons::onBegin() { onstartbuttonCheck(); }

void UpgradeButtons::upgradeDamage() { upgrade(UpgradeStat::Damage); }
void UpgradeButtons::upgradeDurability() { upgrade(UpgradeStat::Health); }
void UpgradeButtons::upgradeSpeed() { upgrade(UpgradeStat::Speed); }

void UpgradeButtons::upgrade(UpgradeStat stat) {
    const Sale sale = sellShown(stat);
    if (sale == Sale::Refused) startSequence("Refusal", refusalSequence(buyWarning));
    if (sale != Sale::Sold) return;
    GlobalAudioPlayer::PlaySFX("itempur");
    afterSold();
    onstartbuttonCheck();
}

void UpgradeButtons::onstartbuttonCheck() {
    // The loop below only hides, so a button hidden earlier has to be brought back first.
    buttonon();
    const int i = shown();
    const bool owned = isUnlocked(i);
    // The order must match `buttons`: damage, health, speed. An item not owned hides all three.
    const bool hide[3] = {isMaxed(i, UpgradeStat::Damage) || !owned, isMaxed(i, UpgradeStat::Health) || !owned,
                          isMaxed(i, UpgradeStat::Speed) || !owned};
    for (std::size_t b = 0; b < buttons.size() && b < 3; ++b)
        if (hide[b]) shop::show(buttons[b], false);
}

void UpgradeButtons::buttonoff() {
    for (const auto& b : buttons) shop::show(b, false);
}

void UpgradeButtons::buttonon() {
    for (const auto& b : buttons) shop::show(b, true);
}

}  // namespace bb
