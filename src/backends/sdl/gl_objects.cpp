#include "backends/sdl/gl_objects.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return tex;
}

bool rows_opaque(const std::uint8_t* pixels, int width, int rows, int row_pixels) {
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * row_pixels * 4;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

bool upload_rows(const Texture& texture, const std::uint8_t* pixels, int first, int rows, int row_pixels) {
    glBindTexture(GL_TEXTURE_2D, texture.gl());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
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
        if (first + rows == texture.height) frame_row(pixels + static_cast<std::size_t>(rows - 1) * row_bytes, texture.y + texture.height);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return rows_opaque(pixels, texture.width, rows, row_pixels);
}

std::shared_ptr<Texture> Atlas::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const int w = width + 2, h = height + 2;  // with its frame
    auto fits = [&](Page& p) {
        if (*p.live == 0) p.shelf_y = p.shelf_h = p.cursor_x = 0;  // emptied: filled afresh
        if (p.cursor_x + w > kPageSide) {
            p.shelf_y += p.shelf_h;
            p.shelf_h = 0;
            p.cursor_x = 0;
        }
        return p.shelf_y + std::max(p.shelf_h, h) <= kPageSide;
    };
    Page* page = nullptr;
    for (Page& p : pages_)
        if (fits(p)) {
            page = &p;
            break;
        }
    if (page == nullptr) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) return nullptr;
        auto texture = make_texture(kPageSide, kPageSide);
        if (!texture) return nullptr;
        pages_.push_back({std::move(texture), std::make_shared<int>(0)});
        page = &pages_.back();
    }
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    t->page = page->texture;
    t->x = page->cursor_x + 1;
    t->y = page->shelf_y + 1;
    const float side = static_cast<float>(kPageSide);
    t->u0 = static_cast<float>(t->x) / side;
    t->v0 = static_cast<float>(t->y) / side;
    t->u1 = static_cast<float>(t->x + width) / side;
    t->v1 = static_cast<float>(t->y + height) / side;
    ++*page->live;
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
    if (tex) tex->opaque = upload_rows(*tex, pixels, 0, height, row_pixels);
    return tex;
}

}  // namespace engine::sdl
