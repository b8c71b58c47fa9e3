/*
 * Plays the sound named by sfx once at begin, handing over both the object's position and its
 * transform.
 */
#include "menus/PlaySFXOnStart.h"

#include "base/GlobalAudioPlayer.h"
#include "scene/GameObject.h"

namespace bb {

BB_COMPONENT(PlaySFXOnStart, "PlaySFXOnStart");

void PlaySFXOnStart::onBegin() { GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform().position(), &transform()); }

void PlaySFXOnStart::reflect(Reflector& r) { r.field("sfx", sfx); }

}  // namespace bb
