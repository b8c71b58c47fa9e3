#pragma once
// The 32 physics layers: their names and which layers collide with which. Loaded from
// content/physics.json; every object lives on exactly one layer.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace bb {

inline constexpr int kLayerCount = 32;

/// A set of layers, one bit per layer (bit n = layer n).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

class PhysicsLayers {
public:
    /// Only "Default" (layer 0) is named; every layer collides with every layer.
    PhysicsLayers();

    /// Reads a physics content file; nullopt after logging each error, which names the file,
    /// the JSON path and the problem (the first also in `error`).
    static std::optional<PhysicsLayers> load(const std::string& path, std::string* error = nullptr);
    /// Same, from text already read (`fileName` is only used in messages).
    static std::optional<PhysicsLayers> parse(std::string_view text, const std::string& fileName,
                                              std::string* error = nullptr);

    /// The program's layers, read from content/physics.json once at start by loadContent();
    /// until then only "Default".
    static const PhysicsLayers& content();
    /// Reads content/physics.json as the program's layers and names the scene's layers by it.
    /// False, with `error`, when the file is missing or broken.
    static bool loadContent(std::string* error);

    /// Layer number of a name, -1 when no layer has it.
    int layer(std::string_view name) const;
    /// Name of a layer ("" when unnamed or out of range).
    const std::string& name(int layer) const;
    /// Mask of the named layers; unknown names are logged and left out.
    LayerMask mask(std::initializer_list<std::string_view> names) const;

    /// Layers that objects on `layer` collide with.
    LayerMask collidesWith(int layer) const { return matrix_[static_cast<std::size_t>(layer & 31)]; }
    bool collide(int a, int b) const { return (collidesWith(a) >> (b & 31)) & 1u; }
    void setCollide(int a, int b, bool on);

    /// World gravity in m/s² (default (0, -9.81, 0)).
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

private:
    /// The layers of a parsed file, or of nothing with the problem that stopped its parse;
    /// the first problem in `error`, every one logged when `logProblems`.
    static std::optional<PhysicsLayers> fromDocument(const std::optional<nlohmann::json>& doc,
                                                     const std::string& parseProblem,
                                                     const std::string& fileName, std::string* error,
                                                     bool logProblems);
    static std::optional<PhysicsLayers> read(const nlohmann::json& doc, const std::string& fileName,
                                             std::vector<std::string>& errors);

    std::array<std::string, kLayerCount> names_;
    std::array<LayerMask, kLayerCount> matrix_;
};

}  // namespace bb
