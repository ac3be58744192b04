/*
 * Folds SDL events one at a time into an InputState, keeping between events which fingers are
 * down, which one drives the pointer, and the pause flags. begin_frame goes before a frame's
 * events, since positions are scaled by the sizes it stores and a postponed escape release is
 * applied there. handle then routes each event: finger events go on to finger, and a pause ends in
 * cancel_touches. While a finger drives the pointer, mouse events leave it alone.
 */
#include "backends/sdl/sdl_input.h"

#include <algorithm>
#include <utility>

namespace engine::sdl {
namespace {

// An id can appear twice in one frame, when a finger lifts and the next one down reuses its id, so
// finished entries are skipped. The pointer holds only until touches next grows.
Touch* live_touch(InputState& in, int id) {
    for (auto& t : in.touches) {
        if (t.finger_id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    }
    return nullptr;
}

}  // namespace

void SdlInput::begin_frame(InputState& in, float drawable_w, float drawable_h, float scale_x, float scale_y) {
    in.begin_frame();
    if (std::exchange(release_escape_, false)) in.escape_held = false;
    w_ = drawable_w;
    h_ = drawable_h;
    sx_ = scale_x;
    sy_ = scale_y;
    in.window_w = drawable_w;
    in.window_h = drawable_h;
}

int SdlInput::finger_index(SDL_FingerID id) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i].sdl_id == id) return static_cast<int>(i);
    }
    return -1;
}

void SdlInput::finger(const SDL_TouchFingerEvent& f, Uint32 type, InputState& in) {
    // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1280 is 640.
    const Vec2 pos{f.x * w_, f.y * h_};
    in.multi_touch = true;
    int index = finger_index(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (index >= 0) return;  // a repeated down for a finger we track
        // With ids 0 and 2 held, the new finger gets 1.
        int id = 0;  // the lowest id not held by another finger
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& g) { return g.id == id; })) ++id;
        fingers_.push_back({f.fingerId, id});
        in.touches.push_back({id, pos, TouchPhase::Began});
        // A finger landing while the pointer is held, by mouse or finger, is only a touch. It does
        // not take over later either: the next finger to go down does.
        if (!primary_is_finger_ && !in.pointer_held) {
            primary_is_finger_ = true;
            primary_finger_ = f.fingerId;
            in.pointer = pos;
            in.pointer_down = in.pointer_held = true;
        }
        return;
    }
    if (index < 0) return;  // motion or lift of a finger we never saw go down
    const int id = fingers_[static_cast<std::size_t>(index)].id;
    Touch* t = live_touch(in, id);
    if (t == nullptr) {
        in.touches.push_back({id, pos, TouchPhase::Moved});
        t = &in.touches.back();
    }
    t->position = pos;
    const bool primary = primary_is_finger_ && primary_finger_ == f.fingerId;
    if (primary) in.pointer = pos;
    if (type == SDL_FINGERMOTION) {
        // Began is kept, so a finger that lands and moves in one frame still shows as new, at its
        // latest position.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        return;
    }
    t->phase = TouchPhase::Ended;
    fingers_.erase(fingers_.begin() + index);
    if (primary) {
        primary_is_finger_ = false;
        in.pointer_up = true;
        in.pointer_held = false;
    }
}

// Forgetting the fingers makes finger ignore their later motion and lifts. The up edge is raised
// only if the pointer was held, so a second call adds none.
void SdlInput::cancel_touches(InputState& in) {
    for (auto& t : in.touches) {
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Cancelled;
    }
    fingers_.clear();
    if (in.pointer_held) {
        in.pointer_held = false;
        in.pointer_up = true;
    }
    primary_is_finger_ = false;
}

void SdlInput::handle(const SDL_Event& e, InputState& in) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || primary_is_finger_) break;
            // Mouse positions are in window coordinates: at a scale of 2, x = 100 becomes 200, in
            // the same pixels as the fingers.
            in.pointer = {static_cast<float>(e.motion.x) * sx_, static_cast<float>(e.motion.y) * sy_};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches already come as fingers; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || primary_is_finger_) break;
            in.pointer = {static_cast<float>(e.button.x) * sx_, static_cast<float>(e.button.y) * sy_};
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                in.pointer_down = in.pointer_held = true;
            } else if (in.pointer_held) {
                in.pointer_up = true;
                in.pointer_held = false;
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // touch copies of the mouse
            finger(e.tfinger, e.type, in);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.scancode != SDL_SCANCODE_ESCAPE && e.key.keysym.scancode != SDL_SCANCODE_AC_BACK) break;
            if (e.type == SDL_KEYDOWN) {
                // Key repeats keep escape held without a new down edge.
                if (!e.key.repeat) in.escape_down = true;
                in.escape_held = true;
                // For down, up, down within one frame, this drops the postponed release, so the
                // key stays held into the next.
                release_escape_ = false;
            } else if (in.escape_down) {
                // Pressed and let go within one frame (a quick tap, or a page that hands
                // both keys over at once): held for this frame, so that what asks for the
                // key held, not only pressed, sees it too; let go at the next.
                release_escape_ = true;
            } else {
                in.escape_held = false;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                default: break;
            }
            // Checked after the flags change, so the event that starts a pause cancels too. Focus
            // gained while still minimised remains paused.
            if (paused()) cancel_touches(in);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            background_ = true;
            cancel_touches(in);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
        case SDL_APP_TERMINATING: quit_ = true; break;
        default: break;
    }
}

}  // namespace engine::sdl
