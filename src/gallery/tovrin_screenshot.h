// The capture and the gallery panel in one component: TakeAShot saves the screen without
// UI_Elements; LOAD_GALLERY_FUN swaps the menu for the gallery panel and shows the kept
// picture; Gallery_OUT swaps them back and makes every object of UI_Elements active.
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

protected:
    engine::GameObject* picture_target() const override { return pic_panel.get(); }
};
