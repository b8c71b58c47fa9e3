#pragma once
// The packaged settings asset "GameSettings" (content/GameSettings.json, when the game ships
// one): the time scale and frame rate a level starts with, and the default volumes.
#include <optional>

namespace bb {

struct GameSettings {
    float timeScale = 1;
    int framerate = 60;        ///< frames a second the window aims at
    float MusicVolume = 0.7f;  ///< 0..1
    float SFXVolume = 0.9f;    ///< 0..1

    /// The asset; nullopt when the game ships none, or when it is broken (each problem logged
    /// with the file, the JSON path and what is wrong).
    static std::optional<GameSettings> load();
};

}  // namespace bb
