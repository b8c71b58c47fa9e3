// Timed sequences, delayed calls, events and refs: what the game's multi-frame rules stand on.
#include <gtest/gtest.h>

#include "scene/Engine.h"
#include "scene/Event.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"

using namespace bb;

namespace {
// Tests work that spans frames: coroutine sequences, delayed calls, events, refs and messages.
// Counter is the component that owns the sequences and calls, and its Ready operation logs the
// frame number it ran in. The tests start something between frames, run a known number of frames
// or seconds, and check in which frame it resumed or that it did not. Several rely on
// startSequence running the body at once up to its first wait, and on destroy taking effect only
// at the end of a frame.
struct Counter : Component {
    std::vector<std::string> log;
    int phase = 0;
    void Ready() { log.push_back("Ready@" + std::to_string(Time::frameCount())); }
    template <class T>
    static void describe(TypeBuilder<T>& t) {
        // The name under which invoke and sendMessage find the operation when given a string.
        t.op("Ready", &Counter::Ready);
    }
    void onPhysicsTick() override { ++phase; }
};
BB_COMPONENT(Counter, "Counter");

struct SequenceTest : ::testing::Test {
    Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    Counter* c = engine.scene().createObject("c")->addComponent<Counter>();
};

// Frame in which each awaitable resumed, when started in frame 0 (between frames).
Sequence waitSeconds(Counter* c, double s, std::int64_t* resumedFrame) {
    // The coroutine frame copies the pointers, not what they point to, so the counter and the
    // frame variable must outlive the wait.
    co_await seconds(s);
    *resumedFrame = Time::frameCount();
    c->log.push_back("done");
}
}  // namespace

TEST_F(SequenceTest, SecondsFollowScaledTimeAndFreezeAtScaleZero) {
    std::int64_t frame = -1;
    c->startSequence("w", waitSeconds(c, 0.5, &frame));
    engine.runFrames(29, 1.0 / 60);  // 0.483 s
    EXPECT_EQ(frame, -1);
    Time::setTimeScale(0);
    engine.runFrames(120, 1.0 / 60);
    EXPECT_EQ(frame, -1);
    Time::setTimeScale(1);
    engine.runFrames(1, 1.0 / 60);
    // Frames go on counting at scale zero: 29 + 120 + 1 = 150. Only 30 of them add scaled time,
    // 30/60 = 0.5 s.
    EXPECT_EQ(frame, 150);
    EXPECT_FALSE(c->isSequenceRunning("w"));
}

TEST_F(SequenceTest, EveryAwaitableResumesWhereItShould) {
    std::vector<std::string> got;
    bool flag = false;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda itself
    // must outlive the sequence it starts.
    auto all = [&]() -> Sequence {
        co_await nextFrame();
        got.push_back("frame " + std::to_string(Time::frameCount()));
        co_await endOfFrame();
        got.push_back("end " + std::to_string(Time::frameCount()));
        co_await nextPhysicsStep();
        got.push_back("step " + std::to_string(engine.physicsSteps()));
        co_await realSeconds(1.0);
        got.push_back("real " + std::to_string(Time::frameCount()));
        co_await until([&] { return flag; });
        got.push_back("until " + std::to_string(Time::frameCount()));
    };
    Time::setTimeScale(0);  // real seconds and frames do not care
    c->startSequence(all());
    engine.runFrames(1, 0.1);
    // The end-of-frame wait resumes in the same frame that passed the nextFrame wait. The sequence
    // then stands at nextPhysicsStep, which cannot come while scaled time is frozen.
    EXPECT_EQ(got, (std::vector<std::string>{"frame 1", "end 1"}));
    Time::setTimeScale(1);
    engine.runFrames(1, 0.02);
    EXPECT_EQ(got.back(), "step 1");
    engine.runFrames(10, 0.1);  // 1 s of real time after frame 2
    EXPECT_EQ(got.back(), "real 12");
    // The condition was still false in frame 12, so the sequence resumes in frame 13, the first
    // one that finds it true.
    flag = true;
    engine.runFrames(1, 0.1);
    EXPECT_EQ(got.back(), "until 13");
}

TEST_F(SequenceTest, NestedSequencesRunAsOneStepOfTheCaller) {
    std::vector<int> order;
    auto inner = [&](int id) -> Sequence {
        order.push_back(id);
        co_await nextFrame();
        order.push_back(id + 1);
    };
    auto outer = [&]() -> Sequence {
        co_await inner(10);
        order.push_back(99);
        co_await inner(20);
        order.push_back(100);
    };
    c->startSequence(outer());
    EXPECT_EQ(order, (std::vector<int>{10}));  // ran at once up to the first wait
    engine.runFrames(3);
    // There are two waits in total, so three frames leave one to spare. An extra frame at each
    // return to the caller would need four and leave out the final 100.
    EXPECT_EQ(order, (std::vector<int>{10, 11, 99, 20, 21, 100}));
}

TEST_F(SequenceTest, StopByNameAllDeactivateAndDestroyEndSequences) {
    // Lives as a local in the coroutine frame, so the counter tells how many of those frames
    // currently exist.
    struct Probe {
        int* alive;
        explicit Probe(int* a) : alive(a) { ++*alive; }
        ~Probe() { --*alive; }
    };
    int alive = 0, finished = 0;
    auto forever = [&]() -> Sequence {
        Probe p(&alive);
        // Far longer than the test runs, so finished could only rise if an ended sequence were
        // resumed instead of destroyed.
        co_await seconds(1000);
        ++finished;
    };
    c->startSequence("a", forever());
    c->startSequence("b", forever());
    EXPECT_EQ(alive, 2);
    c->stopSequence("a");
    EXPECT_EQ(alive, 1);  // the frame and its locals are gone, no leak
    EXPECT_TRUE(c->isSequenceRunning("b"));
    c->stopAllSequences();
    EXPECT_EQ(alive, 0);

    c->startSequence("c", forever());
    c->gameObject().setActive(false);
    // Deactivation ends the sequence inside setActive, before another frame runs.
    EXPECT_EQ(alive, 0);
    // Needed for the next part, since a sequence started on an inactive object is refused.
    c->gameObject().setActive(true);

    c->startSequence("d", forever());
    destroy(&c->gameObject());
    engine.runFrames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(finished, 0);
}

TEST_F(SequenceTest, ASequenceMayStopItselfOrDestroyItsObject) {
    int after = 0;
    auto selfStop = [&]() -> Sequence {
        // The body runs inside startSequence, so this stop is requested before that call has
        // returned.
        c->stopAllSequences();  // takes effect at the next wait
        co_await nextFrame();
        ++after;
    };
    c->startSequence(selfStop());
    engine.runFrames(2);
    EXPECT_EQ(after, 0);

    auto selfDestroy = [&]() -> Sequence {
        co_await nextFrame();
        destroy(&c->gameObject());
        c->gameObject().setActive(false);
        // Still reached, because neither the destroy request nor the deactivation cuts the running
        // body short. The wait after it is where the sequence ends, so after stays at 1.
        ++after;
        co_await nextFrame();
        ++after;
    };
    c->startSequence(selfDestroy());
    engine.runFrames(3);
    EXPECT_EQ(after, 1);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefused) {
    c->gameObject().setActive(false);
    int ran = 0;
    auto s = [&]() -> Sequence {
        // The body has no wait and would finish inside startSequence, so a zero count shows that
        // it was not entered at all.
        ++ran;
        co_return;
    };
    c->startSequence(s());
    EXPECT_EQ(ran, 0);
}

TEST_F(SequenceTest, DelayedCallsByOperationAndCancelAll) {
    c->invoke("Ready", 0.1f);
    c->invoke(&Counter::Ready, 0.2f);
    engine.runFrames(6, 1.0 / 60);  // 0.1 s
    EXPECT_EQ(c->log, (std::vector<std::string>{"Ready@6"}));
    // The call due at 0.2 s is still pending here, and the second of running below shows that it
    // was dropped.
    c->cancelInvokes();
    EXPECT_FALSE(c->isInvoking());
    engine.runFor(1.0);
    EXPECT_EQ(c->log.size(), 1u);
    // Frozen time holds them back.
    c->invoke("Ready", 0.05f);
    Time::setTimeScale(0);
    engine.runFor(1.0);
    EXPECT_EQ(c->log.size(), 1u);
    Time::setTimeScale(1);
    engine.runFor(0.1);
    EXPECT_EQ(c->log.size(), 2u);
}

TEST_F(SequenceTest, DelayedCallDiesWithItsComponent) {
    int gone = 0, kept = 0;
    // Counts in a local of the test, so a call that ran by mistake would show up without relying
    // on the freed component.
    c->invoke([&] { ++gone; }, 0.1f);
    c->invoke("Ready", 0.1f);  // by name: would write into the freed component
    Counter* other = engine.scene().createObject("other")->addComponent<Counter>();
    other->invoke([&] { ++kept; }, 0.1f);
    destroy(&c->gameObject());
    engine.runFor(0.5);  // the sanitizer build also checks that no freed memory is touched
    EXPECT_EQ(gone, 0) << "the destroyed component's calls never run";
    EXPECT_EQ(kept, 1) << "one of a living component, due at the same time, does";
}

TEST(EventTest, DeliversInOrderAndSurvivesUnsubscribeDuringDelivery) {
    Event<int> e;
    std::vector<std::string> got;
    // Declared ahead of the subscription because the callback captures it by reference and needs
    // the id that subscribe returns only later.
    Event<int>::Id b = 0;
    e.subscribe([&](int v) { got.push_back("a" + std::to_string(v)); });
    b = e.subscribe([&](int v) {
        got.push_back("b" + std::to_string(v));
        e.unsubscribe(b);
        // Added during delivery, so it misses value 1 and first hears value 2. The callback still
        // uses its captures after unsubscribing itself, so the event has to keep it alive until it
        // returns.
        e.subscribe([&](int w) { got.push_back("late" + std::to_string(w)); });
    });
    const auto c = e.subscribe([&](int v) { got.push_back("c" + std::to_string(v)); });
    e(1);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "c1"}));
    got.clear();
    e.unsubscribe(c);
    e.unsubscribe(12345);  // unknown ids are ignored
    e(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a2", "late2"}));
}

TEST(RefTest, ReadsEmptyAfterDestructionAndSkipsSafely) {
    Engine engine;
    GameObject* o = engine.scene().createObject("target");
    auto* comp = o->addComponent<Counter>();
    // Two refs to one component and an empty one: after destruction both copies must read empty,
    // just like the one that was null from the start.
    std::vector<Ref<Counter>> list{comp, nullptr, comp};
    Ref<GameObject> obj = o;
    destroy(o);
    engine.runFrames(1);
    EXPECT_FALSE(obj);
    int live = 0;
    for (auto& r : list)
        if (r) ++live;
    EXPECT_EQ(live, 0);
    EXPECT_EQ(list[0].get(), nullptr);
}

TEST(MessageTest, ReachesEveryReceiverAndNeedsNone) {
    Engine engine;
    GameObject* o = engine.scene().createObject("m");
    auto* a = o->addComponent<Counter>();
    auto* b = o->addComponent<Counter>();
    // The result counts the components that handled the message, and a name without a receiver
    // gives 0 rather than an error.
    EXPECT_EQ(o->sendMessage("Ready"), 2);
    EXPECT_EQ(a->log.size(), 1u);
    EXPECT_EQ(b->log.size(), 1u);
    EXPECT_EQ(o->sendMessage("NobodyListens"), 0);
}
