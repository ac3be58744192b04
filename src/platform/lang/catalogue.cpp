/*
 * Turns English texts and numbers into one of the listed languages and checks that translated
 * content matches the English. Catalogue::load resolves a code through find_language, reads number
 * words from JSON and texts from a PO file, and leaves out entries it cannot use; tr and number
 * then fall back to English or to digits. Problems are gathered as strings in a list, so a damaged
 * file still leaves a usable catalogue. check_catalogues runs the same load over the language
 * table and adds its own tests, while page_in_language and check_pages choose and compare
 * translated HTML pages.
 */
#include "platform/lang/catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/services/files.h"
#include "platform/services/settings_store.h"

namespace engine {

namespace {

// English must stay at index 0: Catalogue::load treats that index as needing no files, and
// check_pages takes it as the page to compare with.
constexpr std::array<Language, 10> kLanguages{{
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"pt-BR", "Português (Brasil)"},
    {"it", "Italiano"},
    {"tr", "Türkçe"},
    {"ru", "Русский"},
    {"pl", "Polski"},
    {"id", "Bahasa Indonesia"},
}};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters, as tolower is undefined for negative char values, which UTF-8 bytes can
    // be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "pt-BR" is kept as gettext names it, pt_BR.po.
std::string po_name(std::string_view code) {
    std::string name(code);
    std::replace(name.begin(), name.end(), '-', '_');
    return name + ".po";
}

// The file's text, or nullopt with `error` saying what went wrong (naming the file).
std::optional<std::string> read_text(const std::filesystem::path& file, std::string& error) {
    auto bytes = read_file(file, 4u << 20);
    if (!bytes.ok()) {
        error = bytes.error;
        return std::nullopt;
    }
    return std::string(bytes.value.begin(), bytes.value.end());
}

// One quoted PO string with its escapes; false when it is not one.
bool unquote(std::string_view s, std::string& out) {
    // The length test comes first because a lone quote is both the front and the back of its
    // string.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    // Text is appended to `out`, which is not cleared; parse_po relies on this to join a string
    // continued over several lines.
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return false;
        if (c == '\\') {
            // The escape would swallow the closing quote, as in a string that ends in a single
            // backslash and a quote.
            if (i + 2 >= s.size()) return false;
            switch (s[++i]) {
            case 'n': c = '\n'; break;
            case 't': c = '\t'; break;
            case '"': c = '"'; break;
            case '\\': c = '\\'; break;
            default: return false;
            }
        }
        out += c;
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::map<int, std::string> read_numbers(const std::string& content_dir, std::string_view code, std::vector<std::string>& problems) {
    const auto file = std::filesystem::path(content_dir) / "lang" / "numbers.json";
    std::map<int, std::string> out;
    std::string error;
    const auto text = read_text(file, error);
    if (!text) {
        problems.push_back(error);
        return out;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object test
    // below.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains(code) || !j[std::string(code)].is_object()) {
        problems.push_back(file.string() + ": no number words for " + std::string(code));
        return out;
    }
    for (const auto& [key, value] : j[std::string(code)].items()) {
        // Stays -1 when stoi throws, so a key that is no number is reported by the same test as a
        // negative one.
        int n = -1;
        try {
            n = std::stoi(key);
        } catch (const std::exception&) {
        }
        if (n < 0 || !value.is_string() || value.get<std::string>().empty()) {
            problems.push_back(file.string() + ": " + std::string(code) + "." + key + ": not a number with its words");
            continue;
        }
        out[n] = value.get<std::string>();
    }
    return out;
}

}  // namespace

std::span<const Language> languages() { return kLanguages; }

std::optional<std::size_t> find_language(std::string_view code) {
    std::string want = lower(code);
    // Locale names use an underscore: "pt_BR" becomes "pt-br" and matches "pt-BR" in lower case.
    std::replace(want.begin(), want.end(), '_', '-');
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (lower(kLanguages[i].code) == want) return i;
    // A language named without its country: Portuguese is Brazil's.
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (lower(kLanguages[i].code).starts_with(want + "-")) return i;
    return std::nullopt;
}

std::optional<std::size_t> language_of_locale(std::string_view locale) {
    // Cuts the encoding and the modifier: "de_AT.UTF-8" becomes "de_AT".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
    if (auto i = find_language(locale)) return i;
    // The country is dropped after the full name has failed: "de_AT" is tried as "de", and "pt_PT"
    // as "pt", which finds "pt-BR".
    return find_language(locale.substr(0, locale.find_first_of("_-")));
}

// Reads line by line and remembers in `in` which field a continued string belongs to. A bad line
// is reported with its number and parsing goes on, so one mistake does not cost the rest of the
// file.
std::vector<PoEntry> parse_po(std::string_view text, std::vector<std::string>& problems) {
    std::vector<PoEntry> out;
    PoEntry cur;
    enum class In { Nothing, Context, Id, Text } in = In::Nothing;
    // The fuzzy mark stands in a comment ahead of its entry, so it waits here until the next msgid
    // takes it; finish() must not clear it.
    bool have_id = false, have_text = false, next_fuzzy = false;
    int line_no = 0;
    // Closes the current entry and is harmless when none is open, so it can be called at each
    // possible boundary.
    auto finish = [&] {
        if (have_id && have_text) out.push_back(std::move(cur));
        else if (have_id) problems.push_back(std::to_string(cur.line) + ": msgid without msgstr");
        cur = PoEntry{};
        have_id = have_text = false;
        in = In::Nothing;
    };
    // Takes the msgctxt text, which must be well formed but is not kept in the entry.
    std::string ignored;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        // The last line may lack its newline; then the whole remainder is removed and the loop
        // ends.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++line_no;
        const std::string_view line = trim(raw);
        if (line.empty()) {
            finish();
            continue;
        }
        if (line.front() == '#') {
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) next_fuzzy = true;
            continue;
        }
        std::string* target = nullptr;
        std::string_view rest = line;
        if (line.front() == '"') {
            if (in == In::Nothing) {
                problems.push_back(std::to_string(line_no) + ": a string outside an entry");
                continue;
            }
            target = in == In::Id ? &cur.id : in == In::Text ? &cur.text : &ignored;
        } else {
            const auto space = line.find(' ');
            const std::string_view word = line.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));
            // A msgid after a msgstr opens a new entry even without a blank line between them.
            if (word == "msgctxt" || (word == "msgid" && in == In::Text)) finish();
            if (word == "msgctxt") {
                in = In::Context;
                ignored.clear();
                target = &ignored;
            } else if (word == "msgid") {
                // Two msgids in a row: the first has no msgstr, and finish() reports it.
                if (have_id) finish();
                in = In::Id, have_id = true, cur.line = line_no, cur.fuzzy = next_fuzzy, next_fuzzy = false;
                target = &cur.id;
            } else if (word == "msgstr") {
                if (!have_id) {
                    problems.push_back(std::to_string(line_no) + ": msgstr without msgid");
                    continue;
                }
                in = In::Text, have_text = true;
                target = &cur.text;
            } else {
                problems.push_back(std::to_string(line_no) + ": unknown keyword " + std::string(word) +
                                   " (plural forms are not used)");
                in = In::Nothing;
                continue;
            }
        }
        // A keyword with nothing after it leaves `rest` empty and is reported here too.
        if (!unquote(rest, *target)) problems.push_back(std::to_string(line_no) + ": not a quoted string");
    }
    // The last entry need not be followed by a blank line.
    finish();
    return out;
}

std::vector<std::string> placeholders(std::string_view text) {
    std::vector<std::string> out;
    // Gives the names with their braces, in order and with repeats: "Hi {name}, {n}" yields
    // "{name}" and "{n}". A brace that is not closed ends the search.
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        const auto end = text.find('}', at);
        if (end == std::string_view::npos) break;
        out.emplace_back(text.substr(at, end - at + 1));
    }
    return out;
}

Catalogue::Catalogue() {
    // English number words are built in so that a game without its content still asks.
    static const char* const kOnes[] = {"", "-one", "-two", "-three", "-four", "-five", "-six", "-seven", "-eight", "-nine"};
    static const char* const kTeens[] = {"ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    // 13 takes kTeens[3], "thirteen"; 42 joins "forty" and "-two"; 40 joins "forty" and the empty
    // first entry of kOnes. The two empty entries of kTens are there so that the tens digit can be
    // the index.
    for (int n = 10; n < 100; ++n) numbers_[n] = n < 20 ? kTeens[n - 10] : std::string(kTens[n / 10]) + kOnes[n % 10];
}

Catalogue Catalogue::load(const std::string& content_dir, std::string_view code, std::vector<std::string>& problems) {
    Catalogue c;
    const auto index = find_language(code);
    // An unknown code is reported, and the caller gets the default catalogue with its English
    // number words.
    if (!index) {
        problems.push_back("unknown language " + std::string(code));
        return c;
    }
    c.code_ = std::string(kLanguages[*index].code);
    // English is the key of each text and its number words are built in, so no file is read.
    if (*index == 0) return c;
    const auto numbers = read_numbers(content_dir, c.code_, problems);
    // Without its own words a language shows digits: English words would not be its own.
    c.numbers_ = numbers;
    const auto file = std::filesystem::path(content_dir) / "lang" / po_name(c.code_);
    std::string error;
    const auto text = read_text(file, error);
    if (!text) {
        problems.push_back(error);
        return c;
    }
    std::vector<std::string> po_problems;
    for (auto& e : parse_po(*text, po_problems)) {
        // The entry with an empty id is the PO header. Untranslated and fuzzy entries are left
        // out, so tr() shows their English.
        if (e.id.empty() || e.text.empty() || e.fuzzy) continue;
        // A translation that lost a placeholder would show a gap: English instead.
        auto theirs = placeholders(e.text), ours = placeholders(e.id);
        // Sorted because a translation may put its placeholders in another order. Repeats count:
        // one that uses {n} once where the English has it twice is refused.
        std::sort(theirs.begin(), theirs.end());
        std::sort(ours.begin(), ours.end());
        if (theirs != ours) {
            po_problems.push_back(std::to_string(e.line) + ": placeholders differ from the English");
            continue;
        }
        // If an id occurs twice in the file, the later usable entry replaces the earlier.
        c.texts_[e.id] = std::move(e.text);
    }
    for (const auto& p : po_problems) problems.push_back(file.string() + ": " + p);
    return c;
}

std::string Catalogue::tr(std::string_view english) const {
    const auto it = texts_.find(english);
    // Without a translation the English comes back unchanged, so callers need no check of their
    // own.
    return it == texts_.end() ? std::string(english) : it->second;
}

std::string Catalogue::tr(std::string_view english, std::initializer_list<std::pair<std::string_view, std::string>> values) const {
    std::string out = tr(english);
    for (const auto& [name, value] : values) {
        const std::string key = "{" + std::string(name) + "}";
        // The search resumes behind the inserted value. A value that contains its own key, such as
        // "{name}!" for name, would otherwise be replaced without end.
        for (auto at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size())) out.replace(at, key.size(), value);
    }
    return out;
}

std::string Catalogue::number(int n) const {
    const auto it = numbers_.find(n);
    return it == numbers_.end() ? std::to_string(n) : it->second;
}

std::vector<std::string> check_catalogues(const std::string& content_dir) {
    std::vector<std::string> out;
    const auto folder = std::filesystem::path(content_dir) / "lang";
    // A content folder without catalogues is an English-only game, and that is whole.
    if (std::error_code ec; !std::filesystem::exists(folder, ec)) return out;
    std::string error;
    std::set<std::string> ids;
    const auto pot = folder / "nailspa.pot";
    if (const auto text = read_text(pot, error)) {
        std::vector<std::string> problems;
        for (const auto& e : parse_po(*text, problems))
            if (!e.id.empty()) ids.insert(e.id);
        for (const auto& p : problems) out.push_back(pot.string() + ": " + p);
    } else {
        out.push_back(error);
    }
    for (const auto& lang : kLanguages) {
        std::vector<std::string> problems;
        const Catalogue c = Catalogue::load(content_dir, lang.code, problems);
        if (lang.code != "en") {
            // number() falls back to digits, so an answer equal to the digits means the word is
            // missing. A language without any words gets one line for each number from 10 to 99.
            for (int n = 10; n < 100; ++n)
                if (c.number(n) == std::to_string(n)) problems.push_back((folder / "numbers.json").string() + ": " + std::string(lang.code) + " lacks " + std::to_string(n));
            const auto file = folder / po_name(lang.code);
            if (const auto text = read_text(file, error)) {
                // load() has already reported the parse problems of this file. It is parsed again
                // because the catalogue does not keep the line numbers that are needed here.
                std::vector<std::string> ignored;
                for (const auto& e : parse_po(*text, ignored))
                    if (!e.id.empty() && !ids.contains(e.id))
                        problems.push_back(file.string() + ": " + std::to_string(e.line) + ": not in nailspa.pot: " + e.id);
            }
        }
        out.insert(out.end(), problems.begin(), problems.end());
    }
    return out;
}

namespace {

// "privacy-policy.html" in language `code`: "privacy-policy.de.html"; English is the page itself.
std::filesystem::path page_file(const std::string& folder, std::string_view page, std::string_view code) {
    if (code == "en") return std::filesystem::path(folder) / page;
    // Without a dot rfind gives npos, and min turns that into the length, so the code goes at the
    // end: "about" becomes "about.de".
    const auto dot = std::min(page.rfind('.'), page.size());
    return std::filesystem::path(folder) / (std::string(page.substr(0, dot)) + "." + std::string(code) + std::string(page.substr(dot)));
}

// What a translation must keep of the English page: how many of each block it has, and
// the <code> texts word for word.
struct PageShape {
    std::string lang;                   // <html lang="...">
    std::map<std::string, int> blocks;  // "h1", "h2", "p", "li" → count
    std::vector<std::string> codes;
};

PageShape shape_of(std::string_view html) {
    PageShape out;
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        // Reads the letters and digits after '<'. A closing tag gives an empty name because of its
        // slash, so blocks are counted by their opening tags, and "<pre>" is not taken for a "p".
        std::size_t end = at + 1;
        while (end < html.size() && std::isalnum(static_cast<unsigned char>(html[end]))) ++end;
        const std::string tag = lower(html.substr(at + 1, end - at - 1));
        if (tag == "html") {
            const auto close = html.find('>', at);
            const std::string_view head = html.substr(at, close == std::string_view::npos ? std::string_view::npos : close - at);
            if (const auto l = head.find("lang=\""); l != std::string_view::npos) {
                // The 6 is the length of lang=" with its quote, so the value starts right behind
                // it.
                const auto q = head.find('"', l + 6);
                out.lang = std::string(head.substr(l + 6, q == std::string_view::npos ? std::string_view::npos : q - l - 6));
            }
        } else if (tag == "code") {
            const auto open_end = html.find('>', at);
            const auto close = html.find("</code>", at);
            if (open_end != std::string_view::npos && close != std::string_view::npos && open_end < close)
                out.codes.emplace_back(html.substr(open_end + 1, close - open_end - 1));
        } else if (tag == "p" || tag == "li" || (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6')) {
            ++out.blocks[tag];
        }
    }
    // Sorted so that a translation may name the same codes in another order.
    std::sort(out.codes.begin(), out.codes.end());
    return out;
}

}  // namespace

// Falls back to the English page when the code is unknown or its page does not exist, and returns
// an empty string when there is no English page either.
std::string page_in_language(const std::string& folder, std::string_view page, std::string_view code) {
    std::error_code ec;
    if (const auto i = find_language(code)) {
        if (const auto file = page_file(folder, page, kLanguages[*i].code); std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    const auto english = std::filesystem::path(folder) / page;
    return std::filesystem::is_regular_file(english, ec) ? english.string() : std::string();
}

std::vector<std::string> check_pages(const std::string& folder, std::string_view page) {
    std::vector<std::string> out;
    // The file's shape, or nullopt after saying what is wrong with it.
    auto read_shape = [&](const Language& lang) -> std::optional<PageShape> {
        const auto file = page_file(folder, page, lang.code);
        std::string error;
        const auto text = read_text(file, error);
        // A file that cannot be read or is not UTF-8 is reported once and not compared further.
        if (!text || !is_valid_utf8(*text)) {
            out.push_back(text ? file.string() + ": not UTF-8 text" : error);
            return std::nullopt;
        }
        PageShape shape = shape_of(*text);
        if (shape.lang != lang.code)
            out.push_back(file.string() + ": <html lang=\"" + shape.lang + "\"> where " + std::string(lang.code) + " belongs");
        return shape;
    };
    const auto english = read_shape(kLanguages[0]);
    // Without the English page there is nothing to compare with, so the translations are not
    // opened.
    if (!english) return out;
    for (const auto& lang : languages().subspan(1)) {
        const auto shape = read_shape(lang);
        if (!shape) continue;
        const auto file = page_file(folder, page, lang.code).string();
        // Tags of both pages are joined, so that a block found on just one side is compared with a
        // count of 0 on the other.
        std::set<std::string> tags;
        for (const auto& [tag, count] : english->blocks) tags.insert(tag);
        for (const auto& [tag, count] : shape->blocks) tags.insert(tag);
        for (const auto& tag : tags) {
            const auto count = [&](const PageShape& s) { return s.blocks.contains(tag) ? s.blocks.at(tag) : 0; };
            if (count(*shape) != count(*english))
                out.push_back(file + ": " + std::to_string(count(*shape)) + " <" + tag + "> where the English page has " +
                              std::to_string(count(*english)));
        }
        if (shape->codes != english->codes) out.push_back(file + ": its <code> texts differ from the English page's");
    }
    return out;
}

}  // namespace engine
