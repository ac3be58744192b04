// Two small helpers that the nail art scene's content adds beside Nail_Art_Scene.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/components.h"

class Nail_Art_Scene;

// Offers the way out once the first finger is finished: when the scene's main controls come
// back after a finger for the first time, it calls appear_neaxt_level, once. The next button
// then stays for the rest of the visit, so the child can always leave.
class Next_Level_Offer : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<Nail_Art_Scene> scene;

    static void describe(engine::Describe<Next_Level_Offer>& d);

    void update() override;

private:
    bool offered_ = false;
};

// Keeps one button open or locked exactly as another: the glitter control follows the
// matte control, so both paint grids open only while a finger is chosen.
class Button_Lock_Follower : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<engine::UiButton> leader;    // the button whose lock is followed
    engine::Ref<engine::UiButton> follower;  // the button that copies it

    static void describe(engine::Describe<Button_Lock_Follower>& d);

    void start() override { update(); }
    void update() override;
};
