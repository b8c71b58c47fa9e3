/*
 * Turns a level's JSON description into live scene objects. load fetches the file, expand checks
 * it and writes it out as an ordinary scene description with one root, and SceneLoader builds that
 * tree, which is then parented and attached. expand reads the street kit first and the street
 * next, because the street's span is what later positions are checked against, and it fills in the
 * wave system's fields as it goes. Problems are collected in one error list instead of stopping at
 * the first, but a single one is enough to yield no level. As a component it loads its named level
 * once, on creation.
 */
#include "level/LevelLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>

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

// The world around a street: metres past its ends, depth either side, floor and ceiling.
constexpr float kWorldMargin = 10.0f;
constexpr float kWorldDepth = 20.0f;
constexpr float kWorldFloor = -10.0f;
constexpr float kWorldCeiling = 50.0f;

// The brace depth matters in these literals: nlohmann::json turns a list of string-keyed pairs
// into an object, and one more pair of braces makes an array holding that object. "components" has
// to be an array even with a single entry, since a caller may push a second component onto it, as
// the barriers do.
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
    // Presence and validity are separate: the result is true for a member that exists but failed
    // its checks, so callers that append a container on true still rely on the reader's errors to
    // reject the level. The empty test asks is_array first, which leaves a wrongly typed member to
    // be dealt with by elements().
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
// The span needs its own limit because kMetres bounds each end separately: from 2000 to -2000
// passes both range checks and would still be a 4000 m street.
constexpr float kLongestStreet = 2000;

// The current node as exactly n numbers.
std::optional<std::vector<float>> numbers(JsonReader& r, std::size_t n, Range range = kMetres) {
    // The exact size is checked before reading, so callers may index the result up to n - 1
    // without a further test.
    if (!r.node().is_array() || r.node().size() != n) {
        r.fail("expected a list of " + std::to_string(n) + " numbers");
        return std::nullopt;
    }
    std::vector<float> out(n);
    bool good = true;
    // The read stands on the left of && so that it runs for each element even after one has
    // failed; swapped, the first bad number would hide the errors of those behind it.
    r.elements([&](std::size_t i) { good = r.read(out[i], range) && good; });
    return good ? std::optional(out) : std::nullopt;
}

// A required member of n numbers.
std::optional<std::vector<float>> numbers(JsonReader& r, std::string_view key, std::size_t n, bool required,
                                          Range range = kMetres) {
    std::optional<std::vector<float>> out;
    // An absent optional member gives nullopt without an error, and a malformed one gives nullopt
    // with an error, so a caller that needs to tell them apart has to look at the reader and not
    // at the result.
    if (!r.at(key, [&] { out = numbers(r, n, range); }) && required) r.fail(key, "missing");
    return out;
}

// The current node names an object template.
bool templateExists(JsonReader& r, const std::string& name) {
    // An empty name gets its own message, as the general one would print a pair of empty quotes.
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

// The street kit, content/templates/StreetKit.json: the pieces of every street and the
// measures that place the pieces whose number follows a street's length. The loader reads
// these from the template's parameters and fills the parameters that follow the length.
struct StreetKit {
    // Default colours, which a level's "palette" may override one by one.
    std::string road, pavement, skyline;
    float beyond = 0, backyardsBeyond = 0;
    float wallZ = 0, wallThickness = 0, wallHeight = 0;
    // dashStep, like skylineStep, is negative because the street is laid out towards -x, whereas
    // lampSpacing is a positive distance that buildStreet subtracts.
    float dashStart = 0, dashStep = 0, dashEndMargin = 0;
    float lampSpacing = 0, lampStart = 0, lampEndMargin = 0;
    std::vector<std::string> buildingRow;
    // Width of each building template along x, by template name. A template without an entry here
    // cannot be put in a row, because the width decides where the next building starts.
    std::map<std::string, float, std::less<>> buildingWidths;
    float buildingGap = 0, buildingStart = 0, buildingEndMargin = 0, quayBuildingMargin = 0;
    json building;
    std::vector<std::array<std::string, 3>> facades;
    std::vector<float> skylineHeights;
    float skylineStart = 0, skylineStep = 0, skylineEndMargin = 0, skylineZ = 0, skylineRowStep = 0;
    int skylineRows = 0;
    json car;
    std::vector<std::string> carPaints;
    json prop;
    int propRows = 0;
    float propRowStep = 0;
    json quayEdge, water;
    std::string where;  ///< the kit's file, for errors about it found while reading a level
};

// The names below must match what buildStreet puts in its "with" object. readStreetKit demands
// that the template declares each of them, and allows null as a parameter's value for these alone.
constexpr const char* kStreetKit = "StreetKit";
// The kit's parameters the loader fills from the level's length.
constexpr std::array<const char*, 21> kFilledByLoader{
    "middle",  "length", "stageMiddle", "stageLength", "backyardsMiddle", "backyardsLength", "firstDash",
    "dashes",  "firstLamp", "lamps",   "lampStep",    "startWallX",     "wallY",           "farWallZ",
    "nearWallZ", "across", "roadEnd", "stageEnd",    "buildingPieces", "cars",            "props"};

// An object placed by the loader: a JSON object whose "position" holds 3 numbers.
bool placedPiece(JsonReader& r, json& out) {
    if (!r.expectObject()) return false;
    // A missing position becomes null, so the is_array test below covers both absent and mistyped.
    // Checking the three numbers here lets movedBy and the prop rows call get<float>() later,
    // which would throw on a string.
    const json& p = r.node().contains("position") ? r.node()["position"] : json();
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
        r.fail("position", "expected a list of 3 numbers");
        return false;
    }
    out = r.node();
    return true;
}

// A list of colour strings, not empty.
void colours(JsonReader& r, std::vector<std::string>& out) {
    if (!r.expectList()) return;
    // buildStreet picks paints with i % size, so an empty list would mean a division by zero.
    if (r.node().empty()) return r.fail("must not be empty");
    r.elements([&](std::size_t) {
        std::string c;
        if (r.read(c)) out.push_back(c);
    });
}

// Reads and checks the whole kit. It returns a kit only when no error was recorded, and
// buildStreet leans on that: lists it takes a remainder by are not empty, steps have the right
// sign, and placed pieces have a numeric position.
std::optional<StreetKit> readStreetKit(std::vector<std::string>& errors) {
    std::string error;
    const json* file = Resources::templateJson(kStreetKit, &error);
    if (!file) {
        errors.push_back("content/templates/" + std::string(kStreetKit) + ".json: " + error);
        return std::nullopt;
    }
    StreetKit kit;
    kit.where = Resources::templatePath(kStreetKit).value_or(kStreetKit);
    JsonReader r(*file, kit.where);
    // The upper limit of kBackwards is below zero because these steps are added in loops that run
    // towards -x; a step of 0 or above would keep such a loop from reaching its end.
    constexpr Range kAlong{0, 500}, kBackwards{-100, -0.1};
    auto number = [&](const char* key, float& v, Range range) { r.require(key, v, range); };
    // `templated`: the piece is a copy of a template, which it names.
    auto piece = [&](const char* key, json& v, bool templated = false) {
        if (!r.at(key, [&] {
                if (!placedPiece(r, v) || !templated) return;
                std::string name;
                if (!r.at("template", [&] { r.read(name) && templateExists(r, name); })) r.fail("template", "missing");
            }))
            r.fail(key, "missing");
    };
    // object() reports whether "params" is there, while faults inside it are recorded on the
    // reader, which is why both hasParams and r.ok() are consulted further down.
    const bool hasParams = r.object("params", [&] {
        r.require("road", kit.road);
        r.require("pavement", kit.pavement);
        r.require("skyline", kit.skyline);
        number("beyond", kit.beyond, kAlong);
        number("backyardsBeyond", kit.backyardsBeyond, kAlong);
        number("wallZ", kit.wallZ, Range{0.5, 50});
        number("wallThickness", kit.wallThickness, Range{0.01, 10});
        number("wallHeight", kit.wallHeight, Range{0.1, 100});
        number("dashStart", kit.dashStart, kAlong);
        number("dashStep", kit.dashStep, kBackwards);
        number("dashEndMargin", kit.dashEndMargin, kAlong);
        // The floor of 3 m keeps the number of lamps bounded. A level's own "lampSpacing" is held
        // to the same range.
        number("lampSpacing", kit.lampSpacing, Range{3, 1000});
        number("lampStart", kit.lampStart, kAlong);
        number("lampEndMargin", kit.lampEndMargin, kAlong);
        if (!r.object("buildingWidths", [&] {
                r.members([&](const std::string& name) {
                    float w = 0;
                    // The width is what moves the building loop forward. With a gap of 0 allowed,
                    // a width of 0 would leave it standing still, hence the minimum of 0.5.
                    if (r.read(w, Range{0.5, 100})) kit.buildingWidths[name] = w;
                });
            }))
            r.fail("buildingWidths", "missing");
        // Has to come after "buildingWidths", since each name is looked up in the widths already
        // read; the other way round, valid names would be refused.
        listOf(r, "buildingRow", true, true, [&](std::size_t) {
            std::string name;
            if (!r.read(name) || !templateExists(r, name)) return;
            if (!kit.buildingWidths.contains(name)) return r.fail("no width for \"" + name + "\" in \"buildingWidths\"");
            kit.buildingRow.push_back(name);
        });
        number("buildingGap", kit.buildingGap, Range{0, 100});
        number("buildingStart", kit.buildingStart, kAlong);
        number("buildingEndMargin", kit.buildingEndMargin, kAlong);
        number("quayBuildingMargin", kit.quayBuildingMargin, kAlong);
        piece("building", kit.building);
        listOf(r, "facades", true, true, [&](std::size_t) {
            // The size test guards f[0] to f[2] below, because reading into a vector would accept
            // a list of another length.
            if (!r.node().is_array() || r.node().size() != 3) return r.fail("expected [wall, trim, awning] colours");
            std::vector<std::string> f;
            if (r.read(f)) kit.facades.push_back({f[0], f[1], f[2]});
        });
        listOf(r, "skylineHeights", true, true, [&](std::size_t) {
            float h = 0;
            if (r.read(h, Range{0.1, 500})) kit.skylineHeights.push_back(h);
        });
        number("skylineStart", kit.skylineStart, kAlong);
        number("skylineStep", kit.skylineStep, kBackwards);
        number("skylineEndMargin", kit.skylineEndMargin, kAlong);
        number("skylineZ", kit.skylineZ, kMetres);
        // At least 1, because the row of a skyline block is k % skylineRows. propRows is a divisor
        // in the same way.
        r.require("skylineRows", kit.skylineRows, Range{1, 100});
        number("skylineRowStep", kit.skylineRowStep, Range{-100, 100});
        // The car must name an existing template because buildStreet keeps that name. "building"
        // and "prop" are read without this demand, as their template is replaced for each piece
        // placed.
        piece("car", kit.car, true);
        if (!r.at("carPaints", [&] { colours(r, kit.carPaints); })) r.fail("carPaints", "missing");
        piece("prop", kit.prop);
        r.require("propRows", kit.propRows, Range{1, 100});
        number("propRowStep", kit.propRowStep, Range{-100, 100});
        piece("quayEdge", kit.quayEdge);
        piece("water", kit.water);
        for (const char* key : kFilledByLoader)
            if (!r.at(key, [] {})) r.fail(key, "missing: the level loader fills it from the street's length");
        // A null marks a parameter that still needs a value. One outside the loader's own list
        // would stay null in the finished street, so it is reported here, where the kit's file can
        // be named.
        for (const auto& [key, value] : r.node().items())
            if (value.is_null() && std::find(kFilledByLoader.begin(), kFilledByLoader.end(), key) == kFilledByLoader.end())
                r.fail(key, "needs a value: the level loader fills only its own parameters");
    });
    if (!hasParams) r.fail("params", "missing");
    errors.insert(errors.end(), r.errors().begin(), r.errors().end());
    if (!r.ok()) return std::nullopt;
    return kit;
}

// A stretch along x that runs towards -x, so from is the larger number: from 10 to -50 is a street
// 60 m long.
struct StreetSpan {
    float from = 0, to = 0;
};

// A piece of the kit placed with its x moved by `dx`.
json movedBy(json piece, float dx) {
    // The piece is taken by value, so the kit's copy stays as it was for the next placement.
    // Adding dx instead of assigning it keeps an offset in the kit: a piece at x 1 moved by -20
    // ends at -19.
    piece["position"][0] = piece["position"][0].get<float>() + dx;
    return piece;
}

// The street, read at the level's "street": the kit's template with the level's values.
json buildStreet(JsonReader& r, StreetSpan span, const StreetKit& kit) {
    // Relies on the caller having checked the span, so the length is positive. Fields are read
    // from the reader's current node, which must be the "street" object; its unknown keys are
    // checked by the caller afterwards.
    const float length = span.from - span.to;
    const float cx = (span.from + span.to) / 2;
    // Stays empty when the level gives no "ends", and the street then gets walls.
    std::string ends;
    r.at("ends", [&] {
        if (r.read(ends) && ends != "walls" && ends != "quay") r.fail("expected \"walls\" or \"quay\"");
    });
    const bool quay = ends == "quay";
    // The drawn street: past the start wall always, past the far end unless it is a quay.
    const float drawnFrom = span.from + kit.beyond, drawnTo = quay ? span.to : span.to - kit.beyond;
    // With a span from 10 to -50 and beyond 10, a walled street is drawn from 20 to -60: length
    // 80, middle -20. As a quay it stops at -50: length 70, middle -15.
    const float drawnLength = drawnFrom - drawnTo, drawnCx = (drawnFrom + drawnTo) / 2;

    // The ground's colours; a belt paints its streets its own way (a tarred roof, a quay at night).
    std::string asphalt = kit.road, pavement = kit.pavement, skyline = kit.skyline;
    r.object("palette", [&] {
        r.field("road", asphalt);
        r.field("pavement", pavement);
        r.field("skyline", skyline);
        r.checkUnknownKeys();
    });

    json with = {{"road", asphalt}, {"pavement", pavement}, {"middle", drawnCx}, {"length", drawnLength}};
    // At a quay the land, and the buildings on it, stop at the water.
    const float landEnd = quay ? span.to : drawnTo - kit.backyardsBeyond;
    // Carrying on with that walled street and backyardsBeyond 20, the land runs from 40 to -80, so
    // its middle is -20 and its length 120. At the quay it runs from 40 to -50, giving -5 and 90.
    with["backyardsMiddle"] = (drawnFrom + kit.backyardsBeyond + landEnd) / 2;
    with["backyardsLength"] = drawnFrom + kit.backyardsBeyond - landEnd;
    int dashes = 0;
    // Counted by stepping, with the end excluded. From 20 to -20 with start 2, step -4 and margin
    // 2, x takes 18, 14 and so on to -14, which is 9 dashes; -18 is not above -18.
    for (float x = drawnFrom - kit.dashStart; x > drawnTo + kit.dashEndMargin; x += kit.dashStep) ++dashes;
    with["firstDash"] = drawnFrom - kit.dashStart;
    with["dashes"] = dashes;

    // What the fighters stand on and the invisible limits of the stage.
    with["stageMiddle"] = cx;
    with["stageLength"] = length;
    with["wallY"] = kit.wallHeight / 2;
    // Half the thickness is added outwards so that the inner face lies on wallZ. With wallZ 5 and
    // thickness 1 the centres are at -5.5 and 5.5 and the faces at -5 and 5, the same limit that
    // onStage applies to z.
    with["farWallZ"] = -kit.wallZ - kit.wallThickness / 2;
    with["nearWallZ"] = kit.wallZ + kit.wallThickness / 2;
    with["across"] = 2 * kit.wallZ;
    with["startWallX"] = span.from + kit.wallThickness / 2;
    // Created as arrays because one of the two stays empty, and a default json value would be
    // passed on as null instead of an empty list.
    json roadEnd = json::array(), stageEnd = json::array();
    if (quay) {
        roadEnd.push_back(movedBy(kit.quayEdge, span.to));
        roadEnd.push_back(movedBy(kit.water, span.to));
    } else {
        stageEnd.push_back(collider("WallEnd", "Environment", {span.to - kit.wallThickness / 2, kit.wallHeight / 2, 0},
                                    {kit.wallThickness, kit.wallHeight, 2 * kit.wallZ}));
    }
    with["roadEnd"] = roadEnd;
    with["stageEnd"] = stageEnd;

    json buildings = json::array();
    std::vector<std::string> kinds = kit.buildingRow;
    bool kindsGiven = false;
    listOf(r, "buildings", false, true, [&](std::size_t) {
        // The first element throws out the kit's row, so a level's list replaces it and does not
        // extend it. Clearing inside the callback leaves the kit's row alone when "buildings" is
        // absent.
        if (!kindsGiven) kinds.clear();
        kindsGiven = true;
        std::string name;
        if (!r.read(name) || !templateExists(r, name)) return;
        if (!kit.buildingWidths.contains(name))
            return r.fail("no width for \"" + name + "\" in the street kit's \"buildingWidths\" (" + kit.where + ")");
        kinds.push_back(name);
    });
    std::vector<std::array<std::string, 3>> facades = kit.facades;
    bool coloursGiven = false;
    listOf(r, "colors", false, true, [&](std::size_t) {
        // Same replacement as for the kinds: the level's colours take the place of the kit's as
        // soon as one element is seen.
        if (!coloursGiven) facades.clear();
        coloursGiven = true;
        if (!r.node().is_array() || r.node().size() != 3) return r.fail("expected [wall, trim, awning] colours");
        std::vector<std::string> f;
        if (r.read(f)) facades.push_back({f[0], f[1], f[2]});
    });
    // Either list can be empty here if each entry the level gave was rejected. The remainders
    // below would then divide by zero, so the row is skipped; the errors already recorded reject
    // the level anyway.
    if (!kinds.empty() && !facades.empty()) {
        std::size_t i = 0;
        // x is the edge of the next building nearest the start, not its centre. With x 20, width 8
        // and gap 1 the building is centred at 16 and the next one starts at 11.
        for (float x = drawnFrom + kit.buildingStart; x > drawnTo - kit.buildingEndMargin; ++i) {
            const std::string& kind = kinds[i % kinds.size()];
            // The lookup cannot miss: names from the kit and names from the level were both
            // checked against buildingWidths before they were added.
            const float w = kit.buildingWidths.find(kind)->second;
            // Tests the far edge, so no building straddles the limit. With the quay at -50 and
            // margin 2, a 10 m building starting at -44 would reach -54, past -52, and the row
            // ends there.
            if (quay && x - w < span.to - kit.quayBuildingMargin) break;
            // Kinds and facades cycle independently, so 3 kinds with 4 facades repeat a pairing
            // only after 12 buildings.
            const auto& [wall, trim, awning] = facades[i % facades.size()];
            json building = movedBy(kit.building, x - w / 2);
            building["template"] = kind;
            building["name"] = "Building" + std::to_string(i);
            building["set"] = {{"MeshRenderer", {{"_Color", wall}}},
                               {"Cornice:MeshRenderer", {{"_Color", trim}}},
                               {"Plinth:MeshRenderer", {{"_Color", trim}}},
                               {"Awning:MeshRenderer", {{"_Color", awning}}},
                               {"Awning/Front:MeshRenderer", {{"_Color", awning}}}};
            buildings.push_back(building);
            x -= w + kit.buildingGap;
        }
    }
    int k = 0;
    for (float x = drawnFrom + kit.skylineStart; x > drawnTo - kit.skylineEndMargin; x += kit.skylineStep, ++k) {
        // Heights and rows cycle separately too. With skylineZ -30, row step -5 and 2 rows, blocks
        // 0, 1, 2 stand at z -30, -35, -30. Both divisors were checked to be at least 1 when the
        // kit was read.
        const float h = kit.skylineHeights[k % kit.skylineHeights.size()];
        const float z = kit.skylineZ + kit.skylineRowStep * static_cast<float>(k % kit.skylineRows);
        buildings.push_back({{"template", "StreetSkyline"},
                             {"name", "Skyline" + std::to_string(k)},
                             {"position", {x, 0, z}},
                             {"with", {{"height", h}, {"middle", h / 2}, {"color", skyline}}}});
    }
    with["buildingPieces"] = buildings;

    float spacing = kit.lampSpacing;
    r.at("lampSpacing", [&] {
        float s = 0;
        if (r.read(s, Range{3, 1000})) spacing = s;
    });
    int lamps = 0;
    // From 20 to -60 with start 5, margin 5 and spacing 20, x takes 15, -5, -25 and -45, which
    // gives 4 lamps. The template gets the first position, the count and a negative step, so these
    // must be derived from the same numbers.
    for (float x = drawnFrom - kit.lampStart; x > drawnTo + kit.lampEndMargin; x -= spacing) ++lamps;
    with["firstLamp"] = drawnFrom - kit.lampStart;
    with["lamps"] = lamps;
    with["lampStep"] = -spacing;
    json cars = json::array();
    listOf(r, "cars", false, false, [&](std::size_t i) {
        float x = 0;
        bool placed = false;
        // The default paint follows the car's place in the list and "color" overrides it. An
        // explicit colour does not shift the paints of the cars after it.
        std::string paint = kit.carPaints[i % kit.carPaints.size()];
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
        json car = movedBy(kit.car, x);
        car["name"] = "Car" + std::to_string(i);
        car["set"] = {{"MeshRenderer", {{"_Color", paint}}}, {"Cabin:MeshRenderer", {{"_Color", paint}}}};
        cars.push_back(car);
    });
    with["cars"] = cars;
    json props = json::array();
    listOf(r, "props", false, false, [&](std::size_t i) {
        if (!r.expectObject()) return;
        std::string name;
        float x = 0;
        bool known = false;
        if (!r.at("template", [&] { known = r.read(name) && templateExists(r, name); })) r.fail("template", "missing");
        const bool placed = r.require("x", x, kMetres);
        r.checkUnknownKeys();
        // Tested only after the entry has been read to its end, so one bad field does not hide
        // problems in the others.
        if (!known || !placed) return;
        json prop = movedBy(kit.prop, x);
        // Centres the rows around the kit's own z. With 3 rows, props 0, 1, 2, 3 get row -1, 0, 1,
        // -1. The cast to int comes before the subtraction, which would otherwise wrap around in
        // unsigned arithmetic.
        const int row = static_cast<int>(i % static_cast<std::size_t>(kit.propRows)) - kit.propRows / 2;
        prop["position"][2] = prop["position"][2].get<float>() + kit.propRowStep * static_cast<float>(row);
        prop["template"] = name;
        prop["name"] = "Prop" + std::to_string(i);
        props.push_back(prop);
    });
    with["props"] = props;
    return {{"template", kStreetKit}, {"with", with}};
}

}  // namespace

// Checks a level and returns the scene description of its root, or nullopt if anything was
// reported; errors are appended to the caller's list. rootName also begins the object paths given
// to the wave system, so it must be the name the root is built with.
std::optional<json> LevelLoader::expand(const json& level, const std::string& rootName, const std::string& where,
                                        std::vector<std::string>& errors) {
    const auto kit = readStreetKit(errors);
    if (!kit) return std::nullopt;
    JsonReader r(level, where);
    // Hands the reader's errors to the caller. It appends a copy on each call, so a path through
    // this function should run it once, just before returning.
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
    // A time may be given for an untimed level as well and is stored, but the minimum of 1 second
    // applies to timed kinds: 0 passes for "ordinary" and fails for "bonus". Its absence matters
    // only when timed.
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
    // Must run before the start, waves, coins, items and barriers, because onStage compares their
    // positions with the span set here.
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
        // buildStreet consumes the remaining street fields, so the unknown-key check has to follow
        // it.
        children.push_back(buildStreet(r, span, *kit));
        r.checkUnknownKeys();
    });
    if (!hasStreet) r.fail("street", "missing");
    // A unit that leaves this box (fallen off the stage, thrown over a wall) is removed and
    // counted, so no level can be held open by a unit lost to the physics.
    waveSystem["worldBoundsMin"] = {span.to - kWorldMargin, kWorldFloor, -kWorldDepth};
    // For a street from 10 to -50 the box runs from x -60 to 20. It is taken from the level's span
    // and not from the longer drawn street.
    waveSystem["worldBoundsMax"] = {span.from + kWorldMargin, kWorldCeiling, kWorldDepth};
    // Reported at the current node, or at its member `key`.
    auto onStage = [&](float x, float z, std::string_view key = {}) {
        auto fail = [&](const std::string& problem) { key.empty() ? r.fail(problem) : r.fail(key, problem); };
        // Both ends count as on the street, and z exactly on the wall line counts as on the road.
        // x and z are tested separately, so a point can earn two errors.
        if (x > span.from || x < span.to) fail("x " + std::to_string(x) + " lies off the street");
        if (std::abs(z) > kit->wallZ) fail("z " + std::to_string(z) + " lies off the road");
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
            // An empty name is accepted and leaves the marker without a component; any other name
            // must be an existing template.
            if (r.read(spawn) && !spawn.empty() && templateExists(r, spawn))
                marker["components"] = {{{"type", "PlayerSpawnPoint"}, {"defaultPlayerPrefab", spawn}}};
        });
        r.checkUnknownKeys();
        children.push_back(marker);
        // This path must agree with the marker's name above, as the marker is referred to by path
        // and not by pointer.
        waveSystem["PlayerPosition"] = rootName + "/PlayerSpawnPoint";
    });
    if (!hasStart) r.fail("start", "missing");

    // The waves: their units (hidden by the wave system until each wave starts) and areas.
    json waves = json::array();
    // Taken before the loop because the check for a missing area needs to know whether another
    // wave follows.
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
            // kSize admits 0, which an area cannot use, so the lower limit is tightened here.
            // Clearing hasWidth stops the object from being made with a width already refused.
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
                 {"components", {{{"type", "BoxCollider"}, {"enabled", false}, {"size", {width, 4, 2 * kit->wallZ}}}}}});
            record["AreaCollider"] = rootName + "/" + objName + "/Area";
        });
        // The last wave may leave its area out, as there is nothing after it to start. In a level
        // of 3 waves, the first without an area is reported as keeping wave 2 from starting.
        if (!hasArea && i + 1 < waveCount) r.fail("area", "missing: without it wave " + std::to_string(i + 2) + " never starts");
        listOf(r, "enemies", true, true, [&](std::size_t e) {
            if (!r.expectObject()) return;
            std::string tmpl;
            bool known = false;
            if (!r.at("template", [&] { known = r.read(tmpl) && templateExists(r, tmpl); })) r.fail("template", "missing");
            std::string name;
            r.field("name", name);
            // The fallback name counts from 1 within the wave, and the final name is used twice,
            // for the unit and for its path in "EnemyList", so it has to be settled before both.
            if (name.empty()) name = tmpl + std::to_string(e + 1);
            json unit = {{"template", tmpl}, {"name", name}};
            if (!r.at("position", [&] {
                    if (auto v = numbers(r, 2)) {
                        // A level gives ground positions as [x, z]; the height is put in between,
                        // here 0, so index 1 of the pair becomes index 2 of the position.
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
            // The unit and its path are added together, so the list does not name a unit that was
            // dropped for its template.
            waveObject["children"].push_back(unit);
            record["EnemyList"].push_back(rootName + "/" + objName + "/" + name);
        });
        r.checkUnknownKeys();
        children.push_back(waveObject);
        waves.push_back(record);
    });
    waveSystem["EnemyWaves"] = waves;

    json coins = {{"name", "Coins"}, {"children", json::array()}};
    // The container is added whenever the key is present, even with an empty list; without the key
    // the level has no such object at all.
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
            // Also keeps at from being dereferenced when the position was missing or malformed.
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
            // Read without a range, unlike the other positions; the onStage calls below hold both
            // ends to the street's span.
            const bool hasFrom = r.require("from", from), hasTo = r.require("to", to);
            auto z = numbers(r, "z", 2, true);
            r.field("height", height);
            r.field("color", color);
            r.checkUnknownKeys();
            if (!hasFrom || !hasTo || !z) return;
            // The order is enforced before any size is taken, so sx and sz below come out
            // positive. From -10 to -14 gives a box 4 m long centred at -12.
            if (from <= to) return r.fail("from", "must lie beyond \"to\" along the street (towards +x)");
            if ((*z)[1] <= (*z)[0]) return r.fail("z", "expected [lower z, higher z]");
            if (height <= 0) return r.fail("height", "must be above 0");
            // Two opposite corners are enough: between them they test both x ends and both z
            // edges, so a box that passes lies wholly on the road.
            onStage(from, (*z)[0], "from");
            onStage(to, (*z)[1], "to");
            const float cx = (from + to) / 2, cz = ((*z)[0] + (*z)[1]) / 2;
            const float sx = from - to, sz = (*z)[1] - (*z)[0];
            json barrier = box("Barrier" + std::to_string(i), {cx, height / 2, cz}, {sx, height, sz}, color);
            // The collider's centre is relative to the box, which itself sits at height / 2. For
            // height 1 the offset is 1.5 above a centre at 0.5, so the collider is centred at 2
            // and reaches from the ground to 4 m.
            barrier["layer"] = "Environment";
            // Taller than it looks, so nobody is knocked over it.
            barrier["components"].push_back({{"type", "BoxCollider"}, {"size", {sx, 4, sz}}, {"center", {0, 2 - height / 2, 0}}});
            barriers["children"].push_back(barrier);
        }))
        children.push_back(barriers);

    json kills = {{"name", "KillVolumes"}, {"children", json::array()}};
    if (listOf(r, "killVolumes", false, false, [&](std::size_t i) {
            if (!r.expectObject()) return;
            // Not passed to onStage, so a volume may lie beside or below the road; the position is
            // bounded by kMetres alone. Unlike coins and items, it takes its height from the
            // level.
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
        // Copied as it stands, with no check of its entries here beyond their being a list; they
        // go to SceneLoader along with the rest of the tree.
        if (r.expectList()) children.push_back({{"name", "Extras"}, {"children", r.node()}});
    });

    // Comes after the last top-level field has been read, since a field handled below this line
    // would be taken for an unknown one.
    r.checkUnknownKeys();
    if (!done()) return std::nullopt;
    // The wave system goes on the root itself and is written last, once the sections above have
    // filled it in.
    return json{{"name", rootName}, {"components", {waveSystem}}, {"children", children}};
}

// Returns the level's root, or null with the reasons appended to errors. A level that fails its
// checks is turned down before SceneLoader is called.
GameObject* LevelLoader::load(Scene& scene, std::string_view name, GameObject* parent, std::vector<std::string>& errors) {
    const std::string resource = "levels/" + std::string(name);
    const std::string where = "content/" + resource + ".json";
    std::string error;
    const json* file = Resources::json(resource, &error);
    if (!file) {
        // Separates a level that does not exist from one that was found but could not be read, for
        // which the message from Resources is kept.
        errors.push_back(!Resources::path(resource, ".json") ? where + ": no such level file" : error);
        return nullptr;
    }
    auto root = expand(*file, std::string(name), where, errors);
    if (!root) return nullptr;
    // Wrapped as a scene file with a single object, which is why exactly one built object is
    // expected back.
    auto built = SceneLoader::build(scene, json{{"version", 1}, {"objects", json::array({*root})}}, where, errors);
    if (!built || built->size() != 1) return nullptr;
    GameObject* level = built->front();
    // Parented before it is attached, so that the scene receives the level already in its place in
    // the hierarchy.
    if (parent) level->transform().setParent(&parent->transform(), false);
    scene.attach(level);
    return level;
}

std::vector<std::string> LevelLoader::levelNames() {
    std::vector<std::string> names;
    std::error_code ec;
    const auto folder = std::filesystem::path(Resources::root()) / "levels";
    // With the error_code overload a folder that cannot be opened yields an end iterator, so the
    // result is an empty list and not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order; sorting gives callers the same sequence on each
    // platform. The order is by character, so "level10" comes before "level2".
    std::sort(names.begin(), names.end());
    return names;
}

void LevelLoader::onCreate() {
    if (built_) return;
    // Set before loading, so a repeated call builds no second copy, and a level that failed is not
    // tried again by this component.
    built_ = true;
    if (level.empty()) {
        ContentErrors::report("No level named in the LevelLoader of " + gameObject().name);
        return;
    }
    std::vector<std::string> errors;
    // The component's own object becomes the parent of the level. A failure is reported with the
    // collected errors, and the object stays without a level.
    if (!load(gameObject().scene(), level, &gameObject(), errors)) ContentErrors::report(errors);
}

void LevelLoader::reflect(Reflector& r) { r.field("level", level); }

BB_COMPONENT(LevelLoader, "LevelLoader");

}  // namespace bb
