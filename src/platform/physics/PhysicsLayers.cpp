#include "physics/PhysicsLayers.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "log/Log.h"

namespace bb {

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    matrix_.fill(kAllLayers);
}

int PhysicsLayers::layer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::name(int layer) const {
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

void PhysicsLayers::setCollide(int a, int b, bool on) {
    auto set = [&](int x, int y) {
        LayerMask& row = matrix_[static_cast<std::size_t>(x & 31)];
        row = on ? (row | (1u << (y & 31))) : (row & ~(1u << (y & 31)));
    };
    set(a, b);
    set(b, a);
}

std::optional<PhysicsLayers> PhysicsLayers::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error(path, ": cannot open the physics settings");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

std::optional<PhysicsLayers> PhysicsLayers::parse(std::string_view text, const std::string& fileName) {
    auto fail = [&](const std::string& where, const std::string& problem) {
        log::error(fileName, ": ", where.empty() ? "/" : where, ": ", problem);
        return std::nullopt;
    };
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("", "not valid JSON");
    if (!doc.is_object()) return fail("", "expected an object");

    PhysicsLayers out;
    if (doc.contains("version") && !doc["version"].is_number_integer())
        return fail("/version", "expected an integer");

    if (!doc.contains("layers")) return fail("/layers", "missing");
    const auto& layers = doc["layers"];
    if (!layers.is_array()) return fail("/layers", "expected an array of layer names");
    if (layers.size() > kLayerCount)
        return fail("/layers", "at most 32 layers, found " + std::to_string(layers.size()));
    out.names_[0].clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        std::string where = "/layers/" + std::to_string(i);
        if (!layers[i].is_string()) return fail(where, "expected a layer name (\"\" for an unused layer)");
        std::string n = layers[i].get<std::string>();
        if (!n.empty() && out.layer(n) >= 0) return fail(where, "duplicate layer name \"" + n + "\"");
        out.names_[i] = n;
    }
    if (out.names_[0] != "Default") return fail("/layers/0", "layer 0 must be \"Default\"");

    if (doc.contains("gravity")) {
        const auto& g = doc["gravity"];
        if (!g.is_array() || g.size() != 3 || !g[0].is_number() || !g[1].is_number() || !g[2].is_number())
            return fail("/gravity", "expected three numbers [x, y, z]");
        out.gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
    }

    if (doc.contains("ignoreCollisions")) {
        const auto& pairs = doc["ignoreCollisions"];
        if (!pairs.is_array()) return fail("/ignoreCollisions", "expected an array of [layer, layer] pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            std::string where = "/ignoreCollisions/" + std::to_string(i);
            const auto& p = pairs[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
                return fail(where, "expected a pair of layer names");
            int a = out.layer(p[0].get<std::string>());
            int b = out.layer(p[1].get<std::string>());
            if (a < 0) return fail(where + "/0", "no layer named \"" + p[0].get<std::string>() + "\"");
            if (b < 0) return fail(where + "/1", "no layer named \"" + p[1].get<std::string>() + "\"");
            out.setCollide(a, b, false);
        }
    }
    return out;
}

}  // namespace bb
