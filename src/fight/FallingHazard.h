#pragma once
// The falling-box hazard of the fight scene, on the fight manager's object (the manager puts
// it there). While the manager has hazards on (useFallingItems) and the fight is neither won nor
// lost, one cycle at a time: the cycle waits its delay of play (content/fight.json,
// hazard.armDelay; a pause freezes it), then takes the pooled "Warning" mark to the fighter's
// feet. The mark's own cycle ends it by clearing FallingObject::boxFalling; the next frame
// arms the next one.
#include "scene/Component.h"

namespace bb {

class FallingHazard : public Component {
public:
    /// Arms a cycle when none is under way; after every frame hook, so a win or a death of
    /// this frame already counts.
    void onLateFrame() override;

private:
    Sequence fallSequence();
};

}  // namespace bb
