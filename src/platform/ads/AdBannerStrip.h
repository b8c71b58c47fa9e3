#pragma once
// How a simulated banner looks in the window: a strip with the network's name at its place on
// the screen (its own canvas above the game's UI, kept across scene loads). A click on it
// reports `clicked`; it stays until removed.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "scene/Component.h"

namespace bb {

class AdBannerStrip : public Component {
public:
    static constexpr const char* kStrip = "AdBanner";
    /// Below the full-screen ads, above the game's UI.
    static constexpr int kSortOrder = 31000;

    /// A strip of `size` canvas units whose pivot sits at `anchor` (fractions of the screen,
    /// y up: (0.5, 1) is top centre). Null without a scene.
    static AdBannerStrip* open(const std::string& network, bool test, glm::vec2 anchor, glm::vec2 size,
                               std::function<void()> clicked = {});
    /// Removes the strip (hidden at once, destroyed at the next main-thread drain).
    void remove();

private:
    std::function<void()> clicked_;
};

}  // namespace bb
