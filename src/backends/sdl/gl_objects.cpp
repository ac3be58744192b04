/*
 * Makes the GL textures that sprites are drawn from and works out which parts of each raster are
 * worth drawing. A texture either stands alone or takes a place on a shared page; in both cases
 * its storage comes first and its pixels follow in strips. A second pass over the same rows, top
 * first, gathers the visible bounds and the largest opaque rectangle, which are written to the
 * texture once the last row is in. All but that measuring needs the GL context current, and
 * uploads leave their texture bound.
 */
#include "backends/sdl/gl_objects.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

// The lambda captures nothing, so it converts to the plain function pointer that GlName stores.
GlName make_texture_name() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return {id, [](GLuint n) { glDeleteTextures(1, &n); }};
}

GlName make_buffer_name() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return {id, [](GLuint n) { glDeleteBuffers(1, &n); }};
}

GlName make_vertex_array_name() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return {id, [](GLuint n) { glDeleteVertexArrays(1, &n); }};
}

std::shared_ptr<Texture> make_texture(int width, int height) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (width <= 0 || height <= 0 || width > max_size || height > max_size) {
        SDL_Log("texture of %dx%d pixels cannot be uploaded (limit %d)", width, height, max_size);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = make_texture_name();
    tex->width = width;
    tex->height = height;
    glBindTexture(GL_TEXTURE_2D, tex->name.get());
    // GL's default minifying filter reads mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return tex;
}

// `pixels` points at row `first` itself, not at the top of the raster.
void upload_rows(const Texture& texture, const std::uint8_t* pixels, int first, int rows, int row_pixels) {
    glBindTexture(GL_TEXTURE_2D, texture.gl());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The stride also serves the one-pixel-wide uploads below: each step down skips a whole source
    // row, so a column can be read straight from the raster.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_pixels);
    const int w = texture.width, x = texture.x, y = texture.y + first;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (texture.page) {
        // The frame: the first and last columns beside themselves, and the top and bottom
        // rows (corners included) above and below.
        const std::size_t row_bytes = static_cast<std::size_t>(row_pixels) * 4;
        const std::uint8_t* last_column = pixels + static_cast<std::size_t>(w - 1) * 4;
        glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y, 1, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y, 1, rows, GL_RGBA, GL_UNSIGNED_BYTE, last_column);
        auto frame_row = [&](const std::uint8_t* row, int at) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, at, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, at, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x + w, at, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, row + static_cast<std::size_t>(w - 1) * 4);
        };
        if (first == 0) frame_row(pixels, texture.y - 1);
        // With height 10, a strip of 2 rows from row 8 ends the sprite: its second row is copied
        // to the line just below.
        if (first + rows == texture.height) frame_row(pixels + static_cast<std::size_t>(rows - 1) * row_bytes, texture.y + texture.height);
    }
    // Row length is context state; left set, it would skew later uploads that expect tightly
    // packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Atlas::set_raster_scale(float raster_scale) {
    // A scale of 2 exceeds 1.25 but not 2.5, so the factor is 2; a scale of 3 gives 4. Pages
    // already made keep their size.
    int factor = 1;
    while (factor < 4 && raster_scale > kScaleStep * static_cast<float>(factor)) factor *= 2;
    if (max_texture_side_ == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_side_);
    while (factor > 1 && kPageSide * factor > max_texture_side_) factor /= 2;
    page_side_ = kPageSide * factor;
}

std::shared_ptr<Texture> Atlas::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > max_side() || height > max_side()) return nullptr;
    const int w = width + 2, h = height + 2;  // with its frame
    // On success the page's cursor stands where the sprite goes. On a 2048 page with the cursor at
    // 2000, a framed width of 102 does not fit, so a new shelf starts below the current one.
    auto fits = [&](Page& p) {
        const int side = p.texture->width;
        if (*p.live == 0) p.shelf_y = p.shelf_h = p.cursor_x = 0;  // emptied: filled afresh
        if (w > side || h > side) return false;
        if (p.cursor_x + w > side) {
            p.shelf_y += p.shelf_h;
            p.shelf_h = 0;
            p.cursor_x = 0;
        }
        // Nothing lies below the current shelf yet, so it may still grow to take a taller sprite.
        return p.shelf_y + std::max(p.shelf_h, h) <= side;
    };
    Page* page = nullptr;
    for (Page& p : pages_)
        if (fits(p)) {
            page = &p;
            break;
        }
    if (page == nullptr) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) return nullptr;
        auto texture = make_texture(page_side_, page_side_);
        if (!texture) return nullptr;
        // The count is held by pointer so that sprites can still reach it after the vector moves
        // or drops its Page.
        pages_.push_back({std::move(texture), std::make_shared<int>(0)});
        page = &pages_.back();
    }
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    t->page = page->texture;
    t->x = page->cursor_x + 1;
    t->y = page->shelf_y + 1;
    const float side = static_cast<float>(page->texture->width);
    t->u0 = static_cast<float>(t->x) / side;
    t->v0 = static_cast<float>(t->y) / side;
    t->u1 = static_cast<float>(t->x + width) / side;
    t->v1 = static_cast<float>(t->y + height) / side;
    ++*page->live;
    // A shared_ptr runs its deleter even for a null pointer, so the count falls when the last copy
    // of the slot goes. The count is a plain int, so that must not race with other threads.
    t->slot = std::shared_ptr<void>(nullptr, [live = page->live](void*) { --*live; });
    page->cursor_x += w;
    page->shelf_h = std::max(page->shelf_h, h);
    return t;
}

void Atlas::drop_empty_pages() {
    std::erase_if(pages_, [](const Page& p) { return *p.live == 0; });
}

TexturePtr upload_rgba(const std::uint8_t* pixels, int width, int height, int row_pixels) {
    auto tex = make_texture(width, height);
    if (!tex) return tex;
    upload_rows(*tex, pixels, 0, height, row_pixels);
    RasterShape shape(width);
    shape.add_rows(pixels, height, row_pixels);
    shape.apply(*tex);
    return tex;
}

// x0_ starts one past the last column so that the first visible pixel lowers it. The members after
// width_ rely on it being initialised first.
RasterShape::RasterShape(int width) : width_(std::max(width, 0)), x0_(width_), heights_(static_cast<std::size_t>(width_), 0) {
    stack_.reserve(static_cast<std::size_t>(width_) + 1);
}

// Row number, column heights and bounds carry over between calls, so strips must arrive in order
// without gaps; how the raster is cut does not change the result.
void RasterShape::add_rows(const std::uint8_t* pixels, int rows, int row_pixels) {
    for (int r = 0; r < rows; ++r, ++row_) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(r) * row_pixels * 4;
        int first = -1, last = -1;
        bool any_opaque = false;
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t a = row[x * 4 + 3];
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
            if (a == 255) {
                ++heights_[static_cast<std::size_t>(x)];
                any_opaque = true;
            } else {
                heights_[static_cast<std::size_t>(x)] = 0;
                opaque_ = false;
            }
        }
        if (first >= 0) {
            x0_ = std::min(x0_, first);
            x1_ = std::max(x1_, last);
            if (y0_ < 0) y0_ = row_;
            y1_ = row_;
        }
        if (!any_opaque) continue;
        // The largest rectangle under this row's histogram: each column's bar, as wide as
        // the bars around it that are at least as tall.
        stack_.clear();
        // The extra step at width_ has height 0, which pops every column still waiting.
        for (int x = 0; x <= width_; ++x) {
            const int h = x < width_ ? heights_[static_cast<std::size_t>(x)] : 0;
            // Heights on the stack rise strictly, so a popped bar reaches left to just after the
            // new top and right to x - 1. For heights 1, 3, 3, 0, the second 3 is popped at x = 3
            // with left = 1: area 3 * 2 = 6.
            while (!stack_.empty() && heights_[static_cast<std::size_t>(stack_.back())] >= h) {
                const int top = heights_[static_cast<std::size_t>(stack_.back())];
                stack_.pop_back();
                const int left = stack_.empty() ? 0 : stack_.back() + 1;
                const long area = static_cast<long>(top) * (x - left);
                if (area > best_) {
                    best_ = area;
                    bx0_ = left;
                    bx1_ = x - 1;
                    by1_ = row_;
                    by0_ = row_ - top + 1;
                }
            }
            stack_.push_back(x);
        }
    }
}

void RasterShape::apply(Texture& t) const {
    t.opaque = opaque_ && row_ > 0 && width_ > 0;
    const float w = static_cast<float>(width_), h = static_cast<float>(row_);
    if (t.opaque || width_ == 0 || row_ == 0) {
        // The default rectangle is the whole quad; an opaque raster needs no core, since all of it
        // is drawn unblended.
        t.drawn = {};
        t.core = {0, 0, 0, 0};
        return;
    }
    // Pixel columns [c0, c1) and rows [r0, r1) (top first) to the unit quad (y up).
    auto rect = [&](int c0, int r0, int c1, int r1) {
        // Rows count down while y runs up, so the lower row edge r1 gives y0. In a raster 100 wide
        // and high, columns 25 to 75 and rows 0 to 50 become x -0.25 to 0.25, y 0 to 0.5.
        return UnitRect{static_cast<float>(c0) / w - 0.5f, 0.5f - static_cast<float>(r1) / h,
                        static_cast<float>(c1) / w - 0.5f, 0.5f - static_cast<float>(r0) / h};
    };
    if (y0_ < 0) {
        t.drawn = {0, 0, 0, 0};  // nothing shows
    } else {
        // A filtered sample reads the texels within half a pixel of it: a pixel's margin
        // keeps every sample that could read a visible texel.
        t.drawn = rect(std::max(x0_ - 1, 0), std::max(y0_ - 1, 0), std::min(x1_ + 2, width_), std::min(y1_ + 2, row_));
    }
    // Inside the opaque rectangle less a pixel's margin, every sample reads opaque texels.
    const int c0 = bx0_ + 1, c1 = bx1_, r0 = by0_ + 1, r1 = by1_;
    // The inclusive far edges are used as exclusive ones, which takes the margin off that side:
    // opaque columns 10 to 49 leave [11, 49), 38 columns.
    const long pixels = static_cast<long>(c1 - c0) * (r1 - r0);
    // Both sides are tested because two negative ones would multiply to a positive count. In a
    // 100x100 sprite the share asks for 1500 pixels, so a 40x40 core passes and a 35x35 one does
    // not.
    if (c1 > c0 && r1 > r0 && pixels >= kMinCorePixels && static_cast<float>(pixels) >= kMinCoreShare * w * h)
        t.core = rect(c0, r0, c1, r1);
    else
        t.core = {0, 0, 0, 0};
}

}  // namespace engine::sdl
