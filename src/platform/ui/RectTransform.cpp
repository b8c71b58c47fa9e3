/*
 * Works out where UI objects lie and converts points between the screen and their local frames.
 * uiGeometry climbs to the outermost canvas, then layoutDown comes back down, applying layout at
 * each RectTransform. forEachUiObject does the same in a single descent, handing each geometry on
 * to the children. Nothing is cached, so a changed field or window size shows at the next query.
 */
#include "ui/RectTransform.h"

#include <cmath>

#include "ui/Canvas.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"

namespace bb::ui {

namespace {
bool isRootCanvas(const GameObject& o) {
    if (!o.getComponent<Canvas>()) return false;
    for (Transform* p = o.transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return false;
    return true;
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    // The third component 1 lets the matrix's translation column take effect.
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

void walk(GameObject& o, const UiGeometry& g,
          const std::function<void(GameObject&, const UiGeometry&)>& visit) {
    visit(o, g);
    const auto& kids = o.transform().children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject* child = kids[i];
        // Skipping a child skips everything below it too.
        if (!child->activeSelf() || child->destroyed()) continue;
        const RectTransform* r = child->getComponent<RectTransform>();
        // A child without a RectTransform passes its parent's geometry on, so its own children
        // anchor to that same rectangle.
        walk(*child, r ? r->layout(g) : g, visit);
    }
}
}  // namespace

BB_COMPONENT(RectTransform, "RectTransform");

// ---- geometry -----------------------------------------------------------------------------

float UiGeometry::screenScale() const {
    // Column 1 is one local unit up in canvas units, and its length ignores rotation: a vertical
    // scale of 2 on a canvas scaled 1.5 gives 3 pixels.
    return canvas ? glm::length(glm::vec2(toCanvas[1])) * canvas->scaleFactor() : 0.0f;
}

glm::vec2 UiGeometry::localToScreen(glm::vec2 local) const {
    return canvas ? canvas->toScreen(apply(toCanvas, local)) : glm::vec2(0.0f);
}

glm::vec2 UiGeometry::screenCenter() const { return localToScreen(min + size * 0.5f); }

ScreenRect UiGeometry::screenRect() const {
    if (!canvas) return {};
    const float s = canvas->scaleFactor();
    // Column lengths give the scale along the rectangle's own axes, so a turned rectangle keeps
    // its unrotated width and height here.
    const float w = glm::length(glm::vec2(toCanvas[0])) * size.x * s;
    const float h = glm::length(glm::vec2(toCanvas[1])) * size.y * s;
    const glm::vec2 c = screenCenter();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

float UiGeometry::screenRotation() const {
    return glm::degrees(std::atan2(toCanvas[0].y, toCanvas[0].x));
}

bool UiGeometry::screenToLocal(glm::vec2 screen, glm::vec2& local) const {
    // A zero scale on either axis, here or on a parent, flattens the matrix, which then has no
    // inverse.
    if (!canvas || std::abs(glm::determinant(toCanvas)) < 1e-12f) return false;
    local = apply(glm::inverse(toCanvas), canvas->fromScreen(screen));
    return true;
}

bool UiGeometry::contains(glm::vec2 screen) const {
    glm::vec2 p;
    if (!screenToLocal(screen, p)) return false;
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
}

// ---- RectTransform -------------------------------------------------------------------------------

void RectTransform::reflect(Reflector& r) {
    r.field("anchorMin", anchorMin);
    r.field("anchorMax", anchorMax);
    r.field("pivot", pivot);
    r.field("anchoredPosition", anchoredPosition);
    r.field("sizeDelta", sizeDelta);
}

UiGeometry RectTransform::layout(const UiGeometry& parent) const {
    const glm::vec2 lo = parent.min + anchorMin * parent.size;
    const glm::vec2 hi = parent.min + anchorMax * parent.size;
    UiGeometry g;
    g.canvas = parent.canvas;
    // Equal anchors leave just sizeDelta. Anchors 0 to 1 in a 400 wide parent with sizeDelta -20
    // give 380.
    g.size = (hi - lo) + sizeDelta;
    // Puts the pivot at the frame's origin, so rotation and scale turn about it: width 380 with
    // pivot 0.5 starts at -190.
    g.min = -pivot * g.size;
    const glm::vec2 at = lo + (hi - lo) * pivot + anchoredPosition;
    // Only the turn about the screen's normal matters for a flat rectangle.
    const glm::quat& q = transform().localRotation;
    float c = 1, s = 0;
    // An unturned object has a zero vector part and keeps exactly c = 1, s = 0, without
    // trigonometry.
    if (q.x != 0 || q.y != 0 || q.z != 0) {
        const glm::vec3 x = q * glm::vec3(1, 0, 0);
        const float angle = std::atan2(x.y, x.x);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    const glm::vec2 scale(transform().localScale);
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    local[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    local[2] = glm::vec3(at, 1);
    // The parent's matrix stands on the left: a point goes from this frame to the parent's, then
    // to the canvas.
    g.toCanvas = parent.toCanvas * local;
    return g;
}

UiGeometry RectTransform::geometry() const { return uiGeometry(gameObject()); }

UiGeometry RectTransform::parentGeometry() const {
    // A root canvas fills the window and is anchored to nothing, even if it has a parent object;
    // the empty result makes moveToScreenPoint return false.
    if (isRootCanvas(gameObject())) return {};
    Transform* p = transform().parent();
    return p ? uiGeometry(p->gameObject()) : UiGeometry{};
}

bool RectTransform::moveToScreenPoint(glm::vec2 screen) {
    const UiGeometry pg = parentGeometry();
    if (!pg || std::abs(glm::determinant(pg.toCanvas)) < 1e-12f) return false;
    const glm::vec2 p = apply(glm::inverse(pg.toCanvas), pg.canvas->fromScreen(screen));
    const glm::vec2 lo = pg.min + anchorMin * pg.size;
    const glm::vec2 hi = pg.min + anchorMax * pg.size;
    // Solves layout's formula for the pivot's place, so both must change together. With anchors 0
    // in a parent whose min.x is -200, a point at x 50 gives 250.
    anchoredPosition = p - (lo + (hi - lo) * pivot);
    return true;
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (RectTransform* r = p->gameObject().getComponent<RectTransform>()) return r;
    return nullptr;
}

namespace {
// The layout from the root canvas object `top` down the parents to o.
UiGeometry layoutDown(const GameObject& o, const GameObject& top) {
    // The recursion ends here with the window's rectangle; a RectTransform on the root canvas
    // object itself is not applied.
    if (&o == &top) return top.getComponent<Canvas>()->rootGeometry();
    const UiGeometry pg = layoutDown(o.transform().parent()->gameObject(), top);
    if (!pg) return {};
    const RectTransform* r = o.getComponent<RectTransform>();
    return r ? r->layout(pg) : pg;
}
}  // namespace

UiGeometry uiGeometry(const GameObject& o) {
    // The root canvas is the top-most object with a canvas, found in one climb (not one per
    // level: the HUD asks this every frame).
    const GameObject* top = nullptr;
    // Goes on past the first canvas found, so the last one assigned is the outermost and nested
    // canvases count as ordinary objects.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) top = &t->gameObject();
    return top ? layoutDown(o, *top) : UiGeometry{};
}

void forEachUiObject(const Scene& scene,
                     const std::function<void(GameObject&, const UiGeometry&)>& visit) {
    for (Canvas* c : Canvas::rootCanvases(scene)) walk(c->gameObject(), c->rootGeometry(), visit);
}

}  // namespace bb::ui
