/*
 * Saves one frame without the controls as a PNG and then plays a flash. TakeAShot starts
 * CaptureIt, which runs capture_screen on the component's own list of objects. The order there
 * matters: the hiding and the request to keep the frame come before the wait, the read comes after
 * it, and only then does everything return to view.
 */
#include "gallery/screenshot_capture.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/components.h"

ENGINE_COMPONENT(TakeScreenshot)

void TakeScreenshot::describe(engine::Describe<TakeScreenshot>& d) {
    d.ENGINE_FIELD(UI_Elements)
        .ENGINE_OP(TakeAShot)
        .ENGINE_OP(CaptureIt)
        .looks_up({kCaptureFlash});
}

std::tm ScreenshotClock::system_local_time() {
    const std::time_t t = std::time(nullptr);
    std::tm out{};
    // localtime_r fills the caller's own buffer, where localtime would use one shared by all
    // threads.
    localtime_r(&t, &out);
    return out;
}

std::string screenshot_file_name(const std::tm& local_time, int copy) {
    char stamp[32];
    // strftime returns 0 when the text does not fit and leaves the buffer's content unspecified,
    // so it is emptied. The 19 characters of a stamp with a four-digit year fit in 32.
    if (std::strftime(stamp, sizeof stamp, "%d-%m-%Y-%H-%M-%S", &local_time) == 0) stamp[0] = '\0';
    return std::string("Screenshot") + stamp + (copy > 1 ? "_" + std::to_string(copy) : std::string()) + ".png";
}

std::string screenshot_file_name_in(const std::string& folder, const std::tm& local_time) {
    if (!ScreenshotClock::repeats_across_runs) return screenshot_file_name(local_time);
    std::error_code ec;
    // The first try has no suffix; if that name and "_2" are taken, the result ends in "_3". When
    // the check itself fails, exists returns false, so the loop ends with the current name.
    for (int copy = 1;; ++copy) {
        std::string name = screenshot_file_name(local_time, copy);
        if (!std::filesystem::exists(std::filesystem::path(folder) / name, ec)) return name;
    }
}

namespace {
void set_all_active(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (auto* obj = o.get()) obj->set_active(active);
}
}  // namespace

namespace {
// Banners and the flash of an earlier capture stay out of the frame being captured;
// whatever ends the capture (even the routine being stopped by a scene change) puts them back.
struct BannersOff {
    engine::World& world;
    engine::Ref<engine::GameObject> flash;
    bool restored = false;
    explicit BannersOff(engine::World& w) : world(w) {
        world.leave_banners_out(true);
        flash = w.find_ref(kCaptureFlash);
        if (flash) flash->set_active(false);
    }
    ~BannersOff() { restore(); }
    void restore() {
        // capture_screen restores early, right after the read; the flag turns the destructor's
        // later call into a no-op.
        if (restored) return;
        restored = true;
        world.leave_banners_out(false);
        if (auto* f = flash.get()) f->set_active(true);
        flash.reset();
    }
};

engine::Routine flash(engine::Component& self) {
    engine::World& world = self.world();
    engine::GameObject* obj = world.find(kCaptureFlash);
    auto* image = obj ? obj->get_component<engine::UiImage>() : nullptr;
    // By now the picture has been dealt with, so a scene without the flash object loses only the
    // effect.
    if (!image) {
        self.log(std::string(self.type_name()) + " on " + self.game_object().path() + ": no \"" +
                 std::string(kCaptureFlash) + "\" with an image to flash");
        co_return;
    }
    if (auto* shutter = obj->get_component<engine::AudioSource>()) shutter->play();
    const double began = world.time().time;
    for (;;) {
        // The share of the flash that has passed: at 0.15 s u is 0.5 and the opacity 0.85 * 0.5 =
        // 0.425. The max keeps a late frame from giving a negative opacity.
        const float u = static_cast<float>(world.time().time - began) / kFlashSeconds;
        image->color.a = kFlashOpacity * std::max(0.0f, 1 - u);
        // Tested after the opacity is set, so the last step leaves the image fully transparent.
        if (u >= 1) co_return;
        co_await engine::next_frame();
    }
}
}  // namespace

// The list is held by reference and read again after the wait, so it must outlive the routine;
// CaptureIt passes a member of its component.
engine::Routine capture_screen(engine::Component& self, const std::vector<engine::Ref<engine::GameObject>>& ui_elements) {
    set_all_active(ui_elements, false);
    // Read before the wait, so the name carries the time of the request.
    const std::tm taken = ScreenshotClock::now();
    engine::World& world = self.world();
    BannersOff banners(world);
    world.keep_next_frame();
    // The frame rendered at the end of this one no longer holds the hidden controls.
    co_await engine::end_of_frame();
    engine::SystemServices* services = world.services();
    std::optional<engine::Image> frame = world.read_frame();
    banners.restore();
    if (!services) {
        self.log("Screenshot not taken: no data folder");
    } else if (!frame || frame->empty()) {
        self.log("Screenshot not taken: the frame could not be read");
    } else {
        // A failed write is logged by the writer; the game goes on as if it had worked.
        const std::string folder = services->data_folder();
        const std::string path = (std::filesystem::path(folder) / screenshot_file_name_in(folder, taken)).string();
        // The pixels are handed over by move, so frame must not be used after this.
        services->save_png_async(std::move(*frame), path, {});
    }
    // Reached on the failure paths too, so the controls come back whether or not a picture was
    // saved.
    set_all_active(ui_elements, true);
    co_await flash(self);
}

void TakeScreenshot::TakeAShot() { start_routine(CaptureIt()); }

engine::Routine TakeScreenshot::CaptureIt() { co_await capture_screen(*this, UI_Elements); }
