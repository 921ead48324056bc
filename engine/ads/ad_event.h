#pragma once
// A list of handlers an ad raises on the main thread, like an SDK's event: game code adds its
// handlers with +=, the network raises them.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent& operator+=(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    // Raises a copy of the list: a handler may add handlers, clear the event or release the ad
    // that owns it without pulling the list from under the loop.
    void Raise(Args... args) const {
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& handler : handlers) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
