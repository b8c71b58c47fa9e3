#include "FuzzEntries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "replays/InputScript.h"
#include "base/Options.h"
#include "animation/AnimatorController.h"
#include "data/JsonReflect.h"
#include "data/SceneLoader.h"
#include "data/Settings.h"
#include "level/LevelLoader.h"
#include "log/Log.h"
#include "physics/PhysicsLayers.h"
#include "scene/Engine.h"
#include "store/PrefStore.h"

namespace bb::fuzz {

namespace fs = std::filesystem;

namespace {
Engine* g_engine = nullptr;

// Builds what a file describes, then throws it away unseen: the loader's work, no hooks.
void buildAndDiscard(const nlohmann::json& file, const std::string& where) {
    Scene& scene = g_engine->scene();
    std::vector<std::string> errors;
    if (auto roots = SceneLoader::build(scene, file, where, errors))
        for (GameObject* root : *roots) scene.discard(root);
}

void scene(std::string_view bytes) {
    if (auto file = parseJson(bytes, "fuzz-scene.json", nullptr)) buildAndDiscard(*file, "fuzz-scene.json");
}

void level(std::string_view bytes) {
    const auto file = parseJson(bytes, "fuzz-level.json", nullptr);
    if (!file) return;
    std::vector<std::string> errors;
    if (auto root = LevelLoader::expand(*file, "FuzzLevel", "fuzz-level.json", errors))
        buildAndDiscard(nlohmann::json{{"version", 1}, {"objects", nlohmann::json::array({*root})}}, "fuzz-level.json");
}

void animator(std::string_view bytes) {
    // A controller may name others to build on; here there are none to find.
    parseAnimatorController(bytes, "fuzz-animator.json", "Fuzz",
                            [](std::string_view) { return std::optional<std::string>(); });
}

void inputScript(std::string_view bytes) {
    std::string error;
    InputScript::parse(bytes, "fuzz.jsonl", error);
}

// Arguments are the input's lines; every --set is applied as the program would.
void commandLine(std::string_view bytes) {
    std::vector<std::string> args{"brawlbelt"};
    std::size_t start = 0;
    while (start <= bytes.size() && args.size() < 64) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        args.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string error;
    const auto options = parseOptions(static_cast<int>(args.size()), argv.data(), error);
    if (!options) return;
    Settings::load();
    for (const std::string& s : options->sets) Settings::override(s, &error);
}

// The input is the store's file as found at start: it is opened, read, written and closed.
void prefStore(std::string_view bytes) {
    static const fs::path dir = fs::temp_directory_path() / ("bb-fuzz-prefs-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const std::string path = (dir / "prefs.sqlite").string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    {
        PrefStore store(path);
        store.getInt("Coins");
        store.getFloat("Musicvolume", 0.75f);
        store.getString("lastRewardTime");
        store.setInt("Coins", 7);
        store.flush();
    }
    fs::remove_all(dir, ec);
}

constexpr Target kTargets[] = {
    {"scene", scene},          {"level", level},
    {"animator", animator},    {"input-script", inputScript},
    {"command-line", commandLine}, {"pref-store", prefStore},
};
}  // namespace

void setUp() {
    if (g_engine) return;
    log::setEcho(false);
    std::string error;
    PhysicsLayers::loadContent(&error);
    g_engine = new Engine();  // lives as long as the process, as the game's does
}

std::span<const Target> targets() { return kTargets; }

const Target* find(std::string_view name) {
    for (const Target& t : kTargets)
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace bb::fuzz
