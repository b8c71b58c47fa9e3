/*
 * Writes a time-stamped line for each change it notices in the running game. Sounds, hit points,
 * attacks, hit checks, camera shakes and log text arrive through callbacks set up in the
 * constructor and are written at once. Time scale, panels, unit states and positions are read in
 * afterFrame() and compared with the values kept from the last call. Both paths share units_, so a
 * unit has the same label whichever of them meets it first.
 */
#include "Trace.h"

#include <algorithm>

#include "base/FightEvents.h"
#include "actors/HealthSystem.h"
#include "actors/UnitState.h"
#include "actors/EnemyActions.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace bb {

namespace {
std::string stamp() {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "t=%.3f ", Time::unscaledTime());
    return buffer;
}
}  // namespace

Trace::Trace(AudioSystem& audio, std::FILE* out, bool positions) : audio_(audio), out_(out), positions_(positions) {
    // Text already buffered goes out before the buffering mode changes.
    std::fflush(out_);
    std::setvbuf(out_, nullptr, _IOLBF, 0);
    soundSub_ = audio_.played.subscribe([this](const PlayedSound& s) { line("sound " + std::string(s.clip)); });
    healthSub_ = HealthSystem::onHealthChange.subscribe([this](float, GameObject* unit) {
        auto* h = unit ? unit->getComponent<HealthSystem>() : nullptr;
        if (!h) return;
        char text[64];
        std::snprintf(text, sizeof text, " hp %g/%g", h->CurrentHp, h->MaxHp);
        line(labelOf(unit) + text);
    });
    attackSub_ = FightEvents::attackStarted.subscribe(
        [this](GameObject* unit, const std::string& trigger) { line(labelOf(unit) + " attack " + trigger); });
    checkSub_ = FightEvents::hitChecked.subscribe(
        [this](GameObject* unit, int hits) { line(labelOf(unit) + " hit-check " + std::to_string(hits)); });
    shakeSub_ = FightEvents::cameraShaken.subscribe([this](float intensity) {
        char text[48];
        std::snprintf(text, sizeof text, "camera shake %g", intensity);
        line(text);
    });
    log::setListener([this](log::Level level, std::string_view text) {
        line((level == log::Level::Error ? "error: " : "log: ") + std::string(text));
    });
}

Trace::~Trace() {
    // The callbacks capture this, so one left in place would call into a destroyed Trace.
    HealthSystem::onHealthChange.unsubscribe(healthSub_);
    FightEvents::attackStarted.unsubscribe(attackSub_);
    FightEvents::hitChecked.unsubscribe(checkSub_);
    FightEvents::cameraShaken.unsubscribe(shakeSub_);
    log::setListener(nullptr);
    audio_.played.unsubscribe(soundSub_);
}

void Trace::line(const std::string& text) {
    const std::string l = stamp() + text + "\n";
    std::fwrite(l.data(), 1, l.size(), out_);
    std::fflush(out_);
}

void Trace::panels(Scene& scene) {
    // Destroyed panels leave without a hidden line, and their entries must go before the search by
    // address below.
    std::erase_if(panels_, [](const Panel& p) { return !p.object; });
    std::vector<GameObject*> seen;
    for (ui::Canvas* canvas : scene.findObjectsOfType<ui::Canvas>(true)) {
        GameObject& root = canvas->gameObject();
        if (root.transform().parent()) continue;
        seen.push_back(&root);
        for (GameObject* child : root.transform().children()) {
            auto* rect = child->getComponent<ui::RectTransform>();
            if (rect && rect->anchorMin == glm::vec2(0, 0) && rect->anchorMax == glm::vec2(1, 1)) seen.push_back(child);
        }
    }
    for (GameObject* o : seen) {
        auto it = std::find_if(panels_.begin(), panels_.end(), [&](const Panel& p) { return p.object.get() == o; });
        if (it == panels_.end()) {
            // A panel starts as not shown, so one that is visible when first seen prints a shown
            // line and one that is hidden prints nothing.
            panels_.push_back({Ref<GameObject>(o), o->name, false});
            // The push may have moved the vector's storage, so the iterator is taken again.
            it = panels_.end() - 1;
        }
        const bool shown = o->activeInHierarchy();
        if (shown != it->shown) {
            it->shown = shown;
            line("panel " + it->name + (shown ? " shown" : " hidden"));
        }
    }
}

// The reference lasts only until the next new unit grows units_, so use it at once. Numbers are
// not given out again: after Enemy#3 is removed, the next new enemy is Enemy#4. Its naming line
// comes out before the line that asked for the label.
Trace::Unit& Trace::unitFor(GameObject& object, bool player) {
    for (Unit& u : units_)
        if (u.object.get() == &object) return u;
    Unit u;
    u.object = &object;
    u.label = player ? "Player" : "Enemy#" + std::to_string(++enemiesSeen_);
    if (!player) line(u.label + " is " + object.name);
    units_.push_back(std::move(u));
    return units_.back();
}

std::string Trace::labelOf(GameObject* object) {
    if (!object) return "?";
    const bool player = object->getComponent<UnitState>() != nullptr;
    if (player || object->getComponent<EnemyActions>()) return unitFor(*object, player).label;
    return object->name;
}

void Trace::afterFrame(Scene& scene) {
    // timeScale_ starts at -1, so a normal scale of 1 is printed on the first frame.
    if (Time::timeScale() != timeScale_) {
        timeScale_ = Time::timeScale();
        char text[48];
        std::snprintf(text, sizeof text, "time-scale %g", timeScale_);
        line(text);
    }
    // Entries of destroyed objects go first, so a new object at a reused address is new.
    for (const Unit& u : units_)
        if (!u.object) line(u.label + " removed");
    std::erase_if(units_, [](const Unit& u) { return !u.object; });
    auto report = [&](GameObject& object, bool player, UNITSTATE state) {
        Unit& u = unitFor(object, player);
        // A new unit holds -1, so its first state is printed. A state entered and left between two
        // calls is not seen.
        if (u.state == static_cast<int>(state)) return;
        u.state = static_cast<int>(state);
        line(u.label + " " + toString(state));
    };
    panels(scene);
    for (UnitState* s : scene.findObjectsOfType<UnitState>()) report(s->gameObject(), true, s->currentState);
    for (EnemyActions* e : scene.findObjectsOfType<EnemyActions>()) report(e->gameObject(), false, e->enemyState);
    if (positions_ && Time::time() + 1e-9 >= nextPositions_) {
        // Counting from the current time means a long frame is followed by no catch-up lines. With
        // frames of 1/60 the positions come every sixth frame, and the 1e-9 above keeps rounding
        // from delaying them to the seventh.
        nextPositions_ = Time::time() + 0.1;
        for (const Unit& u : units_) {
            if (!u.object) continue;
            const glm::vec3 p = u.object->transform().position();
            char text[96];
            std::snprintf(text, sizeof text, " at %.2f %.2f %.2f", p.x, p.y, p.z);
            line(u.label + text);
        }
    }
}

}  // namespace bb
