#pragma once
// The smallest world the ads need: an engine on the virtual clock, the networks' service
// thread, the main-thread hand-over and the UI router, with short ads and fixed settings.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdNetworkService.h"
#include "ads/AdOverlay.h"
#include "ui/Canvas.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "scene/MainThreadDispatcher.h"
#include "ads/NimbusAds.h"
#include "store/Prefs.h"
#include "ui/RectTransform.h"
#include "data/Settings.h"
#include "ads/TorvAds.h"
#include "input/UiInput.h"
#include "ads/ZelnarAds.h"

namespace bb::test {

struct AdTestScene : ::testing::Test {
    static constexpr float kLatency = 0.5f;
    static constexpr float kDuration = 3.0f;

    Engine engine;
    AdNetworkService service{7};
    MainThreadDispatcher dispatcher;
    ui::UiInput uiInput;
    log::Capture log;

    void SetUp() override {
        log::setEcho(false);
        ASSERT_TRUE(Settings::load());
        Settings::set("ads.latency", kLatency);
        Settings::set("ads.duration", kDuration);
        Prefs::deleteAll();
        MainThreadDispatcher::clear();
        nimbus::MobileAds::reset();
        zelnar::Advertisement::reset();
        torv::Interstitial::reset();
        ui::Canvas::setScreenSize({1280, 720});
        engine.addSubsystem(&uiInput);
        engine.addSubsystem(&dispatcher);
    }
    void TearDown() override {
        engine.removeSubsystem(&dispatcher);
        engine.removeSubsystem(&uiInput);
        Settings::load();
    }

    void run(double seconds) { engine.runFor(seconds); }
    /// Long enough for any load to be answered.
    void loadTime() { run(kLatency + 0.1); }
    /// Long enough for a full-screen ad to open and run to its end.
    void watchTime() { run(kDuration + 0.2); }

    std::vector<AdOverlay*> cards() { return engine.scene().findObjectsOfType<AdOverlay>(); }
    /// The one card on screen of that network, or null.
    AdOverlay* card(const std::string& network) {
        for (AdOverlay* c : cards())
            if (c->card().network == network && !c->ended()) return c;
        return nullptr;
    }
    /// A finger pressed and lifted on the centre of a UI control found by name.
    void click(const char* control) {
        GameObject* o = ui::Canvas::findControl(engine.scene(), control);
        ASSERT_NE(o, nullptr) << control;
        const glm::vec2 at = o->getComponent<ui::RectTransform>()->screenRect().center();
        uiInput.push(ui::PointerInput{ui::PointerInput::Phase::Down, 1, at});
        engine.runFrames(1);
        uiInput.push(ui::PointerInput{ui::PointerInput::Phase::Up, 1, at});
        engine.runFrames(1);
    }
    GameObject* panel(const std::string& name) {
        GameObject* o = engine.scene().createObject(name);
        o->setActive(false);
        return o;
    }
};

}  // namespace bb::test
