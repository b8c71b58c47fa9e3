#pragma once
// A sound that belongs to a scene object: one clip, played on request or when the object
// begins, optionally placed at the object (it follows the object while it plays). Stops when
// the object is switched off or destroyed. Plays through AudioSystem::current(); with no audio
// system nothing plays and isPlaying() is false.
#include "audio/AudioMath.h"
#include "audio/AudioSystem.h"
#include "scene/Component.h"

#include <span>
#include <string>
#include <vector>

namespace bb {

std::span<const EnumEntry> enumEntries(MixerGroup);

class AudioSource : public Component {
public:
    std::string clip;                     ///< name of a synthesised clip
    bool loop = false;
    float volume = 1.0f;                  ///< linear, 0..1; changes apply while playing
    float pitch = 1.0f;                   ///< playback speed, 0.25..4; read when play starts
    bool spatial = false;                 ///< placed at the object: panned and attenuated
    float minDistance = 4.0f;             ///< metres of full volume (spatial)
    float maxDistance = 500.0f;           ///< metres after which it gets no quieter (spatial)
    MixerGroup group = MixerGroup::Sfx;   ///< "Music" or "SFX" in data
    bool playOnBegin = false;             ///< play when the component begins

    /// Plays `clip` from its start (stopping what this source played). False when no clip
    /// has that name or no audio system exists.
    bool play();
    /// Plays another clip once on this source, over whatever it plays, at `volume` × scale.
    bool playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    /// Stops the clip and the one-shots of this source.
    void stop();
    /// The clip started by play() is still sounding.
    bool isPlaying() const;
    /// The voice of the clip started by play() (for queries on the audio system).
    Voice voice() const { return voice_; }

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<AudioSource>& b);

    void onBegin() override;
    void onLateFrame() override;
    void onDeactivate() override;
    void onDestroy() override;

private:
    Voice start(const std::string& name, bool looping, float gain);

    Voice voice_;
    std::vector<Voice> oneShots_;
    float appliedVolume_ = 1.0f;
};

}  // namespace bb
