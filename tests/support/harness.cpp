#include "support/harness.h"

#include <random>

namespace testing_support {

namespace fs = std::filesystem;

fs::path make_temp_dir(const std::string& tag) {
    std::random_device rd;
    const fs::path p = fs::temp_directory_path() / ("nailspa-" + tag + "-" + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

TestGame::TestGame(app::Options o) {
    data_dir_ = make_temp_dir("data");
    o.headless = true;
    if (o.data_dir.empty()) o.data_dir = data_dir_.string();
    session_ = std::make_unique<app::GameSession>(o);
}

TestGame::~TestGame() {
    session_.reset();
    std::error_code ec;
    fs::remove_all(data_dir_, ec);
}

bool TestGame::load(const std::string& scene) { return world().load_scene_now(scene); }

bool TestGame::load_json(const std::string& text, const std::string& name) {
    return world().load_scene_json(name, "test:" + name, text);
}

void TestGame::frames(int n) {
    for (int i = 0; i < n; ++i) session_->frame();
}

void TestGame::seconds(double s) {
    const double end = world().time().time + s - 1e-9;
    while (world().time().time < end) session_->frame();
}

namespace {
engine::ScriptedEvent at_now(engine::World& w, engine::ScriptedEvent::Kind k, float x, float y) {
    return {k, w.time().time, {x, y}, 0};
}
}  // namespace

void TestGame::press(float x, float y) {
    backend().add_events({at_now(world(), engine::ScriptedEvent::Down, x, y)});
    frames(1);
}

void TestGame::move(float x, float y) {
    backend().add_events({at_now(world(), engine::ScriptedEvent::Move, x, y)});
    frames(1);
}

void TestGame::lift() {
    backend().add_events({at_now(world(), engine::ScriptedEvent::Up, 0, 0)});
    frames(1);
}

void TestGame::escape() {
    backend().add_events({at_now(world(), engine::ScriptedEvent::Escape, 0, 0)});
    frames(1);
}

int TestGame::log_count(const std::string& line) {
    int n = 0;
    for (auto& l : world().log().lines()) n += l == line;
    return n;
}

}  // namespace testing_support
