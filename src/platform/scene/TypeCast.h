#pragma once
// The cast from a component to one of its types (a class it derives from, or an interface it
// implements), remembered per dynamic type. The runtime's dynamic_cast compares type names as
// text along the class tree on every call; lookups by component type are on every hot path
// (getComponent, findObjectsOfType), so each pair of types is asked once and the answer — the
// pointer offset, or none — is kept.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace bb {

class Component;

namespace detail {

struct CastMemo {
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    // The last few types asked about, most recent first: a lookup over a mixed list (each
    // object's components in turn) mostly meets one of them.
    static constexpr std::size_t kRecent = 4;
    std::array<const std::type_info*, kRecent> recentType{};
    std::array<std::ptrdiff_t, kRecent> recentOffset{};
    std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;

};

}  // namespace detail

/// `c` as a T, or null when its type is not a T. Same answer as dynamic_cast<T*>(c).
template <class T, class C>
T* componentAs(C* c) {
    if constexpr (std::is_base_of_v<T, C>) {
        return c;
    } else {
        if (!c) return nullptr;
        // One memo per target type for the whole program; components live on the main thread.
        static detail::CastMemo memo;
        const std::type_info* type = &typeid(*c);
        std::size_t slot = 0;
        while (slot < detail::CastMemo::kRecent && memo.recentType[slot] != type) ++slot;
        std::ptrdiff_t offset;
        if (slot < detail::CastMemo::kRecent) {
            offset = memo.recentOffset[slot];
        } else {
            auto it = memo.offsets.find(type);
            if (it == memo.offsets.end()) {
                T* cast = dynamic_cast<T*>(c);
                const std::ptrdiff_t found =
                    cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(c) : detail::CastMemo::kNone;
                it = memo.offsets.emplace(type, found).first;
            }
            offset = it->second;
            slot = detail::CastMemo::kRecent - 1;
        }
        // Move to the front.
        for (; slot > 0; --slot) {
            memo.recentType[slot] = memo.recentType[slot - 1];
            memo.recentOffset[slot] = memo.recentOffset[slot - 1];
        }
        memo.recentType[0] = type;
        memo.recentOffset[0] = offset;
        if (offset == detail::CastMemo::kNone) return nullptr;
        using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(c) + offset);
    }
}

}  // namespace bb
