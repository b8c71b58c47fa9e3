#pragma once
// The duel's controller in the fight scene, on the duel's content root (the mode root 1 that
// GameManager switches on). It puts one of the possible surroundings up, places the opponent
// the menu chose and the fighter face to face, counts "3", "2", "1", "FIGHT" with the
// controls, the opponent's AI and the camera's follow off, then lets them fight; the
// opponent's death starts the duel's win (GameManager::showDuelPanel), the fighter's
// death its loss (through GameManager::showRevivePanel, which has no revive in a duel).
//
// The opponents are the roster's (content/duel/Roster.json), built under `Opponents` when the
// scene gives no `enemieslist`; a list given must match the roster, entry for entry.
#include "base/Carried.h"
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Sequence.h"
#include "ui/Text.h"

namespace bb {

class EnemyAI;

class DuelFightController : public Component {
public:
    /// The possible opponents, inactive until chosen, their AI off until the fight starts.
    std::vector<Ref<GameObject>> enemieslist;
    /// Alternative surroundings; one is switched on at random.
    std::vector<Ref<GameObject>> randomEnvironment;
    /// The touch controls; the object carrying the InputManager when unset.
    Ref<GameObject> Controls;
    /// Where the opponent stands.
    Ref<GameObject> SpawnPoint;
    /// The camera rig with CameraFollow; the scene's one when unset.
    Ref<GameObject> Camera;
    /// Where the fighter starts a duel.
    Ref<GameObject> PlayerPosinmultilayer;
    /// The "3", "2", "1", "FIGHT" label; its object is shown only while counting.
    Ref<ui::Text> Countdowntxt;
    /// Where the roster's opponents are built (this object when unset).
    Ref<GameObject> Opponents;
    /// Seconds each count of the countdown stays up.
    float countStep = 1;

    static inline SceneInstance<DuelFightController> instance{"DuelFightController.instance"};

    /// Builds the roster's opponents, or checks the list the scene gives against it.
    void onCreate() override;
    /// Publishes `instance`, clears EnemyAI::isdead and starts the duel's countdown.
    void onBegin() override;
    /// The opponent's death: the fighter dances and the duel is won.
    void onLateFrame() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;

    /// The opponent of this duel (null before the countdown placed it).
    GameObject* opponent() const { return opponent_.get(); }
    /// The fight is on: the countdown has ended.
    bool fighting() const { return fighting_; }

private:
    Sequence duelStart();
    /// The menu's choice as an index into `enemieslist` (0, logged, when it is not one).
    int chosenIndex() const;
    void findUnsetReferences();

    Ref<GameObject> opponent_;
    bool fighting_ = false;
};

}  // namespace bb
