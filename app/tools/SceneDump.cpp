// Prints the objects a scene file builds, as the loader's dump of each root (names, layers,
// transforms, every reflected field of every component, children in order). Two builds of a
// scene compare with diff: a change to how a scene is written must leave this output alone.
// Usage: scenedump content/scenes/NAME.json > NAME.dump.json
//        scenedump --template NAME        (a copy of content/templates/NAME.json)
//        scenedump --level NAME           (content/levels/NAME.json as the level loader expands it)
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "level/LevelLoader.h"
#include "menus/GameStart.h"
#include "scene/Engine.h"

int main(int argc, char** argv) {
    const bool isTemplate = argc == 3 && std::string(argv[1]) == "--template";
    const bool isLevel = argc == 3 && std::string(argv[1]) == "--level";
    if (argc != 2 && !isTemplate && !isLevel) {
        std::fprintf(stderr, "usage: scenedump SCENE.json | --template NAME | --level NAME\n");
        return 2;
    }
    // What the game reads before its first scene: layer names, sprite names, tunables.
    std::vector<std::string> startErrors;
    if (!bb::startGame(startErrors)) {
        for (const auto& e : startErrors) std::fprintf(stderr, "scenedump: %s\n", e.c_str());
        return 2;
    }
    bb::Engine engine;
    if (isTemplate) {
        std::vector<std::string> errors;
        bb::GameObject* o = bb::SceneLoader::buildTemplate(engine.scene(), argv[2], nullptr, errors);
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        if (!o) return 1;
        std::cout << bb::SceneLoader::dump(*o).dump(1) << "\n";
        engine.scene().discard(o);
        return 0;
    }
    std::string error;
    std::optional<nlohmann::json> file;
    if (isLevel) {
        const std::string path = bb::Resources::root() + "/levels/" + argv[2] + ".json";
        std::vector<std::string> errors;
        if (auto level = bb::readJsonFile(path, &error))
            if (auto root = bb::LevelLoader::expand(*level, argv[2], path, errors))
                file = nlohmann::json{{"version", 1}, {"objects", {*root}}};
        for (const auto& e : errors) error += e + "\n";
    } else {
        file = bb::readJsonFile(argv[1], &error);
    }
    if (!file) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    auto roots = bb::SceneLoader::build(engine.scene(), *file, argv[argc - 1], errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!roots) return 1;
    nlohmann::json out = nlohmann::json::array();
    for (bb::GameObject* root : *roots) out.push_back(bb::SceneLoader::dump(*root));
    for (bb::GameObject* root : *roots) engine.scene().discard(root);
    std::cout << out.dump(1) << "\n";
    return 0;
}
