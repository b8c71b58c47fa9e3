#include "level/LevelInit.h"

#include "level/CameraFollow.h"
#include "base/InputManager.h"
#include "base/AudioPlayer.h"
#include "base/GameSettings.h"
#include "log/Log.h"
#include "scene/Scene.h"
#include "data/SceneLoader.h"
#include "data/Settings.h"
#include "scene/Time.h"

namespace bb {

void LevelInit::onCreate() {
    settings = GameSettings::load();
    if (settings) {
        Time::setTimeScale(settings->timeScale);
        Settings::set("frameRate", settings->framerate);
    }

    Scene& scene = gameObject().scene();
    if (createAudioPlayer && !scene.findObjectOfType<AudioPlayer>()) audioplayer = spawnService("AudioPlayer");
    if (createInputManager && !scene.findObjectOfType<InputManager>()) spawnService("InputManager");
    // note: the UI screens have no registry component yet; a root named "UI" stands for one.
    if (createUI && !scene.find("UI")) spawnService("UI");
    if (createGameCamera && !scene.findObjectOfType<CameraFollow>()) spawnService("GameCamera");

    if (playMusic && createAudioPlayer) invoke(&LevelInit::PlayMusic, 1.0f);
}

GameObject* LevelInit::spawnService(const char* resource) {
    return instantiate(Prefab{resource}, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
}

void LevelInit::PlayMusic() {
    if (!audioplayer) return;
    // The audio player's own music start: a looping source named "Music" on its master group,
    // made its music source, playing the item's first clip at music volume × item volume.
    if (auto* player = audioplayer->getComponent<AudioPlayer>()) player->playMusic(LevelMusic);
}

void LevelInit::ShowMenuAtStart() {
    // note: the fight scene has the UI screens' registry (UIManager) now, but no scene places a
    // LevelInit and this does not ask the registry: the menu is only named in the log.
    log::info("no menu found with name: ", showMenuAtStart);
}

void LevelInit::reflect(Reflector& r) {
    r.field("LevelMusic", LevelMusic);
    r.field("showMenuAtStart", showMenuAtStart);
    r.field("showMenuAtStart1", showMenuAtStart1);
    r.field("playMusic", playMusic);
    r.field("createInputManager", createInputManager);
    r.field("createUI", createUI);
    r.field("createAudioPlayer", createAudioPlayer);
    r.field("createGameCamera", createGameCamera);
    r.field("audioplayer", audioplayer);
}

void LevelInit::describe(TypeBuilder<LevelInit>& b) {
    b.op("PlayMusic", &LevelInit::PlayMusic);
    b.op("ShowMenuAtStart", &LevelInit::ShowMenuAtStart);
}

BB_COMPONENT(LevelInit, "LevelInit");

}  // namespace bb
