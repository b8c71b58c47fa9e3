/*
 * Hands the transform's position and axes to the current audio system on activation too, so the
 * listener is placed before its first late frame.
 */
#include "audio/AudioListener.h"

#include "audio/AudioSystem.h"
#include "scene/GameObject.h"

namespace bb {

BB_COMPONENT(AudioListener, "AudioListener");

void AudioListener::apply() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    const Transform& t = transform();
    audio->setListener(ListenerPose{t.position(), t.forward(), t.transformDirection(glm::vec3(0, 1, 0))});
}

void AudioListener::onActivate() { apply(); }
void AudioListener::onLateFrame() { apply(); }

}  // namespace bb
