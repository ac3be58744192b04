// Small steps shared by the hand spa's sequencer and its six tool scripts.
#pragma once
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/object_name.h"

namespace spa {

// The two tags the washing tools work on.
inline constexpr std::string_view kSoapBubbles = "SoapBubbles", kWaterDrops = "WaterDrops";

// The scene object named `name`, looked up when the step needs it (Component::require);
// when there is none, null after the one line "no object named \"<name>\"".
engine::GameObject* need(const engine::Component& c, engine::ObjectName name);

// Arrows: hidden means renderer off and tweens stopped; shown means renderer on and a 0.4 s
// ping-pong between the arrow's place and the value on one axis.
void hide_arrow(engine::GameObject& arrow);
void show_arrow_bouncing_x(engine::GameObject& arrow, float x);
void show_arrow_bouncing_y(engine::GameObject& arrow, float y);

// The tool stops following the finger and no longer goes back to its pick-up spot.
// Nothing happens if it has no drag.
void remove_drag(engine::GameObject& tool);

// The object falls from rest under gravity to world y, as a move (an ease-in square over
// the time a fall from this height takes): a body in our physics falls only while its box
// is in the world, and what falls here has just had its box switched off.
void fall_to(engine::GameObject& o, float y);

// A sprite's alpha (colour otherwise white), and the alpha it has now.
float alpha(const engine::GameObject& o);
void set_white_alpha(engine::GameObject& o, float a);

// Whether the object's push button reacts.
bool button_enabled(const engine::GameObject& button);

// Plays the object's particle effect; false, with a log line, when it has none.
bool play_effect(const engine::Component& c, engine::GameObject& fx);

// The stage a finished tool opens: its button lights up, and once the button reacts its
// arrow bounces along x. The tool script takes its own waits between the two steps.
class NextStage {
public:
    NextStage(engine::ObjectName button, engine::ObjectName arrow, float arrow_to_x)
        : button_name_(button), arrow_name_(arrow), arrow_to_x_(arrow_to_x) {}
    // The button reacts again; false, with a log line, when it is missing.
    bool light(const engine::Component& c) const;
    // If the button reacts now, its arrow shows, bouncing.
    void point(const engine::Component& c) const;

private:
    engine::ObjectName button_name_, arrow_name_;
    float arrow_to_x_;
};

}  // namespace spa
