#include "ui/EventSystem.h"

#include <cmath>

#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace bb::ui {

namespace {
Ref<GameObject> g_selected;
bool g_shown = false;

// note: a select handler switched off by an earlier one still hears the change.
template <class Fn>
void eachSelectHandler(GameObject* o, Fn fn) {
    eachHandler<ISelectHandler>(o, fn, /*onlyWhileActive=*/false);
}
}  // namespace

GameObject* EventSystem::selected() { return g_selected.get(); }

GameObject* EventSystem::shownSelection() { return g_shown ? g_selected.get() : nullptr; }

void EventSystem::setSelected(GameObject* object, bool shown) {
    g_shown = shown && object;
    GameObject* previous = g_selected.get();
    if (previous == object) return;
    g_selected = object;
    eachSelectHandler(previous, [](ISelectHandler& h) { h.onDeselect(); });
    eachSelectHandler(object, [](ISelectHandler& h) { h.onSelect(); });
}

bool EventSystem::navigate(NavDirection direction) {
    Engine* engine = Engine::current();
    if (!engine) return false;
    GameObject* current = selected();
    Selectable* from = current && Canvas::reachable(*current) ? current->getComponent<Selectable>() : nullptr;
    Selectable* next = nullptr;
    if (from) {
        next = from->findSelectable(direction);
    } else {
        next = first(engine->scene());
    }
    if (!next) {
        if (current && from) g_shown = true;  // at the edge: still show where the player is
        return false;
    }
    setSelected(&next->gameObject(), true);
    return true;
}

Selectable* EventSystem::first(const Scene& scene) {
    auto all = Selectable::onScreen(scene);
    if (all.empty()) return nullptr;
    // A control marked to start on that a finger could reach (the top-most, if several), else
    // the top-left control of the top-most canvas (the panel that is up).
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->firstSelected) return *it;
    Canvas* top = nullptr;
    for (Selectable* s : all) top = uiGeometry(s->gameObject()).canvas;
    Selectable* best = nullptr;
    glm::vec2 bestAt(0.0f);
    for (Selectable* s : all) {
        const UiGeometry g = uiGeometry(s->gameObject());
        if (g.canvas != top) continue;
        const glm::vec2 at = g.screenCenter();
        if (!best || at.y < bestAt.y - 1 || (std::abs(at.y - bestAt.y) <= 1 && at.x < bestAt.x)) {
            best = s;
            bestAt = at;
        }
    }
    return best;
}

bool EventSystem::submit() {
    GameObject* o = selected();
    if (!o || !Canvas::reachable(*o)) {
        // Nothing to press where the player is looking: the first press shows the selection.
        Engine* engine = Engine::current();
        Selectable* s = engine ? first(engine->scene()) : nullptr;
        if (s) setSelected(&s->gameObject(), true);
        return false;
    }
    Selectable* s = o->getComponent<Selectable>();
    if (s && !s->isInteractable()) return false;
    if (s) s->onSubmit();
    eachSelectHandler(o, [](ISelectHandler& h) { h.onSubmit(); });
    return true;
}

}  // namespace bb::ui
