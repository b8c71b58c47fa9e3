/*
 * Draws a prize by weight, turns the wheel to it and pays it out. onCreate loads prizes and
 * curves, and onBegin must follow to build the angle step and the draw table that Spin reads. Spin
 * takes any payment and fixes itemNumber and target_ before anything moves; spinSequence only
 * animates towards that target. A completed turn and a deactivation mid-spin both end in
 * finishSpin, so the prize paid is the one drawn at the start.
 */
#include "economy/SpinWheel.h"

#include <cmath>

#include "economy/CurrencyManager.h"
#include "economy/RewardContent.h"
#include "log/Log.h"
#include "scene/Random.h"
#include "scene/Time.h"
#include "store/Prefs.h"

namespace bb {

BB_COMPONENT(SpinWheel, "SpinWheel");

template <class T>
void SpinWheel::describe(TypeBuilder<T>& t) {
    t.op("Spin", &SpinWheel::Spin);
}

void SpinWheel::reflect(Reflector& r) {
    r.field("prize", prizeFiles);
    r.field("animationCurves", animationCurves);
    r.field("curves", curves);
    r.field("spinning", spinning);
    r.field("_rewardSprites", _rewardSprites);
    r.field("_rewardTexts", _rewardTexts);
    r.field("rewardPanel", rewardPanel);
    r.field("rewardPanelsprite", rewardPanelsprite);
    r.field("rewardPaneltext", rewardPaneltext);
    r.field("spinPrice", spinPrice);
    r.field("notEnoughCoins", notEnoughCoins);
    r.field("warningSeconds", warningSeconds);
}

bool loadSpinCurves(std::string_view name, std::vector<AnimationCurve>& out, std::string* error) {
    std::vector<AnimationCurve> read;
    const bool ok = readRewardFile(name, error, [&](JsonReader& r) {
        if (!r.list("curves", [&](std::size_t) {
                AnimationCurve c;
                if (!r.expectObject()) return;
                if (!r.require("keys", c.keys)) return;
                r.checkUnknownKeys();
                if (c.keys.size() < 2) r.fail("keys", "a curve needs at least 2 keys");
                // Equal neighbouring times pass: 0, 0.5, 0.5, 1 is accepted, 0, 0.6, 0.4 is not.
                for (std::size_t i = 1; i < c.keys.size(); ++i)
                    if (c.keys[i].x < c.keys[i - 1].x)
                        r.fail("keys", "times must rise from key to key");
                read.push_back(std::move(c));
            }))
            r.fail("curves", "missing");
    });
    // Only a complete read replaces `out`; after a failure the caller's curves are untouched.
    if (ok) out = std::move(read);
    return ok;
}

void SpinWheel::onCreate() {
    std::string error;
    for (const std::string& name : prizeFiles) {
        // Prize indices count loaded files only, so slots, angles and the draw table follow
        // `prize`, not prizeFiles.
        if (auto p = loadRG_Reward(name, &error))
            prize.push_back(std::move(*p));
        else
            log::error(error, " (the prize is left off the wheel)");
    }
    if (animationCurves.empty() && !curves.empty() &&
        !loadSpinCurves(curves, animationCurves, &error))
        log::error(error, " (the wheel cannot turn)");
}

void SpinWheel::onBegin() {
    for (std::size_t i = 0; i < prize.size(); ++i) {
        showPrize(prize[i], i < _rewardSprites.size() ? _rewardSprites[i] : Ref<ui::Image>(),
                  i < _rewardTexts.size() ? _rewardTexts[i] : Ref<ui::Text>());
    }
    spinning = false;
    // note: whole degrees, as the wheel's art is laid out: 7 prizes give 51, not 51.43.
    anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
    _probabilityList.clear();
    // Priorities 2, 0, 1 give the table 0, 0, 2: prize 0 comes up two times in three and prize 1
    // not at all. The entries index `prize`, so that list must not shrink afterwards.
    for (std::size_t i = 0; i < prize.size(); ++i)
        _probabilityList.insert(_probabilityList.end(), std::size_t(std::max(prize[i].priority, 0)),
                                int(i));
}

void SpinWheel::showPrize(const WheelPrize& p, const Ref<ui::Image>& sprite,
                          const Ref<ui::Text>& text) const {
    if (sprite && !p._sp.empty()) sprite->sprite = p._sp;
    if (text) text->text = p.label();
}

float SpinWheel::wheelAngle() const {
    // fmod keeps the sign, so -90 stays -90 and is then lifted to 270.
    const float z = std::fmod(transform().localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

void SpinWheel::Spin(int paid) {
    if (spinning) return;
    // Checked before payment, so a wheel that cannot turn takes no coins.
    if (_probabilityList.empty() || animationCurves.empty()) {
        log::error("The prize wheel cannot spin: ",
                   _probabilityList.empty()
                       ? "no prize can be drawn (no prizes, or every priority is 0)"
                       : "it has no easing curves");
        return;
    }
    if (paid == 1) {
        CurrencyManager* wallet = CurrencyManager::instance;
        if (!wallet) {
            log::error("No wallet to pay a paid spin: the wheel does not spin");
            return;
        }
        const int before = wallet->GetCoins();
        wallet->SubtractCoins(spinPrice);
        // The balance shows whether the payment went through: at price 100, 250 must become 150,
        // while 60 staying at 60 means a refusal.
        if (wallet->GetCoins() != before - spinPrice) {
            // The wallet refused (and said so in the log): no spin, and the player is told.
            startSequence("warn", warn());
            return;
        }
        log::info("Paid spin: -", spinPrice, " coins, balance ", wallet->GetCoins());
    }
    randomTime = Random::range(3, 9);
    itemNumber = _probabilityList[std::size_t(Random::range(0, int(_probabilityList.size())))];
    log::info("Number: ", itemNumber);
    // With 7 prizes, item 2 and 4 turns this is 51 * 2 + 4 * 360 = 1542 degrees, reached in 4 *
    // 1.5 = 6 seconds.
    target_ = anglePerItem * itemNumber + randomTime * 360.0f;
    // Set before the branch because finishSpin clears it; set afterwards, it would stay true for
    // an inactive wheel and block later spins.
    spinning = true;
    if (!isActiveAndEnabled())
        finishSpin();
    else
        startSequence("spin", spinSequence(randomTime * 1.5f));
}

void SpinWheel::onDeactivate() {
    if (spinning) finishSpin();
}

Sequence SpinWheel::spinSequence(float duration) {
    float timer = 0;
    const float start = wheelAngle();
    // start is below 360 and target_ at least 1080, so the wheel turns forward by more than two
    // full turns wherever it last stopped; from 102 to 1542 the sweep is 1440.
    const float sweep = target_ - start;
    const int curve = Random::range(0, int(animationCurves.size()));
    log::info("Animation Curve No. : ", curve);
    while (timer < duration) {
        transform().setLocalEulerAngles(
            {0, 0, start + sweep * animationCurves[curve].Evaluate(timer / duration)});
        timer += Time::deltaTime();
        co_await nextFrame();
    }
    finishSpin();
}

void SpinWheel::finishSpin() {
    // The loop ends before the curve is evaluated at 1, so the exact angle is set here.
    transform().setLocalEulerAngles({0, 0, target_});
    spinning = false;
    payout();
}

Sequence SpinWheel::warn() {
    if (notEnoughCoins) notEnoughCoins->setActive(true);
    co_await seconds(warningSeconds);
    if (notEnoughCoins) notEnoughCoins->setActive(false);
}

void SpinWheel::payout() {
    const WheelPrize& p = prize[std::size_t(itemNumber)];
    showPrize(p, rewardPanelsprite, rewardPaneltext);
    if (rewardPanel) rewardPanel->setActive(true);

    // A prize keyed as the wallet's balance, or with the prize's default "Coins", is paid into
    // the one wallet: no coins go to a key that nothing reads.
    CurrencyManager* wallet = CurrencyManager::instance;
    if (wallet && (p.prefsValue == wallet->_coinsPref || p.prefsValue == WheelPrize{}.prefsValue)) {
        wallet->AddCoins(p.value);
        log::info("Prize ", wallet->_coinsPref, " : ", wallet->GetCoins());
        return;
    }
    // With addValue, a stored 5 and a prize of 3 make 8; without it the 3 replaces the 5.
    const int a = p.addValue ? Prefs::getInt(p.prefsValue, 0) : 0;
    Prefs::setInt(p.prefsValue, a + p.value);
    log::info("Prize ", p.prefsValue, " : ", a + p.value);
}

}  // namespace bb
