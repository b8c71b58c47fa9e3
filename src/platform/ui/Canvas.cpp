#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace bb::ui {

namespace {
glm::vec2 g_screen{1280.0f, 720.0f};

bool insideAnotherCanvas(const GameObject& o) {
    for (Transform* p = o.transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return true;
    return false;
}

GameObject* findByName(GameObject& o, std::string_view name) {
    for (GameObject* child : o.transform().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (child->name == name) return child;
        if (GameObject* found = findByName(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

BB_COMPONENT(Canvas);

void Canvas::reflect(Reflector& r) {
    r.field("sortOrder", sortOrder);
    r.field("referenceSize", referenceSize);
    r.field("matchWidthOrHeight", matchWidthOrHeight);
    r.field("expand", expand);
}

float Canvas::scaleFactor() const {
    if (g_screen.x <= 0 || g_screen.y <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0)
        return 1.0f;
    if (expand) return std::min(g_screen.x / referenceSize.x, g_screen.y / referenceSize.y);
    const float logWidth = std::log2(g_screen.x / referenceSize.x);
    const float logHeight = std::log2(g_screen.y / referenceSize.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UiGeometry Canvas::rootGeometry() const {
    UiGeometry g;
    g.size = g_screen / scaleFactor();
    g.canvas = const_cast<Canvas*>(this);
    return g;
}

glm::vec2 Canvas::toScreen(glm::vec2 c) const {
    const float s = scaleFactor();
    return {c.x * s, g_screen.y - c.y * s};
}

glm::vec2 Canvas::fromScreen(glm::vec2 p) const {
    const float s = scaleFactor();
    return {p.x / s, (g_screen.y - p.y) / s};
}

glm::vec2 Canvas::screenSize() { return g_screen; }
void Canvas::setScreenSize(glm::vec2 pixels) { g_screen = pixels; }

std::vector<Canvas*> Canvas::rootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && !insideAnotherCanvas(c->gameObject())) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

GameObject* Canvas::findControl(const Scene& scene, std::string_view name) {
    if (name.empty()) return nullptr;
    const auto canvases = rootCanvases(scene);
    // Top-most canvas first, as a finger would find it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject& root = (*it)->gameObject();
        if (name.find('/') != std::string_view::npos) {
            Transform* t = root.transform().find(name);
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        } else if (GameObject* found = findByName(root, name)) {
            return found;
        }
    }
    return nullptr;
}

namespace {
bool isRaycastTarget(const GameObject& o) {
    for (auto& c : o.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
    }
    return false;
}
}  // namespace

GameObject* Canvas::raycast(const Scene& scene, glm::vec2 screen) {
    GameObject* top = nullptr;
    forEachUiObject(scene, [&](GameObject& o, const UiGeometry& g) {
        if (isRaycastTarget(o) && g.contains(screen)) top = &o;
    });
    return top;
}

bool Canvas::reachable(const GameObject& control) {
    if (!control.activeInHierarchy()) return false;
    const UiGeometry own = uiGeometry(control);
    if (!own) return false;
    const glm::vec2 centre = own.screenCenter();
    bool passed = false, covered = false;
    forEachUiObject(control.scene(), [&](GameObject& o, const UiGeometry& g) {
        if (&o == &control) {
            passed = true;
            return;
        }
        if (!passed || covered || o.transform().isChildOf(control.transform())) return;
        if (isRaycastTarget(o) && g.contains(centre)) covered = true;
    });
    return passed && !covered;
}

}  // namespace bb::ui
