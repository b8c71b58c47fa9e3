/*
 * Keeps the process-wide registry of component types, found by name or by C++ type. The name map
 * owns each TypeInfo and the type map points at the same record, whose address holds while the
 * maps grow.
 */
#include "scene/Reflect.h"

#include <map>

namespace bb {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& registry() {
    // Built on first use, so static initializers in other source files can register types whatever
    // order they run in.
    static Registry r;
    return r;
}
}  // namespace

const char* enumName(std::span<const EnumEntry> entries, int value) {
    for (const auto& e : entries)
        if (e.value == value) return e.name.data();
    return "?";
}

const std::function<void(Component&, const Arg&)>* TypeInfo::op(std::string_view opName) const {
    auto it = ops.find(std::string(opName));
    return it == ops.end() ? nullptr : &it->second;
}

TypeInfo& TypeRegistry::add(const std::string& name, std::type_index type) {
    Registry& r = registry();
    auto& slot = r.byName[name];
    // A name added again reuses its record, so pointers handed out earlier stay valid.
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    r.byType[type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() {
    std::vector<std::string> out;
    for (auto& [name, info] : registry().byName) out.push_back(name);
    return out;
}

}  // namespace bb
