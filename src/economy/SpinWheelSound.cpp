/*
 * Adds up the wheel's turn from frame to frame and plays a tick whenever the total crosses into
 * another peg interval.
 */
#include "economy/SpinWheelSound.h"

#include <cmath>
#include <cstdlib>

#include "economy/SpinWheel.h"
#include "base/GlobalAudioPlayer.h"
#include "scene/GameObject.h"

namespace bb {

BB_COMPONENT(SpinWheelSound, "SpinWheelSound");

void SpinWheelSound::reflect(Reflector& r) {
    r.field("pegs", pegs);
    r.field("sfx", sfx);
}

int SpinWheelSound::pegCount() const {
    if (pegs > 0) return pegs;
    const SpinWheel* wheel = gameObject().getComponent<SpinWheel>();
    return wheel ? static_cast<int>(wheel->prize.size()) : 0;
}

void SpinWheelSound::onBegin() {
    lastAngle_ = transform().localEulerAngles().z;
    turned_ = 0;
    lastPeg_ = 0;
}

void SpinWheelSound::onLateFrame() {
    const float angle = transform().localEulerAngles().z;
    // Takes the shorter way round: from 350 to 10 the raw -340 becomes +20, so passing 0 is not
    // read as a turn backwards.
    double delta = std::fmod(double(angle) - lastAngle_, 360.0);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    lastAngle_ = angle;
    turned_ += delta;
    const int n = pegCount();
    if (n <= 0) return;
    const double pegAngle = 360.0 / n;
    // The pointer starts on a prize; the first peg is half a prize away either way.
    const long long peg = static_cast<long long>(std::floor(turned_ / pegAngle + 0.5));
    if (peg == lastPeg_) return;
    passed_ += static_cast<int>(std::llabs(peg - lastPeg_));
    lastPeg_ = peg;
    // Several pegs passed in one frame all count in passed_ but share a single sound.
    GlobalAudioPlayer::PlaySFX(sfx);
}

}  // namespace bb
