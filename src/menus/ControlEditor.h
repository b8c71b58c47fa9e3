#pragma once
// The control editor: the fight's touch controls over a still street, for the player to
// arrange. On a surface over the controls a finger (or the mouse) picks a control and drags
// it, a second finger pinches it larger or smaller; the size and opacity sliders work on the
// picked one; Reset puts back the default
// layout. A drop that breaks the layout rules is refused: the control goes back and the
// message says why. Every accepted change is stored at once.
#include <string>

#include "menus/ControlEditorFightLayout.h"
#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/Ref.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/UiHandlers.h"

namespace bb {

class ControlEditor : public Component, public ui::IPointerHandler {
public:
    Ref<ControlEditorFightLayout> layout;  ///< the safe area of the editor's touch controls
    Ref<ui::Slider> sizeSlider;            ///< the picked control's size (kMinScale..kMaxScale)
    Ref<ui::Slider> opacitySlider;         ///< its opacity (kMinOpacity..1)
    Ref<ui::Text> pickedText;              ///< the picked control's name
    Ref<ui::Text> messageText;             ///< why a change was refused, or a hint

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<ControlEditor>& t);
    void onActivate() override;
    void onDeactivate() override;

    void onPointerDown(const ui::PointerEvent& e) override;
    void onDrag(const ui::PointerEvent& e) override;
    void onPointerUp(const ui::PointerEvent& e) override;

    /// Picks a control by name (keys, tests); false when there is none of that name.
    bool Pick(const std::string& name);
    /// Every control back to the default layout, the stored one forgotten.
    void ResetLayout();
    /// Moves the picked control by canvas units, as a drag and drop would; the refusal, or "".
    std::string MoveBy(glm::vec2 units);
    /// Sizes the picked control, as the slider does; the refusal, or "".
    std::string Resize(float scale);

private:
    std::string place(const ControlPlacement& p);
    void showPicked();
    void say(const std::string& text);

    int picked_ = -1;
    int dragPointer_ = 0;
    bool dragging_ = false;
    ControlPlacement dragStart_;
    // a second finger while dragging: the two fingers' distance sizes the control
    int pinchPointer_ = 0;
    bool pinching_ = false;
    glm::vec2 fingers_[2]{};
    float pinchStartDistance_ = 0;
    Event<float>::Id sizeSub_ = 0, opacitySub_ = 0;
};

}  // namespace bb
