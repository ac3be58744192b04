// Continuity between scenes: the background music that plays on through every scene
// change, and the title screen's opening and closing zoom and fade.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/components.h"

// Sits on the object with the music's audio source and keeps it across scene loads.
class BgSoundScript : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(engine::Describe<BgSoundScript>&);
    void start() override;
};

// On a full-screen backdrop: fades it out while `Main` zooms in (opening), and back in
// while `Main` zooms out once `end_ch` is set (closing). The fades step 0.01 alpha per frame.
class Camera_start : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<engine::GameObject> Main;
    engine::Ref<engine::GameObject> Script_obj;
    bool start_ch = false;
    bool end_ch = false;

    static void describe(engine::Describe<Camera_start>& d);

    void start() override;
    void update() override;

private:
    bool temp = true;  // the closing zoom has not been started yet
    engine::Routine opening();
};
