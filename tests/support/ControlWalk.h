#pragma once
// Finding a control by name the slow, obvious way, as the lookup did before the scene kept an
// index of names: the top-most root canvas first, then depth first below it, through active
// objects only. The reference the index is checked and measured against.
#include <string_view>

#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "ui/Canvas.h"

namespace bb::test {

inline GameObject* walkBelow(GameObject& o, std::string_view name) {
    for (GameObject* child : o.transform().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (child->name == name) return child;
        if (GameObject* found = walkBelow(*child, name)) return found;
    }
    return nullptr;
}

inline GameObject* walkCanvases(const Scene& scene, std::string_view name) {
    const auto canvases = ui::Canvas::rootCanvases(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* found = walkBelow((*it)->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace bb::test
