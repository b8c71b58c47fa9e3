#pragma once
// An animation controller: the parameters the game sets, the clips, the states that play them
// and the transitions between states. Loaded from content/animators/<name>.json; shared,
// read-only, by every AnimatorRuntime that plays it.
//
// File format (version 1), all keys optional unless marked:
//   "version": 1                                             (required)
//   "notes": "free text for the animator's author"
//   "clipsFrom": "Humanoid"   poses and clips of another controller file (one level deep);
//                             clips of this file with the same name replace them
//   "parameters": { "Run": {"type": "bool", "default": false},
//                   "MovementSpeed": {"type": "float", "default": 0},
//                   "Punch1": {"type": "trigger"} }
//   "poses": { "guard": { "offset": [x,y,z], "torso": [pitch,yaw,roll], ... } }
//   "clips": { "Idle": { "duration": 1.6 (required, seconds > 0), "loop": true,
//                "keys": [ { "t": 0, "pose": "guard", "offset": [...], "head": [...] }, ... ],
//                "events": [ { "t": 0.2, "name": "PlaySFX", "arg": "Swish" } ],
//                "rootMotion": [ { "t": 0, "pos": [0,0,0] }, { "t": 0.4, "pos": [0,0,1] } ] } }
//   "states": { "Idle": { "clip": "Idle" (required), "speed": 1, "loop": <clip's>,
//                "behaviours": [ { "type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true } ],
//                "transitions": [ <transition> ] } }
//   "anyState": [ <transition> ]
//   "defaultState": "Idle"                                   (required)
// A transition: { "to": "Walk" (required), "when": ["Run", "!Defend", "MovementSpeed > 0.1"],
//   "exitTime": 0.9 (normalised), "blend": 0.1 (seconds), "toSelf": false }. Conditions: a
//   trigger's name (set), a bool's name (true) or "!name" (false), "name > x" / "name < x" on a
//   float. A transition needs a condition or an exit time.
// A key names a pose and/or lists bones (joint angles in degrees, "hips" turning the whole
// body) and "offset" (the hips' offset from the model origin in metres). A key with "pose" sets every bone (the pose's unlisted bones at rest);
// a key without one keys only the bones it lists. Each bone is interpolated between the keys
// that set it.
// Angles follow the rig: the model faces local +z with y up, at rest standing with the arms
// hanging; positive pitch (x) turns a bone's tip from +y towards +z (a hanging limb swings
// back, the torso leans forward), positive roll (z) turns it from +y towards -x, positive yaw
// (y) turns +z towards +x (the model's left).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "animation/AnimationClip.h"

namespace bb {

enum class AnimatorParamType { Trigger, Bool, Float };
/// "trigger", "bool" or "float", as content names them.
const char* toString(AnimatorParamType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Trigger;
    float defaultValue = 0.0f;  ///< bools: 0 or 1; triggers start unset
};

enum class ConditionOp { TriggerSet, IsTrue, IsFalse, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;  ///< index into AnimatorController::parameters
    ConditionOp op = ConditionOp::TriggerSet;
    float threshold = 0.0f;  ///< for Greater and Less
};

struct AnimatorTransition {
    int target = -1;  ///< index into AnimatorController::states
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  ///< normalised time of the source state
    float blend = 0.1f;             ///< crossfade seconds
    bool toSelf = false;            ///< an any-state transition may restart the current state
};

/// A behaviour attached to a state, told when the state is left: its type name and its
/// settings as written in the file. The engine does not interpret them; whoever handles
/// state exits (the Animator component) looks them up by type.
struct StateBehaviourSpec {
    std::string type;
    nlohmann::json settings;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  ///< index into AnimatorController::clips
    float speed = 1.0f;
    bool loop = false;
    std::vector<StateBehaviourSpec> behaviours;
    std::vector<AnimatorTransition> transitions;  ///< checked in order, after anyState
};

struct AnimatorController {
    std::string name;
    int version = 1;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;

    int findParameter(std::string_view name) const;  ///< -1 when absent
    int findState(std::string_view name) const;
    int findClip(std::string_view name) const;
};

struct AnimatorLoadResult {
    std::shared_ptr<const AnimatorController> controller;  ///< empty when there were errors
    std::vector<std::string> errors;  ///< "file: /json/path: problem", one per fault
};

inline constexpr int kAnimatorFormatVersion = 1;

/// Reads the text of another controller file by name (for "clipsFrom"); empty when absent.
using AnimatorFileReader = std::function<std::optional<std::string>(std::string_view name)>;

/// Parse a controller from JSON text; `file` names the source in the error messages. Never
/// throws; every error is also logged.
AnimatorLoadResult parseAnimatorController(std::string_view text, std::string_view file, std::string name = {},
                                           const AnimatorFileReader& reader = {});

/// Load content/animators/<name>.json (under `contentDir`, default the program's content folder).
AnimatorLoadResult loadAnimatorController(std::string_view name, std::string_view contentDir = {});

/// The controller of that name, loaded once and shared; empty (and logged once) when it
/// cannot be loaded.
std::shared_ptr<const AnimatorController> findAnimatorController(std::string_view name);

/// Makes findAnimatorController return this controller under `name` (tests, tools).
void provideAnimatorController(std::string name, std::shared_ptr<const AnimatorController> controller);

}  // namespace bb
