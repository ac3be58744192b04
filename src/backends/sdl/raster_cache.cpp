/*
 * Keeps rasterised SVGs on disk as raw pixel files, so that a sprite drawn before at the same size
 * can be read back rather than rasterised again. A file's name comes from a hash of the SVG text
 * and the size asked for, and both open and store build it through file_for, so they must be given
 * the same text and size to meet. open checks the header and file length, then hands back a Reader
 * that streams the rows in order. Failures are not reported: a bad or absent file is a miss, and a
 * failed store leaves no entry behind. Modification times serve as the last-used record that prune
 * sorts by.
 */
#include "backends/sdl/raster_cache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <thread>

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

// Change these bytes whenever the layout changes: open then treats older files as misses, and the
// next store under the same name replaces them.
constexpr std::array<char, 4> kMagic{'N', 'S', 'R', '1'};
constexpr std::size_t kHeader = 12;  // magic, width, height (little-endian 32-bit)
constexpr int kMaxSide = 8192;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Writes byte by byte, lowest first, so the file does not depend on the machine's byte order: 300
// becomes 2C 01 00 00.
void put_u32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t get_u32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

}  // namespace

RasterCache::RasterCache(fs::path folder, std::uintmax_t max_bytes) : folder_(std::move(folder)), max_bytes_(max_bytes) {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) folder_.clear();  // not writable: run without a cache
}

// The longest possible name is 43 characters (16 hex digits, two ints of up to 11, and the
// punctuation), so the buffer cannot cut it short.
fs::path RasterCache::file_for(std::string_view svg_text, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx_%dx%d.px", static_cast<unsigned long long>(fnv1a(svg_text)), width, height);
    return folder_ / name;
}

std::optional<RasterCache::Reader> RasterCache::open(std::string_view svg_text, int width, int height) const {
    if (!enabled() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    const fs::path path = file_for(svg_text, width, height);
    Reader r;
    r.in_.open(path, std::ios::binary);
    std::uint8_t header[kHeader];
    if (!r.in_ || !r.in_.read(reinterpret_cast<char*>(header), kHeader) || std::memcmp(header, kMagic.data(), 4) != 0) {
        return std::nullopt;
    }
    // The file is named by the size asked for; its header holds the size the rasteriser made,
    // which keeps the SVG's aspect ratio and so may be a pixel or two off.
    const std::uint32_t w = get_u32(header + 4), h = get_u32(header + 8);
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxSide) || h > static_cast<std::uint32_t>(kMaxSide)) return std::nullopt;
    std::error_code ec;
    const auto bytes = fs::file_size(path, ec);
    // A 100x50 raster must be exactly 12 + 100 * 50 * 4 = 20012 bytes. The product is widened
    // before multiplying.
    if (ec || bytes != kHeader + static_cast<std::uintmax_t>(w) * h * 4) return std::nullopt;  // cut short or too long
    r.width_ = static_cast<int>(w);
    r.height_ = static_cast<int>(h);
    // Makes this entry the last that prune would remove. A failure here is ignored, since the
    // pixels can still be read.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used
    return r;
}

// Continues from where the last call stopped, the first one starting just after the header. `out`
// must hold width * rows * 4 bytes; asking for more rows than remain returns false.
bool RasterCache::Reader::read_rows(std::uint8_t* out, int rows) {
    const auto bytes = static_cast<std::streamsize>(width_) * rows * 4;
    return rows >= 0 && in_.read(reinterpret_cast<char*>(out), bytes) && in_.gcount() == bytes;
}

void RasterCache::store(std::string_view svg_text, int width, int height, const RasterPixels& px) const {
    if (!enabled() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || px.width <= 0 || px.height <= 0 || px.width > kMaxSide || px.height > kMaxSide ||
        px.rgba.size() != static_cast<std::size_t>(px.width) * px.height * 4) {
        return;
    }
    const fs::path path = file_for(svg_text, width, height);
    std::ostringstream suffix;
    // The thread id keeps two workers storing the same sprite from writing into one temporary
    // file.
    suffix << ".tmp" << std::hash<std::thread::id>{}(std::this_thread::get_id());
    fs::path tmp = path;
    tmp += suffix.str();
    {
        // The inner scope closes the stream before the rename, so the final name is given only to
        // a file written in full.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        std::uint8_t header[kHeader];
        std::memcpy(header, kMagic.data(), 4);
        put_u32(header + 4, static_cast<std::uint32_t>(px.width));
        put_u32(header + 8, static_cast<std::uint32_t>(px.height));
        out.write(reinterpret_cast<const char*>(header), kHeader);
        out.write(reinterpret_cast<const char*>(px.rgba.data()), static_cast<std::streamsize>(px.rgba.size()));
        if (!out.flush()) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
}

void RasterCache::prune() const {
    if (!enabled()) return;
    struct File {
        fs::path path;
        std::uintmax_t size;
        fs::file_time_type used;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        File f{it->path(), it->file_size(e2), it->last_write_time(e2)};
        if (e2) continue;
        total += f.size;
        files.push_back(std::move(f));
    }
    // Oldest use first. With a limit of 100 and files of 60, 50 and 40 in that order, removing the
    // 60 leaves 90 and the loop stops.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
    for (const File& f : files) {
        if (total <= max_bytes_) break;
        // A file that cannot be removed still counts towards the total, so the loop goes on to the
        // next oldest.
        if (fs::remove(f.path, ec)) total -= f.size;
    }
}

fs::path default_raster_cache_folder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "tovrin-nail-spa/sprites";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/tovrin-nail-spa/sprites";
    return {};
}

}  // namespace engine::sdl
