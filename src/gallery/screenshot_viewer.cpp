#include "gallery/screenshot_viewer.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/core/world.h"
#include "platform/render/components.h"

ENGINE_COMPONENT(ScreenshotPreview)

void ScreenshotViewer::describe(engine::Describe<ScreenshotViewer>& d) {
    d.ENGINE_FIELD(files)
        .ENGINE_FIELD(whichScreenShotIsShown)
        .ENGINE_OP(NextPicture)
        .ENGINE_OP(PreviousPicture)
        .ENGINE_OP(GetPictureAndShowIt)
        .ENGINE_OP(SaveToPictures);
}

void ScreenshotPreview::describe(engine::Describe<ScreenshotPreview>& d) {
    d.ENGINE_FIELD(canvas)
        .inherit<ScreenshotViewer>()
        .ENGINE_OP(first_fun);
}

namespace {
struct CaptureKey {
    std::int64_t time = 0;  // seconds since the epoch at which the picture was taken
    int copy = 1;           // a later capture named after the same second
    auto operator<=>(const CaptureKey&) const = default;
};

CaptureKey capture_key(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string name = fs::path(path).filename().string();
    int d, mo, y, h, mi, s, n = 0;
    CaptureKey key;
    if (std::sscanf(name.c_str(), "Screenshot%2d-%2d-%4d-%2d-%2d-%2d%n", &d, &mo, &y, &h, &mi, &s, &n) == 6) {
        const std::string tail = name.substr(static_cast<std::size_t>(n));
        int copy = 0, used = 0;
        const bool plain = tail == ".png";
        const bool copied = !plain && std::sscanf(tail.c_str(), "_%d%n", &copy, &used) == 1 && copy > 1 &&
                            tail.substr(static_cast<std::size_t>(used)) == ".png";
        if (plain || copied) {
            std::tm t{};
            t.tm_mday = d; t.tm_mon = mo - 1; t.tm_year = y - 1900; t.tm_hour = h; t.tm_min = mi; t.tm_sec = s;
            t.tm_isdst = -1;  // the name is local time
            key.time = static_cast<std::int64_t>(std::mktime(&t));
            key.copy = copied ? copy : 1;
            return key;
        }
    }
    // The file's own time, in the same seconds as the names (the file clock's epoch is not
    // the system clock's everywhere).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) key.time = static_cast<std::int64_t>(st.st_mtime);
    return key;
}
}  // namespace

void sort_by_capture_time(std::vector<std::string>& paths) {
    std::vector<std::pair<CaptureKey, std::string>> keyed;
    keyed.reserve(paths.size());
    for (auto& p : paths) keyed.emplace_back(capture_key(p), std::move(p));
    std::sort(keyed.begin(), keyed.end());
    paths.clear();
    for (auto& [k, p] : keyed) paths.push_back(std::move(p));
}

std::tm capture_time(const std::string& path) {
    const auto t = static_cast<std::time_t>(capture_key(path).time);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void ScreenshotViewer::SaveToPictures() {
    engine::SystemServices* services = world().services();
    if (!services || shown_.empty()) return;
    // The services outlive every scene; the path is copied, as the gallery may step on
    // before a grown-up has answered.
    services->ask_grown_up("this saves the picture to your Pictures folder", [services, file = shown_] { services->save_to_pictures(file); });
}

void ScreenshotViewer::list_and_show() {
    engine::SystemServices* services = world().services();
    if (!services) return;
    services->finish_writes();  // a capture pressed just before is in the listing
    files = services->list_files(services->data_folder() + "/", "*.png");
    sort_by_capture_time(files);
    if (files.empty()) return;
    // Files removed outside the game can leave the kept index past the end.
    const auto last = static_cast<std::int32_t>(files.size()) - 1;
    whichScreenShotIsShown = std::clamp(whichScreenShotIsShown, 0, last);
    GetPictureAndShowIt();
}

void ScreenshotViewer::NextPicture() {
    if (files.empty()) return;
    ++whichScreenShotIsShown;
    if (whichScreenShotIsShown > static_cast<std::int32_t>(files.size()) - 1) whichScreenShotIsShown = 0;
    GetPictureAndShowIt();
}

void ScreenshotViewer::PreviousPicture() {
    if (files.empty()) return;
    --whichScreenShotIsShown;
    if (whichScreenShotIsShown < 0) whichScreenShotIsShown = static_cast<std::int32_t>(files.size()) - 1;
    GetPictureAndShowIt();
}

void ScreenshotViewer::GetPictureAndShowIt() {
    if (whichScreenShotIsShown < 0 || whichScreenShotIsShown >= static_cast<std::int32_t>(files.size())) return;
    const std::string& path = files[static_cast<std::size_t>(whichScreenShotIsShown)];
    if (!is_active_and_enabled()) {
        // An inactive viewer gets no per-frame step to pick up a background result (its
        // object may be the menu the gallery just hid), so it decodes here instead.
        wanted_ = 0;
        auto picture = decode_picture_file(path);
        if (!picture.ok()) {
            log("Screenshot not shown: " + picture.error);
            return;
        }
        show(path, picture.value);
        return;
    }
    wanted_ = loader_.request(path);
}

std::optional<engine::Image> ScreenshotViewer::GetScreenshotImage(const std::string& path) {
    auto picture = decode_picture_file(path);
    if (!picture.ok()) return std::nullopt;
    return std::move(picture.value);
}

void ScreenshotViewer::update() {
    if (wanted_ == 0) return;
    auto done = loader_.take();
    if (!done || done->ticket != wanted_) return;
    wanted_ = 0;
    if (!done->picture.ok()) {
        log("Screenshot not shown: " + done->picture.error);
        return;
    }
    show(done->path, done->picture.value);
}

void ScreenshotViewer::show(const std::string& path, engine::Image& picture) {
    engine::GameObject* target = picture_target();
    auto* image = target ? target->get_component<engine::UiImage>() : nullptr;
    if (!image) return;
    // One drawable per viewer, replaced by each picture: the gallery holds one texture.
    const std::string sprite = "screenshots/shown_" + std::to_string(game_object().id());
    world().set_image_sprite(sprite, picture);
    image->sprite = engine::Sprite{sprite};
    // The picture keeps its shape inside the window the content gives it.
    if (!window_) window_ = image->size;
    engine::Vec2 size = *window_;
    const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    if (size.x > 0 && size.y > 0 && picture.width > 0 && picture.height > 0) {
        if (size.x / size.y > aspect) size.x = size.y * aspect;
        else size.y = size.x / aspect;
    }
    image->size = size;
    shown_ = path;
}
