/*
 * Decodes picture files on one worker thread and keeps the newest finished result. request fills a
 * one-place queue and wakes run, which decodes with the mutex released and leaves the result for
 * take. The mutex guards the queue, the result, the ticket counter and both flags.
 */
#include "gallery/picture_loader.h"

#include <exception>
#include <utility>

#include "platform/services/files.h"
#include "platform/services/png_codec.h"

engine::PngLimits gallery_picture_limits() {
    engine::PngLimits limits;
    limits.max_width = kGalleryMaxSide;
    limits.max_height = kGalleryMaxSide;
    limits.max_pixels = kGalleryMaxPixels;
    limits.budget_pixels = kGalleryBudgetPixels;
    return limits;
}

engine::Result<engine::Image> decode_picture_file(const std::string& path) {
    const engine::PngLimits limits = gallery_picture_limits();
    // The game writes no links into its data folder; one there may lead anywhere.
    auto bytes = engine::read_file(path, engine::kDefaultReadLimit, engine::Links::Refuse);
    if (!bytes.ok()) return {{}, bytes.error};
    auto img = engine::decode_png(bytes.value, limits);
    if (!img.ok()) return {{}, path + ": " + img.error};
    return img;
}

PictureLoader::~PictureLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.reset();
    }
    wake_.notify_one();
    // A decode in progress is not interrupted: the join waits until run gets back to its stop
    // test. Without any request there is no thread to join.
    if (worker_.joinable()) worker_.join();
}

std::uint64_t PictureLoader::request(std::string path) {
    std::uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = ++last_ticket_;
        // This discards a path still waiting, so its ticket never gets a result.
        queued_.emplace(ticket, std::move(path));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return ticket;
}

std::optional<PictureLoader::Done> PictureLoader::take() {
    std::lock_guard lock(mutex_);
    // Empties the place as it reads it, so a result is handed out once.
    return std::exchange(done_, std::nullopt);
}

bool PictureLoader::busy() const {
    std::lock_guard lock(mutex_);
    // A finished result that waits for take does not count as busy.
    return queued_ || working_;
}

void PictureLoader::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || queued_; });
        if (stopping_) return;
        auto [ticket, path] = std::move(*queued_);
        queued_.reset();
        working_ = true;
        lock.unlock();

        Done d{ticket, path, {}};
        try {
            d.picture = decode_picture_file(path);
        } catch (const std::exception& e) {  // out of memory: report it, keep the worker alive
            d.picture = {{}, path + ": " + e.what()};
        }

        lock.lock();
        // The flag and the result change under one lock, so when busy turns false the result is
        // already there for take.
        working_ = false;
        done_ = std::move(d);  // an older result nobody took yet is of no use any more
    }
}
