#pragma once
// scene/: the scene model (objects, components, reflection, refs, messages, events,
// sequences, time, random numbers) and the frame loop. Uses log/, device/ (the clock) and
// store/ (committed from the frame loop).
//
// The frame loop. One frame, in this fixed order:
//  1. input: subsystems hand pointer and key events to the UI controls;
//  2. onBegin of components that became active since the last check;
//  3. fixed steps (0.02 s of scaled time each, as many as the scaled frame time needs):
//     onPhysicsTick of every component, then the physics world steps, then contact and
//     trigger hooks, then sequences waiting for nextPhysicsStep();
//  4. onFrame;
//  5. due delayed calls, then sequences waiting for a frame or for seconds;
//  6. animation controllers advance and raise their clip events;
//  7. onLateFrame;
//  8. drawing;
//  9. sequences waiting for endOfFrame(); deferred destroys; pending scene loads.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/Clock.h"
#include "scene/Scene.h"
#include "scene/Sequence.h"

namespace bb {

/// An engine facility that takes part in the frame (physics, animation, drawing, UI, audio).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Phase 1.
    virtual void input() {}
    /// Phase 3, once per fixed step after every onPhysicsTick: step the world and deliver
    /// contact hooks.
    virtual void fixedStep(float /*dt*/) {}
    /// Phase 6, with the scaled frame time.
    virtual void animate(float /*dt*/) {}
    /// Phase 8.
    virtual void draw() {}
    /// Before the objects of a scene are destroyed for a load.
    virtual void sceneUnloading() {}
};

class Engine {
public:
    /// Without a clock the engine runs on a virtual one (tests, headless).
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine (there is one at a time).
    static Engine& get();
    static Engine* current();

    Scene& scene() { return *scene_; }
    Clock& clock() { return *clock_; }
    /// The virtual clock, or null on the real one.
    VirtualClock* virtualClock() { return virtualClock_; }

    /// One frame, timed by the clock.
    void frame();
    /// Virtual clock only: advance by dt and run a frame, n times.
    void runFrames(int n, double dt = 1.0 / 60.0);
    /// Virtual clock only: run frames of dt until `seconds` of real time have passed.
    void runFor(double seconds, double dt = 1.0 / 60.0);

    /// One frame of `dt` real seconds, whatever the clock says (a replay's recorded frame in a
    /// window); the clock is read again so the next frame() does not count this one.
    void frameOf(double dt);

    /// The engine's clocks between two frames: where a fight began, which a replay sets again
    /// before its fight loads (game code keeps times as they read then).
    struct TimeState {
        double time = 0, fixedTime = 0, unscaledTime = 0;
        double stepPhase = 0;  ///< scaled seconds waiting for the next fixed step
    };
    TimeState timeState() const { return {time_, fixedTime_, unscaledTime_, accumulator_}; }
    void setTimeState(const TimeState& t) {
        time_ = t.time;
        fixedTime_ = t.fixedTime;
        unscaledTime_ = t.unscaledTime;
        accumulator_ = t.stepPhase;
    }

    /// Forget the real time that passed since the last frame (after the window was away).
    void resyncClock() { lastClock_ = clock_->now(); }

    void addSubsystem(Subsystem* subsystem);
    void removeSubsystem(Subsystem* subsystem);
    /// A subsystem the engine owns: destroyed by removeSubsystem, or with the engine (a scene
    /// load still under way when the program ends).
    void adoptSubsystem(std::unique_ptr<Subsystem> subsystem);

    /// Replaces the loaded scene at the end of this frame (the loader runs then).
    void requestSceneLoad(std::function<void()> load) { pendingLoad_ = std::move(load); }

    // ---- used by components --------------------------------------------------------------
    void addInvoke(Component* owner, std::function<void()> fn, double delay, std::string name);
    void cancelInvokes(Component* owner, std::string_view name = {}, bool all = true);
    bool hasInvokes(const Component* owner) const;
    void startSequence(Component* owner, std::string name, Sequence sequence);
    void stopSequences(const Component* owner, std::string_view name, bool all);
    bool isSequenceRunning(const Component* owner, std::string_view name) const;
    void queueBegin(Component* c) { beginQueue_.push_back(c); }
    /// A component is about to be freed: nothing of the engine may refer to it any more.
    void forgetComponent(Component* c);
    void suspendRunning(Wait wait, std::coroutine_handle<> resume);

    // ---- time ----------------------------------------------------------------------------
    double time() const { return inFixed_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inFixed_ ? fixedDelta : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale = 1.0f;
    float fixedDelta = 0.02f;
    std::int64_t frameCount() const { return frameCount_; }
    std::uint64_t physicsSteps() const { return physicsSteps_; }

private:
    struct SequenceSlot;
    struct Invoke;
    void runFrame(double real);
    void runBegins();
    void runFixedSteps();
    void runInvokes();
    void resumeWaiting(WaitKind kind);
    void resume(SequenceSlot& slot);
    void destroySlot(SequenceSlot& slot);
    void compactSlots();
    template <class Hook>
    void forEachActive(unsigned which, Hook hook);

    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::vector<Subsystem*> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> adopted_;
    std::vector<Component*> beginQueue_;
    std::vector<std::unique_ptr<SequenceSlot>> slots_;
    std::vector<std::shared_ptr<Invoke>> invokes_;
    SequenceSlot* running_ = nullptr;
    std::function<void()> pendingLoad_;

    double lastClock_ = 0;
    double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0, accumulator_ = 0;
    float deltaTime_ = 0, unscaledDelta_ = 0;
    bool inFixed_ = false;
    std::int64_t frameCount_ = 0;
    std::uint64_t physicsSteps_ = 0;
    std::uint64_t phaseTick_ = 0;
};

}  // namespace bb
