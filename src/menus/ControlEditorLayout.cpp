/*
 * Captures the touch controls as the content gave them, puts placements on them, checks the result
 * against the screen and keeps one JSON record per control. Collecting has to come first, because
 * every later position, size and alpha falls back on or multiplies what it captured. Placements
 * are applied to the live objects before they are checked, since the check measures the pictures
 * on screen; a layout that fails is then rolled back. A tried placement is stored only after the
 * check has passed.
 */
#include "menus/ControlEditorLayout.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/PrefKeys.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace bb::ControlLayout {

namespace {

// Half a pixel of slack, as the layout's own rounding has.
bool overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
    // Edges that touch are no overlap: if one control ends at x 100, a neighbour from 99.5 on is
    // clear of it, while one at 99 overlaps when their heights meet too.
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
}

bool inside(const ui::ScreenRect& r, const ui::ScreenRect& area) {
    return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.w <= area.x + area.w + 0.5f &&
           r.y + r.h <= area.y + area.h + 0.5f;
}

bool isObstacle(const PlacedControl& c) { return !c.name.empty() && c.name[0] == '#'; }

// Opacity stays at its default of 1, since the content's alphas are kept per picture. The x scale
// stands for both axes, as apply() writes one value to both.
ControlPlacement placementOf(GameObject& o) {
    ControlPlacement p;
    if (auto* rect = o.getComponent<ui::RectTransform>()) p.position = rect->anchoredPosition;
    p.scale = o.transform().localScale.x;
    return p;
}

}  // namespace

// These are scene object names and record names at once. A name taken off the list is no longer
// collected, and forgetAll() would leave its record behind.
const std::vector<std::string>& names() {
    static const std::vector<std::string> list{"Joystick", "Punch", "Kick", "Jump", "Defend", "Run", "MEGACOMBO"};
    return list;
}

// Must run before any placement is applied, or the player's layout would be captured as the
// default. Only direct children of the safe area are looked at.
std::vector<PlacedControl> collect(GameObject& safe) {
    std::vector<PlacedControl> controls;
    for (GameObject* child : safe.transform().children()) {
        const bool control = std::find(names().begin(), names().end(), child->name) != names().end();
        const bool obstacle = child->compareTag("LayoutObstacle");
        if (!control && !obstacle) continue;
        PlacedControl c;
        // The tag wins over the name: a tagged object is an obstacle even if its name is in the
        // list.
        c.name = obstacle ? "#" + child->name : child->name.str();
        c.object = child;
        c.original = c.current = placementOf(*child);
        for (ui::Graphic* g : child->getComponentsInChildren<ui::Graphic>(true)) c.alphas.emplace_back(g, g->color.a);
        controls.push_back(std::move(c));
    }
    return controls;
}

std::optional<ControlPlacement> stored(std::string_view name) {
    const TextPref pref = PrefKeys::ControlLayout(name);
    if (!pref.exists()) return std::nullopt;
    // Parsing without exceptions turns broken text into a value that is not an object, so the
    // checks below refuse it instead of throwing.
    const auto j = nlohmann::json::parse(pref.get(), nullptr, false);
    auto number = [&](const char* key, float lo, float hi) -> std::optional<float> {
        if (!j.is_object() || !j.contains(key) || !j[key].is_number()) return std::nullopt;
        const float v = j[key].get<float>();
        // NaN would slip through both range comparisons, hence the separate finiteness test.
        if (!std::isfinite(v) || v < lo || v > hi) return std::nullopt;
        return v;
    };
    const auto x = number("x", -1e5f, 1e5f), y = number("y", -1e5f, 1e5f);
    const auto scale = number("scale", kMinScale, kMaxScale), opacity = number("opacity", kMinOpacity, 1);
    const bool versionOk = j.is_object() && j.contains("version") && j["version"] == kRecordVersion;
    // A record counts as a whole or not at all: a scale of 2, above the limit of 1.6, also
    // discards a good position.
    if (!versionOk || !x || !y || !scale || !opacity) {
        log::error("prefs: ", pref.name, ": not a control placement of version ", kRecordVersion,
                   "; the control keeps its place in the fight's content");
        return std::nullopt;
    }
    return ControlPlacement{{*x, *y}, *scale, *opacity};
}

void store(std::string_view name, const ControlPlacement& p) {
    // stored() demands all five fields, so leaving one out here would make it refuse the record.
    const nlohmann::json j = {
        {"version", kRecordVersion}, {"x", p.position.x}, {"y", p.position.y}, {"scale", p.scale}, {"opacity", p.opacity}};
    PrefKeys::ControlLayout(name).set(j.dump());
    Prefs::flush();
}

void forgetAll() {
    for (const std::string& name : names()) Prefs::deleteKey(PrefKeys::ControlLayout(name).name);
    Prefs::flush();
}

void apply(PlacedControl& control, const ControlPlacement& p) {
    control.current = p;
    if (!control.object) return;
    if (auto* rect = control.object->getComponent<ui::RectTransform>()) rect->anchoredPosition = p.position;
    control.object->transform().localScale = glm::vec3(p.scale, p.scale, 1.0f);
    // Starts from the content's alpha and not the present one, so repeated changes don't add up:
    // 0.8 at opacity 0.5 gives 0.4 however often it is applied.
    for (auto& [graphic, alpha] : control.alphas)
        if (graphic) graphic->color.a = alpha * p.opacity;
}

ui::ScreenRect extent(const GameObject& control) {
    // The bounds start inside out so that the first picture sets them; if they are still so at the
    // end, nothing visible was measured.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (ui::Graphic* g : control.getComponentsInChildren<ui::Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        const ui::UiGeometry geo = ui::uiGeometry(g->gameObject());
        if (!geo) continue;
        const ui::ScreenRect r = geo.screenRect();
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string problem(const std::vector<PlacedControl>& controls, const GameObject& safe, const PlacedControl* moved) {
    const glm::vec2 screen = ui::Canvas::screenSize();
    const ui::ScreenRect whole{0, 0, screen.x, screen.y};
    const ui::UiGeometry safeGeometry = ui::uiGeometry(safe);
    const ui::ScreenRect area = safeGeometry ? safeGeometry.screenRect() : whole;
    std::vector<std::pair<const PlacedControl*, ui::ScreenRect>> rects;
    // The moved control goes in front so that both loops meet its faults first. The loop below
    // skips it by address, so `moved` must point into `controls`, or the control would be compared
    // with its own copy.
    if (moved && moved->object) rects.emplace_back(moved, extent(*moved->object));
    for (const PlacedControl& c : controls)
        if (c.object && &c != moved) rects.emplace_back(&c, extent(*c.object));
    auto label = [](const PlacedControl& c) { return isObstacle(c) ? std::string("the ") + c.name.substr(1) : c.name; };
    for (const auto& [c, r] : rects) {
        if (isObstacle(*c)) continue;
        // The screen is tested before the safe area, because a control beyond the screen's edge
        // usually fails both and would otherwise be blamed on the banner.
        if (!inside(r, whole)) return c->name + " would go off the screen";
        if (!inside(r, area)) return c->name + " would lie under the ad banner";
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (overlap(rects[i].second, rects[j].second)) {
                // name the one the player can move first
                const bool swap = isObstacle(*rects[i].first) && !isObstacle(*rects[j].first);
                const PlacedControl& a = swap ? *rects[j].first : *rects[i].first;
                const PlacedControl& b = swap ? *rects[i].first : *rects[j].first;
                return label(a) + " would lie over " + label(b);
            }
    return {};
}

std::string tryPlace(std::vector<PlacedControl>& controls, std::size_t index, const ControlPlacement& placement,
                     GameObject& safe) {
    // An index out of range throws here, before anything has changed.
    PlacedControl& c = controls.at(index);
    if (isObstacle(c)) return c.name.substr(1) + " cannot be moved";
    ControlPlacement p = placement;
    // Sizes and opacities out of range are pulled to the limit, not refused: a scale of 2 is
    // tried, and stored, as 1.6.
    p.scale = std::clamp(p.scale, kMinScale, kMaxScale);
    p.opacity = std::clamp(p.opacity, kMinOpacity, 1.0f);
    const ControlPlacement before = c.current;
    apply(c, p);
    if (std::string why = problem(controls, safe, &c); !why.empty()) {
        apply(c, before);
        return why;
    }
    store(c.name, p);
    return {};
}

void reset(std::vector<PlacedControl>& controls) {
    for (PlacedControl& c : controls) apply(c, c.original);
    forgetAll();
}

bool applyStored(std::vector<PlacedControl>& controls, GameObject& safe) {
    // All controls are placed before the one check: if Punch and Kick have swapped places,
    // checking after the first move would report an overlap that the second removes.
    for (PlacedControl& c : controls)
        if (!isObstacle(c)) apply(c, stored(c.name).value_or(c.original));
    if (const std::string why = problem(controls, safe); !why.empty()) {
        log::info("Touch controls: the player's layout does not fit this screen (", why,
                  "); the fight uses the default layout");
        // One misfit sends every control back to the default, but the records stay stored, so the
        // layout can return on a screen where it fits.
        for (PlacedControl& c : controls) apply(c, c.original);
        return false;
    }
    return true;
}

}  // namespace bb::ControlLayout
