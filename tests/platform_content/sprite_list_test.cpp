// The sprites a scene has prepared come from the fields of the components its file builds:
// drawn sprites at the size they are drawn, hidden or offered ones after them, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/content/library.h"
#include "platform/core/world.h"
#include "support/harness.h"

namespace fs = std::filesystem;
using engine::SpriteUse;

// Copies a template by a name of its own, and another named by content.
class PatternCopier : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    engine::Prefab extra;
    static void describe(engine::Describe<PatternCopier>& d) { d.ENGINE_FIELD(extra).copies({"pattern"}); }
};
ENGINE_COMPONENT(PatternCopier)

// Copies a template that the content lacks.
class LostCopier : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(engine::Describe<LostCopier>& d) { d.copies({"nowhere"}); }
};
ENGINE_COMPONENT(LostCopier)

namespace {

// A content folder of 100 x 100 px sprites (one world unit a side).
struct Content {
    fs::path root = testing_support::make_temp_dir("sprites");
    Content() {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        fs::create_directories(root / "sprites" / "a");
    }
    ~Content() { fs::remove_all(root); }
    void sprites(std::initializer_list<const char*> names) const {
        for (const char* n : names)
            std::ofstream(root / "sprites" / "a" / (std::string(n) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)";
    }
    void file(const std::string& path, const std::string& text) const { std::ofstream(root / path) << text; }
};

std::string describe(const std::vector<SpriteUse>& uses) {
    std::string s;
    for (const auto& u : uses) s += u.name + " " + std::to_string(u.scale) + (u.shown ? " shown\n" : " offered\n");
    return s;
}

}  // namespace

// One fixture with each kind of sprite field and placement: the whole list, in order.
TEST(SpriteList, EachFieldKindGivesItsSpritesAtTheSizeTheyAreDrawnShownOnesFirst) {
    Content c;
    c.sprites({"wide", "plain", "panel", "off", "icon", "cell_1", "cell_2", "spark", "frame_1", "frame_2", "piece",
               "pattern", "spare"});
    c.file("templates/piece.json", R"({ "name": "Piece", "components": [ { "type": "SpriteRenderer", "sprite": "a/piece" } ] })");
    c.file("templates/pattern.json",
           R"({ "name": "Pattern", "scale": 0.25, "components": [ { "type": "SpriteRenderer", "sprite": "a/pattern" } ] })");
    c.file("templates/spare.json", R"({ "name": "Spare", "components": [ { "type": "UiImage", "sprite": "a/spare" } ] })");
    // The camera shows 12.8 units of 100 px in the 640 canvas units: 2 px per canvas unit.
    c.file("scenes/Kinds.json", R"({ "objects": [
        { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographic_size": 6.4 } ] },
        { "name": "Big", "scale": [2, -3, 1], "children": [
            { "name": "Wide", "components": [ { "type": "SpriteRenderer", "sprite": "a/wide", "size": [3, 0.5] } ] } ] },
        { "name": "Plain", "components": [ { "type": "SpriteRenderer", "sprite": "a/plain" } ] },
        { "name": "Closed", "active": false, "children": [
            { "name": "Inside", "scale": 0.5, "components": [ { "type": "SpriteRenderer", "sprite": "a/panel" } ] } ] },
        { "name": "Off", "components": [ { "type": "SpriteRenderer", "enabled": false, "sprite": "a/off" } ] },
        { "name": "Ui", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Icon", "components": [ { "type": "UiImage", "sprite": "a/icon", "size": [100, 50] } ] },
            { "name": "Cell_{i}", "grid": { "count": 2 }, "components": [ { "type": "UiImage", "sprite": "a/cell_{i}" } ] } ] },
        { "name": "Fx", "components": [ { "type": "ParticleEffect", "sprites": ["a/spark", "a/plain", "a/missing"] } ] },
        { "name": "Anim", "components": [ { "type": "Animator",
            "clip": { "length": 1, "sprite": [[0, "a/frame_1"], [0.5, "a/frame_2"]] } } ] },
        { "template": "piece" },
        { "name": "Copier", "components": [ { "type": "PatternCopier", "extra": "spare" } ] } ] })");
    engine::ContentLibrary lib(c.root.string());
    const std::vector<SpriteUse> want = {
        {"a/wide", 9, true},   {"a/plain", 1, true},    {"a/icon", 2, true},     {"a/cell_1", 1, true},
        {"a/cell_2", 1, true}, {"a/piece", 1, true},    {"a/panel", 0.5f, false}, {"a/off", 1, false},
        {"a/spark", 1, false}, {"a/frame_1", 1, false}, {"a/frame_2", 1, false}, {"a/pattern", 0.25f, false},
        {"a/spare", 1, false}};
    const auto got = lib.sprites_of_scene("Kinds");
    ASSERT_EQ(got.size(), want.size()) << describe(got);
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << describe(got);
        EXPECT_EQ(got[i].shown, want[i].shown) << want[i].name;
        EXPECT_NEAR(got[i].scale, want[i].scale, 1e-4f) << want[i].name;
    }
}

// Loading a scene prepares what its objects show, whether or not the loading screen did.
TEST(SpriteList, LoadingASceneDirectlyPreparesItsSprites) {
    testing_support::TestGame g;
    g.backend().record_sprites();
    ASSERT_TRUE(g.load("HandSpaScene"));
    const auto uses = g.session().content().sprites_of_scene("HandSpaScene");
    ASSERT_FALSE(uses.empty());
    EXPECT_EQ(g.backend().preloaded(), uses);
}

// Every sprite a shipped scene file names anywhere, in its own objects or the templates it
// copies (grid cells as their first cell names them), is prepared once, shown ones first;
// and the uses whose placement matters are prepared as they are drawn.
TEST(SpriteList, EverySpriteAShippedSceneNamesIsPreparedOnce) {
    engine::ContentLibrary lib(app::default_content_dir());
    const auto read_json = [](const fs::path& p) {
        std::ifstream in(p);
        return engine::json::parse(in, nullptr, false, true);
    };
    for (const auto& scene : lib.scene_names()) {
        SCOPED_TRACE(scene);
        std::set<std::string> named, templates_seen;
        std::function<void(const engine::json&)> walk = [&](const engine::json& j) {
            if (j.is_object()) {
                if (const auto t = j.find("template"); t != j.end() && t->is_string() && templates_seen.insert(*t).second)
                    walk(read_json(fs::path(lib.root()) / "templates" / (t->get<std::string>() + ".json")));
                for (const auto& [key, value] : j.items()) walk(value);
            } else if (j.is_array()) {
                for (const auto& x : j) walk(x);
            } else if (j.is_string()) {
                std::string s = j.get<std::string>();
                for (auto at = s.find("{i}"); at != std::string::npos; at = s.find("{i}")) s.replace(at, 3, "1");
                if (lib.assets().has_sprite(s)) named.insert(s);
            }
        };
        const auto file = read_json(fs::path(lib.root()) / "scenes" / (scene + ".json"));
        ASSERT_FALSE(file.is_discarded());
        walk(file);
        const auto uses = lib.sprites_of_scene(scene);
        std::set<std::string> listed;
        for (const auto& u : uses) EXPECT_TRUE(listed.insert(u.name).second) << u.name << " twice";
        for (const auto& s : named) EXPECT_TRUE(listed.contains(s)) << s << " is named and not prepared";
        const auto first_offered = std::find_if(uses.begin(), uses.end(), [](const SpriteUse& u) { return !u.shown; });
        EXPECT_TRUE(std::all_of(first_offered, uses.end(), [](const SpriteUse& u) { return !u.shown; }));
    }
    struct Use { const char* scene; const char* sprite; bool shown; float scale; };
    const Use kUses[] = {
        {"RoomDecorationSCene", "room/cat_1", true, 86.0f / 120.0f},  // a grid cell, 86 canvas units of a 120 px icon
        {"RoomDecorationSCene", "room/bin", false, 1},                // on a hidden object
        {"RoomDecorationSCene", "room/wallpaper_1", false, 1},        // a renderer switched off
        {"RoomDecorationSCene", "room/wallpaper_2", false, 1},        // in a list to choose from
        {"Nail_Art_Scene", "nailart/tile", false, 1},                 // in the template the painting copies
        {"HandSpaScene", "spa/tool_cutter_cut_1", false, 1},          // a frame of an animation clip
        {"TitleScene", "title/black_bg", true, 140},                  // drawn stretched over the screen
    };
    for (const Use& u : kUses) {
        SCOPED_TRACE(std::string(u.scene) + " " + u.sprite);
        const auto uses = lib.sprites_of_scene(u.scene);
        const auto it = std::find_if(uses.begin(), uses.end(), [&](const SpriteUse& s) { return s.name == u.sprite; });
        ASSERT_NE(it, uses.end());
        EXPECT_EQ(it->shown, u.shown);
        EXPECT_NEAR(it->scale, u.scale, 1e-3f);
    }
}

// A template a component copies by its own name must be in the content.
TEST(SpriteList, TheCheckReportsATemplateAComponentCopiesAndTheContentLacks) {
    Content c;
    c.file("scenes/TitleScene.json", R"({ "objects": [ { "name": "L", "components": [ { "type": "LostCopier" } ] } ] })");
    engine::ContentLibrary lib(c.root.string());
    const auto errors = lib.check_all();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "scenes/TitleScene.json");
    EXPECT_NE(errors[0].message.find("no template \"nowhere\""), std::string::npos) << errors[0].message;
}
