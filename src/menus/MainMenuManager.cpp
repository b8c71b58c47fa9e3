/*
 * Runs the main menu by switching panels and leaving the player's choices in preferences for the
 * fight to read. The adventure, destruction and monster buttons store their mode at once and ask
 * for an ad, while the duel button starts a timed search that stores its mode and opens the duel
 * panels at the end. Other components, such as LevelSelection, come in through instance to load a
 * scene behind the overlay or to show a notice.
 */
#include "menus/MainMenuManager.h"

#include <cmath>

#include "economy/AdsManager.h"
#include "base/Picks.h"
#include "device/Device.h"
#include "device/Reachability.h"
#include "economy/DailyRewardManager.h"
#include "base/PrefKeys.h"
#include "economy/UpgradeSeeding.h"
#include "economy/WeaponSelection.h"
#include "economy/FighterSelection.h"
#include "log/Log.h"
#include "base/AudioPlayer.h"
#include "base/GlobalAudioPlayer.h"
#include "menus/MenuNotice.h"
#include "menus/SceneLoadProgress.h"
#include "scene/Random.h"
#include "scene/Time.h"

namespace bb {

// The operation names are separate from the method names: "Multiplayer", for example, runs
// DuelMenu(). A method can be renamed without touching its string, but a changed string no longer
// matches whatever refers to it.
void MainMenuManager::describe(TypeBuilder<MainMenuManager>& t) {
    t.op("charcterselectionactive", &MainMenuManager::showFighterSelection);
    t.op("modeselection", &MainMenuManager::showModeSelection);
    t.op("levelslectionactive", &MainMenuManager::showLevelSelection);
    t.op("Adventure", &MainMenuManager::Adventure);
    t.op("Destruction", &MainMenuManager::Destruction);
    t.op("Monster", &MainMenuManager::Monster);
    t.op("Multiplayer", &MainMenuManager::DuelMenu);
    t.op("resettimer", &MainMenuManager::resettimer);
    t.op("showzelnaradonback", &MainMenuManager::showZelnarAdOnBack);
    t.op("btnsound", &MainMenuManager::btnsound);
    t.op("backbtn", &MainMenuManager::backbtn);
    t.op("prev_next", &MainMenuManager::prev_next);
    t.op("itempur", &MainMenuManager::itempur);
    t.op("selectsound", &MainMenuManager::selectsound);
    t.op("AdsUrl", &MainMenuManager::AdsUrl);
}

void MainMenuManager::onCreate() { instance = this; }

void MainMenuManager::onDestroy() {
    // Another manager may already have taken instance, and its pointer must not be cleared.
    if (instance == this) instance = nullptr;
}

void MainMenuManager::onBegin() {
    instance = this;
    // note: the chosen fighter's and weapon's stats as their shop and upgrade pages record
    // them, so that a first fight from the menu has them before any shop page was opened
    if (Picks::fighter == 0) PrefKeys::Player(0).set(1);
    if (Picks::weapon == 0) PrefKeys::Weapon(0).set(1);
    // A failed seeding is logged and the menu still opens, unlike startGame(), which returns false
    // on bad content.
    std::string error;
    if (!seedUpgradesFromContent(Picks::fighter, Picks::weapon, &error))
        log::error(error);
    if (audioplayer) audioplayer->playMusic("Music");
    else GlobalAudioPlayer::PlayMusic("Music");
    Timer = 0;
    // Without a dailyreward reference, panel 0 keeps the state it already has.
    if (dailyreward && !dailyreward->isRewardAvailable()) showPanel(0, false);
}

void MainMenuManager::showPanel(std::size_t index, bool on) {
    // An index past the list or an unset entry is logged and skipped, so the caller's remaining
    // steps still run.
    if (index < panels.size() && panels[index]) panels[index]->setActive(on);
    else log::error("MainMangaer on ", gameObject().name, " has no panel ", index);
}

void MainMenuManager::showFighterSelection() {
    showPanel(1, true);
    GlobalAudioPlayer::PlaySFX("btnclick");
    showPanel(4, true);
}

void MainMenuManager::showModeSelection() {
    GlobalAudioPlayer::PlaySFX("btnclick");
    showPanel(2, true);
}

// Opens the same page as the mode button, so a mode is picked before a level.
void MainMenuManager::showLevelSelection() { showModeSelection(); }

// Takes 0 for adventure, 2 for destruction and 3 for monster, the numbers FightWatch::describe()
// reads back. Mode 1, the duel, is stored by FindPlayer() instead. Without an AdsManager the mode
// is still stored.
void MainMenuManager::storeModeAndShowAd(int mode) {
    PrefKeys::ModetoPlay().set(mode);
    if (AdsManager::instance) AdsManager::instance->ShowInterWithLodPanel();
}

// note: the adventure button is silent; the other mode buttons click
void MainMenuManager::Adventure() { storeModeAndShowAd(0); }

void MainMenuManager::Destruction() {
    GlobalAudioPlayer::PlaySFX("btnclick");
    storeModeAndShowAd(2);
}

void MainMenuManager::Monster() {
    GlobalAudioPlayer::PlaySFX("btnclick");
    storeModeAndShowAd(3);
}

void MainMenuManager::DuelMenu() {
    if (AdsManager::instance) AdsManager::instance->ShowInterWithLodPanel();
    // Stopped ahead of the network check, so the music is off on the offline path too;
    // resettimer() starts it again.
    GlobalAudioPlayer::stopmusic("Music");
    GlobalAudioPlayer::PlaySFX("Multisound");
    if (!device::isNetworkReachable()) {
        GlobalAudioPlayer::PlaySFX("Sorrysound");
        if (NointernetPanel) NointernetPanel->setActive(true);
        log::info("No intermnet");
        return;
    }
    // The upper end is excluded, so the search lasts 3 to 9 whole seconds.
    randomNumber = Random::range(3, 10);
    // Has to be cleared here, because FindPlayer() resets Timer alone; a leftover total would
    // shorten or skip the next search.
    TimeToWait = 0;
    startSequence("FindPlayer", FindPlayer());
}

Sequence MainMenuManager::FindPlayer() {
    Timer = 0;
    if (SearchingOpponentPanel) SearchingOpponentPanel->setActive(true);
    // TimeToWait decides when the search ends and Timer just feeds the label, so resettimer()
    // clearing Timer does not lengthen a search. With randomNumber at 4, the loop ends after the
    // first frame that brings the total to 4 s or more.
    while (TimeToWait < static_cast<float>(randomNumber)) {
        co_await endOfFrame();
        TimeToWait += Time::deltaTime();
        Timer += Time::deltaTime();
        // Rounds to the nearest second: 2.4 shows 2 and 2.5 shows 3.
        integerTime = static_cast<int>(std::lround(Timer));
        if (Countdown) Countdown->text = std::to_string(integerTime);
    }
    // Stored only after the search has run its length, so the offline path in DuelMenu() leaves
    // the earlier mode in place.
    PrefKeys::ModetoPlay().set(1);
    showPanel(5, true);
    showPanel(6, true);
    showPanel(2, false);
    if (SearchingOpponentPanel) SearchingOpponentPanel->setActive(false);
}

void MainMenuManager::resettimer() {
    GlobalAudioPlayer::PlayMusic("Music");
    showPanel(2, true);
    showPanel(5, false);
    showPanel(6, false);
    Timer = 0;
}

void MainMenuManager::showZelnarAdOnBack() {
    if (AdsManager::instance) AdsManager::instance->ShowZelnar();
}

void MainMenuManager::btnsound() { GlobalAudioPlayer::PlaySFX("btnclick"); }
void MainMenuManager::backbtn() { GlobalAudioPlayer::PlaySFX("backclick"); }
void MainMenuManager::prev_next() { GlobalAudioPlayer::PlaySFX("prevornext"); }
void MainMenuManager::itempur() { GlobalAudioPlayer::PlaySFX("itempur"); }
void MainMenuManager::selectsound() { GlobalAudioPlayer::PlaySFX("select"); }

void MainMenuManager::AdsUrl(const std::string& url) { device::openUrl(url); }

void MainMenuManager::loadWithProgress(Component& owner, const std::string& scene) {
    // The scene is chosen by name, with -1 where LoadingScreen::boot() passes a build index.
    owner.startSequence("LoadScene",
                        loadSceneWithProgress(scene, -1, LoadDisplay{LoadingScreenPercentText, slider, LoadingScreen}));
}

// Without a notice object the text still reaches the log.
void MainMenuManager::showNotice(const std::string& text) {
    if (notice) notice->Show(text);
    else log::info("Notice: ", text);
}

void MainMenuManager::reflect(Reflector& r) {
    r.field("panels", panels);
    r.field("LoadingScreen", LoadingScreen);
    r.field("NointernetPanel", NointernetPanel);
    r.field("SearchingOpponentPanel", SearchingOpponentPanel);
    r.field("dailyreward", dailyreward);
    r.field("slider", slider);
    r.field("Pricetext", Pricetext);
    r.field("Countdown", Countdown);
    r.field("LoadingScreenPercentText", LoadingScreenPercentText);
    r.field("Timer", Timer);
    r.field("TimeToWait", TimeToWait);
    // This name and the next are spelled unlike their members, integerTime and randomNumber; data
    // stored under them would no longer match if they were corrected.
    r.field("intergertime", integerTime);
    r.field("randomnumber", randomNumber);
    r.field("audioplayer", audioplayer);
    r.field("notice", notice);
}

// Registered under a name that differs from the class name; the error in showPanel() uses the
// registered one.
BB_COMPONENT(MainMenuManager, "MainMangaer");

}  // namespace bb
