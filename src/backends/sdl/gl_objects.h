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

struct Texture {
    GlName name;
    int width = 0, height = 0;
    // Every pixel fully opaque: drawn without blending, and it hides what lies behind it.
    bool opaque = false;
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
// filled again from the top. Sprites larger than kMaxSide, and those that find no room once
// kMaxPages are made, take a texture of their own. Main thread only, like all GL.
class Atlas {
public:
    static constexpr int kPageSide = 2048;
    static constexpr int kMaxSide = 512;
    static constexpr int kMaxPages = 2;  // 32 MB of pages at most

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
};

// Uploads RGBA8 pixels, rows top first; `row_pixels` is the row stride in pixels. The
// texture is marked opaque when every alpha is 255. Returns null (and logs) when the picture
// is larger than the GL allows.
TexturePtr upload_rgba(const std::uint8_t* pixels, int width, int height, int row_pixels);
// An RGBA8 texture of this size whose pixels are still to be uploaded; null (and logs) when
// larger than the GL allows.
std::shared_ptr<Texture> make_texture(int width, int height);
// Uploads `rows` rows of `pixels` (rows top first, starting with row `first`) into the
// texture from row `first` on (on an atlas page, its edge copies too); true when every pixel
// of those rows is fully opaque.
bool upload_rows(const Texture& texture, const std::uint8_t* pixels, int first, int rows, int row_pixels);
// True when every pixel of `rows` rows of `width` pixels (stride `row_pixels`) has alpha 255.
bool rows_opaque(const std::uint8_t* pixels, int width, int rows, int row_pixels);

}  // namespace engine::sdl
