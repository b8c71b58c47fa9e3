#pragma once
// The falling-box hazard as the pool hands it out under the tag "Warning": a warning mark and
// sparks at the fighter's feet, a box dropped from above 2 s later, and the hazard's end 5 s
// after the box has landed, which lets the fight manager arm the next one.
#include "base/Carried.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class FallingObject : public Component {
public:
    /// A falling-object hazard cycle is under way (the fight's FallingHazard arms it).
    static inline Carried<bool> boxFalling{"boxFalling", false};
    Prefab Box;                         ///< the falling box (a DestructionAndFallingController)
    Ref<GameObject> particles;          ///< warning sparks on the ground
    Ref<GameObject> warningimg;         ///< warning mark
    Ref<GameObject> boxSpawnPoint;   ///< where the box appears, above the mark

    void onActivate() override;
    void onLateFrame() override;

    void reflect(Reflector& r) override;

private:
    Sequence boxactive();
    Sequence turnOffObject();
};

}  // namespace bb
