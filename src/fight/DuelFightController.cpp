/*
 * Prepares and runs a duel from opponent setup to the win. Creation fills or checks the opponent
 * list, which must happen before the begin hook starts the countdown sequence, because that
 * sequence picks from the list. The sequence holds back controls, camera follow and opponent AI
 * until the count is over. From then on the late frame hook watches the static EnemyAI::isdead
 * flag and turns a death into the win panel.
 */
#include "fight/DuelFightController.h"

#include <string>

#include "level/CameraFollow.h"
#include "base/InputManager.h"
#include "actors/PlayerCombat.h"
#include "actors/UnitAnimator.h"
#include "data/SceneLoader.h"
#include "actors/EnemyAI.h"
#include "fight/DuelRoster.h"
#include "fight/GameManager.h"
#include "log/Log.h"
#include "base/GlobalAudioPlayer.h"
#include "base/Picks.h"
#include "scene/Random.h"
#include "scene/Scene.h"

namespace bb {

namespace {
void show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Walks up the parents and puts each name in front, so an object "Duel" under "Root" gives
// "Root/Duel" in the mismatch message.
std::string pathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}
}  // namespace

void DuelFightController::onCreate() {
    const DuelRoster& roster = DuelRoster::current();
    if (!enemieslist.empty()) {
        const std::string mismatch = roster.lengthMismatch(pathOf(gameObject()) + " enemieslist", static_cast<int>(enemieslist.size()));
        if (!mismatch.empty()) log::error(mismatch);
        // A list from the scene is kept even when its length is wrong; the mismatch is only
        // logged, and nothing is built on top of it.
        return;
    }
    GameObject* parent = Opponents ? Opponents.get() : &gameObject();
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < roster.size(); ++i) objects.push_back(roster.fightObject(i, "Opponent" + std::to_string(i)));
    std::vector<std::string> errors;
    auto built = SceneLoader::build(gameObject().scene(), {{"version", 1}, {"objects", objects}}, DuelRoster::kFile, errors);
    for (const auto& e : errors) log::error(e);
    if (!built) return;
    // Built units are paired with roster entries by index, so the objects array must keep roster
    // order with one entry per opponent.
    for (std::size_t i = 0; i < built->size(); ++i) {
        GameObject* unit = (*built)[i];
        // The roster's damage is a per cent of the unit template's own attacks.
        const DuelOpponent& o = roster.opponents[i];
        if (auto* ai = unit->getComponent<EnemyAI>())
            for (auto& attack : ai->AttackList) {
                if (!attack) continue;
                // Scales the template's value: an attack of 20 with a roster damage of 150 becomes
                // 20 * 1.5 = 30.
                attack->damage *= o.damage / 100.0f;
                if (o.guardBreak && attack->knockDown) attack->DefenceOverride = true;
            }
        unit->transform().setParent(&parent->transform(), false);
        gameObject().scene().attach(unit);
        enemieslist.emplace_back(unit);
    }
}

// Fills in only what the scene left unset, and runs before the countdown because that uses both
// references at once.
void DuelFightController::findUnsetReferences() {
    Scene& scene = gameObject().scene();
    if (!Controls)
        if (auto* input = scene.findObjectOfType<InputManager>(true)) Controls = &input->gameObject();
    if (!Camera)
        if (auto* follow = scene.findObjectOfType<CameraFollow>(true)) Camera = &follow->gameObject();
}

int DuelFightController::chosenIndex() const {
    const int chosen = Picks::duelOpponent;
    const int count = static_cast<int>(enemieslist.size());
    if (chosen >= 0 && chosen < count) return chosen;
    // note: never past the end of the list, whatever the menu stored
    log::error("No opponent ", chosen, " in ", gameObject().name, " (", count, " opponents): opponent 0 steps in");
    return 0;
}

void DuelFightController::onBegin() {
    instance = this;
    // The flag is static and outlives a scene, so a death left over from an earlier fight would
    // otherwise win this duel on its first late frame.
    EnemyAI::isdead = false;
    findUnsetReferences();
    startSequence("duelStart", duelStart());
}

Sequence DuelFightController::duelStart() {
    show(Controls, false);
    CameraFollow* follow = Camera ? Camera->getComponent<CameraFollow>() : nullptr;
    if (follow) follow->setEnabled(false);
    if (!randomEnvironment.empty()) {
        const Ref<GameObject>& place = randomEnvironment[Random::range(0, static_cast<int>(randomEnvironment.size()))];
        show(place, true);
        if (place) log::info("Duel in ", place->name);
    }
    if (!enemieslist.empty()) {
        opponent_ = enemieslist[chosenIndex()];
        if (GameObject* unit = opponent_.get()) {
            if (SpawnPoint) {
                // Placed while still inactive, so the opponent is first seen at its spawn point.
                unit->transform().setPosition(SpawnPoint->transform().position());
                unit->transform().setRotation(SpawnPoint->transform().rotation());
            }
            unit->setActive(true);
        }
    } else {
        log::error("No opponents in ", gameObject().name);
    }
    // The fighter has to be there before the camera looks up its targets below.
    if (GameManager::instance) GameManager::instance->activateDuelFighters();
    if (Countdowntxt) Countdowntxt->gameObject().setActive(true);
    struct Count {
        const char* sound;
        const char* shown;
    };
    for (const Count& c : {Count{"3", "3"}, Count{"2", "2"}, Count{"1", "1"}, Count{"Fight", "FIGHT"}}) {
        GlobalAudioPlayer::PlaySFX(c.sound);
        if (Countdowntxt) Countdowntxt->text = c.shown;
        // Each of the four entries waits one step, so a countStep of 1 puts four seconds between
        // the first "3" and the start of the fight.
        co_await seconds(countStep);
    }
    if (Countdowntxt) Countdowntxt->gameObject().setActive(false);
    if (follow) {
        // The fighter came after the camera's start: it is the camera's target from now on.
        follow->isDuelCamera = true;
        follow->UpdatePlayerTargets();
        follow->setEnabled(true);
    }
    if (GameObject* unit = opponent_.get())
        if (auto* ai = unit->getComponent<EnemyAI>()) ai->enableAI = true;
    show(Controls, true);
    fighting_ = true;
}

void DuelFightController::onLateFrame() {
    // Runs every frame but acts once per death, since the flag is cleared at the end.
    if (!EnemyAI::isdead) return;
    if (PlayerCombat::instance && PlayerCombat::instance->animator)
        PlayerCombat::instance->animator->SetAnimatorTrigger("Dancinghiphop");
    if (GameManager::instance) GameManager::instance->showDuelPanel();
    EnemyAI::isdead = false;
}

void DuelFightController::onDestroy() {
    // Leaves the pointer alone when another controller has already published itself.
    if (instance == this) instance = nullptr;
}

void DuelFightController::reflect(Reflector& r) {
    r.field("enemieslist", enemieslist);
    r.field("randomenviroment", randomEnvironment);
    r.field("Controls", Controls);
    r.field("SpawnPoint", SpawnPoint);
    r.field("Camera", Camera);
    r.field("PlayerPosinmultilayer", PlayerPosinmultilayer);
    r.field("Countdowntxt", Countdowntxt);
    r.field("Opponents", Opponents);
    r.field("countStep", countStep);
}

BB_COMPONENT(DuelFightController, "Multiplayeringame");

}  // namespace bb
