#pragma once
// The virtual joystick on its background rectangle: the knob follows the finger within
// `radius`, each pointer event sends the knob's direction to the input manager, and after the
// finger lifts the knob slides home, sending a zero direction every frame until it is centred.
// While the finger is down but still, the knob's direction is sent again every frame.
#include <glm/glm.hpp>

#include "base/InputManager.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "ui/UiHandlers.h"
#include "ui/RectTransform.h"

namespace bb {

class UIJoystick : public Component, public ui::IPointerHandler {
public:
    Ref<ui::RectTransform> handle;            ///< the knob; its anchors sit at the joystick's centre
    float radius = 40;             ///< largest knob offset, in the rectangle's units
    float autoReturnSpeed = 8;     ///< per second, the rate of the slide home
    bool returnToStartPos = false; ///< sliding home; set in onActivate
    Ref<ui::RectTransform> parentRect;        ///< own rectangle, taken in onActivate
    Ref<InputManager> inputmanager;  ///< looked up every frame while missing

    /// The knob offset over radius below the radius, otherwise the offset's direction.
    glm::vec2 Coordinates() const;

    void onActivate() override;
    void onFrame() override;
    void onPointerDown(const ui::PointerEvent& e) override;
    void onDrag(const ui::PointerEvent& e) override;
    void onPointerUp(const ui::PointerEvent& e) override;

    void reflect(Reflector& r) override;

private:
    glm::vec2 knobOffset() const;
    /// Moves the knob under the pointer, held within the radius; the resulting offset.
    glm::vec2 joystickOffset(const ui::PointerEvent& e);
    void follow(const ui::PointerEvent& e);
    void send(glm::vec2 offset);

    bool held_ = false;        ///< a finger is on the joystick
    bool sentThisFrame_ = false;
};

}  // namespace bb
