// The game's icons in content/sprites.json: the sheet loads, every sprite the content names is
// in it, and the icons look like what they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "log/Log.h"
#include "scene/Engine.h"
#include "menus/GameStart.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSheet.h"

namespace bb {
namespace {

// Sprite names under the keys that hold them, anywhere in a JSON document.
void collectSprites(const nlohmann::json& j, std::set<std::string>& names) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // (a hand pointer's "sprite" is the object it moves, not a sprite name)
            if (it.key() == "sprite" && it.value().is_string() && j.value("type", "") != "HandPointer")
                names.insert(it.value().get<std::string>());
            if (it.key() == "playericononprogressbar")
                for (const auto& n : it.value()) names.insert(n.get<std::string>());
            collectSprites(it.value(), names);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) collectSprites(e, names);
    }
}

// Every scene as built (templates and their parameters filled in), and every template that
// builds on its own (the ones spawned during a fight); templates that need parameters are
// checked through the scenes that use them.
TEST(SpriteContent, TheSheetLoadsAndHoldsEverySpriteTheContentNames) {
    std::vector<std::string> errors;
    ASSERT_TRUE(loadGameSprites(errors)) << errors.front();
    Engine engine;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::root() + "/scenes")) {
        std::vector<GameObject*> before = engine.scene().roots();
        ASSERT_TRUE(SceneLoader::loadFile(engine.scene(), entry.path().string(), &errors))
            << entry.path() << ": " << (errors.empty() ? "" : errors.front());
        for (GameObject* root : engine.scene().roots())
            if (std::find(before.begin(), before.end(), root) == before.end())
                collectSprites(SceneLoader::dump(*root), names);
    }
    for (const auto& entry : std::filesystem::directory_iterator(Resources::root() + "/templates")) {
        std::vector<std::string> templateErrors;
        log::Capture quiet;
        if (GameObject* o = SceneLoader::buildTemplate(engine.scene(), entry.path().stem().string(),
                                                       nullptr, templateErrors))
            collectSprites(SceneLoader::dump(*o), names);
    }
    EXPECT_TRUE(names.count("jump") && names.count("roundrect")) << "the short names are still in use";
    for (const auto& name : names) EXPECT_TRUE(spriteFromName(name)) << "no sprite \"" << name << "\"";
}

TEST(SpriteContent, EachIconFillsItsCellAndTheyDiffer) {
    std::vector<std::string> errors;
    ASSERT_TRUE(loadGameSprites(errors)) << errors.front();
    const RgbaImage atlas = buildSpriteAtlas();
    const auto alphaAt = [&](SpriteId s, glm::vec2 f) {  // f: 0..1 across the sprite
        const SpriteUv uv = spriteUv(s);
        const glm::vec2 p = (uv.uv0 + (uv.uv1 - uv.uv0) * f) * glm::vec2(atlas.width, atlas.height);
        return atlas.at(int(p.x), int(p.y)).a;
    };
    std::map<std::string, int> coverage;
    for (std::size_t s = kBuiltInSpriteCount; s < SpriteSheet::count(); ++s) {
        int filled = 0;
        for (float y = 0.02f; y < 1; y += 0.04f)
            for (float x = 0.02f; x < 1; x += 0.04f) filled += alphaAt(SpriteId(s), {x, y}) > 128;
        const std::string name(SpriteSheet::name(SpriteId(s)));
        EXPECT_GT(filled, 60) << name;
        coverage[name] = filled;
    }
    const SpriteId arrow = *spriteFromName("jump");
    EXPECT_GT(alphaAt(arrow, {0.5f, 0.15f}), 200) << "the arrow points up";
    EXPECT_EQ(alphaAt(arrow, {0.1f, 0.85f}), 0);
    EXPECT_NE(coverage["fist"], coverage["foot"]);
    EXPECT_LT(atlas.at(int(spriteUv(*spriteFromName("coin")).uv0.x * float(atlas.width)) + 64,
                       int(spriteUv(*spriteFromName("coin")).uv0.y * float(atlas.height)) + 64).r,
              255) << "the coin's face is shaded";
}

}  // namespace
}  // namespace bb
