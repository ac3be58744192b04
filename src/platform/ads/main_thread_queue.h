// Hands work from any thread to the main thread: AdMob handlers post here, and the game
// drains the queue once per frame on the main thread.
#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace engine::ads {

class MainThreadQueue {
public:
    void post(std::function<void()> job);

    // Runs, in order, the jobs posted before the call. Jobs they post wait for the next
    // drain, so a job that re-posts itself cannot stall the frame. Returns how many ran.
    std::size_t drain();

    std::size_t pending() const;

    // A handler that, wherever it is called, posts `handler` with copies of its arguments
    // to this queue. The queue must outlive the returned handler.
    template <class... Args, class F>
    std::function<void(Args...)> wrap(F handler) {
        return [this, handler = std::move(handler)](Args... args) {
            post([handler, args = std::make_tuple(std::move(args)...)]() mutable {
                std::apply(handler, std::move(args));
            });
        };
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace engine::ads
