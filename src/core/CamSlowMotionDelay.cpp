/*
 * Slows the whole game for a number of real seconds, then puts back the time scale from the game
 * settings. The flag slowing_ is true from the moment the scale is lowered until the wait ends,
 * which is how deactivation knows that there is a scale to restore.
 */
#include "core/CamSlowMotionDelay.h"

#include "render/Camera.h"
#include "scene/GameObject.h"
#include "data/JsonReflect.h"
#include "data/Resources.h"
#include "log/Log.h"
#include "scene/Time.h"

namespace bb {

BB_COMPONENT(CamSlowMotionDelay);

namespace {
constexpr const char* kSequence = "SlowMotion";
}

CamSlowMotionDelay* CamSlowMotionDelay::onMainCamera() {
    Camera* camera = Camera::main();
    return camera ? camera->gameObject().getComponent<CamSlowMotionDelay>() : nullptr;
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    // The earlier run is stopped first, or its restore step would end the new slow motion early.
    stopSequence(kSequence);
    startSequence(kSequence, SlowMotion(duration));
}

Sequence CamSlowMotionDelay::SlowMotion(float duration) {
    Time::setTimeScale(slowMotionTimeScale);
    slowing_ = true;
    // Measured on the unscaled clock: at a scale of 0.5, two seconds of scaled time would last
    // four real ones.
    const double start = Time::unscaledTime();
    while (Time::unscaledTime() - start < duration) co_await nextFrame();
    slowing_ = false;
    restoreTimeScale();
}

void CamSlowMotionDelay::restoreTimeScale() {
    float scale = 1;
    if (const nlohmann::json* settings = Resources::json("GameSettings")) {
        JsonReader r(*settings, "content/GameSettings.json");
        r.field("timeScale", scale, Range{0.0, 100.0});
        for (const auto& e : r.errors()) log::error(e);
        // Any read error drops the value, even one already read, and normal speed is used.
        if (!r.ok()) scale = 1;
    }
    Time::setTimeScale(scale);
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
