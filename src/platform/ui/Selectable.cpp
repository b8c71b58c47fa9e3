/*
 * Derives a control's tint from its state and finds its neighbour for directional navigation. On
 * activation the control makes itself the tint source of a graphic; tint() then works the colour
 * out from the flags, the press count and the EventSystem's selection, so no look is stored that
 * could go stale. Navigation scores the controls that onScreen collects and returns the best one
 * without selecting it.
 */
#include "ui/Selectable.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "scene/GameObject.h"
#include "ui/Graphic.h"
#include "scene/Scene.h"
#include "ui/RectTransform.h"

namespace bb::ui {

void Selectable::reflect(Reflector& r) {
    r.field("interactable", interactable);
    r.field("transition", transition);
    r.field("normalColor", normalColor);
    r.field("selectedColor", selectedColor);
    r.field("pressedColor", pressedColor);
    r.field("disabledColor", disabledColor);
    r.field("targetGraphic", targetGraphic);
    r.field("navigation", navigation);
    r.field("firstSelected", firstSelected);
}

void Selectable::onActivate() {
    // Resolved at activation only, so a targetGraphic assigned later takes effect at the next
    // activation.
    Graphic* g = targetGraphic ? targetGraphic.get() : gameObject().getComponent<Graphic>();
    if (g) g->tintSource = this;
}

// A press whose release never arrives would otherwise leave the control looking pressed when it
// comes back.
void Selectable::onDeactivate() { pressCount_ = 0; }

bool Selectable::isSelected() const { return EventSystem::selected() == &gameObject(); }

Color Selectable::tint() const {
    // The order is the precedence: disabled beats pressed, and pressed beats selected.
    if (transition == Transition::None) return {};
    if (!interactable) return disabledColor;
    if (isPressed()) return pressedColor;
    if (isSelected()) return selectedColor;
    return normalColor;
}

void Selectable::onPointerDown(const PointerEvent&) { ++pressCount_; }
// Counts presses, so the control stays pressed until the last of two fingers lifts. A release
// arriving after onDeactivate cleared the count stops at 0; at -1 the next press would not show.
void Selectable::onPointerUp(const PointerEvent&) { pressCount_ = std::max(0, pressCount_ - 1); }

void Selectable::select() { EventSystem::setSelected(&gameObject()); }

std::vector<Selectable*> Selectable::onScreen(const Scene& scene) {
    std::vector<Selectable*> out;
    forEachUiObject(scene, [&](GameObject& o, const UiGeometry&) {
        for (Selectable* s : o.getComponents<Selectable>())
            if (s->isInteractable() && s->navigation != Navigation::None && Canvas::reachable(o))
                out.push_back(s);
    });
    return out;
}

Selectable* Selectable::findSelectable(glm::vec2 direction) const {
    // A zero vector has no direction, and normalizing it would divide by zero.
    if (glm::length(direction) < 1e-6f) return nullptr;
    const glm::vec2 dir = glm::normalize(direction);
    const glm::vec2 from = uiGeometry(gameObject()).screenCenter();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : onScreen(gameObject().scene())) {
        if (s == this || &s->gameObject() == &gameObject()) continue;
        const glm::vec2 at = uiGeometry(s->gameObject()).screenCenter();
        // Flips y to match the direction's y up: from 300 to a control at 100 gives +200, which is
        // up.
        const glm::vec2 v(at.x - from.x, from.y - at.y);  // screen y is down
        const float along = glm::dot(dir, v);
        // Drops controls behind or exactly sideways, and so also keeps the division below away
        // from a zero-length v.
        if (along <= 1e-3f) continue;
        // Closer and better aligned wins: along / |v|² is cos(angle) / distance.
        const float score = along / glm::dot(v, v);
        // Going right, offsets (100, 0) and (50, 50) both score 0.01; the strict comparison keeps
        // the one listed first.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* Selectable::findSelectable(NavDirection d) const {
    switch (d) {
        case NavDirection::Up: return findSelectable(glm::vec2(0, 1));
        case NavDirection::Down: return findSelectable(glm::vec2(0, -1));
        case NavDirection::Left: return findSelectable(glm::vec2(-1, 0));
        case NavDirection::Right: return findSelectable(glm::vec2(1, 0));
    }
    return nullptr;
}

}  // namespace bb::ui
