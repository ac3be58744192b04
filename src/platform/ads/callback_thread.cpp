/*
 * Runs jobs one at a time on a worker thread; one mutex guards the queue and both flags, wake_
 * signals new work or shutdown, and idle_ signals that nothing is queued or running.
 */
#include "platform/ads/callback_thread.h"

namespace engine::ads {

CallbackThread::CallbackThread() : thread_([this] { run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void CallbackThread::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void CallbackThread::wait_idle() {
    std::unique_lock lock(mutex_);
    // busy_ covers the job already popped, which an empty queue alone would miss.
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void CallbackThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, with nothing left to run
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so the job can itself call post() without deadlock.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace engine::ads
