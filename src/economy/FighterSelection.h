#pragma once
// The fighter page of the main menu: one fighter at a time on the stand, with its icon, name
// and price (or "Owned"); the player pages through the fighters, buys one with the coins of
// the wallet and selects an owned one for play. Every page change refreshes the fighter
// upgrade buttons and the fighter stat panel.
//
// Picks::fighter is the fighter the page shows (and the upgrade page works on); the fight uses
// the one last confirmed with Select: leaving the page puts Picks::fighter back to it.
#include "base/Carried.h"
#include "base/Picks.h"
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace bb {

class FighterSelection : public Component {
public:
    static inline SceneInstance<FighterSelection> instance{"FighterSelection.instance"};

    // Lists by fighter index, all of one length.
    std::vector<Ref<GameObject>> Player;  ///< display model per fighter; its first child animates
    std::vector<std::string> Playerimages;  ///< icon sprite per fighter
    std::vector<int> PlayerPrice;           ///< coins per fighter
    std::vector<std::string> Playernames;   ///< display name per fighter

    Ref<GameObject> Playerpos;  ///< the stand: the shown model takes its position and rotation
    Ref<ui::Text> PriceText;    ///< "Owned" or the price
    Ref<ui::Button> NextButton;
    Ref<ui::Button> PreviousButton;
    Ref<GameObject> SelectButton;
    Ref<GameObject> BuyButton;
    Ref<ui::Image> PlayerIcon;
    Ref<ui::Text> P_Name;
    Ref<GameObject> buyWarning;  ///< tells the player the coins do not suffice
    /// The menu's balance label (the main menu's Pricetext); skipped when unset.
    Ref<ui::Text> Pricetext;
    /// The 3D stand with the fighters: shown with the page, hidden when the page is.
    Ref<GameObject> stand;
    /// The main menu's panels: Select hides them all and shows entry 2, the mode selection.
    std::vector<Ref<GameObject>> panels;

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onBegin() override;
    void onDestroy() override;

    void nextPlayer();
    void PreviousPlayer();
    void Sel();
    void Buy();
    void showSelectedFighter();
    /// The shown fighter plays its "Combo1" / "Combo2" on the stand.
    void playcomboanim1onmainmenu();
    void playcomboanim2onmainmenu();

    void UpdatePlayer();
    void PlayerStatus1();

    /// The number of fighters on the page (the shortest of the lists).
    int count() const;

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<FighterSelection>& b);

private:
    void showIconAndName(int n);
    void setBalance(const std::string& text);
    void afterPageChange();
    void fireComboTrigger(const char* trigger);
};

}  // namespace bb
