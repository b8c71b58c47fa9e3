#pragma once
// Outlines the image or text on the same object: images get four copies in the effect colour
// shifted by the distance, text an outline of that width.
#include <glm/glm.hpp>

#include "scene/Component.h"

namespace bb::ui {

class Outline : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};  ///< canvas units

    void reflect(Reflector& r) override;
};

}  // namespace bb::ui
