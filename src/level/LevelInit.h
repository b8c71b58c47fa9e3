#pragma once
// The bootstrap of a scene: applies the packaged GameSettings (time scale, frame rate),
// spawns the shared services a scene lacks — audio player, input manager with its touch
// controls, user interface, game camera — from the resources of those names, and starts the
// level's music a second later.
#include <optional>
#include <string>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "base/GameSettings.h"

namespace bb {

class LevelInit : public Component {
public:
    std::string LevelMusic = "Music";  ///< the audio player's item that plays as music
    std::string showMenuAtStart;       ///< the screen ShowMenuAtStart shows
    std::string showMenuAtStart1;      ///< carried, not read
    bool playMusic = true;
    bool createInputManager = false;
    bool createUI = false;
    bool createAudioPlayer = false;
    bool createGameCamera = false;
    Ref<GameObject> audioplayer;  ///< the audio player this component spawned
    std::optional<GameSettings> settings;  ///< loaded at creation; empty when the game ships none

    void onCreate() override;
    /// Delayed call: a looping music source on the audio player, playing LevelMusic.
    void PlayMusic();
    /// For scene controls.
    void ShowMenuAtStart();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<LevelInit>& b);

private:
    GameObject* spawnService(const char* resource);
};

}  // namespace bb
