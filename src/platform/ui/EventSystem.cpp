#include "ui/EventSystem.h"

#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace bb::ui {

namespace {
Ref<GameObject> g_selected;

// note: a select handler switched off by an earlier one still hears the change.
template <class Fn>
void eachSelectHandler(GameObject* o, Fn fn) {
    eachHandler<ISelectHandler>(o, fn, /*onlyWhileActive=*/false);
}
}  // namespace

GameObject* EventSystem::selected() { return g_selected.get(); }

void EventSystem::setSelected(GameObject* object) {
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
    Selectable* from = current && current->activeInHierarchy() ? current->getComponent<Selectable>()
                                                                : nullptr;
    Selectable* next = nullptr;
    if (from) {
        next = from->findSelectable(direction);
    } else {
        auto all = Selectable::onScreen(engine->scene());
        if (!all.empty()) next = all.front();
    }
    if (!next) return false;
    setSelected(&next->gameObject());
    return true;
}

bool EventSystem::submit() {
    GameObject* o = selected();
    if (!o || !o->activeInHierarchy()) return false;
    Selectable* s = o->getComponent<Selectable>();
    if (s && !s->isInteractable()) return false;
    if (s) s->onSubmit();
    eachSelectHandler(o, [](ISelectHandler& h) { h.onSubmit(); });
    return true;
}

}  // namespace bb::ui
