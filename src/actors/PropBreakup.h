#pragma once
// What every smashed prop does to its pieces: the intact look goes, the body stops, and each
// chunk is switched on and thrown with a push along its own -z and two random spins.
#include <vector>

#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

struct PropBreakup {
    /// Hides the prop's own mesh, disables its colliders and makes its body kinematic.
    static void stopIntactProp(GameObject& prop);
    /// Activates each chunk and throws it: relative force (0, 0, -force), relative torques
    /// (0, 0, -spin x u1) and (-spin x u2, 0, 0) with u1, u2 drawn in [-5, 5] per chunk.
    static void throwChunks(const std::vector<Ref<GameObject>>& chunks, float force, float spin);
    /// Puts the prop on the layer attack hit boxes test.
    static void joinDestroyableLayer(GameObject& prop);
    /// The prop's own sound source, when it has one, plays at a random pitch in [low, high].
    static void randomisePitch(GameObject& prop, float low, float high);
    static void playOwnSound(GameObject& prop);
    /// The main camera's shake, when it has one.
    static void shakeCamera(float intensity);
};

}  // namespace bb
