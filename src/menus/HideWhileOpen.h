#pragma once
// Keeps some objects hidden while any of others is shown: the menu's showcase fighter steps
// aside while the fighter or weapon page puts its own stand in the same street.
#include <vector>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class HideWhileOpen : public Component {
public:
    std::vector<Ref<GameObject>> open;    ///< while any of these is shown...
    std::vector<Ref<GameObject>> hidden;  ///< ...these are hidden, and shown again after

    void onLateFrame() override;
    void reflect(Reflector& r) override;
};

}  // namespace bb
