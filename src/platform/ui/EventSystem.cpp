#include "ui/EventSystem.h"

#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace bb::ui {

namespace {
Ref<GameObject> g_selected;

template <class Fn>
void eachSelectHandler(GameObject* o, Fn fn) {
    if (!o) return;
    std::vector<Ref<Component>> hearers;
    for (auto& c : o->components())
        if (dynamic_cast<ISelectHandler*>(c.get()) && c->isActiveAndEnabled())
            hearers.emplace_back(c.get());
    for (auto& c : hearers)
        if (c) fn(*dynamic_cast<ISelectHandler*>(c.get()));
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
