#pragma once
// input/: window events onto the UI: pointers, and keys and gamepad through the bindings of
// content/input.json. Uses scene/, data/ and ui/.
//
// Input routing for the UI, in the input phase of each frame. Pointer events are hit-tested
// against the UI (top-most raycast target first) and delivered as pointer-down, drag,
// pointer-up and click callbacks; several pointers may be down at once. Keys and gamepad
// buttons act as fingers on the on-screen controls named in the bindings (a key held is a
// finger held on that control), so game code only ever sees touch controls. Scripts press
// controls the same way.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "scene/Engine.h"
#include "scene/Event.h"
#include "input/InputBindings.h"
#include "input/InputEvents.h"
#include "input/PlatformEvent.h"

namespace bb {
class GameObject;
}  // namespace bb

namespace bb::ui {

class Canvas;

class UiInput : public Subsystem {
public:
    /// Pointer ids from here up are the router's own fingers (keys, scripts).
    static constexpr int kVirtualPointerBase = 1 << 20;

    /// Starts with no key bound: the bindings come from the content file (loadBindings).
    UiInput();
    ~UiInput() override;

    InputBindings bindings;
    /// Reads the bindings file (default content/input.json); every control it names must be
    /// an object of the content's scenes and templates or one of `builtInControls` (made by
    /// code, like the ad card's close button). On any problem the bindings stay as they were,
    /// the result is false and the first error goes to `error`, or, without one, every error
    /// is logged.
    bool loadBindings(const std::string& path = {}, std::string* error = nullptr,
                      const std::vector<std::string>& builtInControls = {});

    /// The window gained (true) or lost (false) the keyboard focus; raised as the window
    /// reports it, before the next frame, so a game can pause while it is away.
    static inline Event<bool> focusChanged;

    /// Queues an event for the next input phase.
    void push(InputEvent event);
    /// Sees every event as it is queued, in order, whatever its source (a replay recorder).
    std::function<void(const InputEvent&)> onQueued;
    /// The router the program runs (the last one made that still lives), or null.
    static UiInput* current();
    /// When set, the next key or gamepad button that goes down is handed to it (its input
    /// name: "J", "Pad X") instead of pressing anything, and the hook is cleared: a screen that
    /// rebinds a control waits for the key this way.
    std::function<void(const std::string&)> captureNext;
    /// Queues what the window reports: pointers, keys (repeats dropped), gamepad buttons and
    /// stick; a resize sets the canvas size at once; losing focus lifts every held key.
    void push(const PlatformEvent& event);

    // The scripted source (--input files, the autoplay bot): fingers on named controls.
    void press(std::string control) { push(ControlInput{std::move(control), ControlInput::Action::Press}); }
    void release(std::string control) { push(ControlInput{std::move(control), ControlInput::Action::Release}); }
    /// Press and release within one input phase: a click.
    void tap(std::string control) { push(ControlInput{std::move(control), ControlInput::Action::Tap}); }
    /// A finger on the joystick dragged that way (x right, y up); zero lifts it.
    void setStick(glm::vec2 direction) { push(ScriptStickInput{direction}); }

    void input() override;
    /// Fingers of the old scene are dropped without callbacks.
    void sceneUnloading() override;

    std::size_t pointersDown() const { return fingers_.size(); }
    /// The object that a pointer pressed (the one receiving its callbacks), or null.
    GameObject* pressedBy(int pointerId) const;
    /// The top-most raycast target under a screen point, or null.
    static GameObject* hitTest(const Scene& scene, glm::vec2 screen);
    /// A bound control on screen that a finger could reach now, or null.
    static GameObject* reachableControl(const Scene& scene, std::string_view name);

private:
    struct Finger {
        Ref<GameObject> pressed;
        Ref<Canvas> canvas;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        bool aimed = false;  ///< put on a control by name, not found by hit-testing
    };

    void handle(const PointerInput& e);
    void handle(const KeyInput& e);
    void handle(const GamepadButtonInput& e);
    void handle(const GamepadStickInput& e);
    void handle(const ControlInput& e);
    void handle(const ScriptStickInput& e);

    void inputDown(const std::string& input);
    void inputUp(const std::string& input);
    void updateJoystick();
    int aimFinger(GameObject& control);

    void pointerDown(int id, glm::vec2 position, GameObject* aimedAt);
    void pointerMove(int id, glm::vec2 position);
    void pointerUp(int id, glm::vec2 position);

    std::vector<InputEvent> queue_;
    std::map<int, Finger> fingers_;
    std::map<std::string, int> inputFingers_;    ///< held input → its finger on a button
    std::map<std::string, int> scriptFingers_;   ///< control → scripted finger
    std::set<std::string> joystickInputs_;       ///< held direction inputs on the joystick
    std::set<std::string> heldInputs_;           ///< every key and pad button held
    glm::vec2 padStick_{0.0f};
    glm::ivec2 padNavigation_{0};  ///< the stick's held menu direction, so one push moves once
    glm::vec2 scriptStick_{0.0f};
    glm::vec2 joystickCenter_{0.0f};
    float joystickReach_ = 1.0f;
    int nextFinger_ = kVirtualPointerBase + 1;
    static constexpr int kJoystickFinger = kVirtualPointerBase;
};

}  // namespace bb::ui
