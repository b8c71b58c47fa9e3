#pragma once
// The asynchronous scene load that the boot screen and the menu's lists share: the target
// loads over a few frames while a percentage label and a slider show how far it is. The
// engine reports progress up to 0.9 while it builds the scene, so 0.9 reads as 100 %.
#include <memory>
#include <string>

#include "scene/Ref.h"
#include "scene/Sequence.h"

namespace bb {

class GameObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui

/// p = progress / 0.9, held within 0..1.
float loadFraction(float progress);
/// p × 100 truncated toward zero.
int loadPercent(float progress);
/// The label's text: the percentage followed by "%" ("50%").
std::string loadPercentText(float progress);

/// What a load shows its progress on; any of them may be empty.
struct LoadDisplay {
    Ref<ui::Text> percentText;
    Ref<ui::Slider> slider;
    Ref<GameObject> overlay;  ///< shown while loading, hidden again if the load fails
};

/// Starts loading `scene` (a name, or the build index in `buildIndex` when it is 0 or more),
/// sets the time scale to 1 and shows the progress every frame until the new scene replaces
/// the current one, which ends the sequence with its owner. A load that cannot start or that
/// fails leaves the current scene as it is: the overlay goes away and the error is logged.
Sequence loadSceneWithProgress(std::string scene, int buildIndex, LoadDisplay display);

}  // namespace bb
