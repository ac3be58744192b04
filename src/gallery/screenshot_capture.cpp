#include "gallery/screenshot_capture.h"

#include <filesystem>
#include <optional>

#include "platform/core/world.h"

ENGINE_COMPONENT(TakeScreenshot)

void TakeScreenshot::describe(engine::Describe<TakeScreenshot>& d) {
    d.ENGINE_FIELD(UI_Elements)
        .ENGINE_OP(TakeAShot)
        .ENGINE_OP(CaptureIt);
}

std::tm ScreenshotClock::system_local_time() {
    const std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::string screenshot_file_name(const std::tm& local_time) {
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%d-%m-%Y-%H-%M-%S", &local_time) == 0) stamp[0] = '\0';
    return std::string("Screenshot") + stamp + ".png";
}

namespace {
void set_all_active(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (auto* obj = o.get()) obj->set_active(active);
}
}  // namespace

engine::Routine capture_screen(engine::Component& self, const std::vector<engine::Ref<engine::GameObject>>& ui_elements) {
    set_all_active(ui_elements, false);
    const std::string name = screenshot_file_name(ScreenshotClock::now());
    engine::World& world = self.world();
    if (world.hooks().keep_next_frame) world.hooks().keep_next_frame();
    // The frame rendered at the end of this one no longer holds the hidden controls.
    co_await engine::end_of_frame();
    engine::SystemServices* services = world.services();
    std::optional<engine::Image> frame;
    if (world.hooks().read_frame) frame = world.hooks().read_frame();
    if (!services) {
        self.log("Screenshot not taken: no data folder");
    } else if (!frame || frame->empty()) {
        self.log("Screenshot not taken: the frame could not be read");
    } else {
        // A failed write is logged by the writer; the game goes on as if it had worked.
        const std::string path = (std::filesystem::path(services->data_folder()) / name).string();
        services->save_png_async(std::move(*frame), path, {});
    }
    set_all_active(ui_elements, true);
}

void TakeScreenshot::TakeAShot() { start_routine(CaptureIt()); }

engine::Routine TakeScreenshot::CaptureIt() { co_await capture_screen(*this, UI_Elements); }
