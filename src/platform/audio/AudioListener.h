#pragma once
// The ears of the scene, as a rule on the camera: every frame, after the objects have moved,
// positioned sounds are panned and attenuated from this object's position, looking along its
// forward (+z) with its up (+y). With several listeners, the one updated last wins.
#include "scene/Component.h"

namespace bb {

class AudioListener : public Component {
public:
    void onActivate() override;
    void onLateFrame() override;

private:
    void apply();
};

}  // namespace bb
