/*
 * Runs the duel panel as a chain of sequences: one presents a random opponent and counts down, one
 * loads the fight, and one answers a request for another opponent and starts the first again. They
 * work together through shared members: `stoptime` ends a running countdown, `currenttime` holds
 * what is left of it, and `integernum` decides whether the fight loads. The drawn index is written
 * to the global picks, which carry it into the fight scene.
 */
#include "menus/DuelMenu.h"

#include <algorithm>
#include <cmath>

#include "data/SceneLoader.h"
#include "base/Picks.h"
#include "data/SceneManager.h"
#include "economy/CurrencyManager.h"
#include "base/PrefKeys.h"
#include "economy/FighterSelection.h"
#include "fight/DuelRoster.h"
#include "log/Log.h"
#include "base/GlobalAudioPlayer.h"
#include "menus/MainMenuManager.h"
#include "scene/Random.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace bb {

namespace {
constexpr const char* kFightScene = "01_Game";

// Scene references may be unset; this and setBar() skip those, so callers need no checks of their
// own.
void show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void setBar(const Ref<ui::Slider>& bar, float value) {
    if (bar) bar->setValue(value);
}

// A difficulty of 3 gives three stars; zero or less gives an empty text.
std::string stars(int difficulty) {
    std::string s;
    for (int k = 0; k < difficulty; ++k) s += "\u2605";
    return s;
}
}  // namespace

void DuelMenu::describe(TypeBuilder<DuelMenu>& t) {
    t.op("Respawn", &DuelMenu::Respawn);
    t.op("Back", &DuelMenu::Back);
}

void DuelMenu::Back() {
    if (MainMenuManager::instance) MainMenuManager::instance->resettimer();
}

void DuelMenu::onCreate() {
    buildPortraits();
    findUnsetBars();
    if (respawnPriceText) respawnPriceText->text = std::to_string(Respawnprice);
}

void DuelMenu::buildPortraits() {
    const DuelRoster& roster = DuelRoster::current();
    // A list set in the scene is kept even when its length doesn't match the roster; the mismatch
    // is only logged.
    if (!Enemylist.empty()) {
        const std::string mismatch = roster.lengthMismatch(gameObject().name + " Enemylist", static_cast<int>(Enemylist.size()));
        if (!mismatch.empty()) log::error(mismatch);
        return;
    }
    if (!portraitTemplate) return;
    GameObject* parent = Portraits ? Portraits.get() : &gameObject();
    nlohmann::json objects = nlohmann::json::array();
    // Portraits must follow the roster's order, because the index drawn from `Enemylist` is also
    // stored as the roster index. Each is described as inactive, so none shows before it is drawn.
    for (int k = 0; k < roster.size(); ++k) {
        const DuelOpponent& o = roster.opponents[k];
        objects.push_back({{"template", portraitTemplate.name},
                           {"name", "Portrait" + std::to_string(k)},
                           {"active", false},
                           {"with",
                            {{"name", o.name},
                             {"stars", stars(o.difficulty)},
                             {"skin", o.skin},
                             {"hair", o.hair},
                             {"shirt", o.shirt},
                             {"pants", o.pants},
                             {"gloves", o.gloves}}}});
    }
    std::vector<std::string> errors;
    auto built = SceneLoader::build(gameObject().scene(), {{"version", 1}, {"objects", objects}}, DuelRoster::kFile, errors);
    for (const auto& e : errors) log::error(e);
    // Without a result the list stays empty, and showOpponent() then counts down with no portrait.
    if (!built) return;
    for (GameObject* portrait : *built) {
        portrait->transform().setParent(&parent->transform(), false);
        gameObject().scene().attach(portrait);
        Enemylist.emplace_back(portrait);
    }
}

void DuelMenu::findUnsetBars() {
    GameObject* panel = gameObject().scene().find(statsPanel, true);
    if (!panel) return;
    // A bar the scene has set is left alone; a path that isn't found leaves the bar unset, which
    // setBar() tolerates.
    auto find = [&](Ref<ui::Slider>& bar, const char* path) {
        if (bar) return;
        if (Transform* t = panel->transform().find(path)) bar = t->gameObject().getComponent<ui::Slider>();
    };
    find(PlayerAttackFillBar, "Player/Attack/Bar");
    find(PlayerSpeedFillBar, "Player/Speed/Bar");
    find(PlayerHealthFillBar, "Player/Health/Bar");
    find(EnemyAttackFillbar, "Opponent/Attack/Bar");
    find(EnemySpeedFillBar, "Opponent/Speed/Bar");
    find(EnemyHealthFillBar, "Opponent/Health/Bar");
}

void DuelMenu::onActivate() {
    const int fighter = Picks::fighter;
    setBar(PlayerAttackFillBar, PrefKeys::Playerdmglevel(fighter).get());
    setBar(PlayerSpeedFillBar, PrefKeys::Playerspeedlevel(fighter).get());
    setBar(PlayerHealthFillBar, static_cast<float>(PrefKeys::Playerhealthlevel(fighter).get()));
    startSequence("showopponent", showOpponent());
}

Sequence DuelMenu::showOpponent() {
    // Cleared first, as a re-roll leaves it set and the countdown below would otherwise end at
    // once.
    stoptime = false;
    show(Oppfoundtxt, true);
    // At least 1 as the upper bound keeps the range from being empty when there are no portraits;
    // the size check below then shows none.
    i = Random::range(0, std::max(1, static_cast<int>(Enemylist.size())));
    co_await seconds(0.1f);

    if (i < static_cast<int>(Enemylist.size())) show(Enemylist[i], true);
    // For show only: the fight meets the roster's opponent, whatever these bars say.
    setBar(EnemyAttackFillbar, static_cast<float>(Random::range(70, 100)));
    setBar(EnemySpeedFillBar, static_cast<float>(Random::range(60, 100)));
    setBar(EnemyHealthFillBar, static_cast<float>(Random::range(80, 100)));
    // Stored before the countdown, so the pick is in place by the time the fight scene loads.
    Picks::duelOpponent = i;

    // Ends when time runs out or a re-roll sets the flag. Stopped at 3.2 s, `integernum` is 3, so
    // the test after the loop doesn't load the fight.
    while (currenttime > 0 && !stoptime) {
        if (countdownText) countdownText->setEnabled(true);
        currenttime -= Time::deltaTime();
        // Rounded to the nearest: 4.6 s left shows 5, the last half second shows 0.
        integernum = static_cast<int>(std::lround(currenttime));
        if (countdownText) countdownText->text = std::to_string(integernum);
        co_await endOfFrame();
    }
    // note: a re-roll in the last half second stops the loop with 0 shown: the fight loads
    if (integernum == 0) startSequence("loadFight", loadFight());
}

void DuelMenu::Respawn() {
    GlobalAudioPlayer::PlaySFX("Multisound");
    startSequence("respawn", respawnSequence());
}

Sequence DuelMenu::respawnSequence() {
    // Without a currency manager the balance counts as 0. At a price of 50, 49 coins end the
    // sequence here and 50 go on.
    const int balance = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
    // note: the price is checked, never taken
    if (balance < Respawnprice) co_return;
    show(Oppfoundtxt, false);
    // Makes the old countdown leave its loop on its next pass. The three-second wait below gives
    // it time to do so before showOpponent() clears the flag again.
    stoptime = true;
    if (countdownText) countdownText->setEnabled(false);
    // The new countdown starts from the full 5 seconds, not from what the old one had left.
    currenttime = 5;
    show(LoadingScreenforrespwan, true);
    // Hides every portrait, so the next one drawn is shown alone.
    for (auto& portrait : Enemylist) show(portrait, false);
    co_await seconds(3);
    show(LoadingScreenforrespwan, false);
    startSequence("showopponent", showOpponent());
}

Sequence DuelMenu::loadFight() {
    auto load = SceneManager::loadSceneAsync(kFightScene);
    // Time scale is global, so it is set back to normal here and the fight doesn't start slowed or
    // stopped.
    Time::setTimeScale(1);
    if (!load) {
        log::error("No scene named ", kFightScene, " to load the duel");
        co_return;
    }
    MainMenuManager* menu = MainMenuManager::instance;
    if (menu) show(menu->LoadingScreen, true);
    while (!load->isDone) {
        // Progress of 0.9 already counts as full: 0.45 shows 50%, and anything above 0.9 is held
        // at 100%.
        const float p = std::clamp(load->progress / 0.9f, 0.0f, 1.0f);
        // The menu can go away while the scene loads, so the pointer kept from before the loop is
        // used only while it is still the current instance.
        if (menu && menu == MainMenuManager::instance) {
            if (menu->LoadingScreenPercentText)
                menu->LoadingScreenPercentText->text = std::to_string(static_cast<int>(p * 100)) + "%";
            if (menu->slider) menu->slider->setValue(p);
        }
        co_await nextFrame();
    }
}

void DuelMenu::reflect(Reflector& r) {
    r.field("Enemylist", Enemylist);
    r.field("LoadingScreenforrespwan", LoadingScreenforrespwan);
    r.field("Oppfoundtxt", Oppfoundtxt);
    r.field("PlayerAttackFillBar", PlayerAttackFillBar);
    r.field("PlayerSpeedFillBar", PlayerSpeedFillBar);
    r.field("PlayerHealthFillBar", PlayerHealthFillBar);
    r.field("EnemyAttackFillbar", EnemyAttackFillbar);
    r.field("EnemySpeedFillBar", EnemySpeedFillBar);
    r.field("EnemyHealthFillBar", EnemyHealthFillBar);
    // The key is spelled differently from the member. Scene data has to use this spelling, so
    // changing it would cut existing data off from the field.
    r.field("Coutdown", countdownText);
    r.field("currenttime", currenttime);
    r.field("Respawnprice", Respawnprice);
    r.field("Respawnpricetxt", respawnPriceText);
    r.field("Portraits", Portraits);
    r.field("portraitTemplate", portraitTemplate);
    r.field("statsPanel", statsPanel);
}

// Registered under a name other than the class's; scene data must use this one.
BB_COMPONENT(DuelMenu, "Multiplayer");

}  // namespace bb
