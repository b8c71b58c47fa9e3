// Cost of the UI's per-frame work on a HUD-sized canvas: the drawing pass, a pointer hit test,
// and a key press found by control name.
#include <benchmark/benchmark.h>

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "ui/Image.h"
#include "ui/RecordingPainter.h"
#include "ui/Text.h"
#include "ui/UiDraw.h"
#include "input/UiInput.h"
#include "ui/RectTransform.h"
#include "ContentStart.h"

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

}  // namespace

BB_BENCHMARK_MAIN();
