/*
 * Runs the frame loop and owns what it schedules: delayed calls, coroutine sequences and the queue
 * of components waiting for onBegin. frame() and frameOf() both end in runFrame(), which derives
 * the clocks first and then goes through the phases in order. A sequence that waits reaches
 * suspendRunning(), which stores the wait in its slot, and resumeWaiting() picks it up in a later
 * phase. Stopped, cancelled or finished entries are only marked at first and erased at fixed
 * points, so callbacks can change these lists while a pass is under way.
 */
#include "scene/Engine.h"

#include <algorithm>
#include <cassert>

#include "log/Log.h"
#include "store/Prefs.h"
#include "scene/Time.h"

namespace bb {

namespace {
Engine* g_engine = nullptr;
}

// One started sequence. Slots are held by unique_ptr, so a reference to one stays valid when a
// running sequence starts another and slots_ grows. The slot owns the coroutine behind root;
// resumePoint is the handle passed with the last wait.
struct Engine::SequenceSlot {
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerAlive;
    std::string name;
    Sequence::Handle root;
    std::coroutine_handle<> resumePoint;
    Wait wait;
    std::int64_t waitFrame = 0;     ///< frame in which the wait began
    std::uint64_t waitTick = 0;     ///< phase tick at which the wait began
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// A delayed call. A null owner marks it as cancelled or already run. Entries are shared between
// invokes_ and the due list of runInvokes(), so a cancellation made during that pass is seen
// there.
struct Engine::Invoke {
    Component* owner;
    std::weak_ptr<const void> ownerAlive;
    std::function<void()> fn;
    double due;
    std::string name;
    std::uint64_t order;
};

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    assert(!g_engine && "one engine at a time");
    if (!clock_) {
        auto v = std::make_unique<VirtualClock>();
        virtualClock_ = v.get();
        clock_ = std::move(v);
    } else {
        virtualClock_ = dynamic_cast<VirtualClock*>(clock_.get());
    }
    // Set before the scene is built, so code run by its constructor can already use get().
    g_engine = this;
    scene_ = std::make_unique<Scene>();
    lastClock_ = clock_->now();
}

Engine::~Engine() {
    // The scene goes first, while the slot and invoke lists still exist for components that are
    // forgotten as they are freed. g_engine is cleared last, so teardown code can still call
    // get().
    scene_->clearAll();
    for (auto& s : slots_) destroySlot(*s);
    slots_.clear();
    invokes_.clear();
    scene_.reset();
    g_engine = nullptr;
}

Engine& Engine::get() {
    assert(g_engine && "no engine is running");
    return *g_engine;
}

Engine* Engine::current() { return g_engine; }

void Engine::addSubsystem(Subsystem* s) {
    // Adding the same subsystem twice has no effect; otherwise its hooks would run twice per
    // phase.
    if (std::find(subsystems_.begin(), subsystems_.end(), s) == subsystems_.end())
        subsystems_.push_back(s);
}

void Engine::removeSubsystem(Subsystem* s) {
    std::erase(subsystems_, s);
    // note: an adopted subsystem may be the caller; it is destroyed last, after the list holds
    // no pointer to it
    std::erase_if(adopted_, [s](const std::unique_ptr<Subsystem>& owned) { return owned.get() == s; });
}

void Engine::adoptSubsystem(std::unique_ptr<Subsystem> s) {
    addSubsystem(s.get());
    adopted_.push_back(std::move(s));
}

void Engine::runFrames(int n, double dt) {
    assert(virtualClock_ && "runFrames needs the virtual clock");
    for (int i = 0; i < n; ++i) {
        virtualClock_->advance(dt);
        frame();
    }
}

void Engine::runFor(double seconds, double dt) {
    // Rounds to the nearest whole frame: 0.1 s at 0.03 s gives 3.33 + 0.5, so 3 frames. At least
    // one frame runs, even for 0 seconds.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    runFrames(std::max(1, frames), dt);
}

template <class Hook>
void Engine::forEachActive(unsigned which, Hook hook) {
    // Only the components whose type defines the hook, in the scene's order.
    const auto& list = scene_->componentsWithHook(which);
    // Components added during the pass are not begun yet, so they are skipped anyway.
    const std::size_t n = list.size();
    // n leaves out components added by a hook; the size is read again in case a hook makes the
    // list shorter.
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->begun_ && c->activeNow_ && !c->destroyed_) hook(c);
    }
}

void Engine::frame() {
    const double now = clock_->now();
    const double real = now - lastClock_;
    lastClock_ = now;
    runFrame(real);
}

void Engine::frameOf(double dt) {
    lastClock_ = clock_->now();
    runFrame(dt);
}

void Engine::runFrame(double real) {
    if (real < 0) real = 0;
    // The cap comes before scaling, so a long stall moves both clocks by a bounded step.
    unscaledDelta_ = static_cast<float>(std::min<double>(real, Time::maximumDeltaTime));
    unscaledTime_ += unscaledDelta_;
    // timeScale is a public field, so a negative value can arrive without passing
    // Time::setTimeScale(); clamping here keeps scaled time from running backwards.
    deltaTime_ = unscaledDelta_ * std::max(0.0f, timeScale);
    time_ += deltaTime_;
    // Counted before any phase runs, so a wait begun in the previous frame already has waitFrame <
    // frameCount_.
    ++frameCount_;

    ++phaseTick_;
    // The loop walks a copy, so a hook may add or remove subsystems without invalidating the
    // iteration. One added here is first called in the next subsystem phase.
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->input();

    runBegins();
    runFixedSteps();

    ++phaseTick_;
    forEachActive(Component::kFrameHook, [](Component* c) { c->onFrame(); });

    ++phaseTick_;
    runInvokes();
    resumeWaiting(WaitKind::None);  // frame-phase waits of every kind

    ++phaseTick_;
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->animate(deltaTime_);

    ++phaseTick_;
    forEachActive(Component::kLateFrameHook, [](Component* c) { c->onLateFrame(); });

    ++phaseTick_;
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->draw();

    ++phaseTick_;
    // The tick was raised just before, so an endOfFrame() wait begun while drawing ends in this
    // frame. One begun during this pass carries the current tick and lasts until the next frame.
    resumeWaiting(WaitKind::EndOfFrame);
    compactSlots();
    scene_->processDestroys(time_);

    // Uses unscaled time, so it keeps advancing while timeScale is 0.
    Prefs::update(unscaledDelta_);

    if (pendingLoad_) {
        // Moved out before the call, so a loader that requests another load does not overwrite
        // itself; the new request runs at the end of the next frame.
        auto load = std::move(pendingLoad_);
        pendingLoad_ = nullptr;
        for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->sceneUnloading();
        load();
    }
}

void Engine::runBegins() {
    // Components activated by an onBegin begin in this pass too. Destroyed components have
    // been taken out of the queue before they were freed (forgetComponent).
    std::vector<Component*> queue;
    // Swapped out so that queueBegin() can push to beginQueue_ during the walk; those entries are
    // then appended to the local queue.
    queue.swap(beginQueue_);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        c->beginQueued_ = false;
        if (c->begun_ || !c->activeNow_ || c->destroyed_) continue;
        // Set before the hook, so a component queued again from its own onBegin is skipped and
        // begins only once.
        c->begun_ = true;
        c->onBegin();
        if (!beginQueue_.empty()) {
            queue.insert(queue.end(), beginQueue_.begin(), beginQueue_.end());
            beginQueue_.clear();
        }
    }
}

void Engine::forgetComponent(Component* c) {
    std::erase(beginQueue_, c);
    stopSequences(c, {}, true);
    cancelInvokes(c);
}

void Engine::runFixedSteps() {
    // The remainder carries over: from 0, a frame of 0.05 s runs two steps of 0.02 s and leaves
    // 0.01 s for the next frame. The small tolerance lets a step run when rounding leaves the sum
    // a hair short.
    accumulator_ += deltaTime_;
    while (accumulator_ >= fixedDelta - 1e-9) {
        accumulator_ -= fixedDelta;
        // While this is set, time() and deltaTime() report the fixed clock and fixed step.
        inFixed_ = true;
        fixedTime_ += fixedDelta;
        ++phaseTick_;
        forEachActive(Component::kPhysicsTickHook, [](Component* c) { c->onPhysicsTick(); });
        ++phaseTick_;  // waits begun in the ticks above end after this step
        for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->fixedStep(fixedDelta);
        ++physicsSteps_;
        resumeWaiting(WaitKind::PhysicsStep);
        inFixed_ = false;
    }
    // Catches up when fixedTime_ lags behind the scaled clock, for example after fixedDelta
    // changed; the max keeps it from going back.
    fixedTime_ = std::max(fixedTime_, time_ - accumulator_);
}

void Engine::addInvoke(Component* owner, std::function<void()> fn, double delay, std::string name) {
    static std::uint64_t order = 0;
    // The due time counts from time(), which is the fixed clock inside a fixed step. A negative
    // delay counts as 0, and order breaks ties between equal due times.
    invokes_.push_back(std::make_shared<Invoke>(Invoke{owner, owner->token(), std::move(fn),
                                                       time() + std::max(0.0, delay),
                                                       std::move(name), ++order}));
}

// The name is compared only when all is false; with the default arguments every call of the owner
// is cancelled.
void Engine::cancelInvokes(Component* owner, std::string_view name, bool all) {
    for (auto& inv : invokes_)
        if (inv->owner == owner && (all || inv->name == name)) inv->owner = nullptr;
}

bool Engine::hasInvokes(const Component* owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [owner](const auto& i) { return i->owner == owner; });
}

void Engine::runInvokes() {
    // Due calls in order of their due time, then of scheduling. Calls scheduled while this
    // pass runs wait for the next frame; calls cancelled by an earlier one are dropped.
    std::vector<std::shared_ptr<Invoke>> due;
    for (auto& inv : invokes_)
        if (inv->owner && inv->due <= time_ + 1e-9) due.push_back(inv);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (auto& inv : due) {
        if (!inv->owner || inv->ownerAlive.expired()) continue;
        // Cleared before the call, so hasInvokes() no longer counts this entry while fn runs, and
        // fn can schedule itself anew as a separate entry.
        inv->owner = nullptr;
        auto fn = std::move(inv->fn);
        fn();
    }
    std::erase_if(invokes_, [](const auto& i) { return i->owner == nullptr; });
}

// Runs the sequence at once, up to its first wait, before returning. An empty sequence is ignored.
void Engine::startSequence(Component* owner, std::string name, Sequence sequence) {
    if (!sequence) return;
    auto slot = std::make_unique<SequenceSlot>();
    slot->owner = owner;
    slot->ownerAlive = owner->token();
    slot->name = std::move(name);
    slot->root = sequence.release();
    slot->resumePoint = slot->root;
    SequenceSlot& ref = *slot;
    slots_.push_back(std::move(slot));
    resume(ref);
}

void Engine::resume(SequenceSlot& slot) {
    // Sequences can nest when one starts another, so the outer slot is restored afterwards and its
    // next wait lands in the right place.
    SequenceSlot* previous = running_;
    running_ = &slot;
    slot.running = true;
    // The old wait is cleared before resuming, because the body stores its next one through
    // suspendRunning() during point.resume().
    slot.wait = Wait{};
    auto point = slot.resumePoint;
    slot.resumePoint = {};
    point.resume();
    slot.running = false;
    running_ = previous;
    if (slot.root.done()) slot.finished = true;
    // Must follow running = false, or destroySlot() would only mark the slot again. This is where
    // a sequence that stopped itself is really destroyed.
    if (slot.stopped || slot.finished) destroySlot(slot);
}

void Engine::suspendRunning(Wait wait, std::coroutine_handle<> resumePoint) {
    assert(running_ && "a sequence waited outside startSequence");
    running_->wait = std::move(wait);
    running_->resumePoint = resumePoint;
    running_->waitFrame = frameCount_;
    running_->waitTick = phaseTick_;
}

// Frees the coroutine but leaves the slot in slots_ until compactSlots(), so index loops over the
// list stay valid. Calling it again on a destroyed slot does no harm.
void Engine::destroySlot(SequenceSlot& slot) {
    if (slot.running) {
        slot.stopped = true;  // destroyed once it next waits
        return;
    }
    if (slot.root) {
        slot.root.destroy();
        slot.root = {};
    }
    slot.finished = true;
    slot.owner = nullptr;
}

void Engine::stopSequences(const Component* owner, std::string_view name, bool all) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        SequenceSlot& s = *slots_[i];
        if (s.owner == owner && !s.finished && (all || s.name == name)) destroySlot(s);
    }
}

bool Engine::isSequenceRunning(const Component* owner, std::string_view name) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& s) {
        return s->owner == owner && !s->finished && !s->stopped && s->name == name;
    });
}

void Engine::resumeWaiting(WaitKind phase) {
    const std::uint64_t tick = phaseTick_;
    // Sequences started during this pass land beyond n; they have already run to their first wait.
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceSlot& s = *slots_[i];
        if (s.finished || s.stopped || s.running || !s.resumePoint) continue;
        if (s.ownerAlive.expired()) {
            destroySlot(s);
            continue;
        }
        bool ready = false;
        const Wait& w = s.wait;
        if (phase == WaitKind::PhysicsStep || phase == WaitKind::EndOfFrame) {
            // A wait begun in onPhysicsTick at tick 5 is resumed at tick 6 of the same step. If
            // the sequence waits again at once, it stores 6, and 6 < 6 holds it until the next
            // step.
            ready = w.kind == phase && s.waitTick < tick;
        } else if (s.waitFrame < frameCount_) {
            // Only waits from an earlier frame get here, so even seconds(0) lasts until the next
            // frame. A missing predicate or load counts as ready.
            switch (w.kind) {
                case WaitKind::Seconds: ready = time_ + 1e-9 >= w.until; break;
                case WaitKind::RealSeconds: ready = unscaledTime_ + 1e-9 >= w.until; break;
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Until: ready = !w.predicate || w.predicate(); break;
                case WaitKind::Load: ready = !w.load || w.load->isDone; break;
                default: break;
            }
        }
        if (ready) resume(s);
    }
}

void Engine::compactSlots() {
    std::erase_if(slots_, [](const auto& s) { return s->finished && !s->running; });
}

namespace detail {
void suspendRunning(Wait wait, std::coroutine_handle<> resume) {
    Engine::get().suspendRunning(std::move(wait), resume);
}
}  // namespace detail

WaitAwaiter seconds(double s) {
    Wait w;
    w.kind = WaitKind::Seconds;
    // The deadline is fixed when seconds() is called: seconds(2) at time 10 ends in the first
    // frame whose time reaches 12. Pausing with timeScale 0 holds it back, unlike realSeconds().
    w.until = Engine::get().time() + s;
    return {std::move(w)};
}
WaitAwaiter realSeconds(double s) {
    Wait w;
    w.kind = WaitKind::RealSeconds;
    w.until = Engine::get().unscaledTime() + s;
    return {std::move(w)};
}
WaitAwaiter nextFrame() { return {Wait{WaitKind::NextFrame, 0, {}, {}}}; }
WaitAwaiter endOfFrame() { return {Wait{WaitKind::EndOfFrame, 0, {}, {}}}; }
WaitAwaiter nextPhysicsStep() { return {Wait{WaitKind::PhysicsStep, 0, {}, {}}}; }
WaitAwaiter until(std::function<bool()> predicate) {
    return {Wait{WaitKind::Until, 0, std::move(predicate), {}}};
}
WaitAwaiter loaded(std::shared_ptr<AsyncOperation> load) {
    return {Wait{WaitKind::Load, 0, {}, std::move(load)}};
}

// ---- Time ---------------------------------------------------------------------------------

double Time::time() { return Engine::get().time(); }
double Time::unscaledTime() { return Engine::get().unscaledTime(); }
float Time::deltaTime() { return Engine::get().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::get().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Engine::get().fixedDelta; }
float Time::timeScale() { return Engine::get().timeScale; }
void Time::setTimeScale(float scale) { Engine::get().timeScale = std::max(0.0f, scale); }
std::int64_t Time::frameCount() { return Engine::get().frameCount(); }
std::int64_t Time::localTicks() { return Engine::get().clock().localTicks(); }

}  // namespace bb
