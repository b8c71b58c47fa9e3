// The frame order and hook timing, checked with a component that records every hook.
#include <gtest/gtest.h>

#include "scene/Engine.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"

using namespace bb;

namespace {
// Checks the order in which an engine frame calls component hooks and subsystem phases. Recorder
// components and the PhaseProbe subsystem append a line per call to the shared journal, and the
// tests compare or search that log after running frames of a chosen length. Because the journal is
// global, the fixture empties it before a test, and tests clear it again to drop lines left by
// their setup. Ref handles and Time cover what the log cannot show: when a destroyed object is
// really gone and how scaled time advances.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    // Read when a hook runs, so a hook that fires before the label is assigned is logged under
    // "r".
    std::string label = "r";
    void onCreate() override { journal.push_back(label + ".create"); }
    void onActivate() override { journal.push_back(label + ".activate"); }
    void onDeactivate() override { journal.push_back(label + ".deactivate"); }
    void onBegin() override { journal.push_back(label + ".begin"); }
    void onFrame() override { journal.push_back(label + ".frame"); }
    void onLateFrame() override { journal.push_back(label + ".late"); }
    void onPhysicsTick() override { journal.push_back(label + ".tick"); }
    void onDestroy() override { journal.push_back(label + ".destroy"); }
    void reflect(Reflector& r) override { r.field("label", label); }
};
BB_COMPONENT(Recorder, "Recorder");

class PhaseProbe : public Subsystem {
public:
    void input() override { journal.push_back("input"); }
    void fixedStep(float) override { journal.push_back("step"); }
    void animate(float) override { journal.push_back("animate"); }
    void draw() override { journal.push_back("draw"); }
};

struct HookTest : ::testing::Test {
    Engine engine;
    PhaseProbe probe;
    void SetUp() override {
        journal.clear();
        engine.addSubsystem(&probe);
    }
    // The engine holds the probe's address, and probe, declared after engine, is destroyed first.
    // Removing it here keeps the engine from being left with a dangling pointer.
    void TearDown() override { engine.removeSubsystem(&probe); }
    // Builds the object detached so that the active flag and the label are in place before attach
    // runs the first hooks. For an active object, create and activate are already in the journal
    // when this returns; for an inactive one nothing is.
    Recorder* spawn(const std::string& label, bool active = true) {
        GameObject* o = engine.scene().buildObject(label);
        o->setActive(active);
        auto* r = o->addComponent<Recorder>();
        r->label = label;
        engine.scene().attach(o);
        return r;
    }
};
}  // namespace

TEST_F(HookTest, OneFrameRunsThePhasesInOrder) {
    spawn("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.activate"}));
    journal.clear();
    // 0.02 s: exactly one fixed step.
    engine.runFrames(1, 0.02);
    // Begin waits for the first frame and runs after input but before the first tick. Inside the
    // fixed step the component's tick precedes the subsystem's step, and late comes after animate.
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "a.begin", "a.tick", "step", "a.frame",
                                                 "animate", "a.late", "draw"}));
    journal.clear();
    engine.runFrames(1, 0.05);  // two steps, and the remainder carries over
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.tick"), 2);
    journal.clear();
    engine.runFrames(1, 0.01);  // 0.01 + 0.01 carried = one step
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.tick"), 1);
}

TEST_F(HookTest, InactiveObjectCreatesOnFirstActivation) {
    // The probe would log its phases and the journal could not stay empty. TearDown removes it a
    // second time, so removing an absent subsystem has to be harmless.
    engine.removeSubsystem(&probe);
    Recorder* r = spawn("b", false);
    EXPECT_TRUE(journal.empty());
    engine.runFrames(2);
    EXPECT_TRUE(journal.empty());
    // The create held back at attach runs inside this call, without waiting for a frame.
    r->gameObject().setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.create", "b.activate"}));
    journal.clear();
    r->gameObject().setActive(false);
    r->gameObject().setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.deactivate", "b.activate"}));
}

TEST_F(HookTest, DisabledComponentGetsCreateButNoBeginUntilEnabled) {
    GameObject* o = engine.scene().buildObject("c");
    auto* r = o->addComponent<Recorder>();
    r->label = "c";
    r->setEnabled(false);
    engine.scene().attach(o);
    engine.runFrames(1, 0.02);
    // Being disabled does not delay create, unlike being inactive, but it holds back activate,
    // begin, tick, frame and late.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "input", "step", "animate", "draw"}));
    journal.clear();
    r->setEnabled(true);
    engine.runFrames(1, 0.02);
    // Activate is logged ahead of the input phase, which takes index 1, and the overdue begin
    // follows at index 2.
    EXPECT_EQ(journal[0], "c.activate");
    EXPECT_EQ(journal[2], "c.begin");
    journal.clear();
    r->setEnabled(true);  // no change, no hook
    engine.runFrames(1, 0.02);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.begin"), 0);
}

TEST_F(HookTest, ChildFollowsParentActivity) {
    Recorder* parent = spawn("p");
    GameObject* child = engine.scene().createObject("k", &parent->gameObject());
    child->addComponent<Recorder>()->label = "k";
    // Drops the setup's lines, including hooks of the child that ran before its label was set.
    journal.clear();
    parent->gameObject().setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // The parent's own switch reaches the child's component too, parent first, although the
    // child's activeSelf stays true.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.deactivate", "k.deactivate"}));
}

TEST_F(HookTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Recorder* r = spawn("d");
    Ref<Recorder> ref(r);
    Ref<GameObject> obj(&r->gameObject());
    engine.runFrames(1);
    destroy(&r->gameObject());
    EXPECT_TRUE(ref);  // still there this frame
    journal.clear();
    engine.runFrames(1, 0.02);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(obj);
    // Deactivate and destroy are the last two lines, so they come after the draw phase of that
    // frame.
    EXPECT_EQ(journal.back(), "d.destroy");
    EXPECT_EQ(journal[journal.size() - 2], "d.deactivate");
    // Asked between frames, so the object lives through one more frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.frame"), 1);
}

TEST_F(HookTest, DelayedDestroyAndTimeScaleZero) {
    Recorder* r = spawn("e");
    Ref<Recorder> ref(r);
    // The delay counts scaled time: 0.4 s pass, then 1.0 s at scale zero add nothing, then 0.2 s
    // bring the total to 0.6 s, past the 0.5 s limit.
    destroy(&r->gameObject(), 0.5f);
    engine.runFor(0.4);
    EXPECT_TRUE(ref);
    Time::setTimeScale(0);
    engine.runFor(1.0);
    EXPECT_TRUE(ref);  // scaled time is frozen
    Time::setTimeScale(1);
    engine.runFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(HookTest, SpawnedDuringFrameBeginsNextFrameBeforeItsFirstTick) {
    struct Spawner : Component {
        void onFrame() override {
            // Both frames call onFrame, and the flag limits it to a single spawn.
            if (done) return;
            done = true;
            GameObject* o = gameObject().scene().createObject("late");
            o->addComponent<Recorder>()->label = "late";
        }
        bool done = false;
    };
    GameObject* o = engine.scene().createObject("s");
    o->addComponent<Spawner>();
    engine.runFrames(1, 0.02);
    // The spawn happened in the frame phase, after that frame's tick, so the first begin and tick
    // of the new object are both looked for in the next frame.
    journal.clear();
    engine.runFrames(1, 0.02);
    auto begin = std::find(journal.begin(), journal.end(), "late.begin");
    auto tick = std::find(journal.begin(), journal.end(), "late.tick");
    ASSERT_NE(begin, journal.end());
    EXPECT_LT(begin, tick);
}

TEST_F(HookTest, TimeTracksScaledRealAndFrameTimeWithACap) {
    engine.runFrames(1, 1.0);  // a long hitch counts as a third of a second
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
    Time::setTimeScale(0.5f);
    engine.runFrames(1, 0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6);
    // The cap applies to unscaled time as well: 1/3 + 0.1 = 0.433 s. Scaled time takes half of the
    // second frame: 1/3 + 0.05 = 0.383 s.
    EXPECT_NEAR(Time::unscaledTime(), 1.0 / 3.0 + 0.1, 1e-6);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0 + 0.05, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::setTimeScale(1);
}

TEST_F(HookTest, ObjectsFreedBeforeTheirFirstFrameAreForgotten) {
    // Spawned and cleared away in the same frame (a level reload right after a spawn): the
    // next frame must not begin the freed components.
    spawn("gone");
    // No frame has run yet, so the component is freed while its begin is still owed.
    engine.scene().clearAll();
    journal.clear();
    engine.runFrames(2, 0.02);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gone.begin"), 0);
}

TEST_F(HookTest, AnObjectDestroyedFromAnotherOnesOnDestroyStillGetsItsHooks) {
    struct TakesFriendAlong : Component {
        Ref<GameObject> other;
        void onDestroy() override {
            // Runs while the leader is being destroyed, so this request arrives in the middle of
            // the destruction pass.
            if (other) destroy(other.get());
        }
    };
    Recorder* friendRecorder = spawn("friend");
    GameObject* o = engine.scene().createObject("leader");
    o->addComponent<TakesFriendAlong>()->other = &friendRecorder->gameObject();
    Ref<GameObject> friendRef(&friendRecorder->gameObject());
    destroy(o);
    engine.runFrames(1);
    // Clearing between the two frames makes the count below prove that the friend's destroy hook
    // ran in the second frame, not in the one that destroyed the leader.
    journal.clear();
    engine.runFrames(1);
    EXPECT_FALSE(friendRef);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "friend.destroy"), 1);
}

// Objects that go in one batch get their hooks in creation order, wherever the allocator put
// them: a run must not depend on addresses (freed objects' memory is handed to later ones).
TEST_F(HookTest, ObjectsDestroyedTogetherGetTheirHooksInCreationOrder) {
    // These objects are freed before the second half of the batch is made, so b6 to b11 may be
    // placed in memory below b0 to b5.
    std::vector<GameObject*> early;
    for (int i = 0; i < 6; ++i) early.push_back(&spawn("early" + std::to_string(i))->gameObject());
    std::vector<Recorder*> batch;
    for (int i = 0; i < 6; ++i) batch.push_back(spawn("b" + std::to_string(i)));
    for (GameObject* o : early) destroy(o);
    engine.runFrames(1);
    for (int i = 6; i < 12; ++i) batch.push_back(spawn("b" + std::to_string(i)));
    std::vector<const void*> addresses;
    for (Recorder* r : batch) addresses.push_back(&r->gameObject());
    // If addresses rise with creation order, sorting by address would give the same result and the
    // test could prove nothing.
    if (std::is_sorted(addresses.begin(), addresses.end())) GTEST_SKIP() << "addresses follow creation order here";

    for (Recorder* r : batch) destroy(&r->gameObject());
    journal.clear();
    engine.runFrames(1);
    std::vector<std::string> expected, deactivated;
    for (int i = 0; i < 12; ++i) expected.push_back("b" + std::to_string(i) + ".destroy");
    for (int i = 0; i < 12; ++i) deactivated.push_back("b" + std::to_string(i) + ".deactivate");
    // The two hooks are collected separately, so the test fixes the order within each kind but not
    // how deactivate and destroy lines interleave.
    std::vector<std::string> destroys, deactivates;
    for (const std::string& line : journal) {
        if (line.ends_with(".destroy")) destroys.push_back(line);
        if (line.ends_with(".deactivate")) deactivates.push_back(line);
    }
    EXPECT_EQ(destroys, expected);
    EXPECT_EQ(deactivates, deactivated);
}
