#pragma once
// The duel's controller in the fight scene. Until the duel is built no scene holds one and
// `instance` stays null.
#include "scene/Component.h"
#include "scene/GameObject.h"

namespace bb {

class Multiplayeringame : public Component {
public:
    static inline Multiplayeringame* instance = nullptr;
    /// Where the fighter starts a duel.
    Ref<GameObject> PlayerPosinmultilayer;
};

}  // namespace bb
