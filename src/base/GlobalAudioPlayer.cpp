/*
 * Passes sound requests on to the audio player held in the shared reference, testing that
 * reference at each call. Effects with an empty name stop here, but music names go through even
 * when empty, leaving that case to the player.
 */
#include "base/GlobalAudioPlayer.h"

#include "base/AudioPlayer.h"

namespace bb {

void GlobalAudioPlayer::PlaySFX(const std::string& name) {
    if (!name.empty() && audioPlayer) audioPlayer->playSFX(name);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& name, glm::vec3 position) {
    if (!name.empty() && audioPlayer) audioPlayer->playSFXAtPosition(name, position);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& name, glm::vec3 position, Transform* parent) {
    if (!name.empty() && audioPlayer) audioPlayer->playSFXAtPosition(name, position, parent);
}

void GlobalAudioPlayer::PlayMusic(const std::string& name) {
    if (audioPlayer) audioPlayer->playMusic(name);
}

void GlobalAudioPlayer::stopmusic(const std::string& name) {
    if (audioPlayer) audioPlayer->stopmusic(name);
}

}  // namespace bb
