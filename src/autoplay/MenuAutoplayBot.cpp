#include "autoplay/MenuAutoplayBot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/AdsManager.h"
#include "base/Picks.h"
#include "base/PrefKeys.h"
#include "economy/RewardBox.h"
#include "fight/GameManager.h"
#include "menus/BeltSelection.h"
#include "menus/DestructionMode.h"
#include "menus/MonsterMode.h"
#include "menus/LevelContent.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuNotice.h"
#include "menus/LevelSelection.h"
#include "ads/AdOverlay.h"
#include "input/UiInput.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "ui/Button.h"
#include "ui/Canvas.h"

namespace bb {

namespace {
bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// The name a finger finds a control by: its path below its root canvas.
std::string pathBelowCanvas(GameObject& control) {
    std::vector<std::string> names;
    for (Transform* t = &control.transform(); t; t = t->parent()) {
        if (!t->parent()) break;  // the root canvas itself is not part of the path
        names.push_back(t->gameObject().name);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

constexpr int kLevelsPerList = 5;
constexpr int kBelts = 3;

// The level a player goes on with in a belt: the highest open one that has a street.
int nextLevel(int belt) {
    int best = 1;
    for (int level = 1; level <= kLevelsPerList; ++level)
        if (level <= PrefKeys::lvlunlock(belt).get() && hasLevelContent(0, belt, level)) best = level;
    return best;
}

// The object of the first component of type T that is on (a screen of the menu on show).
template <class T>
GameObject* screenOf(Scene& scene) {
    for (T* c : scene.findObjectsOfType<T>())
        if (c->isActiveAndEnabled()) return &c->gameObject();
    return nullptr;
}

bool adOnScreen(Scene& scene) {
    for (AdOverlay* o : scene.findObjectsOfType<AdOverlay>())
        if (o->isActiveAndEnabled()) return true;
    return AdsManager::instance && shown(AdsManager::instance->Adloadpanel);
}
}  // namespace

MenuAutoplayBot::MenuAutoplayBot(ui::UiInput& input, MenuAutoplaySettings settings)
    : input_(input), settings_(settings) {}

void MenuAutoplayBot::update(Scene& scene) {
    if (adOnScreen(scene)) {
        screenSeen_ = nullptr;  // look again once the ad is gone
        return;
    }
    if (GameManager* m = GameManager::instance) fight(scene, *m);
    else if (MainMenuManager::instance) menu(scene);
}

bool MenuAutoplayBot::looked(const void* screen) {
    if (screen != screenSeen_) {
        screenSeen_ = screen;
        screenSeenAt_ = Time::unscaledTime();
    }
    return Time::unscaledTime() - screenSeenAt_ >= settings_.readScreen;
}

bool MenuAutoplayBot::tapButton(Scene& scene, const char* operation, int number) {
    for (ui::Button* b : scene.findObjectsOfType<ui::Button>()) {
        if (!b->isInteractable()) continue;
        for (const ui::UiCall& call : b->onClickCalls) {
            if (call.operation != operation || (number >= 0 && static_cast<int>(call.number) != number)) continue;
            input_.tap(pathBelowCanvas(b->gameObject()));
            screenSeen_ = nullptr;  // the next screen gets its own look
            return true;
        }
    }
    return false;
}

void MenuAutoplayBot::menu(Scene& scene) {
    MainMenuManager& m = *MainMenuManager::instance;
    if (shown(m.LoadingScreen)) return;
    if (m.notice && m.notice->gameObject().activeInHierarchy()) return;
    fightBot_.reset();
    leave_ = false;

    // The screen on show, deepest first: levels, belts, modes, home.
    // A reward on top of the menu is taken first, as a player would: the chest's OK, then the
    // calendar's claim (or its close button when nothing is due).
    if (GameObject* chest = screenOf<RewardBox>(scene)) {
        if (looked(chest)) tapButton(scene, "OK");
        return;
    }
    if (!m.panels.empty() && shown(m.panels[0])) {
        if (looked(m.panels[0].get()) && !tapButton(scene, "Claim")) {
            input_.tap("CloseCalendarButton");
            screenSeen_ = nullptr;
        }
        return;
    }
    // The duel's search, its panels and the offline notice run by themselves.
    auto panelShown = [&](std::size_t i) { return i < m.panels.size() && shown(m.panels[i]); };
    if (shown(m.SearchingOpponentPanel) || shown(m.NointernetPanel) || panelShown(5) || panelShown(6)) return;
    if (GameObject* levels = screenOf<LevelSelection>(scene)) {
        if (looked(levels)) tapButton(scene, "Select", nextLevel(Picks::belt));
    } else if (GameObject* belts = screenOf<BeltSelection>(scene)) {
        if (looked(belts)) tapButton(scene, "Selectbelt", nextBelt());
    } else if (GameObject* list = screenOf<DestructionMode>(scene)) {
        pickModeLevel(*list, 2);
    } else if (GameObject* list = screenOf<MonsterMode>(scene)) {
        pickModeLevel(*list, 3);
    } else if (panelShown(2)) {
        static constexpr const char* kModeButtons[] = {"Adventure", "Multiplayer", "Destruction", "Monster"};
        const int mode = settings_.mode >= 0 && settings_.mode <= 3 ? settings_.mode : 0;
        if (looked(m.panels[2].get())) tapButton(scene, kModeButtons[mode]);
    } else if (looked(&m)) {
        tapButton(scene, "modeselection");
    }
}

void MenuAutoplayBot::pickModeLevel(GameObject& list, int mode) {
    if (!looked(&list)) return;
    const int unlocked = mode == 2 ? PrefKeys::Deslvlunlock().get() : PrefKeys::Monlvlunlock().get();
    int best = 1;
    for (int level = 1; level <= kLevelsPerList; ++level)
        if (level <= unlocked && hasLevelContent(mode, 1, level)) best = level;
    for (ui::Button* b : list.getComponentsInChildren<ui::Button>())
        for (const ui::UiCall& call : b->onClickCalls)
            if (call.operation == "Select" && static_cast<int>(call.number) == best && b->isInteractable()) {
                input_.tap(pathBelowCanvas(b->gameObject()));
                screenSeen_ = nullptr;
                return;
            }
}

int MenuAutoplayBot::nextBelt() const {
    // The first open belt with a level still to win in this run; with every one won, the
    // highest open one. (The next belt opens with a belt's last level, before it is won.)
    int highest = 1;
    for (int belt = 1; belt <= std::min(PrefKeys::beltunlock().get(), kBelts); ++belt) {
        if (!hasLevelContent(0, belt, 1)) continue;
        if (!won_.count({belt, nextLevel(belt)})) return belt;
        highest = belt;
    }
    return highest;
}

void MenuAutoplayBot::fight(Scene& scene, GameManager& manager) {
    if (fightSeen_.get() != &manager) {
        fightSeen_ = &manager;
        fightBot_.emplace(input_, settings_.fight);
        leave_ = false;
    }
    if (!leave_) {
        fightBot_->update(scene);
        return;
    }
    // Home from the win panel, or from the fail panel.
    if (manager.gameCompleted && !manager.gameFailed && PrefKeys::ModetoPlay().get() == 0)
        won_.insert({Picks::belt, Picks::level});
    if (!looked(&manager)) return;
    if (!tapButton(scene, "Home")) tapButton(scene, "Homerefpausenandfail");
}

}  // namespace bb
