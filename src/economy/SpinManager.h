#pragma once
// The prize wheel's panel: the free-spin and paid-spin buttons and the free-spin cooldown. A
// free spin is due once TimeToOpen has passed since the last one, or when one is banked
// under "hasFreeSpin".
//
// note: a stored free-spin time that lies in the future (the device clock set back) counts as
// a free spin just used: the cooldown starts again from now, so moving the clock back and
// forth never makes a free spin due early.
#include <cstdint>
#include <optional>
#include <string>

#include "economy/SpinWheel.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "ui/Text.h"

namespace bb {

class SpinManager : public Component {
public:
    Ref<GameObject> FreeSpinBtn;
    Ref<GameObject> SpinBtn;
    Ref<ui::Text> timeText;              ///< "Hh MMm SSs" until the next free spin
    std::uint64_t lastFreeSpinUsed = 0;  ///< 100 ns ticks of local time
    float TimeToOpen = 3;                ///< free-spin cooldown, milliseconds
    Ref<GameObject> _spinPanel;
    Ref<SpinWheel> _spinWheel;
    bool isSpinPanelOpened = false;

    void onBegin() override;
    void onPhysicsTick() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    bool HasFreeSpin();
    void UseFreeSpin();
    void UsePaidSpin();
    void OpenSpinPanel();
    void CloseSpinPanel();

    /// The countdown for `remaining` seconds: "7h 05m 09s".
    static std::string countdownText(float remaining);
    /// A stored tick count: decimal digits only; nullopt otherwise.
    static std::optional<std::uint64_t> parseTicks(const std::string& text);

private:
    float remainingSeconds_ = 0;
};

}  // namespace bb
