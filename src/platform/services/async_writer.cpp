/*
 * Hands each picture from submit() through queue_ to one worker in run(), and its result back
 * through done_ to poll(). One mutex guards both lists and the two flags. The worker lets go of it
 * while encoding and writing, so submit() and poll() wait only for short list operations.
 */
#include "platform/services/async_writer.h"

#include "platform/services/files.h"
#include "platform/services/png_codec.h"

#include <exception>

namespace engine {

AsyncImageWriter::AsyncImageWriter(int compression_level)
    : level_(compression_level), worker_([this] { run(); }) {}

AsyncImageWriter::~AsyncImageWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot test its wait condition, miss this change and
        // then sleep through the notify.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void AsyncImageWriter::submit(Image&& image, std::filesystem::path path) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(image), std::move(path)});
    }
    wake_.notify_one();
}

std::vector<WriteCompletion> AsyncImageWriter::poll() {
    std::vector<WriteCompletion> out;
    std::lock_guard lock(mutex_);
    out.swap(done_);
    return out;
}

void AsyncImageWriter::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void AsyncImageWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping and nothing left to do
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock as the pop, so wait_idle() cannot see an empty queue while
        // this job is still being written.
        busy_ = true;
        lock.unlock();

        WriteCompletion done{job.path, false, {}};
        try {
            auto png = encode_png(job.image, level_);
            done.error = png.ok() ? write_file_atomic(job.path, png.value) : job.path.string() + ": " + png.error;
        } catch (const std::exception& e) {  // out of memory: report it, keep the worker alive
            done.error = job.path.string() + ": " + e.what();
        }
        done.ok = done.error.empty();
        job = Job{};  // release the pixels before waiting for more work

        lock.lock();
        busy_ = false;
        done_.push_back(std::move(done));
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
