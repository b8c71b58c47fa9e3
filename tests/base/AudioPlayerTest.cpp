// Sounds by name through the audio player and its static facade, on a silent audio system.
#include <gtest/gtest.h>

#include <string>

#include "base/AudioPlayer.h"
#include "base/GlobalAudioPlayer.h"
#include "menus/PlaySFXOnStart.h"
#include "audio/AudioSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "data/SceneLoader.h"

using namespace bb;

namespace {

// The clip's length comes from its sample count, seconds times kAudioSampleRate with the fraction
// cut off, so 0.5 gives half a second. The tests below time the life of sound objects by that
// length; the constant sample value plays no part in them.
AudioClip clipOf(const std::string& name, double seconds) {
    AudioClip clip;
    clip.name = name;
    clip.samples.assign(static_cast<std::size_t>(seconds * kAudioSampleRate), 1000);
    return clip;
}

// The engine is declared before the audio system, so it is built first and destroyed last.
// `player` is a plain pointer into the scene: it is set by SetUp() and must not be used once a
// test has destroyed that component.
struct AudioPlayerTest : ::testing::Test {
    Engine engine;
    AudioSystem audio{AudioSettings{.useDevice = false, .driver = ""}};
    AudioPlayer* player = nullptr;

    void SetUp() override {
        // All six clips last 0.5 s, and the steps of runFor() in the tests are chosen against that
        // length.
        for (const char* name : {"PunchHit1", "PunchHit2", "KickHit1", "FootStep", "Music", "Winsound"})
            audio.addClip(clipOf(name, 0.5));
        std::vector<std::string> errors;
        // The list holds the cases the tests need: a name shared by two items, one item with a
        // choice of two clips, one with a minimum spacing, and a clip "FootStep" whose item goes
        // by another name, "Step". `errors[0]` is read only when the load fails, and a failure
        // here keeps the test body from running.
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(R"({"version": 1, "objects": [
            {"name": "AudioPlayer", "components": [{"type": "AudioPlayer", "AudioList": [
              {"name": "PunchHit", "clip": ["PunchHit1", "PunchHit2"], "volume": 0.8},
              {"name": "PunchHit", "clip": ["KickHit1"]},
              {"name": "Step", "clip": ["FootStep"], "MinTimeBetweenCall": 0.3},
              {"name": "Music", "clip": ["Music"]},
              {"name": "Win", "clip": ["Winsound"]}]}]}]})"),
                                          "audio.json", &errors))
            << errors[0];
        player = engine.scene().find("AudioPlayer")->getComponent<AudioPlayer>();
    }
    int objectsNamed(const std::string& name) {
        int n = 0;
        // The comparison adds 1 or 0. An object already marked destroyed may still be in the
        // scene's list, so it is left out.
        for (GameObject* o : engine.scene().objects()) n += o->name == name && !o->destroyed();
        return n;
    }
};

}  // namespace

TEST_F(AudioPlayerTest, EveryItemOfANamePlaysAndUnknownNamesAreLogged) {
    ASSERT_EQ(GlobalAudioPlayer::audioPlayer.get(), player);
    EXPECT_TRUE(player->source) << "the player's own source is taken or added";
    GlobalAudioPlayer::PlaySFX("PunchHit");
    // One sound for each matching item, not for each clip: the first item lists two clips but
    // plays one of them, and the second item adds KickHit1.
    EXPECT_EQ(audio.playingCount(), 2) << "two items share the name";

    log::Capture cap;
    GlobalAudioPlayer::PlaySFX("");
    GlobalAudioPlayer::PlaySFXAtPosition("", {0, 0, 0});
    EXPECT_TRUE(cap.lines().empty()) << "an empty name does nothing";
    GlobalAudioPlayer::PlaySFX("Nothing");
    GlobalAudioPlayer::PlaySFXAtPosition("Nothing", {1, 0, 0});
    EXPECT_TRUE(cap.contains("no sfx found with name: Nothing"));
    // No frame has run since the first call, so neither of the two sounds can have ended; a count
    // of 2 means the empty and the unknown names started nothing.
    EXPECT_EQ(audio.playingCount(), 2);

    // A clip of the sounds file with no item of its own answers to its name.
    GlobalAudioPlayer::PlaySFX("FootStep");
    EXPECT_EQ(audio.playingCount(), 3);
}

TEST_F(AudioPlayerTest, PositionedSoundsKeepTheirSpacingAndRemoveThemselves) {
    // At game time 0: the very first play is never held back by the spacing.
    GameObject* crate = engine.scene().createObject("Crate");
    // With a parent given, the sound's object becomes a child of the crate, while the position
    // passed stays a world position.
    GlobalAudioPlayer::PlaySFXAtPosition("Step", {1, 0, 0}, &crate->transform());
    ASSERT_EQ(crate->transform().childCount(), 1u);
    EXPECT_EQ(crate->transform().child(0)->position(), glm::vec3(1, 0, 0));
    auto* source = crate->transform().child(0)->gameObject().getComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->spatial);
    EXPECT_EQ(source->minDistance, 4.0f);

    // One second outlasts both the 0.5 s clip and the 0.3 s spacing, so the next play starts with
    // neither in its way.
    engine.runFor(1);
    EXPECT_EQ(objectsNamed("Step"), 0) << "each object lives as long as its clip";
    GlobalAudioPlayer::PlaySFXAtPosition("Step", {2, 0, 0});
    // No game time passes between these two calls, so the gap is 0 s and the spacing holds the
    // second one back without creating an object.
    GlobalAudioPlayer::PlaySFXAtPosition("Step", {3, 0, 0});
    EXPECT_EQ(objectsNamed("Step"), 1) << "the second within 0.3 s does not play";
    // 0.35 s is past the spacing but short of the clip's 0.5 s, so the new sound joins one that is
    // still there.
    engine.runFor(0.35);
    GlobalAudioPlayer::PlaySFXAtPosition("Step", {3, 0, 0});
    EXPECT_EQ(objectsNamed("Step"), 2);
    // The older sound is now 0.65 s old and gone, the newer one 0.3 s old and still there; the
    // next 0.3 s brings the newer one to 0.6 s and ends it too.
    engine.runFor(0.3);
    EXPECT_EQ(objectsNamed("Step"), 1);
    engine.runFor(0.3);
    EXPECT_EQ(objectsNamed("Step"), 0);
}

TEST_F(AudioPlayerTest, StopmusicStopsTheLastMusicStartedIfTheNameIsKnown) {
    GlobalAudioPlayer::PlayMusic("Music");
    // `audioSource` holds only the latest music source, so the first has to be fetched before the
    // second PlayMusic() replaces it.
    AudioSource* first = player->audioSource.get();
    GlobalAudioPlayer::PlayMusic("Win");
    AudioSource* last = player->audioSource.get();
    ASSERT_TRUE(first && last && first != last);
    // Music objects are all named "Music", whichever item they play: the second of these plays
    // "Win".
    EXPECT_EQ(objectsNamed("Music"), 2);
    EXPECT_TRUE(first->isPlaying() && last->isPlaying());
    EXPECT_TRUE(last->loop);
    EXPECT_EQ(last->group, MixerGroup::Music);

    // The name only decides whether anything is stopped; it does not choose which source. An
    // unknown name leaves the music running.
    GlobalAudioPlayer::stopmusic("NoSuchMusic");
    EXPECT_TRUE(last->isPlaying());
    GlobalAudioPlayer::stopmusic("Music");
    EXPECT_FALSE(last->isPlaying()) << "the last one started, whatever its name";
    EXPECT_TRUE(first->isPlaying());
}

TEST_F(AudioPlayerTest, SoundOnStartPlaysAtItsObjectAndNothingHappensWithoutAPlayer) {
    GameObject* crate = engine.scene().createObject("Crate");
    crate->transform().setPosition({4, 1, 0});
    // The sound's name is set before the first frame, because the component plays it when it
    // starts during that frame.
    crate->addComponent<PlaySFXOnStart>()->sfx = "Win";
    engine.runFrames(1);
    ASSERT_EQ(crate->transform().childCount(), 1u);
    EXPECT_EQ(crate->transform().child(0)->gameObject().name, "Win");

    // Only the component is destroyed, not its object. The frame that follows lets the removal
    // take effect, after which the static handle reads as empty.
    engine.scene().destroy(player->gameObject().transform().root()->gameObject().getComponent<AudioPlayer>());
    engine.runFrames(1);
    EXPECT_FALSE(GlobalAudioPlayer::audioPlayer);
    log::Capture cap;
    GlobalAudioPlayer::PlaySFX("Win");
    GlobalAudioPlayer::PlayMusic("Music");
    GlobalAudioPlayer::stopmusic("Music");
    // Without a player the calls return silently, unlike an unknown name with a player, which is
    // logged.
    EXPECT_TRUE(cap.lines().empty());
}

TEST(AudioPlayerContent, EveryShippedSoundNameHasSynthesisedClips) {
    Engine engine;
    AudioSystem audio{AudioSettings{.useDevice = false, .driver = ""}};
    ASSERT_TRUE(audio.loadSounds());
    // The capture starts before the template is built, so that errors from instantiate() can be
    // shown if it returns nothing, and it goes on to collect the lines of the PlaySFX() calls
    // below.
    log::Capture cap;
    GameObject* o = instantiate(Prefab{"AudioPlayer"});
    ASSERT_TRUE(o) << (cap.errors().empty() ? "" : cap.errors()[0]);
    auto* player = o->getComponent<AudioPlayer>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->source.get(), o->getComponent<AudioSource>());
    for (const AudioItem& item : player->AudioList) {
        EXPECT_FALSE(item.clip.empty()) << item.name;
        // An item naming a clip that the loaded sounds lack fails here, with both the item and the
        // clip in the message.
        for (const std::string& clip : item.clip) EXPECT_TRUE(audio.clip(clip)) << item.name << ": " << clip;
    }
    // The names the menus, the fight's end and the countdown ask for, and the landing's step.
    for (const char* name : {"Music", "btnclick", "backclick", "prevornext", "itempur", "select", "Winsound",
                             "Losesound", "StarSound", "Trans", "Multisound", "Sorrysound", "3", "2", "1", "Fight",
                             "FootStep"}) {
        // A name passes if it belongs to an item or, failing that, to a clip, since PlaySFX()
        // falls back to clips. "FootStep" is in the list to cover the landing's step either way.
        GlobalAudioPlayer::PlaySFX(name);
        EXPECT_FALSE(cap.contains(std::string("no sfx found with name: ") + name)) << name;
    }
}
