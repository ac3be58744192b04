// The gallery: lists every "*.png" directly in the persistent data folder, in the order
// the pictures were taken (newest last), and shows one at a time in a user-interface
// image, stepping forwards and backwards with wrapping. A listing waits for pictures still
// being written, so it holds every capture pressed before it.
// The index outlives closing, so the gallery reopens where it was; if the folder has
// shrunk since, the index is clamped to the last picture.
//
// Pictures are decoded on a worker thread and shown in the first frame after they are
// ready (a viewer on an inactive object, which has no frames, decodes at once). A file that cannot be shown (gone, not a PNG, truncated, too large) leaves the
// image as it was and writes a log line; stepping goes on from it.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "gallery/picture_loader.h"
#include "platform/core/component.h"
#include "platform/core/image.h"
#include "platform/core/object.h"

// Sorts picture paths by when they were taken, oldest first: the time in a capture's name
// ("Screenshot<dd-MM-yyyy-HH-mm-ss>.png", or "..._N.png" for the Nth picture named after
// one second), else the file's modification time. Equal times keep name order.
void sort_by_capture_time(std::vector<std::string>& paths);
// When the picture at `path` was taken, in local time, read as the sorting reads it.
std::tm capture_time(const std::string& path);

class ScreenshotViewer : public engine::Component {
public:
    std::vector<std::string> files;
    std::int32_t whichScreenShotIsShown = 0;

    // The fields and operations every viewer declares (through Describe::inherit).
    static void describe(engine::Describe<ScreenshotViewer>& d);

    void NextPicture();
    void PreviousPicture();
    void GetPictureAndShowIt();
    // Behind the grown-ups' question, copies the picture on show to the user's pictures
    // folder (the gallery's own copy stays). Nothing happens before a picture shows.
    void SaveToPictures();
    // The decoded picture at `path`, or nothing for a missing or unreadable file.
    static std::optional<engine::Image> GetScreenshotImage(const std::string& path);

    void update() override;

    // A picture is being read or decoded and is not on show yet.
    bool picture_pending() const { return wanted_ != 0; }
    // The file of the picture on show; empty before the first one.
    const std::string& shown_file() const { return shown_; }

protected:
    // The object whose UiImage shows the picture.
    virtual engine::GameObject* picture_target() const = 0;
    // Lists the folder afresh and shows the picture at the kept index.
    void list_and_show();

private:
    void show(const std::string& path, engine::Image& picture);

    PictureLoader loader_;
    std::uint64_t wanted_ = 0;  // ticket of the picture to show next; 0 when none
    std::string shown_;
    std::optional<engine::Vec2> window_;  // the picture image's size as the content sets it
};

class ScreenshotPreview : public ScreenshotViewer {
    ENGINE_COMPONENT_BODY()
public:
    engine::Ref<engine::GameObject> canvas;

    static void describe(engine::Describe<ScreenshotPreview>& d);

    void first_fun() { list_and_show(); }

protected:
    engine::GameObject* picture_target() const override { return canvas.get(); }
};
