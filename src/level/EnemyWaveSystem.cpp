/*
 * Drives a level from its first wave to its result. Units are switched off on creation, then
 * onBegin counts them and starts wave 0. Each destroyed unit reaches onUnitDestroy, and an emptied
 * list leads to waveCleared, which advances currentWave and turns the old area into a trigger; the
 * next units stay off until StartNewWave is called. Clearing and the countdown only set flags
 * (obj0, obj1, timefinish), which onLateFrame turns into calls on the fight host.
 */
#include "level/EnemyWaveSystem.h"

#include "actors/CamSlowMotionDelay.h"
#include "level/CameraFollow.h"
#include "level/AreaColliderTrigger.h"
#include "actors/EnemyActions.h"
#include "actors/EnemyManager.h"
#include "level/Countdown.h"
#include "base/FightHost.h"
#include "physics/BoxCollider.h"
#include "data/SceneLoader.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "ui/Slider.h"
#include "scene/Time.h"


namespace bb {

namespace {

// The HUD's hint arrow, found by its registered name so the wave system needs no header of the
// HUD; with none in the scene nothing happens.
void callHandPointer(Scene& scene, std::string_view operation) {
    // Only the first active hint arrow is called; disabled ones are passed over.
    for (Component* c : scene.components()) {
        if (c->typeName() != "HandPointer" || !c->isActiveAndEnabled()) continue;
        c->call(operation);
        return;
    }
}

}  // namespace

// A disabled system is still published, but leaves its units as the scene placed them.
void EnemyWaveSystem::onCreate() {
    instance = this;
    if (enabled()) DisableAllEnemies();
}

void EnemyWaveSystem::onActivate() {
    unitSub_ = EnemyActions::subscribeOnUnitDestroy([this](GameObject* g) { onUnitDestroy(g); });
    Time::setTimeScale(0);
}

// The handler captures this, so it must not outlast the component's active time.
void EnemyWaveSystem::onDeactivate() {
    EnemyActions::unsubscribeOnUnitDestroy(unitSub_);
    unitSub_ = 0;
}

void EnemyWaveSystem::onDestroy() {
    // The published system is kept while its level lives; one destroyed with its scene must
    // not be reached through instance afterwards.
    if (instance == this) instance = nullptr;
}

void EnemyWaveSystem::DisableAllEnemies() {
    for (EnemyWave& wave : EnemyWaves) {
        // Missing entries go first because the next loop dereferences every unit unchecked.
        wave.dropMissing();
        for (Ref<GameObject>& unit : wave.EnemyList) unit->setActive(false);
    }
}

void EnemyWaveSystem::onBegin() {
    FightHost* fight = FightHost::current;
    for (std::size_t i = 0; i < EnemyWaves.size(); ++i) {
        const int count = static_cast<int>(EnemyWaves[i].EnemyList.size());
        log::info("Wave ", i, " (", EnemyWaves[i].WaveName, "): ", count, " enemies");
        totalEnemies += count;
        // The maximum is a running sum: from 0, waves of 3, 4 and 5 units pass 3, 7 and 12, and
        // the last call leaves the full count.
        if (fight) fight->setProgressMaximum(totalEnemies);
    }
    if (isBonusLevel) {
        switchToTimeMode();
        if (fight) fight->showCoinCounter();
    }
    if (isTimeLimitLevel) switchToTimeMode();
    // Set for untimed levels too, where it has no effect because the countdown ignores it until
    // IstimeStart is set.
    Countdown::TotalTime = Leveltime;

    instance = this;
    // Play begins at the first wave, whatever currentWave the scene data held.
    currentWave = 0;
    if (currentWave < static_cast<int>(EnemyWaves.size())) {
        UpdateAreaColliders();
        StartNewWave();
    } else {
        // note: a level without waves has nothing to fight; it is cleared at once
        obj0 = true;
    }
}

void EnemyWaveSystem::switchToTimeMode() {
    // Countdown::onBegin clears this flag, so a countdown that begins after this line stops the
    // clock again.
    Countdown::IstimeStart = true;
    if (FightHost* fight = FightHost::current) fight->showClockInsteadOfProgress();
}

// Indexes EnemyWaves without a check, so currentWave must be below the wave count, as onBegin and
// waveCleared ensure. Call it once per wave: each call adds another trigger component to the
// previous area.
void EnemyWaveSystem::UpdateAreaColliders() {
    if (currentWave > 0) {
        EnemyWave& previous = EnemyWaves[currentWave - 1];
        if (BoxCollider* area = previous.AreaCollider.get()) {
            area->setEnabled(true);
            area->isTrigger = true;
            auto* trigger = area->gameObject().addComponent<AreaColliderTrigger>();
            trigger->EnemyWaveSystem = this;
        }
    }
    EnemyWave& wave = EnemyWaves[currentWave];
    if (wave.AreaCollider) wave.AreaCollider->gameObject().setActive(true);
    // A wave without an area hands over an empty reference, so the camera does not keep the
    // previous wave's bound.
    if (auto* follow = gameObject().scene().findObjectOfType<CameraFollow>())
        follow->CurrentAreaCollider = wave.AreaCollider;
    // For the first wave StartNewWave follows directly and turns the arrow off again; later it
    // stays on until the player sets off the next wave.
    callHandPointer(gameObject().scene(), "ActivateHandPointer");
}

void EnemyWaveSystem::StartNewWave() {
    callHandPointer(gameObject().scene(), "DeActivateHandPointer");
    if (currentWave >= static_cast<int>(EnemyWaves.size())) return;
    for (Ref<GameObject>& unit : EnemyWaves[currentWave].EnemyList)
        if (unit) unit->setActive(true);
    // Lets onLateFrame tell a wave under way from one still waiting for the player; only the
    // former may be cleared there.
    startedWave_ = currentWave;
    invoke(&EnemyWaveSystem::SetEnemyTactics, 0.1f);
}

bool EnemyWaveSystem::allWavesCompleted() const {
    for (const EnemyWave& wave : EnemyWaves)
        if (!wave.waveComplete()) return false;
    return true;
}

void EnemyWaveSystem::SetEnemyTactics() { EnemyManager::SetEnemyTactics(); }

void EnemyWaveSystem::onUnitDestroy(GameObject* g) {
    // Once every wave is cleared currentWave equals the wave count, and late reports must not
    // index past the list.
    if (currentWave >= static_cast<int>(EnemyWaves.size())) return;
    EnemyWaves[currentWave].RemoveEnemyFromWave(g);
    if (!EnemyWaves[currentWave].waveComplete()) return;
    waveCleared();
}

void EnemyWaveSystem::waveCleared() {
    currentWave += 1;
    // Tests every list, not the index, so trailing waves without units do not hold the level open.
    // With three filled waves, clearing wave 0 makes currentWave 1 and opens area 0 as the trigger
    // for wave 1.
    if (allWavesCompleted()) {
        // This sequence only plays the slow motion; obj0 is set without waiting for it.
        startSequence("LevelComplete", LevelComplete());
        obj0 = true;
    } else if (currentWave < static_cast<int>(EnemyWaves.size())) {
        UpdateAreaColliders();
    }
}

Sequence EnemyWaveSystem::LevelComplete() {
    if (activateSlowMotionOnLastHit) {
        if (CamSlowMotionDelay* slow = CamSlowMotionDelay::onMainCamera()) {
            slow->StartSlowMotionDelay(effectDuration);
            co_await seconds(effectDuration);
        }
    }
    co_return;
}

// Bounds are inclusive on all three axes: with the default minimum, a height of -20 is inside and
// -20.5 is outside. A NaN coordinate fails the comparisons and counts as outside.
bool EnemyWaveSystem::insideWorld(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, worldBoundsMin)) && glm::all(glm::lessThanEqual(p, worldBoundsMax));
}

void EnemyWaveSystem::removeLostUnits() {
    // Units are collected first because counting one erases it from its wave's EnemyList, which
    // would invalidate the loops over that list.
    std::vector<Ref<GameObject>> lost;
    for (const EnemyWave& wave : EnemyWaves)
        for (const Ref<GameObject>& unit : wave.EnemyList)
            if (unit && !unit->destroyed() && unit->activeInHierarchy() && !insideWorld(unit->transform().position()))
                lost.push_back(unit);
    for (const Ref<GameObject>& unit : lost) {
        // Removing an earlier unit may have taken this one with it.
        if (!unit) continue;
        const glm::vec3 p = unit->transform().position();
        log::info("Unit ", unit->name, " left the world at (", p.x, ", ", p.y, ", ", p.z, "): removed and counted");
        EnemyManager::RemoveEnemyFromList(unit.get());
        if (auto* actions = unit->getComponent<EnemyActions>()) {
            actions->isDead = true;  // nothing more of it runs: it is gone
            actions->DestroyUnit();  // the progress bar and its wave count it as any loss
        } else {
            // A unit without EnemyActions has nothing to report its loss, so the progress count
            // and the wave are updated by hand.
            if (FightHost* fight = FightHost::current) fight->countDefeat();
            onUnitDestroy(unit.get());
        }
        // onUnitDestroy searches only the current wave, so a unit of another wave can stay listed;
        // being inactive keeps the next scan from counting it twice.
        if (unit) unit->setActive(false);
        destroy(unit.get());
    }
}

void EnemyWaveSystem::onLateFrame() {
    // Comes first so that a wave emptied here can complete the level in the same frame.
    removeLostUnits();
    // A wave under way whose last units vanished without being counted (a kill volume) is
    // cleared too, so the level can still be finished.
    if (currentWave < static_cast<int>(EnemyWaves.size()) && startedWave_ == currentWave &&
        EnemyWaves[currentWave].waveComplete())
        waveCleared();

    FightHost* fight = FightHost::current;
    // Without a fight host, waves still advance above, but no objective is judged.
    if (!fight || fight->fightOver()) return;
    auto complete = [&](const char* why) {
        // The flags stay set, so this is reached again every frame; the name check keeps a second
        // sequence from starting while one runs.
        if (isSequenceRunning("levelcomprocedure")) return;
        log::info("Level objective met: ", why);
        startSequence("levelcomprocedure", fight->levelCompleteSequence());
    };
    // A rescue level returns before the timed checks, so obj1 and timefinish cannot end it.
    if (Girlmission) {
        if (obj0 && Girlisfree) complete("waves cleared and the girl rescued");
        return;
    }
    // The order decides ties: if the last unit falls in the frame the time runs out, the level is
    // won. A bonus level also ends early when its waves are cleared.
    if (obj0) {
        complete("all waves cleared");
    } else if (obj1) {
        complete("bonus time over");
    } else if (timefinish) {
        log::info("Level failed: time is up");
        fight->timeUp();
    }
}

void EnemyWaveSystem::reflect(Reflector& r) {
    r.field("MaxAttackers", MaxAttackers);
    r.field("EnemyWaves", EnemyWaves);
    r.field("currentWave", currentWave);
    r.field("activateSlowMotionOnLastHit", activateSlowMotionOnLastHit);
    r.field("effectDuration", effectDuration);
    r.field("loadNewLevel", loadNewLevel);
    r.field("levelName", levelName);
    r.field("Girlmission", Girlmission);
    r.field("hascars", hascars);
    r.field("Girlisfree", Girlisfree);
    r.field("obj0", obj0);
    r.field("obj1", obj1);
    r.field("timefinish", timefinish);
    // This key and the next differ in case from their members, so renaming a member must not
    // change the key.
    r.field("isbonuslevel", isBonusLevel);
    r.field("istimelimitlevel", isTimeLimitLevel);
    r.field("levelObjectivetext", levelObjectivetext);
    r.field("PlayerPosition", PlayerPosition);
    r.field("Leveltime", Leveltime);
    r.field("Levelprice", Levelprice);
    r.field("totalEnemies", totalEnemies);
    r.field("worldBoundsMin", worldBoundsMin);
    r.field("worldBoundsMax", worldBoundsMax);
}

// These operations are reached by their string names, as callHandPointer does with the arrow's, so
// a renamed string breaks its callers.
void EnemyWaveSystem::describe(TypeBuilder<EnemyWaveSystem>& b) {
    b.op("SetEnemyTactics", &EnemyWaveSystem::SetEnemyTactics);
    b.op("StartNewWave", &EnemyWaveSystem::StartNewWave);
    b.op("DisableAllEnemies", &EnemyWaveSystem::DisableAllEnemies);
    b.op("UpdateAreaColliders", &EnemyWaveSystem::UpdateAreaColliders);
}

BB_COMPONENT(EnemyWaveSystem, "EnemyWaveSystem");

}  // namespace bb
