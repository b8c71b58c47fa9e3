/*
 * Runs a fight scene from start to exit: onBegin switches on the content of the chosen mode, the
 * spawn methods put the fighter in instantiatedPlayer, and the hazard, the victory dance and the
 * health bonus all work on that reference. A win runs through timed sequences that unlock, pay and
 * light the stars, while a loss goes through the revive offer or the fail panel. Four flags,
 * usefallitem, isboxfalling, isgamecompleted and isgamefailed, decide together whether the next
 * hazard is armed. Order matters at the end: Averagehealth must be set before Showstars runs, and
 * the prizes before a multiplier is applied to them.
 */
#include "fight/GameMangaer.h"

#include <glm/gtc/quaternion.hpp>

#include "ads/AdsManager.h"
#include "core/HealthSystem.h"
#include "core/PlayerCombat.h"
#include "core/PlayerMovement.h"
#include "core/UnitAnimator.h"
#include "economy/CurrencyManager.h"
#include "economy/PrefKeys.h"
#include "economy/characterSelection.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyWaveSystem.h"
#include "enemies/R_ObjectPooler.h"
#include "fight/Multiplayeringame.h"
#include "menus/Beltselection.h"
#include "menus/DestructionMode.h"
#include "menus/GlobalAudioPlayer.h"
#include "menus/MonsterMode.h"
#include "menus/levelselection.h"
#include "log/Log.h"
#include "scene/Random.h"
#include "data/SceneLoader.h"
#include "data/SceneManager.h"
#include "scene/Time.h"
#include "props/TriggerCheck.h"

namespace bb {

namespace {
// Levels count from 1, so this is also the number of a belt's last level. The unlock test in
// levelComplete expresses the same bound as "> 4", so the two must change together.
constexpr int kLevelsPerBelt = 5;

// The numbers match both the stored ModetoPlay value and the entries of Modes that the start
// methods switch on, so reordering them would start the wrong content.
enum Mode { Adventure = 0, Duel = 1, Destruction = 2, MonsterMode_ = 3 };
// The preference is read anew on each call and not checked, so a value outside 0 to 3 reaches the
// default branch of the switches.
int mode() { return PrefKeys::ModetoPlay().get(); }

// Null stands for an index outside the list as well as for an empty entry, so callers need one
// test. The index is signed so that belt 0, which asks for entry -1, is refused instead of
// wrapping to a huge number.
template <class T>
T* at(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
void showAt(const std::vector<Ref<GameObject>>& list, int index, bool on) {
    if (GameObject* o = at(list, index)) o->setActive(on);
}
}  // namespace

template <class T>
void GameMangaer::describe(TypeBuilder<T>& t) {
    // The operations the fight scene's controls are bound to.
    t.op("pausebutton", &GameMangaer::pausebutton);
    t.op("resume", &GameMangaer::resume);
    t.op("timeon", &GameMangaer::timeon);
    t.op("Home", &GameMangaer::Home);
    t.op("Homerefpausenandfail", &GameMangaer::Homerefpausenandfail);
    t.op("onrestart", &GameMangaer::onrestart);
    t.op("next", &GameMangaer::next);
    t.op("soundtransiction", &GameMangaer::soundtransiction);
    t.op("levelfail", &GameMangaer::levelfail);
    t.op("Reward2x", &GameMangaer::Reward2x);
    t.op("Reward3x", &GameMangaer::Reward3x);
    t.op("Revive", &GameMangaer::Revive);
}

void GameMangaer::onCreate() { instance = this; }

void GameMangaer::onDestroy() {
    // Only the current holder clears the pointer; if another manager has published itself
    // meanwhile, its entry survives this one's destruction.
    if (instance == this) instance = nullptr;
}

// An unset reference is skipped, so a scene without a given panel or button still runs through the
// rest of a step.
void GameMangaer::show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void GameMangaer::write(const Ref<ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void GameMangaer::onBegin() {
    instance = this;
    const int fighter = characterSelection::currentPlayer;
    if (progressicon && fighter >= 0 && fighter < static_cast<int>(playericononprogressbar.size()))
        progressicon->sprite = playericononprogressbar[fighter];
    GlobalAudioPlayer::PlayMusic("Music");
    isboxfalling = false;
    // Drawn once at the start of the scene, so the prize of a duel is settled before the fight and
    // does not depend on how it goes.
    fixedpriceformultiplayer = Random::range(50, 100);

    // The template's own maximum, before any bonus a spawned fighter gives itself.
    if (fighter >= 0 && fighter < static_cast<int>(Characters.size())) {
        std::vector<std::string> errors;
        // A throwaway copy is built just to read MaxHp and is discarded before the mode starts. If
        // the build fails, the errors are logged and maxhealth keeps its earlier value, which
        // later decides the fallback in fighterHealthPercent.
        if (GameObject* copy = SceneLoader::buildTemplate(gameObject().scene(),
                                                          Characters[fighter].name, nullptr, errors)) {
            if (auto* health = copy->getComponent<HealthSystem>()) maxhealth = health->MaxHp;
            gameObject().scene().discard(copy);
        }
        for (const auto& e : errors) log::error(e);
    }

    // Hidden before the mode is chosen, because adventure and destruction switch the bar on again
    // while the other modes leave it hidden. Moving this below the switch would hide it in every
    // mode.
    if (Progressbar) Progressbar->gameObject().setActive(false);
    switch (mode()) {
        case Adventure: advaturemood(); break;
        case Duel: multiplayer(); break;
        case Destruction: Destrution(); break;
        case MonsterMode_: Monster(); break;
        default: break;
    }
}

void GameMangaer::advaturemood() {
    if (GameObject* belt = at(belts, Beltselection::beltNum - 1)) belt->setActive(true);
    if (GameObject* root = at(Modes, 0)) root->setActive(true);
    if (Progressbar) Progressbar->gameObject().setActive(true);
    write(progresspercent, "0%");
    // This only permits the hazard: onLateFrame arms it, and Fallobject then waits five seconds
    // before the first warning.
    usefallitem = true;
}

// Neither the progress bar nor usefallitem is touched here, so the hazard flag stays at the value
// loaded with the scene.
void GameMangaer::multiplayer() {
    if (GameObject* root = at(Modes, 1)) root->setActive(true);
    show(pausebtn, false);
}

void GameMangaer::Destrution() {
    if (GameObject* root = at(Modes, 2)) root->setActive(true);
    if (Progressbar) Progressbar->gameObject().setActive(true);
    write(progresspercent, "0%");
    usefallitem = true;
}

void GameMangaer::Monster() {
    if (GameObject* root = at(Modes, 3)) root->setActive(true);
    usefallitem = true;
}

// With an invalid fighter index nothing is spawned and instantiatedPlayer keeps its earlier value,
// so code that uses it must still test it.
void GameMangaer::spawnFighter(const glm::vec3& position, const glm::quat& rotation) {
    const int fighter = characterSelection::currentPlayer;
    if (fighter < 0 || fighter >= static_cast<int>(Characters.size())) {
        log::error("No fighter template for fighter ", fighter, " in ", gameObject().name);
        return;
    }
    instantiatedPlayer = instantiate(Characters[fighter], position, rotation);
}

void GameMangaer::characteractive() {
    EnemyWaveSystem* waves = EnemyWaveSystem::instance;
    GameObject* start = waves ? waves->PlayerPosition.get() : nullptr;
    // The start marker gives both place and facing. The fallback is the origin with no rotation,
    // since glm's quaternion constructor takes w first.
    if (start) spawnFighter(start->transform().position(), start->transform().rotation());
    else spawnFighter(glm::vec3(0), glm::quat(1, 0, 0, 0));
    show(StartObjectivepanel, true);
    if (waves) write(LevelObjectiveText, waves->levelObjectivetext);
}

void GameMangaer::characteractiveformultuplayer() {
    GameObject* start = Multiplayeringame::instance
                            ? Multiplayeringame::instance->PlayerPosinmultilayer.get()
                            : nullptr;
    if (start) spawnFighter(start->transform().position(), start->transform().rotation());
    else spawnFighter(glm::vec3(0), glm::quat(1, 0, 0, 0));
}

void GameMangaer::increaseprogress() {
    if (!Progressbar) return;
    // The slider itself holds the count, and the percentage is worked out from the value read
    // back. With a maximum of 8, the third call gives 3 / 8 * 100 = 37.5, which the cast cuts to
    // "37%". A maximum of zero gives 0% instead of a division by zero.
    Progressbar->setValue(Progressbar->value() + 1);
    const float range = Progressbar->maxValue;
    Progper = range > 0 ? Progressbar->value() / range * 100.0f : 0.0f;
    progressvalininteger = static_cast<int>(Progper);
    write(progresspercent, std::to_string(progressvalininteger) + "%");
}

void GameMangaer::DancingFn() {
    GameObject* fighter = instantiatedPlayer.get();
    if (!fighter) return;
    if (auto* movement = fighter->getComponent<PlayerMovement>()) movement->setEnabled(false);
    Transform& t = fighter->transform();
    // Both usual facings end at the same heading: an unrotated fighter turns by 90 degrees to 90,
    // and one turned by 180 about the y axis goes back by 90, also to 90. The comparison is exact,
    // so the slightest existing rotation takes the -90 branch. A second call turns the fighter
    // again, so call this once per win.
    const bool identity = t.rotation() == glm::quat(1, 0, 0, 0);
    const float turn = glm::radians(identity ? 90.0f : -90.0f);
    t.setRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * t.rotation());
    if (PlayerCombat::instace && PlayerCombat::instace->animator) {
        PlayerCombat::instace->animator->SetAnimatorTrigger("Dancinghiphop");
        PlayerCombat::instace->animator->SetAnimatorBool("IsDancing", true);
    }
}

// ---- pause and leaving --------------------------------------------------------------------

void GameMangaer::pausebutton() {
    if (AdsManager::instance) AdsManager::instance->ShowInter();
    // note: two overlapping clicks, as the pause button always sounded
    GlobalAudioPlayer::PlaySFX("btnclick");
    GlobalAudioPlayer::PlaySFX("btnclick");
    show(Pausepanel, true);
    Time::setTimeScale(0);
    // Stops onLateFrame from arming another hazard. A Fallobject already started does not look at
    // this flag and is not cancelled by it.
    usefallitem = false;
}

// Reverses pausebutton, and raises usefallitem without asking which mode is running.
void GameMangaer::resume() {
    GlobalAudioPlayer::PlaySFX("btnclick");
    Time::setTimeScale(1);
    show(Pausepanel, false);
    usefallitem = true;
}

// Restarts time alone, leaving the pause panel and the hazard flag as they are.
void GameMangaer::timeon() { Time::setTimeScale(1); }

void GameMangaer::leaveTo(const char* scene) {
    GlobalAudioPlayer::PlaySFX("btnclick");
    // Pausing leaves the time scale at 0, and the scale belongs to Time and not to this scene, so
    // without this line the next scene would start frozen.
    Time::setTimeScale(1);
    SceneManager::loadScene(scene);
}

void GameMangaer::Homerefpausenandfail() {
    if (AdsManager::instance) AdsManager::instance->ShowZelnar();
    leaveTo("MainMenu");
}

void GameMangaer::Home() {
    // Only level 5 of an adventure belt takes the detour through the notice; level 4, or level 5
    // of another mode, leaves at once.
    if (mode() == Adventure && levelselection::levelNumber == kLevelsPerBelt) {
        startSequence("beltNotice", beltNoticeSequence());
        return;
    }
    Homerefpausenandfail();
}

Sequence GameMangaer::beltNoticeSequence() {
    for (auto& img : Beltimg) show(img, false);
    show(beltnotisimage, true);
    // The pictures are offset by one from the belt number: leaving belt 2 lights entry 3. All were
    // hidden above so that a single one shows, and an index past the list simply leaves the notice
    // without a picture.
    showAt(Beltimg, Beltselection::beltNum + 1, true);
    co_await seconds(3);
    show(beltnotisimage, false);
    Homerefpausenandfail();
}

void GameMangaer::onrestart() {
    if (AdsManager::instance) AdsManager::instance->ShowInter();
    // The chosen mode and level live outside this object, so loading the same scene again starts
    // the same level.
    leaveTo("01_Game");
}

void GameMangaer::next() {
    if (AdsManager::instance) AdsManager::instance->ShowInter();
    // The number is raised before the scene is loaded again, because the new scene reads it while
    // starting. A duel has no number to raise and is just reloaded.
    switch (mode()) {
        // note: never past the belt's last level; the win panel hides the button there, but a
        // stray press must not start a level that does not exist
        case Adventure:
            if (levelselection::levelNumber < kLevelsPerBelt) ++levelselection::levelNumber;
            break;
        case Destruction: ++DestructionMode::DeslevelNumber; break;
        case MonsterMode_: ++MonsterMode::DeslevelNumber; break;
        default: break;
    }
    leaveTo("01_Game");
}

void GameMangaer::soundtransiction() { GlobalAudioPlayer::PlaySFX("Trans"); }

// ---- falling-object hazard ----------------------------------------------------------------

void GameMangaer::onLateFrame() {
    // isboxfalling is raised before the sequence starts, so the following frames return here and
    // at most one cycle is under way. A lost fight arms nothing until reviveSequence clears
    // isgamefailed.
    if (!usefallitem || isboxfalling || isgamecompleted || isgamefailed) return;
    isboxfalling = true;
    startSequence("Fallobject", Fallobject());
}

Sequence GameMangaer::Fallobject() {
    co_await seconds(5);
    // The win may have come during the five seconds, so it is tested again before a warning is
    // dropped on the dancing fighter. When a warning does spawn, isboxfalling stays raised on
    // leaving this sequence.
    if (isgamecompleted) co_return;
    GameObject* warning = nullptr;
    if (R_ObjectPooler::instance && instantiatedPlayer)
        warning = R_ObjectPooler::instance->SpawnFromPoolonlyforpos(
            "Warning", instantiatedPlayer->transform().position());
    // With no falling box to end the cycle, the next frame arms the next one.
    if (!warning) isboxfalling = false;
}

// ---- win ----------------------------------------------------------------------------------

Sequence GameMangaer::levelcomprocedure() {
    // Raised before the first wait, so no new hazard is armed during the dance. The complete panel
    // appears about seven seconds after this point: two here and five in levelComplete.
    isgamecompleted = true;
    showAt(panels, 3, false);
    co_await seconds(2);
    DancingFn();
    showlevelcompletepanel();
}

void GameMangaer::showlevelcompletepanel() { startSequence("levelComplete", levelComplete()); }

// Starts the same sequence as showlevelcompletepanel; levelComplete tells a duel apart by the
// mode.
void GameMangaer::showmultiplayerpanel() { startSequence("levelComplete", levelComplete()); }

float GameMangaer::fighterHealthPercent() const {
    // note: the health bonus comes from the fighter who fought, at the moment of the win; the
    // template's own hit points are always full and would score every win as flawless
    if (GameObject* fighter = instantiatedPlayer.get())
        if (auto* health = fighter->getComponent<HealthSystem>())
            if (health->MaxHp > 0) return 100.0f * health->CurrentHp / health->MaxHp;
    // Reached when there is no fighter, no health component or no maximum. It counts as full
    // health if onBegin managed to measure a template, and as none otherwise.
    return maxhealth > 0 ? 100.0f : 0.0f;
}

// Unlocks are stored before the five-second wait and coins are paid after it, so leaving during
// the wait keeps the new level but not the prize. The mode is read once, so every step works on
// the same one.
Sequence GameMangaer::levelComplete() {
    const int m = mode();
    showAt(RewardButtons, 0, true);
    GlobalAudioPlayer::stopmusic("Music");
    GlobalAudioPlayer::PlaySFX("Winsound");
    switch (m) {
        case Adventure: {
            const int b = Beltselection::beltNum;
            const IntPref key = PrefKeys::lvlunlock(b);
            int unlocked = key.get(PrefKeys::kUnlockDefaultAtLevelComplete);
            // Only winning the highest open level opens another: with 3 open, winning level 3
            // stores 4, while replaying level 2 changes nothing.
            if (unlocked == levelselection::levelNumber) key.set(++unlocked);
            // The next belt opens as soon as the last level of this one does: winning level 4 of
            // belt 2 raises the count to 5 and stores belt 3. The second test keeps a replay of an
            // early belt from lowering a higher stored value.
            if (unlocked > 4 && PrefKeys::beltunlock().get() <= b) PrefKeys::beltunlock().set(b + 1);
            break;
        }
        case Destruction: {
            const IntPref key = PrefKeys::Deslvlunlock();
            const int unlocked = key.get(PrefKeys::kUnlockDefaultAtLevelComplete);
            if (unlocked == DestructionMode::DeslevelNumber) key.set(unlocked + 1);
            break;
        }
        case MonsterMode_: {
            const IntPref key = PrefKeys::Monlvlunlock();
            const int unlocked = key.get(PrefKeys::kUnlockDefaultAtLevelComplete);
            if (unlocked == MonsterMode::DeslevelNumber) key.set(unlocked + 1);
            break;
        }
        default: break;
    }
    co_await seconds(5);

    showAt(panels, 2, true);
    if (m == Duel) {
        // The duel panel can be started without levelcomprocedure, so the dance begins here; the
        // other modes have already danced there.
        DancingFn();
        show(nextbutton, false);
        show(Restartbutton, false);
    }
    const float percent = fighterHealthPercent();
    // Despite its name this is twice the health percentage, from 0 to 200 for a fighter between no
    // and full health. It is both the bonus in coins and the score that Showstars compares with
    // its limits.
    Averagehealth = 2 * percent;
    const int healthBonus = static_cast<int>(Averagehealth);
    const int pickupBonus = 10 * TriggerCheck::counter;
    int levelPrize = fixedpriceformultiplayer;
    if (m != Duel) levelPrize = EnemyWaveSystem::instance ? EnemyWaveSystem::instance->Levelprice : 0;
    // Example: a level price of 100, a fighter at 75% health and 4 pickups give 100 + 150 + 40 =
    // 290.
    totalReward = levelPrize + healthBonus + pickupBonus;
    write(Startext, std::to_string(healthBonus));
    write(BonusRewardTxt, std::to_string(levelPrize));
    write(CoinsPickRwdTxt, std::to_string(pickupBonus));
    write(TotalPrizeText, std::to_string(totalReward));
    if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(totalReward);
    startSequence("Showstars", Showstars());
    if (m == Adventure && levelselection::levelNumber == kLevelsPerBelt) show(nextbutton, false);
}

Sequence GameMangaer::Showstars() {
    const float a = Averagehealth;
    // The limits apply to the doubled percentage, so 40% health lights the whole list, 30% lights
    // two stars, and anything lower, even zero, still lights one.
    const int shown = a >= 80 ? static_cast<int>(stars.size()) : a >= 60 ? 2 : 1;
    const int sounds = a >= 80 ? 3 : a >= 60 ? 2 : 1;
    for (int i = 0; i < shown && i < static_cast<int>(stars.size()); ++i) show(stars[i], true);
    co_await seconds(1);
    GlobalAudioPlayer::PlaySFX("StarSound");
    // The stars appear together at once, but the sounds are spread out: for three they come after
    // 1, 1.5 and 2 seconds.
    for (int i = 1; i < sounds; ++i) {
        co_await seconds(0.5);
        GlobalAudioPlayer::PlaySFX("StarSound");
    }
}

// ---- reward multipliers -------------------------------------------------------------------

void GameMangaer::Reward2x() { startSequence("Reward2x", reward2xSequence()); }
void GameMangaer::Reward3x() { startSequence("Reward3x", reward3xSequence()); }

// The prizes were already paid when their panels opened, so they are taken back first and added
// again doubled: a prize of 120 is subtracted, and 240 is added a second later. The win and fail
// prizes are handled together, so one method serves both panels.
Sequence GameMangaer::reward2xSequence() {
    // Hidden first, so the buttons cannot be pressed again for the same prize.
    for (auto& b : RewardButtons) show(b, false);
    CurrencyManager* wallet = CurrencyManager::instance;
    if (wallet) {
        wallet->SubtractCoins(totalReward);
        wallet->SubtractCoins(lvlfailprize);
    }
    co_await seconds(1);
    totalReward *= 2;
    lvlfailprize *= 2;
    // Fetched again because the wallet may have gone or been replaced during the wait; the pointer
    // from before must not be reused.
    wallet = CurrencyManager::instance;
    if (wallet) {
        wallet->AddCoins(totalReward);
        wallet->AddCoins(lvlfailprize);
    }
    write(TotalPrizeText, std::to_string(totalReward));
    write(levelfailedtotalprizetext, std::to_string(lvlfailprize));
}

// Works like reward2xSequence with a factor of three, but on the win prize only; lvlfailprize is
// left alone.
Sequence GameMangaer::reward3xSequence() {
    for (auto& b : RewardButtons) show(b, false);
    if (CurrencyManager::instance) CurrencyManager::instance->SubtractCoins(totalReward);
    co_await seconds(1);
    totalReward *= 3;
    if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(totalReward);
    write(TotalPrizeText, std::to_string(totalReward));
}

// ---- death, fail and revive ---------------------------------------------------------------

void GameMangaer::showrevivepanel() {
    // A duel offers no revive, so a death there goes straight to the fail panel.
    if (mode() == Duel) levelfail();
    else show(Revivepanel, true);
}

void GameMangaer::levelfail() {
    GlobalAudioPlayer::PlaySFX("Losesound");
    show(Revivepanel, false);
    if (AdsManager::instance) AdsManager::instance->ShowInter();
    if (mode() == Duel) showAt(failpanelbutton, 0, false);
    showAt(panels, 1, true);
    // Kept in a member because reward2xSequence later doubles this same amount. It is paid below
    // at once, whether or not a multiplier follows.
    lvlfailprize = Random::range(50, 150);
    write(levelfailedtotalprizetext, std::to_string(lvlfailprize));
    if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(lvlfailprize);
}

void GameMangaer::Revive() { startSequence("Revive", reviveSequence()); }

Sequence GameMangaer::reviveSequence() {
    co_await seconds(0.2);
    show(Revivepanel, false);
    // Lets onLateFrame arm the hazard again, provided isboxfalling is down.
    isgamefailed = false;
    const int fighter = characterSelection::currentPlayer;
    if (fighter >= 0 && fighter < static_cast<int>(Characters.size())) {
        const glm::vec3 at = PrevPosbeforRevived ? PrevPosbeforRevived->transform().position()
                                                 : glm::vec3(0);
        // The template keeps its own rotation.
        instantiatedPlayer = instantiate(Characters[fighter]);
        if (instantiatedPlayer) instantiatedPlayer->transform().setPosition(at);
    }
    // The new fighter stands in place for half a second before onrespawn runs and the enemies are
    // switched back on. Both still happen when the index was invalid and no fighter was spawned.
    co_await seconds(0.5);
    onrespawn();
    EnemyManager::EnableAllEnemyAi();
}

// Each string is the key its field is stored under, so changing one cuts the field off from
// existing scene data. Running state such as totalReward, maxhealth and isgamecompleted is left
// out on purpose of this list: it is set during play, not loaded.
void GameMangaer::reflect(Reflector& r) {
    r.field("panels", panels);
    r.field("StartObjectivepanel", StartObjectivepanel);
    r.field("LevelObjectiveText", LevelObjectiveText);
    r.field("TotalPrizeText", TotalPrizeText);
    r.field("levelfailedtotalprizetext", levelfailedtotalprizetext);
    r.field("Startext", Startext);
    r.field("progresspercent", progresspercent);
    r.field("belts", belts);
    r.field("Modes", Modes);
    r.field("Characters", Characters);
    r.field("stars", stars);
    r.field("Beltimg", Beltimg);
    r.field("RewardButtons", RewardButtons);
    r.field("playericononprogressbar", playericononprogressbar);
    r.field("Restartbutton", Restartbutton);
    r.field("nextbutton", nextbutton);
    r.field("pausebtn", pausebtn);
    r.field("failpanelbutton", failpanelbutton);
    r.field("Pausepanel", Pausepanel);
    r.field("beltnotisimage", beltnotisimage);
    r.field("coincounterbox", coincounterbox);
    r.field("timeimage", timeimage);
    r.field("Revivepanel", Revivepanel);
    r.field("PrevPosbeforRevived", PrevPosbeforRevived);
    r.field("Progressbar", Progressbar);
    r.field("progressicon", progressicon);
    r.field("usefallitem", usefallitem);
    r.field("coincounter", coincounter);
    r.field("BonusRewardTxt", BonusRewardTxt);
    r.field("CoinsPickRwdTxt", CoinsPickRwdTxt);
}

BB_COMPONENT(GameMangaer);

}  // namespace bb
