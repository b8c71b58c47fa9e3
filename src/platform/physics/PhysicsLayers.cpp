/*
 * Keeps the layer names and a matrix of collision masks, and fills them from JSON. load(), parse()
 * and loadContent() obtain a document in their own way and pass it to fromDocument(), which has
 * read() check it and handles the errors. A result comes out only when the document had no errors,
 * so callers never see half-read layers. loadContent() also replaces the one program-wide instance
 * and copies its names to the scene's layers.
 */
#include "physics/PhysicsLayers.h"

#include "data/JsonReflect.h"
#include "data/Resources.h"
#include "log/Log.h"
#include "scene/Layers.h"

namespace bb {

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    matrix_.fill(kAllLayers);
}

int PhysicsLayers::layer(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::name(int layer) const {
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return names_[static_cast<std::size_t>(layer)];
}

LayerMask PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (std::string_view n : names) {
        int l = layer(n);
        if (l < 0)
            log::error("physics: no layer named \"", n, "\"");
        else
            m |= 1u << l;
    }
    return m;
}

// Writes both rows to keep the matrix symmetric, so collide(a, b) equals collide(b, a). Numbers
// wrap to 0..31: 33 acts as layer 1.
void PhysicsLayers::setCollide(int a, int b, bool on) {
    auto set = [&](int x, int y) {
        LayerMask& row = matrix_[static_cast<std::size_t>(x & 31)];
        row = on ? (row | (1u << (y & 31))) : (row & ~(1u << (y & 31)));
    };
    set(a, b);
    set(b, a);
}

std::optional<PhysicsLayers> PhysicsLayers::fromDocument(const std::optional<nlohmann::json>& doc,
                                                         const std::string& parseProblem,
                                                         const std::string& fileName, std::string* error,
                                                         bool logProblems) {
    // Starts with the parse problem so that there is an error to report when no document came.
    // With a document, read() supplies the errors instead.
    std::vector<std::string> errors{parseProblem};
    std::optional<PhysicsLayers> layers;
    if (doc) {
        errors.clear();
        layers = read(*doc, fileName, errors);
    }
    if (layers) return layers;
    if (logProblems)
        for (const std::string& e : errors) log::error(e);
    // front() needs at least one entry, so read() must leave an error whenever it returns nothing.
    if (error) *error = errors.front();
    return std::nullopt;
}

std::optional<PhysicsLayers> PhysicsLayers::load(const std::string& path, std::string* error) {
    std::string problem;
    auto doc = readJsonFile(path, &problem);
    return fromDocument(doc, problem, path, error, true);
}

std::optional<PhysicsLayers> PhysicsLayers::parse(std::string_view text, const std::string& fileName,
                                                  std::string* error) {
    std::string problem;
    auto doc = parseJson(text, fileName, &problem);
    return fromDocument(doc, problem, fileName, error, true);
}

std::optional<PhysicsLayers> PhysicsLayers::read(const nlohmann::json& doc, const std::string& fileName,
                                                 std::vector<std::string>& errors) {
    JsonReader r(doc, fileName);
    PhysicsLayers out;
    // Drops the constructor's "Default", which would make the file's own first entry a duplicate
    // and would hide a file that fails to name layer 0.
    out.names_[0].clear();
    if (r.version(1)) {
        const bool listed = r.at("layers", [&] {
            // Checked before the elements are visited, because their index goes straight into the
            // 32 slots of names_.
            if (r.node().is_array() && r.node().size() > std::size_t(kLayerCount))
                return r.fail("at most 32 layers, found " + std::to_string(r.node().size()));
            r.elements([&](std::size_t i) {
                std::string n;
                if (!r.read(n)) return;
                // The lookup sees the entries stored so far. Empty names may repeat, which lets a
                // file leave gaps between numbered layers.
                if (!n.empty() && out.layer(n) >= 0) r.fail("duplicate layer name \"" + n + "\"");
                out.names_[i] = n;
            });
            if (out.names_[0] != "Default") r.fail("0", "layer 0 must be \"Default\"");
        });
        if (!listed) r.fail("layers", "missing");
        r.field("gravity", out.gravity);
        // Has to follow "layers", since the pairs are looked up among the names just read.
        r.list("ignoreCollisions", [&](std::size_t) {
            if (!r.node().is_array() || r.node().size() != 2) return r.fail("expected a pair of layer names");
            // A side that cannot be read or found stays at -1, and the pair is then not applied.
            // For layers 3 and 5, setCollide() clears bit 5 of row 3 and bit 3 of row 5.
            int pair[2] = {-1, -1};
            r.elements([&](std::size_t side) {
                std::string n;
                if (!r.read(n)) return;
                pair[side] = out.layer(n);
                if (pair[side] < 0) r.fail("no layer named \"" + n + "\"");
            });
            if (pair[0] >= 0 && pair[1] >= 0) out.setCollide(pair[0], pair[1], false);
        });
        r.checkUnknownKeys({"description"});
    }
    if (r.ok()) return out;
    errors = r.errors();
    return std::nullopt;
}

namespace {
// Built on first use, so content() works before anything is loaded.
PhysicsLayers& programLayers() {
    static PhysicsLayers layers;
    return layers;
}
}  // namespace

const PhysicsLayers& PhysicsLayers::content() { return programLayers(); }

bool PhysicsLayers::loadContent(std::string* error) {
    const std::string path = Resources::root() + "/physics.json";
    std::string problem;
    auto doc = readJsonFile(path, &problem);
    // The program reports the problem itself, before anything runs.
    auto loaded = fromDocument(doc, problem, path, error, false);
    // Leaves the program's layers and the scene's names as they were on failure.
    if (!loaded) return false;
    // Assigns into the existing object, so references handed out by content() stay valid and see
    // the new values.
    programLayers() = *loaded;
    // Runs over unnamed layers too, so names from an earlier load do not linger.
    for (int i = 0; i < kLayerCount; ++i) Layers::setName(i, loaded->name(i));
    return true;
}

}  // namespace bb
