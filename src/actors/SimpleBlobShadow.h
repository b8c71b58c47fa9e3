#pragma once
// Keeps a blob shadow on the ground under a bone: a ray straight down finds the ground; the
// shadow sits there and grows as the bone rises, and hides when there is no ground in reach.
#include "physics/PhysicsLayers.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class SimpleBlobShadow : public Component {
public:
    Ref<GameObject> FollowBone;
    float BlobShadowSize = 1;       ///< scale with the bone on the ground
    float DistanceScale = 2;        ///< metres of height that add 1 to the scale
    float Yoffset = 0;              ///< metres above the ground
    LayerMask GroundLayerMask = 0;  ///< the layers that are ground
    bool followTerrainRotation = false;
    float rayDist = 10;             ///< metres

    void onFrame() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
