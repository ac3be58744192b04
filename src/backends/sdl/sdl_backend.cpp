#include "backends/sdl/sdl_backend.h"

#include <utility>

#include <SDL_image.h>

#include <cstdlib>

#include "platform/render/viewport.h"

#include <stdexcept>
#include <string>
#include <thread>

namespace engine {
namespace {
double ms_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

namespace sdl {

GlWindow::GlWindow(const SdlBackendOptions& options) {
    const auto began = std::chrono::steady_clock::now();
    // Touches arrive as finger events; SDL's mouse copies of them are not wanted, nor touch
    // copies of the mouse. On Android the back key must reach the game.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // No SDL_HINT_VIDEO_X11_FORCE_EGL: Mesa's GLX offers ES contexts
    // (GLX_EXT_create_context_es2_profile), also under Xvfb, and where GLX lacks them SDL
    // switches to EGL by itself.

    // The window's class names its desktop entry, so a dock shows the game's own launcher
    // and icon; read by SDL's X11 and Wayland drivers when video starts. One set by the
    // user is kept.
    if (!options.window_class.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.window_class.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.window_class.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
    video_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the renderer's hidden-layer rejection
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = options.width, height = options.height;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made the desktop's size from the start: an X server without a window manager
        // leaves the window as it was made, while SDL counts it the desktop's size, and the
        // frame would be drawn larger than the window.
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_ == nullptr) {
        const std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("SDL window: " + err);
    }
    if (!options.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            SDL_Log("window icon %s: %s", options.icon.c_str(), IMG_GetError());
        }
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        const std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("OpenGL ES 3.0 context: " + err);
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        SDL_Log("vsync not available: %s; frames are paced by the clock", SDL_GetError());
    }
    needs_pacing_ = options.vsync && SDL_GL_GetSwapInterval() == 0;
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < 8) SDL_Log("only %d stencil bits; sprite masks may not clip", stencil);
    open_ms_ = ms_since(began);
}

GlWindow::~GlWindow() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlWindow::make_current() const {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlWindow::drawable_size(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

}  // namespace sdl

SdlBackend::SdlBackend(const SdlBackendOptions& options)
    : window_(options),
      sprites_((sdl::tune_allocator_for_rasters(), options.content_root), options.raster_cache),
      texts_(options.font_path),
      renderer_(options.program_cache),
      audio_(options.content_root, options.audio, options.audio_when_heard) {
    // Until the first frame tells the real camera, preloads rasterise for the default one.
    int w = 0, h = 0;
    window_.drawable_size(w, h);
    const CameraView cam;
    const Viewport vp = Viewport::fit(cam, static_cast<float>(w), static_cast<float>(h));
    sprites_.set_raster_scale(vp.h / (2 * cam.ortho_size) / 100.0f);
    startup_.window_ms = window_.open_ms();
    startup_.backend_ms = ms_since(began_) - startup_.window_ms;
}

// The GL objects go before the context: members are destroyed in reverse order and the
// window (holding the context) is the first member.
SdlBackend::~SdlBackend() { window_.make_current(); }

int SdlBackend::pixel_width() const {
    int w = 0, h = 0;
    window_.drawable_size(w, h);
    return w;
}

int SdlBackend::pixel_height() const {
    int w = 0, h = 0;
    window_.drawable_size(w, h);
    return h;
}

bool SdlBackend::poll(InputState& input) {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    window_.drawable_size(dw, dh);
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    input_.begin_frame(input, static_cast<float>(dw), static_cast<float>(dh), sx, sy);

    SDL_Event e;
    // While paused nothing is drawn: sleep until the next event rather than spin (where the
    // platform's loop may block).
    if (input_.paused() && sdl::wait_for_event(e)) input_.handle(e, input);
    while (SDL_PollEvent(&e) != 0) input_.handle(e, input);

    if (input_.paused() != was_paused_) {
        was_paused_ = input_.paused();
        audio_.pause_all(was_paused_);
    }
    audio_.update();
    return !input_.quit_requested();
}

FrameTiming SdlBackend::advance_time() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (window_.needs_pacing() && last_counter_ != 0 && !input_.paused()) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const auto frame = static_cast<std::uint64_t>(freq / kPacedFps);
        const std::uint64_t due = last_counter_ + frame;
        // Without vsync the thread sleeps out the rest of the frame (the system timer is
        // good to a fraction of a millisecond); it never spins, which would take a core
        // from the software GL's own threads.
        if (now < due) {
            std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(due - now) / freq));
            now = SDL_GetPerformanceCounter();
        }
    }
    FrameTiming t;
    if (last_counter_ != 0) {
        t.real_dt = static_cast<float>(static_cast<double>(now - last_counter_) /
                                       static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    last_counter_ = now;
    // No clamp: a long frame (the app coming back) comes through as it was.
    t.dt = input_.paused() ? 0.0f : t.real_dt;
    return t;
}

void SdlBackend::render(const DrawList& frame) {
    const auto began = Clock::now();
    window_.make_current();
    window_.drawable_size(rendered_w_, rendered_h_);
    renderer_.render(frame, rendered_w_, rendered_h_, sprites_, texts_);
    kept_.reset();
    if (std::exchange(keep_next_, false)) kept_ = renderer_.read_pixels();
    texts_.end_frame();
    const auto drawn = Clock::now();
    SDL_GL_SwapWindow(window_.get());
    if (presented_++ == 0) {
        startup_.draw_ms = std::chrono::duration<double, std::milli>(drawn - began).count();
        startup_.swap_ms = ms_since(drawn);
    }
    // Sprites prepared in the background go up a few at a time, after the frame is shown.
    sprites_.end_frame();
}

std::optional<Image> SdlBackend::read_frame() {
    int w = 0, h = 0;
    window_.drawable_size(w, h);
    if (w != rendered_w_ || h != rendered_h_) return std::nullopt;  // resized since; the next frame will do
    if (kept_) return std::exchange(kept_, std::nullopt);
    window_.make_current();
    return renderer_.read_back();
}

void SdlBackend::preload_sprites(const std::vector<SpriteUse>& sprites) {
    window_.make_current();
    sprites_.preload(sprites);
    audio_.release_unused();
    sdl::return_freed_memory();  // what the last scene freed
}

void SdlBackend::set_image_sprite(const std::string& name, const Image& image) {
    window_.make_current();
    sprites_.set_image(name, image);
}

void SdlBackend::set_cursor_visible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace engine
