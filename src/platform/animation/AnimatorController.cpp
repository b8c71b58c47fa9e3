/*
 * Turns controller JSON into an AnimatorController whose cross-references are indices instead of
 * names, and caches the results by name. build() runs a Loader over the parsed document; the
 * Loader fills the controller section by section, resolving names against the sections already
 * loaded. Faults do not stop the load: they collect in the JsonReader so that one run reports as
 * many as it can, and a single one is enough for build() to withhold the controller.
 * findAnimatorController() sits on top with a mutex-guarded map that remembers failed loads too.
 */
#include "animation/AnimatorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "data/JsonReflect.h"
#include "data/Resources.h"
#include "log/Log.h"

namespace bb {

// The three finders compare exact names and return the first match as an index. The Loader calls
// them on the half-built controller, so a list must be filled before names are looked up in it.
int AnimatorController::findParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}
int AnimatorController::findState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}
int AnimatorController::findClip(std::string_view n) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == n) return int(i);
    return -1;
}

const char* toString(AnimatorParamType t) {
    switch (t) {
        case AnimatorParamType::Trigger: return "trigger";
        case AnimatorParamType::Bool: return "bool";
        case AnimatorParamType::Float: return "float";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

namespace {

using nlohmann::json;

int boneIndex(std::string_view name) {
    for (std::size_t i = 0; i < kBoneCount; ++i)
        if (name == kBoneNames[i]) return int(i);
    return -1;
}


// Text made only of spaces gives an empty string. The cast to unsigned char matters because
// std::isspace is undefined for negative char values.
std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

// A pose as written: an empty optional marks a bone the pose does not list. loadKey() turns those
// into zero angles when a key uses the pose.
struct PoseSpec {
    std::array<std::optional<glm::vec3>, kBoneCount> bones;
    std::optional<glm::vec3> offset;
};

constexpr float kOffsetLimit = 10.0f;     // metres from the model origin
constexpr float kAngleLimit = 3600.0f;    // degrees
constexpr float kRootMotionLimit = 1000.0f;

// Works through a cursor: at(), members(), list() and elements() move r_ to a node and run the
// callback there, so the load functions below read whatever r_.node() is at that moment. It holds
// references only, so the reader, controller and file reader must outlive it.
class Loader {
public:
    Loader(JsonReader& r, AnimatorController& out, const AnimatorFileReader& reader) : r_(r), c_(out), reader_(reader) {}

    // Kept apart from r_'s errors because they name the borrowed file; build() puts them in front
    // of this file's own.
    std::vector<std::string> borrowedErrors;

    // The order of the sections is fixed here, whatever their order in the file: clips use poses,
    // states use clips, and conditions use parameters. Moving one ahead of what it refers to would
    // turn valid names into "unknown" errors.
    void load() {
        if (!r_.expectObject()) return;
        r_.version(kAnimatorFormatVersion);
        r_.at("clipsFrom", [&] {
            std::string other;
            if (r_.read(other)) borrowClips(other);
        });
        r_.at("parameters", [&] {
            if (r_.expectObject()) r_.members([&](const std::string& name) { loadParameter(name); });
        });
        r_.at("poses", [&] { loadPoses(); });
        r_.at("clips", [&] { loadClips(); });
        const bool hasStates = r_.at("states", [&] {
            if (!r_.expectObject()) return;
            if (r_.node().empty()) return r_.fail("a controller needs at least one state");
            loadStates();
        });
        // at() reports whether the key exists, so a missing "states" gets this message and an
        // empty one gets the message above, not both.
        if (!hasStates) r_.fail("states", "missing: a controller needs at least one state");
        r_.list("anyState", [&](std::size_t) {
            if (auto t = loadTransition()) c_.anyState.push_back(*t);
        });
        std::string defaultState;
        if (r_.require("defaultState", defaultState)) {
            // A -1 stored here cannot reach a caller, because the error reported with it makes
            // build() drop the controller.
            c_.defaultState = c_.findState(defaultState);
            if (c_.defaultState < 0) r_.fail("defaultState", "unknown state \"" + defaultState + "\"");
        }
        r_.checkUnknownKeys({"notes"});
    }

private:
    JsonReader& r_;
    AnimatorController& c_;
    const AnimatorFileReader& reader_;
    // Needed only while loading: keys copy the angles out of it, and the finished controller holds
    // no poses.
    std::map<std::string, PoseSpec> poses_;

    // Poses and clips of another controller file, shared so that a second controller (with
    // other parameters and states) plays the same motions. Its own faults name that file.
    void borrowClips(const std::string& other) {
        const std::string label = "content/animators/" + other + ".json";
        // The reader is tested first because calling an empty std::function throws. Without one,
        // as by default in parseAnimatorController(), "clipsFrom" is reported as unreadable.
        std::optional<std::string> text = reader_ ? reader_(other) : std::nullopt;
        if (!text) return r_.fail("cannot read " + label);
        std::string error;
        const auto j = parseJson(*text, label, &error);
        if (!j || !j->is_object()) return r_.fail(label + " is not a valid controller file");
        // This also stops a file that names itself: its text is read once more, found to contain
        // "clipsFrom" and refused, so there is no endless recursion.
        if (j->contains("clipsFrom")) return r_.fail(label + " borrows clips itself; only one level is allowed");
        JsonReader sourceReader(*j, label);
        // The second Loader writes into the same c_, so borrowed clips land directly in this
        // controller. Only "poses" and "clips" are read; the other file's parameters and states
        // are neither used nor checked.
        Loader source(sourceReader, c_, reader_);
        sourceReader.at("poses", [&] { source.loadPoses(); });
        sourceReader.at("clips", [&] { source.loadClips(); });
        borrowedErrors.insert(borrowedErrors.end(), sourceReader.errors().begin(), sourceReader.errors().end());
        // Replaces the whole map, which is harmless only because load() borrows before it reads
        // this file's "poses". Those are then added on top and win where names match.
        poses_ = std::move(source.poses_);
    }

    // [x, y, z], each within ±limit.
    bool vec3(glm::vec3& out, float limit) {
        if (!r_.node().is_array() || r_.node().size() != 3) {
            glm::vec3 shape;
            r_.read(shape);  // says what is wrong with the list
            return false;
        }
        bool ok = true;
        // The read stands before "&& ok" so that it runs for all three numbers and each bad one is
        // reported. On failure out may be partly written, so callers use it only when the result
        // is true.
        r_.elements([&](std::size_t i) { ok = r_.read(out[int(i)], Range{-limit, limit}) && ok; });
        return ok;
    }

    // A bone's angles or "offset", at a member of a pose or a key.
    void boneOrOffset(const std::string& key, std::array<std::optional<glm::vec3>, kBoneCount>& bones,
                      std::optional<glm::vec3>& offset) {
        glm::vec3 v;
        if (key == "offset") {
            if (vec3(v, kOffsetLimit)) offset = v;
            return;
        }
        const int bone = boneIndex(key);
        if (bone < 0) return r_.fail("unknown bone \"" + key + "\"");
        // A value that fails leaves the optional as it was, so nothing half-read gets into a pose
        // or key.
        if (vec3(v, kAngleLimit)) bones[std::size_t(bone)] = v;
    }

    void loadParameter(const std::string& name) {
        AnimatorParameter p;
        p.name = name;
        std::string type;
        // Remembered so that an unknown type is reported at "type" in the object form and at the
        // parameter itself in the short form, such as "Run": "bool".
        const bool isObject = r_.node().is_object();
        if (r_.node().is_string()) {
            r_.read(type);
        } else if (isObject) {
            if (!r_.require("type", type)) return;
        } else {
            return r_.fail("expected a type name or {\"type\": ..., \"default\": ...}");
        }
        if (type == "trigger") p.type = AnimatorParamType::Trigger;
        else if (type == "bool") p.type = AnimatorParamType::Bool;
        else if (type == "float") p.type = AnimatorParamType::Float;
        else {
            const std::string problem = "unknown parameter type \"" + type + "\" (trigger, bool or float)";
            return isObject ? r_.fail("type", problem) : r_.fail(problem);
        }
        if (isObject) {
            r_.at("default", [&] {
                if (p.type == AnimatorParamType::Trigger) return r_.fail("a trigger has no default");
                if (p.type == AnimatorParamType::Bool) {
                    bool on = false;
                    // Bools share the float field: true is stored as 1 and false as 0.
                    if (r_.read(on)) p.defaultValue = on ? 1.0f : 0.0f;
                } else {
                    r_.read(p.defaultValue, Range{-1e9, 1e9});
                }
            });
            r_.checkUnknownKeys();
        }
        // Also reached after a bad default, so conditions that name this parameter do not add an
        // "unknown parameter" error to the real one.
        c_.parameters.push_back(p);
    }

    void loadPoses() {
        if (!r_.expectObject()) return;
        r_.members([&](const std::string& name) {
            if (!r_.node().is_object()) return r_.fail("expected an object of bones");
            PoseSpec spec;
            r_.members([&](const std::string& key) { boneOrOffset(key, spec.bones, spec.offset); });
            poses_[name] = spec;
        });
    }

    // Compares with the last key only, so keys must arrive in time order. One at the same time as
    // the last replaces its value, which keeps the times in a track distinct.
    static void addKey(Vec3Track& track, float t, glm::vec3 v) {
        if (!track.empty() && track.back().time == t) track.back().value = v;
        else track.push_back({t, v});
    }

    void loadClips() {
        if (!r_.expectObject()) return;
        r_.members([&](const std::string& name) {
            AnimationClip clip;
            clip.name = name;
            if (r_.expectObject()) {
                // Read before keys, events and root motion, because it is the upper limit for
                // their times.
                r_.require("duration", clip.duration, Range{0.01, 600.0});
                r_.field("loop", clip.loop);
                // The lambda carries last from one key to the next, hence mutable. Starting at -1
                // lets the first key stand at t = 0, which a start of 0 would refuse.
                r_.list("keys", [&, last = -1.0f](std::size_t) mutable { loadKey(clip, last); });
                r_.list("events", [&](std::size_t) { loadEvent(clip); });
                // Events may be listed in any order in the file. The stable sort puts them in time
                // order and keeps events at the same time in the order written.
                std::stable_sort(clip.events.begin(), clip.events.end(),
                                 [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
                r_.list("rootMotion", [&, last = -1.0f](std::size_t) mutable { loadRootMotionKey(clip, last); });
                r_.checkUnknownKeys();
            }
            clip.prepare();
            const int existing = c_.findClip(clip.name);  // a borrowed clip of that name is replaced
            // The new clip takes over the old one's index: with Idle and Walk borrowed as 0 and 1,
            // this file's own Walk becomes clip 1 and the list does not grow.
            if (existing >= 0) c_.clips[std::size_t(existing)] = std::move(clip);
            else c_.clips.push_back(std::move(clip));
        });
    }

    // The key's "t": within the clip and after the previous key.
    bool keyTime(const AnimationClip& clip, float& last, float& t) {
        if (!r_.require("t", t, Range{0.0, clip.duration})) return false;
        if (t <= last) {
            r_.fail("t", "keys must be in increasing time order");
            return false;
        }
        // Moves on only for an accepted key. With times 0, 0.4, 0.3 and 0.5, the third is refused
        // and the fourth is still measured against 0.4, so it passes.
        last = t;
        return true;
    }

    void loadKey(AnimationClip& clip, float& last) {
        if (!r_.expectObject()) return;
        float t = 0.0f;
        if (!keyTime(clip, last, t)) return;
        std::array<std::optional<glm::vec3>, kBoneCount> bones;
        std::optional<glm::vec3> offset;
        // The pose is laid down first and the key's own members go over it, wherever "pose" stands
        // in the object. A key with "pose": "guard" and a "head" takes its head from the key and
        // the rest from guard.
        r_.at("pose", [&] {
            std::string name;
            if (!r_.node().is_string()) return r_.fail("expected a pose name");
            r_.read(name);
            auto found = poses_.find(name);
            if (found == poses_.end()) return r_.fail("unknown pose \"" + name + "\"");
            // Bones the pose leaves out become explicit zeros, so the key pulls them back to rest
            // instead of leaving them to neighbouring keys.
            for (std::size_t b = 0; b < kBoneCount; ++b) bones[b] = found->second.bones[b].value_or(glm::vec3(0.0f));
            offset = found->second.offset.value_or(glm::vec3(0.0f));
        });
        // Visits each member, and boneOrOffset() refuses names it does not know, so this object
        // needs no separate check for unknown keys.
        r_.members([&](const std::string& key) {
            if (key != "t" && key != "pose") boneOrOffset(key, bones, offset);
        });
        if (offset) addKey(clip.offset, t, *offset);
        // Bones that were not set get no key at this time. If torso is set at 0 and 1 and a key at
        // 0.5 lists only head, torso still runs straight from 0 to 1.
        for (std::size_t b = 0; b < kBoneCount; ++b)
            if (bones[b]) addKey(clip.bones[b], t, *bones[b]);
    }

    void loadEvent(AnimationClip& clip) {
        if (!r_.expectObject()) return;
        // Comparing the count at the end shows whether any part of this event failed, including
        // unknown keys; only a faultless event is added.
        const std::size_t before = r_.errorCount();
        AnimationEvent ev;
        r_.require("t", ev.time, Range{0.0, clip.duration});
        if (r_.require("name", ev.name) && ev.name.empty()) r_.fail("name", "expected an event name");
        r_.at("arg", [&] {
            if (r_.node().is_string()) {
                std::string text;
                r_.read(text);
                ev.arg = text;
            } else if (r_.node().is_number()) {
                float v = 0.0f;
                if (r_.read(v, Range{-1e9, 1e9})) ev.arg = v;
            } else {
                r_.fail("expected a text or a number");
            }
        });
        r_.checkUnknownKeys();
        if (r_.errorCount() == before) clip.events.push_back(std::move(ev));
    }

    void loadRootMotionKey(AnimationClip& clip, float& last) {
        if (!r_.expectObject()) return;
        float t = 0.0f;
        if (keyTime(clip, last, t)) {
            glm::vec3 v(0.0f);
            // Separates the two faults: at() returns false when "pos" is missing, while read stays
            // false when it is there but malformed, which vec3() has already reported.
            bool read = false;
            if (!r_.at("pos", [&] { read = vec3(v, kRootMotionLimit); })) r_.fail("pos", "missing");
            if (read) clip.rootMotion.push_back({t, v});
        }
        r_.checkUnknownKeys();
    }

    void loadStates() {
        // Names first, so transitions may point at states defined later.
        for (auto it = r_.node().begin(); it != r_.node().end(); ++it) {
            AnimatorState s;
            s.name = it.key();
            c_.states.push_back(s);
        }
        std::size_t index = 0;
        r_.members([&](const std::string&) {
            // The index advances before the early return below, so one malformed state does not
            // shift the ones after it. It relies on members() visiting keys in the order of the
            // loop above. The reference stays valid because c_.states does not grow in this pass.
            AnimatorState& s = c_.states[index++];
            if (!r_.expectObject()) return;
            std::string clip;
            if (r_.require("clip", clip)) {
                s.clip = c_.findClip(clip);
                if (s.clip < 0) r_.fail("clip", "unknown clip \"" + clip + "\"");
            }
            r_.field("speed", s.speed, Range{0.0, 100.0});
            // Sets the clip's own loop flag as the default, which a "loop" key on the next line
            // may override. Both come before the transitions, whose exit times are checked against
            // the result.
            s.loop = s.clip >= 0 && c_.clips[std::size_t(s.clip)].loop;
            r_.field("loop", s.loop);
            r_.list("behaviours", [&](std::size_t) {
                StateBehaviourSpec spec;
                if (!r_.expectObject() || !r_.require("type", spec.type)) return;
                spec.settings = r_.node();  // read by the behaviour itself
                // Taken out of the copy, not the document. The Animator later checks the settings
                // for unknown keys, and "type" would count as one.
                spec.settings.erase("type");
                s.behaviours.push_back(std::move(spec));
            });
            r_.list("transitions", [&](std::size_t) {
                auto t = loadTransition();
                if (!t) return;
                // Normalised time runs from 0 to 1 per pass, so an exit time of 1.5 means halfway
                // through the second pass and needs a looping state.
                if (t->exitTime && *t->exitTime > 1.0f && !s.loop)
                    return r_.fail("exitTime", "the state does not loop, so its time never passes 1");
                s.transitions.push_back(*t);
            });
            r_.checkUnknownKeys();
        });
    }

    // Splits the text by form first, then checks the form against the parameter's type. Returns
    // nothing once a fault has been reported.
    std::optional<AnimatorCondition> loadCondition() {
        if (!r_.node().is_string()) {
            r_.fail("expected a condition such as \"Jump\", \"!Run\" or \"Speed > 0.5\"");
            return std::nullopt;
        }
        const std::string text = r_.node().get<std::string>();
        AnimatorCondition c;
        std::string name;
        // For "Speed > 0.5" the sign is at position 6, giving the name "Speed", the op Greater and
        // the threshold 0.5. Comparison is tried before "!", so "!Speed > 1" looks for a parameter
        // called "!Speed".
        std::size_t cmp = text.find_first_of("<>");
        if (cmp != std::string::npos) {
            name = trim(std::string_view(text).substr(0, cmp));
            c.op = text[cmp] == '>' ? ConditionOp::Greater : ConditionOp::Less;
            const std::string num = trim(std::string_view(text).substr(cmp + 1));
            char* end = nullptr;
            const float v = num.empty() ? 0.0f : std::strtof(num.c_str(), &end);
            // strtof must use up the whole text: "0.5x" leaves an x, and "Speed >= 1" leaves "=
            // 1", which is no number. The finite test refuses "inf", "nan" and values too large
            // for a float. The empty case comes first because end is then still null.
            if (num.empty() || end != num.c_str() + num.size() || !std::isfinite(v)) {
                r_.fail("bad number \"" + num + "\" in condition \"" + text + "\"");
                return std::nullopt;
            }
            c.threshold = v;
        } else if (!text.empty() && text[0] == '!') {
            name = trim(std::string_view(text).substr(1));
            c.op = ConditionOp::IsFalse;
        } else {
            name = trim(text);
            c.op = ConditionOp::IsTrue;
        }
        c.parameter = c_.findParameter(name);
        if (c.parameter < 0) {
            r_.fail("unknown parameter \"" + name + "\"");
            return std::nullopt;
        }
        const AnimatorParamType type = c_.parameters[std::size_t(c.parameter)].type;
        const std::string typeText = std::string("\"") + name + "\" is a " + toString(type);
        switch (c.op) {
            case ConditionOp::Greater:
            case ConditionOp::Less:
                if (type != AnimatorParamType::Float) {
                    r_.fail(typeText + "; only floats compare with > or <");
                    return std::nullopt;
                }
                break;
            case ConditionOp::IsFalse:
                if (type != AnimatorParamType::Bool) {
                    r_.fail(typeText + "; only bools can be tested false with \"!\"");
                    return std::nullopt;
                }
                break;
            default:
                if (type == AnimatorParamType::Float) {
                    r_.fail(typeText + "; compare it with > or <");
                    return std::nullopt;
                }
                // A bare name is read as IsTrue at first, since the text alone cannot tell a bool
                // from a trigger; the parameter's type decides here.
                if (type == AnimatorParamType::Trigger) c.op = ConditionOp::TriggerSet;
                break;
        }
        return c;
    }

    // Shared by a state's "transitions" and by "anyState". Needs all state names in c_.states,
    // which the first pass of loadStates() provides.
    std::optional<AnimatorTransition> loadTransition() {
        if (!r_.expectObject()) return std::nullopt;
        const std::size_t before = r_.errorCount();
        AnimatorTransition t;
        std::string to;
        if (r_.require("to", to)) {
            t.target = c_.findState(to);
            if (t.target < 0) r_.fail("to", "transition to unknown state \"" + to + "\"");
        }
        r_.at("when", [&] {
            // "when" may be a single condition or a list; both go through this lambda, and a
            // condition that fails is left out.
            auto add = [&] {
                if (auto c = loadCondition()) t.conditions.push_back(*c);
            };
            if (r_.node().is_array()) r_.elements([&](std::size_t) { add(); });
            else add();
        });
        r_.at("exitTime", [&] {
            float e = 0.0f;
            if (r_.read(e, Range{0.0, 1000.0})) t.exitTime = e;
        });
        r_.field("blend", t.blend, Range{0.0, 10.0});
        r_.field("toSelf", t.toSelf);
        r_.checkUnknownKeys();
        // Comes before the check for an empty transition, so one whose only condition was faulty
        // is not also reported as having none.
        if (r_.errorCount() != before) return std::nullopt;
        if (t.conditions.empty() && !t.exitTime) {
            r_.fail("a transition needs a condition (\"when\") or an exit time");
            return std::nullopt;
        }
        return t;
    }
};

// The content folder the program reads (BB_CONTENT included) unless a caller names another.
std::string contentFolder(std::string_view dir) { return dir.empty() ? Resources::root() : std::string(dir); }

}  // namespace

namespace {
// Shared end of both load paths. Each error is logged as well as returned, and the controller is
// handed over only when there are none, so callers do not see a partly loaded one.
AnimatorLoadResult build(const json& root, std::string_view file, std::string name, const AnimatorFileReader& reader) {
    AnimatorLoadResult result;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    JsonReader r(root, std::string(file));
    Loader loader(r, *controller, reader);
    loader.load();
    result.errors = std::move(loader.borrowedErrors);
    result.errors.insert(result.errors.end(), r.errors().begin(), r.errors().end());
    for (const std::string& e : result.errors) log::error(e);
    if (result.errors.empty()) result.controller = std::move(controller);
    return result;
}

// For text that cannot be read or parsed at all, where there is no document to run a Loader on;
// the result holds this one error and no controller.
AnimatorLoadResult failed(std::string error) {
    log::error(error);
    AnimatorLoadResult result;
    result.errors.push_back(std::move(error));
    return result;
}
}  // namespace

AnimatorLoadResult parseAnimatorController(std::string_view text, std::string_view file, std::string name,
                                           const AnimatorFileReader& reader) {
    std::string error;
    const auto root = parseJson(text, std::string(file), &error);
    if (!root) return failed(error);
    return build(*root, file, std::move(name), reader);
}

AnimatorLoadResult loadAnimatorController(std::string_view name, std::string_view contentDir) {
    const std::string folder = contentFolder(contentDir);
    const std::string path = folder + "/animators/" + std::string(name) + ".json";
    std::string error;
    const auto root = readJsonFile(path, &error);
    if (!root) return failed(error);
    // Borrowed files come from the same folder as the borrowing one. The folder is captured by
    // value, so the function does not depend on this local variable.
    AnimatorFileReader reader = [folder](std::string_view other) {
        return readTextFile(folder + "/animators/" + std::string(other) + ".json", nullptr);
    };
    // Messages use the "content/animators/" form whatever folder was really read, matching the
    // labels of borrowed files.
    return build(*root, "content/animators/" + std::string(name) + ".json", std::string(name), reader);
}

namespace {
struct ControllerCache {
    std::mutex mutex;
    // std::less<> allows a lookup by string_view without building a std::string first.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
};
// The local static is built on first use, and the language makes that safe across threads, so
// other static initialisers may call it.
ControllerCache& controllerCache() {
    static ControllerCache c;
    return c;
}
}  // namespace

void provideAnimatorController(std::string name, std::shared_ptr<const AnimatorController> controller) {
    ControllerCache& c = controllerCache();
    std::lock_guard lock(c.mutex);
    // Overwrites an existing entry, including a remembered failure. Whoever already holds the
    // earlier controller keeps it through their own shared_ptr.
    c.byName[std::move(name)] = std::move(controller);
}

// The lock stays held during the load, so two threads asking for the same name cannot both read
// the file. The mutex is not recursive: loading must not call back into this function or
// provideAnimatorController(), or it would deadlock.
std::shared_ptr<const AnimatorController> findAnimatorController(std::string_view name) {
    ControllerCache& c = controllerCache();
    std::lock_guard lock(c.mutex);
    auto& cache = c.byName;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto loaded = loadAnimatorController(name);
    // Stored even when null, so a broken file is read and logged once; later calls return the
    // empty pointer until provideAnimatorController() replaces it.
    cache.emplace(std::string(name), loaded.controller);
    return loaded.controller;
}

}  // namespace bb
