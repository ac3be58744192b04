// A headless game for tests: real content (or a scene given as JSON), a temporary data
// folder, the deterministic clock, and helpers to press, drag, lift and step frames.
#pragma once
#include <filesystem>
#include <string>

#include "app/app.h"

namespace testing_support {

std::filesystem::path make_temp_dir(const std::string& tag);

class TestGame {
public:
    // Options may set anything; headless and a fresh data folder are forced.
    explicit TestGame(app::Options options = {});
    ~TestGame();

    engine::World& world() { return session_->world(); }
    engine::HeadlessBackend& backend() { return *session_->headless(); }
    app::GameSession& session() { return *session_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }

    // Loads a scene from content by name, or from JSON text.
    bool load(const std::string& scene);
    bool load_json(const std::string& json_text, const std::string& name = "TestScene");

    void frames(int n = 1);
    // Runs frames for at least `seconds` of game time.
    void seconds(double s);
    // Pointer at a world point: press (one frame), move (one frame), lift (one frame).
    void press(float x, float y);
    void move(float x, float y);
    void lift();
    void tap(float x, float y) { press(x, y); lift(); }
    void escape();
    // Number of log lines equal to `line`.
    int log_count(const std::string& line);
    engine::GameObject* find(const std::string& name) { return world().find(name); }

private:
    std::filesystem::path data_dir_;
    std::unique_ptr<app::GameSession> session_;
};

}  // namespace testing_support
