/*
 * Announces a shake to the fight's listeners and plays it as a sequence that moves the camera's
 * local position frame by frame. The position is overwritten, not added to, so the camera's place
 * at rest has to be its parent's origin.
 */
#include "actors/CamShake.h"

#include "base/FightEvents.h"

#include "render/Camera.h"
#include "scene/GameObject.h"
#include "scene/Random.h"
#include "scene/Time.h"

namespace bb {

BB_COMPONENT(CamShake, "CamShake");

CamShake* CamShake::onMainCamera() {
    Camera* camera = Camera::main();
    return camera ? camera->gameObject().getComponent<CamShake>() : nullptr;
}

void CamShake::Shake(float intensity) {
    FightEvents::cameraShaken(intensity);
    startSequence(DoShake(intensity));
}

Sequence CamShake::DoShake(float scale) {
    auto randomSign = [] { return Random::range(0, 2) == 0 ? -1.0f : 1.0f; };
    // The signs are drawn once, before the loop, so an axis keeps its direction for the whole
    // shake.
    const glm::vec3 r{randomSign(), randomSign(), randomSign()};
    float t = 0;
    scale *= multiplier;
    // note: t grows by frame time / time but runs up to time, so the shake lasts time².
    while (t < time) {
        glm::vec3 offset{camShakeX.Evaluate(t), camShakeY.Evaluate(t), camShakeZ.Evaluate(t)};
        offset *= scale;
        if (randomize) offset *= r;
        transform().localPosition = offset;
        // With time at 0.5, a frame of 0.02 s adds 0.04, so the loop ends after 13 frames, about a
        // quarter of a second.
        t += Time::deltaTime() / time;
        co_await nextFrame();
    }
    transform().localPosition = glm::vec3(0.0f);
}

void CamShake::reflect(Reflector& r) {
    r.field("camShakeY", camShakeY);
    r.field("camShakeX", camShakeX);
    r.field("camShakeZ", camShakeZ);
    r.field("multiplier", multiplier);
    r.field("randomize", randomize);
    r.field("time", time);
}

void CamShake::describe(TypeBuilder<CamShake>& b) {
    b.op("Shake", &CamShake::Shake);
    // Started by this name, the shake runs without the cameraShaken event that Shake sends.
    b.op("DoShake", [](CamShake& s, const Arg& a) { s.startSequence(s.DoShake(a.number)); });
}

}  // namespace bb
