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
    b.op("Upgradedamage", &PlayerUpgradeSystem::Upgradedamage);
    b.op("Upgradedura", &PlayerUpgradeSystem::Upgradedura);
    b.op("Upgradespeed", &PlayerUpgradeSystem::Upgradespeed);
    b.op("onstartbuttonCheck", &PlayerUpgradeSystem::onstartbuttonCheck);
    b.op("buttonoff", &PlayerUpgradeSystem::buttonoff);
    b.op("buttonon", &PlayerUpgradeSystem::buttonon);
    b.op("initialvalues", &PlayerUpgradeSystem::initialvalues);
}

void PlayerUpgradeSystem::onCreate() {
    instance = this;
    if (Upgrade.empty()) Upgrade = shopTables().fighters;
    initialvalues();
}

void PlayerUpgradeSystem::onBegin() { onstartbuttonCheck(); }

void PlayerUpgradeSystem::onDestroy() {
    if (instance == this) instance = nullptr;
}

const PlayerUpgradeManager* PlayerUpgradeSystem::table(int n) const {
    return n >= 0 && n < static_cast<int>(Upgrade.size()) ? &Upgrade[n] : nullptr;
}

void PlayerUpgradeSystem::initialvalues() {
    if (const PlayerUpgradeManager* t = table(Picks::fighter))
        seedFighterUpgrades(Picks::fighter, *t);
}

namespace {
// One step of a fighter stat: the step after those bought, if the table has it and the wallet
// covers it.
template <class StatPref, class V>
Sale sellStep(int& step, const std::vector<int>& prices, const std::vector<V>& increments, IntPref count,
              StatPref stat) {
    step = count.get();
    const int s = step;
    if (s < 0 || s >= static_cast<int>(prices.size()) || s >= static_cast<int>(increments.size())) return Sale::None;
    if (!canAfford(prices[s])) return Sale::Refused;
    const V increment = increments[s];
    payForItem(prices[s], [=] {
        stat.set(stat.get() + increment);
        count.set(s + 1);
    });
    step = s + 1;
    return Sale::Sold;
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

void PlayerUpgradeSystem::Upgradedamage() {
    const int n = Picks::fighter;
    if (const PlayerUpgradeManager* t = table(n)) afterSale(sell(n, Stat::Damage, *t, CurrentPricefordamage));
}

void PlayerUpgradeSystem::Upgradedura() {
    const int n = Picks::fighter;
    if (const PlayerUpgradeManager* t = table(n)) afterSale(sell(n, Stat::Health, *t, CurrentPriceforHealth));
}

void PlayerUpgradeSystem::Upgradespeed() {
    const int n = Picks::fighter;
    if (const PlayerUpgradeManager* t = table(n)) afterSale(sell(n, Stat::Speed, *t, CurrentPriceforspeed));
}

void PlayerUpgradeSystem::afterSale(Sale sale) {
    if (sale == Sale::Refused) startSequence("Refusal", refusalSequence(buyWarning));
    if (sale != Sale::Sold) return;
    GlobalAudioPlayer::PlaySFX("itempur");
    startSequence("LevelUp", levelUpEffect());
    if (PlayerStatus::instance) PlayerStatus::instance->Updatesliderandtextforplayer();
    onstartbuttonCheck();
}

Sequence PlayerUpgradeSystem::levelUpEffect() {
    shop::show(LevelUpParticle, false);
    shop::show(LevelUpParticle, true);
    GlobalAudioPlayer::PlaySFX("Power");
    co_await realSeconds(1);
    shop::show(LevelUpParticle, false);
}

bool PlayerUpgradeSystem::isMaxedDamage(int n) const {
    const PlayerUpgradeManager* t = table(n);
    return !t || PrefKeys::Playerdamage(n).get() >= static_cast<int>(t->PlayerDamage.size());
}

bool PlayerUpgradeSystem::isMaxedHealth(int n) const {
    const PlayerUpgradeManager* t = table(n);
    return !t || PrefKeys::Playerhealth(n).get() >= static_cast<int>(t->PlayerHealth.size());
}

bool PlayerUpgradeSystem::isMaxedSpeed(int n) const {
    const PlayerUpgradeManager* t = table(n);
    return !t || PrefKeys::Playerspeed(n).get() >= static_cast<int>(t->PlayerSpeed.size());
}

bool PlayerUpgradeSystem::isUnlocked(int n) const { return PrefKeys::Player(n).get() == 1; }

void PlayerUpgradeSystem::onstartbuttonCheck() {
    buttonon();
    const int n = Picks::fighter;
    const bool owned = isUnlocked(n);
    const bool hide[3] = {isMaxedDamage(n) || !owned, isMaxedHealth(n) || !owned, isMaxedSpeed(n) || !owned};
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i)
        if (hide[i]) shop::show(buttons[i], false);
}

void PlayerUpgradeSystem::buttonoff() {
    for (const auto& b : buttons) shop::show(b, false);
}

void PlayerUpgradeSystem::buttonon() {
    for (const auto& b : buttons) shop::show(b, true);
}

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
