#pragma once
// The countdown of timed levels: bonus levels are won and time-limit levels lost when it runs
// out. The wave system loads the level's time and starts it; the countdown shows what is left
// on the HUD and, at the end, sets the wave system's flag that ends the level. Its state is
// static, shared by the fight scene; the time scale governs it.
#include "base/Carried.h"
#include <string>

#include "scene/Component.h"
#include "scene/Ref.h"
#include "ui/Text.h"

namespace bb {

class Countdown : public Component {
public:
    static inline Carried<float> TotalTime{"totalTime", 0};     ///< seconds left; keeps its value across loads
    static inline Carried<bool> IstimeStart{"timeStarted", false};  ///< the countdown runs
    static inline Carried<float> RemainingTime{"remainingTime", 0};   ///< copy of TotalTime while counting
    Ref<ui::Text> TimerText;                 ///< the HUD timer

    /// Idle until the wave system starts it.
    void onBegin() override;
    /// Counts down while IstimeStart; ends the level once at most one second is left.
    void onFrame() override;

    /// "MM : SS" of the whole seconds of t: 125 s → "02 : 05", 754 s → "12 : 34".
    static std::string FormatTime(float t);

    void reflect(Reflector& r) override;

private:
    bool counting_ = false;  ///< the countdown has shown its full time and counts from now on
};

}  // namespace bb
