#pragma once
// A street drawn straight through the renderer, with no scene behind it: the picture the
// window test checks and the render benchmark times. The content scene StreetTest shows the
// same street through the scene's components.
#include "render/Renderer.h"

namespace bb {

struct DemoStreetOptions {
    int enemies = 0;   ///< extra rigs around the fighter
    int props = 8;     ///< barrels, crates and bins on the pavement
    bool hud = true;
    float time = 0.0f;  ///< seconds; moves the particles and the fighters' idle sway
};

/// The frame the demo street is seen through, for a viewport.
FrameView demoStreetView(glm::ivec2 viewport);
/// Submits the street, the fighter and the HUD (between beginFrame and endFrame).
void drawDemoStreet(Renderer& renderer, const DemoStreetOptions& options);

/// The fight HUD alone (health bars, coins, touch buttons, a banner) over any scene.
void drawDemoHud(Renderer& renderer, float time);

/// The fighters' body, content/rigs/Humanoid.json (the program stops when it cannot be read).
const Rig& demoRig();

/// A fighter's guard stance; `sway` 0..1 breathes it a little.
Pose guardPose(float sway = 0.0f);

}  // namespace bb
