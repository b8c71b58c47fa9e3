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

#include "log/Log.h"

namespace bb {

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

namespace {

using nlohmann::json;

int boneIndex(std::string_view name) {
    for (std::size_t i = 0; i < kBoneCount; ++i)
        if (name == kBoneNames[i]) return int(i);
    return -1;
}

std::string pointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
std::string child(const std::string& path, const std::string& key) { return path + "/" + pointerToken(key); }
std::string child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

const char* paramTypeName(AnimatorParamType t) {
    switch (t) {
        case AnimatorParamType::Trigger: return "trigger";
        case AnimatorParamType::Bool: return "bool";
        case AnimatorParamType::Float: return "float";
    }
    return "?";
}

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

struct PoseSpec {
    std::array<std::optional<glm::vec3>, kBoneCount> bones;
    std::optional<glm::vec3> offset;
};

class Loader {
public:
    Loader(std::string_view file, AnimatorController& out, const AnimatorFileReader& reader)
        : file_(file), c_(out), reader_(reader) {}

    std::vector<std::string> errors;

    void load(const json& root) {
        if (!root.is_object()) return fail("", "expected an object");
        checkKeys(root, "",
                  {"version", "notes", "clipsFrom", "parameters", "poses", "clips", "states", "anyState", "defaultState"});
        if (!root.contains("version")) {
            fail("/version", "missing (this reader understands version " + std::to_string(kAnimatorFormatVersion) + ")");
        } else if (!root["version"].is_number_integer() || root["version"].get<long long>() != kAnimatorFormatVersion) {
            fail("/version", "unsupported version " + root["version"].dump() + " (expected " +
                                 std::to_string(kAnimatorFormatVersion) + ")");
        }
        if (auto* p = member(root, "clipsFrom", "", json::value_t::string)) borrowClips(p->get<std::string>());
        if (auto* p = member(root, "parameters", "", json::value_t::object)) loadParameters(*p);
        if (auto* p = member(root, "poses", "", json::value_t::object)) loadPoses(*p);
        if (auto* p = member(root, "clips", "", json::value_t::object)) loadClips(*p);
        const json* states = member(root, "states", "", json::value_t::object);
        if (!states || states->empty()) {
            if (!states && !root.contains("states")) fail("/states", "missing: a controller needs at least one state");
            else if (states) fail("/states", "a controller needs at least one state");
        } else {
            loadStates(*states);
        }
        if (auto* p = member(root, "anyState", "", json::value_t::array)) {
            for (std::size_t i = 0; i < p->size(); ++i)
                if (auto t = loadTransition((*p)[i], child("/anyState", i))) c_.anyState.push_back(*t);
        }
        if (!root.contains("defaultState")) {
            fail("/defaultState", "missing");
        } else if (!root["defaultState"].is_string()) {
            fail("/defaultState", "expected a state name");
        } else {
            const std::string name = root["defaultState"].get<std::string>();
            c_.defaultState = c_.findState(name);
            if (c_.defaultState < 0) fail("/defaultState", "unknown state \"" + name + "\"");
        }
    }

private:
    std::string file_;
    AnimatorController& c_;
    const AnimatorFileReader& reader_;
    std::map<std::string, PoseSpec> poses_;

    // Poses and clips of another controller file, shared so that a second controller (with
    // other parameters and states) plays the same motions. Its own faults name that file.
    void borrowClips(const std::string& other) {
        const std::string label = "content/animators/" + other + ".json";
        std::optional<std::string> text = reader_ ? reader_(other) : std::nullopt;
        if (!text) return fail("/clipsFrom", "cannot read " + label);
        const json j = json::parse(text->begin(), text->end(), nullptr, false);
        if (!j.is_object()) return fail("/clipsFrom", label + " is not a valid controller file");
        if (j.contains("clipsFrom")) return fail("/clipsFrom", label + " borrows clips itself; only one level is allowed");
        Loader source(label, c_, reader_);
        if (auto* p = source.member(j, "poses", "", json::value_t::object)) source.loadPoses(*p);
        if (auto* p = source.member(j, "clips", "", json::value_t::object)) source.loadClips(*p);
        errors.insert(errors.end(), source.errors.begin(), source.errors.end());
        poses_ = std::move(source.poses_);
    }

    void fail(const std::string& path, const std::string& what) {
        errors.push_back(file_ + ": " + (path.empty() ? std::string("/") : path) + ": " + what);
    }

    void checkKeys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
            if (!ok) fail(child(path, it.key()), "unknown key");
        }
    }

    // The member `key` of `obj` when it has the expected JSON type; null (and an error when it
    // exists with another type) otherwise.
    const json* member(const json& obj, const char* key, const std::string& path, json::value_t type) {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        bool ok = it->type() == type ||
                  (type == json::value_t::number_float && it->is_number());
        if (!ok) {
            const char* what = type == json::value_t::object  ? "expected an object"
                               : type == json::value_t::array ? "expected an array"
                               : type == json::value_t::string ? "expected a text"
                               : type == json::value_t::boolean ? "expected true or false"
                                                                 : "expected a number";
            fail(child(path, key), what);
            return nullptr;
        }
        return &*it;
    }

    bool number(const json& j, const std::string& path, float& out, float min, float max) {
        if (!j.is_number()) {
            fail(path, "expected a number, found " + j.dump());
            return false;
        }
        const double v = j.get<double>();
        // Compared in float, the type it is kept in: a key at "t": 0.45 of a 0.45 s clip fits.
        if (!std::isfinite(v) || float(v) < min || float(v) > max) {
            std::ostringstream s;
            s << "number " << v << " out of range [" << min << ", " << max << "]";
            fail(path, s.str());
            return false;
        }
        out = float(v);
        return true;
    }

    // Optional number member with a default; reports wrong types and ranges.
    float numberOr(const json& obj, const char* key, const std::string& path, float def, float min, float max) {
        auto it = obj.find(key);
        if (it == obj.end()) return def;
        float v = def;
        return number(*it, child(path, key), v, min, max) ? v : def;
    }

    bool boolOr(const json& obj, const char* key, const std::string& path, bool def) {
        if (auto* p = member(obj, key, path, json::value_t::boolean)) return p->get<bool>();
        return def;
    }

    bool vec3(const json& j, const std::string& path, glm::vec3& out, float limit) {
        if (!j.is_array() || j.size() != 3) {
            fail(path, "expected three numbers [x, y, z], found " + j.dump());
            return false;
        }
        bool ok = true;
        for (int i = 0; i < 3; ++i) ok = number(j[std::size_t(i)], child(path, std::size_t(i)), out[i], -limit, limit) && ok;
        return ok;
    }

    void loadParameters(const json& params) {
        for (auto it = params.begin(); it != params.end(); ++it) {
            const std::string path = child("/parameters", it.key());
            AnimatorParameter p;
            p.name = it.key();
            const json& spec = it.value();
            std::string type;
            if (spec.is_string()) {
                type = spec.get<std::string>();
            } else if (spec.is_object()) {
                checkKeys(spec, path, {"type", "default"});
                if (auto* t = member(spec, "type", path, json::value_t::string)) type = t->get<std::string>();
                else if (!spec.contains("type")) { fail(child(path, "type"), "missing"); continue; }
                else continue;
            } else {
                fail(path, "expected a type name or {\"type\": ..., \"default\": ...}");
                continue;
            }
            if (type == "trigger") p.type = AnimatorParamType::Trigger;
            else if (type == "bool") p.type = AnimatorParamType::Bool;
            else if (type == "float") p.type = AnimatorParamType::Float;
            else {
                fail(spec.is_object() ? child(path, "type") : path,
                     "unknown parameter type \"" + type + "\" (trigger, bool or float)");
                continue;
            }
            if (spec.is_object() && spec.contains("default")) {
                const json& d = spec["default"];
                const std::string dp = child(path, "default");
                if (p.type == AnimatorParamType::Trigger) fail(dp, "a trigger has no default");
                else if (p.type == AnimatorParamType::Bool) {
                    if (d.is_boolean()) p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                    else fail(dp, "expected true or false");
                } else {
                    number(d, dp, p.defaultValue, -1e9f, 1e9f);
                }
            }
            c_.parameters.push_back(p);
        }
    }

    void loadPoses(const json& poses) {
        for (auto it = poses.begin(); it != poses.end(); ++it) {
            const std::string path = child("/poses", it.key());
            if (!it->is_object()) {
                fail(path, "expected an object of bones");
                continue;
            }
            PoseSpec spec;
            for (auto b = it->begin(); b != it->end(); ++b) {
                glm::vec3 v;
                if (b.key() == "offset") {
                    if (vec3(b.value(), child(path, "offset"), v, 10.0f)) spec.offset = v;
                    continue;
                }
                const int bone = boneIndex(b.key());
                if (bone < 0) {
                    fail(child(path, b.key()), "unknown bone \"" + b.key() + "\"");
                    continue;
                }
                if (vec3(b.value(), child(path, b.key()), v, 3600.0f)) spec.bones[std::size_t(bone)] = v;
            }
            poses_[it.key()] = spec;
        }
    }

    static void addKey(Vec3Track& track, float t, glm::vec3 v) {
        if (!track.empty() && track.back().time == t) track.back().value = v;
        else track.push_back({t, v});
    }

    void loadClips(const json& clips) {
        for (auto it = clips.begin(); it != clips.end(); ++it) {
            const std::string path = child("/clips", it.key());
            AnimationClip clip;
            clip.name = it.key();
            const json& j = it.value();
            if (!j.is_object()) {
                fail(path, "expected an object");
                c_.clips.push_back(clip);
                continue;
            }
            checkKeys(j, path, {"duration", "loop", "keys", "events", "rootMotion"});
            if (!j.contains("duration")) fail(child(path, "duration"), "missing");
            else number(j["duration"], child(path, "duration"), clip.duration, 0.01f, 600.0f);
            clip.loop = boolOr(j, "loop", path, false);
            if (auto* keys = member(j, "keys", path, json::value_t::array)) loadKeys(*keys, child(path, "keys"), clip);
            if (auto* events = member(j, "events", path, json::value_t::array))
                loadEvents(*events, child(path, "events"), clip);
            if (auto* rm = member(j, "rootMotion", path, json::value_t::array))
                loadRootMotion(*rm, child(path, "rootMotion"), clip);
            const int existing = c_.findClip(clip.name);  // a borrowed clip of that name is replaced
            if (existing >= 0) c_.clips[std::size_t(existing)] = std::move(clip);
            else c_.clips.push_back(std::move(clip));
        }
    }

    bool keyTime(const json& key, const std::string& path, const AnimationClip& clip, float last, float& t) {
        if (!key.contains("t")) {
            fail(child(path, "t"), "missing");
            return false;
        }
        if (!number(key["t"], child(path, "t"), t, 0.0f, clip.duration)) return false;
        if (t <= last) {
            fail(child(path, "t"), "keys must be in increasing time order");
            return false;
        }
        return true;
    }

    void loadKeys(const json& keys, const std::string& path, AnimationClip& clip) {
        float last = -1.0f;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const json& key = keys[i];
            const std::string kp = child(path, i);
            if (!key.is_object()) {
                fail(kp, "expected an object");
                continue;
            }
            float t = 0.0f;
            if (!keyTime(key, kp, clip, last, t)) continue;
            last = t;
            std::array<std::optional<glm::vec3>, kBoneCount> bones;
            std::optional<glm::vec3> offset;
            if (key.contains("pose")) {
                const json& p = key["pose"];
                auto found = p.is_string() ? poses_.find(p.get<std::string>()) : poses_.end();
                if (!p.is_string()) {
                    fail(child(kp, "pose"), "expected a pose name");
                } else if (found == poses_.end()) {
                    fail(child(kp, "pose"), "unknown pose \"" + p.get<std::string>() + "\"");
                } else {
                    for (std::size_t b = 0; b < kBoneCount; ++b) bones[b] = found->second.bones[b].value_or(glm::vec3(0.0f));
                    offset = found->second.offset.value_or(glm::vec3(0.0f));
                }
            }
            for (auto it = key.begin(); it != key.end(); ++it) {
                if (it.key() == "t" || it.key() == "pose") continue;
                glm::vec3 v;
                if (it.key() == "offset") {
                    if (vec3(it.value(), child(kp, "offset"), v, 10.0f)) offset = v;
                    continue;
                }
                const int bone = boneIndex(it.key());
                if (bone < 0) {
                    fail(child(kp, it.key()), "unknown bone \"" + it.key() + "\"");
                    continue;
                }
                if (vec3(it.value(), child(kp, it.key()), v, 3600.0f)) bones[std::size_t(bone)] = v;
            }
            if (offset) addKey(clip.offset, t, *offset);
            for (std::size_t b = 0; b < kBoneCount; ++b)
                if (bones[b]) addKey(clip.bones[b], t, *bones[b]);
        }
    }

    void loadEvents(const json& events, const std::string& path, AnimationClip& clip) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const json& e = events[i];
            const std::string ep = child(path, i);
            if (!e.is_object()) {
                fail(ep, "expected an object");
                continue;
            }
            checkKeys(e, ep, {"t", "name", "arg"});
            AnimationEvent ev;
            bool ok = true;
            if (!e.contains("t")) { fail(child(ep, "t"), "missing"); ok = false; }
            else ok = number(e["t"], child(ep, "t"), ev.time, 0.0f, clip.duration);
            if (!e.contains("name")) { fail(child(ep, "name"), "missing"); ok = false; }
            else if (!e["name"].is_string() || e["name"].get<std::string>().empty()) {
                fail(child(ep, "name"), "expected an event name");
                ok = false;
            } else {
                ev.name = e["name"].get<std::string>();
            }
            if (e.contains("arg")) {
                const json& a = e["arg"];
                if (a.is_string()) ev.arg = a.get<std::string>();
                else if (a.is_number()) {
                    float v = 0.0f;
                    if (number(a, child(ep, "arg"), v, -1e9f, 1e9f)) ev.arg = v;
                    else ok = false;
                } else {
                    fail(child(ep, "arg"), "expected a text or a number");
                    ok = false;
                }
            }
            if (ok) clip.events.push_back(std::move(ev));
        }
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    void loadRootMotion(const json& keys, const std::string& path, AnimationClip& clip) {
        float last = -1.0f;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const json& key = keys[i];
            const std::string kp = child(path, i);
            if (!key.is_object()) {
                fail(kp, "expected an object");
                continue;
            }
            checkKeys(key, kp, {"t", "pos"});
            float t = 0.0f;
            if (!keyTime(key, kp, clip, last, t)) continue;
            last = t;
            glm::vec3 v(0.0f);
            if (!key.contains("pos")) fail(child(kp, "pos"), "missing");
            else if (vec3(key["pos"], child(kp, "pos"), v, 1000.0f)) clip.rootMotion.push_back({t, v});
        }
    }

    void loadStates(const json& states) {
        // Names first, so transitions may point at states defined later.
        for (auto it = states.begin(); it != states.end(); ++it) {
            AnimatorState s;
            s.name = it.key();
            c_.states.push_back(s);
        }
        std::size_t index = 0;
        for (auto it = states.begin(); it != states.end(); ++it, ++index) {
            AnimatorState& s = c_.states[index];
            const std::string path = child("/states", it.key());
            const json& j = it.value();
            if (!j.is_object()) {
                fail(path, "expected an object");
                continue;
            }
            checkKeys(j, path, {"clip", "speed", "loop", "behaviours", "transitions"});
            if (!j.contains("clip")) {
                fail(child(path, "clip"), "missing");
            } else if (!j["clip"].is_string()) {
                fail(child(path, "clip"), "expected a clip name");
            } else {
                const std::string clip = j["clip"].get<std::string>();
                s.clip = c_.findClip(clip);
                if (s.clip < 0) fail(child(path, "clip"), "unknown clip \"" + clip + "\"");
            }
            s.speed = numberOr(j, "speed", path, 1.0f, 0.0f, 100.0f);
            s.loop = boolOr(j, "loop", path, s.clip >= 0 && c_.clips[std::size_t(s.clip)].loop);
            if (auto* bs = member(j, "behaviours", path, json::value_t::array)) {
                for (std::size_t i = 0; i < bs->size(); ++i) {
                    const json& b = (*bs)[i];
                    const std::string bp = child(child(path, "behaviours"), i);
                    if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
                        fail(bp, "expected {\"type\": name, settings...}");
                        continue;
                    }
                    StateBehaviourSpec spec;
                    spec.type = b["type"].get<std::string>();
                    spec.settings = b;
                    spec.settings.erase("type");
                    s.behaviours.push_back(std::move(spec));
                }
            }
            if (auto* ts = member(j, "transitions", path, json::value_t::array)) {
                for (std::size_t i = 0; i < ts->size(); ++i) {
                    const std::string tp = child(child(path, "transitions"), i);
                    auto t = loadTransition((*ts)[i], tp);
                    if (!t) continue;
                    if (t->exitTime && *t->exitTime > 1.0f && !s.loop) {
                        fail(child(tp, "exitTime"), "the state does not loop, so its time never passes 1");
                        continue;
                    }
                    s.transitions.push_back(*t);
                }
            }
        }
    }

    std::optional<AnimatorCondition> loadCondition(const json& j, const std::string& path) {
        if (!j.is_string()) {
            fail(path, "expected a condition such as \"Jump\", \"!Run\" or \"Speed > 0.5\"");
            return std::nullopt;
        }
        const std::string text = j.get<std::string>();
        AnimatorCondition c;
        std::string name;
        std::size_t cmp = text.find_first_of("<>");
        if (cmp != std::string::npos) {
            name = trim(std::string_view(text).substr(0, cmp));
            c.op = text[cmp] == '>' ? ConditionOp::Greater : ConditionOp::Less;
            const std::string num = trim(std::string_view(text).substr(cmp + 1));
            char* end = nullptr;
            const float v = num.empty() ? 0.0f : std::strtof(num.c_str(), &end);
            if (num.empty() || end != num.c_str() + num.size() || !std::isfinite(v)) {
                fail(path, "bad number \"" + num + "\" in condition \"" + text + "\"");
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
            fail(path, "unknown parameter \"" + name + "\"");
            return std::nullopt;
        }
        const AnimatorParamType type = c_.parameters[std::size_t(c.parameter)].type;
        const std::string typeText = std::string("\"") + name + "\" is a " + paramTypeName(type);
        switch (c.op) {
            case ConditionOp::Greater:
            case ConditionOp::Less:
                if (type != AnimatorParamType::Float) {
                    fail(path, typeText + "; only floats compare with > or <");
                    return std::nullopt;
                }
                break;
            case ConditionOp::IsFalse:
                if (type != AnimatorParamType::Bool) {
                    fail(path, typeText + "; only bools can be tested false with \"!\"");
                    return std::nullopt;
                }
                break;
            default:
                if (type == AnimatorParamType::Float) {
                    fail(path, typeText + "; compare it with > or <");
                    return std::nullopt;
                }
                if (type == AnimatorParamType::Trigger) c.op = ConditionOp::TriggerSet;
                break;
        }
        return c;
    }

    std::optional<AnimatorTransition> loadTransition(const json& j, const std::string& path) {
        if (!j.is_object()) {
            fail(path, "expected an object");
            return std::nullopt;
        }
        checkKeys(j, path, {"to", "when", "exitTime", "blend", "toSelf"});
        AnimatorTransition t;
        bool ok = true;
        if (!j.contains("to")) {
            fail(child(path, "to"), "missing");
            ok = false;
        } else if (!j["to"].is_string()) {
            fail(child(path, "to"), "expected a state name");
            ok = false;
        } else {
            const std::string to = j["to"].get<std::string>();
            t.target = c_.findState(to);
            if (t.target < 0) {
                fail(child(path, "to"), "transition to unknown state \"" + to + "\"");
                ok = false;
            }
        }
        if (j.contains("when")) {
            const json& w = j["when"];
            if (w.is_array()) {
                for (std::size_t i = 0; i < w.size(); ++i) {
                    if (auto c = loadCondition(w[i], child(child(path, "when"), i))) t.conditions.push_back(*c);
                    else ok = false;
                }
            } else if (auto c = loadCondition(w, child(path, "when"))) {
                t.conditions.push_back(*c);
            } else {
                ok = false;
            }
        }
        if (j.contains("exitTime")) {
            float e = 0.0f;
            if (number(j["exitTime"], child(path, "exitTime"), e, 0.0f, 1000.0f)) t.exitTime = e;
            else ok = false;
        }
        t.blend = numberOr(j, "blend", path, t.blend, 0.0f, 10.0f);
        t.toSelf = boolOr(j, "toSelf", path, false);
        if (ok && t.conditions.empty() && !t.exitTime) {
            fail(path, "a transition needs a condition (\"when\") or an exit time");
            ok = false;
        }
        return ok ? std::optional(t) : std::nullopt;
    }
};

std::string contentFolder(std::string_view dir) {
#ifdef BB_CONTENT_DIR
    if (dir.empty()) return BB_CONTENT_DIR;
#endif
    return std::string(dir);
}

}  // namespace

AnimatorLoadResult parseAnimatorController(std::string_view text, std::string_view file, std::string name,
                                           const AnimatorFileReader& reader) {
    AnimatorLoadResult result;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        // Parse once more only to learn where it broke; exceptions stay inside this function.
        std::string where = "not valid JSON";
        try {
            const json strict = json::parse(text.begin(), text.end());
            where = "not valid JSON" + std::string(strict.is_null() ? "" : "");
        } catch (const json::parse_error& e) {
            where = std::string("not valid JSON (") + e.what() + ")";
        }
        result.errors.push_back(std::string(file) + ": /: " + where);
    } else {
        Loader loader(file, *controller, reader);
        loader.load(root);
        result.errors = std::move(loader.errors);
    }
    for (const std::string& e : result.errors) log::error(e);
    if (result.errors.empty()) result.controller = std::move(controller);
    return result;
}

AnimatorLoadResult loadAnimatorController(std::string_view name, std::string_view contentDir) {
    const std::string label = "content/animators/" + std::string(name) + ".json";
    const std::string path = contentFolder(contentDir) + "/animators/" + std::string(name) + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AnimatorLoadResult result;
        result.errors.push_back(label + ": /: cannot open the file");
        log::error(result.errors.back());
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string folder = contentFolder(contentDir);
    AnimatorFileReader reader = [folder](std::string_view other) -> std::optional<std::string> {
        std::ifstream f(folder + "/animators/" + std::string(other) + ".json", std::ios::binary);
        if (!f) return std::nullopt;
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    return parseAnimatorController(text.str(), label, std::string(name), reader);
}

namespace {
struct ControllerCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
};
ControllerCache& controllerCache() {
    static ControllerCache c;
    return c;
}
}  // namespace

void provideAnimatorController(std::string name, std::shared_ptr<const AnimatorController> controller) {
    ControllerCache& c = controllerCache();
    std::lock_guard lock(c.mutex);
    c.byName[std::move(name)] = std::move(controller);
}

std::shared_ptr<const AnimatorController> findAnimatorController(std::string_view name) {
    ControllerCache& c = controllerCache();
    std::lock_guard lock(c.mutex);
    auto& cache = c.byName;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto loaded = loadAnimatorController(name);
    cache.emplace(std::string(name), loaded.controller);
    return loaded.controller;
}

}  // namespace bb
