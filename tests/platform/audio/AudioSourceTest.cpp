// AudioSource and AudioListener on scene objects: loaded from scene JSON, played through the
// (silent) audio system, following their objects, stopping with them.
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "data/SceneLoader.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

// Runs audio components inside a real engine and scene, with an audio system that opens no device.
// Each fixture test starts from two clips and one JSON scene: a listener at the origin, a looping
// spatial car that starts by itself, and an idle radio. The tests run engine frames so that the
// components act, then read the outcome from the component or the audio system. Clip time is moved
// on separately, with audio.update().
AudioClip clipOf(const std::string& name, double seconds) {
    AudioClip clip;
    clip.name = name;
    clip.samples.assign(static_cast<std::size_t>(seconds * kAudioSampleRate), 1000);
    return clip;
}

struct AudioScene : ::testing::Test {
    Engine engine;
    // Declared after the engine, so it is destroyed first, while the scene and its sources still
    // exist.
    AudioSystem audio{AudioSettings{.useDevice = false, .driver = ""}};

    void SetUp() override {
        audio.addClip(clipOf("Hit", 0.5));
        audio.addClip(clipOf("Engine", 1.0));
        std::vector<std::string> errors;
        SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(R"({"version": 1, "objects": [
            {"name": "Camera", "position": [0, 0, 0], "components": [{"type": "AudioListener"}]},
            {"name": "Car", "position": [8, 0, 0], "components": [{"type": "AudioSource", "clip": "Engine",
               "loop": true, "volume": 0.5, "spatial": true, "minDistance": 2, "group": "SFX", "playOnBegin": true}]},
            {"name": "Radio", "components": [{"type": "AudioSource", "clip": "Hit", "group": "Music"}]}]})"),
                              "test.json", &errors);
        // errors[0] is evaluated only when the assertion fails, so an empty list is not indexed.
        ASSERT_TRUE(errors.empty()) << errors[0];
    }
    // The name must belong to an object with an AudioSource: neither lookup is checked for null.
    AudioSource& source(const char* name) { return *engine.scene().find(name)->getComponent<AudioSource>(); }
};

TEST_F(AudioScene, FieldsLoadFromSceneData) {
    const AudioSource& car = source("Car");
    EXPECT_EQ(car.clip, "Engine");
    EXPECT_TRUE(car.loop);
    EXPECT_FLOAT_EQ(car.volume, 0.5f);
    EXPECT_TRUE(car.spatial);
    EXPECT_FLOAT_EQ(car.minDistance, 2.0f);
    EXPECT_EQ(car.group, MixerGroup::Sfx);
    EXPECT_EQ(source("Radio").group, MixerGroup::Music);

    std::vector<std::string> errors;
    // An unknown group name is reported, and the message has to name both the file and the field.
    SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(R"({"version": 1, "objects": [
        {"name": "Bad", "components": [{"type": "AudioSource", "group": "Voices"}]}]})"), "bad.json", &errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("group"), std::string::npos) << errors[0];
}

TEST_F(AudioScene, PlaysOnBeginAndOnRequestAndEndsByLength) {
    // playOnBegin takes effect when the engine runs, so a frame must pass first.
    engine.runFrames(1);
    EXPECT_TRUE(source("Car").isPlaying()) << "playOnBegin";
    AudioSource& radio = source("Radio");
    EXPECT_FALSE(radio.isPlaying());
    EXPECT_TRUE(radio.play());
    EXPECT_TRUE(radio.isPlaying());
    for (int i = 0; i < 40; ++i) {  // the app updates the audio system with the real frame time
        engine.runFrames(1);
        audio.update(1.0 / 60.0);
    }
    EXPECT_FALSE(radio.isPlaying()) << "a half-second clip is over after 0.67 s";
    EXPECT_TRUE(source("Car").isPlaying()) << "a loop goes on";

    radio.clip = "no such clip";
    EXPECT_FALSE(radio.play());
    // playOneShot() plays the name it is given, so it works although the clip field names nothing.
    EXPECT_TRUE(radio.playOneShot("Hit"));
    EXPECT_FALSE(radio.playOneShot("nothing"));
}

TEST_F(AudioScene, FollowsItsObjectAndTheListener) {
    engine.runFrames(1);
    AudioSource& car = source("Car");
    auto mix = audio.spatialMixOf(car.voice());
    ASSERT_TRUE(mix);
    // Beyond the minimum distance the level is minDistance / distance: 2 / 8 = 0.25 here, and 2 /
    // 4 = 0.5 after the move below.
    EXPECT_NEAR(mix->attenuation, 0.25f, 1e-4f) << "8 m away with a 2 m minimum distance";
    const float panBefore = mix->pan;
    EXPECT_NE(panBefore, 0.0f);

    engine.scene().find("Car")->transform().setPosition({-4, 0, 0});
    engine.runFrames(1);
    mix = audio.spatialMixOf(car.voice());
    EXPECT_NEAR(mix->attenuation, 0.5f, 1e-4f);
    EXPECT_NEAR(mix->pan, -panBefore, 1e-4f) << "moved to the other side";

    engine.scene().find("Camera")->transform().setPosition({-4, 0, 1});
    engine.runFrames(1);
    EXPECT_EQ(audio.listener().position, glm::vec3(-4, 0, 1));
    // The listener is now 1 m from the car, inside the 2 m minimum distance, so the level is held
    // at full.
    EXPECT_NEAR(audio.spatialMixOf(car.voice())->attenuation, 1.0f, 1e-4f);
}

TEST_F(AudioScene, WhatIsOnTheRightOfTheScreenIsHeardOnTheRight) {
    GameObject* eye = engine.scene().find("Camera");
    auto* camera = eye->addComponent<Camera>();
    const glm::ivec2 screen(1280, 720);
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        eye->transform().setEulerAngles({15.0f, yaw, 0.0f});
        engine.runFrames(1);
        for (glm::vec3 p : {glm::vec3(5, 0, 9), glm::vec3(-6, 1, 4), glm::vec3(3, -1, -8), glm::vec3(-2, 0, -7)}) {
            const glm::vec3 onScreen = camera->worldToScreen(p, screen);
            if (onScreen.z <= 0.0f) continue;  // behind the camera
            // Just the sign of the pan is compared, against the screen's middle at x = 640, so the
            // default rolloff will do.
            const float pan = spatialMix(audio.listener(), p, Rolloff{}).pan;
            EXPECT_EQ(pan > 0.0f, onScreen.x > screen.x / 2.0f) << "yaw " << yaw << " at " << p.x << "," << p.z;
        }
    }
}

TEST_F(AudioScene, StopsWithItsObject) {
    engine.runFrames(1);
    GameObject* car = engine.scene().find("Car");
    AudioSource& source = *car->getComponent<AudioSource>();
    EXPECT_TRUE(source.playOneShot("Hit"));
    // The car's loop and the one-shot count separately. Deactivating the object must end both at
    // once, before another frame.
    EXPECT_EQ(audio.playingCount(), 2);
    car->setActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);

    car->setActive(true);
    EXPECT_TRUE(source.play());
    // play() restarted the loop after reactivation, so the zero below has to come from destroying
    // the object.
    destroy(car);
    engine.runFrames(1);
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST(AudioSourceWithoutAudio, DoesNothingAndSaysSo) {
    Engine engine;
    GameObject* o = engine.scene().createObject("Lonely");
    auto* s = o->addComponent<AudioSource>();
    s->clip = "Hit";
    EXPECT_FALSE(s->play());
    EXPECT_FALSE(s->isPlaying());
    // With no voice and no audio system, stop() and two frames must simply pass without a crash.
    s->stop();
    engine.runFrames(2);
}

}  // namespace
}  // namespace bb
