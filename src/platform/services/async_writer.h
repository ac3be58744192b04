// Encodes pictures to PNG and writes them atomically on a worker thread, so that taking
// a screenshot never stalls a frame.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/image.h"

namespace engine {

struct WriteCompletion {
    std::filesystem::path path;
    bool ok = false;
    std::string error;  // empty when ok
};

class AsyncImageWriter {
public:
    explicit AsyncImageWriter(int compression_level = 2);
    // Finishes every queued job, then joins the worker: a screenshot taken just before
    // quitting is still saved.
    ~AsyncImageWriter();
    AsyncImageWriter(const AsyncImageWriter&) = delete;
    AsyncImageWriter& operator=(const AsyncImageWriter&) = delete;

    // Queues `image` to be written as a PNG at `path`. Takes the pixels by move.
    void submit(Image&& image, std::filesystem::path path);

    // Completions since the last call, in the order the jobs finished. Cheap when there
    // are none; meant to be called once per frame from the main thread.
    std::vector<WriteCompletion> poll();

    // Blocks until every job submitted so far has finished (shutdown and tests).
    void wait_idle();

private:
    struct Job {
        Image image;
        std::filesystem::path path;
    };

    void run();

    const int level_;
    std::mutex mutex_;
    std::condition_variable wake_;  // worker: a job arrived or stopping
    std::condition_variable idle_;  // waiters: the queue ran empty
    std::deque<Job> queue_;
    std::vector<WriteCompletion> done_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;  // last: starts after everything it uses exists
};

}  // namespace engine
