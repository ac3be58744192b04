// No window, no sound device, no GPU: a deterministic clock, scripted input, and a
// flat-colour software rendering of each frame (every sprite and interface image as a
// tinted quad, texts as their box) so captures and pixel checks work without a display.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/audio/null_audio.h"
#include "platform/backend.h"

namespace engine {

struct ScriptedEvent {
    enum Kind { Down, Move, Up, Escape, TouchBegin, TouchMove, TouchEnd } kind;
    double time = 0;   // game seconds
    Vec2 world;        // world units of the main camera
    int finger = 0;
};

// Parses an input script: one event per line, "TIME down X Y", "TIME move X Y",
// "TIME up", "TIME key escape" ('#' starts a comment). Errors name the line.
bool parse_input_script(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error);

// Plays scripted events into the frame's input at their game time: all the input of the
// headless backend, and laid over a window's own input by a scripted window run.
class ScriptPlayer {
public:
    void add(std::vector<ScriptedEvent> events);
    void set_world_to_screen(std::function<Vec2(Vec2)> fn) { to_screen_ = std::move(fn); }
    // Applies the events due by `frame_time` (the game time this frame will show). A press
    // and its release may fall in one frame (a quick click); any other second edge, of the
    // pointer or of one finger, waits for the next frame. Touches come as a touch screen
    // gives them: the first finger down also drives the primary pointer until it lifts.
    void play(InputState& input, double frame_time);
    // Whether this frame's input got a scripted Escape.
    bool played_escape() const { return escape_; }

private:
    std::deque<ScriptedEvent> events_;
    std::function<Vec2(Vec2)> to_screen_;
    std::optional<int> primary_finger_;  // the touch that drives the primary pointer
    bool escape_ = false;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float fps = 60, int width = 1280, int height = 800);

    bool poll(InputState& input) override;
    FrameTiming advance_time() override;
    void render(const DrawList& frame) override;
    std::optional<Image> read_frame() override;
    // Nothing to prepare: the flat rendering draws every sprite as its tinted quad. Kept
    // only while a test asks (record_sprites).
    void preload_sprites(const std::vector<SpriteUse>& sprites) override;
    void set_image_sprite(const std::string& name, const Image& image) override;
    AudioDevice& audio() override { return audio_; }
    void set_cursor_visible(bool v) override { cursor_visible_ = v; }
    bool paused() const override { return paused_; }

    // Script and test controls.
    void add_events(std::vector<ScriptedEvent> events) { script_.add(std::move(events)); }
    void set_world_to_screen(std::function<Vec2(Vec2)> fn) { script_.set_world_to_screen(std::move(fn)); }
    void inject_long_frame(float seconds) { long_frame_ = seconds; }
    // As the window losing and regaining focus: game time stands and nothing is drawn.
    void set_paused(bool paused) { paused_ = paused; }
    long frames_presented() const { return presented_; }
    double time() const { return time_; }
    const DrawList& last_frame() const { return last_; }
    NullAudio& null_audio() { return audio_; }
    bool cursor_visible() const { return cursor_visible_; }
    // From now on keeps every sprite asked to be prepared, in order, and the pictures made
    // drawable, by name.
    void record_sprites() { recording_sprites_ = true; }
    std::vector<SpriteUse>& preloaded() { return preloaded_; }
    const std::map<std::string, Image>& images() const { return images_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    float dt_;
    int width_, height_;
    double time_ = 0;
    float long_frame_ = 0;
    ScriptPlayer script_;
    DrawList last_;
    bool rendered_ = false;
    bool paused_ = false;
    long presented_ = 0;
    NullAudio audio_;
    bool cursor_visible_ = true;
    bool recording_sprites_ = false;
    std::vector<SpriteUse> preloaded_;
    std::map<std::string, Image> images_;
};

// Flat-colour rendering of a draw list (also used by tests for pixel checks).
Image rasterize_flat(const DrawList& frame, int width, int height);

}  // namespace engine
