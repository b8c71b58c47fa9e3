#pragma once
// A pressable control: a click (released over the button, or submitted while selected) raises
// onClick and runs the calls bound in data, each a named operation of a component.
#include <string>
#include <vector>

#include "scene/Event.h"
#include "ui/Selectable.h"

namespace bb::ui {

/// One operation a click calls: {"target": "Menu/Panel", "component": "MainMangaer",
/// "operation": "ShowPanel", "number": 2}. The argument passed carries both `number` and
/// `text`; each operation reads the one its parameter needs.
struct UiCall {
    /// Scene path or name of the object (inactive ones too); "" is the button's own object.
    std::string target;
    /// The component type; "" or "any": every component of the target with the operation.
    /// "GameObject" reaches the object itself: "SetActive" with a number 0 or 1.
    std::string component;
    std::string operation;
    float number = 0;
    std::string text;

    void reflect(Reflector& r);
    Arg argument() const;
};

class Button : public Selectable {
public:
    std::vector<UiCall> onClickCalls;  ///< "onClick" in data
    /// Raised on every click after the bound calls.
    Event<> onClick;

    void reflect(Reflector& r) override;
    /// Reports bound calls that name unknown component types or operations.
    void onBegin() override;

    /// What a click does; nothing when not interactable.
    void click();
    void onPointerClick(const PointerEvent& e) override;
    void onSubmit() override { click(); }

private:
    void run(const UiCall& call);
};

}  // namespace bb::ui
