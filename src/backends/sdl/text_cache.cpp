/*
 * Renders text into textures and keeps them for later frames, along with the open fonts and the
 * sizes fitted_size has worked out. get looks for a finished texture first, and only on a miss
 * opens a font, renders, converts the pixels to RGBA and uploads them. Fonts and textures are
 * stamped with frame_ on use, and end_frame advances it, so ageing depends on that call coming
 * once per frame.
 */
#include "backends/sdl/text_cache.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

TextCache::TextCache(std::string font_path) : font_path_(std::move(font_path)) {
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) SDL_Log("SDL_ttf: cannot initialise: %s; texts will not be drawn", TTF_GetError());
}

TextCache::~TextCache() {
    // Fonts must be closed while SDL_ttf is still running, so the maps are emptied before TTF_Quit
    // and not left to member destruction.
    entries_.clear();
    fonts_.clear();
    if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixel_size) {
    // One failed open sets font_failed_ for good, after which even sizes already open give null.
    // The pointer returned stays owned by fonts_, and a later call for another size may close it,
    // so it must not be stored.
    if (!ttf_ready_ || font_failed_) return nullptr;
    auto it = fonts_.find(pixel_size);
    if (it != fonts_.end()) {
        it->second.last_used = frame_;
        return it->second.font.get();
    }
    FontPtr f(TTF_OpenFont(font_path_.c_str(), pixel_size));
    if (!f) {
        SDL_Log("font %s: cannot open: %s; texts will not be drawn", font_path_.c_str(), TTF_GetError());
        font_failed_ = true;
        return nullptr;
    }
    // A text that grows or shrinks asks for many sizes; keep only the recent few open.
    if (fonts_.size() >= kMaxFonts) {
        fonts_.erase(std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.last_used < b.second.last_used;
        }));
    }
    return fonts_.emplace(pixel_size, Font{std::move(f), frame_}).first->second.font.get();
}

TexturePtr TextCache::get(const std::string& text, int pixel_size, int wrap_px, TextAlign align) {
    if (text.empty() || pixel_size < 1 || pixel_size > kMaxPixelSize) return nullptr;
    Key key{text, pixel_size, wrap_px, align};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.last_used = frame_;
        return it->second.texture;
    }
    TTF_Font* f = font(pixel_size);
    if (f == nullptr) return nullptr;
    // Alignment is state of the font, shared by all texts of this size, so it is set before each
    // render.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrap_px));
    TexturePtr texture;
    if (raw != nullptr) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)) {
            texture = upload_rgba(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(raw);
    } else {
        SDL_Log("text \"%s\": cannot render: %s", text.c_str(), TTF_GetError());
    }
    // Failures are cached too, so a bad text is not retried every frame.
    if (entries_.size() >= kMaxEntries) {
        entries_.erase(std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.last_used < b.second.last_used;
        }));
    }
    entries_.emplace(std::move(key), Entry{texture, frame_});
    return texture;
}

int TextCache::fitted_size(const std::string& text, int pixel_size, int wrap_px, int box_h) {
    pixel_size = std::min(pixel_size, kMaxPixelSize);
    if (text.empty() || pixel_size <= kMinFitSize) return pixel_size;
    const auto key = std::make_tuple(text, pixel_size, wrap_px, box_h);
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    int size = pixel_size;
    // Each try is about a tenth smaller: 40, 36, 32, 28, 25, 22, 19, 17, 15, 13, 11, then 10,
    // where the loop ends without measuring. A missing font or failed render also ends it, and the
    // size reached is remembered.
    for (; size > kMinFitSize; size = std::max(kMinFitSize, size * 9 / 10)) {
        TTF_Font* f = font(size);
        if (f == nullptr) break;
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap_px));
        if (s == nullptr) break;
        const bool fits = s->h <= box_h && (wrap_px <= 0 || s->w <= wrap_px);
        SDL_FreeSurface(s);
        if (fits) break;
    }
    if (fitted_.size() >= kMaxEntries) fitted_.clear();
    fitted_.emplace(key, size);
    return size;
}

bool TextCache::provides(char32_t c) {
    TTF_Font* f = font(24);
    return f != nullptr && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

void TextCache::end_frame() {
    ++frame_;
    // An entry last used in frame 100 survives while frame_ is at most 160 and goes when it
    // becomes 161.
    std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.last_used > kKeepFrames; });
}

}  // namespace engine::sdl
