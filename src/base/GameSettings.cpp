/*
 * Reads the settings asset into a fresh struct, checking each value against its range. A file that
 * cannot be found returns quietly, while unreadable data is logged. One bad value discards the
 * whole result, so callers never get a partly checked mix.
 */
#include "base/GameSettings.h"

#include "data/JsonReflect.h"
#include "data/Resources.h"
#include "log/Log.h"

namespace bb {

std::optional<GameSettings> GameSettings::load() {
    const auto file = Resources::path("GameSettings", ".json");
    if (!file) return std::nullopt;
    std::string error;
    const nlohmann::json* data = Resources::json("GameSettings", &error);
    if (!data) {
        log::error(error);
        return std::nullopt;
    }
    GameSettings s;
    JsonReader r(*data, *file);
    r.field("timeScale", s.timeScale, Range{0, 100});
    r.field("framerate", s.framerate, Range{1, 1000});
    r.field("MusicVolume", s.MusicVolume, Range{0, 1});
    r.field("SFXVolume", s.SFXVolume, Range{0, 1});
    r.checkUnknownKeys({"version", "descriptions"});
    for (const auto& e : r.errors()) log::error(e);
    if (!r.ok()) return std::nullopt;
    return s;
}

}  // namespace bb
