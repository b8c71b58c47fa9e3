#pragma once
// One fighter's portrait in the generic fighter selector: a click makes its template the one
// the spawn point places.
#include <string>

#include "scene/Component.h"

namespace bb {

class UICharSelectionPortrait : public Component {
public:
    bool Selected = false;
    Prefab PlayerPrefab;
    std::string HUDPortrait;  ///< sprite name

    void OnClick();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<UICharSelectionPortrait>& t);
};

}  // namespace bb
