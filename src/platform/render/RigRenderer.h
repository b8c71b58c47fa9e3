#pragma once
// Draws a rig (content/rigs/<rig>.json) on its object from the current pose: its own `pose`, or
// that of the pose source it follows (the model's animation controller). The colours dress the
// fighter.
#include <memory>
#include <string>

#include "render/RenderComponent.h"
#include "scene/Ref.h"

namespace bb {

class RigRenderer : public RenderComponent {
public:
    std::string rig = "Humanoid";  ///< the body: content/rigs/<rig>.json
    Pose pose;
    Color skin{0.87f, 0.67f, 0.52f, 1.0f};
    Color hair{0.16f, 0.11f, 0.08f, 1.0f};
    Color shirt{0.85f, 0.22f, 0.18f, 1.0f};
    Color pants{0.18f, 0.22f, 0.35f, 1.0f};
    Color shoes{0.12f, 0.12f, 0.13f, 1.0f};
    Color gloves{0.9f, 0.9f, 0.92f, 1.0f};
    bool castShadow = true;
    float shadowRadius = 0.55f;  ///< metres

    /// Draw with the source's pose from now on; null: with `pose` again, which then holds the
    /// source's last pose. A source that is destroyed leaves the rig in its own `pose`.
    void follow(Component* source);
    /// The pose the rig is drawn in.
    const Pose& drawnPose() const;

    RigColors colors() const;
    /// The body drawn, read when first needed (and again when `rig` names another); null when
    /// its file has faults, which are reported as content errors, and then nothing is drawn.
    const Rig* body() const;
    /// World matrix of a bone's joint in the current pose (weapon and effect anchors); the
    /// root's when the rig has no such bone, the object's when it has no body.
    glm::mat4 boneMatrix(Bone bone) const;

    void onCreate() override;
    void submit(Renderer& renderer, const RenderSystem& system) override;
    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<RigRenderer>& b);

private:
    Ref<Component> source_;
    mutable std::shared_ptr<const Rig> body_;
    mutable std::string bodyName_;
    mutable bool bodyRead_ = false;
};

}  // namespace bb
