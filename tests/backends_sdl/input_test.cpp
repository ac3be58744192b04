// SDL events to InputState, fed by hand-made events (no window needed).
#include <gtest/gtest.h>

#include "backends/sdl/sdl_input.h"

namespace engine::sdl {
namespace {

SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // A high-DPI window: 640x400 window coordinates, 1280x800 drawable pixels.
    void frame(std::initializer_list<SDL_Event> events) {
        input.begin_frame(state, 1280, 800, 2, 2);
        for (const SDL_Event& e : events) input.handle(e, state);
    }
    SdlInput input;
    InputState state;
};

TEST_F(SdlInputTest, MouseButtonDrivesThePointerInDrawablePixels) {
    frame({mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50)});
    EXPECT_TRUE(state.pointer_down);
    EXPECT_TRUE(state.pointer_held);
    EXPECT_EQ(state.pointer, (Vec2{200, 100}));
    EXPECT_EQ(state.window_w, 1280);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 150;
    move.motion.y = 60;
    frame({move});
    EXPECT_FALSE(state.pointer_down);
    EXPECT_TRUE(state.pointer_held);
    EXPECT_EQ(state.pointer, (Vec2{300, 120}));

    frame({mouse_button(SDL_MOUSEBUTTONUP, 150, 60)});
    EXPECT_TRUE(state.pointer_up);
    EXPECT_FALSE(state.pointer_held);
    frame({});
    EXPECT_FALSE(state.pointer_up);

    // A click within one frame shows both edges; other buttons and touch copies do nothing.
    frame({mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1), mouse_button(SDL_MOUSEBUTTONUP, 1, 1)});
    EXPECT_TRUE(state.pointer_down && state.pointer_up && !state.pointer_held);
    frame({mouse_button(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),
           mouse_button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(state.pointer_down);
    EXPECT_FALSE(state.multi_touch);
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithPhasesAndSmallIds) {
    const SDL_FingerID a = 9001, b = 42, c = 7;
    frame({finger(SDL_FINGERDOWN, a, 0.5f, 0.5f)});
    ASSERT_EQ(state.touches.size(), 1u);
    EXPECT_EQ(state.touches[0].finger_id, 0);
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(state.touches[0].position, (Vec2{640, 400}));
    EXPECT_TRUE(state.multi_touch);
    EXPECT_TRUE(state.pointer_down);  // the first finger is the pointer
    EXPECT_EQ(state.pointer, (Vec2{640, 400}));

    frame({finger(SDL_FINGERDOWN, b, 0.25f, 0.25f), finger(SDL_FINGERMOTION, a, 0.75f, 0.5f)});
    ASSERT_EQ(state.touches.size(), 2u);
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(state.touches[1].finger_id, 1);
    EXPECT_EQ(state.touches[1].phase, TouchPhase::Began);
    EXPECT_FALSE(state.pointer_down);  // a second finger does not press again
    EXPECT_EQ(state.pointer, (Vec2{960, 400}));

    frame({finger(SDL_FINGERUP, a, 0.75f, 0.5f)});
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(state.touches[1].phase, TouchPhase::Stationary);
    EXPECT_TRUE(state.pointer_up);

    // Ended touches go. With the pointer free again the next new finger (taking the freed
    // id 0) drives it; the finger that was already down does not move it.
    frame({finger(SDL_FINGERDOWN, c, 0.1f, 0.1f), finger(SDL_FINGERMOTION, b, 0.375f, 0.375f)});
    ASSERT_EQ(state.touches.size(), 2u);
    EXPECT_EQ(state.touches[1].finger_id, 0);
    EXPECT_TRUE(state.pointer_down);
    EXPECT_NEAR(state.pointer.x, 128, 1e-3f);
    EXPECT_NEAR(state.pointer.y, 80, 1e-3f);
    EXPECT_EQ(state.touches[0].position, (Vec2{480, 300}));
}

TEST_F(SdlInputTest, TapWithinOneFrameEndsTheTouchAndClicks) {
    frame({finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    ASSERT_EQ(state.touches.size(), 1u);
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(state.pointer_down && state.pointer_up && !state.pointer_held);
    frame({});
    EXPECT_TRUE(state.touches.empty());
}

TEST_F(SdlInputTest, EscapeAndBackKeyAreEscapeWithoutRepeats) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        frame({key(SDL_KEYDOWN, code)});
        EXPECT_TRUE(state.escape_down && state.escape_held);
        frame({key(SDL_KEYDOWN, code, true)});
        EXPECT_FALSE(state.escape_down);
        EXPECT_TRUE(state.escape_held);
        frame({key(SDL_KEYUP, code)});
        EXPECT_FALSE(state.escape_held);
    }
    frame({key(SDL_KEYDOWN, SDL_SCANCODE_A)});
    EXPECT_FALSE(state.escape_down);
}

TEST_F(SdlInputTest, QuitIsReported) {
    frame({});
    EXPECT_FALSE(input.quit_requested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    frame({quit});
    EXPECT_TRUE(input.quit_requested());
}

TEST_F(SdlInputTest, LosingFocusOrGoingAwayPausesAndCancelsPresses) {
    struct Case {
        const char* name;
        SDL_Event away, back;
    };
    SDL_Event bg{}, fg{};
    bg.type = SDL_APP_DIDENTERBACKGROUND;
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    const Case cases[] = {
        {"focus", window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"minimise", window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
        {"background", bg, fg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
        EXPECT_FALSE(input.paused());
        frame({c.away});
        EXPECT_TRUE(input.paused());
        ASSERT_EQ(state.touches.size(), 1u);
        EXPECT_EQ(state.touches[0].phase, TouchPhase::Cancelled);
        EXPECT_TRUE(state.pointer_up);
        EXPECT_FALSE(state.pointer_held);
        frame({c.back});
        EXPECT_FALSE(input.paused());
        EXPECT_TRUE(state.touches.empty());
        // The cancelled finger lifting later is ignored.
        frame({finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
        EXPECT_FALSE(state.pointer_up);
    }
}

// A tap of the back key whose press and release reach one frame (a page hands both over
// at once) counts as a press held for that frame: the menu's exit question asks for the key
// held. It is let go at the next frame, and a key held on is not.
TEST_F(SdlInputTest, EscapeTappedWithinOneFrameIsHeldForThatFrame) {
    frame({key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(state.escape_down && state.escape_held);
    frame({});
    EXPECT_FALSE(state.escape_down || state.escape_held);

    frame({key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), key(SDL_KEYUP, SDL_SCANCODE_AC_BACK),
           key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)});
    frame({});
    EXPECT_TRUE(state.escape_held) << "pressed again in the same frame: still held";
}

}  // namespace
}  // namespace engine::sdl
