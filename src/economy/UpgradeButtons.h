#pragma once
// What the fighter and weapon upgrade pages share: three buttons (0 damage, 1 health or, for a
// weapon, durability, 2 speed) that sell the next step of their stat for the item the page
// shows, a warning shown when the coins do not suffice, and the rule that a button hides once
// its stat has every step or the item is not owned. What a step is (a stored count or a stored
// index), when a stat has every step and what a sale sets off are each page's own.
#include <vector>

#include "base/PrefKeys.h"
#include "economy/ShopPurchase.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace bb {

/// One of the three stats a page sells.
enum class UpgradeStat { Damage, Health, Speed };

/// Step `s` of a stat, if the table has it and the wallet covers it: the price comes off the
/// wallet, the stored stat rises by the step's increment and `record` becomes `recorded` (the
/// page's note of what was bought), all in one commit.
template <class StatPref, class V>
Sale sellUpgradeStep(int s, const std::vector<int>& prices, const std::vector<V>& increments, StatPref stat,
                     IntPref record, int recorded) {
    if (s < 0 || s >= static_cast<int>(prices.size()) || s >= static_cast<int>(increments.size())) return Sale::None;
    if (!canAfford(prices[s])) return Sale::Refused;
    const V increment = increments[s];
    payForItem(prices[s], [=] {
        stat.set(stat.get() + increment);
        record.set(recorded);
    });
    return Sale::Sold;
}

class UpgradeButtons : public Component {
public:
    std::vector<Ref<GameObject>> buttons;  ///< 0 damage, 1 health or durability, 2 speed
    Ref<GameObject> buyWarning;

    void onBegin() override;

    /// The buttons' message names: each sells its stat's next step for the shown item.
    void upgradeDamage();
    void upgradeDurability();
    void upgradeSpeed();

    /// Every button on, then off again for each stat of the shown item with every step, or
    /// all three when the item is not owned.
    void onstartbuttonCheck();
    void buttonoff();
    void buttonon();

    /// Whether item `i` has every step of `stat` (true too when its table is missing).
    virtual bool isMaxed(int i, UpgradeStat stat) const = 0;
    virtual bool isUnlocked(int i) const = 0;

    /// The operations both pages take by message.
    template <class T>
    static void describeButtons(TypeBuilder<T>& b) {
        b.op("Upgradedamage", &UpgradeButtons::upgradeDamage);
        b.op("Upgradedura", &UpgradeButtons::upgradeDurability);
        b.op("Upgradespeed", &UpgradeButtons::upgradeSpeed);
        b.op("onstartbuttonCheck", &UpgradeButtons::onstartbuttonCheck);
        b.op("buttonoff", &UpgradeButtons::buttonoff);
        b.op("buttonon", &UpgradeButtons::buttonon);
    }

protected:
    /// The index of the item the page shows.
    virtual int shown() const = 0;
    /// Sells the shown item's next step of `stat`, or says why not.
    virtual Sale sellShown(UpgradeStat stat) = 0;
    /// What a sale sets off besides the purchase sound and the button check (effects, the panel).
    virtual void afterSold() = 0;

private:
    void upgrade(UpgradeStat stat);
};

}  // namespace bb
