// Controls and objects found by name through the scene's index answer exactly as a walk of the
// live scene does — the same one of several controls of a name (the menu has three "Home"s),
// nothing that is switched off, covered by no active root canvas, or on its way out — over the
// real menu and fight scenes while panels open and close, canvases switch off or change order,
// and objects are renamed, moved, destroyed and added.
#include <gtest/gtest.h>

#include "ControlWalk.h"
#include "base/Picks.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/SceneManager.h"
#include "data/Settings.h"
#include "base/PrefKeys.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"
#include "scene/Engine.h"
#include "store/Prefs.h"
#include "ui/Canvas.h"

using namespace bb;

namespace {

using bb::test::walkCanvases;

// Scene::find with a bare name: the first in creation order that is usable.
GameObject* walkObjects(const Scene& scene, std::string_view name, bool includeInactive) {
    for (GameObject* o : scene.objects())
        if (o->name == name && !o->destroyed() && (includeInactive || o->activeInHierarchy())) return o;
    return nullptr;
}

bool underCanvas(const GameObject& o) {
    for (const Transform* p = o.transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<ui::Canvas>()) return true;
    return false;
}

struct ControlLookup : ::testing::TestWithParam<const char*> {
    Engine engine;
    Scene& scene = engine.scene();
    std::mt19937 rng{7};
    std::set<std::string> names{"", "NoSuchControl"};  ///< every name ever seen, gone ones too

    void SetUp() override {
        ASSERT_TRUE(Settings::load());
        Settings::set("ads.enabled", false);
        Prefs::deleteAll();
        PrefKeys::ModetoPlay().set(0);
        Picks::belt = 1;
        Picks::level = 1;
        ASSERT_TRUE(SceneManager::loadSceneNow(GetParam()));
        engine.runFrames(3, 0.05);
    }

    std::vector<GameObject*> uiObjects() {
        std::vector<GameObject*> out;
        for (GameObject* o : scene.objects())
            if (!o->destroyed() && underCanvas(*o)) out.push_back(o);
        return out;
    }
    GameObject* pick(const std::vector<GameObject*>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    }
    std::string pickName() {
        auto it = names.begin();
        std::advance(it, std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(rng));
        return *it;
    }

    // Every name against the walks; returns how many names found a control (so a step that
    // leaves nothing on screen is noticed).
    int compareAll(const std::string& step) {
        for (GameObject* o : scene.objects()) names.insert(o->name);
        std::vector<std::string> wrong;
        int found = 0;
        for (const std::string& name : names) {
            GameObject* indexed = ui::Canvas::findControl(scene, name);
            GameObject* walked = walkCanvases(scene, name);
            found += walked != nullptr;
            if (indexed != walked)
                wrong.push_back("findControl(\"" + name + "\"): " + (indexed ? indexed->path() : "none") + " instead of " +
                                (walked ? walked->path() : "none"));
            for (bool inactive : {false, true})
                if (name.find('/') == std::string::npos && scene.find(name, inactive) != walkObjects(scene, name, inactive))
                    wrong.push_back("find(\"" + name + "\", " + (inactive ? "inactive" : "active") + ")");
        }
        EXPECT_TRUE(wrong.empty()) << step << ": " << wrong.size() << " wrong, first " << wrong.front();
        return found;
    }
};

}  // namespace

TEST_P(ControlLookup, TheIndexFindsWhatTheWalkFinds) {
    EXPECT_GT(compareAll("as loaded"), 20);
    // Several objects on screen share a name: which one wins is what is being checked.
    std::set<std::string> seen, shared;
    for (GameObject* o : uiObjects())
        if (!seen.insert(o->name).second) shared.insert(o->name);
    EXPECT_GT(shared.size(), 3u);
    EXPECT_GE(ui::Canvas::rootCanvases(scene).size(), 2u) << "which canvas is on top is checked too";

    // Each panel of each root canvas on alone, then all back as they were.
    for (ui::Canvas* canvas : ui::Canvas::rootCanvases(scene)) {
        const auto& panels = canvas->gameObject().transform().children();
        std::vector<bool> was;
        for (GameObject* p : panels) was.push_back(p->activeSelf());
        for (GameObject* open : panels) {
            for (GameObject* p : panels) p->setActive(p == open);
            compareAll("only " + open->path() + " open");
        }
        for (std::size_t i = 0; i < panels.size(); ++i) panels[i]->setActive(was[i]);
    }

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"switched on and off", [&] {
             const auto ui = uiObjects();
             for (int i = 0; i < 15; ++i) pick(ui)->setActive(rng() % 2 == 0);
         }},
        {"canvases reordered and one switched off", [&] {
             auto canvases = scene.findObjectsOfType<ui::Canvas>(true);
             for (ui::Canvas* c : canvases) {
                 c->sortOrder = static_cast<int>(rng() % 3);  // ties: scene order
                 c->setEnabled(true);
             }
             canvases[rng() % canvases.size()]->setEnabled(false);
         }},
        {"renamed", [&] {
             const auto ui = uiObjects();
             for (int i = 0; i < 10; ++i) pick(ui)->name = pickName();
             pick(ui)->name = "Home";
             pick(ui)->name += " (1)";
         }},
        {"moved", [&] {
             const auto ui = uiObjects();
             for (int i = 0; i < 5; ++i) pick(ui)->transform().setParent(&pick(ui)->transform(), rng() % 2 == 0);
         }},
        {"added", [&] {
             const auto ui = uiObjects();
             for (int i = 0; i < 5; ++i) scene.createObject(pickName(), pick(ui));
         }},
        {"destroyed, before the frame ends", [&] {
             const auto ui = uiObjects();
             for (int i = 0; i < 5; ++i) scene.destroy(pick(ui));
         }},
        {"a frame later", [&] { engine.runFrames(1, 0.05); }},
    };
    for (int round = 0; round < 3; ++round)
        for (const auto& [what, apply] : steps) {
            apply();
            compareAll("round " + std::to_string(round) + ", " + what);
        }
}

INSTANTIATE_TEST_SUITE_P(RealScenes, ControlLookup, ::testing::Values("MainMenu", "01_Game"),
                         [](const auto& info) { return std::string(info.param[0] == 'M' ? "MainMenu" : "Game"); });
