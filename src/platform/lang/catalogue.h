// The texts a grown-up reads, in the languages the game speaks: one gettext PO file per
// language under content/lang/ (the template, nailspa.pot, is extracted from the sources
// and the scenes by tools/lang/extract), and the number words of the grown-ups' question
// in content/lang/numbers.json (spelled out by ICU at tool time). A text is looked up by
// its English form; one missing or left empty is shown in English.
#pragma once
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks an English text for the catalogue where it is looked up later (tr() takes it then).
constexpr std::string_view N_(std::string_view english) { return english; }

namespace engine {

struct Language {
    std::string_view code;  // --language and the settings: "en", "pt-BR", …
    std::string_view name;  // in the language itself, for the parent settings
};

// The ten languages, English first (the texts' own language, needing no file).
std::span<const Language> languages();
// The index in languages() of a code ("de", "pt-BR"; also "pt_BR", "pt", "DE"), if known.
std::optional<std::size_t> find_language(std::string_view code);
// The language of a POSIX locale name ("de_DE.UTF-8", "pt_BR", "fr_CA@euro"); none for
// "C", "POSIX", an empty name or a language the game does not speak.
std::optional<std::size_t> language_of_locale(std::string_view locale);
// The language the system asks for, from getenv-like `env`: LANGUAGE (a colon list),
// LC_ALL, LC_MESSAGES, then LANG, the first that names a language the game speaks.
template <class Env>
std::optional<std::size_t> language_from_environment(Env env) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = env(name);
        if (v == nullptr || *v == 0) continue;
        std::string_view list(v);
        while (!list.empty()) {
            const auto colon = list.find(':');
            if (auto i = language_of_locale(list.substr(0, colon))) return i;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
        // LANGUAGE only refines a locale that is set; the others decide alone.
        if (std::string_view(name) != "LANGUAGE") return std::nullopt;
    }
    return std::nullopt;
}

// One entry of a PO file.
struct PoEntry {
    std::string id;    // the English text
    std::string text;  // its translation; empty: not translated
    bool fuzzy = false;
    int line = 0;      // where its msgid stands
};

// Reads PO text; each problem is "LINE: what" (the entries before it are kept).
std::vector<PoEntry> parse_po(std::string_view text, std::vector<std::string>& problems);

// The "{name}" placeholders of a text, in order.
std::vector<std::string> placeholders(std::string_view text);

class Catalogue {
public:
    // English: every text as written, numbers in English words.
    Catalogue();
    // Loads a language from `content_dir`/lang; problems are appended as "FILE: LINE: what".
    // Whatever cannot be read falls back to English.
    static Catalogue load(const std::string& content_dir, std::string_view code, std::vector<std::string>& problems);

    const std::string& code() const { return code_; }
    // The translation of `english`, or `english` itself.
    std::string tr(std::string_view english) const;
    // tr(english) with each "{name}" replaced by its value.
    std::string tr(std::string_view english, std::initializer_list<std::pair<std::string_view, std::string>> values) const;
    // `n` in words (10 to 99), in digits where the words are missing.
    std::string number(int n) const;

private:
    std::string code_ = "en";
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<int, std::string> numbers_;
};

// Checks every catalogue under `content_dir`/lang against the template: PO syntax, every
// placeholder of the English text kept, no entry the template lacks, and number words for
// 10 to 99 in every language. Returns one line per problem, naming the file; nothing for a
// content folder without a lang folder (English only).
std::vector<std::string> check_catalogues(const std::string& content_dir);

// A page shipped in every language, `folder`/`page` in English ("privacy-policy.html") and
// `folder`/"privacy-policy.de.html" beside it: the path of the one in language `code`, else
// the English one, else empty.
std::string page_in_language(const std::string& folder, std::string_view page, std::string_view code);
// Checks that `folder`/`page` exists in every language: each file readable UTF-8, marked
// with its language (<html lang="de">), with as many headings, paragraphs and list items as
// the English page and the same <code> texts (file names and options, never translated).
// One line per problem, naming the file.
std::vector<std::string> check_pages(const std::string& folder, std::string_view page);

}  // namespace engine
