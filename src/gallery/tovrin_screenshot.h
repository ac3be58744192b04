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

    static void describe(engine::Describe<Tovrin_ScreenShot>& d) {
        d.field("UI_Elements", &Tovrin_ScreenShot::UI_Elements)
            .field("Gallery_Canvas", &Tovrin_ScreenShot::Gallery_Canvas)
            .field("menu", &Tovrin_ScreenShot::menu)
            .field("pic_panel", &Tovrin_ScreenShot::pic_panel)
            .field("files", &Tovrin_ScreenShot::files)
            .field("whichScreenShotIsShown", &Tovrin_ScreenShot::whichScreenShotIsShown)
            .op("TakeAShot", &Tovrin_ScreenShot::TakeAShot)
            .op("CaptureIt", &Tovrin_ScreenShot::CaptureIt)
            .op("LOAD_GALLERY_FUN", &Tovrin_ScreenShot::LOAD_GALLERY_FUN)
            .op("Gallery_OUT", &Tovrin_ScreenShot::Gallery_OUT)
            .op("NextPicture", &Tovrin_ScreenShot::NextPicture)
            .op("PreviousPicture", &Tovrin_ScreenShot::PreviousPicture)
            .op("GetPictureAndShowIt", &Tovrin_ScreenShot::GetPictureAndShowIt);
    }

    void TakeAShot();
    engine::Routine CaptureIt();
    void LOAD_GALLERY_FUN();
    void Gallery_OUT();

protected:
    engine::GameObject* picture_target() const override { return pic_panel.get(); }
};
