/*
 * Runs the fight scene from its start to its exit. onBegin prepares values shared by the modes,
 * then hands over to the start routine of the stored play mode. Other components, such as the duel
 * controller, reach the manager through its static pointer. Buttons call its methods by the names
 * registered in describe. Pausing works through the global time scale, and home, restart and next
 * all leave through leaveTo, which queues the scene load. The small show and write helpers skip
 * unset references, so a scene can do without optional widgets.
 */
#include "actors/FallingObject.h"
#include "fight/GameManager.h"

#include <glm/gtc/quaternion.hpp>

#include "economy/AdsManager.h"
#include "actors/HealthSystem.h"
#include "actors/PlayerCombat.h"
#include "actors/PlayerMovement.h"
#include "actors/UnitAnimator.h"
#include "data/SceneLoader.h"
#include "fight/DestructionFightController.h"
#include "fight/MonsterFightController.h"
#include "data/SceneManager.h"
#include "base/PrefKeys.h"
#include "economy/FighterSelection.h"
#include "base/FightTunables.h"
#include "log/Log.h"
#include "base/GlobalAudioPlayer.h"
#include "base/Picks.h"
#include "fight/FallingHazard.h"
#include "scene/Engine.h"
#include "scene/Random.h"
#include "scene/Time.h"

namespace bb {

// The strings are the names that controls bind to, and some differ from the method they call, so
// renaming a method must not change its string.
template <class T>
void GameManager::describe(TypeBuilder<T>& t) {
    // The operations the fight scene's controls are bound to.
    t.op("pausebutton", &GameManager::pausebutton);
    t.op("resume", &GameManager::resume);
    t.op("timeon", &GameManager::timeon);
    t.op("Home", &GameManager::Home);
    t.op("Homerefpausenandfail", &GameManager::homeFromPauseOrFail);
    t.op("onrestart", &GameManager::onrestart);
    t.op("next", &GameManager::next);
    t.op("soundtransiction", &GameManager::soundTransition);
    t.op("levelfail", &GameManager::levelfail);
    t.op("Reward2x", &GameManager::Reward2x);
    t.op("Reward3x", &GameManager::Reward3x);
    t.op("Revive", &GameManager::Revive);
}

void GameManager::onCreate() {
    instance = this;
    current = this;
    // Added only when the object has none; a second hazard component would be one more hook
    // competing for the same static lock.
    if (!gameObject().getComponent<FallingHazard>()) gameObject().addComponent<FallingHazard>();
}

void GameManager::onDestroy() {
    // Cleared only while they still point here, so a manager that has published itself since then
    // stays reachable.
    if (instance == this) instance = nullptr;
    if (current == this) current = nullptr;
}

void GameManager::showPickupCount(int count) {
    if (coinCounter) coinCounter->text = std::to_string(count);
}

void GameManager::setProgressMaximum(int enemies) {
    if (Progressbar) Progressbar->maxValue = static_cast<float>(enemies);
}

void GameManager::showClockInsteadOfProgress() {
    if (Progressbar) Progressbar->gameObject().setActive(false);
    show(timeimage, true);
}

void GameManager::showCoinCounter() { show(coinCounterBox, true); }

// Marks the fight as completed, which also stops FallingHazard from arming, then swaps panel 3 for
// panel 1 and freezes time.
void GameManager::timeUp() {
    gameCompleted = true;
    showAt(panels, 3, false);
    showAt(panels, 1, true);
    Time::setTimeScale(0);
}

// The stored number is cast unchecked, so callers need a default path for values that match no
// mode.
GameManager::PlayMode GameManager::mode() { return static_cast<PlayMode>(PrefKeys::ModetoPlay().get()); }

void GameManager::show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void GameManager::showAt(const std::vector<Ref<GameObject>>& list, int index, bool on) {
    // An index outside the list is ignored, so a scene with fewer entries than the code addresses
    // still works.
    if (index >= 0 && index < static_cast<int>(list.size())) show(list[index], on);
}

void GameManager::write(const Ref<ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void GameManager::onBegin() {
    instance = this;
    current = this;
    const int fighter = Picks::fighter;
    if (progressicon && fighter >= 0 && fighter < static_cast<int>(playerIconsOnProgressBar.size()))
        progressicon->sprite = playerIconsOnProgressBar[fighter];
    GlobalAudioPlayer::PlayMusic("Music");
    // This static can still be set from an earlier fight, for example one won during a hazard's
    // delay, and would then block every hazard in this one.
    FallingObject::boxFalling = false;
    const FightTunables::Prize& duel = FightTunables::current().prizes.duel;
    // The upper bound is exclusive, so one is added to let the maximum itself be drawn: 100 to 200
    // calls range(100, 201).
    duelPrize = Random::range(duel.min, duel.max + 1);

    // The template's own maximum, before any bonus a spawned fighter gives itself.
    if (const Prefab* fighterPrefab = fighterTemplate()) {
        std::vector<std::string> errors;
        // Builds a throwaway copy just to read its MaxHp, and discards it at once so that it takes
        // no part in the fight.
        if (GameObject* copy = SceneLoader::buildTemplate(gameObject().scene(), fighterPrefab->name, nullptr, errors)) {
            if (auto* health = copy->getComponent<HealthSystem>()) maxhealth = health->MaxHp;
            gameObject().scene().discard(copy);
        }
        for (const auto& e : errors) log::error(e);
    }

    // Hidden before the mode starts, so whatever the mode's own start does to the bar has the last
    // word.
    if (Progressbar) Progressbar->gameObject().setActive(false);
    switch (mode()) {
        case PlayMode::Adventure: startAdventure(); break;
        case PlayMode::Duel: multiplayer(); break;
        case PlayMode::Destruction: startDestruction(); break;
        case PlayMode::Monster: Monster(); break;
        default: break;
    }
}

void GameManager::increaseProgress() {
    if (!Progressbar) return;
    Progressbar->setValue(Progressbar->value() + 1);
    const float range = Progressbar->maxValue;
    // With a maximum of 8 and a value of 3 this gives 37.5, and the cast below cuts it to 37,
    // shown as "37%". A maximum of 0 gives 0 instead of a division by zero.
    Progper = range > 0 ? Progressbar->value() / range * 100.0f : 0.0f;
    progressValueInteger = static_cast<int>(Progper);
    write(progresspercent, std::to_string(progressValueInteger) + "%");
}

void GameManager::DancingFn() {
    GameObject* fighter = instantiatedPlayer.get();
    if (!fighter) return;
    if (auto* movement = fighter->getComponent<PlayerMovement>()) movement->setEnabled(false);
    Transform& t = fighter->transform();
    // An exact comparison: an unrotated fighter turns by +90 degrees, one with any other rotation
    // by -90.
    const bool identity = t.rotation() == glm::quat(1, 0, 0, 0);
    const float turn = glm::radians(identity ? 90.0f : -90.0f);
    // Multiplying from the left turns the fighter about the vertical axis, not about its own,
    // possibly tilted, up axis.
    t.setRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * t.rotation());
    if (PlayerCombat::instance && PlayerCombat::instance->animator) {
        PlayerCombat::instance->animator->SetAnimatorTrigger("Dancinghiphop");
        PlayerCombat::instance->animator->SetAnimatorBool("IsDancing", true);
    }
}

void GameManager::pausebutton() {
    if (AdsManager::instance) AdsManager::instance->ShowInter();
    // note: two overlapping clicks, as the pause button always sounded
    GlobalAudioPlayer::PlaySFX("btnclick");
    GlobalAudioPlayer::PlaySFX("btnclick");
    show(Pausepanel, true);
    Time::setTimeScale(0);
    // Keeps new hazards from arming while paused, because the late frame hook checks this flag; a
    // delay already running is held by the time scale.
    useFallingItems = false;
}

void GameManager::resume() {
    GlobalAudioPlayer::PlaySFX("btnclick");
    Time::setTimeScale(1);
    show(Pausepanel, false);
    useFallingItems = true;
}

void GameManager::timeon() { Time::setTimeScale(1); }

// Checks that the scene is known before queueing anything, so an unknown name only shows the
// notice and leaves time as it was.
void GameManager::leaveTo(const char* scene) {
    GlobalAudioPlayer::PlaySFX("btnclick");
    // Copied into a string because the queued function runs later and captures it by value.
    const std::string name = scene;
    if (SceneManager::buildIndexOf(name) < 0) {
        sceneLoadFailed(name);
        return;
    }
    // The load runs at the end of the frame. Time runs again only if the new scene is in: a
    // load that fails restores the time scale the fight was left at, so nothing moves.
    const float before = Time::timeScale();
    // The manager may be gone by the time the queued load has run, so it is held by a reference
    // that can be tested, not by a bare this.
    Ref<GameManager> self = this;
    Engine::get().requestSceneLoad([name, before, self] {
        // Set before the load so that the new scene starts with time running, even when the fight
        // was left from a pause.
        Time::setTimeScale(1);
        if (SceneManager::loadSceneNow(name)) return;
        Time::setTimeScale(before);
        if (self) self->sceneLoadFailed(name);
    });
}

void GameManager::sceneLoadFailed(const std::string& scene) {
    log::error("The scene '", scene, "' could not be loaded; the fight stays as it was");
    if (sceneNotice) startSequence("sceneNotice", noticeSequence());
}

Sequence GameManager::noticeSequence() {
    // Real seconds: the fight is usually paused while the notice is up.
    show(&sceneNotice->gameObject(), true);
    co_await realSeconds(sceneNoticeTime);
    // Tested again because the label may have been destroyed during the wait.
    if (sceneNotice) show(&sceneNotice->gameObject(), false);
}

void GameManager::homeFromPauseOrFail() {
    if (AdsManager::instance) AdsManager::instance->ShowZelnar();
    leaveTo("MainMenu");
}

void GameManager::onrestart() {
    if (AdsManager::instance) AdsManager::instance->ShowInter();
    leaveTo("01_Game");
}

void GameManager::next() {
    if (AdsManager::instance) AdsManager::instance->ShowInter();
    switch (mode()) {
        // note: never past the belt's last level; the win panel hides the button there, but a
        // stray press must not start a level that does not exist
        case PlayMode::Adventure:
            // With 10 levels per belt, level 9 goes on to 10, while level 10 stays and is simply
            // loaded again.
            if (Picks::level < FightTunables::current().levelsPerBelt) ++Picks::level;
            break;
        case PlayMode::Destruction:
        case PlayMode::Monster: {
            // After a mode's last level the player goes back to the menu to pick again.
            int& number = mode() == PlayMode::Destruction ? Picks::destructionLevel : Picks::monsterLevel;
            // With five levels, 4 moves on to 5 and 5 returns to the menu. A count of 0, when no
            // controller is found, also leads to the menu.
            if (number >= modeLevelCount(mode())) {
                leaveTo("MainMenu");
                return;
            }
            ++number;
            break;
        }
        default: break;
    }
    leaveTo("01_Game");
}

int GameManager::modeLevelCount(PlayMode m) const {
    // The mode's number doubles as the index into Modes. A negative one turns into a huge unsigned
    // value and fails the size check below.
    const auto root = static_cast<std::size_t>(m);
    GameObject* content = root < Modes.size() ? Modes[root].get() : nullptr;
    if (!content) return 0;
    if (auto* d = content->getComponentInChildren<DestructionFightController>(true)) return static_cast<int>(d->Levels.size());
    if (auto* n = content->getComponentInChildren<MonsterFightController>(true)) return static_cast<int>(n->Levels.size());
    return 0;
}

void GameManager::soundTransition() { GlobalAudioPlayer::PlaySFX("Trans"); }

// The strings are the keys of the scene data, and several are spelled differently from their
// members, so changing one cuts the link to existing data.
void GameManager::reflect(Reflector& r) {
    r.field("panels", panels);
    r.field("StartObjectivepanel", StartObjectivepanel);
    r.field("LevelObjectiveText", LevelObjectiveText);
    r.field("TotalPrizeText", TotalPrizeText);
    r.field("levelfailedtotalprizetext", levelFailedTotalPrizeText);
    r.field("Startext", Startext);
    r.field("progresspercent", progresspercent);
    r.field("belts", belts);
    r.field("Modes", Modes);
    r.field("Characters", Characters);
    r.field("stars", stars);
    r.field("Beltimg", Beltimg);
    r.field("RewardButtons", RewardButtons);
    r.field("playericononprogressbar", playerIconsOnProgressBar);
    r.field("Restartbutton", restartButton);
    r.field("nextbutton", nextbutton);
    r.field("pausebtn", pausebtn);
    r.field("failpanelbutton", failpanelbutton);
    r.field("Pausepanel", Pausepanel);
    r.field("beltnotisimage", beltNoticeImage);
    r.field("coincounterbox", coinCounterBox);
    r.field("timeimage", timeimage);
    r.field("Revivepanel", Revivepanel);
    r.field("PrevPosbeforRevived", positionBeforeRevive);
    r.field("Progressbar", Progressbar);
    r.field("progressicon", progressicon);
    r.field("usefallitem", useFallingItems);
    r.field("coincounter", coinCounter);
    r.field("BonusRewardTxt", BonusRewardTxt);
    r.field("CoinsPickRwdTxt", CoinsPickRwdTxt);
    r.field("sceneNotice", sceneNotice);
    r.field("sceneNoticeTime", sceneNoticeTime);
}

BB_COMPONENT(GameManager, "GameMangaer");

}  // namespace bb
