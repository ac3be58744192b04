// The backend around the renderer: clock, pause on focus loss, quit, frame read-back.
#include "render_fixture.h"

namespace engine::sdl::test {
namespace {

// Feeds hand-made SDL events to the backend and checks that poll() turns them into pause, resume
// and quit, that the clock follows, and that a frame can be read back only after a render. A
// pushed event waits in SDL's queue until poll() takes it, so each push is followed by a poll
// before its effect is checked.
void push_window_event(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST_F(RenderTest, ClockGivesRealTimeUnclampedAndStopsGameTimeWhilePaused) {
    InputState in;
    ASSERT_TRUE(backend_->poll(in));
    EXPECT_EQ(in.window_w, 1280);
    EXPECT_EQ(in.window_h, 800);

    // This result is dropped: the call only sets the starting point, so that the next one measures
    // the 30 ms delay and not the set-up before it.
    backend_->advance_time();
    SDL_Delay(30);
    FrameTiming t = backend_->advance_time();
    // The bound is below the 30 ms asked for to allow for timer grain; there is no upper bound,
    // since a busy machine may sleep longer.
    EXPECT_GE(t.real_dt, 0.025f);
    EXPECT_EQ(t.dt, t.real_dt);

    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(backend_->poll(in));
    EXPECT_TRUE(backend_->paused());
    SDL_Delay(30);
    t = backend_->advance_time();
    EXPECT_EQ(t.dt, 0);
    EXPECT_GE(t.real_dt, 0.025f);

    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(backend_->poll(in));
    EXPECT_FALSE(backend_->paused());
    SDL_Delay(300);  // a long frame comes through whole
    t = backend_->advance_time();
    EXPECT_GE(t.dt, 0.29f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(backend_->poll(in));
}

TEST_F(RenderTest, AFreshBackendHasNoFrameUntilItRendersOne) {
    SdlBackend small(hidden_window(root_, 320, 200));
    EXPECT_FALSE(small.read_frame().has_value());
    small.set_cursor_visible(false);
    small.set_cursor_visible(true);
    small.preload_sprites(shown({"white", "circle", "missing"}));
    DrawList f = empty_frame();
    f.camera.background = {0, 1, 0, 1};
    small.render(f);
    const auto img = small.read_frame();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, small.pixel_width());
    EXPECT_EQ(img->height, small.pixel_height());
    EXPECT_TRUE(near(pixel(*img, img->width / 2, img->height / 2), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace engine::sdl::test
