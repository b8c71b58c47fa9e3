#pragma once
// The 32 named layers of scene objects. Physics reads its collision matrix by these names and
// names them at start (PhysicsLayers::loadContent); until then only layer 0, "Default", has a name.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bb {

class Layers {
public:
    static constexpr int kCount = 32;
    /// Layer index of a name, or -1.
    static int nameToLayer(std::string_view name);
    static const std::string& layerToName(int layer);
    /// Bit mask of the named layers; unknown names add nothing.
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    /// Renames a layer (content can name the unused ones).
    static void setName(int layer, std::string name);
    static const std::array<std::string, kCount>& names();
};

}  // namespace bb
