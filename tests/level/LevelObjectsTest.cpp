// The small objects of a level: the kill volume, the practice dummy's push, the self-destruct
// timer, the floor-tile mover and the scene bootstrap.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "level/CameraFollow.h"
#include "base/InputManager.h"
#include "level/LevelInit.h"
#include "actors/TrainingDummy.h"
#include "base/AudioPlayer.h"
#include "audio/AudioSource.h"
#include "render/ParticleSystem.h"
#include "physics/Rigidbody.h"
#include "scene/Time.h"
#include "ui/Image.h"

namespace bb::test {
namespace {

// These tests check what the small level components do to the objects around them. Most build a
// scene from JSON through the fixture, let the engine run for a few frames or a stretch of time,
// then look objects up by name to see what was removed, moved or spawned. The dummy tests call Hit
// themselves and read the body's velocity instead. The helpers here make the two sides of a
// trigger test: a solid body whose tag doubles as its layer, except that "Untagged" goes on
// "Default", and a trigger box carrying the component under test.
nlohmann::json faller(const std::string& name, glm::vec3 at, const std::string& tag) {
    return object(name, at,
                  {{{"type", "Rigidbody"}, {"mass", 70}},
                   {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}}},
                  tag, tag == "Untagged" ? "Default" : tag);
}
// The box reaches 3 to each side, so bodies set down at x = 0 and x = 1 both start inside it. The
// component is taken by value because it is moved into the list.
nlohmann::json volume(const std::string& name, glm::vec3 at, nlohmann::json component) {
    return object(name, at, {{{"type", "BoxCollider"}, {"size", {6, 2, 6}}, {"isTrigger", true}}, std::move(component)},
                  "Untagged", "Trigger");
}

using LevelObjects = ItemsFixture;

TEST_F(LevelObjects, KillVolumeRemovesWhatFallsInAndRestartsOnlyWhenAsked) {
    // A restart shows in two ways: the scene carries this name, and Pit, which only the JSON below
    // creates, is gone.
    engine.scene().name = "Boot";
    build({volume("Pit", {0, -10, 0}, {{"type", "KillBox"}, {"RestartOnPlayerKill", true}}),
           faller("Thug", {0, -10, 0}, "Enemy"), faller("Crate", {1, -10, 0}, "Untagged")},
          false);
    engine.runFrames(3);
    EXPECT_EQ(find("Thug"), nullptr);
    EXPECT_EQ(find("Crate"), nullptr);
    EXPECT_NE(find("Pit"), nullptr) << "an enemy falling in restarts nothing";

    // Loading adds to the running scene, so the player meets the same Pit that has just removed
    // two bodies without a restart.
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", nlohmann::json::array({faller("Player", {0, -10, 0}, "Player")})}},
                                      "fall", &errors));
    engine.runFrames(3);
    EXPECT_EQ(find("Player"), nullptr);
    EXPECT_EQ(find("Pit"), nullptr) << "the player falling in reloads the scene";
    EXPECT_EQ(engine.scene().name, "Boot");
}

// In the fight scene, which has a screen fader, the street fades to black before it reloads.
TEST_F(LevelObjects, AFallIntoTheKillVolumeFadesOutBeforeTheStreetReloads) {
    engine.scene().name = "Boot";
    nlohmann::json ui = object("UI", {0, 0, 0}, {{{"type", "UIManager"}, {"UI_fader", "UI/Fader"}}});
    // The image starts disabled and fully transparent, so any visible alpha later must come from
    // the fader.
    ui["children"] = {{{"name", "Fader"},
                       {"components",
                        {{{"type", "RectTransform"}},
                         {{"type", "Image"}, {"enabled", false}, {"color", "#00000000"}},
                         {{"type", "UIFader"}, {"img", "UI/Fader"}}}}}};
    build({ui, volume("Pit", {0, -10, 0}, {{"type", "KillBox"}, {"RestartOnPlayerKill", true}}),
           faller("Player", {0, -10, 0}, "Player")},
          false);
    // This pointer belongs to the scene about to be reloaded, so it is read only before the second
    // run.
    auto* image = find("UI/Fader")->getComponent<ui::Image>();
    engine.runFor(0.35);
    EXPECT_NE(find("Pit"), nullptr) << "still fading";
    EXPECT_TRUE(image->enabled());
    // The wide bounds ask only for a fade in progress at 0.35 s; an instant jump to black would
    // fail the upper one.
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_LT(image->color.a, 0.8f);
    engine.runFor(0.5);
    EXPECT_EQ(find("Pit"), nullptr) << "reloaded once faded";
    EXPECT_EQ(engine.scene().name, "Boot");
}

TEST_F(LevelObjects, TheDummyIsPushedAwayFromTheAttackerAtTheNextStep) {
    struct Case {
        float attackerX;
        float pushX;
    };
    // The attacker's side decides the sign: from x = -1 the push is +3, from x = 1 it is -3. The
    // size equals knockBackForce and is not divided by the mass of 40.
    for (const Case c : {Case{-1, 3}, Case{1, -3}}) {
        reset();
        // Frozen rotation and zero friction keep the body from tipping or braking, so the speed is
        // still within 0.2 of the push when it is read.
        nlohmann::json dummy = object("Dummy", {0, 0, 0},
                                      {{{"type", "Rigidbody"}, {"mass", 40}, {"freezeRotationX", true}, {"freezeRotationY", true},
                                        {"freezeRotationZ", true}},
                                       {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8},
                                        {"friction", 0}},
                                       {{"type", "Animator"}, {"controller", "Enemy"}},
                                       {{"type", "TrainingDummy"}, {"HitSound", "PunchHit2"}, {"Particles", {"Dummy/Sparks"}}}});
        // With playOnStart off, live particles can only mean that the blow played them.
        dummy["children"] = {{{"name", "Sparks"}, {"components", {{{"type", "ParticleSystem"}, {"playOnStart", false}}}}}};
        build({dummy, object("Fighter", {c.attackerX, 0, 0}, nlohmann::json::array(), "Player")});
        auto* d = get<TrainingDummy>("Dummy");
        auto blow = std::make_shared<DamageObject>(4, find("Fighter"));
        blow->knockBackForce = 3;
        d->Hit(blow);
        engine.runFor(0.05);
        SCOPED_TRACE(c.attackerX);
        EXPECT_NEAR(find("Dummy")->getComponent<Rigidbody>()->velocity().x, c.pushX, 0.2f);
        // The stored force is back at zero once applied, so one blow does not push again on later
        // steps.
        EXPECT_EQ(d->addForce, glm::vec3(0.0f));
        EXPECT_TRUE(heard("PunchHit2"));
        EXPECT_TRUE(engine.scene().find("Dummy/Sparks")->getComponent<ParticleSystem>()->isAlive());
    }
}

TEST_F(LevelObjects, ABlowWithoutAnAttackerDoesNotPushTheDummy) {
    // No sound or particles are set here, so Hit also has to work with both left out.
    build({object("Dummy", {0, 0, 0},
                  {{{"type", "Rigidbody"}, {"mass", 40}},
                   {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}},
                   {{"type", "Animator"}, {"controller", "Enemy"}},
                   {{"type", "TrainingDummy"}}})});
    auto blow = std::make_shared<DamageObject>(4, nullptr);
    // The force stays at 3, so the missing push comes from the null attacker and not from a blow
    // without force.
    blow->knockBackForce = 3;
    get<TrainingDummy>("Dummy")->Hit(blow);
    engine.runFor(0.1);
    EXPECT_NEAR(find("Dummy")->getComponent<Rigidbody>()->velocity().x, 0, 1e-3f);
}

TEST_F(LevelObjects, TimeToLiveRemovesItsObjectAfterItsLifetimeOfScaledTime) {
    for (float life : {0.5f, 2.0f}) {
        reset();
        build({object("Spark", {0, 0, 0}, {{{"type", "TimeToLive"}, {"LifeTime", life}}})});
        // The two runs bracket the lifetime: for 0.5 the object is checked at 0.4 s and again at
        // 0.55 s.
        engine.runFor(life - 0.1);
        EXPECT_NE(find("Spark"), nullptr) << life;
        engine.runFor(0.15);
        EXPECT_EQ(find("Spark"), nullptr) << life;
    }
    build({object("Frozen", {0, 0, 0}, {{{"type", "TimeToLive"}, {"LifeTime", 0.2}}})});
    Time::setTimeScale(0);
    // A full second is five times the lifetime of 0.2, yet none of it counts at time scale 0.
    engine.runFor(1);
    EXPECT_NE(find("Frozen"), nullptr) << "a paused game keeps it";
    Time::setTimeScale(1);
    engine.runFor(0.3);
    EXPECT_EQ(find("Frozen"), nullptr);
}

TEST_F(LevelObjects, AnythingEnteringTheTileTriggerMovesTheTileAlongItsDirection) {
    build({volume("Edge", {0, -10, 0},
                  {{"type", "TilingFloorTrigger"}, {"MoveOffset", 10}, {"MoveDirection", "Right"}, {"ObjectToMove", "Tile"}}),
           object("Tile", {5, 0, 0}, nlohmann::json::array()), faller("Crate", {0, -10, 0}, "Untagged")},
          false);
    engine.runFrames(3);
    // "Right" is negative x here: 5 - 10 = -5. The exact comparison also shows that the tile moved
    // once, as a second move would put it at -15.
    EXPECT_EQ(find("Tile")->transform().position(), glm::vec3(-5, 0, 0));
}

TEST_F(LevelObjects, TheBootstrapSpawnsTheServicesASceneLacksAndStartsTheMusicASecondLater) {
    nlohmann::json init = {{"type", "LevelInit"},        {"createAudioPlayer", true}, {"createInputManager", true},
                           {"createUI", true},           {"createGameCamera", true},  {"LevelMusic", "Music"}};
    build({object("Level", {0, 0, 0}, nlohmann::json::array({init}))}, true, false);
    // The reference is used again after reset(), so it relies on the engine keeping the same Scene
    // object.
    Scene& scene = engine.scene();
    EXPECT_NE(scene.findObjectOfType<AudioPlayer>(), nullptr);
    EXPECT_NE(scene.findObjectOfType<InputManager>(), nullptr);
    EXPECT_NE(scene.find("UI"), nullptr);
    EXPECT_NE(scene.findObjectOfType<CameraFollow>(), nullptr);
    // The bootstrap keeps hold of the player it spawned; this handle is what tells the two halves
    // of the test apart.
    EXPECT_EQ(get<LevelInit>("Level")->audioplayer.get(), &scene.findObjectOfType<AudioPlayer>()->gameObject());
    EXPECT_EQ(scene.find("Music"), nullptr);
    engine.runFor(1.1);
    GameObject* music = scene.find("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->getComponent<AudioSource>()->loop);

    // A scene that has its services gets no second copy.
    reset();
    build({object("Level", {0, 0, 0}, nlohmann::json::array({init}))}, true, true);
    EXPECT_EQ(scene.findObjectsOfType<AudioPlayer>().size(), 1u);
    // The scene has an audio player, but the handle stays empty because the bootstrap did not
    // spawn it.
    EXPECT_FALSE(get<LevelInit>("Level")->audioplayer);
    engine.runFor(1.1);
    EXPECT_EQ(scene.find("Music"), nullptr) << "the music starts only with an audio player of its own";
}

}  // namespace
}  // namespace bb::test
