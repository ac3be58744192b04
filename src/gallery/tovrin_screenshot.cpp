/*
 * Switches between the menu and the gallery panel and starts screen captures, while
 * ScreenshotViewer does the listing, stepping and decoding. Whether the gallery is open is read
 * from the panel's active state, not from a separate flag. update closes it on the back key and
 * records the frame, which lets back_key_taken answer other scripts in that same frame.
 */
#include "gallery/tovrin_screenshot.h"

#include "platform/core/world.h"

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
    // Runs after the switch because GetPictureAndShowIt checks whether this component is active:
    // if it sits on the hidden menu, the picture is decoded at once.
    list_and_show();
}

void Tovrin_ScreenShot::Gallery_OUT() {
    if (auto* g = Gallery_Canvas.get()) g->set_active(false);
    if (auto* m = menu.get()) m->set_active(true);
    for (const auto& o : UI_Elements)
        if (auto* obj = o.get()) obj->set_active(true);
}

bool Tovrin_ScreenShot::gallery_open() const {
    auto* g = Gallery_Canvas.get();
    return g && g->active_in_hierarchy();
}

void Tovrin_ScreenShot::update() {
    // The override replaces the base step, so without this call a picture decoded in the
    // background would never be picked up.
    ScreenshotViewer::update();
    if (!world().input().escape_down || !gallery_open()) return;
    Gallery_OUT();
    // Closed in frame 120, the key counts as taken for the rest of 120 and no longer in 121.
    closed_by_back_ = world().time().frame_count;
}

bool Tovrin_ScreenShot::takes_back_key() const {
    // Either order of the per-frame steps gives the same answer: before this component's
    // step the gallery is still open, after it the key is marked as used.
    return gallery_open() || closed_by_back_ == world().time().frame_count;
}

bool Tovrin_ScreenShot::back_key_taken(const engine::World& world) {
    auto* gallery = world.find_component<Tovrin_ScreenShot>();
    return gallery && gallery->takes_back_key();
}
