// The main menu's panels in windows of every shape: each card, with all its buttons, lies
// whole on the screen (a 4:3 or portrait window widens the menu's canvas instead of cutting
// the sides of the cards off).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SceneManager.h"
#include "data/Settings.h"
#include "menus/GameStart.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "store/Prefs.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

using namespace bb;

namespace {

class MenuPanels : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(Settings::load() && startGame(errors));
        Prefs::deleteAll();
        ui::Canvas::setScreenSize(glm::vec2(GetParam()));
        ASSERT_TRUE(SceneManager::loadSceneNow("MainMenu"));
        engine.runFrames(3);
    }
    void TearDown() override { ui::Canvas::setScreenSize({1280, 720}); }

    Engine engine;
};

// Every panel card of the menu: the objects with a "Card" child built from the panel template.
std::vector<GameObject*> panelsOf(Scene& scene) {
    std::vector<GameObject*> panels;
    for (ui::RectTransform* rect : scene.findObjectsOfType<ui::RectTransform>(true))
        if (GameObject& o = rect->gameObject(); o.name == "Card" && o.transform().parent())
            panels.push_back(&o.transform().parent()->gameObject());
    return panels;
}

TEST_P(MenuPanels, EveryCardAndItsButtonsLieWholeOnTheScreen) {
    const glm::vec2 size(GetParam());
    const std::vector<GameObject*> panels = panelsOf(engine.scene());
    ASSERT_GE(panels.size(), 4u) << "the calendar, the chest, the wheel, the settings at least";
    for (GameObject* panel : panels) {
        // the panel and the screen it belongs to are up
        for (Transform* t = &panel->transform(); t; t = t->parent()) t->gameObject().setActive(true);
        engine.runFrames(2);
        GameObject* card = panel->transform().find("Card") ? &panel->transform().find("Card")->gameObject() : nullptr;
        ASSERT_NE(card, nullptr);
        std::vector<GameObject*> parts{card};
        for (ui::Selectable* s : card->getComponentsInChildren<ui::Selectable>()) parts.push_back(&s->gameObject());
        for (GameObject* part : parts) {
            if (!part->activeInHierarchy()) continue;
            const ui::ScreenRect r = ui::uiGeometry(*part).screenRect();
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= size.x + 0.5f && r.y + r.h <= size.y + 0.5f)
                << panel->path() << ": " << part->name << " is cut by the screen's edge";
        }
        panel->setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuPanels,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(800, 600), glm::ivec2(480, 360),
                                           glm::ivec2(2560, 1080), glm::ivec2(720, 1280)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
