/*
 * Turns a compact level description into a scene subtree. onCreate calls load, which fetches the
 * JSON, has expand translate it into the scene format in memory, passes the result to SceneLoader
 * and attaches the single root under its parent. During expansion a Reader gathers problems in the
 * caller's list instead of stopping at the first, and a single problem makes expand return
 * nothing, so a faulty file never reaches the scene builder. Streets run towards -x: they start at
 * the larger x and end at the smaller one.
 */
#include "enemies/LevelLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "scene/GameObject.h"
#include "log/Log.h"
#include "data/Resources.h"
#include "scene/Scene.h"
#include "data/SceneLoader.h"

namespace bb {

using nlohmann::json;

namespace {

// Depths of the street (the camera looks from +z, the buildings stand on the -z side).
constexpr float kRoadHalfWidth = 4.0f;
constexpr float kWallZ = 4.6f;          // the fighters stay on the road between the kerbs
constexpr float kFarPavementZ = -6.3f;
constexpr float kNearPavementZ = 6.8f;
constexpr float kBuildingZ = -8.3f;
constexpr float kLampZ = -4.75f;
constexpr float kCarZ = -2.6f;
constexpr float kPropZ = -5.6f;

struct Facade {
    const char* wall;
    const char* trim;
    const char* awning;
};
// Used in turn along the street when the level supplies no usable colours of its own.
constexpr std::array<Facade, 5> kDefaultFacades{{{"#A84C3C", "#E2D6C4", "#26786E"},
                                                  {"#E8D6B0", "#786050", "#C43C34"},
                                                  {"#6E8CA0", "#ECE4D2", "#D8A030"},
                                                  {"#B8A078", "#5A4A3C", "#3C6E9A"},
                                                  {"#8A5A8C", "#E6DCCC", "#2E8A5A"}}};

// Width along x that the building row reserves for a template. Names not listed count as 8 m, so a
// template of another width needs its own line here, or it overlaps its neighbour or leaves a gap.
float templateWidth(const std::string& name) {
    if (name == "StreetTallBuilding") return 7.0f;
    if (name == "StreetLowBuilding") return 9.0f;
    return 8.0f;
}

// The renderer is the only entry in the components list. The skyline code relies on this when it
// adds a centre to component 0.
json box(const std::string& name, json position, json size, const std::string& color) {
    return {{"name", name},
            {"position", std::move(position)},
            {"components", {{{"type", "MeshRenderer"}, {"primitive", "box"}, {"size", std::move(size)}, {"_Color", color}}}}};
}

json collider(const std::string& name, const std::string& layer, json position, json size) {
    return {{"name", name},
            {"layer", layer},
            {"position", std::move(position)},
            {"components", {{{"type", "BoxCollider"}, {"size", std::move(size)}}}}};
}

// Reads the level file's values, collecting every problem with its JSON path.
class Reader {
public:
    Reader(const std::string& where, std::vector<std::string>& errors) : where_(where), errors_(errors) {}

    // Records the problem and returns, so the caller itself must skip or replace the bad value. An
    // empty path means the document root and is printed as a single slash.
    void fail(const std::string& path, const std::string& problem) {
        errors_.push_back(where_ + ": " + (path.empty() ? "/" : path) + ": " + problem);
    }
    bool ok() const { return errors_.size() == start_; }

    // Something that is not an object counts as having no members: a required key is then reported
    // as missing, an optional one passes silently. The returned pointer refers into the given JSON
    // and must not outlive it.
    const json* member(const json& o, const std::string& path, const char* key, bool required) {
        if (o.is_object()) {
            auto it = o.find(key);
            if (it != o.end()) return &*it;
        }
        if (required) fail(path + "/" + key, "missing");
        return nullptr;
    }
    // Nullopt means absent or of the wrong type. A wrong type is reported even when the key is
    // optional.
    std::optional<float> number(const json& o, const std::string& path, const char* key, bool required) {
        const json* v = member(o, path, key, required);
        if (!v) return std::nullopt;
        if (!v->is_number()) {
            fail(path + "/" + key, "expected a number");
            return std::nullopt;
        }
        return v->get<float>();
    }
    // Returns an empty string for an absent key, a wrong type and a text that really is empty. A
    // caller that must tell these apart has to look at the key again, as the objective check does.
    std::string text(const json& o, const std::string& path, const char* key, bool required) {
        const json* v = member(o, path, key, required);
        if (!v) return {};
        if (!v->is_string()) {
            fail(path + "/" + key, "expected a text");
            return {};
        }
        return v->get<std::string>();
    }
    // Takes the value itself instead of a parent and key, because coins are bare list elements
    // without a key. The length must match exactly.
    std::optional<std::vector<float>> numbers(const json& v, const std::string& path, std::size_t n) {
        if (!v.is_array() || v.size() != n ||
            !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
            fail(path, "expected a list of " + std::to_string(n) + " numbers");
            return std::nullopt;
        }
        std::vector<float> out;
        for (const json& e : v) out.push_back(e.get<float>());
        return out;
    }
    // With nonEmpty set, a list that is present but empty is a problem even where the key is
    // optional. Null lets the caller skip its loop without a further check.
    const json* list(const json& o, const std::string& path, const char* key, bool required, bool nonEmpty) {
        const json* v = member(o, path, key, required);
        if (!v) return nullptr;
        if (!v->is_array()) {
            fail(path + "/" + key, "expected a list");
            return nullptr;
        }
        if (nonEmpty && v->empty()) {
            fail(path + "/" + key, "must not be empty");
            return nullptr;
        }
        return v;
    }
    // Checked while the level is read, so that a misspelt name is reported with its place in the
    // level file.
    bool templateExists(const std::string& name, const std::string& path) {
        if (name.empty()) {
            fail(path, "missing template name");
            return false;
        }
        if (!Resources::hasTemplate(name)) {
            fail(path, "no template \"" + name + "\"");
            return false;
        }
        return true;
    }

private:
    std::string where_;
    std::vector<std::string>& errors_;
    // The caller's list may already hold problems, so ok() compares against the count at
    // construction and judges this reader's own. It must stay declared after errors_, since
    // members are initialised in declaration order.
    std::size_t start_ = errors_.size();
};

// from is the larger x and to the smaller, so the length is from - to. expand rejects a length of
// 10 m or less.
struct StreetSpan {
    float from = 0, to = 0;
};

// Needs a valid span, since its loops and sizes are derived from it. With from 10 and to -50 the
// length is 60 and the centre x is -20. Problems found here are only recorded; the street is still
// returned, and expand discards it at its final check.
json buildStreet(Reader& rd, const json& street, StreetSpan span) {
    const std::string path = "/street";
    const float length = span.from - span.to;
    const float cx = (span.from + span.to) / 2;
    const std::string ends = street.is_object() ? rd.text(street, path, "ends", false) : "";
    if (!ends.empty() && ends != "walls" && ends != "quay") rd.fail(path + "/ends", "expected \"walls\" or \"quay\"");

    json children = json::array();
    json road = {{"name", "Road"}, {"children", json::array()}};
    auto& rc = road["children"];
    rc.push_back(box("Asphalt", {cx, -0.1, 0}, {length, 0.2, 2 * kRoadHalfWidth}, "#3A3C44"));
    rc.push_back(box("EdgeFar", {cx, 0.005, -3.6}, {length, 0.01, 0.12}, "#F0C43C"));
    rc.push_back(box("EdgeNear", {cx, 0.005, 3.6}, {length, 0.01, 0.12}, "#F0C43C"));
    rc.push_back(box("KerbFar", {cx, 0.08, -4.15}, {length, 0.16, 0.3}, "#AAA8A0"));
    rc.push_back(box("KerbNear", {cx, 0.08, 4.15}, {length, 0.16, 0.3}, "#AAA8A0"));
    rc.push_back(box("PavementFar", {cx, 0, kFarPavementZ}, {length, 0.3, 4}, "#968E84"));
    rc.push_back(box("PavementNear", {cx, 0, kNearPavementZ}, {length, 0.3, 5}, "#968E84"));
    const bool quay = ends == "quay";
    // At a quay the land, and the buildings on it, stop at the water.
    const float landEnd = quay ? span.to : span.to - 20.0f;
    // The strip starts 20 m before the street. For a street from 10 to -50 with walls it reaches
    // from 30 to -70: centre -20, width 100.
    rc.push_back(box("Backyards", {(span.from + 20.0f + landEnd) / 2, 0.1, -30}, {span.from + 20.0f - landEnd, 0.2, 40}, "#78726A"));
    int dash = 0;
    // A dash is 2.2 m long and the step is 4.5 m, which leaves gaps of 2.3 m.
    for (float x = span.from - 2.0f; x > span.to + 1.0f; x -= 4.5f)
        rc.push_back(box("Dash" + std::to_string(dash++), {x, 0.005, 0}, {2.2, 0.01, 0.16}, "#ECE8DC"));

    // What the fighters stand on and the invisible limits of the stage.
    json limits = {{"name", "Limits"}, {"children", json::array()}};
    auto& lc = limits["children"];
    // Centre -0.5 and height 1 put the top at y = 0, the height at which units are placed.
    lc.push_back(collider("Ground", "Environment", {cx, -0.5, 0}, {length, 1, 18}));
    // Half the 0.6 m thickness is added to the centre, so the inner face lies exactly at kWallZ,
    // the same limit that onStage checks: 4.9 - 0.3 = 4.6.
    lc.push_back(collider("WallFar", "Environment", {cx, 2, -kWallZ - 0.3f}, {length, 4, 0.6}));
    lc.push_back(collider("WallNear", "Environment", {cx, 2, kWallZ + 0.3f}, {length, 4, 0.6}));
    lc.push_back(collider("WallStart", "Environment", {span.from + 0.3f, 2, 0}, {0.6, 4, 2 * kWallZ}));
    // A quay gets no WallEnd, and the ground collider also stops at span.to, so that end of the
    // stage is open.
    if (quay) {
        rc.push_back(box("QuayEdge", {span.to + 0.15f, -0.6, 0}, {0.3, 1.2, 18}, "#8A8680"));
        rc.push_back(box("Water", {span.to - 20, -1.6, 0}, {40, 0.2, 80}, "#2A5A78"));
    } else {
        lc.push_back(collider("WallEnd", "Environment", {span.to - 0.3f, 2, 0}, {0.6, 4, 2 * kWallZ}));
    }
    children.push_back(road);
    children.push_back(limits);

    json buildings = {{"name", "Buildings"}, {"children", json::array()}};
    std::vector<std::string> kinds{"StreetBuilding", "StreetTallBuilding", "StreetLowBuilding"};
    // A list in the level replaces the default kinds instead of adding to them.
    if (const json* b = street.is_object() ? rd.list(street, path, "buildings", false, true) : nullptr) {
        kinds.clear();
        for (std::size_t i = 0; i < b->size(); ++i) {
            const std::string at = path + "/buildings/" + std::to_string(i);
            const std::string name = (*b)[i].is_string() ? (*b)[i].get<std::string>() : "";
            if (rd.templateExists(name, at)) kinds.push_back(name);
        }
    }
    std::vector<Facade> facades(kDefaultFacades.begin(), kDefaultFacades.end());
    std::vector<std::array<std::string, 3>> custom;
    // The built-in facades stay in use unless at least one entry here is well formed.
    if (const json* c = street.is_object() ? rd.list(street, path, "colors", false, true) : nullptr) {
        for (std::size_t i = 0; i < c->size(); ++i) {
            const json& e = (*c)[i];
            if (e.is_array() && e.size() == 3 && std::all_of(e.begin(), e.end(), [](const json& s) { return s.is_string(); }))
                custom.push_back({e[0].get<std::string>(), e[1].get<std::string>(), e[2].get<std::string>()});
            else
                rd.fail(path + "/colors/" + std::to_string(i), "expected [wall, trim, awning] colours");
        }
    }
    // kinds is empty when none of the listed templates exist; the modulo below would then divide
    // by zero.
    if (!kinds.empty()) {
        std::size_t i = 0;
        // x is the edge of the next building on the +x side, and the building's centre lies half a
        // width further on. With from 10 the row starts at 16, so an 8 m building is centred at 12
        // and the next one starts at 7.9. Kinds and colours cycle separately: 3 kinds with 5
        // facades repeat after 15 buildings.
        for (float x = span.from + 6.0f; x > span.to - 8.0f; ++i) {
            const std::string& kind = kinds[i % kinds.size()];
            const float w = templateWidth(kind);
            // Ends the row at the first building that would reach beyond half a metre before the
            // water, even if a narrower kind would still fit.
            if (quay && x - w < span.to - 0.5f) break;
            std::string wall, trim, awning;
            if (!custom.empty()) {
                const auto& f = custom[i % custom.size()];
                wall = f[0], trim = f[1], awning = f[2];
            } else {
                const Facade& f = facades[i % facades.size()];
                wall = f.wall, trim = f.trim, awning = f.awning;
            }
            buildings["children"].push_back(
                {{"template", kind},
                 {"name", "Building" + std::to_string(i)},
                 {"position", {x - w / 2, 0, kBuildingZ}},
                 {"rotation", {0, 180, 0}},
                 {"set",
                  {{"MeshRenderer", {{"_Color", wall}}},
                   {"Cornice:MeshRenderer", {{"_Color", trim}}},
                   {"Plinth:MeshRenderer", {{"_Color", trim}}},
                   {"Awning:MeshRenderer", {{"_Color", awning}}},
                   {"Awning/Front:MeshRenderer", {{"_Color", awning}}}}}});
            x -= w + 0.1f;
        }
    }
    static constexpr std::array<float, 5> kSkyline{14.0f, 20.4f, 17.0f, 24.0f, 12.5f};
    int k = 0;
    // Heights cycle through five values and depths through -34, -38 and -42, so the pattern
    // repeats only after 15 blocks.
    for (float x = span.from + 10.0f; x > span.to - 20.0f; x -= 9.5f, ++k) {
        const float h = kSkyline[k % kSkyline.size()];
        json sky = box("Skyline" + std::to_string(k), {x, 0, -34.0f - 4.0f * static_cast<float>(k % 3)}, {8.5, h, 6}, "#969EB0");
        // Raises the box by half its height so that it stands on y = 0 instead of being sunk
        // halfway into the ground.
        sky["components"][0]["center"] = {0, h / 2, 0};
        buildings["children"].push_back(sky);
    }
    children.push_back(buildings);

    json furniture = {{"name", "Street Furniture"}, {"children", json::array()}};
    auto& fc = furniture["children"];
    float spacing = 11.0f;
    if (street.is_object())
        if (auto s = rd.number(street, path, "lampSpacing", false)) {
            // The lower limit also protects the lamp loop: a spacing of 0 or less would never
            // bring x to the end of the street. A rejected value leaves the spacing at 11, so the
            // loop still finishes.
            if (*s < 3.0f) rd.fail(path + "/lampSpacing", "must be at least 3 metres");
            else spacing = *s;
        }
    int lamp = 0;
    for (float x = span.from - 4.0f; x > span.to + 1.0f; x -= spacing)
        fc.push_back({{"template", "StreetLampPost"}, {"name", "LampPost" + std::to_string(lamp++)},
                      {"position", {x, 0.15, kLampZ}}, {"rotation", {0, 180, 0}}});
    if (const json* cars = street.is_object() ? rd.list(street, path, "cars", false, false) : nullptr) {
        static constexpr std::array<const char*, 4> kPaint{"#D63A32", "#3A64B4", "#E8E4DC", "#3C8C50"};
        for (std::size_t i = 0; i < cars->size(); ++i) {
            const json& c = (*cars)[i];
            const std::string at = path + "/cars/" + std::to_string(i);
            std::optional<float> x;
            // The default paint follows the car's index, so the fifth car has the first colour
            // again.
            std::string paint = kPaint[i % kPaint.size()];
            // A bare number is shorthand for a car at that x in its default paint.
            if (c.is_number()) x = c.get<float>();
            else if (c.is_object()) {
                x = rd.number(c, at, "x", true);
                if (std::string p = rd.text(c, at, "color", false); !p.empty()) paint = p;
            } else rd.fail(at, "expected an x or {\"x\", \"color\"}");
            // The reason has already been recorded by this point.
            if (!x) continue;
            fc.push_back({{"template", "StreetCar"}, {"name", "Car" + std::to_string(i)},
                          {"position", {*x, 0, kCarZ}}, {"rotation", {0, 180, 0}},
                          {"set", {{"MeshRenderer", {{"_Color", paint}}}, {"Cabin:MeshRenderer", {{"_Color", paint}}}}}});
        }
    }
    if (const json* props = street.is_object() ? rd.list(street, path, "props", false, false) : nullptr) {
        for (std::size_t i = 0; i < props->size(); ++i) {
            const json& p = (*props)[i];
            const std::string at = path + "/props/" + std::to_string(i);
            const std::string name = rd.text(p, at, "template", true);
            auto x = rd.number(p, at, "x", true);
            if (!rd.templateExists(name, at + "/template") || !x) continue;
            // Staggers neighbouring props in depth: -6.1, -5.6, -5.1, then again from the start.
            // The cast to int comes before the subtraction because i is unsigned and 0 - 1 would
            // wrap to a huge number.
            const float z = kPropZ + 0.5f * static_cast<float>(static_cast<int>(i % 3) - 1);
            fc.push_back({{"template", name}, {"name", "Prop" + std::to_string(i)}, {"position", {*x, 0.15, z}}});
        }
    }
    children.push_back(furniture);
    return {{"name", "Street"}, {"children", children}};
}

}  // namespace

// rootName names the root object and also begins the paths written for the wave system, such as
// the start marker, enemies and areas. Renaming an object here means changing its path too.
// Reading goes on after a problem so that one run reports as many as possible.
std::optional<json> LevelLoader::expand(const json& level, const std::string& rootName, const std::string& where,
                                        std::vector<std::string>& errors) {
    Reader rd(where, errors);
    if (!level.is_object()) {
        rd.fail("", "expected a level object");
        return std::nullopt;
    }
    if (auto v = rd.number(level, "", "version", true); v && *v != kVersion)
        rd.fail("/version", "unsupported version " + std::to_string(static_cast<int>(*v)) + " (expected " +
                                std::to_string(kVersion) + ")");

    // Filled step by step through the whole function and put on the root at the end.
    json waveSystem = {{"type", "EnemyWaveSystem"}};
    waveSystem["levelName"] = rd.text(level, "", "title", false);
    const std::string objective = rd.text(level, "", "objective", true);
    // The contains test keeps a missing key, which text has already reported, from being reported
    // a second time as empty.
    if (objective.empty() && level.contains("objective")) rd.fail("/objective", "must not be empty");
    waveSystem["levelObjectivetext"] = objective;
    if (auto prize = rd.number(level, "", "prize", true)) {
        // Comparing with the floor rejects fractions: 250 passes, while 2.5 and 0 do not.
        if (*prize <= 0 || std::floor(*prize) != *prize) rd.fail("/prize", "expected a whole number of coins above 0");
        waveSystem["Levelprice"] = static_cast<int>(*prize);
    }
    std::string kind = rd.text(level, "", "kind", false);
    if (kind.empty()) kind = "ordinary";
    const bool timed = kind == "bonus" || kind == "timelimit";
    if (kind != "ordinary" && !timed && kind != "rescue")
        rd.fail("/kind", "expected \"ordinary\", \"bonus\", \"timelimit\" or \"rescue\", not \"" + kind + "\"");
    waveSystem["isbonuslevel"] = kind == "bonus";
    waveSystem["istimelimitlevel"] = kind == "timelimit";
    waveSystem["Girlmission"] = kind == "rescue";
    // Required for the two timed kinds only. Another kind may still give a time, which is passed
    // on without the one-second minimum.
    if (auto t = rd.number(level, "", "time", timed)) {
        if (timed && *t < 1) rd.fail("/time", "a timed level needs at least 1 second");
        waveSystem["Leveltime"] = *t;
    }
    if (auto m = rd.number(level, "", "maxAttackers", false)) {
        if (*m < 1) rd.fail("/maxAttackers", "must be at least 1");
        // A fraction is cut off, so 2.9 becomes 2. When the key is absent, nothing is written to
        // the component.
        waveSystem["MaxAttackers"] = static_cast<int>(*m);
    }
    if (const json* s = rd.member(level, "", "slowMotionOnLastHit", false)) {
        if (!s->is_boolean()) rd.fail("/slowMotionOnLastHit", "expected true or false");
        else waveSystem["activateSlowMotionOnLastHit"] = s->get<bool>();
    }
    if (auto d = rd.number(level, "", "slowMotionTime", false)) waveSystem["effectDuration"] = *d;

    // The street's span along x bounds everything else.
    StreetSpan span;
    const json* street = rd.member(level, "", "street", true);
    if (street) {
        auto from = rd.number(*street, "/street", "from", true);
        auto to = rd.number(*street, "/street", "to", true);
        // If either end is missing the span stays 0 to 0, and onStage then reports nearly every
        // position as well. Such messages follow from the street problem.
        if (from && to) {
            span = {*from, *to};
            if (span.to >= span.from - 10) rd.fail("/street", "\"to\" must lie at least 10 m beyond \"from\" (towards -x)");
        }
    }
    // Limits are inclusive, so a unit may stand exactly on either end or at z = 4.6. The lambda
    // reads span by reference and is meaningful only after the street has been read.
    auto onStage = [&](float x, float z, const std::string& at) {
        if (x > span.from || x < span.to) rd.fail(at, "x " + std::to_string(x) + " lies off the street");
        if (std::abs(z) > kWallZ) rd.fail(at, "z " + std::to_string(z) + " lies off the road");
    };

    json children = json::array();
    // Skipped once a problem has been found, because the street is laid out from the span.
    // Mistakes inside the street's own lists therefore show up only when the values read before it
    // are correct.
    if (street && rd.ok()) children.push_back(buildStreet(rd, *street, span));

    // The fighter's start marker.
    if (const json* start = rd.member(level, "", "start", true)) {
        json marker = {{"name", "PlayerSpawnPoint"}};
        if (const json* p = rd.member(*start, "/start", "position", true))
            if (auto v = rd.numbers(*p, "/start/position", 3)) {
                marker["position"] = *v;
                onStage((*v)[0], (*v)[2], "/start/position");
            }
        if (const json* r = rd.member(*start, "/start", "rotation", false))
            if (auto v = rd.numbers(*r, "/start/rotation", 3)) marker["rotation"] = *v;
        // Without spawnPlayer the marker is a plain object that gives only a place. The wave
        // system receives its path in both cases.
        if (std::string spawn = rd.text(*start, "/start", "spawnPlayer", false); !spawn.empty()) {
            if (rd.templateExists(spawn, "/start/spawnPlayer"))
                marker["components"] = {{{"type", "PlayerSpawnPoint"}, {"defaultPlayerPrefab", spawn}}};
        }
        children.push_back(marker);
        waveSystem["PlayerPosition"] = rootName + "/PlayerSpawnPoint";
    }

    // The waves: their units (hidden by the wave system until each wave starts) and areas.
    json waves = json::array();
    if (const json* list = rd.list(level, "", "waves", true, true)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& w = (*list)[i];
            const std::string at = "/waves/" + std::to_string(i);
            // Object names count from 1 while the JSON paths in messages count from 0, so /waves/0
            // is Wave1.
            const std::string objName = "Wave" + std::to_string(i + 1);
            std::string label = rd.text(w, at, "name", false);
            json waveObject = {{"name", objName}, {"children", json::array()}};
            json record = {{"WaveName", label.empty() ? objName : label}, {"EnemyList", json::array()}};
            if (const json* area = rd.member(w, at, "area", false)) {
                auto x = rd.number(*area, at + "/area", "x", true);
                auto width = rd.number(*area, at + "/area", "width", true);
                if (width && *width <= 0) rd.fail(at + "/area/width", "must be above 0");
                if (x && width) {
                    // Only the centre of the area is checked; its width may reach past the end of
                    // the street.
                    onStage(*x, 0, at + "/area/x");
                    // Switched on by the wave system: first as the camera's bound, then, once the
                    // wave is cleared, as the trigger that starts the next wave.
                    waveObject["children"].push_back(
                        {{"name", "Area"},
                         {"layer", "Trigger"},
                         {"active", false},
                         {"position", {*x, 2, 0}},
                         {"components",
                          {{{"type", "BoxCollider"}, {"enabled", false}, {"size", {*width, 4, 2 * kWallZ}}}}}});
                    record["AreaCollider"] = rootName + "/" + objName + "/Area";
                }
            } else if (i + 1 < list->size()) {
                // The last wave may go without an area, since no wave follows it. For the first of
                // three waves the message names wave 2.
                rd.fail(at + "/area", "missing: without it wave " + std::to_string(i + 2) + " never starts");
            }
            if (const json* enemies = rd.list(w, at, "enemies", true, true)) {
                for (std::size_t e = 0; e < enemies->size(); ++e) {
                    const json& u = (*enemies)[e];
                    const std::string eat = at + "/enemies/" + std::to_string(e);
                    const std::string tmpl = rd.text(u, eat, "template", true);
                    // Without a known template the unit is dropped, and its position and settings
                    // are not examined.
                    if (!rd.templateExists(tmpl, eat + "/template")) continue;
                    std::string name = rd.text(u, eat, "name", false);
                    // A template called Grunt at index 2 becomes Grunt3. The name also ends the
                    // unit's path in EnemyList, so names given by hand must differ within a wave,
                    // or two entries hold the same path.
                    if (name.empty()) name = tmpl + std::to_string(e + 1);
                    json unit = {{"template", tmpl}, {"name", name}};
                    if (const json* p = rd.member(u, eat, "position", true))
                        if (auto v = rd.numbers(*p, eat + "/position", 2)) {
                            // The file gives x and z only; units start at ground height.
                            unit["position"] = {(*v)[0], 0, (*v)[1]};
                            onStage((*v)[0], (*v)[1], eat + "/position");
                        }
                    if (const json* set = rd.member(u, eat, "set", false)) {
                        // Only the outer shape is checked here. The component names and fields
                        // inside are passed on as they are.
                        if (!set->is_object()) rd.fail(eat + "/set", "expected {\"ComponentType\": {fields}}");
                        else unit["set"] = *set;
                    }
                    waveObject["children"].push_back(unit);
                    record["EnemyList"].push_back(rootName + "/" + objName + "/" + name);
                }
            }
            // The object and its record are added together, which keeps Wave1 first in both lists.
            children.push_back(waveObject);
            waves.push_back(record);
        }
    }
    waveSystem["EnemyWaves"] = waves;

    if (const json* coins = rd.list(level, "", "coins", false, false)) {
        json group = {{"name", "Coins"}, {"children", json::array()}};
        for (std::size_t i = 0; i < coins->size(); ++i) {
            const std::string at = "/coins/" + std::to_string(i);
            auto v = rd.numbers((*coins)[i], at, 2);
            if (!v) continue;
            onStage((*v)[0], (*v)[1], at);
            // The quarter turn about x stands the flat cylinder on its edge. The trigger sphere is
            // 0.9 m across against 0.5 m for the disc, so a coin is collected slightly before it
            // is touched.
            group["children"].push_back(
                {{"name", "Coin" + std::to_string(i)},
                 {"layer", "Coin"},
                 {"position", {(*v)[0], 0.7, (*v)[1]}},
                 {"rotation", {90, 0, 0}},
                 {"components",
                  {{{"type", "MeshRenderer"}, {"primitive", "cylinder"}, {"size", {0.5, 0.06, 0.5}}, {"_Color", "#F0C43C"}},
                   {{"type", "SphereCollider"}, {"radius", 0.45}, {"isTrigger", true}}}}});
        }
        children.push_back(group);
    }

    if (const json* kills = rd.list(level, "", "killVolumes", false, false)) {
        json group = {{"name", "KillVolumes"}, {"children", json::array()}};
        for (std::size_t i = 0; i < kills->size(); ++i) {
            const json& k = (*kills)[i];
            const std::string at = "/killVolumes/" + std::to_string(i);
            const json* p = rd.member(k, at, "position", true);
            const json* s = rd.member(k, at, "size", true);
            auto pos = p ? rd.numbers(*p, at + "/position", 3) : std::nullopt;
            auto size = s ? rd.numbers(*s, at + "/size", 3) : std::nullopt;
            // Volumes are not held to the stage limits, so they may lie beside or below the
            // street.
            if (!pos || !size) continue;
            // With these flags a fallen player reloads the scene, while an enemy is simply
            // destroyed.
            group["children"].push_back(
                {{"name", "KillVolume" + std::to_string(i)},
                 {"layer", "Trigger"},
                 {"position", *pos},
                 {"components",
                  {{{"type", "BoxCollider"}, {"size", *size}, {"isTrigger", true}},
                   {{"type", "KillBox"}, {"RestartOnPlayerKill", true}, {"RestartOnEnemyKill", false}}}}});
        }
        children.push_back(group);
    }

    // Copied without being examined, so these entries must already be in the scene format.
    if (const json* extra = rd.list(level, "", "objects", false, false)) {
        json group = {{"name", "Extras"}, {"children", *extra}};
        children.push_back(group);
    }

    // The single gate for everything recorded above; past it, each value used in the result has
    // been accepted.
    if (!rd.ok()) return std::nullopt;
    return json{{"name", rootName}, {"components", {waveSystem}}, {"children", children}};
}

// Returns the attached level root, or null with the problems found added to errors. The parent may
// be null, which leaves the level without one.
GameObject* LevelLoader::load(Scene& scene, std::string_view name, GameObject* parent, std::vector<std::string>& errors) {
    const std::string resource = "levels/" + std::string(name);
    const std::string where = "content/" + resource + ".json";
    std::string error;
    const json* file = Resources::json(resource, &error);
    if (!file) {
        // The resource loader's own message is preferred; the generic one is used only when it
        // gave none.
        errors.push_back(error.empty() ? where + ": no such level" : error);
        return nullptr;
    }
    auto root = expand(*file, std::string(name), where, errors);
    if (!root) return nullptr;
    // This version belongs to the scene document passed to the builder. The level file's own
    // version was checked in expand.
    auto built = SceneLoader::build(scene, json{{"version", 1}, {"objects", json::array({*root})}}, where, errors);
    // The document holds one object, so another number of roots counts as a failed build.
    if (!built || built->size() != 1) return nullptr;
    GameObject* level = built->front();
    // Done before attach, so the scene takes the level in at its final place in the hierarchy.
    if (parent) level->transform().setParent(&parent->transform(), false);
    scene.attach(level);
    return level;
}

// Returns names in the form load expects, without folder or extension. Passing an error code makes
// a missing folder give an empty list instead of an exception, and sorting is needed because
// directory order is unspecified.
std::vector<std::string> LevelLoader::levelNames() {
    std::vector<std::string> names;
    std::error_code ec;
    const auto folder = std::filesystem::path(Resources::root()) / "levels";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void LevelLoader::onCreate() {
    if (built_) return;
    // Set before the checks, so a second call neither builds the level twice nor retries one that
    // failed.
    built_ = true;
    if (level.empty()) {
        log::error("No level named in the LevelLoader of ", gameObject().name);
        return;
    }
    std::vector<std::string> errors;
    // The new level becomes a child of this component's object. On failure the object stays
    // without a level, and the collected problems go to the log.
    if (!load(gameObject().scene(), level, &gameObject(), errors))
        for (const std::string& e : errors) log::error(e);
}

void LevelLoader::reflect(Reflector& r) { r.field("level", level); }

BB_COMPONENT(LevelLoader);

}  // namespace bb
