// The store and promotion buttons with and without the placeholder addresses file: an
// installed game without it shows none of them (nothing would open), a build with it shows
// them all.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app_cli/run_nailspa.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

// active_self of each object in a headless run's dump of `scene`, by path.
std::map<std::string, bool> shown_objects(const fs::path& dir, const fs::path& content, const std::string& scene) {
    const fs::path dump = dir / (scene + ".json");
    const auto r = cli_test::nailspa(dir, {"--headless", "--content", content.string(), "--data-dir", (dir / "data").string(),
                                           "--scene", scene, "--seconds", "1", "--dump", dump.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<std::string, bool> shown;
    std::ifstream in(dump);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return shown;
    for (const auto& o : doc["objects"]) shown[o["path"].get<std::string>()] = o["active_self"].get<bool>();
    return shown;
}

TEST(StoreAddresses, ButtonsWithoutAnAddressAreHiddenAndShownWithOne) {
    const fs::path dir = testing_support::make_temp_dir("addresses");
    // The content as installed without test addresses: every entry but the addresses file.
    const fs::path bare = dir / "content";
    fs::create_directories(bare);
    for (const auto& e : fs::directory_iterator(NAILSPA_CONTENT_DIR))
        if (e.path().filename() != "placeholder-addresses.json") fs::create_symlink(e.path(), bare / e.path().filename());

    const std::pair<const char*, std::vector<const char*>> buttons[] = {
        {"TitleScene", {"Main/Script_obj/RateUs", "Main/Script_obj/MoreGames"}},
        {"MainScene", {"RateUs", "MoreGames", "ExitCanvas/ExitPopBg/RateButton", "ExitCanvas/ExitPopBg/MoreFunButton"}},
    };
    for (const auto& [scene, paths] : buttons) {
        auto with = shown_objects(dir, NAILSPA_CONTENT_DIR, scene);
        auto without = shown_objects(dir, bare, scene);
        for (const char* p : paths) {
            ASSERT_TRUE(with.contains(p)) << scene << ": no " << p;
            EXPECT_TRUE(with[p]) << scene << ": " << p << " hidden although its address is known";
            EXPECT_FALSE(without[p]) << scene << ": " << p << " shown without an address";
        }
    }
    // The promotion panel opens only with its games' addresses.
    EXPECT_TRUE(shown_objects(dir, NAILSPA_CONTENT_DIR, "MainScene")["PromoCanvas/PromoPanel"]);
    EXPECT_FALSE(shown_objects(dir, bare, "MainScene")["PromoCanvas/PromoPanel"]);
    fs::remove_all(dir);
}

}  // namespace
