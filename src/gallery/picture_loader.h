// Reads and decodes gallery pictures on a worker thread, so that stepping through
// full-screen screenshots never stalls a frame. Only the latest request matters: one
// that has not started yet is replaced by a newer one.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/image.h"
#include "platform/services/png_codec.h"
#include "platform/services/result.h"

// What the gallery shows. Screenshots are screen-sized: up to 8192 pixels a side and
// 32 Mpixels, which takes an 8K screen (7680 x 4320), so a capture within these can always
// be shown. Pictures over 4 Mpixels (2560 x 1600 fits) are scaled down by a whole factor
// while decoding, so a shown picture never takes more than 16 MiB however small its file.
inline constexpr std::uint32_t kGalleryMaxSide = 8192;
inline constexpr std::uint64_t kGalleryMaxPixels = 32ull << 20;
inline constexpr std::uint64_t kGalleryBudgetPixels = 4ull << 20;
engine::PngLimits gallery_picture_limits();

// Reads and decodes one picture file of the data folder. Files that are missing, are
// symbolic links, are not PNG, are truncated or exceed the gallery's limits give an error.
engine::Result<engine::Image> decode_picture_file(const std::string& path);

class PictureLoader {
public:
    struct Done {
        std::uint64_t ticket = 0;
        std::string path;
        engine::Result<engine::Image> picture;
    };

    PictureLoader() = default;
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Queues `path`; the returned ticket identifies its result.
    std::uint64_t request(std::string path);
    // The latest finished result, if there is one (main thread, once a frame).
    std::optional<Done> take();
    // True while a request is queued or being decoded.
    bool busy() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::pair<std::uint64_t, std::string>> queued_;
    std::optional<Done> done_;
    std::uint64_t last_ticket_ = 0;
    bool working_ = false;
    bool stopping_ = false;
    std::thread worker_;  // started by the first request
};
