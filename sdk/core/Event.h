#pragma once
// A list of handlers that a client raises when something happens (an ad loaded, a message arrived).
// Handlers run on the main thread, in the order they were added.
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sdk {

template <class... A> class Event {
public:
    using Handler = std::function<void(const A&...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    void Raise(const A&... args) const {
        auto handlers = handlers_; // a handler may subscribe or clear while we run
        for (auto& h : handlers)
            h(args...);
    }
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

// Wraps a member handler so that it does nothing once its owner (object or component) is gone.
template <class Owner, class F> auto Guarded(const Owner& owner, F f) {
    return [alive = owner.lifetime().Watch(), f = std::move(f)](const auto&... args) {
        if (!alive.expired()) f(args...);
    };
}

} // namespace sdk
