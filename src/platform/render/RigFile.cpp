/*
 * Reads a rig's JSON into a Rig and keeps the outcome for each path. findRig looks in a shared
 * cache under its mutex; on a miss it reads the file, parses the text and hands the data to
 * parseRig. That runs a RigReader, which records faults in the JsonReader and carries on where it
 * can, so one pass can report several. Bones are read before parts because both look names up
 * among the bones stored so far.
 */
#include "render/RigFile.h"

#include <map>
#include <mutex>
#include <sstream>

#include "data/JsonReflect.h"
#include "data/Resources.h"

namespace bb {

namespace {

constexpr float kPlaceLimit = 10.0f;  // metres from a joint
constexpr float kSizeLimit = 10.0f;

std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

template <std::size_t N>
std::string listOf(const std::array<const char*, N>& names) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// The position found is cast straight to Primitive or BodyPart, so those name tables must keep the
// order of their enums; -1 means no match.
template <std::size_t N>
int indexOf(const std::array<const char*, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return int(i);
    return -1;
}

class RigReader {
public:
    RigReader(JsonReader& r, Rig& rig) : r_(r), rig_(rig) {}

    void read() {
        if (!r_.version(kRigFormatVersion)) return;
        const bool hasBones = r_.at("bones", [&] {
            if (!r_.expectList()) return;
            if (r_.node().empty()) return r_.fail("a rig needs at least one bone");
            r_.elements([&](std::size_t i) { bone(i); });
        });
        // An empty list has already failed inside the callback; this covers the key being absent.
        if (!hasBones) r_.fail("bones", "missing: a rig needs at least one bone");
        r_.list("parts", [&](std::size_t) { part(); });
        r_.checkUnknownKeys({"notes"});
    }

private:
    JsonReader& r_;
    Rig& rig_;

    int boneNamed(std::string_view name) const {
        for (std::size_t i = 0; i < rig_.bones.size(); ++i)
            if (rig_.bones[i].name == name) return int(i);
        return -1;
    }

    // A vec3 whose parts lie within ±limit (at least `low` when given).
    bool vec3(std::string_view name, glm::vec3& out, float low, float high, bool required) {
        bool good = false;
        const bool present = r_.at(name, [&] {
            if (!r_.read(out)) return;
            // The test is negated so that NaN, which fails both comparisons, is rejected too.
            for (int i = 0; i < 3; ++i)
                if (!(out[i] >= low && out[i] <= high))
                    return r_.fail(number(out[i]) + " is out of range [" + number(low) + ", " + number(high) + "]");
            good = true;
        });
        if (!present && required) r_.fail(name, "missing");
        return good;
    }

    void bone(std::size_t index) {
        if (!r_.expectObject()) return;
        RigBone bone;
        const bool named = r_.require("name", bone.name);
        if (named && boneNamed(bone.name) >= 0) r_.fail("name", "a bone \"" + bone.name + "\" is listed already");
        // -1 for a name outside kBoneNames, which is allowed: no fault is raised.
        bone.channel = indexOf(kBoneNames, bone.name);
        const bool hasParent = r_.at("parent", [&] {
            std::string parent;
            if (!r_.read(parent)) return;
            if (index == 0) return r_.fail("the first bone is the rig's root and has no parent");
            // Only earlier bones are in the list, and this one is added at the end, so a parent's
            // index is lower than its child's and no cycle or self-parent can form.
            bone.parent = boneNamed(parent);
            if (bone.parent < 0) r_.fail("no bone \"" + parent + "\" listed before this one");
        });
        if (!hasParent && index > 0) r_.fail("parent", "missing: only the first bone, the root, has none");
        vec3("offset", bone.offset, -kPlaceLimit, kPlaceLimit, true);
        r_.field("length", bone.length, Range{0.0, kSizeLimit});
        r_.checkUnknownKeys({"notes"});
        // Stored even after a fault in its fields, so that later bones and parts naming it don't
        // raise faults of their own; parseRig drops the whole rig anyway.
        rig_.bones.push_back(std::move(bone));
    }

    void part() {
        if (!r_.expectObject()) return;
        RigPart part;
        std::string shape;
        if (r_.require("shape", shape)) {
            const int found = indexOf(kPrimitiveNames, shape);
            if (found < 0) r_.fail("shape", "unknown shape \"" + shape + "\" (" + listOf(kPrimitiveNames) + ")");
            else part.shape = Primitive(found);
        }
        std::string bone;
        if (r_.require("bone", bone)) {
            part.bone = boneNamed(bone);
            if (part.bone < 0) r_.fail("bone", "no bone \"" + bone + "\" in the rig");
        }
        std::string colour;
        if (r_.require("colour", colour)) {
            const int found = indexOf(kBodyPartNames, colour);
            if (found < 0) r_.fail("colour", "unknown colour \"" + colour + "\" (" + listOf(kBodyPartNames) + ")");
            else part.colour = BodyPart(found);
        }
        if (r_.has("hang") && (r_.has("centre") || r_.has("size")))
            return r_.fail("hang", "a part hangs or has a centre and size, not both");
        if (r_.has("hang")) {
            float hang = 0.0f, radius = 0.0f;
            r_.require("hang", hang, Range{0.0, kSizeLimit});
            r_.require("radius", radius, Range{0.0, kSizeLimit});
            // With hang 0.3 and radius 0.068 the centre is [0, -0.15, 0] and the size [0.136,
            // 0.15, 0.136].
            part.centre = {0.0f, -hang * 0.5f, 0.0f};
            part.size = {radius * 2.0f, hang * 0.5f, radius * 2.0f};
        } else {
            vec3("centre", part.centre, -kPlaceLimit, kPlaceLimit, true);
            vec3("size", part.size, 0.0f, kSizeLimit, true);
        }
        r_.checkUnknownKeys({"notes"});
        // A part whose bone wasn't found is left out, so no stored part holds the index -1.
        if (part.bone >= 0) rig_.parts.push_back(part);
    }
};

// Failed reads are kept as well, with a null rig and their error text, so a broken file isn't read
// again on each call.
struct RigCache {
    std::mutex mutex;
    struct Entry {
        std::shared_ptr<const Rig> rig;
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> byPath;
};
RigCache& rigCache() {
    static RigCache c;
    return c;
}

}  // namespace

std::optional<Rig> parseRig(const nlohmann::json& data, const std::string& file, std::string name,
                            std::vector<std::string>& errors) {
    JsonReader r(data, file);
    Rig rig;
    rig.name = std::move(name);
    RigReader(r, rig).read();
    errors.insert(errors.end(), r.errors().begin(), r.errors().end());
    if (!r.ok()) return std::nullopt;
    return rig;
}

std::shared_ptr<const Rig> findRig(std::string_view name, std::string* error) {
    // The content root is part of the key, so after a change of root the lookup doesn't return the
    // old folder's rig.
    const std::string path = Resources::root() + "/rigs/" + std::string(name) + ".json";
    RigCache& c = rigCache();
    // Held through the read and parse, so two threads asking for the same rig don't both load it;
    // a call for another rig waits meanwhile.
    std::lock_guard lock(c.mutex);
    auto it = c.byPath.find(path);
    if (it == c.byPath.end()) {
        RigCache::Entry entry;
        const std::string label = "content/rigs/" + std::string(name) + ".json";
        std::optional<std::string> text = readTextFile(path, &entry.error);
        std::optional<nlohmann::json> data;
        if (text) data = parseJson(*text, label, &entry.error);
        if (data) {
            std::vector<std::string> errors;
            if (auto rig = parseRig(*data, label, std::string(name), errors)) {
                entry.rig = std::make_shared<const Rig>(std::move(*rig));
            } else {
                for (const std::string& line : errors) entry.error += (entry.error.empty() ? "" : "\n") + line;
            }
        }
        it = c.byPath.emplace(path, std::move(entry)).first;
    }
    // Assigned on a cache hit as well, so a remembered failure gives the same text each time.
    if (error) *error = it->second.error;
    return it->second.rig;
}

}  // namespace bb
