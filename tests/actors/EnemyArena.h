#pragma once
// A small street for the enemy tests: a ground, a stand-in for the player's fighter that
// records every attack it receives, an audio player that names every sound asked of it in
// the log ("no sfx found with name: X"), and enemies built the way the enemy templates are,
// with numbers the tests choose. Tests drive them with the virtual clock and deliver attacks
// through the enemies' Damageable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/DamageObject.h"
#include "base/Picks.h"
#include "actors/HealthSystem.h"
#include "base/Damageable.h"
#include "actors/UnitAnimator.h"
#include "actors/EnemyAI.h"
#include "actors/EnemyActions.h"
#include "actors/EnemyManager.h"
#include "fight/GameManager.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"
#include "animation/Animator.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "scene/Random.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"

namespace bb::test {

/// The player's fighter as the enemies see it: a body on the layer "Player" that records hits.
class StandInFighter : public Component, public Damageable {
public:
    std::vector<DamageObjectRef> hits;
    std::vector<double> times;
    void Hit(DamageObjectRef d) override {
        hits.push_back(d);
        times.push_back(Time::time());
    }
};

/// One attack record as the enemy templates write it.
inline nlohmann::json enemyAttack(const std::string& trigger, float duration, float damage, float collHeight = 1.2f) {
    return {{"animTrigger", trigger}, {"damage", damage},        {"duration", duration},
            {"CollSize", 1.0},        {"collDistance", 0.9},     {"collHeight", collHeight},
            {"hitSFX", "PunchHit1"}};
}

/// An enemy root with its model, at (x, 0, z); `ai` overrides the EnemyAI fields.
inline nlohmann::json enemyJson(const std::string& name, float x, float z = 0, const nlohmann::json& ai = {},
                                float radius = 0.3f) {
    nlohmann::json fields = {{"type", "EnemyAI"},
                             {"enableAI", true},
                             {"randomizeValues", false},
                             {"defendChance", 0},
                             {"CollisionLayer", {"Environment"}},
                             {"KnockdownTimeout", 1.0},
                             {"AttackList", {enemyAttack("Punch1", 0.4f, 3)}}};
    for (auto it = ai.begin(); it != ai.end(); ++it) fields[it.key()] = it.value();
    return {{"name", name},
            {"tag", "Enemy"},
            {"layer", "Enemy"},
            {"position", {x, 0, z}},
            {"components",
             {fields,
              {{"type", "HealthSystem"}, {"MaxHp", 50}, {"CurrentHp", 50}},
              {{"type", "Rigidbody"}, {"mass", 70}, {"freezeRotationX", true}, {"freezeRotationY", true},
               {"freezeRotationZ", true}},
              {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", radius}, {"height", 1.8},
               {"friction", 0}}}},
            {"children",
             {{{"name", "Model"},
               {"rotation", {0, 90, 0}},
               {"components",
                {{{"type", "Animator"}, {"controller", "Enemy"}}, {{"type", "UnitAnimator"}}, {{"type", "RigRenderer"}}}}}}}};
}

inline nlohmann::json fighterJson(float x, float z = 0) {
    return {{"name", "Player"},
            {"tag", "Player"},
            {"layer", "Player"},
            {"position", {x, 0, z}},
            {"components",
             {{{"type", "Rigidbody"}, {"isKinematic", true}},
              {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}},
              {{"type", "StandInFighter"}}}}};
}

struct EnemyArena : ::testing::Test {
    Engine engine;
    StandInFighter* fighter = nullptr;

    void SetUp() override {
        Random::seed(7);
        Picks::belt = 1;  // level number 0: no difficulty bonus
    }

    /// Empties the scene for the next case of a test.
    void reset() {
        engine.runFrames(1);  // note: lets objects spawned this frame begin before they go
        EnemyManager::enemyList.clear();
        engine.scene().clearAll();
    }

    /// Loads the ground, the audio player, the fighter at `fighterX` and the given enemies.
    void build(float fighterX, const std::vector<nlohmann::json>& enemies, float fighterZ = 0) {
        nlohmann::json objects = nlohmann::json::array();
        objects.push_back({{"name", "Ground"},
                           {"layer", "Environment"},
                           {"position", {0, -0.5, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 10}}}}}});
        objects.push_back({{"name", "Audio"}, {"components", {{{"type", "AudioPlayer"}, {"useClipBank", false}}}}});
        objects.push_back(fighterJson(fighterX, fighterZ));
        for (const auto& e : enemies) objects.push_back(e);
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", objects}}, "arena", &errors))
            << (errors.empty() ? "" : errors[0]);
        fighter = engine.scene().find("Player")->getComponent<StandInFighter>();
        engine.runFrames(1);
    }

    EnemyAI* ai(const std::string& name) {
        GameObject* o = engine.scene().find(name, true);
        return o ? o->getComponent<EnemyAI>() : nullptr;
    }
    GameObject* player() { return engine.scene().find("Player"); }
    float x(const std::string& name) { return engine.scene().find(name, true)->transform().position().x; }

    /// An attack as the fighter would deliver it, from the fighter.
    DamageObjectRef attack(float damage, bool knockDown = false) {
        auto d = std::make_shared<DamageObject>(static_cast<int>(damage), player());
        d->knockDown = knockDown;
        d->hitSFX = "PunchHit2";
        return d;
    }
    std::string animState(const std::string& name) {
        auto* anim = engine.scene().find(name, true)->getComponentInChildren<Animator>(true);
        return anim ? std::string(anim->currentStateName()) : "";
    }
};

inline bool heard(const log::Capture& cap, const std::string& sound) {
    return cap.contains("no sfx found with name: " + sound);
}

}  // namespace bb::test
