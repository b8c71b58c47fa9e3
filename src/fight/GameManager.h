#pragma once
// The one manager of the fight scene "01_Game": starts the chosen mode, spawns the fighter,
// keeps the progress bar, pauses and resumes, reloads or leaves the scene, and runs the level
// end (win, rewards, stars, fail, revive). The falling-object hazards it switches on and off
// are dropped by the FallingHazard it puts on its own object. Many components reach it
// through `instance`; with no fight manager in the scene `instance` is null.
//
// Its parts: GameManager.cpp (start-up, progress, pause, leaving), GameManagerModes.cpp (the
// modes and the fighter's spawn) and GameManagerLevelEnd.cpp (win, prize, stars, fail,
// revive).
#include <string>
#include <string_view>
#include <vector>

#include "base/Carried.h"
#include "base/FightHost.h"
#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"
#include "ui/Image.h"
#include "scene/Reflect.h"
#include "scene/Sequence.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class GameManager : public FightHost {
public:

    /// Full-screen panels: 1 level failed, 2 level complete, 3 the in-play HUD.
    std::vector<Ref<GameObject>> panels;
    Ref<GameObject> StartObjectivepanel;
    Ref<ui::Text> LevelObjectiveText;
    Ref<ui::Text> TotalPrizeText, levelFailedTotalPrizeText, Startext;
    Ref<ui::Text> progresspercent;
    /// Adventure content root of each belt; entry b - 1 is belt b.
    std::vector<Ref<GameObject>> belts;
    /// Content root of each mode: 0 adventure, 1 multiplayer, 2 destruction, 3 monster.
    std::vector<Ref<GameObject>> Modes;
    /// One fighter template per fighter index.
    std::vector<Prefab> Characters;
    std::vector<Ref<GameObject>> stars, Beltimg, RewardButtons;
    /// Fighter icon on the progress bar, by fighter index (sprite names).
    std::vector<std::string> playerIconsOnProgressBar;
    Ref<GameObject> restartButton, nextbutton;
    Ref<GameObject> pausebtn;
    std::vector<Ref<GameObject>> failpanelbutton;
    Ref<GameObject> Pausepanel;
    Ref<GameObject> beltNoticeImage;
    Ref<GameObject> coinCounterBox;
    Ref<GameObject> timeimage;
    Ref<GameObject> Revivepanel;
    /// Moved to the fighter when it dies; a revive spawns there.
    Ref<GameObject> positionBeforeRevive;
    Ref<ui::Slider> Progressbar;
    Ref<ui::Image> progressicon;
    Ref<GameObject> instantiatedPlayer;
    bool useFallingItems = false;
    Ref<ui::Text> coinCounter;
    Ref<ui::Text> BonusRewardTxt, CoinsPickRwdTxt;
    /// A short line (its text is scene data) shown when a scene cannot be opened; hidden otherwise.
    Ref<ui::Text> sceneNotice;
    /// Real seconds the notice stays up.
    float sceneNoticeTime = 3;
    bool gameCompleted = false;
    bool gameFailed = false;
    float maxhealth = 0;
    static inline SceneInstance<GameManager> instance{"GameManager.instance"};
    int duelPrize = 0;
    float averageHealth = 0;
    int totalReward = 0;
    int levelFailPrize = 0;
    float Progper = 0;
    int progressValueInteger = 0;

    /// Publishes `instance`; puts a FallingHazard on this object unless it has one.
    void onCreate() override;
    void onBegin() override;
    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    // ---- start-up and play ---------------------------------------------------------------
    void startAdventure();
    void multiplayer();
    void startDestruction();
    void Monster();
    /// A mode's controller switches on entry `number` - 1 of its `levels` (`owner` names the
    /// list) and spawns the fighter; false, logged, when the list has no such level.
    static bool startChosenLevel(const std::vector<Ref<GameObject>>& levels, int number, std::string_view owner);
    void activateFighter();
    void activateDuelFighters();
    void increaseProgress();
    void DancingFn();
    void pausebutton();
    /// The window lost the focus: a fight in play stops behind the pause panel (no ad, no
    /// sound), so the player comes back to it paused.
    void pauseOnFocusLoss();
    void resume();
    void timeon();
    void homeFromPauseOrFail();
    void Home();
    void onrestart();
    void next();
    void soundTransition();

    // ---- level end -----------------------------------------------------------------------
    /// The win sequence of adventure, destruction and monster levels.
    Sequence levelCompleteProcedure();
    void showLevelCompletePanel();
    void showDuelPanel();
    void showRevivePanel();
    void levelfail();
    void Reward2x();
    void Reward3x();
    void Revive();

    // ---- what the floors below ask (FightHost) -------------------------------------------
    bool fightOver() const override { return gameCompleted; }
    void markLost() override { gameFailed = true; }
    GameObject* revivePoint() const override { return positionBeforeRevive.get(); }
    void offerRevive() override { showRevivePanel(); }
    void countDefeat() override { increaseProgress(); }
    void showPickupCount(int count) override;
    void setProgressMaximum(int enemies) override;
    void showClockInsteadOfProgress() override;
    void showCoinCounter() override;
    Sequence levelCompleteSequence() override { return levelCompleteProcedure(); }
    void timeUp() override;

private:
    Event<bool>::Id focusSub_ = 0;
    /// The values of "ModetoPlay"; also the index of the mode's root in `Modes`.
    enum class PlayMode { Adventure = 0, Duel = 1, Destruction = 2, Monster = 3 };
    /// The levels a Destruction or Monster content root holds (0 for other modes).
    int modeLevelCount(PlayMode m) const;
    static PlayMode mode();

    // start-up and the modes
    void startMode(PlayMode root, bool progressBar, bool hazards);
    const Prefab* fighterTemplate() const;
    /// Spawns the fighter at the marker's place, at the origin without one.
    void spawnFighterAt(const GameObject* start);

    // level end
    Sequence levelComplete();
    void unlockNext(PlayMode playMode);
    Sequence showStars();
    Sequence reward2xSequence();
    Sequence reward3xSequence();
    Sequence reviveSequence();
    Sequence beltNoticeSequence();
    float fighterHealthPercent() const;
    static bool lastLevelOfBelt(PlayMode playMode);

    /// Loads a scene; a load that fails leaves the fight as it was (paused, panels up), logs
    /// and shows the notice.
    void leaveTo(const char* scene);
    void sceneLoadFailed(const std::string& scene);
    Sequence noticeSequence();
    static void show(const Ref<GameObject>& object, bool on);
    static void showAt(const std::vector<Ref<GameObject>>& list, int index, bool on);
    static void write(const Ref<ui::Text>& label, const std::string& text);
};

}  // namespace bb
