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
}  // namespace

BB_COMPONENT(Canvas, "Canvas");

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

namespace {
// Where a finger looking for `o` by its name would find it: below which root canvas object,
// or null when no active root canvas holds it open (an inactive or destroyed object on the
// way, or no canvas above it at all).
const GameObject* openUnder(const GameObject& o) {
    const GameObject* root = nullptr;
    bool open = o.activeSelf() && !o.destroyed();
    bool openToRoot = false;
    for (const Transform* p = o.transform().parent(); p; p = p->parent()) {
        const GameObject& g = p->gameObject();
        if (g.getComponent<Canvas>()) {
            root = &g;
            openToRoot = open;
        }
        open = open && g.activeSelf() && !g.destroyed();
    }
    return openToRoot ? root : nullptr;
}

// The objects from the root to o.
void chainFrom(const GameObject* o, std::vector<const GameObject*>& out) {
    out.clear();
    for (const Transform* t = &o->transform(); t; t = t->parent()) out.push_back(&t->gameObject());
    std::reverse(out.begin(), out.end());
}

// Whether a depth-first walk of their common tree (children in order) meets a before b.
bool walkedBefore(const GameObject* a, const GameObject* b) {
    std::vector<const GameObject*> pa, pb;
    chainFrom(a, pa);
    chainFrom(b, pb);
    std::size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == pa.size()) return true;  // a holds b
    if (i == pb.size() || i == 0) return false;
    for (const GameObject* child : pa[i - 1]->transform().children()) {
        if (child == pa[i]) return true;
        if (child == pb[i]) return false;
    }
    return false;
}

// The canvas of a root canvas object that draws last (its place among rootCanvases' order),
// or null when none of its canvases is a root canvas now.
const Canvas* drawnLast(const GameObject& root) {
    if (root.destroyed()) return nullptr;
    const Canvas* last = nullptr;
    for (auto& component : root.components()) {
        const Canvas* c = componentAs<Canvas>(component.get());
        if (c && c->isActiveAndEnabled() && (!last || c->sortOrder >= last->sortOrder)) last = c;
    }
    return last;
}

// Whether root canvas a draws after b (and so takes a finger first).
bool drawnAfter(const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder > b->sortOrder : Scene::sceneOrder(b, a);
}
}  // namespace

GameObject* Canvas::findControl(const Scene& scene, std::string_view name) {
    if (name.empty()) return nullptr;
    if (name.find('/') != std::string_view::npos) {
        const auto canvases = rootCanvases(scene);
        // Top-most canvas first, as a finger would find it.
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            Transform* t = (*it)->gameObject().transform().find(name);
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    // The objects of that name, each found the way a walk of the root canvases would: the
    // top-most canvas first, then depth first below it.
    GameObject* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (GameObject* o : scene.objectsNamed(name)) {
        const GameObject* root = openUnder(*o);
        const Canvas* canvas = root ? drawnLast(*root) : nullptr;
        if (!canvas) continue;
        if (!best || (canvas != bestCanvas && drawnAfter(canvas, bestCanvas)) ||
            (canvas == bestCanvas && walkedBefore(o, best))) {
            best = o;
            bestCanvas = canvas;
        }
    }
    return best;
}

namespace {
bool isRaycastTarget(const GameObject& o) {
    for (auto& c : o.components()) {
        auto* graphic = componentAs<Graphic>(c.get());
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
