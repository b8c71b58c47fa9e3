#pragma once
// Work handed to the main thread from other threads (the ad networks raise their events on
// their own threads). post() may be called from any thread; the posted calls run, in the
// order posted, on the main thread in the input phase of the next frame, when this
// subsystem drains the queue. Nothing posted touches the scene before then.
#include <cstddef>
#include <functional>

#include "scene/Engine.h"

namespace bb {

/// A source of posted calls that runs on simulated time (the ad networks' service). Before
/// each drain it catches up with the frame's real time, so what it posts for that time is
/// drained in the same frame, every run alike.
class MainThreadProducer {
public:
    virtual ~MainThreadProducer() = default;
    /// Main thread, at the start of a drain: returns once everything due by `now` (real
    /// seconds of the engine) has been posted.
    virtual void catchUp(double now) = 0;
};

class MainThreadDispatcher : public Subsystem {
public:
    /// Thread-safe. The call runs on the main thread at the next drain.
    static void post(std::function<void()> call);
    /// Runs every call posted before this drain began (calls they post wait for the next
    /// one). Main thread only. Returns how many ran.
    static std::size_t drain();
    /// Calls waiting for the main thread. Thread-safe.
    static std::size_t pending();
    /// Drops every waiting call (a program or test that starts over).
    static void clear();

    /// Main thread. Producers are asked to catch up before each frame's drain.
    static void addProducer(MainThreadProducer* producer);
    static void removeProducer(MainThreadProducer* producer);

    /// Phase 1 of the frame: producers catch up with the frame's real time, then the queue
    /// is drained.
    void input() override;
};

}  // namespace bb
