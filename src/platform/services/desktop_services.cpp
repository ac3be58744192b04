/*
 * Gives the game its settings, pictures, network state and address opening on top of one data
 * folder. A save stores its callback in pending_ and goes to writer_, whose thread starts with the
 * first save. The callback runs later inside poll(), on the thread that calls it, so poll() has to
 * be called regularly for saves to be reported and opener_ to be reaped.
 */
#include "platform/services/desktop_services.h"

#include "platform/services/files.h"
#include "platform/services/png_codec.h"

namespace engine {

DesktopServices::DesktopServices(std::filesystem::path folder, LogSink log, std::optional<UrlOpener::Launcher> launcher)
    : folder_(std::move(folder)),
      log_(log),
      settings_(folder_ / "settings.json", log),
      opener_(launcher ? UrlOpener(log, *launcher) : UrlOpener(log)) {
    // With an error_code, a folder that cannot be made does not throw out of the constructor.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    for (const auto& name : remove_stale_temporaries(folder_)) {
        if (log_) log_("Removed " + name + ", left in the data folder by an interrupted save");
    }
}

std::vector<std::string> DesktopServices::list_files(const std::string& folder, const std::string& pattern) const {
    std::vector<std::string> out;
    auto r = engine::list_files(folder, pattern);
    if (!r.ok()) {
        if (log_) log_(r.error);
        return out;
    }
    for (auto& p : r.value) out.push_back(p.string());
    return out;
}

std::optional<Image> DesktopServices::load_png(const std::string& path) const {
    auto bytes = read_file(path);
    if (!bytes.ok()) {
        if (log_) log_(bytes.error);
        return std::nullopt;
    }
    auto img = decode_png(bytes.value);
    if (!img.ok()) {
        if (log_) log_(path + ": " + img.error);
        return std::nullopt;
    }
    // The move is spelled out because a member of a local is not moved from implicitly, and the
    // pixels would be copied.
    return std::move(img.value);
}

void DesktopServices::save_png_async(Image image, const std::string& path, std::function<void(bool)> done) {
    // Two saves to one path (two screenshots in one second) each get their completion.
    pending_.emplace(std::filesystem::path(path).string(), std::move(done));
    if (!writer_) writer_.emplace();
    writer_->submit(std::move(image), path);
}

void DesktopServices::poll() {
    for (auto& c : writer_ ? writer_->poll() : std::vector<WriteCompletion>{}) {
        if (!c.ok && log_) log_("Screenshot not saved: " + c.error);
        // Equal keys keep their insertion order and the single worker finishes jobs in order: of
        // two saves to a.png, the first completion finds the first callback.
        auto it = pending_.lower_bound(c.path.string());  // the oldest save to this path
        if (it == pending_.end() || it->first != c.path.string()) continue;
        // Taken out and erased before the call, so the callback may start another save, even to
        // the same path, without upsetting this entry.
        auto done = std::move(it->second);
        pending_.erase(it);
        if (done) done(c.ok);
    }
    opener_.reap();
}

// Callbacks of the finished saves have run when this returns; a save started by one of them is not
// waited for.
void DesktopServices::finish_writes() {
    if (writer_) writer_->wait_idle();
    poll();
}

std::optional<std::int32_t> DesktopServices::get_int(const std::string& key) const {
    if (!settings_.has(key)) return std::nullopt;
    return settings_.get(key);
}

void DesktopServices::set_int(const std::string& key, std::int32_t value) { settings_.set(key, value); }

NetworkReachability DesktopServices::reachability() const {
    switch (reach_.current()) {
        case Reachability::NotReachable: return NetworkReachability::NotReachable;
        case Reachability::ViaCarrierData: return NetworkReachability::ReachableViaCarrierDataNetwork;
        case Reachability::ViaLocalAreaNetwork: return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

void DesktopServices::open_url(const std::string& address) {
    // A refused address is only logged; the grown-up is asked about the others.
    if (gate_ && check_address(address, file_root_).empty()) {
        gate_(address);
        return;
    }
    opener_.open(address);
}

}  // namespace engine
