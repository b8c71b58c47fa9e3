#pragma once
// A small street for the fighter's combat tests: a ground, the input manager, a fighter with
// known attack records (built the way the fighter templates are), and a practice target
// that records every attack it receives. Tests drive the fighter through the input events
// and the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/DamageObject.h"
#include "base/Picks.h"
#include "actors/HealthSystem.h"
#include "base/Damageable.h"
#include "base/InputManager.h"
#include "actors/PlayerCombat.h"
#include "actors/PlayerMovement.h"
#include "actors/UnitAnimator.h"
#include "actors/UnitState.h"
#include "economy/FighterSelection.h"
#include "actors/EnemyManager.h"
#include "actors/Weapon.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"
#include "scene/Engine.h"
#include "store/Prefs.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"

namespace bb::test {

/// Records every attack it receives.
class PracticeTarget : public Component, public Damageable {
public:
    std::vector<DamageObjectRef> hits;
    std::vector<double> times;
    void Hit(DamageObjectRef d) override {
        hits.push_back(d);
        times.push_back(Time::time());
    }
};

/// An attack record as the templates write it.
/// A weapon lying in the street: answers "OnPickup" (with the fighter's path) by handing
/// its weapon over.
class PracticePickup : public Component {
public:
    std::shared_ptr<Weapon> weapon;
    void OnPickup(const std::string& fighterPath) {
        GameObject* who = gameObject().scene().find(fighterPath);
        if (auto* c = who ? who->getComponent<PlayerCombat>() : nullptr) c->equipWeapon(weapon);
    }
    static void describe(TypeBuilder<PracticePickup>& b) { b.op("OnPickup", &PracticePickup::OnPickup); }
};

inline nlohmann::json attackRecord(const std::string& trigger, float duration = 0.4f, float damage = 5) {
    return {{"animTrigger", trigger}, {"damage", damage},       {"duration", duration}, {"comboResetTime", 0.5},
            {"CollSize", 1.0},        {"collDistance", 1.0},    {"collHeight", 1.0},    {"hitSFX", "PunchHit"}};
}

inline nlohmann::json arenaScene() {
    using nlohmann::json;
    json combat = {{"type", "PlayerCombat"},
                   {"currentDirection", "Left"},
                   {"weaponBone", "Fighter/Model"},
                   {"PowerEmiter", "Fighter/Model"},
                   {"PunchCombo", {attackRecord("Punch1"), attackRecord("Punch2"), attackRecord("Punch3")}},
                   {"KickCombo", {attackRecord("Kick1"), attackRecord("Kick2"), attackRecord("Kick3")}},
                   {"MegaCombodata", {attackRecord("MegaCombo1", 1.5f, 20), attackRecord("MegaCombo2", 1.6f, 25)}},
                   {"JumpKickData", attackRecord("JumpKick", 0.4f, 8)},
                   {"GroundPunchData", attackRecord("GroundPunch", 0.6f, 4)},
                   {"GroundKickData", attackRecord("GroundKick", 0.6f, 4)},
                   {"RunningPunch", attackRecord("RunningPunch", 0.55f, 7)},
                   {"RunningKick", attackRecord("RunningKick", 0.6f, 7)}};
    json fighter = {
        {"name", "Fighter"},
        {"tag", "Player"},
        {"layer", "Player"},
        {"components",
         {{{"type", "UnitState"}},
          {{"type", "HealthSystem"}, {"MaxHp", 100}, {"CurrentHp", 100}},
          {{"type", "PlayerMovement"}, {"CollisionLayer", {"Environment"}}},
          combat,
          {{"type", "Rigidbody"}, {"mass", 70}, {"freezeRotationX", true}, {"freezeRotationY", true},
           {"freezeRotationZ", true}},
          {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}, {"friction", 0}}}},
        {"children",
         {{{"name", "Model"},
           {"components", {{{"type", "Animator"}, {"controller", "Humanoid"}}, {{"type", "UnitAnimator"}}}}}}}};
    json target = {{"name", "Target"},
                   {"layer", "Enemy"},
                   {"position", {1.2, 0, 0}},
                   {"components",
                    {{{"type", "BoxCollider"}, {"center", {0, 0.9, 0}}, {"size", {0.6, 1.8, 0.6}}},
                     {{"type", "PracticeTarget"}},
                     {{"type", "EnemyActions"}}}}};
    json ground = {{"name", "Ground"},
                   {"layer", "Environment"},
                   {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 8}}}}}};
    json input = {{"name", "Input"}, {"components", {{{"type", "InputManager"}}}}};
    return {{"version", 1}, {"objects", {ground, input, fighter, target}}};
}

struct CombatArena : ::testing::Test {
    Engine engine;
    GameObject* fighter = nullptr;
    GameObject* target = nullptr;
    PlayerCombat* combat = nullptr;
    UnitState* unit = nullptr;
    HealthSystem* health = nullptr;
    PracticeTarget* dummy = nullptr;
    InputManager* input = nullptr;

    void SetUp() override {
        Prefs::deleteAll();
        Picks::belt = 1;  // level number 0: no difficulty bonus
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), arenaScene(), "arena", &errors))
            << (errors.empty() ? "" : errors[0]);
        fighter = engine.scene().find("Fighter");
        target = engine.scene().find("Target");
        combat = fighter->getComponent<PlayerCombat>();
        unit = fighter->getComponent<UnitState>();
        health = fighter->getComponent<HealthSystem>();
        dummy = target->getComponent<PracticeTarget>();
        input = engine.scene().find("Input")->getComponent<InputManager>();
    }

    /// Lets the fighter settle on the ground (and past the first hit threshold).
    /// Faces the fighter towards the target (stick left, as a finger would) and lets it settle
    /// on the ground, past the first hit threshold.
    void settle() {
        engine.runFrames(1);
        for (glm::vec2 stick : {glm::vec2(-1, 0), glm::vec2(-1, 0), glm::vec2(0, 0)})
            InputManager::DirectionEvent(stick, false);
        engine.runFor(0.5);
    }
    void press(const std::string& action) { input->OnTouchScreenInputEvent(action, BUTTONSTATE::PRESS); }
    void release(const std::string& action) { input->OnTouchScreenInputEvent(action, BUTTONSTATE::RELEASE); }
    void run(double s) { engine.runFor(s); }
    UNITSTATE state() const { return unit->currentState; }
    /// Moves the target out of every hit box.
    void removeTarget() { target->transform().setPosition({20, 0, 0}); }
    /// An attack on the fighter from an inflictor standing at x.
    DamageObjectRef attackFrom(float x, float damage = 5) {
        target->transform().setPosition({x, 0, 0});
        auto d = std::make_shared<DamageObject>(static_cast<int>(damage), target);
        return d;
    }
};

}  // namespace bb::test
