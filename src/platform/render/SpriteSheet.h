#pragma once
// The sprites the atlas holds: the engine's five (white, circle, softCircle, ring,
// roundedRect) and those of the sheet a game loads at start, a file of named shapes:
//   {"version": 1, "sprites": [{"name": "badge", "aliases": ["medal"], "shape": {…}, "details": [{…}]}]}
// (shapes and details: SpriteShape.h). The sheet's sprites follow the engine's in the atlas,
// in file order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "render/Sprite.h"
#include "render/SpriteShape.h"

namespace bb {

class SpriteSheet {
public:
    static constexpr int kVersion = 1;
    /// The atlas has room for this many sprites, the engine's included.
    static constexpr std::size_t kMaxSprites = 64;

    /// Reads a sheet file and puts its sprites in place of any loaded before. On a problem
    /// nothing changes, false is returned and `errors` gets lines naming the file, the JSON
    /// path and the problem.
    static bool load(const std::string& path, std::vector<std::string>& errors);
    /// The same from parsed data; `where` names it in errors.
    static bool load(const nlohmann::json& data, const std::string& where, std::vector<std::string>& errors);
    /// Back to the engine's sprites alone.
    static void clear();

    /// Sprites in the atlas, the engine's included.
    static std::size_t count();
    static std::optional<SpriteId> find(std::string_view name);
    static std::string_view name(SpriteId sprite);
    /// The design of a sheet sprite; null for the engine's own.
    static const SpriteDesign* design(SpriteId sprite);
    /// Changes with each load or clear, so a renderer knows when to redraw its atlas.
    static std::uint64_t generation();
    /// The sprites' names, for data that names one.
    static std::span<const EnumEntry> entries();
};

}  // namespace bb
