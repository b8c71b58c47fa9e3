/*
 * Collects functions from other threads in a queue behind a mutex and runs them in batches. Each
 * frame, input() lets the registered producers post what is due, then drain() swaps the queue out
 * whole and runs it. The producer list has no lock, so it belongs to the main thread.
 */
#include "scene/MainThreadDispatcher.h"

#include "scene/Time.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace bb {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;
};
Queue& queue() {
    static Queue q;
    return q;
}
std::vector<MainThreadProducer*>& producers() {
    static std::vector<MainThreadProducer*> p;
    return p;
}
}  // namespace

void MainThreadDispatcher::addProducer(MainThreadProducer* producer) {
    if (producer && std::find(producers().begin(), producers().end(), producer) == producers().end())
        producers().push_back(producer);
}

void MainThreadDispatcher::removeProducer(MainThreadProducer* producer) {
    std::erase(producers(), producer);
}

void MainThreadDispatcher::input() {
    const double now = Time::unscaledTime();
    // Walks a copy, so a producer that adds or removes producers inside catchUp() does not
    // invalidate this loop.
    for (MainThreadProducer* p : std::vector<MainThreadProducer*>(producers())) p->catchUp(now);
    drain();
}

void MainThreadDispatcher::post(std::function<void()> call) {
    if (!call) return;
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.calls.push_back(std::move(call));
}

std::size_t MainThreadDispatcher::drain() {
    std::vector<std::function<void()>> batch;
    {
        Queue& q = queue();
        std::lock_guard lock(q.mutex);
        batch.swap(q.calls);
    }
    // Run outside the lock: a call may post more work or reach another thread.
    for (auto& call : batch) call();
    return batch.size();
}

std::size_t MainThreadDispatcher::pending() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.calls.size();
}

void MainThreadDispatcher::clear() {
    // Declared before the lock, so it is destroyed after the unlock: destructors of captured
    // values run outside the mutex and may call post().
    std::vector<std::function<void()>> dropped;
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    dropped.swap(q.calls);
}

}  // namespace bb
