#pragma once
// A primitive mesh with a flat material colour, placed by its object's transform.
#include <span>

#include "render/RenderComponent.h"

namespace bb {

std::span<const EnumEntry> enumEntries(Primitive);

class MeshRenderer : public RenderComponent {
public:
    Primitive primitive = Primitive::Box;
    glm::vec3 size{1.0f};    ///< metres along the object's axes (scaled by the transform)
    glm::vec3 center{0.0f};  ///< offset of the mesh from the object, in its local space
    Color color;             ///< the material colour, "_Color" in data
    /// A blob shadow beneath it: on the ground the render system probes, else at the height of
    /// its object (a prop stands on its origin).
    bool castShadow = false;
    float shadowRadius = 0.0f;  ///< metres; 0 takes it from the mesh's footprint

    /// The material colour by property name; only "_Color" exists (others log an error).
    void setColor(std::string_view property, const Color& value);
    Color getColor(std::string_view property) const;

    glm::mat4 meshMatrix() const;
    void submit(Renderer& renderer, const RenderSystem& system) override;
    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<MeshRenderer>& b);
};

}  // namespace bb
