// The game in every language it speaks: catalogues read and checked, the language chosen
// from the system and the command line, and the grown-ups' panels read and answered by
// input in each language, with every character drawable and every text fitting its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/parent_settings.h"
#include "app/parental_gate.h"
#include "app/paths.h"
#include "app_cli/run_nailspa.h"
#include "backends/sdl/text_cache.h"
#include "platform/lang/catalogue.h"
#include "support/harness.h"
#include "../app/panel_taps.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(Catalogue, ReadsPoEntriesAndReportsBrokenLines) {
    std::vector<std::string> problems;
    const auto entries = engine::parse_po(
        "# a comment\n"
        "msgid \"Close\"\nmsgstr \"Fermer\"\n\n"
        "msgid \"\"\n\"Two \\\"lines\\\"\\n\"\n\"joined\"\nmsgstr \"Deux\"\n\n"
        "#, fuzzy\nmsgid \"Skip\"\nmsgstr \"Peut-être\"\n\n"
        "msgid \"Lost\"\n\n"
        "msgid \"Bad\"\nmsgstr Fermer\n",
        problems);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].id, "Close");
    EXPECT_EQ(entries[0].text, "Fermer");
    EXPECT_EQ(entries[1].id, "Two \"lines\"\njoined");
    EXPECT_TRUE(entries[2].fuzzy);
    EXPECT_EQ(entries[3].id, "Bad");
    EXPECT_EQ(problems, (std::vector<std::string>{"14: msgid without msgstr", "17: not a quoted string"}));
}

// A fixture content folder with one language, French, and whatever is wrong with it.
struct FrenchFixture {
    fs::path dir = testing_support::make_temp_dir("lang");
    FrenchFixture(const std::string& po, bool numbers = true) {
        write(dir / "lang/nailspa.pot", "msgid \"Close\"\nmsgstr \"\"\n\nmsgid \"Skip\"\nmsgstr \"\"\n\n"
                                        "msgid \"Press {first}, then {second}.\"\nmsgstr \"\"\n");
        write(dir / "lang/fr.po", po);
        std::string words = "{\"fr\": {";
        for (int n = 10; n < 100; ++n) words += (n > 10 ? ", \"" : "\"") + std::to_string(n) + "\": \"n" + std::to_string(n) + "\"";
        if (numbers) write(dir / "lang/numbers.json", words + "}}");
    }
    ~FrenchFixture() { fs::remove_all(dir); }
};

TEST(Catalogue, MissingEmptyOrBrokenTranslationsFallBackToEnglish) {
    FrenchFixture f("msgid \"Close\"\nmsgstr \"Fermer\"\n\nmsgid \"Skip\"\nmsgstr \"\"\n\n"
                    "msgid \"Press {first}, then {second}.\"\nmsgstr \"Appuyez sur {first}.\"\n");
    std::vector<std::string> problems;
    const auto fr = engine::Catalogue::load(f.dir.string(), "fr", problems);
    EXPECT_EQ(fr.tr("Close"), "Fermer");
    EXPECT_EQ(fr.tr("Skip"), "Skip");                        // left empty
    EXPECT_EQ(fr.tr("Not in the file"), "Not in the file");  // missing
    // A translation that lost a placeholder would hide a number: English instead.
    EXPECT_EQ(fr.tr("Press {first}, then {second}.", {{"first", fr.number(65)}, {"second", fr.number(23)}}), "Press n65, then n23.");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("fr.po: 7: placeholders differ"), std::string::npos) << problems[0];

    // No file at all: English texts and, without number words, digits rather than a gap.
    problems.clear();
    const auto de = engine::Catalogue::load(f.dir.string(), "de", problems);
    EXPECT_EQ(de.code(), "de");
    EXPECT_EQ(de.tr("Close"), "Close");
    EXPECT_EQ(de.number(47), "47");
    EXPECT_FALSE(problems.empty());
}

TEST(Catalogue, TheContentCheckNamesEveryFault) {
    FrenchFixture f("msgid \"Close\"\nmsgstr \"Fermer\"\n\nmsgid \"Old text\"\nmsgstr \"Vieux\"\n\n"
                    "msgid \"Press {first}, then {second}.\"\nmsgstr \"Appuyez sur {first}, puis {secnd}.\"\n",
                    false);
    const auto problems = engine::check_catalogues(f.dir.string());
    auto has = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("fr.po: 7: placeholders differ")) << testing::PrintToString(problems);
    EXPECT_TRUE(has("fr.po: 4: not in nailspa.pot: Old text"));
    EXPECT_TRUE(has("numbers.json"));
    EXPECT_TRUE(has("es.po"));  // a language without its file
    // The shipped catalogues are whole.
    EXPECT_EQ(engine::check_catalogues(NAILSPA_CONTENT_DIR), std::vector<std::string>{});
}

TEST(Language, ComesFromTheCommandLineTheSettingsOrTheSystem) {
    struct Case {
        const char* locale;
        const char* code;  // empty: none
    };
    for (const Case& c : {Case{"de_DE.UTF-8", "de"}, Case{"pt_BR.UTF-8", "pt-BR"}, Case{"pt_PT", "pt-BR"}, Case{"fr_CA@euro", "fr"},
                          Case{"tr_TR", "tr"}, Case{"ru", "ru"}, Case{"id_ID.UTF-8", "id"}, Case{"C", ""}, Case{"POSIX", ""},
                          Case{"ja_JP.UTF-8", ""}, Case{"", ""}}) {
        const auto i = engine::language_of_locale(c.locale);
        EXPECT_EQ(i ? std::string(engine::languages()[*i].code) : "", c.code) << c.locale;
    }
    std::map<std::string, std::string> env;
    auto getenv = [&](const char* n) -> const char* { return env.contains(n) ? env[n].c_str() : nullptr; };
    auto code = [](std::size_t i) { return std::string(engine::languages()[i].code); };
    app::Options window;
    env = {{"LANG", "pl_PL.UTF-8"}};
    EXPECT_EQ(code(app::run_language(window, 0, getenv)), "pl");
    env = {{"LANG", "pl_PL.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}};
    EXPECT_EQ(code(app::run_language(window, 0, getenv)), "it");
    env = {{"LANG", "pl_PL.UTF-8"}, {"LANGUAGE", "ja:es"}};
    EXPECT_EQ(code(app::run_language(window, 0, getenv)), "es");
    env = {{"LANGUAGE", "es"}};  // LANGUAGE alone: no locale is set
    EXPECT_EQ(code(app::run_language(window, 0, getenv)), "es");
    env = {{"LANG", "ja_JP.UTF-8"}};
    EXPECT_EQ(code(app::run_language(window, 0, getenv)), "en");
    env = {{"LANG", "pl_PL.UTF-8"}};
    EXPECT_EQ(code(app::run_language(window, 4, getenv)), "de");  // a parent's choice (index + 1)
    window.language = "ru";
    EXPECT_EQ(code(app::run_language(window, 4, getenv)), "ru");  // --language, this run
    app::Options headless;
    headless.headless = true;  // headless runs keep to their arguments
    EXPECT_EQ(code(app::run_language(headless, 0, getenv)), "en");

    std::string error;
    const char* args[] = {"nailspa", "--language", "pt_BR"};
    const auto parsed = app::parse_options(3, const_cast<char**>(args), error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->language, "pt-BR");
    const char* bad[] = {"nailspa", "--language", "xx"};
    EXPECT_FALSE(app::parse_options(3, const_cast<char**>(bad), error));
    EXPECT_NE(error.find("--language"), std::string::npos);
}

constexpr float kPrivacyX = -4.1f, kPrivacyY = -2.6f;  // the privacy button of the main menu

using panel_taps::hold_corner;

std::vector<engine::DrawOverlay> shown(testing_support::TestGame& g) {
    return g.backend().last_frame().overlays;
}

// Where `words` stand in `text` as whole words; npos if not.
std::size_t word_at(const std::string& text, const std::string& words) {
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80); };
    for (auto at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const bool start = at == 0 || !letter(text[at - 1]);
        const bool end = at + words.size() == text.size() || !letter(text[at + words.size()]);
        if (start && end) return at;
    }
    return std::string::npos;
}

nlohmann::json number_words() {
    std::ifstream in(fs::path(NAILSPA_CONTENT_DIR) / "lang/numbers.json");
    return nlohmann::json::parse(in);
}

// A grown-up who reads only this language opens the privacy page: reads the question on
// the panel, finds the two numbers it names among the digits on the buttons, presses them.
TEST(Language, EveryLanguagesGateIsReadAndAnsweredByInput) {
    const auto words = number_words();
    for (const auto& language : engine::languages()) {
        SCOPED_TRACE(std::string(language.code));
        app::Options o;
        o.parental_gate = true;
        o.language = std::string(language.code);
        testing_support::TestGame g(o);
        ASSERT_TRUE(g.load("MainScene"));
        g.seconds(2.5);
        g.child_tap(kPrivacyX, kPrivacyY);
        ASSERT_TRUE(g.session().parental_gate().showing());

        const auto panel = shown(g);
        // The question is the box naming numbers in words; the buttons show digits.
        std::vector<std::string> texts;
        std::vector<std::pair<int, app::WindowRect>> buttons;
        for (const auto& b : panel) {
            if (!b.text.empty() && std::all_of(b.text.begin(), b.text.end(), ::isdigit))
                buttons.push_back({std::stoi(b.text), {b.x, b.y, b.w, b.h}});
            else if (!b.text.empty())
                texts.push_back(b.text);
        }
        ASSERT_EQ(buttons.size(), 6u);
        // The question is the one text naming any of the buttons' numbers.
        std::string question;
        for (const auto& t : texts)
            for (const auto& [n, rect] : buttons)
                if (word_at(t, words[std::string(language.code)][std::to_string(n)]) != std::string::npos) question = t;
        // Each button's number as the language writes it, found in the question; a number
        // inside a longer one ("twenty" in "twenty-three") is not named by itself.
        struct Found {
            std::size_t at, length;
            int n;
        };
        std::vector<Found> found;
        for (const auto& [n, rect] : buttons) {
            const std::string w = words[std::string(language.code)][std::to_string(n)];
            if (const auto at = word_at(question, w); at != std::string::npos) found.push_back({at, w.size(), n});
        }
        std::erase_if(found, [&](const Found& f) {
            return std::any_of(found.begin(), found.end(), [&](const Found& o) {
                return o.length > f.length && o.at <= f.at && f.at + f.length <= o.at + o.length;
            });
        });
        ASSERT_EQ(found.size(), 2u) << question;
        std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });
        for (const auto& f : found) {
            const auto b = std::find_if(buttons.begin(), buttons.end(), [&](const auto& x) { return x.first == f.n; });
            const engine::Vec2 p = panel_taps::centre(g, b->second);
            g.child_tap(p.x, p.y);
        }
        EXPECT_FALSE(g.session().parental_gate().showing());
        // The page opened is the policy in the grown-up's own language.
        const std::string page = language.code == "en" ? "privacy-policy.html" : "privacy-policy." + std::string(language.code) + ".html";
        EXPECT_EQ(g.log_count("Would open: " + app::file_address(app::game_data_dir() + "/" + page)), 1) << question;
    }
}

// A policy missing in one language opens in English; the page follows a language chosen
// on the parent settings panel at once.
TEST(PrivacyPage, OpensInTheChosenLanguageElseInEnglish) {
    const fs::path dir = testing_support::make_temp_dir("pages");
    for (const char* name : {"privacy-policy.html", "privacy-policy.de.html", "privacy-policy.pt-BR.html"}) write(dir / name, "<p>");
    const struct {
        const char* code;
        const char* file;
    } cases[] = {{"de", "privacy-policy.de.html"}, {"pt-BR", "privacy-policy.pt-BR.html"}, {"en", "privacy-policy.html"},
                 {"fr", "privacy-policy.html"}, {"xx", "privacy-policy.html"}};
    for (const auto& c : cases) EXPECT_EQ(engine::page_in_language(dir.string(), "privacy-policy.html", c.code), (dir / c.file).string()) << c.code;
    fs::remove(dir / "privacy-policy.html");
    EXPECT_EQ(engine::page_in_language(dir.string(), "privacy-policy.html", "fr"), "") << "no page at all";
    fs::remove_all(dir);

    app::Options o;
    o.data_dir = testing_support::make_temp_dir("pages-data").string();
    testing_support::TestGame g(o);
    ASSERT_TRUE(g.load("MainScene"));
    g.seconds(0.5);
    hold_corner(g);
    panel_taps::answer_gate(g);
    ASSERT_TRUE(g.session().settings_panel().showing());
    panel_taps::tap_row(g, app::SettingsPanel::kLanguage);  // English to the next language, Spanish
    ASSERT_EQ(g.session().catalogue().code(), "es");
    panel_taps::tap_row(g, app::SettingsPanel::kPrivacyPolicy);
    EXPECT_EQ(g.log_count("Would open: " + app::file_address(app::game_data_dir() + "/privacy-policy.es.html")), 1);
    fs::remove_all(o.data_dir);
}

// A translated page keeps every section of the English one: the check names the file and
// what it lost, and the shipped pages pass it.
TEST(PrivacyPage, EveryLanguageKeepsTheEnglishSections) {
    EXPECT_EQ(engine::check_pages(app::game_data_dir(), "privacy-policy.html"), std::vector<std::string>{});

    const fs::path dir = testing_support::make_temp_dir("pages");
    const std::string body = "<h1>T</h1><h2>A</h2><p>a <code>settings.json</code></p><h2>B</h2><ul><li>b</li></ul>";
    auto page = [&](const std::string& lang, const std::string& text) { return "<html lang=\"" + lang + "\"><body>" + text + "</body></html>"; };
    write(dir / "privacy-policy.html", page("en", body));
    for (const auto& l : engine::languages())
        if (l.code != "en") write(dir / ("privacy-policy." + std::string(l.code) + ".html"), page(std::string(l.code), body));
    const struct {
        const char* code;
        std::string text;    // the file; empty: no file
        const char* report;  // what the check says about it
    } faults[] = {
        {"de", page("de", "<h1>T</h1><h2>A</h2><p>a <code>settings.json</code></p><ul><li>b</li></ul>"), "1 <h2> where the English page has 2"},
        {"fr", page("en", body), "<html lang=\"en\"> where fr belongs"},
        {"es", page("es", "<h1>T</h1><h2>A</h2><p>a <code>ajustes.json</code></p><h2>B</h2><ul><li>b</li></ul>"), "<code> texts differ"},
        {"it", page("it", body + "<p>extra</p>"), "2 <p> where the English page has 1"},
        {"tr", page("tr", "\xC3(") , "not UTF-8"},
        {"pl", "", "privacy-policy.pl.html"},
    };
    for (const auto& f : faults) {
        const fs::path file = dir / ("privacy-policy." + std::string(f.code) + ".html");
        if (f.text.empty()) fs::remove(file);
        else write(file, f.text);
    }
    const auto problems = engine::check_pages(dir.string(), "privacy-policy.html");
    for (const auto& f : faults) {
        const std::string file = "privacy-policy." + std::string(f.code) + ".html: ";
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(file) != std::string::npos && p.find(f.report) != std::string::npos;
        })) << f.code << ": " << testing::PrintToString(problems);
    }
    EXPECT_EQ(problems.size(), std::size(faults)) << testing::PrintToString(problems);
    fs::remove_all(dir);
}

// --set language=CODE keeps a language with the settings, as the panel's row does: later
// runs speak it, --language still wins for one run, and "system" gives the choice back.
TEST(Language, IsKeptWithTheSettingsFromTheCommandLine) {
    const fs::path dir = testing_support::make_temp_dir("cli-language");
    const std::string data = (dir / "data").string();
    auto language_line = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--frames", "2", "--log", "-", "--data-dir", data};
        args.insert(args.end(), extra.begin(), extra.end());
        const cli_test::Result r = cli_test::nailspa(dir, args);
        const auto at = r.out.find("Language: ");
        return at == std::string::npos ? r.err : r.out.substr(at, r.out.find('\n', at) - at);
    };
    cli_test::Result r = cli_test::nailspa(dir, {"--data-dir", data, "--set", "language=de"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with("\nlanguage=de\n")) << r.out;
    EXPECT_TRUE(cli_test::nailspa(dir, {"--data-dir", data, "--settings"}).out.ends_with("\nlanguage=de\n"));
    EXPECT_EQ(language_line({}), "Language: Deutsch (de)");
    EXPECT_EQ(language_line({"--language", "ru"}), "Language: Русский (ru)");

    r = cli_test::nailspa(dir, {"--data-dir", data, "--set", "language=system"});
    EXPECT_TRUE(r.out.ends_with("\nlanguage=system\n")) << r.out;
    EXPECT_EQ(language_line({}), "Language: English (en)");  // headless: the system is not asked

    r = cli_test::nailspa(dir, {"--data-dir", data, "--set", "language=klingon"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--set language needs system or one of: en, es, fr, de, pt-BR, it, tr, ru, pl, id"), std::string::npos) << r.err;
    fs::remove_all(dir);
}

// Every character of every text and number word has a glyph in the game's font.
TEST(Language, EveryCatalogueTextHasItsGlyphs) {
    engine::sdl::TextCache font(NAILSPA_FONT);
    auto decode = [](const std::string& s) {
        std::u32string out;
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
            for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            out += cp;
            i += std::size_t(n);
        }
        return out;
    };
    std::vector<std::string> texts;
    for (const auto& file : fs::directory_iterator(fs::path(NAILSPA_CONTENT_DIR) / "lang")) {
        if (file.path().extension() != ".po") continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> problems;
        for (const auto& e : engine::parse_po(text, problems))
            if (!e.id.empty()) texts.push_back(e.text);
        EXPECT_TRUE(problems.empty()) << file.path();
    }
    const auto words = number_words();
    for (const auto& [code, numbers] : words.items())
        for (const auto& [n, w] : numbers.items()) texts.push_back(w.get<std::string>());
    for (const auto& l : engine::languages()) texts.emplace_back(l.name);
    ASSERT_GT(texts.size(), 9u * 20);
    for (const auto& t : texts)
        for (const char32_t c : decode(t)) EXPECT_TRUE(font.provides(c)) << "U+" << std::hex << std::uint32_t(c) << " in \"" << t << "\"";
}

// The gate and the settings panel in every language, at the narrowest and the widest
// window: each text fits its box, shrunk where it must be, and stays readable.
TEST(Language, TheLongestTextsFitTheirBoxes) {
    engine::sdl::TextCache font(NAILSPA_FONT);
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
        for (const auto& language : engine::languages()) {
            SCOPED_TRACE(std::string(language.code) + " at " + std::to_string(w) + "x" + std::to_string(h));
            app::Options o;
            o.parental_gate = true;
            o.language = std::string(language.code);
            o.width = w, o.height = h;
            testing_support::TestGame g(o);
            ASSERT_TRUE(g.load("MainScene"));
            g.seconds(0.5);
            hold_corner(g);
            auto panels = shown(g);  // the gate, in front of the settings
            panel_taps::answer_gate(g);
            ASSERT_TRUE(g.session().settings_panel().showing());
            for (auto& o2 : shown(g)) panels.push_back(o2);
            for (const auto& b : panels) {
                if (b.text.empty()) continue;
                const int px = font.fitted_size(b.text, int(b.font_px), int(b.w * float(w)), int(b.h * float(h)));
                EXPECT_GE(px, 14) << "\"" << b.text << "\" asked " << b.font_px << " px";
            }
        }
    }
}

// The scenes' texts (the menu's title, the exit question, the loading title) are drawn at
// their size, wrapped to their box's width and never shrunk: in every language each must fit
// its box at that size, or a longer translation runs out of its banner.
TEST(Language, EverySceneTextFitsItsBoxAtItsSize) {
    struct Text {
        std::string scene, text;
        float font_size, w, h;
    };
    std::vector<Text> texts;
    for (const auto& file : fs::directory_iterator(fs::path(NAILSPA_CONTENT_DIR) / "scenes")) {
        std::ifstream in(file.path());
        const auto scene = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
        ASSERT_FALSE(scene.is_discarded()) << file.path();
        const nlohmann::json top = scene.value("objects", nlohmann::json::array());
        std::vector<nlohmann::json> objects(top.begin(), top.end());
        while (!objects.empty()) {
            const nlohmann::json o = std::move(objects.back());
            objects.pop_back();
            for (const auto& c : o.value("components", nlohmann::json::array())) {
                const std::string text = c.value("text", "");
                if (c.value("type", "") != "UiText" || text.empty() || std::all_of(text.begin(), text.end(), ::isdigit)) continue;
                const auto size = c.value("size", std::vector<float>{});
                ASSERT_EQ(size.size(), 2u) << file.path() << ": \"" << text << "\" has no box";
                texts.push_back({file.path().filename().string(), text, c.value("font_size", 32.0f), size[0], size[1]});
            }
            for (const auto& child : o.value("children", nlohmann::json::array())) objects.push_back(child);
        }
    }
    ASSERT_GE(texts.size(), 3u);
    engine::sdl::TextCache font(NAILSPA_FONT);
    for (const auto& language : engine::languages()) {
        std::vector<std::string> problems;
        const auto c = engine::Catalogue::load(NAILSPA_CONTENT_DIR, language.code, problems);
        for (const auto& t : texts) {
            const std::string shown = c.tr(t.text);
            const int px = int(std::lround(t.font_size));
            EXPECT_EQ(font.fitted_size(shown, px, int(t.w), int(t.h)), px)
                << language.code << ": \"" << shown << "\" in " << t.scene << " overflows its " << t.w << " x " << t.h << " box";
        }
    }
}

}  // namespace
