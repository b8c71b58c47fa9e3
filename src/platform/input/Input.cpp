/*
 * Remembers for each key whether it is held and in which frame it last went down and up. The
 * queries compare those frames with the engine's current one, so an edge expires by itself when
 * the frame count moves on.
 */
#include "input/Input.h"

#include <cctype>
#include <cstdint>
#include <unordered_map>

#include "scene/Engine.h"

namespace bb {

namespace {
struct KeyState {
    bool down = false;
    // -1 marks no press yet; it differs from the 0 that frameNow gives without an engine.
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};

std::unordered_map<std::string, KeyState>& keys() {
    static std::unordered_map<std::string, KeyState> table;
    return table;
}

std::int64_t frameNow() {
    Engine* e = Engine::current();
    return e ? e->frameCount() : 0;
}

const KeyState* state(std::string_view name) {
    auto it = keys().find(Input::normalise(name));
    return it == keys().end() ? nullptr : &it->second;
}
}  // namespace

std::string Input::normalise(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Input::getKey(std::string_view name) {
    const KeyState* s = state(name);
    return s && s->down;
}

bool Input::getKeyDown(std::string_view name) {
    const KeyState* s = state(name);
    return s && s->downFrame == frameNow();
}

bool Input::getKeyUp(std::string_view name) {
    const KeyState* s = state(name);
    return s && s->upFrame == frameNow();
}

bool Input::setKey(std::string_view name, bool down) {
    KeyState& s = keys()[normalise(name)];
    // A repeat must not renew the frame, or a held key would seem pressed again.
    if (s.down == down) return false;
    s.down = down;
    (down ? s.downFrame : s.upFrame) = frameNow();
    return true;
}

// A key still held counts as newly pressed at its next setKey, and no release is reported.
void Input::clear() { keys().clear(); }

}  // namespace bb
