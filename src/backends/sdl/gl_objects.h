// Owning wrappers for GL object names, and the texture type the renderer draws with.
#pragma once
#include "gl_api.h"  // the platform's GL header (backends/sdl/<platform>/)

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine::sdl {

// A GL object name with the function that deletes it; move-only.
class GlName {
public:
    using Deleter = void (*)(GLuint);
    GlName() = default;
    GlName(GLuint id, Deleter deleter) : id_(id), deleter_(deleter) {}
    GlName(GlName&& other) noexcept
        : id_(std::exchange(other.id_, 0)), deleter_(other.deleter_) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
            deleter_ = other.deleter_;
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { reset(); }

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_ != 0 && deleter_ != nullptr) deleter_(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
    Deleter deleter_ = nullptr;
};

GlName make_texture_name();
GlName make_buffer_name();
GlName make_vertex_array_name();

// A rectangle of a sprite's unit quad (x right, y up, each from -0.5 to 0.5); empty when
// x0 >= x1 or y0 >= y1.
struct UnitRect {
    float x0 = -0.5f, y0 = -0.5f, x1 = 0.5f, y1 = 0.5f;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

struct Texture {
    GlName name;
    int width = 0, height = 0;
    // Every pixel fully opaque: drawn without blending, and it hides what lies behind it.
    bool opaque = false;
    // Where drawing it can change a pixel: its pixels that are not fully transparent, with a
    // pixel's margin for filtering (the rest need not be drawn at all).
    UnitRect drawn;
    // A rectangle inside which it is fully opaque even filtered (its opaque pixels less a
    // pixel's margin); empty when it has no large one. Drawn unblended like an opaque
    // sprite, it hides what lies behind it.
    UnitRect core{0, 0, 0, 0};
    // A sprite packed into an atlas page is drawn from the page's texture: its pixels start
    // at (x, y) there, framed by a copy of its edge pixels so that filtering at its edges
    // reads as from a texture of its own.
    std::shared_ptr<const Texture> page;
    int x = 0, y = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // its part of the texture drawn from
    std::shared_ptr<void> slot;            // gives its room on the page back when it goes

    // The GL texture it is drawn from.
    GLuint gl() const { return page ? page->name.get() : name.get(); }
};
// Shared so that a frame kept for read-back holds its textures even if the cache replaces them.
using TexturePtr = std::shared_ptr<const Texture>;

// Small sprites share a few large textures ("pages"), so that the pieces of a scene draw in
// a few calls. A page is filled in rows (shelves); once every sprite on it has gone it is
// filled again from the top. Sprites larger than max_side(), and those that find no room
// once kMaxPages are made, take a texture of their own. Pages and the sprite limit grow with
// the raster scale, so that on a large screen the same pieces still share pages. Main
// thread only, like all GL.
class Atlas {
public:
    static constexpr int kPageSide = 2048;  // at raster scales up to kScaleStep
    static constexpr int kMaxSide = 512;
    static constexpr int kMaxPages = 2;  // 32 MB of pages at most (at kPageSide)
    static constexpr float kScaleStep = 1.25f;

    // Pages made from now on are kPageSide times the power of two (1, 2 or 4) that keeps
    // `raster_scale` / kScaleStep within it, as far as the GL allows.
    void set_raster_scale(float raster_scale);
    int max_side() const { return page_side_ / (kPageSide / kMaxSide); }

    // A texture of this size on a page, its pixels still to be uploaded; null when it does
    // not fit.
    std::shared_ptr<Texture> place(int width, int height);
    std::size_t page_count() const { return pages_.size(); }
    // Pages no sprite uses any more are given back.
    void drop_empty_pages();

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<int> live;  // sprites on it
        int shelf_y = 0, shelf_h = 0, cursor_x = 0;
    };
    std::vector<Page> pages_;
    int page_side_ = kPageSide;
    GLint max_texture_side_ = 0;  // asked of the GL once
};

// What of a raster is worth drawing, gathered a strip of rows at a time as it is uploaded:
// the bounds of its pixels that are not fully transparent, and the largest rectangle of
// fully opaque ones (kept by the histogram of opaque pixels above each column, one pass).
class RasterShape {
public:
    explicit RasterShape(int width);
    // The next `rows` rows, top first; `row_pixels` is the row stride in pixels.
    void add_rows(const std::uint8_t* pixels, int rows, int row_pixels);
    // Sets the texture's opaque, drawn and core from the rows added (all `texture.height`).
    void apply(Texture& texture) const;
    // A core smaller than this share of the sprite, or these pixels, is not worth its draw.
    static constexpr float kMinCoreShare = 0.15f;
    static constexpr int kMinCorePixels = 32 * 32;

private:
    int width_;
    int row_ = 0;
    bool opaque_ = true;
    int x0_, y0_ = -1, x1_ = -1, y1_ = -1;  // bounds of the visible pixels (inclusive)
    std::vector<int> heights_;  // opaque pixels ending at the current row, per column
    std::vector<int> stack_;
    long best_ = 0;
    int bx0_ = 0, by0_ = 0, bx1_ = -1, by1_ = -1;  // the largest opaque rectangle (inclusive)
};

// Uploads RGBA8 pixels, rows top first; `row_pixels` is the row stride in pixels. The
// texture's shape (opaque, drawn, core) is taken from the pixels. Returns null (and logs) when the picture
// is larger than the GL allows.
TexturePtr upload_rgba(const std::uint8_t* pixels, int width, int height, int row_pixels);
// An RGBA8 texture of this size whose pixels are still to be uploaded; null (and logs) when
// larger than the GL allows.
std::shared_ptr<Texture> make_texture(int width, int height);
// Uploads `rows` rows of `pixels` (rows top first, starting with row `first`) into the
// texture from row `first` on (on an atlas page, its edge copies too).
void upload_rows(const Texture& texture, const std::uint8_t* pixels, int first, int rows, int row_pixels);

}  // namespace engine::sdl
