#pragma once
// One named sound of the audio player: a name the game asks for and the synthesised clips
// (content/sounds.json) that answer it. Several items may share a name; each plays.
#include <string>
#include <vector>

#include "scene/Reflect.h"

namespace bb {

struct AudioItem {
    std::string name;
    float volume = 1;              ///< multiplied with the player's volume
    float MinTimeBetweenCall = 0;  ///< seconds between two positioned plays of this item
    bool loop = false;
    std::vector<std::string> clip;  ///< clip names; one at random per effect, the first for music
    float lastTimePlayed = 0;       ///< game time of the last positioned play

    void reflect(Reflector& r);

    /// A positioned play happened at least once (the spacing applies only after one).
    bool playedOnce = false;
};

}  // namespace bb
