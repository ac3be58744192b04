// The push button of the play scenes: a sprite the child presses. It grows while held,
// shrinks when the finger slides off, and when the finger is lifted over it plays its
// sound and sends ActionUp (with the item number, if any) to the target object.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/colliders.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/components.h"

class VexaButton : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    using Listener = std::function<void(VexaButton&)>;

    engine::Ref<engine::Camera> viewCamera;
    std::string buttonDownSprite = "button_down";
    std::string buttonUpSprite = "button_up";
    std::string buttonPressedSprite = "button_up";
    std::int32_t itemNumber = 0;
    std::int32_t buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
    engine::AudioClip buttonDownSound, buttonUpSound, buttonPressedSound;
    engine::Ref<engine::GameObject> targetObject;
    engine::OpName ActionDown;  // sent to targetObject when the press lands
    engine::OpName ActionUp;    // sent on release over the button, with itemNumber unless it is 0
    std::vector<Listener> pressedListeners, autoFireListeners, downListeners, upListeners;
    engine::Ref<engine::SpriteRenderer> sprite;
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

    static void describe(engine::Describe<VexaButton>& d);

    // Resolves the three sprite names to ids (an empty name gives -1). Not called by the
    // button itself: the scenes keep the sprite they gave it.
    void UpdateSpriteIds();
    bool is_down() const { return buttonDown; }

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;
    void update() override;

private:
    bool buttonDown = false;
    bool pressed = false;
    engine::Vec3 defaultScale{1, 1, 1};
    engine::Color litColor = engine::Color::white();  // the sprite's colour while the button reacts

    // The press hits this button's collider, with nothing else nearer than 0.01 in front.
    bool ray_hits_first(engine::Vec2 px) const;
    bool ray_hits(engine::Vec2 px) const;
    // Where the finger (or the pointer, for id -1) is, if it is still down.
    bool cursor(int finger_id, engine::Vec2& px) const;
    engine::Routine press_routine(int finger_id);
    engine::Routine scale_anim(float from, float to);
    void play(const engine::AudioClip& clip);
    void show_sprite(std::int32_t id);
    void notify(std::vector<Listener>& list);
};
