// Cost of the UI's per-frame work on a HUD-sized canvas: the drawing pass, a pointer hit test,
// and a key press found by control name; and controls found by name in the real menu and fight
// scenes, through the scene's index and by a walk of the canvases as it was done before.
#include <benchmark/benchmark.h>

#include "ui/Button.h"
#include "base/Picks.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "ui/Image.h"
#include "RecordingPainter.h"
#include "ui/Text.h"
#include "ui/UiDraw.h"
#include "input/UiInput.h"
#include "ui/RectTransform.h"
#include "data/SceneManager.h"
#include "data/Settings.h"
#include "store/Prefs.h"
#include "base/PrefKeys.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"
#include "ContentStart.h"

#include <set>

#include "ControlWalk.h"

using namespace bb;
using namespace bb::ui;

namespace {

/// Counts calls and keeps nothing, so the pass itself is measured.
class NullPainter : public UiPainter {
public:
    int calls = 0;
    void drawRect(const SpriteQuad&) override { ++calls; }
    void drawText(const TextRun&) override { ++calls; }
    glm::vec2 measureText(std::string_view, float size, bool) override { return {size, size}; }
};

// A canvas of `panels` panels, each with an image, a label and four buttons with icons: about
// what the fight HUD and an open menu hold together when panels = 20 (200 objects).
GameObject* buildHud(Engine& engine, int panels) {
    GameObject* root = engine.scene().createObject("Canvas");
    root->addComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = engine.scene().createObject("Panel" + std::to_string(p), root);
        auto* r = panel->addComponent<RectTransform>();
        r->anchoredPosition = {float(p % 5) * 200 - 400, float(p / 5) * 150 - 250};
        r->sizeDelta = {180, 130};
        panel->addComponent<Image>()->sprite = "roundedRect";
        GameObject* label = engine.scene().createObject("Label", panel);
        label->addComponent<RectTransform>()->sizeDelta = {160, 30};
        label->addComponent<Text>()->text = "Level " + std::to_string(p);
        for (int b = 0; b < 4; ++b) {
            GameObject* button = engine.scene().createObject("B" + std::to_string(p * 4 + b), panel);
            auto* br = button->addComponent<RectTransform>();
            br->anchoredPosition = {float(b) * 40 - 60, -30};
            br->sizeDelta = {36, 36};
            button->addComponent<Image>()->sprite = "circle";
            button->addComponent<Button>();
            GameObject* icon = engine.scene().createObject("Icon", button);
            icon->addComponent<RectTransform>()->sizeDelta = {24, 24};
            icon->addComponent<Image>()->sprite = "star";
        }
    }
    return root;
}

void BM_DrawUi(benchmark::State& state) {
    Engine engine;
    buildHud(engine, int(state.range(0)));
    NullPainter painter;
    for (auto _ : state) drawUi(engine.scene(), painter);
    state.counters["draws"] = double(painter.calls) / double(state.iterations());
}
BENCHMARK(BM_DrawUi)->Arg(5)->Arg(20);

void BM_HitTest(benchmark::State& state) {
    Engine engine;
    buildHud(engine, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UiInput::hitTest(engine.scene(), {640, 360}));
}
BENCHMARK(BM_HitTest)->Arg(5)->Arg(20);

void BM_KeyPressOnNamedButton(benchmark::State& state) {
    Engine engine;
    UiInput ui;
    if (!ui.loadBindings()) state.SkipWithError("content/input.json not loaded");
    engine.addSubsystem(&ui);
    GameObject* root = buildHud(engine, int(state.range(0)));
    GameObject* punch = engine.scene().createObject("Punch", root);
    punch->addComponent<RectTransform>();
    punch->addComponent<Image>();
    punch->addComponent<Button>();
    for (auto _ : state) {
        ui.push(KeyInput{"J", true});
        ui.push(KeyInput{"J", false});
        ui.input();
    }
    engine.removeSubsystem(&ui);
}
BENCHMARK(BM_KeyPressOnNamedButton)->Arg(5)->Arg(20);

using bb::test::walkCanvases;  // the walk that finding a control by name used to be

// Controls looked up by name in a real scene. Args: the scene (0 the menu, 1 the fight, belt 1
// level 1); the way (0 the scene's index, 1 the old walk); the names (0 every name under the
// scene's canvases once, 1 the one a bot asks for every frame — "MEGACOMBO" in the fight, a
// "Home" of the three in the menu — 2 a name on no screen).
void BM_FindControlByNameInARealScene(benchmark::State& state) {
    Engine engine;
    Settings::load();
    Settings::set("ads.enabled", false);
    Prefs::deleteAll();
    PrefKeys::ModetoPlay().set(0);
    Picks::belt = 1;
    Picks::level = 1;
    if (!SceneManager::loadSceneNow(state.range(0) == 0 ? "MainMenu" : "01_Game")) {
        state.SkipWithError("the scene does not load");
        return;
    }
    engine.runFrames(3, 0.05);
    std::set<std::string> unique;
    for (GameObject* o : engine.scene().objects())
        for (const Transform* p = o->transform().parent(); p; p = p->parent())
            if (p->gameObject().getComponent<Canvas>()) {
                unique.insert(o->name);
                break;
            }
    std::vector<std::string> names(unique.begin(), unique.end());
    if (state.range(2) == 1) names = {state.range(0) == 0 ? "Home" : "MEGACOMBO"};
    if (state.range(2) == 2) names = {"NoSuchControl"};
    const bool walk = state.range(1) == 1;
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(walk ? walkCanvases(engine.scene(), name) : Canvas::findControl(engine.scene(), name));
    state.counters["names"] = double(names.size());
    state.counters["lookups_per_s"] = benchmark::Counter(double(names.size()), benchmark::Counter::kIsIterationInvariantRate);
    engine.scene().clearAll();
}
BENCHMARK(BM_FindControlByNameInARealScene)->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace

BB_BENCHMARK_MAIN();
