#pragma once
// The reward chest panel: when it becomes active it shows a coin card or an XP card and counts
// a number up from 0 to the amount in steps that shrink as the end nears, then offers OK.
//
// note: the chest pays the amount into the shop balance "coins" (or "Xp") as soon as it reads
// it, in one store write, and only then counts up. A caller that has paid already (the daily
// claim, which records the claim and the coins in the same write) sets alreadyPaid and the chest
// only shows the count. So a chest closed or a scene left mid-count loses nothing, and coins won
// during the count are never overwritten by a total read before it.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Sequence.h"
#include "ui/Text.h"

namespace bb {

/// One row of the count-up table: while more than `above` remain to be shown, the number goes
/// up by `step`.
struct CountStep {
    int above = 0;
    int step = 1;
};

class RewardBox : public Component {
public:
    enum class RewardType { xp = 0, coins = 1, card = 2 };
    friend std::span<const EnumEntry> enumEntries(RewardType) {
        static constexpr std::array<EnumEntry, 3> e{{{"xp", 0}, {"coins", 1}, {"card", 2}}};
        return e;
    }

    RewardType mRewardType = RewardType::xp;  ///< card has no handling and shows nothing
    int Cashtogive = 0;                       ///< amount to pay (coins or XP)
    /// The caller has paid Cashtogive already; the chest only counts it up. Cleared once read.
    bool alreadyPaid = false;
    Ref<ui::Text> cardsFoundText;  ///< the counting number
    Ref<GameObject> CharacterCard;
    Ref<GameObject> CoinsCard;
    Ref<GameObject> XpCard;
    Ref<ui::Text> TotalCashText;    ///< shop balance before and after the payout
    Ref<ui::Text> TotalCashText2;   ///< "+" and the amount, at the end when highlightCash is set
    Ref<GameObject> highlightCash;  ///< optional: shown while the final total is pending
    Ref<GameObject> OkBtn;
    bool Rewarded = false;  ///< the player pressed OK
    int CardsNeeded = 1;
    int Level = 1;
    /// The count-up table, content/rewards/<steps>.json.
    std::string steps = "ChestSteps";

    void onCreate() override;
    void onActivate() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    /// Bound to the OK button: sets Rewarded and hides the chest.
    void OK();
    void GiveCash();
    void GiveXP();

    /// The step from d, the amount still to be shown: the first row whose `above` d exceeds,
    /// else 1.
    static int step(int d, std::span<const CountStep> table);
    /// The numbers the count-up shows for an amount, in order; the last is the amount itself.
    static std::vector<int> countUp(int amount, std::span<const CountStep> table);
    /// Adds to the shop balance "coins": through the wallet when the wallet keeps that key,
    /// else directly; the wallet's change event is raised either way. No flush.
    static void payShopCoins(int amount);

    const std::vector<CountStep>& table() const { return table_; }

private:
    Sequence chestSequence();
    Sequence coinCount();
    Sequence xpCount();
    /// Shows the numbers of the count-up, 0.01 s apart.
    Sequence showCount();

    std::vector<CountStep> table_;
};

/// Reads content/rewards/<name>.json: {"steps": [{"above": 5000, "step": 1000}, …]}, rows in
/// falling `above`. False with a message naming the file and the JSON path.
bool loadCountSteps(std::string_view name, std::vector<CountStep>& out, std::string* error);

}  // namespace bb
