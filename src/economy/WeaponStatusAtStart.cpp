#include "economy/WeaponStatusAtStart.h"

#include <vector>

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "economy/UpgradeTables.h"
#include "economy/WeaponSelection.h"

namespace bb {

namespace {
void showStat(const Ref<ui::Text>& label, const Ref<ui::Slider>& bar, int v) {
    if (label) label->text = std::to_string(v) + " ";
    if (bar) bar->setValue(static_cast<float>(v));
}

// The price at the stored step index while it is at most 2 and the table has that step;
// otherwise the label keeps what it shows.
void stepPrice(const Ref<ui::Text>& label, int index, const std::vector<int>* prices) {
    if (label && prices && index >= 0 && index <= 2 && index < static_cast<int>(prices->size()))
        label->text = std::to_string((*prices)[index]);
}
}  // namespace

void WeaponStatusAtStart::describe(TypeBuilder<WeaponStatusAtStart>& b) {
    b.op("Updatesliderandtext", &WeaponStatusAtStart::Updatesliderandtext);
}

void WeaponStatusAtStart::onCreate() { instance = this; }
void WeaponStatusAtStart::onBegin() { Updatesliderandtext(); }
void WeaponStatusAtStart::onDestroy() {
    if (instance == this) instance = nullptr;
}

void WeaponStatusAtStart::Updatesliderandtext() {
    const int w = Picks::weapon;
    showStat(damage, damageslider, PrefKeys::damage(w).get());
    showStat(dura, duraslider, PrefKeys::dura(w).get());
    showStat(speed, speedslider, PrefKeys::speed(w).get());
    const auto& weapons = shopTables().weapons;
    const UpgradeManager* t = w >= 0 && w < static_cast<int>(weapons.size()) ? &weapons[w] : nullptr;
    stepPrice(currdamageprice, PrefKeys::CurrentdmgLevel(w).get(), t ? &t->Weapondamegeprice : nullptr);
    stepPrice(currduraprice, PrefKeys::CurrentduraLevel(w).get(), t ? &t->Weaponduraprice : nullptr);
    stepPrice(currspeedprice, PrefKeys::CurrentspeedLevel(w).get(), t ? &t->Weaponspeedprice : nullptr);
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
