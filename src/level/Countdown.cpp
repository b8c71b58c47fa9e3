#include "level/Countdown.h"

#include <cmath>

#include "level/EnemyWaveSystem.h"
#include "scene/Time.h"

namespace bb {

void Countdown::onBegin() {
    RemainingTime = 0;
    IstimeStart = false;
    counting_ = false;
}

void Countdown::onFrame() {
    if (!IstimeStart) {
        counting_ = false;
        return;
    }
    const bool first = !counting_;
    counting_ = true;
    if (first && TotalTime >= 1) {
        // note: the frame in which the level starts was timed before its time stopped for the
        // objective panel; the clock shows its full time and counts from the next frame on.
        if (TimerText) TimerText->text = FormatTime(TotalTime);
        return;
    }
    if (TotalTime >= 1) {
        TotalTime -= Time::deltaTime();
        RemainingTime = TotalTime;
        if (static_cast<int>(TotalTime) >= 0 && TimerText) TimerText->text = FormatTime(TotalTime);
    }
    if (TotalTime <= 1) {
        TotalTime = 0;
        // note: IstimeStart stays set, so this repeats every frame; the wave system acts once
        if (EnemyWaveSystem* waves = EnemyWaveSystem::instance) {
            if (waves->isBonusLevel) waves->obj1 = true;
            else if (waves->isTimeLimitLevel) waves->timefinish = true;
        }
    }
}

std::string Countdown::FormatTime(float t) {
    const int a = static_cast<int>(t);
    const int m = a / 60;
    const int s = a % 60;
    std::string text = a < 600 ? "0" + std::to_string(m) : std::to_string(m);
    text += " : ";
    text += s < 10 ? "0" + std::to_string(s) : std::to_string(s);
    return text;
}

void Countdown::reflect(Reflector& r) { r.field("TimerText", TimerText); }

BB_COMPONENT(Countdown, "TimeManager");

}  // namespace bb
