/*
 * Pays a coin or XP reward when the chest is activated and then plays the count. onActivate starts
 * chestSequence, which hides the cards and the OK button and hands over to coinCount or xpCount;
 * both settle the payment first and bring the button back at the end. The caller sets the type,
 * the amount and alreadyPaid, which means the reward is in the store already and is only to be
 * shown. The steps read in onCreate set how fast the number climbs.
 */
#include "economy/RewardBox.h"

#include <algorithm>
#include <climits>

#include "economy/CurrencyManager.h"
#include "base/PrefKeys.h"
#include "economy/RewardContent.h"
#include "log/Log.h"
#include "store/Prefs.h"

namespace bb {

BB_COMPONENT(RewardBox, "RewardBox");

template <class T>
void RewardBox::describe(TypeBuilder<T>& t) {
    t.op("OK", &RewardBox::OK);
    t.op("GiveCash", &RewardBox::GiveCash);
    t.op("GiveXP", &RewardBox::GiveXP);
}

void RewardBox::reflect(Reflector& r) {
    r.field("mRewardType", mRewardType);
    r.field("Cashtogive", Cashtogive);
    r.field("alreadyPaid", alreadyPaid);
    r.field("cardsFoundText", cardsFoundText);
    r.field("CharacterCard", CharacterCard);
    r.field("CoinsCard", CoinsCard);
    r.field("XpCard", XpCard);
    r.field("TotalCashText", TotalCashText);
    r.field("TotalCashText2", TotalCashText2);
    r.field("highlightCash", highlightCash);
    r.field("OkBtn", OkBtn);
    r.field("Rewarded", Rewarded);
    r.field("CardsNeeded", CardsNeeded);
    r.field("Level", Level);
    r.field("steps", steps);
}

bool loadCountSteps(std::string_view name, std::vector<CountStep>& out, std::string* error) {
    std::vector<CountStep> rows;
    const bool read = readRewardFile(name, error, [&](JsonReader& r) {
        if (!r.list("steps", [&](std::size_t) {
                if (!r.expectObject()) return;
                CountStep s;
                r.require("above", s.above, {-1, 100000000});
                // A step of 0 would keep countUp from ever ending, hence the lower limit of 1.
                r.require("step", s.step, {1, 100000000});
                r.checkUnknownKeys();
                // The lookup takes the first row that matches, so a row with an equal or higher
                // limit further down could never apply.
                if (!rows.empty() && s.above >= rows.back().above)
                    r.fail("above", "must fall from row to row");
                rows.push_back(s);
            }))
            r.fail("steps", "missing");
    });
    if (read) out = std::move(rows);
    return read;
}

int RewardBox::step(int d, std::span<const CountStep> table) {
    for (const CountStep& s : table)
        if (d > s.above) return s.step;
    return 1;
}

// The step depends on what is left, so the count can slow towards the end. For 25 and one row
// above 10, step 10, it gives 0, 10, 20, 21, 22, 23, 24, 25. The last value is the amount itself
// as long as no row's step exceeds its limit plus 1. A negative amount gives an empty list.
std::vector<int> RewardBox::countUp(int amount, std::span<const CountStep> table) {
    std::vector<int> shown;
    for (long long k = 0; k <= amount; k += step(static_cast<int>(amount - k), table))
        shown.push_back(static_cast<int>(k));
    return shown;
}

void RewardBox::payShopCoins(int amount) {
    const IntPref coins = PrefKeys::coins();
    CurrencyManager* wallet = CurrencyManager::instance;
    // The wallet is used only when it keeps this same balance; otherwise the store is changed and
    // the change announced here.
    if (wallet && wallet->_coinsPref == coins.name) {
        wallet->AddCoins(amount);
        return;
    }
    // Added in 64 bits and then limited: 2147483000 plus 1000 stops at 2147483647 instead of
    // overflowing.
    const long long total = static_cast<long long>(coins.get()) + amount;
    coins.set(static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)));
    CurrencyManager::coinsChangedEvent(coins.name);
}

void RewardBox::onCreate() {
    std::string error;
    if (!steps.empty() && !loadCountSteps(steps, table_, &error))
        log::error(error, " (the chest counts in steps of 1)");
}

void RewardBox::onActivate() {
    startSequence("chest", chestSequence());
}

static void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

Sequence RewardBox::chestSequence() {
    show(OkBtn, false);
    show(CharacterCard, false);
    show(CoinsCard, false);
    show(XpCard, false);
    // The reward fields are read only after this wait, so values set later in the same frame still
    // count.
    co_await endOfFrame();
    if (cardsFoundText) cardsFoundText->text.clear();
    if (mRewardType == RewardType::coins)
        GiveCash();
    else if (mRewardType == RewardType::xp)
        GiveXP();
}

void RewardBox::GiveCash() {
    show(CoinsCard, true);
    startSequence("count", coinCount());
}

void RewardBox::GiveXP() {
    show(XpCard, true);
    startSequence("count", xpCount());
}

Sequence RewardBox::coinCount() {
    const int amount = Cashtogive;
    // Paid and flushed before the first wait, so closing the chest during the count cannot lose
    // the reward.
    if (!alreadyPaid) {
        payShopCoins(amount);
        Prefs::flush();
        log::info("Reward chest: +", amount, " coins, balance ", PrefKeys::coins().get());
    }
    alreadyPaid = false;
    // The reward is in the balance by now on either path: a balance of 600 with 100 won counts
    // from 500.
    const int before = PrefKeys::coins().get() - amount;
    if (cardsFoundText) cardsFoundText->gameObject().setActive(false);
    if (TotalCashText) TotalCashText->text = std::to_string(before);
    co_await seconds(0.1);
    if (cardsFoundText) cardsFoundText->gameObject().setActive(true);
    co_await seconds(0.1);
    co_await showCount();
    show(highlightCash, true);
    co_await seconds(1.2);
    if (highlightCash) {
        if (TotalCashText2) TotalCashText2->text = "+" + std::to_string(amount);
        highlightCash->setActive(false);
    }
    // The balance as it is now: coins won during the count are in it.
    if (TotalCashText) TotalCashText->text = std::to_string(PrefKeys::coins().get());
    co_await seconds(0.1);
    show(OkBtn, true);
}

Sequence RewardBox::xpCount() {
    const int amount = Cashtogive;
    if (!alreadyPaid) {
        const IntPref xp = PrefKeys::Xp();
        xp.set(static_cast<int>(
            std::clamp<long long>(static_cast<long long>(xp.get()) + amount, INT_MIN, INT_MAX)));
        Prefs::flush();
        log::info("Reward chest: +", amount, " XP, total ", xp.get());
    }
    alreadyPaid = false;
    if (cardsFoundText) cardsFoundText->gameObject().setActive(false);
    co_await seconds(0.1);
    if (cardsFoundText) cardsFoundText->gameObject().setActive(true);
    co_await seconds(0.1);
    co_await showCount();
    co_await seconds(0.1);
    show(OkBtn, true);
}

Sequence RewardBox::showCount() {
    // Each value stays for at least 0.01 s, so 1000 in steps of 1 would take about 10 s; larger
    // steps shorten this.
    for (int k : countUp(Cashtogive, table_)) {
        if (cardsFoundText) cardsFoundText->text = std::to_string(k);
        co_await seconds(0.01);
    }
}

void RewardBox::OK() {
    Rewarded = true;
    gameObject().setActive(false);
}

}  // namespace bb
