// Screen capture without the controls: the objects of UI_Elements and the ad banners are
// left out of the one frame that is read back and saved as
// "Screenshot<dd-MM-yyyy-HH-mm-ss>.png" in the persistent data folder. Encoding and writing
// happen off the main thread. Once the frame is read, a short white flash and a shutter
// sound (the scene's "CaptureFlash") tell the child the picture was taken.
#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

// The local time a capture is named after; tests replace it with a fixed clock.
struct ScreenshotClock {
    static std::tm system_local_time();
    static inline std::function<std::tm()> now = system_local_time;
    // The clock starts at the same time in every run (the game clock of a headless run), so
    // a name already in the folder is another run's picture: the new one takes a suffix
    // rather than replace it. With the real clock a same-second capture replaces the last.
    static inline bool repeats_across_runs = false;
};

// "Screenshot" + dd-MM-yyyy-HH-mm-ss + ".png"; with a copy number above 1, "_" + that
// number goes before ".png".
std::string screenshot_file_name(const std::tm& local_time, int copy = 1);
// The name a capture at `local_time` is saved under in `folder`: with a repeating clock the
// first of the copies that is not there yet.
std::string screenshot_file_name_in(const std::string& folder, const std::tm& local_time);

// The flash shown after each capture: a full-screen white interface image that fades out,
// with an audio source holding the shutter sound.
inline constexpr engine::ObjectName kCaptureFlash{"CaptureFlash"};
inline constexpr float kFlashSeconds = 0.3f, kFlashOpacity = 0.85f;

// The capture routine both capture components run: hide, name, wait for the rendered
// frame, hand it to the background writer, show every object again, flash.
engine::Routine capture_screen(engine::Component& self, const std::vector<engine::Ref<engine::GameObject>>& ui_elements);

class TakeScreenshot : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    std::vector<engine::Ref<engine::GameObject>> UI_Elements;

    static void describe(engine::Describe<TakeScreenshot>& d);

    void TakeAShot();
    engine::Routine CaptureIt();
};
