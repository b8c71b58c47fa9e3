#pragma once
// The pulsing hand that shows the player where to walk on once a wave is cleared. The wave
// system switches it on and off; while on, it pulses: each pulse shows the hand in orange with
// the alpha of its curve, over 1 / speed seconds, and plays its sound.
#include <string>

#include "base/AnimationCurve.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "ui/Image.h"
#include "scene/Reflect.h"

namespace bb {

class HandPointer : public Component {
public:
    /// The hand's image; its own image when unset.
    Ref<ui::Image> sprite;
    float speed = 0.8f;             ///< pulses per second
    float delayBeforeStart = 1;     ///< seconds from activation to the first pulse
    std::string sfx;                ///< played at the start of each pulse; none when ""
    AnimationCurve alphaCurve;      ///< alpha over one pulse (0..1)
    bool HandActive = false;
    float t = 0;                    ///< what is left of the current pulse, 1 down to 0
    float startTime = 0;            ///< game time before which the hand stays hidden

    /// The hand's colour: red 255, green 94, blue 0 of 255.
    static constexpr Color kColor{1.0f, 94.0f / 255.0f, 0.0f, 1.0f};

    void onCreate() override;
    void onFrame() override;
    void ActivateHandPointer();
    void DeActivateHandPointer();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<HandPointer>& t);
};

}  // namespace bb
