/*
 * Copies the shown weapon's stored stats into labels and sliders and looks up one price per stat
 * in the shop tables. Each refresh reads Picks::weapon, the stored values and the tables afresh,
 * so code that changes one of them has to call updateSliderAndText afterwards; the weapon page and
 * the upgrade buttons do so through instance.
 */
#include "economy/WeaponStatusAtStart.h"

#include <vector>

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "economy/ShopPages.h"
#include "economy/UpgradeTables.h"
#include "economy/WeaponSelection.h"

namespace bb {

namespace {
// The label and the bar are each optional, so a panel may show a stat as a number, a bar or both.
void showStat(const Ref<ui::Text>& label, const Ref<ui::Slider>& bar, int v) {
    if (label) label->text = std::to_string(v) + " ";
    if (bar) bar->setValue(static_cast<float>(v));
}

// The price shown is the one at the stored step index, up to the third step.
constexpr int kLastPriceShown = 2;
}  // namespace

void WeaponStatusAtStart::describe(TypeBuilder<WeaponStatusAtStart>& b) {
    b.op("Updatesliderandtext", &WeaponStatusAtStart::updateSliderAndText);
}

void WeaponStatusAtStart::onCreate() { instance = this; }
void WeaponStatusAtStart::onBegin() { updateSliderAndText(); }
void WeaponStatusAtStart::onDestroy() {
    if (instance == this) instance = nullptr;
}

void WeaponStatusAtStart::updateSliderAndText() {
    const int w = Picks::weapon;
    showStat(damage, damageslider, PrefKeys::damage(w).get());
    showStat(dura, duraslider, PrefKeys::dura(w).get());
    showStat(speed, speedslider, PrefKeys::speed(w).get());
    // A weapon without a table gives null here, and the calls below then pass a null price list
    // instead of reading through it.
    const UpgradeManager* t = shop::entry(shopTables().weapons, w);
    // A stored index of 1 asks for the second entry of the price list.
    shop::showStepPrice(currdamageprice, PrefKeys::CurrentdmgLevel(w).get(), kLastPriceShown,
                        t ? &t->weaponDamagePrice : nullptr);
    shop::showStepPrice(currduraprice, PrefKeys::CurrentduraLevel(w).get(), kLastPriceShown,
                        t ? &t->Weaponduraprice : nullptr);
    shop::showStepPrice(currspeedprice, PrefKeys::CurrentspeedLevel(w).get(), kLastPriceShown,
                        t ? &t->Weaponspeedprice : nullptr);
}

void WeaponStatusAtStart::reflect(Reflector& r) {
    r.field("damage", damage);
    r.field("dura", dura);
    r.field("speed", speed);
    r.field("damageslider", damageslider);
    r.field("duraslider", duraslider);
    r.field("speedslider", speedslider);
    r.field("currdamageprice", currdamageprice);
    r.field("currduraprice", currduraprice);
    r.field("currspeedprice", currspeedprice);
}

BB_COMPONENT(WeaponStatusAtStart, "weaponstatusatstart");

}  // namespace bb
