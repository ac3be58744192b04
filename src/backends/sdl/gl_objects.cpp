#include "backends/sdl/gl_objects.h"

#include <SDL.h>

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
    glBindTexture(GL_TEXTURE_2D, texture.name.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_pixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return rows_opaque(pixels, texture.width, rows, row_pixels);
}

TexturePtr upload_rgba(const std::uint8_t* pixels, int width, int height, int row_pixels) {
    auto tex = make_texture(width, height);
    if (tex) tex->opaque = upload_rows(*tex, pixels, 0, height, row_pixels);
    return tex;
}

}  // namespace engine::sdl
