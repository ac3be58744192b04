// Build tool: renders the game's SVG icon as a square PNG of a given size, with the same
// SVG rasteriser the game draws its sprites with.
//   nailspa-render-icon ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstring>
#include <iostream>

#include "platform/services/files.h"
#include "platform/services/png_codec.h"

int main(int argc, char** argv) {
    int size = 0;
    if (argc != 4 || std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), size).ec != std::errc() || size < 8 || size > 4096) {
        std::cerr << "usage: nailspa-render-icon ICON.svg SIZE OUT.png\n";
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* drawn = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;  // R,G,B,A bytes
    SDL_FreeSurface(drawn);
    if (!rgba) {
        std::cerr << argv[1] << ": cannot render: " << SDL_GetError() << '\n';
        return 1;
    }
    engine::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.rgba[std::size_t(y) * image.width * 4], static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(image.width) * 4);
    }
    SDL_FreeSurface(rgba);
    auto png = engine::encode_png(image, 9);
    const std::string problem = png.ok() ? engine::write_file_atomic(argv[3], png.value) : png.error;
    if (!problem.empty()) {
        std::cerr << argv[3] << ": " << problem << '\n';
        return 1;
    }
    return 0;
}
