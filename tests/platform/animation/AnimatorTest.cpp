/*
 * Steps AnimatorRuntime by hand with advance and checks the state, clip time, pose, root motion
 * and notices that result. A small JSON controller serves the playback tests, and is also damaged
 * one value at a time to check the loader's messages. Further tests play the Humanoid and Enemy
 * controllers from the game's content. The last group runs the small controller through the
 * Animator component in an Engine, where clip events arrive as named operations on the object.
 * Notices belong to the latest advance, so they must be read before the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/AnimatorRuntime.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "scene/Time.h"

using namespace bb;
using nlohmann::json;

namespace {

// A small controller: Idle loops with events at 0 and 0.5; Act is a one-shot with several
// events and a root-motion curve; Walk loops and travels 2 m per loop; Ouch is reached from
// any state.
json baseController() {
    // Act lists its events as C, A, B, End on purpose: the tests expect them by time, not by
    // position. The fault table further down addresses values here by position, such as
    // /states/Idle/transitions/2/when/0, so reordering transitions, keys or events changes what
    // those rows damage.
    return json::parse(R"({
      "version": 1,
      "parameters": {
        "Go": {"type": "trigger"}, "Hit": "trigger", "Again": "trigger",
        "Run": {"type": "bool", "default": false},
        "Speed": {"type": "float", "default": 0}
      },
      "poses": { "lean": { "torso": [10, 0, 0] } },
      "clips": {
        "Idle": { "duration": 1, "loop": true,
                  "keys": [ {"t": 0, "pose": "lean"}, {"t": 0.5, "torso": [20, 0, 0]} ],
                  "events": [ {"t": 0, "name": "Step"}, {"t": 0.5, "name": "Half", "arg": "x"} ] },
        "Act": { "duration": 0.5,
                 "keys": [ {"t": 0, "head": [90, 0, 0]} ],
                 "events": [ {"t": 0.3, "name": "C"}, {"t": 0.1, "name": "A"},
                             {"t": 0.2, "name": "B", "arg": 2.5}, {"t": 0.5, "name": "End"} ],
                 "rootMotion": [ {"t": 0, "pos": [0, 0, 0]}, {"t": 0.5, "pos": [0, 0, 1]} ] },
        "Walk": { "duration": 1, "loop": true, "keys": [ {"t": 0, "torso": [50, 0, 0]} ],
                  "rootMotion": [ {"t": 0, "pos": [0, 0, 0]}, {"t": 1, "pos": [0, 0, 2]} ] },
        "Ouch": { "duration": 0.4, "events": [ {"t": 0, "name": "Ow"} ] }
      },
      "states": {
        "Idle": { "clip": "Idle", "transitions": [
                    {"to": "Act", "when": "Go", "blend": 0},
                    {"to": "Walk", "when": "Speed > 0.5", "blend": 0},
                    {"to": "Running", "when": ["Run"], "blend": 0.2} ] },
        "Act": { "clip": "Act",
                 "behaviours": [ {"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true} ],
                 "transitions": [ {"to": "Idle", "exitTime": 1, "blend": 0} ] },
        "Walk": { "clip": "Walk", "transitions": [ {"to": "Idle", "when": "Speed < 0.5", "blend": 0} ] },
        "Running": { "clip": "Walk", "speed": 2, "transitions": [ {"to": "Idle", "when": "!Run", "blend": 0.2} ] },
        "Ouch": { "clip": "Ouch", "transitions": [ {"to": "Idle", "exitTime": 1, "blend": 0} ] }
      },
      "anyState": [ {"to": "Ouch", "when": "Hit", "blend": 0},
                    {"to": "Ouch", "when": "Again", "blend": 0, "toSelf": true} ],
      "defaultState": "Idle"
    })");
}

// Goes through text so that the real parser is used. A faulty controller fails the running test
// but does not stop it, as a function that returns a value cannot use the ASSERT macros.
std::shared_ptr<const AnimatorController> build(const json& j) {
    auto result = parseAnimatorController(j.dump(), "test.json", "Test");
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors.front());
    return result.controller;
}

// Notices mix clip events and state exits in the order they happened; this keeps the names of the
// events from the latest step.
std::vector<std::string> eventNames(const AnimatorRuntime& a) {
    std::vector<std::string> out;
    for (const AnimatorNotice& n : a.notices())
        if (n.kind == AnimatorNotice::Kind::ClipEvent) out.push_back(n.name);
    return out;
}

std::vector<std::string> exits(const AnimatorRuntime& a) {
    std::vector<std::string> out;
    for (const AnimatorNotice& n : a.notices())
        if (n.kind == AnimatorNotice::Kind::StateExit) out.push_back(n.name);
    return out;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Declared before anim, so it is already listening when the controller is parsed and the
    // runtime is built.
    log::Capture capture;
    AnimatorRuntime anim{build(baseController())};
};

}  // namespace

// A trigger is cleared by the transition that uses it, not by the passing of a step. In Act no
// transition asks for Go, so the second one survives the step.
TEST_F(AnimatorTest, TriggerTransitionConsumesTheTriggerWhileOthersWait) {
    EXPECT_EQ(anim.currentStateName(), "Idle");
    ASSERT_TRUE(anim.setTrigger("Go"));
    anim.advance(0.01f);
    EXPECT_EQ(anim.currentStateName(), "Act");
    EXPECT_FALSE(anim.getBool("Go"));

    // Nothing in Act uses "Go": it stays set and fires once the fighter is back in Idle.
    anim.setTrigger("Go");
    anim.advance(0.01f);
    EXPECT_TRUE(anim.getBool("Go"));
    anim.resetTrigger("Go");
    // 3 s in all, well past the 0.5 s of Act. Go was reset just before, otherwise Idle would take
    // it on return and start Act again.
    for (int i = 0; i < 60; ++i) anim.advance(0.05f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

// Both comparisons are strict: at exactly 0.5 neither "Speed > 0.5" nor "Speed < 0.5" holds, so
// Idle and Walk cannot flip back and forth on the threshold.
TEST_F(AnimatorTest, BoolAndFloatConditions) {
    anim.setFloat("Speed", 0.5f);  // not greater than 0.5
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    anim.setFloat("Speed", 0.6f);
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 0.6f);
    anim.setFloat("Speed", 0.1f);
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");

    anim.setBool("Run", true);
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Running");
    // The current state is already the target while the 0.2 s blend still runs; 0.1 s in, the
    // blend is half done. Clearing Run at this point shows that a transition may leave a state
    // that is still blending in.
    EXPECT_TRUE(anim.inTransition());
    anim.setBool("Run", false);
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

// Act lasts 0.5 s, so two steps of 0.25 s give 0.5 and then 1.0. The step that reaches the end
// still reports Act; the exit is taken by the following step.
TEST_F(AnimatorTest, ExitTimeEndsAOneShotAfterItsClip) {
    anim.setTrigger("Go");
    anim.advance(0.25f);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.5f);
    anim.advance(0.25f);
    EXPECT_EQ(anim.currentStateName(), "Act");
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.0f);
    anim.advance(0.25f);  // held at the end: normalised time does not run past 1
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

// Hit is taken from Walk, which has no transition for it, so the anyState list must apply to
// whatever is playing.
TEST_F(AnimatorTest, AnyStateTransitionsAndRestartIntoTheSameState) {
    anim.setFloat("Speed", 1.0f);
    anim.advance(0.1f);
    ASSERT_EQ(anim.currentStateName(), "Walk");
    anim.setTrigger("Hit");
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Ouch");
    // An event at time 0 is raised in the same step that enters the state.
    EXPECT_EQ(eventNames(anim), std::vector<std::string>{"Ow"});

    // Without toSelf a second hit does not restart the reaction (and waits, unconsumed).
    anim.setTrigger("Hit");
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Ouch");
    // Two steps of 0.1 s in a 0.4 s clip make 0.5, so the second hit did not set the clip back.
    EXPECT_NEAR(anim.normalizedTime(), 0.5f, 1e-5);
    EXPECT_TRUE(eventNames(anim).empty());
    anim.resetTrigger("Hit");

    // With toSelf it restarts: the state is left, entered again and its events come again.
    anim.setTrigger("Again");
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Ouch");
    // Restarted at 0 and then played for this step: 0.1 / 0.4 = 0.25. Had it carried on, it would
    // be at 0.75.
    EXPECT_NEAR(anim.normalizedTime(), 0.25f, 1e-5);
    EXPECT_EQ(exits(anim), std::vector<std::string>{"Ouch"});
    EXPECT_EQ(eventNames(anim), std::vector<std::string>{"Ow"});
}

TEST_F(AnimatorTest, ClipEventsFireOnceInOrderWhenOneStepSkipsSeveral) {
    anim.setTrigger("Go");
    // One step passes 0.1, 0.2 and 0.3 but not 0.5, so A, B and C are due and End is not. Idle's
    // exit comes before them because the transition is taken before Act plays.
    anim.advance(0.35f);
    ASSERT_EQ(eventNames(anim), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(exits(anim), std::vector<std::string>{"Idle"});
    const AnimatorNotice& b = anim.notices()[2];  // after Idle's exit, A
    ASSERT_EQ(b.name, "B");
    // A number in the JSON arrives as a float; a listener has to check which kind of argument it
    // holds before reading it.
    ASSERT_TRUE(std::holds_alternative<float>(b.arg));
    EXPECT_FLOAT_EQ(std::get<float>(b.arg), 2.5f);

    anim.advance(0.15f);  // lands exactly on the end
    EXPECT_EQ(eventNames(anim), std::vector<std::string>{"End"});
    anim.advance(0.0001f);  // leaves for Idle; the one-shot's events are not raised again
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_EQ(eventNames(anim), std::vector<std::string>{"Step"});
}

// A step covers the time after its start up to and including its end, so an event on the border is
// raised once and not by both neighbours. The step of 2.0 runs from 1.25 to 3.25 and passes 1.5,
// 2.0, 2.5 and 3.0, which gives Half, Step, Half, Step.
TEST_F(AnimatorTest, LoopingClipEventsFireOnEveryPassIncludingTheWrap) {
    struct Step {
        float dt;
        std::vector<std::string> events;
    };
    const std::vector<Step> steps = {
        {0.25f, {"Step"}},                         // entering: the event at 0 is due
        {0.5f, {"Half"}},                          // (0.25, 0.75]
        {0.5f, {"Step"}},                          // wraps: 1.0
        {2.0f, {"Half", "Step", "Half", "Step"}},  // (1.25, 3.25]: two whole loops
        {0.25f, {"Half"}},                         // ends exactly on 3.5
        {0.25f, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        anim.advance(steps[i].dt);
        EXPECT_EQ(eventNames(anim), steps[i].events) << "step " << i;
    }
    // For a looping clip the normalised time counts whole passes and keeps growing: 3.75 s of a 1
    // s clip. A one-shot stops at 1.
    EXPECT_NEAR(anim.normalizedTime(), 3.75f, 1e-5);
}

TEST_F(AnimatorTest, NothingHappensAtZeroOrInvalidTimeSteps) {
    anim.setTrigger("Go");
    // Go is already set, so a step that did any work would enter Act. Such a step must leave
    // state, notices and trigger alone; a NaN or infinity let into the clip time would spoil it
    // for good.
    for (float dt : {0.0f, -0.1f, std::nanf(""), INFINITY}) {
        anim.advance(dt);
        EXPECT_TRUE(anim.notices().empty());
        EXPECT_EQ(anim.currentStateName(), "Idle");
    }
    EXPECT_TRUE(anim.getBool("Go"));

    // A state played at speed 0 is frozen: transitions may leave it, but it raises nothing.
    json j = baseController();
    j["states"]["Idle"]["speed"] = 0;
    AnimatorRuntime frozen(build(j));
    // 1.5 s in total, longer than the clip. Even Step, due at time 0 on entry, stays silent,
    // because no clip time passes.
    for (int i = 0; i < 5; ++i) {
        frozen.advance(0.3f);
        EXPECT_TRUE(frozen.notices().empty());
    }
    EXPECT_FLOAT_EQ(frozen.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, StateExitIsReportedOnceEachTimeTheStateIsLeft) {
    int actExits = 0;
    // Has to run after each step that may leave Act, since the next advance replaces the notices.
    auto count = [&] {
        for (const AnimatorNotice& n : anim.notices())
            if (n.kind == AnimatorNotice::Kind::StateExit && n.name == "Act") {
                ++actExits;
                // The notice carries the index of the state that was left. By now another state is
                // current, so its behaviours can only be found through that index.
                EXPECT_EQ(anim.controller()->states[std::size_t(n.state)].behaviours.at(0).type,
                          "StateMachineFunctions");
            }
    };
    anim.setTrigger("Go");
    for (int i = 0; i < 40; ++i) {  // plays Act to its end and idles on
        anim.advance(0.05f);
        count();
    }
    EXPECT_EQ(actExits, 1);

    anim.setTrigger("Go");  // cut short by a hit this time
    // Nothing is counted here because this step leaves Idle for Act; Act's exit comes with the hit
    // in the next one.
    anim.advance(0.05f);
    anim.setTrigger("Hit");
    anim.advance(0.05f);
    count();
    EXPECT_EQ(anim.currentStateName(), "Ouch");
    // 1 s is enough for Ouch to end and return to Idle. The count must stay at 2: one exit at the
    // clip's end and one by interruption.
    for (int i = 0; i < 20; ++i) {
        anim.advance(0.05f);
        count();
    }
    EXPECT_EQ(actExits, 2);
}

// The movement is read per step and added up, as a moving object would do. A wrap must continue
// from the end of the loop instead of jumping back: 2.5 loops of 2 m give 5 m.
TEST_F(AnimatorTest, RootMotionAccumulatesAcrossLoopsAndStopsAtTheEndOfAOneShot) {
    anim.setFloat("Speed", 1.0f);
    glm::vec3 travelled(0.0f);
    for (int i = 0; i < 25; ++i) {  // 2.5 s of a walk that covers 2 m per 1 s loop
        anim.advance(0.1f);
        travelled += anim.rootMotionDelta();
    }
    EXPECT_NEAR(travelled.z, 5.0f, 1e-3);
    EXPECT_NEAR(travelled.x, 0.0f, 1e-6);

    anim.setFloat("Speed", 0.0f);
    anim.advance(0.1f);
    anim.setTrigger("Go");
    travelled = glm::vec3(0.0f);
    // The clip is over after five of the seven steps. The sum must still be 1 m, so nothing is
    // added past the end and nothing is lost on the step that reaches it.
    for (int i = 0; i < 7; ++i) {  // 0.7 s of a 0.5 s one-shot that moves 1 m
        anim.advance(0.1f);
        if (anim.currentStateName() == "Act") travelled += anim.rootMotionDelta();
    }
    EXPECT_NEAR(travelled.z, 1.0f, 1e-4);
}

TEST_F(AnimatorTest, CrossfadeStartsAtTheOldPoseEndsAtTheNewAndSurvivesAnInterruption) {
    const auto torso = [&] { return anim.pose().angles[std::size_t(Bone::Torso)].x; };
    EXPECT_FLOAT_EQ(torso(), 10.0f);  // Idle at time 0: the pose "lean"
    anim.setBool("Run", true);
    // Long enough to take the transition, but only 0.0005 of the 0.2 s blend, so the torso must
    // still be at about 10 degrees.
    anim.advance(1e-4f);
    EXPECT_EQ(anim.currentStateName(), "Running");
    EXPECT_NEAR(torso(), 10.0f, 0.01f);
    anim.advance(0.1f);
    const float mid = torso();
    // Halfway through the blend the angle lies between 10 and 50. The wide limits leave the shape
    // of the blend open.
    EXPECT_GT(mid, 11.0f);
    EXPECT_LT(mid, 49.0f);

    // Back before the blend is over: the pose carries on from where it was, no jump.
    anim.setBool("Run", false);
    // A blend that started from Running's full pose would jump to about 50 here; it has to start
    // from the mixed pose at the moment of the cut.
    anim.advance(1e-4f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_NEAR(torso(), mid, 0.05f);

    anim.setBool("Run", true);
    // 0.3 s outlasts the 0.2 s blend. Walk has a single torso key, so the angle is exactly 50
    // wherever the clip stands.
    for (int i = 0; i < 3; ++i) anim.advance(0.1f);
    EXPECT_FALSE(anim.inTransition());
    EXPECT_FLOAT_EQ(torso(), 50.0f);
}

TEST_F(AnimatorTest, SettersRejectUnknownNamesAndWrongTypesWithOneLogLine) {
    EXPECT_FALSE(anim.setTrigger("Nope"));
    EXPECT_FALSE(anim.setTrigger("Nope"));
    EXPECT_FALSE(anim.setBool("Speed", true));
    EXPECT_FALSE(anim.setFloat("Run", 1.0f));
    // Reading with the wrong type gives 0 and is logged as its own mistake. The four lines are
    // Nope, Speed set as a bool, Run set as a float and Run read as a float.
    EXPECT_FALSE(anim.getFloat("Run"));
    EXPECT_EQ(capture.errors().size(), 4u);  // "Nope" is reported once
    EXPECT_TRUE(capture.contains("parameter \"Speed\" is a float, not a bool"));
    EXPECT_TRUE(capture.contains("no parameter \"Nope\""));

    AnimatorRuntime empty(nullptr);  // a missing controller: rest pose, no crash
    empty.setTrigger("Go");
    empty.advance(0.1f);
    EXPECT_EQ(empty.currentStateName(), "");
    EXPECT_FLOAT_EQ(empty.pose().angles[0].x, 0.0f);
}

// Each row changes one value in a fresh copy of the valid controller. One fault is enough to
// withhold the controller, and its message must come first in the errors and also reach the log.
TEST(AnimatorContent, EachFaultIsReportedWithFileAndPath) {
    struct Case {
        const char* pointer;  // where to change the valid controller
        json value;
        const char* expected;
    };
    // The limits can depend on other values: an event of Act may lie no later than the clip's 0.5
    // s, hence the range in the 0.9 row. Key times must strictly increase, so a second key at 0 is
    // refused as well.
    const std::vector<Case> cases = {
        {"/states/Idle/clip", "Nope", "test.json: /states/Idle/clip: unknown clip \"Nope\""},
        {"/states/Walk/transitions/0/to", "Sleep", "/states/Walk/transitions/0/to: transition to unknown state \"Sleep\""},
        {"/anyState/0/when", "Kaboom", "/anyState/0/when: unknown parameter \"Kaboom\""},
        {"/states/Idle/transitions/0/when", "!Go", "/states/Idle/transitions/0/when: \"Go\" is a trigger"},
        {"/states/Idle/transitions/2/when/0", "Run > 1", "\"Run\" is a bool; only floats compare"},
        {"/states/Walk/transitions/0/when", "Speed", "\"Speed\" is a float; compare it with > or <"},
        {"/states/Walk/transitions/0/when", "Speed < fast", "bad number \"fast\""},
        {"/clips/Act/keys/0/elbowL", json::array({0, 0, 0}), "/clips/Act/keys/0/elbowL: unknown bone \"elbowL\""},
        {"/poses/lean/tail", json::array({0, 0, 0}), "/poses/lean/tail: unknown bone \"tail\""},
        {"/clips/Act/duration", -1, "/clips/Act/duration: -1 is out of range [0.01, 600]"},
        {"/clips/Act/duration", "long", "/clips/Act/duration: expected a number"},
        {"/clips/Act/keys/0/head", json::array({0, "up", 0}), "/clips/Act/keys/0/head/1: expected a number"},
        {"/clips/Act/events/0/t", 0.9, "/clips/Act/events/0/t: 0.9 is out of range [0, 0.5]"},
        {"/clips/Act/events/0/arg", json::array(), "/clips/Act/events/0/arg: expected a text or a number"},
        {"/clips/Idle/keys/1/t", 0, "/clips/Idle/keys/1/t: keys must be in increasing time order"},
        {"/states/Act/transitions/0/blend", -0.5, "/states/Act/transitions/0/blend: -0.5 is out of range [0, 10]"},
        {"/states/Act/transitions/0/exitTime", nullptr, "/states/Act/transitions/0/exitTime: expected a number"},
        {"/states/Act/transitions/0/when", json::array(), "/states/Act/transitions/0: a transition needs a condition"},
        {"/parameters/Run/type", "boolean", "/parameters/Run/type: unknown parameter type \"boolean\""},
        {"/version", 2, "/version: unsupported version 2"},
        {"/defaultState", "Sleep", "/defaultState: unknown state \"Sleep\""},
        {"/states/Act/exitTime", 1, "/states/Act/exitTime: unknown field \"exitTime\""},
        {"/states/Act/transitions/0/exitTime", 1.5, "/states/Act/transitions/0/exitTime: the state does not loop"},
    };
    for (const Case& c : cases) {
        json j = baseController();
        // Act's transition also has an exitTime, which is a condition by itself. It is removed
        // here, or the empty "when" would not leave the transition without one.
        if (std::string(c.pointer) == "/states/Act/transitions/0/when") {
            j["states"]["Act"]["transitions"][0].erase("exitTime");
        }
        // Assigning through a pointer creates a missing last key, so the elbowL, tail and
        // /states/Act/exitTime rows add a field while the others replace a value.
        j[json::json_pointer(c.pointer)] = c.value;
        log::Capture cap;
        const AnimatorLoadResult r = parseAnimatorController(j.dump(), "test.json");
        EXPECT_FALSE(r.controller) << c.pointer;
        ASSERT_FALSE(r.errors.empty()) << c.pointer;
        EXPECT_NE(r.errors.front().find(c.expected), std::string::npos)
            << "got: " << r.errors.front() << "\nwanted: " << c.expected;
        EXPECT_TRUE(cap.contains(c.expected)) << c.pointer;
    }

    json noVersion = baseController();
    noVersion.erase("version");
    EXPECT_NE(parseAnimatorController(noVersion.dump(), "test.json").errors.at(0).find("test.json: /version: missing"),
              std::string::npos);
    // Text that cannot be parsed gives one error at the root path, since there is no document to
    // look into any further.
    const auto broken = parseAnimatorController("{\"version\": 1, \"states\": {", "test.json");
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find("test.json: /: not valid JSON"), std::string::npos) << broken.errors[0];
    const auto missing = loadAnimatorController("NoSuchController");
    EXPECT_NE(missing.errors.at(0).find("content/animators/NoSuchController.json: cannot be read"), std::string::npos);
}

namespace {

struct Played {
    std::map<std::string, int> events;
    std::vector<std::string> states;  // every state entered, in order
    std::vector<std::string> exits;
};

// Plays `frames` frames of 1/60 s and records what happened.
Played playFrames(AnimatorRuntime& a, int frames) {
    Played out;
    out.states.emplace_back(a.currentStateName());
    for (int i = 0; i < frames; ++i) {
        a.advance(1.0f / 60.0f);
        for (const AnimatorNotice& n : a.notices()) {
            // Any notice that is not a clip event is taken to be a state exit; a new kind of
            // notice would end up in exits.
            if (n.kind == AnimatorNotice::Kind::ClipEvent) ++out.events[n.name];
            else out.exits.push_back(n.name);
        }
        if (out.states.back() != a.currentStateName()) out.states.emplace_back(a.currentStateName());
    }
    return out;
}

}  // namespace

TEST(AnimatorContent, HumanoidLoadsWithTheParametersTheFighterSets) {
    log::Capture cap;
    const AnimatorLoadResult r = loadAnimatorController("Humanoid");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    ASSERT_TRUE(r.controller);
    const AnimatorController& c = *r.controller;
    // The type matters as much as the name: a setter of the wrong type is refused with a log line,
    // and the animation would simply never start.
    const std::vector<std::pair<const char*, AnimatorParamType>> used = {
        {"isGrounded", AnimatorParamType::Bool},     {"Run", AnimatorParamType::Bool},
        {"Defend", AnimatorParamType::Bool},         {"Death", AnimatorParamType::Bool},
        {"Falling", AnimatorParamType::Bool},        {"JumpInProgress", AnimatorParamType::Bool},
        {"JumpKickActive", AnimatorParamType::Bool}, {"IsDancing", AnimatorParamType::Bool},
        {"MovementSpeed", AnimatorParamType::Float}, {"JumpUp", AnimatorParamType::Trigger},
        {"Pickup", AnimatorParamType::Trigger},      {"KnockDown_Up", AnimatorParamType::Trigger},
        {"KnockDown_Down", AnimatorParamType::Trigger}, {"KnockDown_End", AnimatorParamType::Trigger},
        {"StandUp", AnimatorParamType::Trigger},     {"Hit1", AnimatorParamType::Trigger},
        {"Hit2", AnimatorParamType::Trigger},        {"Dancinghiphop", AnimatorParamType::Trigger},
    };
    for (const auto& [name, type] : used) {
        const int i = c.findParameter(name);
        // Must stop the test on a missing name, as the negative index would otherwise be used on
        // the next line.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c.parameters[std::size_t(i)].type, type) << name;
    }
    EXPECT_TRUE(cap.errors().empty());
}

// Plays each attack from trigger to rest and counts its events. An attack that raised Check4Hit
// twice would strike twice, so the counts must match exactly; the sound only has to come at least
// once.
TEST(AnimatorContent, EveryHumanoidAttackLandsOnceAndReturnsToIdle) {
    const auto controller = findAnimatorController("Humanoid");
    ASSERT_TRUE(controller);
    struct Attack {
        const char* trigger;
        int hits;
        int fireballs;
    };
    const std::vector<Attack> attacks = {
        {"Punch1", 1, 0},      {"Punch2", 1, 0},      {"Punch3", 1, 0},       {"Kick1", 1, 0},
        {"Kick2", 1, 0},       {"Kick3", 1, 0},       {"RunningPunch", 1, 0}, {"RunningKick", 1, 0},
        {"GroundPunch", 1, 0}, {"GroundKick", 1, 0},  {"MegaCombo1", 2, 1},   {"MegaCombo2", 2, 1},
        {"WeaponAttack", 1, 0},
    };
    for (const Attack& at : attacks) {
        // A new runtime per attack, so no leftover trigger or state from the previous one can leak
        // in. The 10 frames let it settle before the trigger.
        AnimatorRuntime a(controller);
        playFrames(a, 10);
        ASSERT_TRUE(a.setTrigger(at.trigger));
        const Played p = playFrames(a, 150);
        // At least Idle, one attack state and Idle again within 2.5 s. Without this check a
        // trigger that did nothing would pass the "back in Idle" test.
        ASSERT_GE(p.states.size(), 3u) << at.trigger;
        EXPECT_EQ(p.states.back(), "Idle") << at.trigger;
        // Asks count first because at throws for an event that never came, and 0 is a valid answer
        // here.
        EXPECT_EQ(p.events.count("Check4Hit") ? p.events.at("Check4Hit") : 0, at.hits) << at.trigger;
        EXPECT_EQ(p.events.count("FireBall") ? p.events.at("FireBall") : 0, at.fireballs) << at.trigger;
        EXPECT_GE(p.events.count("PlaySFX"), 1u) << at.trigger;
    }

    // The whole knock-down: fly back, fall, lie, get up.
    AnimatorRuntime a(controller);
    std::vector<std::string> seen;
    for (const char* step : {"KnockDown_Up", "KnockDown_Down", "KnockDown_End", "StandUp"}) {
        // Four triggers lead through five states, so one is reached without a trigger of its own.
        // Idle is missing from the list, which means StandUp must still be playing after its 40
        // frames; the 60 frames below finish it.
        a.setTrigger(step);
        const Played p = playFrames(a, 40);
        // Skips the first state, which was already playing when this round began and was recorded
        // by the round before.
        seen.insert(seen.end(), p.states.begin() + 1, p.states.end());
    }
    playFrames(a, 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"KnockDownUp", "KnockDownFall", "KnockDownGround", "Lying", "StandUp"}));
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_LT(a.pose().hipsOffset.y, 0.0f);  // crouched guard, not lying any more
    EXPECT_GT(a.pose().hipsOffset.y, -0.2f);

    // A dead fighter stays down whatever is triggered after.
    a.setBool("Death", true);
    playFrames(a, 90);
    a.setTrigger("Hit1");
    a.setTrigger("Punch1");
    playFrames(a, 30);
    EXPECT_EQ(a.currentStateName(), "Death");
    EXPECT_NEAR(a.pose().angles[std::size_t(Bone::Hips)].x, -90.0f, 1.0f);
}

// The slopes worked out at load are a shortcut only: every clip samples bit for bit as it
// does without them, looping or not, at the keys, between them, before the first key and
// past the end; a clip changed after load is sampled from its keys again.
TEST(AnimatorContent, PreparedClipsSampleExactlyAsTheirKeys) {
    const auto controller = findAnimatorController("Humanoid");
    ASSERT_TRUE(controller);
    // Compares bytes, not values: == would accept 0.0 for -0.0 and would reject two identical
    // NaNs.
    const auto sameBits = [](const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const AnimationClip& clip : controller->clips) {
        AnimationClip plain = clip;
        // Without the stored slopes the copy has to work from its keys, which makes it the
        // reference for the comparison.
        plain.boneSlopes = {};
        plain.offsetSlopes = {};
        plain.rootSlopes = {};
        // Adds what the even grid misses: a time before the start, one just after 0 and one two
        // and a half lengths in, which wraps or holds depending on loop. The torso keys below add
        // times that fall exactly on a key.
        std::vector<double> times = {-0.5, 0.0, 1e-7, double(clip.duration), clip.duration * 2.5};
        for (int i = 0; i <= 97; ++i) times.push_back(clip.duration * i / 97.0);
        for (const Vec3Key& k : clip.bones[std::size_t(Bone::Torso)]) times.push_back(k.time);
        for (double t : times)
            for (bool loop : {false, true}) {
                const Pose a = clip.sample(t, loop), b = plain.sample(t, loop);
                EXPECT_TRUE(sameBits(a.hipsOffset, b.hipsOffset)) << clip.name << " at " << t;
                for (std::size_t bone = 0; bone < kBoneCount; ++bone)
                    EXPECT_TRUE(sameBits(a.angles[bone], b.angles[bone])) << clip.name << " bone " << bone << " at " << t;
                EXPECT_TRUE(sameBits(clip.rootPosition(t, loop), plain.rootPosition(t, loop))) << clip.name;
            }
    }
    AnimationClip changed = controller->clips.front();
    Vec3Track& head = changed.bones[std::size_t(Bone::Head)];
    // One more key than before, so the slopes copied along with the clip no longer fit this track.
    // Read before clear, which would make it 1.
    const std::size_t keys = head.size() + 1;
    head.clear();
    for (std::size_t i = 0; i < keys; ++i)
        head.push_back({changed.duration * float(i) / float(keys), glm::vec3(i % 2 ? 40.0f : float(i), 0, 0)});
    AnimationClip fresh = changed;
    // Works the slopes out anew for the same keys. The changed clip still has the old ones, and
    // must give the same result by going back to its keys.
    fresh.prepare();
    for (double t : {0.0, 0.3 * changed.duration, 0.95 * changed.duration})
        EXPECT_TRUE(sameBits(changed.sample(t, true).angles[std::size_t(Bone::Head)],
                             fresh.sample(t, true).angles[std::size_t(Bone::Head)]));
}

// A pose is sampled when asked for; a crossfade interrupted by another keeps the pose of the
// moment it was cut, whether or not anyone looked at the pose in between.
TEST(AnimatorContent, ThePoseIsTheSameWhetherReadEveryStepOrOnlyAtTheEnd) {
    const auto controller = findAnimatorController("Humanoid");
    ASSERT_TRUE(controller);
    // Both runtimes get identical input; the one difference is that the first has its pose read
    // after each step and the second not before the end.
    AnimatorRuntime watched(controller), unwatched(controller);
    const char* triggers[] = {"Punch1", "Hit1", "KnockDown_Up", "JumpUp", "Punch1"};
    for (int step = 0; step < 240; ++step) {
        for (AnimatorRuntime* a : {&watched, &unwatched}) {
            // Fires at steps 3, 10, 17 and so on. With 7 frames between triggers and Run switching
            // on an 11-frame cycle, blends are likely to be cut by others, which is the case where
            // a pose sampled late could differ.
            if (step % 7 == 3) a->setTrigger(triggers[(step / 7) % 5]);
            a->setBool("Run", step % 11 < 5);
            a->setFloat("MovementSpeed", float(step % 5));
            a->advance(1.0f / 60.0f);
        }
        (void)watched.pose();
    }
    EXPECT_EQ(std::memcmp(&watched.pose(), &unwatched.pose(), sizeof(Pose)), 0);
}

// In 1 s the guard goes from Idle to Defend and back by itself. Its behaviour setting is checked
// too, since that is what asks for the message at the end of the guard.
TEST(AnimatorContent, EnemyBorrowsTheClipsAndItsGuardReportsItsEnd) {
    const AnimatorLoadResult r = loadAnimatorController("Enemy");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    AnimatorRuntime a(r.controller);
    EXPECT_GE(r.controller->findClip("Jab"), 0);
    a.setTrigger("Defend");
    const Played p = playFrames(a, 60);
    EXPECT_EQ(p.states, (std::vector<std::string>{"Idle", "Defend", "Idle"}));
    ASSERT_EQ(p.exits, (std::vector<std::string>{"Idle", "Defend"}));
    const AnimatorState& defend = r.controller->states[std::size_t(r.controller->findState("Defend"))];
    ASSERT_EQ(defend.behaviours.size(), 1u);
    EXPECT_EQ(defend.behaviours[0].type, "StateMachineFunctions");
    EXPECT_EQ(defend.behaviours[0].settings.value("NotifyAnimatorOnFinish", false), true);

    a.setFloat("MovementSpeed", -1.0f);  // backing away
    playFrames(a, 5);
    EXPECT_EQ(a.currentStateName(), "WalkBack");
}

// ---- the Animator component in the engine's frame ------------------------------------------

namespace {

// Records what reaches the object. Clip events are matched to the operations registered in
// describe by name; Act's event C has none here, so it does not show up in the lists the tests
// expect.
struct ClipListener : Component {
    std::vector<std::string> got;
    std::string triggerInFrame;           // set on the animator in onFrame
    std::string stateInLateFrame;         // what the animator plays by onLateFrame
    void A() { got.push_back("A"); }
    // Kept as a whole number of tenths to make the text exact: 2.5 becomes "B 25".
    void B(float x) { got.push_back("B " + std::to_string(int(x * 10))); }
    void End() { got.push_back("End"); }
    void Ready() { got.push_back("Ready"); }
    void onFrame() override {
        // Sent once and then cleared, or the next frame would set the trigger again and Act would
        // repeat.
        if (!triggerInFrame.empty()) gameObject().getComponent<Animator>()->setTrigger(triggerInFrame);
        triggerInFrame.clear();
    }
    void onLateFrame() override { stateInLateFrame = gameObject().getComponent<Animator>()->currentStateName(); }
    template <class T>
    static void describe(TypeBuilder<T>& t) {
        t.op("A", &ClipListener::A);
        t.op("B", &ClipListener::B);
        t.op("End", &ClipListener::End);
        t.op("Ready", &ClipListener::Ready);
    }
};
BB_COMPONENT(ClipListener, "ClipListener");

// Stands in for the game's state behaviour: tells the model's object that its state is over.
struct ExitProbe : StateBehaviour {
    bool NotifyAnimatorOnFinish = false;
    // The name must match the key in the controller's JSON; this is how the setting written there
    // reaches the field, which otherwise stays false.
    void reflect(Reflector& r) override { r.field("NotifyAnimatorOnFinish", NotifyAnimatorOnFinish); }
    void onStateExit(Animator& animator, const AnimatorState&, int) override {
        if (NotifyAnimatorOnFinish) animator.gameObject().sendMessage("Ready");
    }
};
BB_STATE_BEHAVIOUR(ExitProbe, "ExitProbe");

// Builds a scene with one animated object. The members are initialised in the order written, and
// that order matters: the controller is provided first, then the engine, the object, its listener
// and its animator.
struct AnimatorComponentTest : ::testing::Test {
    static bool provide() {
        json j = baseController();
        // Swaps the behaviour type for the probe above and keeps its settings, so
        // NotifyAnimatorOnFinish stays true.
        j["states"]["Act"]["behaviours"][0]["type"] = "ExitProbe";
        provideAnimatorController("ComponentTest", build(j));
        return true;
    }
    bool provided = provide();  // before the animator below looks the controller up
    Engine engine;
    GameObject* model = engine.scene().createObject("Model");
    ClipListener* listener = model->addComponent<ClipListener>();
    // The controller name is set before the component is added, because adding an Animator without
    // one is logged as an error at once. The object takes ownership; the pointer kept here is
    // borrowed.
    Animator* animator = [this] {
        auto* a = new Animator;
        a->controller = "ComponentTest";
        return static_cast<Animator*>(model->addComponent(std::unique_ptr<Component>(a)));
    }();
};

}  // namespace

TEST_F(AnimatorComponentTest, ClipEventsReachTheObjectsOperationsInTheAnimationPhase) {
    ASSERT_TRUE(animator->hasController());
    listener->triggerInFrame = "Go";
    engine.runFrames(1);
    EXPECT_EQ(listener->stateInLateFrame, "Act");  // the trigger set in onFrame took effect
    // 40 frames of 1/60 s cover the 30 that Act needs. End is raised by the step that reaches the
    // clip's end and Ready by the later one that leaves the state, so their order is fixed.
    engine.runFrames(40);
    EXPECT_EQ(listener->got, (std::vector<std::string>{"A", "B 25", "End", "Ready"}));
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // Time scale 0 freezes the animator: nothing plays, nothing is raised.
    Time::setTimeScale(0);
    animator->setTrigger("Go");
    listener->got.clear();
    engine.runFrames(30);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(listener->got.empty());
    Time::setTimeScale(1);
    engine.runFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Act");
}

// The first second plays the walk with root motion off, and the object must not move although the
// clip travels.
TEST_F(AnimatorComponentTest, RootMotionMovesTheObjectAlongItsFacingOnlyWhenAsked) {
    animator->setFloat("Speed", 1.0f);
    engine.runFrames(60);
    EXPECT_EQ(model->transform().localPosition, glm::vec3(0.0f));

    animator->rootMotion = true;
    // A quarter turn about y carries the model's +z onto the world's +x, so the 2 m must appear in
    // x and leave z at 0.
    model->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    engine.runFrames(60);  // one second of a walk that covers 2 m along the model's +z
    EXPECT_NEAR(model->transform().localPosition.x, 2.0f, 1e-3);
    EXPECT_NEAR(model->transform().localPosition.z, 0.0f, 1e-3);
}

// An Animator with no usable controller must take triggers and frames without effect and report an
// empty state name.
TEST_F(AnimatorComponentTest, MissingControllerOrBehaviourIsLoggedAndHarmless) {
    log::Capture cap;
    GameObject* other = engine.scene().createObject("Other");
    auto* a = static_cast<Animator*>(other->addComponent(std::make_unique<Animator>()));
    EXPECT_TRUE(cap.contains("Animator on Other has no controller"));
    EXPECT_FALSE(a->setController("NoSuchController"));
    a->setTrigger("Go");
    engine.runFrames(5);
    EXPECT_EQ(a->currentStateName(), "");

    json j = baseController();
    j["states"]["Act"]["behaviours"][0]["type"] = "NoSuchBehaviour";
    provideAnimatorController("BadBehaviour", build(j));
    // An unknown behaviour type is logged but does not reject the controller, so the object can
    // still play its animations.
    EXPECT_TRUE(a->setController("BadBehaviour"));
    EXPECT_TRUE(cap.contains("/states/Act/behaviours/0: no state behaviour type \"NoSuchBehaviour\""));
}
