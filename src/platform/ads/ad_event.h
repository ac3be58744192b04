// Events raised by the ad kits. A subscriber keeps the returned Subscription; dropping it
// unsubscribes. Safe across threads: AdMob raises its events on its own thread while the
// game subscribes and unsubscribes on the main thread. Once reset() or the destructor has
// returned, the handler is not running and never runs again.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::ads {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (cancel_) std::exchange(cancel_, {})();
    }
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        {
            std::lock_guard lock(state_->mutex);
            state_->slots.push_back(slot);
        }
        return Subscription([weak = std::weak_ptr<Slot>(slot)] {
            if (auto s = weak.lock()) {
                // Waits for a call in progress on another thread; the recursive mutex lets
                // a handler unsubscribe itself.
                std::lock_guard lock(s->mutex);
                s->alive = false;
            }
        });
    }

    // Calls every live handler, in subscription order, on the calling thread.
    void raise(const Args&... args) const {
        std::vector<std::shared_ptr<Slot>> slots;
        {
            std::lock_guard lock(state_->mutex);
            std::erase_if(state_->slots, [](const auto& s) { return !s->is_alive(); });
            slots = state_->slots;
        }
        for (const auto& s : slots) {
            std::lock_guard lock(s->mutex);
            if (s->alive) s->handler(args...);
        }
    }

    std::size_t subscriber_count() const {
        std::lock_guard lock(state_->mutex);
        std::size_t n = 0;
        for (const auto& s : state_->slots) n += s->is_alive() ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::recursive_mutex mutex;
        Handler handler;
        std::atomic<bool> alive = true;  // cleared under `mutex`; read without it to prune
        bool is_alive() const { return alive.load(); }
    };
    struct State {
        std::mutex mutex;
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine::ads
