/*
 * Turns the stored levels and step counts of the fighter at Picks::fighter into texts, bars and
 * prices. One method does the work: onBegin runs it once, and the fighter page and the upgrade
 * system call it through instance after paging or a purchase. Callers must store their changes
 * before the call, since nothing here watches the store.
 */
#include "economy/PlayerStatus.h"

#include <cstdio>
#include <vector>

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "economy/UpgradeTables.h"
#include "economy/FighterSelection.h"
#include "economy/ShopPages.h"

namespace bb {

namespace {
// The buffer bounds the result: snprintf cuts off a longer number and still ends it with a zero
// byte. 12.5 becomes "12.50".
std::string twoDecimals(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

void setBar(const Ref<ui::Slider>& bar, float v) {
    if (bar) bar->setValue(v);
}

// The price shown is the next step's, the one after the stored count, up to the sixth step.
constexpr int kLastPriceShown = 5;
}  // namespace

void PlayerStatus::describe(TypeBuilder<PlayerStatus>& b) {
    b.op("Updatesliderandtextforplayer", &PlayerStatus::updateSliderAndTextForPlayer);
}

void PlayerStatus::onCreate() { instance = this; }
void PlayerStatus::onBegin() { updateSliderAndTextForPlayer(); }
void PlayerStatus::onDestroy() {
    // Another panel may have taken instance since, and its pointer must stay.
    if (instance == this) instance = nullptr;
}

void PlayerStatus::updateSliderAndTextForPlayer() {
    const int n = Picks::fighter;
    const float dmg = PrefKeys::Playerdmglevel(n).get();
    const int health = PrefKeys::Playerhealthlevel(n).get();
    const float speed = PrefKeys::Playerspeedlevel(n).get();
    if (damage1) damage1->text = twoDecimals(dmg);
    if (dura1) dura1->text = std::to_string(health) + " ";
    if (speed1) speed1->text = twoDecimals(speed);
    setBar(damageslider1, dmg);
    setBar(duraslider1, static_cast<float>(health));
    setBar(speedslider1, speed);
    // A fighter without a table gives null here, and null price lists are then passed on below.
    const PlayerUpgradeManager* t = shop::entry(shopTables().fighters, n);
    // With 2 steps bought the index is 2, the third step's price, as the lists count from 0.
    shop::showStepPrice(playercurrdamageprice, PrefKeys::Playerdamage(n).get(), kLastPriceShown,
                        t ? &t->PlayerDamage : nullptr);
    shop::showStepPrice(playercurrduraprice, PrefKeys::Playerhealth(n).get(), kLastPriceShown,
                        t ? &t->PlayerHealth : nullptr);
    shop::showStepPrice(playercurrspeedprice, PrefKeys::Playerspeed(n).get(), kLastPriceShown,
                        t ? &t->PlayerSpeed : nullptr);
}

void PlayerStatus::reflect(Reflector& r) {
    r.field("damage1", damage1);
    r.field("dura1", dura1);
    r.field("speed1", speed1);
    r.field("damageslider1", damageslider1);
    r.field("duraslider1", duraslider1);
    r.field("speedslider1", speedslider1);
    r.field("playercurrdamageprice", playercurrdamageprice);
    r.field("playercurrduraprice", playercurrduraprice);
    r.field("playercurrspeedprice", playercurrspeedprice);
}

BB_COMPONENT(PlayerStatus, "PlayerStatus");

}  // namespace bb
