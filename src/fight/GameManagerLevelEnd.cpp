// The fight manager's level end: the win sequence, unlocking, the prize and its stars, the
// reward multipliers a video pays for, the new-belt notice, the fail panel and the revive.
#include "economy/AdsManager.h"
#include "actors/HealthSystem.h"
#include "data/SceneLoader.h"
#include "economy/CurrencyManager.h"
#include "base/PrefKeys.h"
#include "actors/EnemyManager.h"
#include "level/EnemyWaveSystem.h"
#include "base/FightTunables.h"
#include "fight/GameManager.h"
#include "base/Picks.h"
#include "base/GlobalAudioPlayer.h"
#include "base/UIManager.h"
#include "level/TriggerCheck.h"
#include "scene/Random.h"

namespace bb {

namespace {
void pay(int coins) {
    if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(coins);
}
}  // namespace

bool GameManager::lastLevelOfBelt(PlayMode playMode) {
    return playMode == PlayMode::Adventure && Picks::level == FightTunables::current().levelsPerBelt;
}

// ---- win ----------------------------------------------------------------------------------

Sequence GameManager::levelCompleteProcedure() {
    gameCompleted = true;
    showAt(panels, 3, false);
    // the touch controls go with the HUD: nothing to press during the victory dance
    if (auto* ui = gameObject().scene().findObjectOfType<UIManager>()) ui->CloseMenu(UIManager::kTouchScreenControls);
    co_await seconds(2);
    DancingFn();
    showLevelCompletePanel();
}

void GameManager::showLevelCompletePanel() { startSequence("levelComplete", levelComplete()); }

void GameManager::showDuelPanel() { startSequence("levelComplete", levelComplete()); }

float GameManager::fighterHealthPercent() const {
    // note: the health bonus comes from the fighter who fought, at the moment of the win; the
    // template's own hit points are always full and would score every win as flawless
    if (GameObject* fighter = instantiatedPlayer.get())
        if (auto* health = fighter->getComponent<HealthSystem>())
            if (health->MaxHp > 0) return 100.0f * health->CurrentHp / health->MaxHp;
    return maxhealth > 0 ? 100.0f : 0.0f;
}

void GameManager::unlockNext(PlayMode playMode) {
    // Only winning the highest open level opens the next one.
    auto openAfter = [](const IntPref& key, int won) {
        int unlocked = key.get(PrefKeys::kUnlockDefaultAtLevelComplete);
        if (unlocked == won) key.set(++unlocked);
        return unlocked;
    };
    switch (playMode) {
        case PlayMode::Adventure: {
            const int b = Picks::belt;
            const IntPref levels = PrefKeys::lvlunlock(b);
            // note: a belt's last level opens nothing more in the belt; the next belt opened
            // when that level became open.
            const int last = FightTunables::current().levelsPerBelt;
            const int unlocked = Picks::level >= last
                                     ? levels.get(PrefKeys::kUnlockDefaultAtLevelComplete)
                                     : openAfter(levels, Picks::level);
            // The next belt opens with the belt's last level.
            if (unlocked >= FightTunables::current().levelsPerBelt && PrefKeys::beltunlock().get() <= b)
                PrefKeys::beltunlock().set(b + 1);
            break;
        }
        case PlayMode::Destruction: openAfter(PrefKeys::Deslvlunlock(), Picks::destructionLevel); break;
        case PlayMode::Monster: openAfter(PrefKeys::Monlvlunlock(), Picks::monsterLevel); break;
        default: break;
    }
}

Sequence GameManager::levelComplete() {
    const PlayMode m = mode();
    const FightTunables::Prizes& prizes = FightTunables::current().prizes;
    showAt(RewardButtons, 0, true);
    GlobalAudioPlayer::stopmusic("Music");
    GlobalAudioPlayer::PlaySFX("Winsound");
    unlockNext(m);
    co_await seconds(5);

    showAt(panels, 2, true);
    GlobalAudioPlayer::PlayMusic("Music");  // the jingle is over: the panel is not left in silence
    if (m == PlayMode::Duel) {
        DancingFn();
        show(nextbutton, false);
        show(restartButton, false);
    }
    averageHealth = prizes.healthPercent * fighterHealthPercent();
    const int healthBonus = static_cast<int>(averageHealth);
    const int pickupBonus = prizes.coin * TriggerCheck::counter;
    int levelPrize = duelPrize;
    if (m != PlayMode::Duel) levelPrize = EnemyWaveSystem::instance ? EnemyWaveSystem::instance->Levelprice : 0;
    totalReward = levelPrize + healthBonus + pickupBonus;
    write(Startext, std::to_string(healthBonus));
    write(BonusRewardTxt, std::to_string(levelPrize));
    write(CoinsPickRwdTxt, std::to_string(pickupBonus));
    write(TotalPrizeText, std::to_string(totalReward));
    pay(totalReward);
    startSequence("Showstars", showStars());
    if (lastLevelOfBelt(m)) show(nextbutton, false);
}

Sequence GameManager::showStars() {
    const FightTunables::Stars& thresholds = FightTunables::current().stars;
    const float a = averageHealth;
    // note: three stars light every entry of the list, however long it is
    const int sounds = a >= thresholds.three ? 3 : a >= thresholds.two ? 2 : 1;
    const int shown = sounds == 3 ? static_cast<int>(stars.size()) : sounds;
    for (int i = 0; i < shown && i < static_cast<int>(stars.size()); ++i) show(stars[i], true);
    co_await seconds(1);
    GlobalAudioPlayer::PlaySFX("StarSound");
    for (int i = 1; i < sounds; ++i) {
        co_await seconds(0.5);
        GlobalAudioPlayer::PlaySFX("StarSound");
    }
}

// ---- reward multipliers -------------------------------------------------------------------

void GameManager::Reward2x() { startSequence("Reward2x", reward2xSequence()); }
void GameManager::Reward3x() { startSequence("Reward3x", reward3xSequence()); }

Sequence GameManager::reward2xSequence() {
    for (auto& b : RewardButtons) show(b, false);
    // The difference is paid in one write, at once: quitting during the count-up loses
    // nothing. The wait is only for the panel's display.
    const int extra = totalReward + levelFailPrize;
    totalReward *= 2;
    levelFailPrize *= 2;
    pay(extra);
    co_await seconds(1);
    write(TotalPrizeText, std::to_string(totalReward));
    write(levelFailedTotalPrizeText, std::to_string(levelFailPrize));
}

Sequence GameManager::reward3xSequence() {
    for (auto& b : RewardButtons) show(b, false);
    const int extra = 2 * totalReward;
    totalReward *= 3;
    pay(extra);
    co_await seconds(1);
    write(TotalPrizeText, std::to_string(totalReward));
}

// ---- the way home after the last level of a belt ------------------------------------------

void GameManager::Home() {
    if (lastLevelOfBelt(mode())) {
        startSequence("beltNotice", beltNoticeSequence());
        return;
    }
    homeFromPauseOrFail();
}

Sequence GameManager::beltNoticeSequence() {
    for (auto& img : Beltimg) show(img, false);
    show(beltNoticeImage, true);
    showAt(Beltimg, Picks::belt + 1, true);
    co_await seconds(3);
    show(beltNoticeImage, false);
    homeFromPauseOrFail();
}

// ---- death, fail and revive ---------------------------------------------------------------

void GameManager::showRevivePanel() {
    if (mode() == PlayMode::Duel) levelfail();
    else show(Revivepanel, true);
}

void GameManager::levelfail() {
    GlobalAudioPlayer::PlaySFX("Losesound");
    show(Revivepanel, false);
    if (AdsManager::instance) AdsManager::instance->ShowInter();
    if (mode() == PlayMode::Duel) showAt(failpanelbutton, 0, false);
    showAt(panels, 1, true);
    const FightTunables::Prize& fail = FightTunables::current().prizes.fail;
    levelFailPrize = Random::range(fail.min, fail.max + 1);
    write(levelFailedTotalPrizeText, std::to_string(levelFailPrize));
    pay(levelFailPrize);
}

void GameManager::Revive() { startSequence("Revive", reviveSequence()); }

Sequence GameManager::reviveSequence() {
    co_await seconds(0.2);
    show(Revivepanel, false);
    gameFailed = false;
    if (const Prefab* fighter = fighterTemplate()) {
        const glm::vec3 at = positionBeforeRevive ? positionBeforeRevive->transform().position() : glm::vec3(0);
        // The template keeps its own rotation.
        instantiatedPlayer = instantiate(*fighter);
        if (instantiatedPlayer) instantiatedPlayer->transform().setPosition(at);
    }
    co_await seconds(0.5);
    onRespawn();
    EnemyManager::EnableAllEnemyAi();
}

}  // namespace bb
