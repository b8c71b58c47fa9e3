/*
 * Offers stateless steps that a caller combines to break a prop: stop the intact object, release
 * its chunks, then add layer, sound and camera shake as wanted. A missing component, chunk or
 * layer is skipped, so props need not have them all.
 */
#include "actors/PropBreakup.h"

#include "audio/AudioSource.h"
#include "actors/CamShake.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"
#include "scene/Random.h"

namespace bb {

void PropBreakup::stopIntactProp(GameObject& prop) {
    if (auto* mesh = prop.getComponent<MeshRenderer>()) mesh->setEnabled(false);
    for (Collider* c : prop.getComponents<Collider>()) c->setEnabled(false);
    if (auto* body = prop.getComponent<Rigidbody>()) body->isKinematic = true;
}

void PropBreakup::throwChunks(const std::vector<Ref<GameObject>>& chunks, float force, float spin) {
    for (const Ref<GameObject>& chunk : chunks) {
        if (!chunk) continue;
        // Activation comes before the body lookup, so a chunk without a body still appears but is
        // not thrown.
        chunk->setActive(true);
        auto* body = chunk->getComponent<Rigidbody>();
        if (!body) continue;
        body->addRelativeForce({0, 0, -force});
        const float u1 = Random::range(-5.0f, 5.0f);
        const float u2 = Random::range(-5.0f, 5.0f);
        // The random factor carries the sign, so chunks tumble either way: spin 10 with u1 = -2
        // gives a torque of 20 about z.
        body->addRelativeTorque({0, 0, -spin * u1});
        body->addRelativeTorque({-spin * u2, 0, 0});
    }
}

void PropBreakup::joinDestroyableLayer(GameObject& prop) {
    const int layer = Layers::nameToLayer("DestroyableObject");
    // A negative index means no such layer; the prop then keeps its own.
    if (layer >= 0) prop.layer = layer;
}

void PropBreakup::randomisePitch(GameObject& prop, float low, float high) {
    if (auto* source = prop.getComponent<AudioSource>()) source->pitch = Random::range(low, high);
}

void PropBreakup::playOwnSound(GameObject& prop) {
    if (auto* source = prop.getComponent<AudioSource>()) source->play();
}

void PropBreakup::shakeCamera(float intensity) {
    if (CamShake* shake = CamShake::onMainCamera()) shake->Shake(intensity);
}

}  // namespace bb
