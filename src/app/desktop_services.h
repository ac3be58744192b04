// The system services of a desktop run (and of tests): a real data folder, the saved
// settings file in it, PNG files, reachability and the system's URL opener behind the
// parental gate.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/services.h"
#include "platform/services/async_writer.h"
#include "platform/services/reachability.h"
#include "platform/services/settings_store.h"
#include "platform/services/url_opener.h"

namespace engine {

class DesktopServices : public SystemServices {
public:
    // `log` receives every service log line; `launcher` replaces the real URL opener (tests).
    DesktopServices(std::filesystem::path data_folder, LogSink log, std::optional<UrlOpener::Launcher> launcher = {});

    std::string data_folder() const override { return folder_.string(); }
    std::vector<std::string> list_files(const std::string& folder, const std::string& pattern) const override;
    std::optional<Image> load_png(const std::string& path) const override;
    void save_png_async(Image image, const std::string& path, std::function<void(bool)> done) override;
    std::optional<std::int32_t> get_int(const std::string& key) const override;
    void set_int(const std::string& key, std::int32_t value) override;
    NetworkReachability reachability() const override;
    void open_url(const std::string& address) override;
    std::string privacy_policy_address() const override { return privacy_policy_; }
    void quit() override { quit_requested_ = true; }
    void poll() override;

    // Receives every address that may be opened instead of opening it; the gate calls
    // open_now() once a grown-up agreed. Empty: addresses open at once.
    void set_parental_gate(std::function<void(const std::string&)> gate) { gate_ = std::move(gate); }
    // Opens an address past the gate (still checked).
    void open_now(const std::string& address) { opener_.open(address); }
    // file:// addresses may open files inside this folder (the game's shipped data).
    void allow_files_in(const std::string& folder) {
        file_root_ = folder;
        opener_.allow_files_in(folder);
    }

    // The shipped privacy policy's address (a file inside the folder given to allow_files_in).
    void set_privacy_policy_address(std::string address) { privacy_policy_ = std::move(address); }

    bool quit_requested() const { return quit_requested_; }
    ReachabilityMonitor& reachability_monitor() { return reach_; }
    // Waits until every screenshot has been written (tests, shutdown).
    void finish_writes() override;
    // Saves the settings changes a failed save held back (at exit); true when none are left.
    bool flush_settings() { return settings_.flush(); }

private:
    std::filesystem::path folder_;
    LogSink log_;
    SettingsStore settings_;
    UrlOpener opener_;
    std::function<void(const std::string&)> gate_;
    std::string file_root_;
    std::string privacy_policy_;
    ReachabilityMonitor reach_;
    // Started by the first save: a process with no second thread creates its window and GL
    // context faster (no cross-CPU page-table flushes while the GL driver loads).
    std::optional<AsyncImageWriter> writer_;
    std::multimap<std::string, std::function<void(bool)>> pending_;  // by path; equal paths oldest first
    bool quit_requested_ = false;
};

}  // namespace engine
