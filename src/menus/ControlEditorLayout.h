#pragma once
// The player's own layout of the fight's touch controls: where each control sits, how large and
// how opaque it is, one record per control in the preference store. A placement is kept only
// when it obeys the layout rules of the fight's screen: every control wholly on the screen,
// none under the ad banner's strip (the controls' safe area keeps out of it) and no two
// overlapping. The editor (ControlEditor) and every fight (ControlEditorFightLayout) use this.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "ui/Graphic.h"
#include "ui/UiPainter.h"

namespace bb {

struct ControlPlacement {
    glm::vec2 position{0.0f};  ///< the control's anchored position, canvas units
    float scale = 1;           ///< its size relative to the content's
    float opacity = 1;         ///< times the content's alpha of each of its pictures
    bool operator==(const ControlPlacement&) const = default;
};

/// One touch control of a controls root, with what the content gave it.
struct PlacedControl {
    std::string name;
    Ref<GameObject> object;
    ControlPlacement original;  ///< as the content placed it (the default layout)
    ControlPlacement current;
    std::vector<std::pair<Ref<ui::Graphic>, float>> alphas;  ///< each picture's content alpha
};

namespace ControlLayout {

/// The record's version: records of another version are ignored (the default is used).
inline constexpr int kRecordVersion = 1;
/// The sizes a player may choose, relative to the content's.
inline constexpr float kMinScale = 0.6f, kMaxScale = 1.6f;
/// The faintest a control may be made (it must stay findable).
inline constexpr float kMinOpacity = 0.2f;

/// The controls a player may arrange.
const std::vector<std::string>& names();

/// The controls under `safe` (the safe area of a touch-controls canvas), as the content has
/// them. Obstacles (objects tagged "LayoutObstacle" under `safe`, e.g. the HUD's band in the
/// editor) are listed too, with names starting "#", and never moved.
std::vector<PlacedControl> collect(GameObject& safe);

/// The stored placement of a control; nullopt when none, or when the record is broken or of
/// another version (logged).
std::optional<ControlPlacement> stored(std::string_view name);
void store(std::string_view name, const ControlPlacement& placement);
/// Forgets every stored placement.
void forgetAll();

/// Puts a placement on the control's scene object (position, scale, opacity).
void apply(PlacedControl& control, const ControlPlacement& placement);

/// The control's extent on screen: the union of its visible pictures.
ui::ScreenRect extent(const GameObject& control);

/// Empty when the controls as they stand obey the rules; otherwise what is wrong, for the
/// player ("Punch would lie over Kick", "Jump would go off the screen", "Defend would lie
/// under the ad banner"). With `moved`, that control's faults come first and name it first.
std::string problem(const std::vector<PlacedControl>& controls, const GameObject& safe,
                    const PlacedControl* moved = nullptr);

/// Tries a placement of controls[index]: applies it and checks the rules; when they hold it is
/// stored and "" returned, otherwise the control goes back where it was and the problem is
/// returned.
std::string tryPlace(std::vector<PlacedControl>& controls, std::size_t index, const ControlPlacement& placement,
                     GameObject& safe);

/// Every control back to the content's place, and the stored layout forgotten.
void reset(std::vector<PlacedControl>& controls);

/// The stored layout put on the controls, as a fight starts. When the stored layout breaks the
/// rules on this screen (a smaller window), the content's layout is used instead (logged) and
/// the false is returned.
bool applyStored(std::vector<PlacedControl>& controls, GameObject& safe);

}  // namespace ControlLayout

}  // namespace bb
