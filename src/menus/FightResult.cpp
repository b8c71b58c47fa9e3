/*
 * Turns the state of a running fight into one FightResult. FightWatch::afterFrame() notes the
 * wallet when it first sees a GameManager, adds up play time, and after a panel comes up waits a
 * little before describe() reads coins and stars. giveUp() uses the same describe() for a fight
 * without a decision. Once stored, a result is not replaced.
 */
#include "menus/FightResult.h"

#include <cstdio>

#include "economy/CurrencyManager.h"
#include "base/Picks.h"
#include "base/PrefKeys.h"
#include "fight/GameManager.h"
#include "menus/BeltSelection.h"
#include "menus/DestructionMode.h"
#include "menus/MonsterMode.h"
#include "menus/LevelSelection.h"
#include "scene/Time.h"

namespace bb {

namespace {
// A list that is too short or an unset entry counts as not shown.
bool shownAt(const std::vector<Ref<GameObject>>& panels, std::size_t i) {
    return i < panels.size() && panels[i] && panels[i]->activeInHierarchy();
}
int wallet(const GameManager& m, bool won) {
    if (CurrencyManager::instance) return CurrencyManager::instance->GetCoins();
    return won ? m.totalReward : m.levelFailPrize;  // no wallet in the scene: what was paid
}
}  // namespace

std::string FightResult::line() const {
    char buffer[160];
    std::string where = "mode=" + std::to_string(mode);
    // Mode 0 prints belt and level, mode 1 neither, and other modes the level alone.
    if (mode == 0) where += " belt=" + std::to_string(belt);
    if (mode != 1) where += " level=" + std::to_string(level);
    std::snprintf(buffer, sizeof buffer, "result: %s %s time=%.1fs coins=%+d stars=%d", won ? "won" : "lost",
                  where.c_str(), time, coins, stars);
    return buffer;
}

FightResult FightWatch::describe(bool won) const {
    FightResult r;
    r.won = won;
    r.mode = PrefKeys::ModetoPlay().get();
    r.belt = Picks::belt;
    r.level = r.mode == 2 ? Picks::destructionLevel
              : r.mode == 3 ? Picks::monsterLevel
                            : Picks::level;
    r.time = played_;
    if (const GameManager* m = GameManager::instance) {
        const int now = wallet(*m, won);
        // With a wallet the prize is a difference: 1000 coins at the start and 1150 now give 150.
        // Without one, wallet() already returns the prize, so nothing is subtracted.
        r.coins = CurrencyManager::instance ? now - coinsAtStart_ : now;
        if (won)
            for (const auto& s : m->stars)
                if (s && s->activeInHierarchy()) ++r.stars;
    }
    return r;
}

bool FightWatch::afterFrame() {
    if (result_) return true;
    GameManager* m = GameManager::instance;
    if (m && !sawFight_) {
        sawFight_ = true;
        coinsAtStart_ = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
    }
    if (m && !m->gameCompleted && !m->gameFailed && m->instantiatedPlayer) played_ += Time::deltaTime();

    if (m && settleFrames_ < 0) {
        const bool won = shownAt(m->panels, 2), lost = shownAt(m->panels, 1);
        if (won || lost) {
            wonPending_ = won;
            // From 1, the first due frame lowers the count to 0 and the second reads the result.
            // The clock is tested before the decrement, so no frame is counted until settleUntil_
            // is reached.
            settleFrames_ = 1;
            settleUntil_ = Time::unscaledTime() + (won ? settleSeconds_ : 0);
        }
    } else if (m && Time::unscaledTime() + 1e-9 >= settleUntil_ && settleFrames_-- == 0) {
        result_ = describe(wonPending_);
        return true;
    }
    if (sawFight_ && Time::unscaledTime() >= timeLimit_) giveUp();
    return result_.has_value();
}

void FightWatch::giveUp() {
    if (result_) return;
    result_ = describe(false);
    result_->timedOut = true;
}

}  // namespace bb
