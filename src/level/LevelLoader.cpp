#include "level/LevelLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "scene/GameObject.h"
#include "log/Log.h"
#include "data/ContentErrors.h"
#include "data/JsonReflect.h"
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
// Metres of street drawn past each end wall (road, pavements, buildings, skyline): more than
// the widest window sees beside a fighter standing at the wall, so no end shows the sky under
// the horizon. The walls, not the scenery, end the stage.
constexpr float kSceneryBeyond = 40.0f;
constexpr float kLampZ = -4.75f;
constexpr float kCarZ = -2.6f;
constexpr float kPropZ = -5.6f;
// The world around a street: metres past its ends, depth either side, floor and ceiling.
constexpr float kWorldMargin = 10.0f;
constexpr float kWorldDepth = 20.0f;
constexpr float kWorldFloor = -10.0f;
constexpr float kWorldCeiling = 50.0f;

struct Facade {
    const char* wall;
    const char* trim;
    const char* awning;
};
constexpr std::array<Facade, 5> kDefaultFacades{{{"#A84C3C", "#E2D6C4", "#26786E"},
                                                  {"#E8D6B0", "#786050", "#C43C34"},
                                                  {"#6E8CA0", "#ECE4D2", "#D8A030"},
                                                  {"#B8A078", "#5A4A3C", "#3C6E9A"},
                                                  {"#8A5A8C", "#E6DCCC", "#2E8A5A"}}};

float templateWidth(const std::string& name) {
    if (name == "StreetTallBuilding") return 7.0f;
    if (name == "StreetLowBuilding") return 9.0f;
    return 8.0f;
}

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

// A list member: "missing" when required and absent, "must not be empty" when it must hold
// something; fn(index) at each element.
template <class F>
bool listOf(JsonReader& r, std::string_view key, bool required, bool nonEmpty, F&& fn) {
    const bool present = r.at(key, [&] {
        if (nonEmpty && r.node().is_array() && r.node().empty()) return r.fail("must not be empty");
        r.elements(fn);
    });
    if (!present && required) r.fail(key, "missing");
    return present;
}

// Bounds of the numbers of a level: metres along and across the street, degrees, seconds. A
// street longer than a few hundred metres is a typing error, and a number past these would
// make the street's repeated pieces run without end.
constexpr Range kMetres{-2000, 2000};
constexpr Range kSize{0, 500};
constexpr Range kSeconds{0, 3600};
constexpr float kLongestStreet = 2000;

// The current node as exactly n numbers.
std::optional<std::vector<float>> numbers(JsonReader& r, std::size_t n, Range range = kMetres) {
    if (!r.node().is_array() || r.node().size() != n) {
        r.fail("expected a list of " + std::to_string(n) + " numbers");
        return std::nullopt;
    }
    std::vector<float> out(n);
    bool good = true;
    r.elements([&](std::size_t i) { good = r.read(out[i], range) && good; });
    return good ? std::optional(out) : std::nullopt;
}

// A required member of n numbers.
std::optional<std::vector<float>> numbers(JsonReader& r, std::string_view key, std::size_t n, bool required,
                                          Range range = kMetres) {
    std::optional<std::vector<float>> out;
    if (!r.at(key, [&] { out = numbers(r, n, range); }) && required) r.fail(key, "missing");
    return out;
}

// The current node names an object template.
bool templateExists(JsonReader& r, const std::string& name) {
    if (name.empty()) {
        r.fail("missing template name");
        return false;
    }
    if (!Resources::hasTemplate(name)) {
        r.fail("no template \"" + name + "\"");
        return false;
    }
    return true;
}

struct StreetSpan {
    float from = 0, to = 0;
};

// The street, read at the level's "street".
json buildStreet(JsonReader& r, StreetSpan span) {
    const float length = span.from - span.to;
    const float cx = (span.from + span.to) / 2;
    std::string ends;
    r.at("ends", [&] {
        if (r.read(ends) && ends != "walls" && ends != "quay") r.fail("expected \"walls\" or \"quay\"");
    });
    const bool quay = ends == "quay";
    // The drawn street: past the start wall always, past the far end unless it is a quay.
    const float drawnFrom = span.from + kSceneryBeyond, drawnTo = quay ? span.to : span.to - kSceneryBeyond;
    const float drawnLength = drawnFrom - drawnTo, drawnCx = (drawnFrom + drawnTo) / 2;

    // The ground's colours; a belt paints its streets its own way (a tarred roof, a quay at night).
    std::string asphalt = "#3A3C44", pavement = "#968E84", skyline = "#969EB0";
    r.object("palette", [&] {
        r.field("road", asphalt);
        r.field("pavement", pavement);
        r.field("skyline", skyline);
        r.checkUnknownKeys();
    });

    json children = json::array();
    json road = {{"name", "Road"}, {"children", json::array()}};
    auto& rc = road["children"];
    rc.push_back(box("Asphalt", {drawnCx, -0.1, 0}, {drawnLength, 0.2, 2 * kRoadHalfWidth}, asphalt));
    rc.push_back(box("EdgeFar", {drawnCx, 0.005, -3.6}, {drawnLength, 0.01, 0.12}, "#F0C43C"));
    rc.push_back(box("EdgeNear", {drawnCx, 0.005, 3.6}, {drawnLength, 0.01, 0.12}, "#F0C43C"));
    rc.push_back(box("KerbFar", {drawnCx, 0.08, -4.15}, {drawnLength, 0.16, 0.3}, "#AAA8A0"));
    rc.push_back(box("KerbNear", {drawnCx, 0.08, 4.15}, {drawnLength, 0.16, 0.3}, "#AAA8A0"));
    rc.push_back(box("PavementFar", {drawnCx, 0, kFarPavementZ}, {drawnLength, 0.3, 4}, pavement));
    rc.push_back(box("PavementNear", {drawnCx, 0, kNearPavementZ}, {drawnLength, 0.3, 5}, pavement));
    // At a quay the land, and the buildings on it, stop at the water.
    const float landEnd = quay ? span.to : drawnTo - 20.0f;
    rc.push_back(box("Backyards", {(drawnFrom + 20.0f + landEnd) / 2, 0.1, -30}, {drawnFrom + 20.0f - landEnd, 0.2, 40}, "#78726A"));
    int dash = 0;
    for (float x = drawnFrom - 2.0f; x > drawnTo + 1.0f; x -= 4.5f)
        rc.push_back(box("Dash" + std::to_string(dash++), {x, 0.005, 0}, {2.2, 0.01, 0.16}, "#ECE8DC"));

    // What the fighters stand on and the invisible limits of the stage.
    json limits = {{"name", "Limits"}, {"children", json::array()}};
    auto& lc = limits["children"];
    lc.push_back(collider("Ground", "Environment", {cx, -0.5, 0}, {length, 1, 18}));
    lc.push_back(collider("WallFar", "Environment", {cx, 2, -kWallZ - 0.3f}, {length, 4, 0.6}));
    lc.push_back(collider("WallNear", "Environment", {cx, 2, kWallZ + 0.3f}, {length, 4, 0.6}));
    lc.push_back(collider("WallStart", "Environment", {span.from + 0.3f, 2, 0}, {0.6, 4, 2 * kWallZ}));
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
    bool kindsGiven = false;
    listOf(r, "buildings", false, true, [&](std::size_t) {
        if (!kindsGiven) kinds.clear();
        kindsGiven = true;
        std::string name;
        if (r.read(name) && templateExists(r, name)) kinds.push_back(name);
    });
    std::vector<Facade> facades(kDefaultFacades.begin(), kDefaultFacades.end());
    std::vector<std::array<std::string, 3>> custom;
    listOf(r, "colors", false, true, [&](std::size_t) {
        if (!r.node().is_array() || r.node().size() != 3) return r.fail("expected [wall, trim, awning] colours");
        std::vector<std::string> f;
        if (r.read(f)) custom.push_back({f[0], f[1], f[2]});
    });
    if (!kinds.empty()) {
        std::size_t i = 0;
        for (float x = drawnFrom + 6.0f; x > drawnTo - 8.0f; ++i) {
            const std::string& kind = kinds[i % kinds.size()];
            const float w = templateWidth(kind);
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
    for (float x = drawnFrom + 10.0f; x > drawnTo - 20.0f; x -= 9.5f, ++k) {
        const float h = kSkyline[k % kSkyline.size()];
        json sky = box("Skyline" + std::to_string(k), {x, 0, -34.0f - 4.0f * static_cast<float>(k % 3)}, {8.5, h, 6}, skyline);
        sky["components"][0]["center"] = {0, h / 2, 0};
        buildings["children"].push_back(sky);
    }
    children.push_back(buildings);

    json furniture = {{"name", "Street Furniture"}, {"children", json::array()}};
    auto& fc = furniture["children"];
    float spacing = 11.0f;
    r.at("lampSpacing", [&] {
        float s = 0;
        if (r.read(s, Range{3, 1000})) spacing = s;
    });
    int lamp = 0;
    for (float x = drawnFrom - 4.0f; x > drawnTo + 1.0f; x -= spacing)
        fc.push_back({{"template", "StreetLampPost"}, {"name", "LampPost" + std::to_string(lamp++)},
                      {"position", {x, 0.15, kLampZ}}, {"rotation", {0, 180, 0}}});
    listOf(r, "cars", false, false, [&](std::size_t i) {
        static constexpr std::array<const char*, 4> kPaint{"#D63A32", "#3A64B4", "#E8E4DC", "#3C8C50"};
        float x = 0;
        bool placed = false;
        std::string paint = kPaint[i % kPaint.size()];
        if (r.node().is_number()) {
            placed = r.read(x, kMetres);
        } else if (r.node().is_object()) {
            placed = r.require("x", x, kMetres);
            r.field("color", paint);
            r.checkUnknownKeys();
        } else {
            r.fail("expected an x or {\"x\", \"color\"}");
        }
        if (!placed) return;
        fc.push_back({{"template", "StreetCar"}, {"name", "Car" + std::to_string(i)},
                      {"position", {x, 0, kCarZ}}, {"rotation", {0, 180, 0}},
                      {"set", {{"MeshRenderer", {{"_Color", paint}}}, {"Cabin:MeshRenderer", {{"_Color", paint}}}}}});
    });
    listOf(r, "props", false, false, [&](std::size_t i) {
        if (!r.expectObject()) return;
        std::string name;
        float x = 0;
        bool known = false;
        if (!r.at("template", [&] { known = r.read(name) && templateExists(r, name); })) r.fail("template", "missing");
        const bool placed = r.require("x", x, kMetres);
        r.checkUnknownKeys();
        if (!known || !placed) return;
        const float z = kPropZ + 0.5f * static_cast<float>(static_cast<int>(i % 3) - 1);
        fc.push_back({{"template", name}, {"name", "Prop" + std::to_string(i)}, {"position", {x, 0.15, z}}});
    });
    children.push_back(furniture);
    return {{"name", "Street"}, {"children", children}};
}

}  // namespace

std::optional<json> LevelLoader::expand(const json& level, const std::string& rootName, const std::string& where,
                                        std::vector<std::string>& errors) {
    JsonReader r(level, where);
    auto done = [&]() -> bool {
        errors.insert(errors.end(), r.errors().begin(), r.errors().end());
        return r.ok();
    };
    if (!r.expectObject()) {
        done();
        return std::nullopt;
    }
    r.version(kVersion);

    json waveSystem = {{"type", "EnemyWaveSystem"}};
    std::string title;
    r.field("title", title);
    waveSystem["levelName"] = title;
    std::string objective;
    if (r.require("objective", objective) && objective.empty()) r.fail("objective", "must not be empty");
    waveSystem["levelObjectivetext"] = objective;
    int prize = 0;
    if (r.require("prize", prize, Range{1, 1000000})) waveSystem["Levelprice"] = prize;
    std::string kind = "ordinary";
    r.field("kind", kind);
    const bool timed = kind == "bonus" || kind == "timelimit";
    if (kind != "ordinary" && !timed && kind != "rescue")
        r.fail("kind", "expected \"ordinary\", \"bonus\", \"timelimit\" or \"rescue\", not \"" + kind + "\"");
    waveSystem["isbonuslevel"] = kind == "bonus";
    waveSystem["istimelimitlevel"] = kind == "timelimit";
    waveSystem["Girlmission"] = kind == "rescue";
    const bool hasTime = r.at("time", [&] {
        float t = 0;
        if (!r.read(t, kSeconds)) return;
        if (timed && t < 1) r.fail("a timed level needs at least 1 second");
        waveSystem["Leveltime"] = t;
    });
    if (timed && !hasTime) r.fail("time", "missing");
    int maxAttackers = 0;
    r.at("maxAttackers", [&] {
        if (r.read(maxAttackers, Range{1, 64})) waveSystem["MaxAttackers"] = maxAttackers;
    });
    r.at("slowMotionOnLastHit", [&] {
        bool on = false;
        if (r.read(on)) waveSystem["activateSlowMotionOnLastHit"] = on;
    });
    r.at("slowMotionTime", [&] {
        float d = 0;
        if (r.read(d, Range{0, 60})) waveSystem["effectDuration"] = d;
    });

    // The street's span along x bounds everything else.
    StreetSpan span;
    json children = json::array();
    const bool hasStreet = r.at("street", [&] {
        if (!r.expectObject()) return;
        float from = 0, to = 0;
        const bool hasFrom = r.require("from", from, kMetres);
        bool spanOk = false;
        if (r.require("to", to, kMetres) && hasFrom) {
            span = {from, to};
            spanOk = span.to < span.from - 10 && span.from - span.to <= kLongestStreet;
            if (span.to >= span.from - 10) r.fail("\"to\" must lie at least 10 m beyond \"from\" (towards -x)");
            else if (!spanOk) r.fail("the street is longer than " + std::to_string(int(kLongestStreet)) + " m");
        }
        // A problem elsewhere in the file does not keep the street from being read (its
        // fields would read as unknown).
        if (!spanOk) return;
        children.push_back(buildStreet(r, span));
        r.checkUnknownKeys();
    });
    if (!hasStreet) r.fail("street", "missing");
    // A unit that leaves this box (fallen off the stage, thrown over a wall) is removed and
    // counted, so no level can be held open by a unit lost to the physics.
    waveSystem["worldBoundsMin"] = {span.to - kWorldMargin, kWorldFloor, -kWorldDepth};
    waveSystem["worldBoundsMax"] = {span.from + kWorldMargin, kWorldCeiling, kWorldDepth};
    // Reported at the current node, or at its member `key`.
    auto onStage = [&](float x, float z, std::string_view key = {}) {
        auto fail = [&](const std::string& problem) { key.empty() ? r.fail(problem) : r.fail(key, problem); };
        if (x > span.from || x < span.to) fail("x " + std::to_string(x) + " lies off the street");
        if (std::abs(z) > kWallZ) fail("z " + std::to_string(z) + " lies off the road");
    };

    // The fighter's start marker.
    const bool hasStart = r.at("start", [&] {
        if (!r.expectObject()) return;
        json marker = {{"name", "PlayerSpawnPoint"}};
        if (!r.at("position", [&] {
                if (auto v = numbers(r, 3)) {
                    marker["position"] = *v;
                    onStage((*v)[0], (*v)[2]);
                }
            }))
            r.fail("position", "missing");
        if (auto v = numbers(r, "rotation", 3, false, Range{-360, 360})) marker["rotation"] = *v;
        r.at("spawnPlayer", [&] {
            std::string spawn;
            if (r.read(spawn) && !spawn.empty() && templateExists(r, spawn))
                marker["components"] = {{{"type", "PlayerSpawnPoint"}, {"defaultPlayerPrefab", spawn}}};
        });
        r.checkUnknownKeys();
        children.push_back(marker);
        waveSystem["PlayerPosition"] = rootName + "/PlayerSpawnPoint";
    });
    if (!hasStart) r.fail("start", "missing");

    // The waves: their units (hidden by the wave system until each wave starts) and areas.
    json waves = json::array();
    const std::size_t waveCount = level.contains("waves") ? level["waves"].size() : 0;
    listOf(r, "waves", true, true, [&](std::size_t i) {
        if (!r.expectObject()) return;
        const std::string objName = "Wave" + std::to_string(i + 1);
        std::string label;
        r.field("name", label);
        json waveObject = {{"name", objName}, {"children", json::array()}};
        json record = {{"WaveName", label.empty() ? objName : label}, {"EnemyList", json::array()}};
        const bool hasArea = r.object("area", [&] {
            float x = 0, width = 0;
            const bool hasX = r.require("x", x, kMetres);
            bool hasWidth = r.require("width", width, kSize);
            if (hasWidth && width <= 0) {
                r.fail("width", "must be above 0");
                hasWidth = false;
            }
            if (!hasX || !hasWidth) return;
            onStage(x, 0, "x");
            // Switched on by the wave system: first as the camera's bound, then, once the
            // wave is cleared, as the trigger that starts the next wave.
            waveObject["children"].push_back(
                {{"name", "Area"},
                 {"layer", "Trigger"},
                 {"active", false},
                 {"position", {x, 2, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"enabled", false}, {"size", {width, 4, 2 * kWallZ}}}}}});
            record["AreaCollider"] = rootName + "/" + objName + "/Area";
        });
        if (!hasArea && i + 1 < waveCount) r.fail("area", "missing: without it wave " + std::to_string(i + 2) + " never starts");
        listOf(r, "enemies", true, true, [&](std::size_t e) {
            if (!r.expectObject()) return;
            std::string tmpl;
            bool known = false;
            if (!r.at("template", [&] { known = r.read(tmpl) && templateExists(r, tmpl); })) r.fail("template", "missing");
            std::string name;
            r.field("name", name);
            if (name.empty()) name = tmpl + std::to_string(e + 1);
            json unit = {{"template", tmpl}, {"name", name}};
            if (!r.at("position", [&] {
                    if (auto v = numbers(r, 2)) {
                        unit["position"] = {(*v)[0], 0, (*v)[1]};
                        onStage((*v)[0], (*v)[1]);
                    }
                }))
                r.fail("position", "missing");
            r.at("with", [&] {
                if (!r.node().is_object()) r.fail("expected {\"parameter\": value}");
                else unit["with"] = r.node();
            });
            r.at("set", [&] {
                if (!r.node().is_object()) r.fail("expected {\"ComponentType\": {fields}}");
                else unit["set"] = r.node();
            });
            r.checkUnknownKeys();
            if (!known) return;
            waveObject["children"].push_back(unit);
            record["EnemyList"].push_back(rootName + "/" + objName + "/" + name);
        });
        r.checkUnknownKeys();
        children.push_back(waveObject);
        waves.push_back(record);
    });
    waveSystem["EnemyWaves"] = waves;

    json coins = {{"name", "Coins"}, {"children", json::array()}};
    if (listOf(r, "coins", false, false, [&](std::size_t i) {
            auto v = numbers(r, 2);
            if (!v) return;
            onStage((*v)[0], (*v)[1]);
            coins["children"].push_back(
                {{"name", "Coin" + std::to_string(i)},
                 {"tag", "Coin"},
                 {"layer", "Coin"},
                 {"position", {(*v)[0], 0.7, (*v)[1]}},
                 {"rotation", {90, 0, 0}},
                 {"components",
                  {{{"type", "MeshRenderer"}, {"primitive", "cylinder"}, {"size", {0.5, 0.06, 0.5}}, {"_Color", "#F0C43C"}},
                   {{"type", "SphereCollider"}, {"radius", 0.45}, {"isTrigger", true}}}}});
        }))
        children.push_back(coins);

    // Things lying on the road: weapons and first-aid boxes to pick up, crates and bins to
    // break, each at [x, z] on the road.
    json items = {{"name", "Items"}, {"children", json::array()}};
    if (listOf(r, "items", false, false, [&](std::size_t i) {
            if (!r.expectObject()) return;
            std::string name;
            bool known = false;
            if (!r.at("template", [&] { known = r.read(name) && templateExists(r, name); })) r.fail("template", "missing");
            std::optional<std::vector<float>> at;
            if (!r.at("position", [&] {
                    at = numbers(r, 2);
                    if (at) onStage((*at)[0], (*at)[1]);
                }))
                r.fail("position", "missing");
            r.checkUnknownKeys();
            if (!known || !at) return;
            items["children"].push_back({{"template", name},
                                         {"name", "Item" + std::to_string(i)},
                                         {"position", {(*at)[0], 0.05, (*at)[1]}}});
        }))
        children.push_back(items);

    // Barriers that narrow the road or stand in it (roadworks, a broken-down van): a box that
    // units cannot pass, from x "from" to x "to" and across z "z" = [near edge, far edge].
    json barriers = {{"name", "Barriers"}, {"children", json::array()}};
    if (listOf(r, "barriers", false, false, [&](std::size_t i) {
            if (!r.expectObject()) return;
            float from = 0, to = 0, height = 1.0f;
            std::string color = "#D8742A";
            const bool hasFrom = r.require("from", from), hasTo = r.require("to", to);
            auto z = numbers(r, "z", 2, true);
            r.field("height", height);
            r.field("color", color);
            r.checkUnknownKeys();
            if (!hasFrom || !hasTo || !z) return;
            if (from <= to) return r.fail("from", "must lie beyond \"to\" along the street (towards +x)");
            if ((*z)[1] <= (*z)[0]) return r.fail("z", "expected [lower z, higher z]");
            if (height <= 0) return r.fail("height", "must be above 0");
            onStage(from, (*z)[0], "from");
            onStage(to, (*z)[1], "to");
            const float cx = (from + to) / 2, cz = ((*z)[0] + (*z)[1]) / 2;
            const float sx = from - to, sz = (*z)[1] - (*z)[0];
            json barrier = box("Barrier" + std::to_string(i), {cx, height / 2, cz}, {sx, height, sz}, color);
            barrier["layer"] = "Environment";
            // Taller than it looks, so nobody is knocked over it.
            barrier["components"].push_back({{"type", "BoxCollider"}, {"size", {sx, 4, sz}}, {"center", {0, 2 - height / 2, 0}}});
            barriers["children"].push_back(barrier);
        }))
        children.push_back(barriers);

    json kills = {{"name", "KillVolumes"}, {"children", json::array()}};
    if (listOf(r, "killVolumes", false, false, [&](std::size_t i) {
            if (!r.expectObject()) return;
            auto pos = numbers(r, "position", 3, true);
            auto size = numbers(r, "size", 3, true, kSize);
            r.checkUnknownKeys();
            if (!pos || !size) return;
            kills["children"].push_back(
                {{"name", "KillVolume" + std::to_string(i)},
                 {"layer", "Trigger"},
                 {"position", *pos},
                 {"components",
                  {{{"type", "BoxCollider"}, {"size", *size}, {"isTrigger", true}},
                   {{"type", "KillBox"}, {"RestartOnPlayerKill", true}, {"RestartOnEnemyKill", false}}}}});
        }))
        children.push_back(kills);

    r.at("objects", [&] {
        if (r.expectList()) children.push_back({{"name", "Extras"}, {"children", r.node()}});
    });

    r.checkUnknownKeys();
    if (!done()) return std::nullopt;
    return json{{"name", rootName}, {"components", {waveSystem}}, {"children", children}};
}

GameObject* LevelLoader::load(Scene& scene, std::string_view name, GameObject* parent, std::vector<std::string>& errors) {
    const std::string resource = "levels/" + std::string(name);
    const std::string where = "content/" + resource + ".json";
    std::string error;
    const json* file = Resources::json(resource, &error);
    if (!file) {
        errors.push_back(!Resources::path(resource, ".json") ? where + ": no such level file" : error);
        return nullptr;
    }
    auto root = expand(*file, std::string(name), where, errors);
    if (!root) return nullptr;
    auto built = SceneLoader::build(scene, json{{"version", 1}, {"objects", json::array({*root})}}, where, errors);
    if (!built || built->size() != 1) return nullptr;
    GameObject* level = built->front();
    if (parent) level->transform().setParent(&parent->transform(), false);
    scene.attach(level);
    return level;
}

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
    built_ = true;
    if (level.empty()) {
        ContentErrors::report("No level named in the LevelLoader of " + gameObject().name);
        return;
    }
    std::vector<std::string> errors;
    if (!load(gameObject().scene(), level, &gameObject(), errors)) ContentErrors::report(errors);
}

void LevelLoader::reflect(Reflector& r) { r.field("level", level); }

BB_COMPONENT(LevelLoader, "LevelLoader");

}  // namespace bb
