// System services the game reaches through the engine: files in the persistent data
// folder, the saved-settings store, reachability, outbound links, quitting.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/image.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class SystemServices {
public:
    virtual ~SystemServices() = default;
    // The persistent data folder (screenshots, settings).
    virtual std::string data_folder() const = 0;
    // Regular files directly in `folder` whose names match `pattern` ("*.png"), sorted, full paths.
    virtual std::vector<std::string> list_files(const std::string& folder, const std::string& pattern) const = 0;
    // Decodes a PNG file; nullopt (with a log line) for anything unreadable or too large.
    virtual std::optional<Image> load_png(const std::string& path) const = 0;
    // Encodes and writes a PNG atomically off the main thread; `done(ok)` runs on the main
    // thread in a later frame.
    virtual void save_png_async(Image image, const std::string& path, std::function<void(bool ok)> done) = 0;
    // Blocks until every save started so far has finished (and run its completion).
    virtual void finish_writes() {}
    // Persistent integer store.
    virtual std::optional<std::int32_t> get_int(const std::string& key) const = 0;
    virtual void set_int(const std::string& key, std::int32_t value) = 0;
    virtual NetworkReachability reachability() const = 0;
    // Opens an http, https or store address in the browser or store app; others are refused.
    virtual void open_url(const std::string& address) = 0;
    // The address of the privacy policy shipped with the game, for a privacy button whose
    // scene names none; empty if there is none.
    virtual std::string privacy_policy_address() const { return {}; }
    virtual void quit() = 0;
    // Runs completions of background work on the main thread; called once a frame.
    virtual void poll() {}

    // The grown-ups' question, for what a child must not reach alone (going on after the
    // day's play time, saving a picture outside the game): `then` runs once a grown-up has
    // answered, whatever the setting for store and web pages says; `what` names it in the
    // log and heads the question ("this saves ..."). Until the game sets who asks, nothing
    // is asked and `then` never runs.
    using GrownUpQuestion = std::function<void(const std::string& what, std::function<void()> then)>;
    void ask_grown_up(const std::string& what, std::function<void()> then) const {
        if (grown_up_) grown_up_(what, std::move(then));
    }
    void set_grown_up_question(GrownUpQuestion ask) { grown_up_ = std::move(ask); }

    // Copies a picture of the data folder to the user's pictures folder (a download in a
    // browser), under a new name; set by the game, nothing happens until then.
    using PictureSaver = std::function<void(const std::string& path)>;
    void save_to_pictures(const std::string& path) const {
        if (picture_saver_) picture_saver_(path);
    }
    void set_picture_saver(PictureSaver save) { picture_saver_ = std::move(save); }

private:
    GrownUpQuestion grown_up_;
    PictureSaver picture_saver_;
};

}  // namespace engine
