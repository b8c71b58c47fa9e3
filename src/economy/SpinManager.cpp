/*
 * Decides whether the next spin is free or paid and passes it to the wheel. onBegin restores the
 * time of the last free spin; after that, HasFreeSpin is polled on physics ticks while the free
 * button is hidden, feeding the countdown and swapping the buttons once a spin is due. UseFreeSpin
 * hides the button again, which restarts the polling.
 */
#include "economy/SpinManager.h"

#include <charconv>
#include <cstdio>

#include "base/PrefKeys.h"
#include "log/Log.h"
#include "scene/Time.h"
#include "store/Prefs.h"

namespace bb {

BB_COMPONENT(SpinManager, "SpinManager");

template <class T>
void SpinManager::describe(TypeBuilder<T>& t) {
    t.op("UseFreeSpin", &SpinManager::UseFreeSpin);
    t.op("UsePaidSpin", &SpinManager::UsePaidSpin);
    t.op("OpenSpinPanel", &SpinManager::OpenSpinPanel);
    t.op("CloseSpinPanel", &SpinManager::CloseSpinPanel);
}

void SpinManager::reflect(Reflector& r) {
    r.field("FreeSpinBtn", FreeSpinBtn);
    r.field("SpinBtn", SpinBtn);
    r.field("timeText", timeText);
    r.field("TimeToOpen", TimeToOpen);
    r.field("_spinPanel", _spinPanel);
    r.field("_spinWheel", _spinWheel);
    r.field("isSpinPanelOpened", isSpinPanelOpened);
}

// For an unsigned value from_chars takes no sign or leading space, ec catches overflow and the ptr
// check rejects trailing characters, so "-5" and "12a" both give nullopt.
std::optional<std::uint64_t> SpinManager::parseTicks(const std::string& text) {
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::string SpinManager::countdownText(float remaining) {
    // The cast drops the fraction: 25509.8 becomes 25509, which is 7 h, 309 / 60 = 5 min and 9 s.
    const int s = static_cast<int>(remaining);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%dh %02dm %02ds", s / 3600, s % 3600 / 60, s % 60);
    return buffer;
}

void SpinManager::onBegin() {
    const std::uint64_t now = static_cast<std::uint64_t>(Time::localTicks());
    const TextPref stored = PrefKeys::lastFreeSpinUsed(static_cast<std::int64_t>(now));
    if (!stored.exists()) stored.set(std::to_string(now));
    const IntPref banked = PrefKeys::hasFreeSpin();
    if (!banked.exists()) banked.set(0);
    const std::string text = stored.get();
    if (auto ticks = parseTicks(text)) {
        lastFreeSpinUsed = *ticks;
    } else {
        // Taken as absent: the cooldown runs from now.
        log::error("The stored \"lastFreeSpinUsed\" \"", text,
                   "\" is not a tick count: taken as absent");
        lastFreeSpinUsed = now;
        stored.set(std::to_string(now));
    }
    if (!HasFreeSpin()) {
        if (FreeSpinBtn) FreeSpinBtn->setActive(false);
        if (SpinBtn) SpinBtn->setActive(true);
    }
}

void SpinManager::onPhysicsTick() {
    if (FreeSpinBtn && !FreeSpinBtn->activeSelf()) {
        // Has to run before the label is written, because HasFreeSpin refreshes remainingSeconds_
        // as a side effect.
        const bool due = HasFreeSpin();
        if (!due && timeText) timeText->text = countdownText(remainingSeconds_);
        if (due) {
            FreeSpinBtn->setActive(true);
            if (SpinBtn) SpinBtn->setActive(false);
        }
    }
}

bool SpinManager::HasFreeSpin() {
    if (PrefKeys::hasFreeSpin().get() > 0) return true;
    const std::uint64_t now = static_cast<std::uint64_t>(Time::localTicks());
    if (lastFreeSpinUsed > now) {
        log::info(
            "The last free spin lies in the future (the clock was set back): taken as used now");
        lastFreeSpinUsed = now;
        PrefKeys::lastFreeSpinUsed(static_cast<std::int64_t>(now)).set(std::to_string(now));
    }
    // 100 ns ticks divided by 10000 give milliseconds, the unit of TimeToOpen; the branch above
    // keeps the unsigned subtraction from wrapping. With TimeToOpen 3, 4 ms elapsed gives (3 - 4)
    // / 1000 = -0.001 s and the spin is due, while 3 ms gives 0 and it is not.
    const float elapsed = static_cast<float>((now - lastFreeSpinUsed) / 10000);
    remainingSeconds_ = (TimeToOpen - elapsed) / 1000;
    if (remainingSeconds_ < 0) {
        if (timeText) timeText->text = "00:00:00";
        return true;
    }
    return false;
}

void SpinManager::UseFreeSpin() {
    lastFreeSpinUsed = static_cast<std::uint64_t>(Time::localTicks());
    PrefKeys::lastFreeSpinUsed(static_cast<std::int64_t>(lastFreeSpinUsed))
        .set(std::to_string(lastFreeSpinUsed));
    if (FreeSpinBtn) FreeSpinBtn->setActive(false);
    if (SpinBtn) SpinBtn->setActive(true);
    // Any banked number drops to 0. The flush stores this and the new time before the wheel
    // starts, so quitting mid-turn does not bring the free spin back.
    PrefKeys::hasFreeSpin().set(0);
    Prefs::flush();
    log::info("Free spin used");
    if (_spinWheel)
        _spinWheel->Spin(0);
    else
        log::error("No prize wheel for the free spin");
}

void SpinManager::UsePaidSpin() {
    if (_spinWheel)
        _spinWheel->Spin(1);
    else
        log::error("No prize wheel for the paid spin");
}

void SpinManager::OpenSpinPanel() {
    isSpinPanelOpened = true;
    if (_spinPanel) _spinPanel->setActive(true);
}

void SpinManager::CloseSpinPanel() {
    isSpinPanelOpened = false;
    if (_spinPanel) _spinPanel->setActive(false);
}

}  // namespace bb
