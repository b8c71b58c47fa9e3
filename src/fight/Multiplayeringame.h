#pragma once
// The duel's controller in the fight scene. Until the duel is built no scene holds one and
// `instance` stays null.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace bb {

class Multiplayeringame : public Component {
public:
    static inline Multiplayeringame* instance = nullptr;
    /// Where the fighter starts a duel.
    Ref<GameObject> PlayerPosinmultilayer;
};

}  // namespace bb
