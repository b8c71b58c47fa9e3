/*
 * Turns a press into the operation calls bound in data. onBegin goes through the list and logs
 * entries whose component type or operation does not exist, but leaves them in place, so run looks
 * up the target and component again at each press and logs what it can't find. Pointer clicks and
 * submits both end in click, which runs the calls in list order and raises onClick last.
 */
#include "ui/Button.h"

#include "scene/GameObject.h"
#include "log/Log.h"
#include "scene/Scene.h"

namespace bb::ui {

BB_COMPONENT(Button, "Button");

void UiCall::reflect(Reflector& r) {
    r.field("target", target);
    r.field("component", component);
    r.field("operation", operation);
    r.field("number", number);
    r.field("text", text);
}

Arg UiCall::argument() const {
    Arg a;
    // Any text makes the argument a Text one, yet the number goes along regardless: text "5" with
    // number 2 gives kind Text and still carries 2.
    a.kind = text.empty() ? Arg::Kind::Number : Arg::Kind::Text;
    a.number = number;
    a.text = text;
    return a;
}

void Button::reflect(Reflector& r) {
    Selectable::reflect(r);
    r.field("onClick", onClickCalls);
}

void Button::onBegin() {
    for (std::size_t i = 0; i < onClickCalls.size(); ++i) {
        const UiCall& c = onClickCalls[i];
        const std::string where = "Button " + gameObject().path() + " onClick/" + std::to_string(i);
        if (c.operation.empty()) {
            log::error(where, ": no operation named");
            continue;
        }
        // Without a named type there is nothing to look up here; a wrong operation shows only in
        // run, when sendMessage returns 0.
        if (c.component.empty() || c.component == "any") continue;
        if (c.component == "GameObject") {
            if (c.operation != "SetActive")
                log::error(where, ": GameObject has no operation ", c.operation);
            continue;
        }
        const TypeInfo* type = TypeRegistry::find(c.component);
        if (!type) log::error(where, ": unknown component type ", c.component);
        else if (!type->op(c.operation))
            log::error(where, ": ", c.component, " has no operation ", c.operation);
    }
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::click() {
    if (!isInteractable()) return;
    // A call may change this button's list (a menu rebuilding itself): run a copy.
    const std::vector<UiCall> calls = onClickCalls;
    // Turns null if a call destroys this button, so onClick is raised only while the button still
    // exists.
    Ref<Button> self(this);
    for (const UiCall& c : calls) run(c);
    if (self) onClick();
}

void Button::run(const UiCall& c) {
    GameObject* target =
        c.target.empty() ? &gameObject() : gameObject().scene().find(c.target, true);
    const std::string what = "Button " + gameObject().path() + ": ";
    if (!target) {
        log::error(what, "no object \"", c.target, "\" for ", c.operation);
        return;
    }
    const Arg arg = c.argument();
    if (c.component == "GameObject") {
        // Number 2 activates whatever the text says; with number 0 only the exact text "true"
        // does.
        if (c.operation == "SetActive") target->setActive(arg.number != 0 || arg.text == "true");
        else log::error(what, "GameObject has no operation ", c.operation);
        return;
    }
    if (c.component.empty() || c.component == "any") {
        if (target->sendMessage(c.operation, arg) == 0)
            log::error(what, "no component of ", target->name, " has the operation ", c.operation);
        return;
    }
    for (auto& comp : target->components())
        if (comp->typeName() == c.component) {
            // Only the first component of that type is called. Returning right after it means the
            // loop never steps on through a component list the call may have changed.
            if (!comp->call(c.operation, arg))
                log::error(what, c.component, " has no operation ", c.operation);
            return;
        }
    log::error(what, target->name, " has no component ", c.component);
}

}  // namespace bb::ui
