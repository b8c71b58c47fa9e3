#include "Trace.h"

#include <algorithm>

#include "core/UnitState.h"
#include "enemies/EnemyActions.h"
#include "scene/GameObject.h"
#include "log/Log.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace bb {

namespace {
std::string stamp() {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "t=%.3f ", Time::unscaledTime());
    return buffer;
}
}  // namespace

Trace::Trace(AudioSystem& audio, std::FILE* out) : audio_(audio), out_(out) {
    soundSub_ = audio_.played.subscribe([this](const PlayedSound& s) { line("sound " + std::string(s.clip)); });
    log::setListener([this](log::Level level, std::string_view text) {
        line((level == log::Level::Error ? "error: " : "log: ") + std::string(text));
    });
}

Trace::~Trace() {
    log::setListener(nullptr);
    audio_.played.unsubscribe(soundSub_);
}

void Trace::line(const std::string& text) {
    const std::string l = stamp() + text + "\n";
    std::fputs(l.c_str(), out_);
}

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

void Trace::afterFrame(Scene& scene) {
    // Entries of destroyed objects go first, so a new object at a reused address is new.
    std::erase_if(units_, [](const Unit& u) { return !u.object; });
    auto report = [&](GameObject& object, bool player, UNITSTATE state) {
        Unit& u = unitFor(object, player);
        if (u.state == static_cast<int>(state)) return;
        u.state = static_cast<int>(state);
        line(u.label + " " + toString(state));
    };
    for (UnitState* s : scene.findObjectsOfType<UnitState>()) report(s->gameObject(), true, s->currentState);
    for (EnemyActions* e : scene.findObjectsOfType<EnemyActions>()) report(e->gameObject(), false, e->enemyState);
}

}  // namespace bb
