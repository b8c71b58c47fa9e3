/*
 * Drives the main menu: it switches panels by index, plays the button sounds, stores the chosen
 * mode in the preferences and runs the opponent search. Other menu components reach it through the
 * static instance, which they must test for null, to load a scene with the shared progress display
 * or to show a notice. The mode buttons only record a mode and ask for an ad; the search stores
 * its mode when its wait is over and then swaps the mode selection for the duel panels, which
 * resettimer undoes.
 */
#include "menus/MainMangaer.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "device/Device.h"
#include "device/Reachability.h"
#include "economy/DailyRewardManager.h"
#include "economy/PrefKeys.h"
#include "economy/UpgradeSeeding.h"
#include "economy/WeaponSelection.h"
#include "economy/characterSelection.h"
#include "log/Log.h"
#include "menus/AudioPlayer.h"
#include "menus/GlobalAudioPlayer.h"
#include "menus/MenuNotice.h"
#include "menus/SceneLoadProgress.h"
#include "scene/Random.h"
#include "scene/Time.h"

namespace bb {

void MainMangaer::describe(TypeBuilder<MainMangaer>& t) {
    t.op("charcterselectionactive", &MainMangaer::charcterselectionactive);
    t.op("modeselection", &MainMangaer::modeselection);
    t.op("levelslectionactive", &MainMangaer::levelslectionactive);
    t.op("Adventure", &MainMangaer::Adventure);
    t.op("Destruction", &MainMangaer::Destruction);
    t.op("Monster", &MainMangaer::Monster);
    t.op("Multiplayer", &MainMangaer::Multiplayer);
    t.op("resettimer", &MainMangaer::resettimer);
    t.op("showzelnaradonback", &MainMangaer::showzelnaradonback);
    t.op("btnsound", &MainMangaer::btnsound);
    t.op("backbtn", &MainMangaer::backbtn);
    t.op("prev_next", &MainMangaer::prev_next);
    t.op("itempur", &MainMangaer::itempur);
    t.op("selectsound", &MainMangaer::selectsound);
    t.op("AdsUrl", &MainMangaer::AdsUrl);
}

void MainMangaer::onCreate() { instance = this; }

void MainMangaer::onDestroy() {
    // The test keeps a newer manager registered when an older one is destroyed after it.
    if (instance == this) instance = nullptr;
}

void MainMangaer::onBegin() {
    // Repeats the assignment from onCreate, so the manager that began last is the registered one
    // even if another was created in between.
    instance = this;
    // note: the chosen fighter's and weapon's stats as their shop and upgrade pages record
    // them, so that a first fight from the menu has them before any shop page was opened
    if (characterSelection::currentPlayer == 0) PrefKeys::Player(0).set(1);
    if (WeaponSelection::_currentWeapon == 0) PrefKeys::Weapon(0).set(1);
    std::string error;
    // Runs after the defaults above; a failure is only logged and the menu still opens.
    if (!seedUpgradesFromContent(characterSelection::currentPlayer, WeaponSelection::_currentWeapon, &error))
        log::error(error);
    // The player wired in the scene comes first; the global one is the fallback and does nothing
    // when none exists.
    if (audioplayer) audioplayer->playMusic("Music");
    else GlobalAudioPlayer::PlayMusic("Music");
    Timer = 0;
    // Panel 0 is closed only when a reward component is set and reports no reward; otherwise it
    // stays as the scene has it.
    if (dailyreward && !dailyreward->isRewardAvailable()) showPanel(0, false);
}

// Panel switches by index go through here, so an index past the list or an empty slot ends in a
// log entry instead of a bad access.
void MainMangaer::showPanel(std::size_t index, bool on) {
    if (index < panels.size() && panels[index]) panels[index]->setActive(on);
    else log::error("MainMangaer on ", gameObject().name, " has no panel ", index);
}

void MainMangaer::charcterselectionactive() {
    showPanel(1, true);
    GlobalAudioPlayer::PlaySFX("btnclick");
    showPanel(4, true);
}

void MainMangaer::modeselection() {
    GlobalAudioPlayer::PlaySFX("btnclick");
    showPanel(2, true);
}

void MainMangaer::levelslectionactive() { modeselection(); }

// The mode is written before the ad is requested, so it is stored whether or not an ads manager
// exists. The buttons pass 0, 2 and 3; mode 1, the duel, is written by FindPlayer.
void MainMangaer::storeModeAndShowAd(int mode) {
    PrefKeys::ModetoPlay().set(mode);
    if (AdsManager::instance) AdsManager::instance->ShowInterWithLodPanel();
}

// note: the adventure button is silent; the other mode buttons click
void MainMangaer::Adventure() { storeModeAndShowAd(0); }

void MainMangaer::Destruction() {
    GlobalAudioPlayer::PlaySFX("btnclick");
    storeModeAndShowAd(2);
}

void MainMangaer::Monster() {
    GlobalAudioPlayer::PlaySFX("btnclick");
    storeModeAndShowAd(3);
}

void MainMangaer::Multiplayer() {
    if (AdsManager::instance) AdsManager::instance->ShowInterWithLodPanel();
    // The menu music stays off during the search; resettimer starts it again on the way back.
    GlobalAudioPlayer::stopmusic("Music");
    GlobalAudioPlayer::PlaySFX("Multisound");
    // Without a network the method ends before the search starts, so the stored mode keeps its
    // earlier value.
    if (!device::isNetworkReachable()) {
        GlobalAudioPlayer::PlaySFX("Sorrysound");
        if (NointernetPanel) NointernetPanel->setActive(true);
        log::info("No intermnet");
        return;
    }
    randomnumber = Random::range(3, 10);
    // Must be zeroed before the sequence starts: FindPlayer resets Timer but loops on TimeToWait,
    // and a value left from an earlier search would end the new one at once.
    TimeToWait = 0;
    startSequence("FindPlayer", FindPlayer());
}

// The search is a timed wait of randomnumber seconds, at the end of which the duel panels open.
// TimeToWait decides when the loop ends, while Timer only feeds the number on screen.
Sequence MainMangaer::FindPlayer() {
    Timer = 0;
    if (SearchingOpponentPanel) SearchingOpponentPanel->setActive(true);
    while (TimeToWait < static_cast<float>(randomnumber)) {
        co_await endOfFrame();
        TimeToWait += Time::deltaTime();
        Timer += Time::deltaTime();
        // Rounded to the nearest second: 2.4 shows 2 and 2.5 shows 3.
        intergertime = static_cast<int>(std::lround(Timer));
        if (Countdown) Countdown->text = std::to_string(intergertime);
    }
    // Stored only after the full wait, so an unfinished search does not change the mode. There is
    // no wait between the calls below, so the panels swap in one step.
    PrefKeys::ModetoPlay().set(1);
    showPanel(5, true);
    showPanel(6, true);
    showPanel(2, false);
    if (SearchingOpponentPanel) SearchingOpponentPanel->setActive(false);
}

// Reverses the panel swap at the end of FindPlayer; the duel panel's Back comes here. The stored
// mode is not touched and stays 1 until a mode button writes another.
void MainMangaer::resettimer() {
    GlobalAudioPlayer::PlayMusic("Music");
    showPanel(2, true);
    showPanel(5, false);
    showPanel(6, false);
    Timer = 0;
}

void MainMangaer::showzelnaradonback() {
    if (AdsManager::instance) AdsManager::instance->ShowZelnar();
}

void MainMangaer::btnsound() { GlobalAudioPlayer::PlaySFX("btnclick"); }
void MainMangaer::backbtn() { GlobalAudioPlayer::PlaySFX("backclick"); }
void MainMangaer::prev_next() { GlobalAudioPlayer::PlaySFX("prevornext"); }
void MainMangaer::itempur() { GlobalAudioPlayer::PlaySFX("itempur"); }
void MainMangaer::selectsound() { GlobalAudioPlayer::PlaySFX("select"); }

void MainMangaer::AdsUrl(const std::string& url) { device::openUrl(url); }

// The sequence is started on the calling component, while the label, slider and overlay it updates
// belong to this menu.
void MainMangaer::loadWithProgress(Component& owner, const std::string& scene) {
    owner.startSequence("LoadScene",
                        loadSceneWithProgress(scene, -1, LoadDisplay{LoadingScreenPercentText, slider, LoadingScreen}));
}

void MainMangaer::showNotice(const std::string& text) {
    // Without a notice object the text still reaches the log, so the message is not lost.
    if (notice) notice->Show(text);
    else log::info("Notice: ", text);
}

void MainMangaer::reflect(Reflector& r) {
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
    r.field("intergertime", intergertime);
    r.field("randomnumber", randomnumber);
    r.field("audioplayer", audioplayer);
    r.field("notice", notice);
}

BB_COMPONENT(MainMangaer);

}  // namespace bb
