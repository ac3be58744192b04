// The capture and the gallery panel in one component: TakeAShot saves the screen without
// UI_Elements; LOAD_GALLERY_FUN swaps the menu for the gallery panel and shows the kept
// picture; Gallery_OUT swaps them back and makes every object of UI_Elements active.
// The back key belongs to the open gallery: it closes it, and the scene behind (the menu's
// exit pop-up, a play scene's way home) leaves that press alone.
#pragma once
#include <vector>

#include "gallery/screenshot_capture.h"
#include "gallery/screenshot_viewer.h"

class Tovrin_ScreenShot : public ScreenshotViewer {
    ENGINE_COMPONENT_BODY()
public:
    std::vector<engine::Ref<engine::GameObject>> UI_Elements;
    engine::Ref<engine::GameObject> Gallery_Canvas;
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::GameObject> pic_panel;

    static void describe(engine::Describe<Tovrin_ScreenShot>& d);

    void TakeAShot();
    engine::Routine CaptureIt();
    void LOAD_GALLERY_FUN();
    void Gallery_OUT();

    void update() override;
    bool gallery_open() const;
    // This frame's back key is the gallery's: it is open, or the key has just closed it.
    bool takes_back_key() const;
    // Whether the scene's gallery, if it has one, takes this frame's back key.
    static bool back_key_taken(const engine::World& world);

protected:
    engine::GameObject* picture_target() const override { return pic_panel.get(); }

private:
    long long closed_by_back_ = -1;  // the frame in which the back key closed the gallery
};
