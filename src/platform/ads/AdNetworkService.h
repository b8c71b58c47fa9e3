#pragma once
// ads/: the three simulated ad networks, their service thread and their overlays. Uses
// scene/, data/, device/ and ui/.
//
// The far side of the three simulated ad networks: their service runs on a thread of its
// own, as real SDKs' do. Every request of a network's front end (load, show, close) becomes a
// job that runs on that thread once its delay has passed on the service clock; the job
// decides the outcome (fill, a failed show) and raises the network's event there, and the
// front end hands the event to the main thread through MainThreadDispatcher.
//
// The service clock is the engine's real (unscaled) time. Before each frame's drain the
// dispatcher has the service catch up with it and waits until every job due by then has run,
// so a headless run on the virtual clock sees the same events in the same frames every time.
//
// The program owns one service for its whole run (tests one per fixture). Without a running
// service the networks have nothing to show and their loads fail at once.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "scene/MainThreadDispatcher.h"

namespace bb {

/// The networks' tunables, read on the main thread when a request is made ("ads.*" in
/// content/settings.json; --set and --no-ads change them for a run).
struct AdSettings {
    /// "ads.enabled": off means no fill, no show and no reward on every network.
    static bool enabled();
    /// Chance that a request of this network ("primary", "zelnar", "torv") is filled:
    /// "ads.fill" times "ads.<network>.fill", limited to 0..1.
    static float fill(std::string_view network);
    /// "ads.latency": seconds a load takes.
    static float latency();
    /// "ads.showFailure": chance that showing a loaded full-screen ad fails.
    static float showFailure();
    /// "ads.duration": seconds a full-screen ad runs (its countdown).
    static float duration();
    /// "ads.closeAfter": seconds after opening at which the simulated player closes a
    /// full-screen ad; below 0 the player watches to the end (or clicks the close button).
    static float closeAfter();
    /// "ads.<network>.<name>": a text setting of one network (unit identifiers, app ids).
    static std::string text(std::string_view network, std::string_view name,
                            std::string fallback = {});
};

class AdNetworkService : public MainThreadProducer {
public:
    /// The service thread's own generator (never the game's: ads must not change a seeded
    /// run's draws). Touch it only inside a job.
    using Rng = std::mt19937_64;
    using Job = std::function<void(Rng&)>;

    /// Starts the service thread and becomes the current service.
    explicit AdNetworkService(std::uint64_t seed = 1);
    /// Stops the thread; jobs not yet run are dropped.
    ~AdNetworkService() override;
    AdNetworkService(const AdNetworkService&) = delete;
    AdNetworkService& operator=(const AdNetworkService&) = delete;

    /// The running service, or null.
    static AdNetworkService* current();

    /// Main thread. Runs the job on the service thread once `delay` seconds have passed on
    /// the service clock (jobs due together run in the order scheduled). False, and the job
    /// dropped, when no service runs.
    static bool schedule(double delay, Job job);

    /// Main thread: `decide` runs on the service thread after `delay` seconds; its answer is
    /// posted back and reaches `answer` on the main thread at a drain. Without a running
    /// service `answer` gets `otherwise` at the next drain. Both functions are copied to and
    /// destroyed on the service thread: capture plain values and weak handles only.
    template <class R>
    static void ask(double delay, std::function<R(Rng&)> decide, std::function<void(R)> answer,
                    R otherwise) {
        auto deliver = [answer](R result) {
            MainThreadDispatcher::post([answer, result] { answer(result); });
        };
        const bool scheduled = schedule(delay, [decide, deliver](Rng& rng) { deliver(decide(rng)); });
        if (!scheduled) deliver(std::move(otherwise));
    }

    /// True on the service thread (the networks' checks that events are handed over).
    bool onServiceThread() const;
    /// Seconds on the service clock (the engine's real time at the last catch-up).
    double clock() const;
    /// Jobs run so far.
    std::uint64_t jobsRun() const;

    void catchUp(double now) override;
    /// Main thread: the engine's real time was set to `now` (a replay begins where its fight
    /// began, and the run goes on after it): the service clock is `now` from here, and every
    /// job waiting keeps the delay it has left.
    void rebase(double now);

    /// A chance in 0..1 drawn from the service's generator.
    static bool chance(Rng& rng, float p);

private:
    void run();
    /// A job is due on the service clock (the mutex held).
    bool dueLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  ///< a job may be due, or stop
    std::condition_variable idle_;  ///< a job finished
    std::multimap<double, Job> jobs_;
    double clock_ = 0;
    bool running_ = false;  ///< a job is running now
    bool stop_ = false;
    std::uint64_t jobsRun_ = 0;
    Rng rng_;
    std::thread thread_;
};

}  // namespace bb
