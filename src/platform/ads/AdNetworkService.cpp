/*
 * Runs delayed jobs on one service thread, in step with a clock that the main thread moves.
 * schedule() files a job under its due time, catchUp() advances the clock and blocks until the due
 * jobs have run, and run() takes them out one at a time. The mutex guards the queue, the clock and
 * the flags, but is released while a job executes. The generator is left to the jobs, which never
 * overlap.
 */
#include "ads/AdNetworkService.h"

#include <algorithm>

#include "data/Settings.h"

namespace bb {

namespace {
AdNetworkService* g_current = nullptr;

std::string settingName(std::string_view network, std::string_view name) {
    std::string s = "ads.";
    s += network;
    s += '.';
    s += name;
    return s;
}
}  // namespace

bool AdSettings::enabled() { return Settings::getBool("ads.enabled", true); }

float AdSettings::fill(std::string_view network) {
    // Both factors default to 1; 0.5 for all networks and 0.4 for this one give 0.2.
    const float all = Settings::getFloat("ads.fill", 1.0f);
    const float own = Settings::getFloat(settingName(network, "fill"), 1.0f);
    return std::clamp(all * own, 0.0f, 1.0f);
}

float AdSettings::latency() { return std::max(0.0f, Settings::getFloat("ads.latency", 0.5f)); }

float AdSettings::showFailure() {
    return std::clamp(Settings::getFloat("ads.showFailure", 0.0f), 0.0f, 1.0f);
}

float AdSettings::duration() { return std::max(0.0f, Settings::getFloat("ads.duration", 5.0f)); }

float AdSettings::closeAfter() { return Settings::getFloat("ads.closeAfter", -1.0f); }

std::string AdSettings::text(std::string_view network, std::string_view name, std::string fallback) {
    return Settings::getString(settingName(network, name), std::move(fallback));
}

AdNetworkService::AdNetworkService(std::uint64_t seed) : rng_(seed) {
    g_current = this;
    MainThreadDispatcher::addProducer(this);
    // Started last, once the members that run() reads are set up.
    thread_ = std::thread([this] { run(); });
}

AdNetworkService::~AdNetworkService() {
    // Unregistered before the thread stops, so the dispatcher no longer has this object to catch
    // up.
    MainThreadDispatcher::removeProducer(this);
    if (g_current == this) g_current = nullptr;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

AdNetworkService* AdNetworkService::current() { return g_current; }

bool AdNetworkService::schedule(double delay, Job job) {
    AdNetworkService* s = g_current;
    if (!s || !job) return false;
    bool dueNow = false;
    {
        std::lock_guard lock(s->mutex_);
        // multimap keeps equal keys in insertion order: jobs due together run as scheduled.
        const double due = s->clock_ + std::max(0.0, delay);
        s->jobs_.emplace(due, std::move(job));
        dueNow = s->dueLocked();
    }
    // A job due later is left asleep: the catch-up that makes it due wakes the thread.
    if (dueNow) s->wake_.notify_all();
    return true;
}

bool AdNetworkService::onServiceThread() const { return std::this_thread::get_id() == thread_.get_id(); }

double AdNetworkService::clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

std::uint64_t AdNetworkService::jobsRun() const {
    std::lock_guard lock(mutex_);
    return jobsRun_;
}

// The small tolerance lets a job count as due when rounding in the summed times leaves it a hair
// after the clock.
bool AdNetworkService::dueLocked() const { return !jobs_.empty() && jobs_.begin()->first <= clock_ + 1e-9; }

void AdNetworkService::catchUp(double now) {
    std::unique_lock lock(mutex_);
    // An earlier time is ignored here; moving the clock back is left to rebase().
    clock_ = std::max(clock_, now);
    // Most frames nothing is due: the service thread sleeps on and the frame pays no switch.
    if (!running_ && !dueLocked()) return;
    wake_.notify_all();
    // Waiting releases the mutex, so a running job can schedule another. If that one is due by now
    // too, the wait goes on until it has run as well.
    idle_.wait(lock, [this] {
        return stop_ || (!running_ && (jobs_.empty() || jobs_.begin()->first > clock_ + 1e-9));
    });
}

void AdNetworkService::rebase(double now) {
    std::unique_lock lock(mutex_);
    // A running job finishes first: it may be scheduling the next.
    idle_.wait(lock, [this] { return stop_ || !running_; });
    // With the clock at 100, a job due at 103 and now at 40, the shift is -60: the job moves to 43
    // and still has 3 seconds left.
    const double shift = now - clock_;
    std::multimap<double, Job> moved;
    for (auto& [due, job] : jobs_) moved.emplace(due + shift, std::move(job));
    jobs_.swap(moved);
    clock_ = now;
}

bool AdNetworkService::chance(Rng& rng, float p) {
    if (p <= 0) return false;
    if (p >= 1) return true;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) < p;
}

void AdNetworkService::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || dueLocked(); });
        if (stop_) break;
        // The job leaves the queue before it runs, so the lock can be dropped. Holding it would
        // deadlock a job that calls schedule(), which takes the same mutex.
        auto node = jobs_.extract(jobs_.begin());
        running_ = true;
        lock.unlock();
        node.mapped()(rng_);
        node = {};  // the job's captures die here, off the lock
        lock.lock();
        running_ = false;
        ++jobsRun_;
        idle_.notify_all();
    }
    running_ = false;
    // Frees a main thread still waiting in catchUp() or rebase(); both waits also end on stop_.
    idle_.notify_all();
}

}  // namespace bb
