/*
 * Collects jobs from other threads under a mutex and runs them on the thread that calls drain().
 */
#include "platform/ads/main_thread_queue.h"

namespace engine::ads {

void MainThreadQueue::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so the jobs run unlocked and may post again.
        jobs.swap(jobs_);
    }
    for (auto& job : jobs) job();
    return jobs.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

}  // namespace engine::ads
