// The last scene: a party treat the child takes bites of, a home button and the back
// button, both leading to the main menu. LastScene fits the view and shows the banner;
// EatScript sits on the treat and hands each tap to FinalScene, which leaves a bite where
// the tap falls on the cake.
#pragma once
#include <cstdint>

#include "interaction/action_event.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class LastScene : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(engine::Describe<LastScene>& d);

    // Fills the window with the view and shows the banner at the top right.
    void start() override;
    // Back button: to the main menu.
    void update() override;
    // Home button: to the main menu as the end of a pass.
    void home_btn_click();
};

// Plays the eating sound and leaves a bite mark at a world point on the cake.
class FinalScene : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static constexpr engine::ObjectName kEatingSound{"eatingsound"};
    static constexpr const char* kBiteTemplate = "DepthMask";
    // The cake's area, every bound exclusive: taps outside it leave no bite.
    static constexpr float kMinX = -2.4f, kMaxX = 2.4f, kMinY = -1.91f, kMaxY = 0.0f;

    static void describe(engine::Describe<FinalScene>& d);

    void start() override {}
    void AddMask(float x, float y);
};

// On the treat: a press on its collider becomes a bite attempt at the pointer's world point.
// It hides the system cursor, as the child is eating now, and shows it again when it goes
// (the scene is left), so a mouse player is never left without a pointer.
class EatScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    ActionEvent ActionDownEvent;  // after each tap
    ActionEvent ActionMoveEvent;  // offered for subscription; never raised
    ActionEvent ActionUpEvent;    // offered for subscription; never raised

    static void describe(engine::Describe<EatScript>& d);

    void awake() override;
    void on_pointer_down() override;
    void on_disable() override;

private:
    engine::Vec3 screenPoint{0, 0, 0};  // its z is the depth of the tap's conversion; always 0
    engine::Vec3 offset{0, 0, 0};       // world point of the last tap
    [[maybe_unused]] std::int32_t i = 0;
    // The companion that makes the bites. Components reach the world through an object, so
    // it is kept on this object rather than free-standing; it holds no state of its own.
    engine::Ref<FinalScene> fsScript;
};
