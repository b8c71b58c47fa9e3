#pragma once
// The prize wheel: the prize is drawn first, by weight, then the wheel turns to stop on it
// along one of the easing curves, and the prize is paid to the wallet or to the key it names.
// Prize i sits at i × anglePerItem degrees; the wheel turns counter-clockwise (positive z).
//
// note: no key of its own starts a spin. The keyboard and the gamepad press the focused
// button of the panel as a finger would, and only the free-spin button gives a free spin.
#include <string>
#include <vector>

#include "base/AnimationCurve.h"
#include "economy/WheelPrize.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Sequence.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace bb {

class SpinWheel : public Component {
public:
    /// The prizes in wheel order: the records of prizeFiles, read when the wheel is created.
    std::vector<WheelPrize> prize;
    /// Prize files by name, content/rewards/prizes/<name>.json ("prize" in data).
    std::vector<std::string> prizeFiles;
    /// Easing curves from 0 to 1 over normalised time; the records of `curves` when empty.
    std::vector<AnimationCurve> animationCurves;
    /// The curves file, content/rewards/<curves>.json.
    std::string curves;
    bool spinning = false;
    float anglePerItem = 0;                      ///< degrees
    int randomTime = 0;                          ///< whole turns of the current spin
    int itemNumber = 0;                          ///< prize of the current spin
    std::vector<Ref<ui::Image>> _rewardSprites;  ///< per prize, indexed like `prize`
    std::vector<Ref<ui::Text>> _rewardTexts;
    Ref<GameObject> rewardPanel;
    Ref<ui::Image> rewardPanelsprite;
    Ref<ui::Text> rewardPaneltext;
    std::vector<int> _probabilityList;  ///< the draw table: prize i appears `priority` times
    int spinPrice = 100;                ///< coins a paid spin takes from the wallet
    /// Shown for warningSeconds when the wallet cannot pay a paid spin.
    Ref<GameObject> notEnoughCoins;
    float warningSeconds = 2;

    void onCreate() override;
    void onBegin() override;
    /// A spin still turning when the panel closes (or the scene ends) stops on its prize and
    /// pays at once, so neither the prize nor the wheel is lost.
    void onDeactivate() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    /// paid 1: the spin costs spinPrice coins, and does not happen when the wallet refuses.
    /// Any other value spins for free. Ignored while spinning. A wheel whose panel is closed
    /// (a free spin from a video) stops on the prize at once.
    void Spin(int paid);

    /// The wheel's turn about z, degrees in [0, 360).
    float wheelAngle() const;

private:
    Sequence spinSequence(float duration);
    void finishSpin();
    Sequence warn();
    void payout();
    void showPrize(const WheelPrize& p, const Ref<ui::Image>& sprite,
                   const Ref<ui::Text>& text) const;

    float target_ = 0;  ///< degrees the current spin ends at
};

/// Reads content/rewards/<name>.json: {"curves": [{"keys": [[t, v], …]}, …]}.
bool loadSpinCurves(std::string_view name, std::vector<AnimationCurve>& out, std::string* error);

}  // namespace bb
