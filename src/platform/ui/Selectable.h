#pragma once
// The base of controls a player can press, select and reach by directional navigation
// (buttons, sliders). Its look tints its target graphic: normal, selected, pressed, disabled.
#include <array>
#include <span>
#include <vector>

#include "scene/Component.h"
#include "ui/UiHandlers.h"

namespace bb {
class Scene;
}  // namespace bb

namespace bb::ui {

class Graphic;

enum class Transition { None, ColorTint };
enum class Navigation { Automatic, None };
enum class NavDirection { Up, Down, Left, Right };

inline std::span<const EnumEntry> enumEntries(Transition) {
    static constexpr std::array<EnumEntry, 2> e{{{"None", 0}, {"ColorTint", 1}}};
    return e;
}
inline std::span<const EnumEntry> enumEntries(Navigation) {
    static constexpr std::array<EnumEntry, 2> e{{{"Automatic", 0}, {"None", 1}}};
    return e;
}

class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The graphic that shows the look; unset: the first graphic on this object.
    Ref<Graphic> targetGraphic;
    /// None: navigation never lands on this control.
    Navigation navigation = Navigation::Automatic;
    /// The control the keys and the pad start on while a finger could reach it (a calendar's
    /// CLAIM rather than its close button, the menu's PLAY); without one, the top-left control
    /// of the panel that is up.
    bool firstSelected = false;

    void reflect(Reflector& r) override;
    void onActivate() override;
    void onDeactivate() override;

    /// Interactable, and active and enabled.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressCount_ > 0; }
    bool isSelected() const;
    /// The colour the target graphic is multiplied by now.
    Color tint() const;

    /// The nearest interactable control on screen in that direction (screen axes, y up),
    /// scored by closeness and alignment; null when there is none.
    Selectable* findSelectable(glm::vec2 direction) const;
    Selectable* findSelectable(NavDirection direction) const;
    void select();

    /// Enter / gamepad A on the selected control.
    virtual void onSubmit() {}

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    /// Interactable, navigable controls under active canvases that a finger could reach (not
    /// lying under a panel or an ad's card), in drawing order.
    static std::vector<Selectable*> onScreen(const Scene& scene);

private:
    int pressCount_ = 0;
};

}  // namespace bb::ui
