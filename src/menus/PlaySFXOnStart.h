#pragma once
// Plays a sound at its object when the object begins.
#include <string>

#include "scene/Component.h"

namespace bb {

class PlaySFXOnStart : public Component {
public:
    std::string sfx;

    void onBegin() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
