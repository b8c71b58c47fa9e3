// The bot in a small street of its own, in process: what it does with the controls it sees.
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "actors/HealthSystem.h"
#include "actors/PlayerCombat.h"
#include "base/PrefKeys.h"
#include "autoplay/AutoplayBot.h"
#include "fight/GameManager.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "scene/Random.h"
#include "data/SceneLoader.h"
#include "input/UiInput.h"

using namespace bb;

namespace {

// Runs the bot against a scene built from JSON, with the engine, the touch input and the bot all
// in one process. SetUp resets the shared state (random seed, preferences, screen size) before it
// connects the input and creates the bot. A test then calls load once to build the street and play
// to step it. In each step the engine runs a frame first, so the bot decides on the state that
// frame left.
class BotStreet : public testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        Random::seed(3);
        Prefs::deleteAll();
        // Has to come after deleteAll, which would erase it.
        PrefKeys::Playerspeedlevel(0).set(3.0f);
        ui::Canvas::setScreenSize({1280, 720});
        ui_.loadBindings();
        engine_.addSubsystem(&ui_);
        bot_.emplace(ui_);
    }
    void TearDown() override {
        engine_.scene().clearAll();
        // Members are destroyed in reverse order, ui_ before engine_, so the engine must let go of
        // its pointer to ui_ here.
        engine_.removeSubsystem(&ui_);
        Prefs::deleteAll();
    }

    // A street with the touch controls, a fight manager that knows the fighter, and `extra`.
    void load(nlohmann::json extra) {
        // The ground is 1 high and centred at y -0.5, so its top lies at y 0, where the fighter is
        // placed.
        nlohmann::json objects = {
            {{"name", "Ground"},
             {"layer", "Environment"},
             {"position", {0, -0.5, 0}},
             {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 8}}}}}},
            {{"template", "TouchControls"}},
            {{"name", "Manager"}, {"components", {{{"type", "GameMangaer"}}}}},
            {{"template", "FighterKenta"}, {"name", "Fighter"}, {"position", {0, 0, 0}}},
        };
        // extra must be a JSON array, even for one object: looping over a bare object would append
        // its values instead.
        for (auto& o : extra) objects.push_back(o);
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::loadJson(engine_.scene(), {{"version", 1}, {"objects", objects}}, "bot street", &errors))
            << (errors.empty() ? "" : errors[0]);
        engine_.runFrames(1);
        ASSERT_TRUE(GameManager::instance);
        fighter_ = engine_.scene().find("Fighter");
        // The fighter comes straight from the scene data, so the manager is told here which object
        // is the player.
        GameManager::instance->instantiatedPlayer = fighter_;
    }

    // Plays for `seconds` of game time; true once `done` holds after a frame.
    template <class Done>
    bool play(double seconds, Done done) {
        // Counts 60 frames to the second: play(10, ...) gives up after 600 frames and returns
        // false.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            engine_.runFrames(1);
            bot_->update(engine_.scene());
            if (done()) return true;
        }
        return false;
    }

    Engine engine_;
    ui::UiInput ui_;
    // Optional so that SetUp can build it late and a test can replace it with one that has other
    // settings.
    std::optional<AutoplayBot> bot_;
    // Not owned: it points into the scene, and load sets it.
    GameObject* fighter_ = nullptr;
};

TEST_F(BotStreet, WalksToAWeaponPicksItUpAndFightsWithIt) {
    load({{{"template", "PickupBat"}, {"name", "Bat"}, {"position", {-3, 0, 0.6}}},
          {{"template", "EnemyThug"}, {"name", "Thug"}, {"position", {-8, 0, 0}}}});
    auto* combat = fighter_->getComponent<PlayerCombat>();
    ASSERT_TRUE(play(10, [&] { return combat->currentWeapon != nullptr; })) << "the bat is never picked up";
    // The pickup happens within reach of the bat, not exactly on it: x may be from -4.2 to -1.8,
    // which still proves a walk from 0.
    EXPECT_NEAR(fighter_->transform().position().x, -3, 1.2);

    auto* thug = engine_.scene().find("Thug");
    auto* health = thug->getComponent<HealthSystem>();
    // Taken once the bat is in hand, so only damage after the pickup counts.
    const float full = health->CurrentHp;
    EXPECT_TRUE(play(20, [&] { return health->CurrentHp < full; })) << "the bot never hits the thug";
}

// With nothing to fight and the way on open, the bot walks to screen right (world -x).
TEST_F(BotStreet, WalksOnWhenNothingIsLeftToFight) {
    load(nlohmann::json::array());
    EXPECT_TRUE(play(6, [&] { return fighter_->transform().position().x < -2; }));
}

TEST_F(BotStreet, AnIdleBotTouchesNothing) {
    // Replaces the bot from SetUp before the first frame; with idleAfter 0 it is idle from the
    // start.
    bot_.emplace(ui_, AutoplaySettings{.idleAfter = 0});
    load({{{"template", "PickupBat"}, {"name", "Bat"}, {"position", {-2, 0, 0}}}});
    // The condition never holds, so all 300 frames run and the result is of no interest.
    play(5, [] { return false; });
    EXPECT_NEAR(fighter_->transform().position().x, 0, 0.05);
    EXPECT_EQ(ui_.pointersDown(), 0u);
}

}  // namespace
