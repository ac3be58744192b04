// Text rendered with SDL2_ttf into white-on-transparent textures, cached by text, pixel
// size, wrap width and alignment; the renderer tints them. Entries not used for a while
// are dropped so changing texts do not pile up, and both the textures and the fonts open
// at one size each are bounded in number (least recently used go first).
#pragma once
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "backends/sdl/gl_objects.h"
#include "platform/render/draw_list.h"

namespace engine::sdl {

class TextCache {
public:
    explicit TextCache(std::string font_path);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Null if the text is empty, the size unusable or the font missing (logged once).
    TexturePtr get(const std::string& text, int pixel_size, int wrap_px, TextAlign align);
    // The largest pixel size, at most `pixel_size`, at which `text` wrapped at `wrap_px` fits
    // `box_h` pixels high and `wrap_px` wide (a longer translation shrinks into its box);
    // kMinFitSize when even that does not fit.
    int fitted_size(const std::string& text, int pixel_size, int wrap_px, int box_h);
    static constexpr int kMinFitSize = 10;
    // True when the font has a glyph for the character (false without a font).
    bool provides(char32_t c);
    // Drops entries unused for kKeepFrames frames.
    void end_frame();

    std::size_t entry_count() const { return entries_.size(); }
    std::size_t font_count() const { return fonts_.size(); }

    static constexpr int kKeepFrames = 60;
    static constexpr int kMaxPixelSize = 512;
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::size_t kMaxFonts = 6;

private:
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
    using Key = std::tuple<std::string, int, int, TextAlign>;
    struct Entry {
        TexturePtr texture;
        long last_used = 0;
    };

    TTF_Font* font(int pixel_size);

    std::string font_path_;
    bool ttf_ready_ = false;
    bool font_failed_ = false;
    long frame_ = 0;
    struct Font {
        FontPtr font;
        long last_used = 0;
    };
    std::map<int, Font> fonts_;
    std::map<Key, Entry> entries_;
    std::map<std::tuple<std::string, int, int, int>, int> fitted_;
};

}  // namespace engine::sdl
