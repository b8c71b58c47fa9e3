#pragma once
// Moments of a fight that a reader of a run wants to see (the program's --trace), raised by
// the components where they happen. Nothing in the game listens to them.
#include "base/Carried.h"
#include <string>

#include "scene/Event.h"

namespace bb {

class GameObject;

struct FightEvents {
    /// A unit started an attack with this animation trigger.
    static inline CarriedEvent<Event<GameObject* /*unit*/, const std::string& /*trigger*/>> attackStarted{"FightEvents.attackStarted"};
    /// A unit's hit check at its strike frame found this many receivers.
    static inline CarriedEvent<Event<GameObject* /*unit*/, int /*receivers*/>> hitChecked{"FightEvents.hitChecked"};
    /// The camera shakes with this intensity.
    static inline CarriedEvent<Event<float /*intensity*/>> cameraShaken{"FightEvents.cameraShaken"};
};

}  // namespace bb
