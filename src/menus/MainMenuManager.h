#pragma once
// The main menu's manager: plays the menu music, hides the daily reward when none is due,
// opens the mode selection and the shops, stores the mode a mode button picks and shows an
// ad behind a loading panel, runs the search for a duel opponent, plays the menu's click
// sounds, opens links, and owns the loading overlay that every list loads the fight behind.
#include "base/Carried.h"
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class AudioPlayer;
class DailyRewardManager;
class MenuNotice;

class MainMenuManager : public Component {
public:
    /// The menu manager of the loaded menu scene; null elsewhere.
    static inline SceneInstance<MainMenuManager> instance{"MainMenuManager.instance"};

    /// 0 daily reward, 1 and 4 the fighter shop, 2 mode selection, 5 and 6 the duel panels.
    std::vector<Ref<GameObject>> panels;
    /// Shown while the fight loads.
    Ref<GameObject> LoadingScreen;
    Ref<GameObject> NointernetPanel;
    Ref<GameObject> SearchingOpponentPanel;
    Ref<DailyRewardManager> dailyreward;
    Ref<ui::Slider> slider;  ///< load fraction on LoadingScreen
    Ref<ui::Text> Pricetext;  ///< the coin balance
    Ref<ui::Text> Countdown;  ///< seconds searched so far
    Ref<ui::Text> LoadingScreenPercentText;
    float Timer = 0;          ///< seconds searched so far
    float TimeToWait = 0;     ///< seconds searched so far, compared with the search length
    int integerTime = 0;     ///< Timer rounded to the nearest integer
    int randomNumber = 0;     ///< search length in seconds, 3 to 9
    Ref<AudioPlayer> audioplayer;
    /// Where a level with nothing to play yet says so.
    Ref<MenuNotice> notice;

    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;

    void showFighterSelection();
    void showModeSelection();
    void showLevelSelection();
    void Adventure();
    void Destruction();
    void Monster();
    /// Checks the device is online, then searches an opponent for 3 to 9 seconds.
    void DuelMenu();
    /// Leaves the duel panels for the mode selection.
    void resettimer();
    void showZelnarAdOnBack();
    void btnsound();
    void backbtn();
    void prev_next();
    void itempur();
    void selectsound();
    /// Opens an http or https address in the browser; anything else is refused and logged.
    void AdsUrl(const std::string& url);

    /// Loads the scene behind the loading overlay with its percentage and slider (the level
    /// lists and the duel panel do). The sequence runs on `owner`.
    void loadWithProgress(Component& owner, const std::string& scene);
    /// Shows the menu's notice (logged as well).
    void showNotice(const std::string& text);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<MainMenuManager>& t);

private:
    Sequence FindPlayer();
    void showPanel(std::size_t index, bool on);
    void storeModeAndShowAd(int mode);
};

}  // namespace bb
