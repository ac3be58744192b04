// Rasterised sprites kept on disk between runs, so a start does not pay for rasterising the
// same SVG at the same size again. Files are named by a hash of the SVG's bytes and the
// pixel size, so an edited sprite or another screen density simply misses. The folder is
// kept under a byte bound, oldest-used files going first. Every method is safe to call
// from several threads at once.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct RasterPixels {
    std::vector<std::uint8_t> rgba;  // rows top first, no padding
    int width = 0, height = 0;
};

class RasterCache {
public:
    // A kept raster opened for reading, a few rows at a time, so that uploading it needs no
    // copy of the whole picture in memory.
    class Reader {
    public:
        int width() const { return width_; }
        int height() const { return height_; }
        // The next `rows` rows into `out` (width x rows x 4 bytes); false if the file has
        // been cut short or changed since it was opened.
        bool read_rows(std::uint8_t* out, int rows);

    private:
        friend class RasterCache;
        std::ifstream in_;
        int width_ = 0, height_ = 0;
    };

    // An empty folder means no cache: every look-up misses and nothing is written.
    explicit RasterCache(std::filesystem::path folder, std::uintmax_t max_bytes = kDefaultMaxBytes);

    // The pixels kept for this SVG text asked for at this size, opened for reading by rows;
    // nullopt if none is kept or its file is bad (a bad one is rasterised again and
    // rewritten). The reader's own width and height are the raster's: the rasteriser keeps
    // the SVG's aspect ratio, so they can differ from the size asked for by a pixel or two.
    std::optional<Reader> open(std::string_view svg_text, int width, int height) const;
    // Keeps the pixels made when this size was asked for (written whole under a temporary
    // name, then renamed).
    void store(std::string_view svg_text, int width, int height, const RasterPixels& pixels) const;
    // Removes the least recently used files until the folder is within its bound.
    void prune() const;

    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

    // Every sprite of the game at the sizes a 1280 x 800 window draws it, with room to spare.
    static constexpr std::uintmax_t kDefaultMaxBytes = 256u << 20;

private:
    std::filesystem::path file_for(std::string_view svg_text, int width, int height) const;

    std::filesystem::path folder_;
    std::uintmax_t max_bytes_;
};

// $XDG_CACHE_HOME/tovrin-nail-spa/sprites, else ~/.cache/tovrin-nail-spa/sprites; empty
// when neither is known.
std::filesystem::path default_raster_cache_folder();

}  // namespace engine::sdl
