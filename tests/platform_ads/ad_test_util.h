// Helpers shared by the ad simulator tests.
#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/sim_admob.h"
#include "platform/ads/sim_screen.h"

namespace engine::ads::testing {

// Records event names from whichever thread raises them.
class EventLog {
public:
    void add(std::string name) {
        std::lock_guard lock(mutex_);
        names_.push_back(std::move(name));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    // The returned callback keeps a pointer to this log and its own copy of the name, so the log
    // must outlive every subscription that can still call it.
    auto handler(std::string name) {
        return [this, name] { add(name); };
    }

private:
    mutable std::mutex mutex_;
    // Grows together with threads_ under one lock, so the same index in both describes one event.
    std::vector<std::string> names_;
    std::vector<std::thread::id> threads_;
};

// Waits after advancing, so that a log read next already holds the events this step raised.
inline void step(SimAdMob& admob, double dt) {
    admob.advance(dt);
    admob.wait_for_events();
}

inline void tap_center(auto& sim, const NormRect& r) { sim.handle_tap(r.x + r.w / 2, r.y + r.h / 2); }

}  // namespace engine::ads::testing
