// The desktop (and Android-ready) backend: an SDL2 window with an OpenGL ES 3.0 context,
// the GL sprite renderer, SDL input, SDL2_mixer sound and a real-time clock.
#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/gl_renderer.h"
#include "backends/sdl/host.h"
#include "backends/sdl/raster_cache.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sprite_store.h"
#include "backends/sdl/text_cache.h"
#include "platform/backend.h"

namespace engine {

struct SdlBackendOptions {
    int width = 1280;   // window size in window coordinates
    int height = 800;
    bool fullscreen = false;  // desktop-sized fullscreen
    bool hidden = false;      // never shown (render tests, tools)
    bool vsync = true;
    bool audio = true;        // open the audio device
    // With `audio` off: open it after all once a sound is played at a volume above 0.
    bool audio_when_heard = false;
    std::filesystem::path icon;  // PNG of the window's icon; empty for none
    std::string window_class;    // the X11 / Wayland class; empty: SDL's (the program's name)
    std::string title = "Tovrin Nail Spa";
    // Where rasterised sprites and the linked sprite shaders are kept between runs; empty for
    // none. A browser's files live in memory for one visit only, where a cache would hold
    // every raster twice (and WebGL hands out no linked programs).
    std::filesystem::path raster_cache = sdl::default_raster_cache();
    std::filesystem::path program_cache = sdl::default_program_cache();
#ifdef NAILSPA_CONTENT_DIR
    std::filesystem::path content_root = NAILSPA_CONTENT_DIR;
#else
    std::filesystem::path content_root = "content";
#endif
#ifdef NAILSPA_FONT
    std::string font_path = NAILSPA_FONT;
#else
    std::string font_path;
#endif
};

namespace sdl {

// SDL's video subsystem, the window and its GL context, released in reverse order.
class GlWindow {
public:
    explicit GlWindow(const SdlBackendOptions& options);  // throws std::runtime_error
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    SDL_Window* get() const { return window_; }
    // Makes this window's context current again (another window may have taken over).
    void make_current() const;
    void drawable_size(int& w, int& h) const;
    // True when vsync was asked for and is not available: the clock then paces frames.
    bool needs_pacing() const { return needs_pacing_; }
    // How long starting SDL video and opening the window and its context took.
    double open_ms() const { return open_ms_; }

private:
    bool video_ = false;
    double open_ms_ = 0;
    bool needs_pacing_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace sdl

class SdlBackend final : public Backend {
public:
    // Milliseconds the start-up steps took, for the start-up benchmark's breakdown.
    struct StartupTimes {
        double window_ms = 0;   // SDL video, the window and its GL context
        double backend_ms = 0;  // the rest of the backend: sprite workers, shaders, input, sound
        double draw_ms = 0;     // drawing the first frame (its GL pipeline, sprite uploads)
        double swap_ms = 0;     // presenting it (software GL rasterises here)
    };

    explicit SdlBackend(const SdlBackendOptions& options = {});  // throws std::runtime_error without a display
    ~SdlBackend() override;

    bool poll(InputState& input) override;
    FrameTiming advance_time() override;
    void render(const DrawList& frame) override;
    std::optional<Image> read_frame() override;
    void keep_next_frame() override { keep_next_ = true; }
    void preload_sprites(const std::vector<SpriteUse>& sprites) override;
    void set_image_sprite(const std::string& name, const Image& image) override;
    sdl::SdlAudio& audio() override { return audio_; }
    void set_cursor_visible(bool visible) override;

    const sdl::SpriteStore& sprite_store() const { return sprites_; }
    const sdl::TextCache& text_cache() const { return texts_; }
    // Draw calls and sprites of the frame last rendered.
    sdl::FrameStats last_frame_stats() const { return renderer_.last_frame_stats(); }
    sdl::GlRenderer& renderer() { return renderer_; }
    // The drawable size in pixels.
    int pixel_width() const;
    int pixel_height() const;
    bool paused() const override { return input_.paused(); }
    // Frames drawn and presented since the window opened.
    long frames_presented() const { return presented_; }
    const StartupTimes& startup_times() const { return startup_; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point began_ = Clock::now();  // first: taken before the window opens
    sdl::GlWindow window_;
    sdl::SpriteStore sprites_;
    sdl::TextCache texts_;
    sdl::GlRenderer renderer_;
    sdl::SdlInput input_;
    sdl::SdlAudio audio_;
    bool was_paused_ = false;
    bool keep_next_ = false;
    std::optional<Image> kept_;  // pixels of the last rendered frame, when asked for
    std::uint64_t last_counter_ = 0;
    // Without vsync (virtual displays, some drivers) frames are paced to this rate: the
    // game's per-frame fades and steps are made for about 60 frames a second.
    static constexpr double kPacedFps = 60.0;
    int rendered_w_ = 0, rendered_h_ = 0;
    long presented_ = 0;
    StartupTimes startup_;
};

}  // namespace engine
