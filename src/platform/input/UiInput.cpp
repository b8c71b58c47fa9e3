/*
 * Turns queued input events into press, drag, release and click callbacks on UI objects. push()
 * mostly just queues; input() drains the queue once per input phase and passes each event to the
 * handle() overload for its type. Keys, pad buttons, sticks and scripts that act on a control end
 * in the same pointerDown, pointerMove and pointerUp as real pointers, under ids from
 * kVirtualPointerBase up. fingers_ is therefore the one record of what is down, while
 * inputFingers_ and scriptFingers_ hold just ids into it, looked up again on release.
 */
#include "input/UiInput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "scene/GameObject.h"
#include "ui/Graphic.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "input/Input.h"
#include "log/Log.h"
#include "ui/Outline.h"
#include "ui/ReservedStrip.h"
#include "ui/SafeArea.h"
#include "data/Resources.h"
#include "scene/Scene.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/RectTransform.h"

namespace bb::ui {

namespace {
// The platform is a static library: a program links a component's file only when something
// names the type. Registering the UI types here (again, harmlessly) makes every program with UI
// input able to build them from scene files.
void registerUiComponents() {
    registerComponent<Canvas>("Canvas");
    registerComponent<RectTransform>("RectTransform");
    registerComponent<Image>("Image");
    registerComponent<Text>("Text");
    registerComponent<Outline>("Outline");
    registerComponent<Button>("Button");
    registerComponent<Slider>("Slider");
    registerComponent<GridLayout>("GridLayout");
    registerComponent<SafeArea>("SafeArea");
    registerComponent<ReservedStrip>("ReservedStrip");
}

// Only the list entries are normalised here, so `input` must already be in normalised form.
// inputDown and inputUp receive it that way from the key handler.
bool has(const std::vector<std::string>& inputs, const std::string& input) {
    return std::any_of(inputs.begin(), inputs.end(),
                       [&](const std::string& i) { return Input::normalise(i) == input; });
}

bool isDirection(const DirectionInputs& d, const std::string& input) {
    return has(d.up, input) || has(d.down, input) || has(d.left, input) || has(d.right, input);
}

Scene* liveScene() {
    Engine* e = Engine::current();
    return e ? &e->scene() : nullptr;
}

// The first object from `hit` up its parents with an active pointer handler.
GameObject* handlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (auto& c : o->components())
            if (componentAs<IPointerHandler>(c.get()) && c->isActiveAndEnabled()) return o;
        // The test comes after the handler check, so a handler on the canvas object itself still
        // counts, but the climb goes no higher.
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

// Calls fn on every active handler of the object; a handler switched off by an earlier one
// is skipped.
template <class Fn>
void deliver(GameObject* o, Fn fn) {
    eachHandler<IPointerHandler>(o, fn, /*onlyWhileActive=*/true);
}
}  // namespace

namespace {
UiInput* g_current = nullptr;
}

UiInput::UiInput() {
    registerUiComponents();
    g_current = this;
}

UiInput::~UiInput() {
    // A newer router may have replaced this one in g_current; destroying the older one must not
    // unset it.
    if (g_current == this) g_current = nullptr;
}

UiInput* UiInput::current() { return g_current; }

bool UiInput::loadBindings(const std::string& path, std::string* error,
                           const std::vector<std::string>& builtInControls) {
    const std::string file = path.empty() ? Resources::root() + "/input.json" : path;
    std::vector<std::string> errors;
    std::set<std::string> known = objectNamesInContent(Resources::root());
    // These names let load() reject a binding to a control that does not exist. Controls made by
    // code appear in no content file, so the caller's names are added.
    known.insert(builtInControls.begin(), builtInControls.end());
    auto loaded = InputBindings::load(file, errors, &known);
    if (!loaded) {
        if (error) {
            *error = errors.front();
            return false;
        }
        for (const auto& e : errors) log::error(e);
        log::error(file, ": input bindings not loaded; keeping the current ones");
        return false;
    }
    // Replaced in one step and only after a full success, so a bad file cannot leave half of its
    // bindings in force.
    bindings = std::move(*loaded);
    return true;
}

void UiInput::push(InputEvent event) {
    // The hook must run before the move below, which may empty the event.
    if (onQueued) onQueued(event);
    queue_.push_back(std::move(event));
}

void UiInput::push(const PlatformEvent& e) {
    using T = PlatformEventType;
    switch (e.type) {
        case T::PointerDown: push(PointerInput{PointerInput::Phase::Down, e.pointerId, e.position}); break;
        case T::PointerMove:
            // A move with nothing pressed is dropped here, so hovering never enters the queue.
            if (e.pressed) push(PointerInput{PointerInput::Phase::Move, e.pointerId, e.position});
            break;
        case T::PointerUp: push(PointerInput{PointerInput::Phase::Up, e.pointerId, e.position}); break;
        case T::KeyDown:
            if (!e.repeat) push(KeyInput{e.key, true});
            break;
        case T::KeyUp: push(KeyInput{e.key, false}); break;
        case T::PadButtonDown: push(GamepadButtonInput{e.button, true}); break;
        case T::PadButtonUp: push(GamepadButtonInput{e.button, false}); break;
        case T::PadStick: push(GamepadStickInput{e.stick}); break;
        // Takes effect at once, so pointer events still waiting in the queue are hit-tested after
        // the new size is set.
        case T::Resized: Canvas::setScreenSize(glm::vec2(e.size)); break;
        case T::FocusLost:
            // Keys released while another window had focus never arrive: lift them all.
            for (const std::string& key : heldInputs_) push(KeyInput{key, false});
            // Raised right away, while the releases above are only queued and reach the controls
            // in the next input phase.
            focusChanged.invoke(false);
            break;
        case T::FocusGained: focusChanged.invoke(true); break;
        default: break;
    }
}

void UiInput::input() {
    std::vector<InputEvent> events;
    // Callbacks run during the loop may push events. They land in the emptied queue_ and wait for
    // the next call, so the list being walked never changes.
    events.swap(queue_);
    for (const InputEvent& e : events) std::visit([this](const auto& ev) { handle(ev); }, e);
}

void UiInput::sceneUnloading() {
    // heldInputs_ and the last stick values survive. A key held across the change then releases
    // quietly, since inputUp finds no finger for it, while a stick still tilted can press the new
    // scene's joystick the next time updateJoystick runs.
    fingers_.clear();
    inputFingers_.clear();
    scriptFingers_.clear();
    joystickInputs_.clear();
}

GameObject* UiInput::pressedBy(int pointerId) const {
    auto it = fingers_.find(pointerId);
    return it == fingers_.end() ? nullptr : it->second.pressed.get();
}

GameObject* UiInput::hitTest(const Scene& scene, glm::vec2 screen) { return Canvas::raycast(scene, screen); }

GameObject* UiInput::reachableControl(const Scene& scene, std::string_view name) {
    GameObject* control = Canvas::findControl(scene, name);
    return control && Canvas::reachable(*control) ? control : nullptr;
}

// ---- sources ------------------------------------------------------------------------------

void UiInput::handle(const PointerInput& e) {
    // fingers_ is keyed by id alone, so a window pointer in this range could replace a finger made
    // for a key, a script or the joystick.
    if (e.id >= kVirtualPointerBase) {
        log::error("pointer id ", e.id, " is reserved for key and script fingers");
        return;
    }
    switch (e.phase) {
        case PointerInput::Phase::Down: pointerDown(e.id, e.position, nullptr); break;
        // A move or release counts only after a press. A finger that stays on the glass through a
        // scene change has lost its entry, so it does nothing until it goes down again.
        case PointerInput::Phase::Move:
            if (fingers_.count(e.id)) pointerMove(e.id, e.position);
            break;
        case PointerInput::Phase::Up:
            if (fingers_.count(e.id)) pointerUp(e.id, e.position);
            break;
    }
}

void UiInput::handle(const KeyInput& e) {
    const std::string input = Input::normalise(e.key);
    if (input.empty() || !Input::setKey(input, e.down)) return;  // repeats change nothing
    if (e.down && captureNext) {
        // taken by a rebinding screen: it presses nothing, and neither does its release
        auto capture = std::move(captureNext);
        // Cleared before the call, so the callback may set captureNext again to wait for a further
        // key.
        captureNext = nullptr;
        capture(e.key);  // as the window names it, for the screen to show
        return;
    }
    if (e.down) heldInputs_.insert(input);
    else heldInputs_.erase(input);
    e.down ? inputDown(input) : inputUp(input);
}

void UiInput::handle(const GamepadButtonInput& e) {
    // Sharing the key path gives pad buttons the same repeat check, capture and bindings: "a" goes
    // on as "Pad a".
    handle(KeyInput{"Pad " + e.button, e.down});
}

void UiInput::handle(const GamepadStickInput& e) {
    padStick_ = e.value;
    Scene* scene = liveScene();
    // The last test keeps steering with a finger that is already down even if the joystick has
    // since been covered; otherwise centring the stick could not lift it.
    if (!scene || reachableControl(*scene, bindings.joystick.control) || fingers_.count(kJoystickFinger)) {
        padNavigation_ = {0, 0};
        updateJoystick();
        return;
    }
    // No joystick to steer: the stick moves the selection, once per push past the dead zone.
    glm::ivec2 dir(0);
    // Menus need at least half a push, even when the joystick's dead zone is smaller. With a dead
    // zone of 0.2, a stick at (0.6, 0.3) gives (1, 0) because x is the larger part, and (0.4, 0.3)
    // gives (0, 0). A tie goes to x.
    const float dead = std::max(bindings.joystick.deadZone, 0.5f);
    if (std::abs(e.value.x) >= std::abs(e.value.y)) dir.x = e.value.x > dead ? 1 : e.value.x < -dead ? -1 : 0;
    else dir.y = e.value.y > dead ? 1 : e.value.y < -dead ? -1 : 0;
    // Holding the stick sends one step. Returning to the centre stores (0, 0) without navigating,
    // which arms the next push.
    if (dir == padNavigation_) return;
    padNavigation_ = dir;
    if (dir.x > 0) EventSystem::navigate(NavDirection::Right);
    else if (dir.x < 0) EventSystem::navigate(NavDirection::Left);
    else if (dir.y > 0) EventSystem::navigate(NavDirection::Up);
    else if (dir.y < 0) EventSystem::navigate(NavDirection::Down);
}

void UiInput::handle(const ScriptStickInput& e) {
    scriptStick_ = e.value;
    updateJoystick();
}

void UiInput::handle(const ControlInput& e) {
    // Tap sets both flags and so runs both blocks below in one call; Press runs only the first and
    // Release only the second.
    const bool press = e.action != ControlInput::Action::Release;
    const bool lift = e.action != ControlInput::Action::Press;
    // A control that is already held keeps its finger. A Tap on it then skips the press and just
    // lifts that finger.
    if (press && !scriptFingers_.count(e.control)) {
        Scene* scene = liveScene();
        GameObject* control = scene ? Canvas::findControl(*scene, e.control) : nullptr;
        if (!control) {
            log::error("input script: no UI control named \"", e.control, "\" on screen");
            return;
        }
        // A finger cannot press what a panel or an ad's card lies over.
        if (!Canvas::reachable(*control)) {
            log::error("input script: the UI control \"", e.control, "\" is covered");
            return;
        }
        scriptFingers_[e.control] = aimFinger(*control);
    }
    if (lift) {
        auto it = scriptFingers_.find(e.control);
        if (it == scriptFingers_.end()) return;
        const int id = it->second;
        // Forgotten before pointerUp runs callbacks, so the control no longer counts as held by
        // the script while they run.
        scriptFingers_.erase(it);
        if (auto f = fingers_.find(id); f != fingers_.end()) pointerUp(id, f->second.position);
    }
}

// A key or gamepad button went down: a finger on a bound control on screen, else the
// joystick, else submit or navigation.
void UiInput::inputDown(const std::string& input) {
    Scene* scene = liveScene();
    if (!scene) return;
    // The first binding in list order with a reachable control wins. If none of the bound controls
    // can be reached, the input falls through to the uses below, so one key can press a button in
    // play and drive a menu elsewhere.
    for (const ButtonBinding& b : bindings.buttons) {
        if (!has(b.inputs, input)) continue;
        for (const std::string& name : b.controls)
            if (GameObject* control = reachableControl(*scene, name)) {
                inputFingers_[input] = aimFinger(*control);
                return;
            }
    }
    // Without a reachable joystick the same direction input goes on to submit or navigation.
    if (isDirection(bindings.joystick.directions, input) &&
        reachableControl(*scene, bindings.joystick.control)) {
        joystickInputs_.insert(input);
        updateJoystick();
        return;
    }
    if (has(bindings.submit, input)) {
        EventSystem::submit();
        return;
    }
    const DirectionInputs& n = bindings.navigate;
    if (has(n.up, input)) EventSystem::navigate(NavDirection::Up);
    else if (has(n.down, input)) EventSystem::navigate(NavDirection::Down);
    else if (has(n.left, input)) EventSystem::navigate(NavDirection::Left);
    else if (has(n.right, input)) EventSystem::navigate(NavDirection::Right);
}

void UiInput::inputUp(const std::string& input) {
    // The release follows what the press created and does not consult the bindings, so a rebinding
    // or a newly covered control while the key is held still gets its finger lifted.
    if (auto it = inputFingers_.find(input); it != inputFingers_.end()) {
        const int id = it->second;
        inputFingers_.erase(it);
        if (auto f = fingers_.find(id); f != fingers_.end()) pointerUp(id, f->second.position);
    }
    if (joystickInputs_.erase(input)) updateJoystick();
}

int UiInput::aimFinger(GameObject& control) {
    // Ids start one above kVirtualPointerBase, which is the joystick's own finger, and wrap back
    // to that same start before int can overflow.
    const int id = nextFinger_++;
    if (nextFinger_ == std::numeric_limits<int>::max()) nextFinger_ = kVirtualPointerBase + 1;
    // Passing the control itself skips the hit test, so the press reaches it whatever is drawn at
    // its centre.
    pointerDown(id, uiGeometry(control).screenCenter(), &control);
    return id;
}

// One finger serves the joystick: held direction inputs first, then the gamepad's left stick,
// then the script's stick.
void UiInput::updateJoystick() {
    const DirectionInputs& d = bindings.joystick.directions;
    glm::vec2 dir(0.0f);
    for (const std::string& input : joystickInputs_) {
        if (has(d.up, input)) dir.y += 1;
        if (has(d.down, input)) dir.y -= 1;
        if (has(d.left, input)) dir.x -= 1;
        if (has(d.right, input)) dir.x += 1;
    }
    // Up with Right sums to (1, 1) and becomes about (0.71, 0.71), so diagonals are no stronger
    // than straight pushes. Left with Right cancels to zero, which must not be normalised and lets
    // the sticks take over. Stick values up to length 1 pass unchanged, so a half push stays a
    // half push; longer ones are cut to 1.
    if (glm::length(dir) > 0) dir = glm::normalize(dir);
    else if (bindings.joystick.leftStick && glm::length(padStick_) > bindings.joystick.deadZone)
        dir = glm::length(padStick_) > 1 ? glm::normalize(padStick_) : padStick_;
    else if (glm::length(scriptStick_) > 1e-4f)
        dir = glm::length(scriptStick_) > 1 ? glm::normalize(scriptStick_) : scriptStick_;

    auto finger = fingers_.find(kJoystickFinger);
    if (glm::length(dir) < 1e-4f) {
        if (finger != fingers_.end()) pointerUp(kJoystickFinger, finger->second.position);
        return;
    }
    if (finger == fingers_.end()) {
        Scene* scene = liveScene();
        // Reachability is needed only to start; a finger already down goes on dragging.
        GameObject* stick = scene ? reachableControl(*scene, bindings.joystick.control) : nullptr;
        if (!stick) return;
        const UiGeometry g = uiGeometry(*stick);
        const ScreenRect r = g.screenRect();
        joystickCenter_ = g.screenCenter();
        // Full deflection is half the longer side, at least one pixel. A 200 by 160 control gives
        // a reach of 100, so the direction (0.6, 0.8) drags the finger 60 right and 80 up from the
        // centre.
        joystickReach_ = std::max(1.0f, std::max(r.w, r.h) * 0.5f);
        pointerDown(kJoystickFinger, joystickCenter_, stick);
        // Looked up again because pointerDown adds the entry, and its callbacks may have removed
        // it.
        finger = fingers_.find(kJoystickFinger);
        if (finger == fingers_.end()) return;
    }
    // The direction has y up and the screen has y down, hence the sign change. The centre is the
    // one taken at the press, so it stays put during the drag.
    const glm::vec2 to = joystickCenter_ + glm::vec2(dir.x, -dir.y) * joystickReach_;
    if (to != finger->second.position) pointerMove(kJoystickFinger, to);
}

// ---- pointers -----------------------------------------------------------------------------

void UiInput::pointerDown(int id, glm::vec2 position, GameObject* aimedAt) {
    // A second press with the same id first ends the old one, so the object pressed before still
    // gets its release.
    if (auto old = fingers_.find(id); old != fingers_.end()) pointerUp(id, old->second.position);
    Scene* scene = liveScene();
    if (!scene) return;
    GameObject* hit = aimedAt ? aimedAt : hitTest(*scene, position);
    GameObject* target = handlerObject(hit);
    Finger f;
    f.pressed = target;
    // Taken from the object that was hit, not from the handler found above it.
    f.canvas = hit ? uiGeometry(*hit).canvas : nullptr;
    f.position = f.pressPosition = position;
    f.aimed = aimedAt != nullptr;
    // Stored before any callback runs, so pressedBy and pointersDown already count it. A press on
    // nothing is stored too, with a null target.
    fingers_[id] = f;
    if (!aimedAt) {
        // A real pointer selects what it presses (or clears the selection).
        Selectable* s = target ? target->getComponent<Selectable>() : nullptr;
        // Aimed fingers skip this, so a key or script pressing a control leaves the selection
        // alone.
        EventSystem::setSelected(s && s->isInteractable() ? target : nullptr);
    }
    PointerEvent ev{id, position, {0, 0}, position, f.canvas.get(), target};
    deliver(target, [&](IPointerHandler& h) { h.onPointerDown(ev); });
}

void UiInput::pointerMove(int id, glm::vec2 position) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    const glm::vec2 delta = position - f.position;
    f.position = position;
    // Drags go to the object that was pressed, even once the finger has left it. `f` is not
    // touched after the event is built, because a callback may change fingers_.
    GameObject* target = f.pressed.get();
    PointerEvent ev{id, position, delta, f.pressPosition, f.canvas.get(), target};
    deliver(target, [&](IPointerHandler& h) { h.onDrag(ev); });
}

void UiInput::pointerUp(int id, glm::vec2 position) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    // Copied because the entry is erased before the callbacks, which therefore see this pointer as
    // already up.
    const Finger f = it->second;
    fingers_.erase(it);
    GameObject* target = f.pressed.get();
    if (!target) return;
    PointerEvent ev{id, position, position - f.position, f.pressPosition, f.canvas.get(), target};
    deliver(target, [&](IPointerHandler& h) { h.onPointerUp(ev); });
    // A click needs the release over the object that was pressed.
    Scene* scene = liveScene();
    // An aimed finger always counts as over its control. A real one is hit-tested after
    // onPointerUp has run, and climbing to the handler lets a release on another child of the same
    // button still click.
    const bool over = f.aimed || (scene && handlerObject(hitTest(*scene, position)) == target);
    // The reference is checked again because onPointerUp may have destroyed the object.
    if (over && f.pressed) deliver(target, [&](IPointerHandler& h) { h.onPointerClick(ev); });
}

}  // namespace bb::ui
