#pragma once
// The duel panel of the main menu: the fighter's stats against a randomly found opponent's,
// a countdown from 5 that loads the fight at 0, and a control that looks for another
// opponent. The opponent's index survives the scene load in `Picks::duelOpponent`; the fight meets
// the same entry of the roster (content/duel/Roster.json).
//
// The portraits are the roster's, built under `Portraits` from `portraitTemplate` when the
// scene gives no `Enemylist`; a list given must match the roster. Bars the scene leaves unset
// are found in the stats panel named `statsPanel` (a sibling panel of the menu).
#include <string>
#include <vector>

#include "scene/Component.h"
#include "base/Picks.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Sequence.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace bb {

class DuelMenu : public Component {
public:
    /// Opponent portraits; entry i shows roster opponent i.
    std::vector<Ref<GameObject>> Enemylist;
    /// Overlay shown while another opponent is searched.
    Ref<GameObject> LoadingScreenforrespwan;
    /// Caption announcing that an opponent was found.
    Ref<GameObject> Oppfoundtxt;
    Ref<ui::Slider> PlayerAttackFillBar, PlayerSpeedFillBar, PlayerHealthFillBar;
    /// The opponent's stats: for show only, the fight does not read them.
    Ref<ui::Slider> EnemyAttackFillbar, EnemySpeedFillBar, EnemyHealthFillBar;
    /// The countdown number.
    Ref<ui::Text> countdownText;
    int i = 0;                ///< index of the opponent shown
    float currenttime = 5;    ///< countdown seconds left
    int integernum = 0;       ///< currenttime rounded to the nearest integer
    bool stoptime = false;    ///< stops the running countdown

    /// Coins the balance must hold for another opponent (none are taken).
    int Respawnprice = 50;
    /// Shows the price on the control that asks for another opponent.
    Ref<ui::Text> respawnPriceText;
    /// Where the roster's portraits are built, from this template.
    Ref<GameObject> Portraits;
    Prefab portraitTemplate;
    /// The stats panel in which unset bars are found by name.
    std::string statsPanel = "DuelStatsPanel";

    void onCreate() override;
    /// Starts the opponent presentation.
    void onActivate() override;
    /// Another opponent, when the balance holds the price.
    void Respawn();
    /// The panel's way back: the menu's manager leaves the duel panels.
    void Back();
    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<DuelMenu>& t);

private:
    Sequence showOpponent();
    Sequence respawnSequence();
    Sequence loadFight();
    void buildPortraits();
    void findUnsetBars();
};

}  // namespace bb
