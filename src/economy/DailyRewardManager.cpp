/*
 * Runs the daily reward: decides from the stored claim time whether a day is due, shows either the
 * claim button or the countdown, and pays a claim. isRewardAvailable() is the centre of it: it
 * works out the day index that the tiles and Claim() use, and it runs on every physics tick. The
 * last claimed day and its time live in the preference store, so a streak survives a restart.
 */
#include "economy/DailyRewardManager.h"

#include <cmath>
#include <cstdio>

#include "device/Clock.h"
#include "base/PrefKeys.h"
#include "economy/RewardContent.h"
#include "log/Log.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "store/Prefs.h"

namespace bb {

BB_COMPONENT(DailyRewardManager, "DailyRewardManager");

namespace {
// A double, so that dividing whole ticks by it keeps the fraction: 36 hours come out as 1.5 days.
constexpr double kTicksPerHour = 3600.0 * kTicksPerSecond;
constexpr float kSecondsPerDay = 86400;
}  // namespace

template <class T>
void DailyRewardManager::describe(TypeBuilder<T>& t) {
    t.op("Claim", &DailyRewardManager::Claim);
    t.op("UpdateInfo", &DailyRewardManager::UpdateInfo);
}

void DailyRewardManager::reflect(Reflector& r) {
    r.field("lastReward", lastReward);
    r.field("availableReward", availableReward);
    r.field("TimeRemainingText", TimeRemainingText);
    r.field("reaminigTime", reaminigTime);
    r.field("ClaimBtn", ClaimBtn);
    r.field("_dailyRewards", _dailyRewards);
    r.field("_Rewardbox", _Rewardbox);
    r.field("calendar", calendar);
}

// Reads into a local list and hands it over only on success, so a failed read leaves the caller's
// days untouched. Each entry must lie between 0 and 1000000, and fewer than seven entries is an
// error.
bool loadCalendar(std::string_view name, std::vector<int>& days, std::string* error) {
    std::vector<int> read;
    const bool ok = readRewardFile(name, error, [&](JsonReader& r) {
        if (!r.list("days", [&](std::size_t) {
                int coins = 0;
                r.read(coins, {0, 1000000});
                read.push_back(coins);
            }))
            r.fail("days", "missing");
        else if (read.size() < 7)
            r.fail("days", "has " + std::to_string(read.size()) + " days, the calendar needs 7");
    });
    if (ok) days = std::move(read);
    return ok;
}

void DailyRewardManager::onCreate() {
    if (calendar.empty()) return;
    std::vector<int> days;
    std::string error;
    if (!loadCalendar(calendar, days, &error)) {
        log::error(error, " (the day tiles keep their own coins)");
        return;
    }
    // Coins go to tiles by id, while Claim() picks a tile by its position in _dailyRewards, so the
    // list has to be in id order. Tiles whose id is outside the calendar keep their own coins.
    for (const Ref<DailyReward>& tile : _dailyRewards)
        if (tile && tile->id >= 0 && std::size_t(tile->id) < days.size())
            tile->rewardCount = days[tile->id];
}

void DailyRewardManager::onBegin() {
    const IntPref last = PrefKeys::lastReward();
    if (!last.exists()) {
        last.set(PrefKeys::kLastRewardSeed);
        Prefs::flush();
    }
    UpdateInfo();
    toggleClaimButton();
}

// The tiles are drawn with the day index left by the previous check; the toggle then works it out
// afresh for the next tick.
void DailyRewardManager::onPhysicsTick() {
    UpdateInfo();
    toggleClaimButton();
}

void DailyRewardManager::UpdateInfo() {
    for (const Ref<DailyReward>& tile : _dailyRewards)
        if (tile) tile->UpdateInfo(availableReward);
}

void DailyRewardManager::toggleClaimButton() {
    const bool available = isRewardAvailable();
    if (ClaimBtn) ClaimBtn->setActive(available);
    if (reaminigTime) reaminigTime->setActive(!available);
}

// Splits seconds into whole hours, minutes and seconds, dropping fractions: 3725.5 gives "01 H 02
// m 05 s ". The test for zero is written so that a NaN also becomes 0.
std::string DailyRewardManager::countdownText(float r) {
    // note: a claim time in the future shortens the countdown; past zero it shows zero.
    if (!(r > 0)) r = 0;
    const int whole = static_cast<int>(r);
    const int h = whole / 3600;
    const int m = static_cast<int>((r - h * 3600) / 60);
    const int s = static_cast<int>(std::fmod(r - h * 3600 - m * 60, 60.0f));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d H %02d m %02d s ", h, m, s);
    return buffer;
}

// Although const, this refreshes the day index, the last claim and the countdown text. Less than
// one day after a claim nothing is due; from one day up to two the next day is due; from two days
// on the streak starts again at day 1.
bool DailyRewardManager::isRewardAvailable() const {
    availableReward = 0;
    const TextPref stored = PrefKeys::lastRewardTime();
    // With no claim stored the index stays 0, so day 1 is due at once.
    if (!stored.exists()) return true;
    const std::string text = stored.get();
    const std::optional<std::int64_t> parsed = parseLocalTime(text);
    if (!parsed) {
        // Treated as no claim at all: day 1 is due, and the next claim writes a good time.
        if (badTimeLogged_ != text) {
            log::error("The stored \"lastRewardTime\" \"", text,
                       "\" is not a date and time: taken as no claim yet");
            badTimeLogged_ = text;
        }
        return true;
    }
    lastRewardTime = *parsed;
    const std::int64_t elapsed = Time::localTicks() - lastRewardTime;
    const double days = elapsed / kTicksPerHour / 24.0;
    lastReward = PrefKeys::lastReward().get();
    availableReward = lastReward + 1;
    if (days >= 1 && days < 2) {
        // After the seventh day, index 6, the next index is 7 and wraps to 0. While the wait lasts
        // it stays 7, so all seven tiles show as claimed.
        if (availableReward >= 7) availableReward = 0;
        return true;
    }
    if (days < 1) {
        // A claim six hours ago leaves 86400 - 21600 = 64800 seconds, shown as 18 hours. The
        // absolute value gives the same result for a claim time six hours ahead.
        const float r =
            kSecondsPerDay - static_cast<float>(std::llabs(elapsed) / double(kTicksPerSecond));
        if (TimeRemainingText) TimeRemainingText->text = countdownText(r);
        return false;
    }
    availableReward = 0;
    const IntPref last = PrefKeys::lastReward();
    // Writes and flushes only when the streak is not already reset; otherwise every tick would do
    // so until the next claim.
    if (last.get() != PrefKeys::kLastRewardSeed) {
        last.set(PrefKeys::kLastRewardSeed);
        Prefs::flush();
        log::info("Daily reward streak missed: day 1 is due again");
    }
    return true;
}

RewardBox* DailyRewardManager::chest() const {
    if (_Rewardbox) return _Rewardbox.get();
    return gameObject().scene().findObjectOfType<RewardBox>(true);
}

void DailyRewardManager::Claim() {
    // Checked again at the moment of the claim, which also sets the availableReward read just
    // below.
    if (!isRewardAvailable()) {
        log::info("No daily reward is due: nothing claimed");
        return;
    }
    const int day = availableReward;
    const DailyReward* tile =
        day >= 0 && std::size_t(day) < _dailyRewards.size() ? _dailyRewards[day].get() : nullptr;
    // The claim still goes ahead without a tile: the day and time are stored, and 0 coins are
    // paid.
    if (!tile)
        log::error("The daily reward calendar has no tile for day ", day + 1, ": 0 coins paid");
    const int amount = tile ? tile->rewardCount : 0;

    // The claim and its coins go into the store together, in one flush.
    PrefKeys::lastReward().set(day);
    PrefKeys::lastRewardTime().set(formatLocalTime(Time::localTicks()));
    RewardBox::payShopCoins(amount);
    Prefs::flush();
    log::info("Daily reward claimed: day ", day + 1, " +", amount, " coins, balance ",
              PrefKeys::coins().get());

    if (RewardBox* box = chest()) {
        box->mRewardType = RewardBox::RewardType::coins;
        box->Cashtogive = amount;
        // The coins are already in the balance, so the chest is told not to count them as still
        // owed. The fields are set before the chest is activated.
        box->alreadyPaid = true;
        // A chest still open from before replays from the start.
        if (box->gameObject().activeSelf()) box->gameObject().setActive(false);
        box->gameObject().setActive(true);
    } else {
        log::error("No reward chest in the scene to show the daily reward");
    }
    // Swaps the button for the countdown at once instead of at the next physics tick.
    toggleClaimButton();
}

}  // namespace bb
