/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks by
 * searching it in order. Lookups and renames share the table without a lock.
 */
#include "scene/Layers.h"

namespace bb {

namespace {
std::array<std::string, Layers::kCount>& table() {
    // Only "Default" until the program names them (the physics layers, at start).
    static std::array<std::string, Layers::kCount> names{"Default"};
    return names;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& t = table();
    for (int i = 0; i < kCount; ++i)
        if (t[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? table()[layer] : none;
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names) {
        const int l = nameToLayer(n);
        // Names at layers 0 and 3 give 1 | 8 = 9; the unsigned 1 keeps the shift valid for layer
        // 31.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) table()[layer] = std::move(name);
}

const std::array<std::string, Layers::kCount>& Layers::names() { return table(); }

}  // namespace bb
