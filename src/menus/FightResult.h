#pragma once
// Watches the fight scene once a frame and decides how the fight ended: won when the win panel
// is up, lost when the fail panel is up or when no decision came within the time limit. Then
// it gives the one line the program prints:
//   result: won mode=0 belt=1 level=1 time=48.2s coins=+150 stars=3
// time is the scaled game time played (the objective panel and pauses stand still), coins the
// change of the wallet during the fight, stars the stars the win panel shows.
#include <optional>
#include <string>

namespace bb {

struct FightResult {
    bool won = false;
    int mode = 0, belt = 0, level = 0;
    double time = 0;
    int coins = 0;
    int stars = 0;
    bool timedOut = false;  ///< lost because nothing was decided in time
    std::string line() const;
};

class FightWatch {
public:
    /// `timeLimit`: seconds of run time (unscaled) after which an undecided fight is lost.
    /// `settleSeconds`: real seconds a shown win panel is watched before its prize is read
    /// (a reward video the bot asked for plays and pays out in that time).
    explicit FightWatch(double timeLimit = 600, double settleSeconds = 0)
        : timeLimit_(timeLimit), settleSeconds_(settleSeconds) {}

    /// After each frame. True once the result is decided (it then stays).
    bool afterFrame();
    /// Decides an undecided fight as lost (the run ends before a panel came up).
    void giveUp();
    /// A fight scene has been seen during the run.
    bool sawFight() const { return sawFight_; }
    const std::optional<FightResult>& result() const { return result_; }

private:
    FightResult describe(bool won) const;

    double timeLimit_;
    double settleSeconds_;
    double settleUntil_ = 0;
    bool sawFight_ = false;
    int coinsAtStart_ = 0;
    double played_ = 0;
    int settleFrames_ = -1;  ///< frames left before a shown panel is read (its prize and stars settle)
    bool wonPending_ = false;
    std::optional<FightResult> result_;
};

}  // namespace bb
