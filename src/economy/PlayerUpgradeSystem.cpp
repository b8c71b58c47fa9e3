/*
 * Sells upgrade steps for the fighter at Picks::fighter and answers what the button base class
 * asks: which fighter is shown, whether it is owned and whether a stat is complete. A sale goes
 * from sellShown, which picks the table and the step field, through sell, which picks the stat's
 * prices, increments and stored values, to sellStep, which makes the purchase. The stored counts
 * decide which step is next; the step fields are overwritten from them at each sale.
 */
#include "economy/PlayerUpgradeSystem.h"

#include "economy/PlayerStatus.h"
#include "base/Picks.h"
#include "base/PrefKeys.h"
#include "economy/ShopPages.h"
#include "economy/ShopPurchase.h"
#include "economy/UpgradeSeeding.h"
#include "economy/FighterSelection.h"
#include "base/GlobalAudioPlayer.h"

namespace bb {

void PlayerUpgradeSystem::describe(TypeBuilder<PlayerUpgradeSystem>& b) {
    describeButtons(b);
    b.op("initialvalues", &PlayerUpgradeSystem::initialvalues);
}

void PlayerUpgradeSystem::onCreate() {
    instance = this;
    // A list filled beforehand is kept. The tables must be in place before initialvalues, which
    // stores nothing when the fighter has no entry.
    if (Upgrade.empty()) Upgrade = shopTables().fighters;
    initialvalues();
}

void PlayerUpgradeSystem::onDestroy() {
    if (instance == this) instance = nullptr;
}

const PlayerUpgradeManager* PlayerUpgradeSystem::table(int i) const { return shop::entry(Upgrade, i); }

void PlayerUpgradeSystem::initialvalues() {
    if (const PlayerUpgradeManager* t = table(Picks::fighter))
        seedFighterUpgrades(Picks::fighter, *t);
}

namespace {
// The step after those bought: the stored count becomes one more.
template <class StatPref, class V>
Sale sellStep(int& step, const std::vector<int>& prices, const std::vector<V>& increments, IntPref count,
              StatPref stat) {
    // With 2 steps bought, step is 2, the index of the third price and increment, and 3 is passed
    // as the new count. After a sale step becomes 3; after any other result it stays at 2.
    step = count.get();
    const Sale sale = sellUpgradeStep(step, prices, increments, stat, count, step + 1);
    if (sale == Sale::Sold) ++step;
    return sale;
}
}  // namespace

Sale PlayerUpgradeSystem::sell(int n, Stat stat, const PlayerUpgradeManager& t, int& step) {
    switch (stat) {
        case Stat::Damage:
            return sellStep(step, t.PlayerDamage, t.damagevalues, PrefKeys::Playerdamage(n), PrefKeys::Playerdmglevel(n));
        case Stat::Health:
            return sellStep(step, t.PlayerHealth, t.healthvalues, PrefKeys::Playerhealth(n),
                            PrefKeys::Playerhealthlevel(n));
        case Stat::Speed:
            return sellStep(step, t.PlayerSpeed, t.speedvalues, PrefKeys::Playerspeed(n), PrefKeys::Playerspeedlevel(n));
    }
    return Sale::None;
}

int PlayerUpgradeSystem::shown() const { return Picks::fighter; }

Sale PlayerUpgradeSystem::sellShown(UpgradeStat stat) {
    const int n = Picks::fighter;
    const PlayerUpgradeManager* t = table(n);
    if (!t) return Sale::None;
    // A reference, so sell writes the step straight into the field of the chosen stat.
    int& step = stat == UpgradeStat::Damage   ? CurrentPricefordamage
                : stat == UpgradeStat::Health ? CurrentPriceforHealth
                                              : CurrentPriceforspeed;
    return sell(n, stat, *t, step);
}

void PlayerUpgradeSystem::afterSold() {
    startSequence("LevelUp", levelUpEffect());
    if (PlayerStatus::instance) PlayerStatus::instance->updateSliderAndTextForPlayer();
}

Sequence PlayerUpgradeSystem::levelUpEffect() {
    // Switched off first because the effect of a step bought less than a second ago may still be
    // on, and switching it on again would then change nothing.
    shop::show(LevelUpParticle, false);
    shop::show(LevelUpParticle, true);
    GlobalAudioPlayer::PlaySFX("Power");
    co_await realSeconds(1);
    shop::show(LevelUpParticle, false);
}

bool PlayerUpgradeSystem::isMaxed(int n, UpgradeStat stat) const {
    const PlayerUpgradeManager* t = table(n);
    // No table means nothing to sell, so every stat counts as complete.
    if (!t) return true;
    switch (stat) {
        case UpgradeStat::Damage: return PrefKeys::Playerdamage(n).get() >= static_cast<int>(t->PlayerDamage.size());
        case UpgradeStat::Health: return PrefKeys::Playerhealth(n).get() >= static_cast<int>(t->PlayerHealth.size());
        case UpgradeStat::Speed: return PrefKeys::Playerspeed(n).get() >= static_cast<int>(t->PlayerSpeed.size());
    }
    return true;
}

bool PlayerUpgradeSystem::isUnlocked(int n) const { return PrefKeys::Player(n).get() == 1; }

void PlayerUpgradeSystem::reflect(Reflector& r) {
    r.field("LevelUpParticle", LevelUpParticle);
    r.field("buttons", buttons);
    r.field("buyWarning", buyWarning);
    r.field("CurrentPricefordamage", CurrentPricefordamage);
    r.field("CurrentPriceforHealth", CurrentPriceforHealth);
    r.field("CurrentPriceforspeed", CurrentPriceforspeed);
}

BB_COMPONENT(PlayerUpgradeSystem, "PlayerUpgradeSystem");

}  // namespace bb
