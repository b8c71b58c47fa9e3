#pragma once
// Static multicast events: listeners are called synchronously in subscription order. A
// listener may unsubscribe itself or others while the event is being delivered.
#include <cstdint>
#include <functional>
#include <vector>

namespace bb {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    /// Returns the id to unsubscribe with.
    Id subscribe(Handler handler) {
        listeners_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }

    /// Unsubscribing an unknown id (or one already gone) does nothing.
    void unsubscribe(Id id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
        if (depth_ == 0) compact();
    }

    void operator()(Args... args) { invoke(args...); }

    void invoke(Args... args) {
        ++depth_;
        // Listeners added during delivery wait for the next one.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].id == 0) continue;
            Handler handler = listeners_[i].handler;  // survives the listener unsubscribing
            handler(args...);
        }
        if (--depth_ == 0) compact();
    }

    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (auto& l : listeners_) n += l.id != 0;
        return n;
    }
    void clear() {
        for (auto& l : listeners_) l.id = 0;
        if (depth_ == 0) compact();
    }

private:
    struct Listener {
        Id id;
        Handler handler;
    };
    void compact() { std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; }); }

    std::vector<Listener> listeners_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace bb
