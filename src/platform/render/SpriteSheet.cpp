/*
 * Keeps the one sheet of sprites in use and translates between names, ids and designs. The
 * engine's sprites take the first ids and the loaded designs follow in sheet order. A load reads
 * and checks everything into local data and replaces the sheet only when no problem was found,
 * then rebuilds the name entries and raises the generation, by which a change can be noticed. All
 * functions share this state without a lock.
 */
#include "render/SpriteSheet.h"

#include <array>
#include <set>

#include "data/JsonReflect.h"
#include "data/Resources.h"

namespace bb {

namespace {

constexpr std::array<const char*, kBuiltInSpriteCount> kBuiltInNames = {"white", "circle", "softCircle", "ring",
                                                                        "roundedRect"};
// The short names the UI data has long used.
struct Alias {
    const char* name;
    SpriteId sprite;
};
constexpr Alias kBuiltInAliases[] = {{"roundrect", SpriteId::RoundedRect}, {"softcircle", SpriteId::SoftCircle}};

struct Sheet {
    std::vector<SpriteDesign> designs;
    std::vector<EnumEntry> entries;
    std::uint64_t generation = 1;

    // Has to follow each change of designs, or entries and generation would still describe the old
    // sheet. With five engine sprites, design 0 gets id 5.
    void index() {
        entries.clear();
        for (std::size_t i = 0; i < kBuiltInSpriteCount; ++i) entries.push_back({kBuiltInNames[i], int(i)});
        for (std::size_t i = 0; i < designs.size(); ++i)
            entries.push_back({designs[i].name, int(kBuiltInSpriteCount + i)});
        ++generation;
    }
};

Sheet& sheet() {
    // Indexed before first use, so the engine's names are listed even if no sheet is ever loaded.
    static Sheet s = [] {
        Sheet fresh;
        fresh.index();
        return fresh;
    }();
    return s;
}

std::optional<SpriteId> builtIn(std::string_view name) {
    for (std::size_t i = 0; i < kBuiltInSpriteCount; ++i)
        if (name == kBuiltInNames[i]) return SpriteId(i);
    for (const Alias& a : kBuiltInAliases)
        if (name == a.name) return a.sprite;
    return std::nullopt;
}

}  // namespace

std::optional<SpriteId> spriteFromName(std::string_view name) { return SpriteSheet::find(name); }

bool SpriteSheet::load(const std::string& path, std::vector<std::string>& errors) {
    std::string error;
    auto data = readJsonFile(path, &error);
    if (!data) {
        errors.push_back(error);
        return false;
    }
    return load(*data, path, errors);
}

bool SpriteSheet::load(const nlohmann::json& data, const std::string& where, std::vector<std::string>& errors) {
    std::vector<SpriteDesign> designs;
    JsonReader reader(data, where);
    // The sprites are read only when the version is accepted; otherwise the version error stands
    // without follow-on errors from the list.
    if (reader.version(kVersion) && !reader.require("sprites", designs)) designs.clear();
    if (reader.node().is_object()) reader.checkUnknownKeys({"version"});
    if (!reader.ok()) {
        errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
        return false;
    }

    std::vector<std::string> problems;
    std::set<std::string> taken;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const std::string at = "/sprites/" + std::to_string(i);
        designs[i].check(at, problems);
        // Names and aliases share one set across the sheet, so an alias may not repeat another
        // sprite's name or its own. An empty name is skipped here because check already reports
        // it.
        const auto claim = [&](const std::string& name, const std::string& path) {
            if (name.empty()) return;
            if (builtIn(name)) problems.push_back(path + ": \"" + name + "\" is one of the engine's sprites");
            else if (!taken.insert(name).second) problems.push_back(path + ": \"" + name + "\" names two sprites");
        };
        claim(designs[i].name, at + "/name");
        for (std::size_t a = 0; a < designs[i].aliases.size(); ++a)
            claim(designs[i].aliases[a], at + "/aliases/" + std::to_string(a));
    }
    if (kBuiltInSpriteCount + designs.size() > kMaxSprites)
        problems.push_back("/sprites: " + std::to_string(designs.size()) + " sprites, the atlas holds " +
                           std::to_string(kMaxSprites - kBuiltInSpriteCount));
    for (const auto& p : problems) errors.push_back(where + ": " + p);
    // The sheet has not been touched up to this point, so a failed load leaves the previous
    // sprites in use.
    if (!problems.empty()) return false;

    // Done before the designs are stored, because polygons and stars have no corners to measure
    // until then.
    for (auto& d : designs) d.prepare();
    sheet().designs = std::move(designs);
    sheet().index();
    return true;
}

void SpriteSheet::clear() {
    sheet().designs.clear();
    sheet().index();
}

std::size_t SpriteSheet::count() { return kBuiltInSpriteCount + sheet().designs.size(); }

std::optional<SpriteId> SpriteSheet::find(std::string_view name) {
    if (auto s = builtIn(name)) return s;
    const auto& designs = sheet().designs;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        if (designs[i].name == name) return SpriteId(kBuiltInSpriteCount + i);
        for (const auto& alias : designs[i].aliases)
            if (alias == name) return SpriteId(kBuiltInSpriteCount + i);
    }
    return std::nullopt;
}

std::string_view SpriteSheet::name(SpriteId sprite) {
    // A negative id becomes a huge number here, passes the first test by and ends as an empty
    // name, since design returns null for it.
    const std::size_t i = std::size_t(sprite);
    if (i < kBuiltInSpriteCount) return kBuiltInNames[i];
    if (const SpriteDesign* d = design(sprite)) return d->name;
    return {};
}

// Null for the engine's own sprites as well as for ids past the end. The pointer leads into the
// current sheet, so do not keep it over a load or clear.
const SpriteDesign* SpriteSheet::design(SpriteId sprite) {
    const int i = int(sprite) - int(kBuiltInSpriteCount);
    const auto& designs = sheet().designs;
    return i >= 0 && std::size_t(i) < designs.size() ? &designs[std::size_t(i)] : nullptr;
}

std::uint64_t SpriteSheet::generation() { return sheet().generation; }

// The span views the sheet's own list, which the next load or clear rebuilds, so fetch it again
// after either.
std::span<const EnumEntry> SpriteSheet::entries() { return sheet().entries; }

}  // namespace bb
