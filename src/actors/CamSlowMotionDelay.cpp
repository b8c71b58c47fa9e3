/*
 * Lowers the global time scale, waits in unscaled time and puts the settings' scale back. The
 * slowing_ flag links the sequence with onDeactivate, so that whichever ends the slow motion
 * restores the speed.
 */
#include "actors/CamSlowMotionDelay.h"

#include "render/Camera.h"
#include "scene/GameObject.h"
#include "base/GameSettings.h"
#include "scene/Time.h"

namespace bb {

BB_COMPONENT(CamSlowMotionDelay, "CamSlowMotionDelay");

namespace {
constexpr const char* kSequence = "SlowMotion";
}

CamSlowMotionDelay* CamSlowMotionDelay::onMainCamera() {
    Camera* camera = Camera::main();
    return camera ? camera->gameObject().getComponent<CamSlowMotionDelay>() : nullptr;
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    // The earlier sequence has to stop first, or its end would restore full speed in the middle of
    // the new one.
    stopSequence(kSequence);
    startSequence(kSequence, SlowMotion(duration));
}

Sequence CamSlowMotionDelay::SlowMotion(float duration) {
    Time::setTimeScale(slowMotionTimeScale);
    slowing_ = true;
    // Measured in unscaled time: at a scale of 0.2, one second of game time would take five real
    // seconds.
    const double start = Time::unscaledTime();
    while (Time::unscaledTime() - start < duration) co_await nextFrame();
    slowing_ = false;
    restoreTimeScale();
}

void CamSlowMotionDelay::restoreTimeScale() {
    const auto settings = GameSettings::load();
    // The scale comes from the settings, not from a value saved at the start, so a slow motion
    // that replaced another does not restore the slowed scale.
    Time::setTimeScale(settings ? settings->timeScale : 1.0f);
}

void CamSlowMotionDelay::onDeactivate() {
    // A slow motion cut short (the camera switched off, the scene unloading) must not leave
    // the whole game slowed down.
    if (slowing_) {
        stopSequence(kSequence);
        slowing_ = false;
        restoreTimeScale();
    }
}

void CamSlowMotionDelay::reflect(Reflector& r) { r.field("slowMotionTimeScale", slowMotionTimeScale); }

void CamSlowMotionDelay::describe(TypeBuilder<CamSlowMotionDelay>& b) {
    b.op("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
}

}  // namespace bb
