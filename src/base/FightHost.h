#pragma once
// What the fighters, the enemies, the props and the level ask of the fight under way: whether
// it is over, the revive, the progress bar and the pickup counter, the level's end. The fight's
// manager is the one implementation; the floors below it reach it through `current` (null with
// no fight in the scene), so they need no header of the fight.
#include "base/Carried.h"
#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"
#include "scene/Sequence.h"

namespace bb {

class FightHost : public Component {
public:
    static inline SceneInstance<FightHost> current{"FightHost.current"};
    using RespawnEvent = Event<>;
    /// The fighter is back after a revive: enemies, pickups and the camera find him again.
    static inline CarriedEvent<RespawnEvent> onRespawn{"FightHost.onRespawn"};

    /// The level is won or lost (nothing more is decided).
    virtual bool fightOver() const = 0;
    /// The fighter is down for good unless revived.
    virtual void markLost() = 0;
    /// Where a revived fighter comes back (null: where he fell).
    virtual GameObject* revivePoint() const = 0;
    /// Puts up the revive offer.
    virtual void offerRevive() = 0;
    /// One enemy less: the progress bar moves on.
    virtual void countDefeat() = 0;
    /// The HUD's count of picked-up coins.
    virtual void showPickupCount(int count) = 0;
    /// The progress bar's full length, in enemies.
    virtual void setProgressMaximum(int enemies) = 0;
    /// A timed level: the clock's icon instead of the progress bar.
    virtual void showClockInsteadOfProgress() = 0;
    /// A bonus level: the coin counter on the HUD.
    virtual void showCoinCounter() = 0;
    /// The level's objective is met: the win, its dance and its panel.
    virtual Sequence levelCompleteSequence() = 0;
    /// A time-limit level ran out: the fail panel, time stopped.
    virtual void timeUp() = 0;
};

}  // namespace bb
