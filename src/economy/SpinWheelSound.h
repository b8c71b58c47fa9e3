#pragma once
// The wheel's ticks: "btnclick" each time a peg between two prizes passes the pointer at the
// top. Pegs sit halfway between prizes; the wheel's own turn is followed frame by frame.
#include <string>

#include "scene/Component.h"

namespace bb {

class SpinWheelSound : public Component {
public:
    /// Pegs around the wheel; 0 takes one per prize of the SpinWheel on the same object.
    int pegs = 0;
    std::string sfx = "btnclick";

    void onBegin() override;
    void onLateFrame() override;
    void reflect(Reflector& r) override;

    /// Pegs passed since the wheel began (either way round).
    int pegsPassed() const { return passed_; }

private:
    int pegCount() const;
    double turned_ = 0;  ///< degrees turned since onBegin, unwrapped
    float lastAngle_ = 0;
    long long lastPeg_ = 0;
    int passed_ = 0;
};

}  // namespace bb
