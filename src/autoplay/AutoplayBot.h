#pragma once
// A player that the program can put in front of the fight scene (--autoplay). It plays only
// through the touch controls, as a person would: it looks at the screen (where the fighter,
// the enemies, the items and the panels are), then moves the joystick and presses the
// buttons. It taps the objective panel's start control, walks to the nearest enemy, fights
// it with punch and kick combos, guards when an enemy winds up an attack next to it, uses the
// mega combo on a crowd, picks up items it passes, walks on when a wave is cleared, steps out
// from under a falling box, declines a revive, and stops at the win or fail panel.
//
// Everything it reads is scene state and game time, so a run with the same seed repeats.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "scene/Ref.h"

namespace bb {
class GameObject;
class Scene;
namespace ui {
class UiInput;
}

struct AutoplaySettings {
    /// Seconds of play (scaled game time after the start control) after which the bot lets go
    /// of every control and touches nothing more; negative: never.
    double idleAfter = -1;
    /// Real seconds the bot looks at a panel before tapping it.
    double readPanel = 0.8;
    /// Seconds of game time between two attack presses (inside the combo window).
    float attackInterval = 0.22f;
    /// Metres along x at which the bot stands to hit, and the slack around it.
    float strikeDistance = 0.9f;
    float strikeSlack = 0.35f;
    /// Metres of depth (z) within which an enemy counts as in line.
    float depthTolerance = 0.6f;
    /// Metres along x within which an attacking enemy is guarded against.
    float guardDistance = 2.0f;
    /// Metres from a pickup at which the bot goes for it instead of the nearest enemy.
    float itemReach = 4.0f;
    /// Metres from a coin at which the bot goes for it when no fight is nearer.
    float coinReach = 12.0f;
    /// Hit points from which an enemy alone is worth the mega combo (a boss).
    float toughEnemy = 100;
    /// On the win panel, ask a rewarded video for this reward: 0 none, 1 double, 2 triple
    /// (the reward numbers of the reward panels).
    int claimReward = 0;
    /// On the revive offer, watch its video once a fight (as a player going through the
    /// belts does) instead of declining it.
    bool acceptRevive = false;
    /// Real seconds the bot waits for the revive video before it declines the offer after all.
    double reviveWait = 15;
};

class AutoplayBot {
public:
    explicit AutoplayBot(ui::UiInput& input, AutoplaySettings settings = {});

    /// Looks at the scene and touches the controls; once a frame, after the engine's frame.
    void update(Scene& scene);

    /// The win or fail panel is up: the bot has stopped.
    bool finished() const { return finished_; }
    /// Scaled seconds of play so far (from the start control on).
    double playTime() const { return playTime_; }

private:
    struct View;

    void look(Scene& scene, View& v) const;
    bool handlePanels(Scene& scene, const View& v);
    void fight(const View& v);
    void letGo();

    void stick(glm::vec2 direction);
    /// Joystick towards a world point on the ground plane; zero once within `slack`.
    void walkTo(const View& v, glm::vec3 target, float slackX, float slackZ);
    void hold(const char* control, bool on);
    void tapOnce(const std::string& control);
    void attack(const View& v, int nearby, bool tough);

    ui::UiInput& input_;
    AutoplaySettings settings_;
    glm::vec2 stick_{0.0f};
    bool defending_ = false;
    bool guarding_ = false;       ///< the guard went up for an attack now under way
    bool finished_ = false;
    bool claimed_ = false;
    bool revived_ = false;  ///< the revive video was asked for in this fight
    double reviveAskedAt_ = 0;
    bool idle_ = false;
    double playTime_ = 0;
    double panelSeenAt_ = -1;     ///< real time the current panel came up
    Ref<GameObject> panelSeen_;   ///< the panel that time belongs to
    double nextAttack_ = 0;       ///< game time of the next attack press
    int comboStep_ = 0;
    double stuckSince_ = -1;      ///< game time since the fighter has not come closer
    float bestDistance_ = 1e9f;
    float sidestep_ = 0;          ///< world z sign of the detour while stuck
    double sidestepUntil_ = -1;   ///< game time the detour ends
    double waitingSince_ = -1;    ///< game time since no enemy is on screen
    double itemSince_ = -1;       ///< game time since the bot walks to an item
    int guardsInARow_ = 0;        ///< guards raised since the bot last struck
    double pressOnUntil_ = -1;    ///< after many guards in a row it presses on without one
    double ignoreItemsUntil_ = -1;  ///< an item it could not reach is left for a while
};

}  // namespace bb
