#include "gallery/tovrin_screenshot.h"

ENGINE_COMPONENT(Tovrin_ScreenShot)

void Tovrin_ScreenShot::describe(engine::Describe<Tovrin_ScreenShot>& d) {
    d.ENGINE_FIELD(UI_Elements)
        .ENGINE_FIELD(Gallery_Canvas)
        .ENGINE_FIELD(menu)
        .ENGINE_FIELD(pic_panel)
        .inherit<ScreenshotViewer>()
        .ENGINE_OP(TakeAShot)
        .ENGINE_OP(CaptureIt)
        .ENGINE_OP(LOAD_GALLERY_FUN)
        .ENGINE_OP(Gallery_OUT)
        .looks_up({kCaptureFlash});
}

void Tovrin_ScreenShot::TakeAShot() { start_routine(CaptureIt()); }

engine::Routine Tovrin_ScreenShot::CaptureIt() { co_await capture_screen(*this, UI_Elements); }

void Tovrin_ScreenShot::LOAD_GALLERY_FUN() {
    if (auto* m = menu.get()) m->set_active(false);
    if (auto* g = Gallery_Canvas.get()) g->set_active(true);
    list_and_show();
}

void Tovrin_ScreenShot::Gallery_OUT() {
    if (auto* g = Gallery_Canvas.get()) g->set_active(false);
    if (auto* m = menu.get()) m->set_active(true);
    for (const auto& o : UI_Elements)
        if (auto* obj = o.get()) obj->set_active(true);
}
