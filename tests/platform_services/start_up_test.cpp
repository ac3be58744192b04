// What the services do as the game starts, seen through the game's own log.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app.h"
#include "platform_services/temp_dir.h"

namespace {

using engine::test::read_text;
using engine::test::TempDir;
using engine::test::write_text;

bool has_line_with(engine::World& world, std::string_view part) {
    const auto& lines = world.log().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The settings are read and the data folder tidied before the scene world exists; those
// log lines must reach the log all the same.
TEST(StartUp, KeepsAsideABrokenSettingsFileRemovesStaleTemporariesAndLogsBoth) {
    TempDir dir;
    write_text(dir / "settings.json", "{\"Unlock_Button_1\": 1,");  // cut off by a full disk
    write_text(dir / ".nailspa-settings.json.Ab12Cd.partial", "{\"Unlock_Button_1\"");
    write_text(dir / ".nailspa-Screenshot01-01-2026-10-00-00.png.x9Y8z7.partial", "half a picture");
    write_text(dir / ".bashrc.backup", "a user's own file");  // shaped like the old temporaries
    write_text(dir / "Screenshot01-01-2026-10-00-00.png", "a picture");

    app::Options o;
    o.headless = true;
    o.data_dir = dir.path().string();
    app::GameSession session(o);

    EXPECT_TRUE(has_line_with(session.world(), "kept it aside as " + (dir / "settings.json.unreadable").string()));
    EXPECT_TRUE(has_line_with(session.world(), "Removed .nailspa-settings.json.Ab12Cd.partial"));
    EXPECT_TRUE(has_line_with(session.world(), "Removed .nailspa-Screenshot01-01-2026-10-00-00.png.x9Y8z7.partial"));
    EXPECT_FALSE(has_line_with(session.world(), "bashrc"));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"settings.json.unreadable", "Screenshot01-01-2026-10-00-00.png",
                                                    ".bashrc.backup", "settings.json.lock"}));
    EXPECT_EQ(read_text(dir / "settings.json.unreadable"), "{\"Unlock_Button_1\": 1,");
}

}  // namespace
