#pragma once
// A level for the wave tests: a ground, a fight manager with its HUD panels, the countdown, a
// fighter body tagged "Player" and a wave system whose waves hold plain unit objects. Units
// are destroyed the way every unit's death ends: the unit-destroyed event, then the object goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/EnemyActions.h"
#include "level/EnemyWaveSystem.h"
#include "level/Countdown.h"
#include "fight/GameManager.h"
#include "physics/BoxCollider.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "data/SceneLoader.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "scene/Time.h"

namespace bb::test {

struct WaveArena : ::testing::Test {
    Engine engine;
    EnemyWaveSystem* waves = nullptr;
    GameManager* gm = nullptr;
    /// The level starts switched off and a belt's level manager switches it on in its first
    /// frame, as in the fight scene.
    bool openedByBelt = false;

    /// Unit "U<w>_<i>" is unit i of wave w, standing at x = -12 w - i; the area of wave w is
    /// centred at x = -12 w - 6. `fields` overrides the wave system's fields.
    void build(const std::vector<int>& counts, const nlohmann::json& fields = nlohmann::json::object()) {
        using nlohmann::json;
        json objects = json::array();
        objects.push_back({{"name", "Ground"},
                           {"layer", "Ground"},
                           {"position", {0, -0.5, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 10}}}}}});
        json panels = json::array();
        json manager = {{"name", "Fight"}, {"children", json::array()}};
        for (int i = 0; i < 4; ++i) {
            manager["children"].push_back({{"name", "Panel" + std::to_string(i)}, {"active", i == 3}});
            panels.push_back("Fight/Panel" + std::to_string(i));
        }
        manager["children"].push_back({{"name", "Coins"}, {"active", false}});
        manager["children"].push_back({{"name", "Timer"}, {"active", false}});
        manager["children"].push_back({{"name", "Progress"}, {"components", {{{"type", "Slider"}}}}});
        manager["components"] = {{{"type", "GameMangaer"}, {"panels", panels}, {"coincounterbox", "Fight/Coins"},
                                  {"timeimage", "Fight/Timer"}, {"Progressbar", "Fight/Progress"}}};
        objects.push_back(manager);
        objects.push_back({{"name", "Clock"},
                           {"components",
                            {{{"type", "RectTransform"}}, {{"type", "Text"}}, {{"type", "TimeManager"}, {"TimerText", "Clock"}}}}});
        objects.push_back({{"name", "Player"},
                           {"tag", "Player"},
                           {"layer", "Player"},
                           {"position", {30, 0, 0}},
                           {"components",
                            {{{"type", "Rigidbody"}, {"isKinematic", true}},
                             {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}}}}});
        json level = {{"name", "Level"}, {"children", json::array()}};
        json list = json::array();
        for (std::size_t w = 0; w < counts.size(); ++w) {
            const std::string ws = std::to_string(w);
            json wave = {{"name", "W" + ws}, {"children", json::array()}};
            json record = {{"WaveName", "Wave " + ws}, {"AreaCollider", "Level/W" + ws + "/Area"}, {"EnemyList", json::array()}};
            wave["children"].push_back({{"name", "Area"},
                                        {"layer", "Trigger"},
                                        {"active", false},
                                        {"position", {-12.0 * w - 6, 2, 0}},
                                        {"components", {{{"type", "BoxCollider"}, {"enabled", false}, {"size", {4, 4, 8}}}}}});
            for (int i = 0; i < counts[w]; ++i) {
                const std::string name = "U" + ws + "_" + std::to_string(i);
                wave["children"].push_back({{"name", name}, {"position", {-12.0 * w - i, 0, 0}}});
                record["EnemyList"].push_back("Level/W" + ws + "/" + name);
            }
            level["children"].push_back(wave);
            list.push_back(record);
        }
        json system = {{"type", "EnemyWaveSystem"}, {"EnemyWaves", list}, {"levelObjectivetext", "Clear the street"},
                       {"Levelprice", 100}};
        for (auto it = fields.begin(); it != fields.end(); ++it) system[it.key()] = it.value();
        level["components"] = {system};
        if (openedByBelt) {
            level["active"] = false;
            objects.push_back({{"name", "Belt"}, {"components", {{{"type", "Beltlevelmanager"}, {"Levels", {"Level"}}}}}});
        }
        objects.push_back(level);
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", objects}}, "wave arena", &errors))
            << (errors.empty() ? "" : errors[0]);
        waves = engine.scene().find("Level", true)->getComponent<EnemyWaveSystem>();
        gm = GameManager::instance;
        engine.runFrames(1);
    }
    GameObject* object(const std::string& name) { return engine.scene().find(name, true); }
    GameObject* unit(int w, int i) { return object("U" + std::to_string(w) + "_" + std::to_string(i)); }
    bool active(const std::string& name) {
        GameObject* o = object(name);
        return o && o->activeInHierarchy();
    }
    /// The unit's death as every unit announces it, then the object goes.
    void kill(GameObject* g) {
        EnemyActions::OnUnitDestroy(g);
        destroy(g);
    }
    void killWave(int w, int count) {
        for (int i = 0; i < count; ++i) kill(unit(w, i));
        engine.runFrames(1);
    }
    /// The fighter walks into wave w's area.
    void enterArea(int w) {
        object("Player")->transform().setPosition({-12.0f * w - 6, 0, 0});
        engine.runFrames(3);
    }
    BoxCollider* area(int w) {
        GameObject* o = object("Level/W" + std::to_string(w) + "/Area");
        return o ? o->getComponent<BoxCollider>() : nullptr;
    }
};

}  // namespace bb::test
