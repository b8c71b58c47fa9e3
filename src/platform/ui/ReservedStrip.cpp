/*
 * Collects the activated strips in one shared list and reduces them to the largest band at each
 * screen edge. Each query measures the strips afresh, so one that moved or resized counts at the
 * next call.
 */
#include "ui/ReservedStrip.h"

#include <algorithm>

#include "scene/GameObject.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace bb::ui {

BB_COMPONENT(ReservedStrip, "ReservedStrip");

std::vector<ReservedStrip*>& ReservedStrip::live() {
    static std::vector<ReservedStrip*> strips;
    return strips;
}

void ReservedStrip::onActivate() { live().push_back(this); }
void ReservedStrip::onDeactivate() { std::erase(live(), this); }

namespace {
// The band of one strip: (bottom, top) pixels.
std::pair<float, float> band(const ReservedStrip& strip) {
    const UiGeometry g = uiGeometry(strip.gameObject());
    if (!g) return {0.0f, 0.0f};
    const ScreenRect r = g.screenRect();
    const float height = Canvas::screenSize().y;
    // Screen y runs down, so a centre beyond half the height is nearer the bottom. With height
    // 1000, a strip at y 900 reserves 100 there; one at y 20, 100 high, reserves 120 at the top.
    if (r.y + r.h * 0.5f > height * 0.5f) return {std::max(0.0f, height - r.y), 0.0f};
    return {0.0f, std::max(0.0f, r.y + r.h)};
}
}  // namespace

float ReservedStrip::reservedBottom() {
    float most = 0;
    for (const ReservedStrip* s : live())
        if (s->isActiveAndEnabled()) most = std::max(most, band(*s).first);
    return most;
}

std::pair<float, float> ReservedStrip::reserved() {
    std::pair<float, float> most{0.0f, 0.0f};
    for (const ReservedStrip* s : live())
        if (s->isActiveAndEnabled()) {
            const auto [bottom, top] = band(*s);
            // Bands at one edge overlap instead of adding up: 50 and 80 reserve 80.
            most = {std::max(most.first, bottom), std::max(most.second, top)};
        }
    return most;
}

float ReservedStrip::reservedTop() {
    float most = 0;
    for (const ReservedStrip* s : live())
        if (s->isActiveAndEnabled()) most = std::max(most, band(*s).second);
    return most;
}

}  // namespace bb::ui
