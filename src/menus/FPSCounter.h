#pragma once
// A frames-per-second label: every `frequency` seconds it counts the frames drawn since the
// last reading against the real seconds that passed and shows "FPS:" and the rate.
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"
#include "ui/Text.h"

namespace bb {

class FPSCounter : public Component {
public:
    float frequency = 0.5f;  ///< seconds between two readings
    Ref<ui::Text> text;      ///< its own label when unset

    int FramesPerSec() const { return framesPerSec_; }
    /// "FPS:" directly followed by the rate.
    static std::string label(int framesPerSec) { return "FPS:" + std::to_string(framesPerSec); }

    void onBegin() override;
    void reflect(Reflector& r) override;

private:
    Sequence measure();
    int framesPerSec_ = 0;
};

}  // namespace bb
