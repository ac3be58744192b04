// Malformed content gives a clear error naming file, object and field; never a crash.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "support/harness.h"

using testing_support::TestGame;

namespace {
// A scene text with one fault, and what the log must say about it.
struct Case {
    const char* what;
    const char* json;
    const char* expect;  // a piece of the error text
};

// Each entry is loaded into a game of its own, so order does not matter. An expectation that
// spells out object and field pins the location too; a shorter one pins only the reason. The
// numeric cases are valid JSON that does not fit the field: 99999999999 exceeds the 32-bit maximum
// of 2147483647, and 1e300 exceeds the largest float, about 3.4e38.
const Case kCases[] = {
    {"truncated", R"({ "objects": [ { "name": "A", )", "not valid JSON"},
    {"not an object", R"([1, 2])", "not valid JSON"},
    {"unknown component", R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
     "object \"A\", field \"type\": unknown component type \"Nope\""},
    {"unknown field", R"({ "objects": [ { "name": "A", "components": [ { "type": "Camera", "zoom": 1 } ] } ] })",
     "field \"Camera.zoom\": unknown field"},
    {"wrong type", R"({ "objects": [ { "name": "A", "components": [ { "type": "Camera", "aspect": "wide" } ] } ] })",
     "field \"Camera.aspect\": expected a number"},
    {"huge number", R"({ "objects": [ { "name": "A", "components": [ { "type": "SpriteRenderer", "sorting_order": 99999999999 } ] } ] })",
     "out of the 32-bit range"},
    {"huge float", R"({ "objects": [ { "name": "A", "position": [1e300, 0] } ] })", "number out of range"},
    {"dangling reference", R"({ "objects": [ { "name": "L", "components": [ { "type": "LoadingScene", "LoadingBar": "Nowhere" } ] } ] })",
     "object \"L\", field \"LoadingScene.LoadingBar\": no object \"Nowhere\""},
    {"wrong component behind a reference",
     R"({ "objects": [ { "name": "B" }, { "name": "L", "components": [ { "type": "LoadingScene", "LoadingBar": "B" } ] } ] })",
     "has no component of the needed type"},
    {"missing sprite", R"({ "objects": [ { "name": "A", "components": [ { "type": "SpriteRenderer", "sprite": "no/such" } ] } ] })",
     "no sprite \"no/such\""},
    {"missing sprite in a list", R"({ "objects": [ { "name": "A", "components": [ { "type": "ParticleEffect", "sprites": ["particles/star", "no/such"] } ] } ] })",
     "object \"A\", field \"ParticleEffect.sprites\": no sprite \"no/such\""},
    {"missing sprite in a clip", R"({ "objects": [ { "name": "A", "components": [ { "type": "Animator", "clip": { "length": 1, "sprite": [[0, "no/such"]] } } ] } ] })",
     "object \"A\", field \"Animator.clip\": no sprite \"no/such\""},
    {"path out of the content folder", R"({ "objects": [ { "name": "A", "components": [ { "type": "AudioSource", "clip": "../../etc/passwd" } ] } ] })",
     "no sound"},
    {"parent cycle", R"({ "objects": [ { "name": "A", "parent": "B" }, { "name": "B", "parent": "A" } ] })",
     "the parents form a cycle"},
    {"nameless object", R"({ "objects": [ { "tag": "x" } ] })", "needs a non-empty \"name\""},
    {"binding to a missing operation",
     R"({ "objects": [ { "name": "T" }, { "name": "Btn", "components": [ { "type": "UiButton", "on_click": [ { "target": "T", "op": "go" } ] } ] } ] })",
     "has the operation \"go\""},
    {"push button sending a mistyped operation on release",
     R"({ "objects": [ { "name": "T", "components": [ { "type": "AudioSource" } ] },
                       { "name": "Btn", "components": [ { "type": "VexaButton", "targetObject": "T", "ActionUp": "Plya" } ] } ] })",
     "field \"VexaButton.ActionUp\": no component of \"T\" has the operation \"Plya\""},
    {"push button sending a mistyped operation on press",
     R"({ "objects": [ { "name": "T", "components": [ { "type": "AudioSource" } ] },
                       { "name": "Btn", "components": [ { "type": "VexaButton", "targetObject": "T", "ActionDown": "Stpo" } ] } ] })",
     "has the operation \"Stpo\""},
    {"push button with an item number for an operation that takes none",
     R"({ "objects": [ { "name": "T", "components": [ { "type": "AudioSource" } ] },
                       { "name": "Btn", "components": [ { "type": "VexaButton", "targetObject": "T", "ActionUp": "Play", "itemNumber": 2 } ] } ] })",
     "has the operation \"Play\" taking a number"},
    {"grid too large", R"({ "objects": [ { "name": "c{i}", "grid": { "count": 1000000 } } ] })", "grid count"},
    {"grid columns not a number", R"({ "objects": [ { "name": "c{i}", "grid": { "count": 3, "columns": "x" } } ] })",
     "\"columns\" must be an integer"},
    {"template copy with a key it cannot take", R"({ "objects": [ { "template": "cues", "components": [] } ] })",
     "field \"components\": unknown key for a template copy"},
    {"reference to a path two objects share",
     R"({ "objects": [ { "name": "B" }, { "name": "B" }, { "name": "L", "components": [ { "type": "LoadingScene", "LoadingBar": "B" } ] } ] })",
     "\"B\" names more than one object in this file"},
    {"template copy with a wrong active flag", R"({ "objects": [ { "template": "cues", "active": "yes" } ] })",
     "field \"active\": expected true or false"},
};
}  // namespace

// Loads each text under the name "Broken" and looks for the reason in the log, then checks that
// the scene was not started and that the game can still run.
TEST(ContentErrors, EachBrokenFileIsRefusedWithItsReason) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so a message logged for an earlier one cannot satisfy this
        // one.
        TestGame g;
        EXPECT_FALSE(g.load_json(c.json, "Broken"));
        bool found = false;
        // One and the same line must begin with the source name and contain the reason; finding
        // them in two different lines does not count.
        for (auto& l : g.world().log().lines())
            if (l.find(c.expect) != std::string::npos && l.find("test:Broken") == 0) found = true;
        EXPECT_TRUE(found) << "log did not name: " << c.expect;
        EXPECT_TRUE(g.world().log().contains("Scene \"Broken\" is broken and was not started"));
        EXPECT_EQ(g.find("A"), nullptr);  // nothing of a broken scene is left
        // Running on after the refusal shows that the failed load left nothing behind that breaks
        // a later frame.
        g.frames(2);
    }
}

// Content checks cannot see operation names sent from code, so these are reported at run time.
// Three routes are tried: a direct send, a send with a number, and a delayed invoke.
TEST(ContentErrors, AnOperationNoComponentHasIsLoggedWhenSentOrInvoked) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({ "objects": [ { "name": "T", "components": [ { "type": "AudioSource" } ] } ] })"));
    engine::GameObject* t = g.find("T");
    ASSERT_NE(t, nullptr);
    t->send_action("Plya");
    // AudioSource does have "Play", but not in a form that takes a number. The argument is part of
    // the match, and the message says so.
    t->send_action("Play", 3);
    // This one goes to a single component rather than the whole object, so its message names
    // AudioSource as well as "T".
    t->get_component<engine::AudioSource>()->invoke("Stpo", 0.1f);
    // Runs past the 0.1 second delay of the invoke. The counts below must still be exactly one: a
    // bad name is neither lost nor logged again on later frames.
    g.seconds(0.3);
    EXPECT_EQ(g.log_count("No operation \"Plya\" on \"T\""), 1);
    EXPECT_EQ(g.log_count("No operation \"Play\" taking a number on \"T\""), 1);
    EXPECT_EQ(g.log_count("No operation \"Stpo\" on AudioSource of \"T\" to invoke"), 1);
}

// Runs the full check over the content the game ships with, and fails once for each error so that
// a single run lists them all.
TEST(ContentErrors, ShippedContentIsClean) {
    engine::ContentLibrary lib(app::default_content_dir());
    const auto errors = lib.check_all();
    for (auto& e : errors) ADD_FAILURE() << e.text();
    // Without a minimum, a wrong or empty content folder would pass with no errors at all.
    EXPECT_GE(lib.scene_names().size(), 8u);
}

// A component that finds "Needle" by name at run time.
class Seeker : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // The name is a constant so that the lookup declared in describe() and any use in code share
    // one spelling.
    static constexpr engine::ObjectName kNeedle{"Needle"};
    // Declares the lookup to the checker. This is what lets check_all() compare the name with the
    // objects of a scene file without running the component.
    static void describe(engine::Describe<Seeker>& d) { d.looks_up({kNeedle}); }
};
// Registration makes the type known by name, so the scene files below can use "type": "Seeker".
ENGINE_COMPONENT(Seeker)

TEST(ContentErrors, TheCheckReportsAnObjectNameThatAComponentLooksUpAndTheSceneLacks) {
    const auto root = testing_support::make_temp_dir("content");
    std::filesystem::create_directories(root / "scenes");
    // An empty title scene is provided so that its absence cannot add to the errors counted below.
    std::ofstream(root / "scenes" / "TitleScene.json") << R"({ "objects": [] })";
    std::ofstream(root / "scenes" / "Haystack.json") << R"({ "objects": [ { "name": "S", "components": [ { "type": "Seeker" } ] } ] })";
    // The good case: exactly one "Needle", so this file must give no error.
    std::ofstream(root / "scenes" / "Found.json")
        << R"({ "objects": [ { "name": "S", "components": [ { "type": "Seeker" } ] }, { "name": "Needle" } ] })";
    // The second "Needle" is a child of "B". Names are counted at every depth, not just among the
    // top objects, which gives the 2 in the expected message.
    std::ofstream(root / "scenes" / "Twice.json") << R"({ "objects": [ { "name": "S", "components": [ { "type": "Seeker" } ] },
                                                        { "name": "Needle" }, { "name": "B", "children": [ { "name": "Needle" } ] } ] })";
    engine::ContentLibrary lib(root.string());
    const auto errors = lib.check_all();
    // Exactly two errors means that Found.json and the title scene gave none. The ASSERT also
    // protects the indexing below, which expects Haystack before Twice.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "scenes/Haystack.json");
    EXPECT_NE(errors[0].message.find("no object named \"Needle\""), std::string::npos);
    EXPECT_EQ(errors[1].file, "scenes/Twice.json");
    EXPECT_NE(errors[1].message.find("2 objects are named \"Needle\""), std::string::npos) << errors[1].message;
    std::filesystem::remove_all(root);
}

// The sprites a scene is prepared with are read before the scene is checked, from a file
// that may be wrong in any field: odd types neither throw nor lose the sprite.
TEST(ContentErrors, TheSpritesToPrepareAreReadFromAnyFileWithoutThrowing) {
    const auto root = testing_support::make_temp_dir("prepare");
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "sprites" / "a");
    // A real sprite of 100 x 100 pixels, so that both objects below name something that exists and
    // only their other fields are wrong.
    std::ofstream(root / "sprites" / "a" / "b.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)";
    // Each odd value sits where the reader wants another type: text for a scale or size, a number
    // for "active" and for the component type, null inside a vector, text for the camera size. The
    // sprite names themselves are correct and must survive.
    std::ofstream(root / "scenes" / "Odd.json") << R"({ "objects": [
        { "name": "X", "scale": "big", "active": 1,
          "components": [ { "type": 5, "sprite": "a/b", "enabled": "no", "size": "wide" } ] },
        { "name": "Y", "scale": [null, 2], "components": [ { "type": "UiImage", "sprite": "a/b", "size": [1, "x"] } ] },
        { "name": "Cam", "components": [ { "type": "Camera", "orthographic_size": "tall" } ] } ] })";
    engine::ContentLibrary lib(root.string());
    // Declared outside the macro, because ASSERT_NO_THROW runs its statement in a scope of its own
    // and the result is needed afterwards.
    std::vector<engine::SpriteUse> uses;
    ASSERT_NO_THROW(uses = lib.sprites_of_scene("Odd"));
    // Two objects name the same sprite, yet it is listed once.
    ASSERT_EQ(uses.size(), 1u);
    // The odd values count for nothing: the sprite comes out at scale 1 and shown, as a plain
    // visible one would.
    EXPECT_EQ(uses[0], (engine::SpriteUse{"a/b", 1, true}));
    std::filesystem::remove_all(root);
}

// Records its awakening, to see when the lifecycle reaches objects of a loading scene.
class AwakeProbe : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    // The component has no fields, so there is nothing to describe.
    static void describe(engine::Describe<AwakeProbe>&) {}
    // Asks for "Other" at the moment of waking. In Woken.json that object comes after the copy
    // holding this probe, so "missing" in the log would mean the probe woke while the scene was
    // still being built.
    void awake() override { log("probe awake, Other " + std::string(world().find("Other") ? "built" : "missing")); }
};
// Registered so that the probe template can name it as a component type.
ENGINE_COMPONENT(AwakeProbe)

TEST(ContentErrors, TemplatesThatIncludeThemselvesAreRefusedAndCopiesWakeOnlyOnceTheSceneIsBuilt) {
    const auto root = testing_support::make_temp_dir("content");
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    // Sixty copies of itself at every level would be 60^8 objects without the check.
    std::ofstream(root / "templates" / "bomb.json")
        << R"({ "name": "b", "children": [ { "grid": { "count": 60 }, "template": "bomb" } ] })";
    // Inactive in the template and switched on by the copy in Woken.json, so the probe wakes only
    // if the copy's own "active" wins over the template's.
    std::ofstream(root / "templates" / "probe.json")
        << R"({ "name": "P", "active": false, "components": [ { "type": "AwakeProbe" } ] })";
    std::ofstream(root / "scenes" / "TitleScene.json") << R"({ "objects": [] })";
    std::ofstream(root / "scenes" / "Woken.json")
        << R"({ "objects": [ { "template": "probe", "active": true }, { "name": "Other" } ] })";
    engine::ContentLibrary lib(root.string());
    // Returning from this call is itself part of the test: the check has to stop at the repeated
    // template instead of expanding it.
    const auto errors = lib.check_all();
    ASSERT_FALSE(errors.empty());
    // How many errors there are is left open, but all must point to the bomb template; the probe
    // template and both scenes must pass.
    for (auto& e : errors) {
        EXPECT_EQ(e.file, "templates/bomb.json");
        EXPECT_NE(e.message.find("\"bomb\" includes itself"), std::string::npos) << e.text();
    }

    // Now the same folder is used by a running game. The bomb template is still in it, but
    // Woken.json does not copy it, so the scene must load.
    app::Options o;
    o.content_dir = root.string();
    TestGame g(o);
    ASSERT_TRUE(g.load("Woken"));
    g.frames(1);
    // The probe wakes exactly once, and only after "Other" exists.
    EXPECT_EQ(g.log_count("probe awake, Other built"), 1);
    EXPECT_EQ(g.log_count("probe awake, Other missing"), 0);
    std::filesystem::remove_all(root);
}

namespace {

// A content folder the check must refuse: what to do to a good minimal folder, and a piece
// of the error it must give.
struct BrokenFolder {
    const char* what;
    // A plain function pointer, so the lambdas below capture nothing and work from the root path
    // alone. The generic ones become functions of this type when the table is filled.
    void (*spoil)(const std::filesystem::path& root);
    // Searched for in the library's errors and the command's output joined together, so either may
    // supply it.
    const char* expect;
};

// Binary mode writes the bytes unchanged, which matters for the size limits and for the zero bytes
// in the sound case. The stream is a temporary and closes at the end of the statement, so the file
// is complete before anything reads it. The folder must already exist, since ofstream creates
// none.
void write_file(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

}  // namespace

// For each case, builds a good minimal folder, proves that it passes, spoils one thing, and then
// expects both the reason and exit code 1.
TEST(ContentErrors, TheCheckFailsForAFolderTheGameCannotStartFrom) {
    const BrokenFolder cases[] = {
        {"no content folder", [](auto& root) { std::filesystem::remove_all(root); }, "does not exist"},
        {"content path is a file", [](auto& root) { std::filesystem::remove_all(root); write_file(root, "x"); }, "not a folder"},
        {"no scenes folder", [](auto& root) { std::filesystem::remove_all(root / "scenes"); }, "no scenes folder"},
        {"no title scene", [](auto& root) { std::filesystem::remove(root / "scenes" / "TitleScene.json"); }, "title scene"},
        {"a scene file that is a folder",
         [](auto& root) { std::filesystem::create_directories(root / "scenes" / "Other.json"); }, "not a regular file"},
        {"a scene the game loads is missing",
         [](auto& root) { std::filesystem::remove(root / "scenes" / "HandSpaScene.json"); },
         "scenes/HandSpaScene.json: the game loads this scene, and there is no such file"},
        {"a scene file that links out of the content folder",
         [](auto& root) {
             // The target lies beside the root and carries its name, so it is outside the content
             // folder. It is a valid scene, which leaves the link as the only fault.
             write_file(root.parent_path() / (root.filename().string() + "-outside.json"), R"({ "objects": [] })");
             // A relative link is resolved from the folder that holds it: from scenes, the first
             // ".." is the root and the second is the root's parent.
             std::filesystem::create_symlink("../../" + root.filename().string() + "-outside.json", root / "scenes" / "Away.json");
         },
         "scenes/Away.json is a link out of the content folder"},
        {"a sprite file over the size limit",
         [](auto& root) {
             // The padding alone is as long as the limit, so the tags around it push the file
             // over. The text stays well formed, so size is the only reason to refuse it.
             write_file(root / "sprites" / "big.svg", "<svg width=\"10\" height=\"10\">" +
                                                      std::string(engine::Assets::kMaxSpriteBytes, ' ') + "</svg>");
         },
         "sprites/big.svg: is larger than the limit"},
        {"a sprite of 200,000 paths",
         [](auto& root) {
             std::string svg = "<svg width=\"10\" height=\"10\">";
             // Each element is only 7 bytes, about 1.4 MB in all, so this case is about the number
             // of elements rather than file size. The message says 200001 because the enclosing
             // svg element is counted too.
             for (int i = 0; i < 200000; ++i) svg += "<path/>";
             write_file(root / "sprites" / "busy.svg", svg + "</svg>");
         },
         "sprites/busy.svg: has 200001 elements, more than the limit"},
        {"an empty sprite file", [](auto& root) { write_file(root / "sprites" / "empty.svg", ""); },
         "sprites/empty.svg: cannot be decoded"},
        {"a scene showing a sprite that cannot be decoded",
         [](auto& root) {
             // Unlike the good sprites, this one gives no width or height. The error must appear
             // at the scene field that uses it, not only at the sprite file.
             write_file(root / "sprites" / "bad.svg", "<svg><path/></svg>");
             write_file(root / "scenes" / "Shows.json",
                        R"({ "objects": [ { "name": "S", "components": [ { "type": "SpriteRenderer", "sprite": "bad" } ] } ] })");
         },
         "scenes/Shows.json: object \"S\", field \"SpriteRenderer.sprite\": sprite \"bad\": sprites/bad.svg cannot be decoded"},
        {"a sound that does not decode",
         [](auto& root) { write_file(root / "sounds" / "sfx" / "pop.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20)); },
         "sounds/sfx/pop.wav: cannot be decoded"},
        {"a title scene that is a folder",
         [](auto& root) {
             // The file has to go first, because a folder cannot be created where a file of that
             // name exists.
             std::filesystem::remove(root / "scenes" / "TitleScene.json");
             std::filesystem::create_directories(root / "scenes" / "TitleScene.json");
         },
         "title scene"},
        {"a scene file over the size limit",
         [](auto& root) {
             // Spaces after the closing brace are legal JSON, so nothing but the length is wrong.
             write_file(root / "scenes" / "Big.json",
                        "{ \"objects\": [] }" + std::string(engine::ContentLibrary::kMaxFileBytes, ' '));
         },
         "larger than the limit"},
        {"a template over the size limit",
         [](auto& root) {
             // The good folder has no templates folder, so this case makes its own.
             std::filesystem::create_directories(root / "templates");
             write_file(root / "templates" / "big.json",
                        "{ \"name\": \"b\" }" + std::string(engine::ContentLibrary::kMaxFileBytes, ' '));
         },
         "larger than the limit"},
    };
    for (const BrokenFolder& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a new folder, since a spoiler may delete the root or replace it with a
        // file.
        const auto root = testing_support::make_temp_dir("content");
        // "sounds/sfx" creates both levels. No templates folder is made, and the first run below
        // shows that the check accepts that.
        for (const char* folder : {"scenes", "sprites", "sounds/sfx"}) std::filesystem::create_directories(root / folder);
        // Every scene the game loads, and a sprite and a sound that are fine.
        for (const char* scene : {"TitleScene", "LoadingScene", "MainScene", "HandSpaScene", "Nail_Art_Scene", "DressUpScenes",
                                  "RoomDecorationSCene", "LastScene"})
            write_file(root / "scenes" / (std::string(scene) + ".json"), R"({ "objects": [ { "name": "Title" } ] })");
        write_file(root / "sprites" / "fine.svg", R"(<svg width="10" height="10"><path d="M0 0h1"/></svg>)");
        // A shipped sound is copied so that the good folder holds one that really decodes.
        std::filesystem::copy_file(app::default_content_dir() + "/sounds/sfx/click_1.wav", root / "sounds" / "sfx" / "click.wav");
        app::Options o;
        // Makes app::run() check the content and return an exit code: 0 when it finds nothing, 1
        // when it finds errors.
        o.check_content = true;
        o.content_dir = root.string();
        testing::internal::CaptureStdout();
        // The unspoiled folder must pass, or the later exit code 1 would prove nothing about the
        // fault. The streamed text is evaluated only on failure, so it ends the capture only then.
        ASSERT_EQ(app::run(o), 0) << "the fixture itself is clean: " << testing::internal::GetCapturedStdout();
        // On success the capture is still open and is ended here. GoogleTest allows one capture of
        // a stream at a time, so the second one below would otherwise abort.
        testing::internal::GetCapturedStdout();

        c.spoil(root);
        // What the library reports and what the command prints (a folder it cannot start
        // from at all is said on the error output).
        std::string printed;
        // The library is asked directly as well as through the command, because some faults are
        // reported by only one of the two.
        for (const auto& e : engine::ContentLibrary(root.string()).check_all()) printed += e.text() + "\n";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::run(o), 1) << "nailspa --check-content exits with an error";
        printed += testing::internal::GetCapturedStdout();
        printed += testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find(c.expect), std::string::npos) << printed;
        // The sprites in these cases exist, even those that cannot be decoded, so calling one
        // missing would give the wrong reason.
        EXPECT_EQ(printed.find("no sprite"), std::string::npos) << printed;
        // The forms that take an error code do not throw, and the root may already be gone or be a
        // file by now. The link's target lies outside the root, so remove_all() does not reach it
        // and it is removed by name; in the other cases it does not exist.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        std::filesystem::remove(root.parent_path() / (root.filename().string() + "-outside.json"), ec);
    }
}

// An oversized scene is refused at run time as well, before it is read.
TEST(ContentErrors, ASceneFileOverTheSizeLimitIsNotLoaded) {
    const auto root = testing_support::make_temp_dir("content");
    std::filesystem::create_directories(root / "scenes");
    write_file(root / "scenes" / "TitleScene.json", R"({ "objects": [] })");
    // Line breaks after the object keep the JSON valid. Without the limit the scene would load and
    // "Huge" would be found, so both checks below depend on the size alone.
    write_file(root / "scenes" / "Big.json", R"({ "objects": [ { "name": "Huge" } ] })" + std::string(engine::ContentLibrary::kMaxFileBytes, '\n'));
    app::Options o;
    o.content_dir = root.string();
    TestGame g(o);
    EXPECT_FALSE(g.load("Big"));
    EXPECT_EQ(g.find("Huge"), nullptr);
    std::filesystem::remove_all(root);
}
