// Writes the number words the grown-ups' question uses, 10 to 99 in every language the game
// speaks, as ICU's rule-based number formatting spells them: content/lang/numbers.json.
// The game reads that file, so neither the desktop nor the web build carries ICU itself.
// Build and run with tools/lang/numbers.
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <string>

int main() {
    // Game language code, ICU locale.
    const char* const languages[][2] = {{"en", "en"}, {"es", "es"}, {"fr", "fr"}, {"de", "de"}, {"pt-BR", "pt_BR"},
                                        {"it", "it"}, {"tr", "tr"}, {"ru", "ru"}, {"pl", "pl"}, {"id", "id"}};
    std::string out = "{\n";
    bool first_language = true;
    for (const auto& [code, locale] : languages) {
        UErrorCode status = U_ZERO_ERROR;
        icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale), status);
        if (U_FAILURE(status)) {
            std::fprintf(stderr, "spellout %s: %s\n", locale, u_errorName(status));
            return 1;
        }
        out += std::string(first_language ? "" : ",\n") + "  \"" + code + "\": {";
        first_language = false;
        for (int n = 10; n <= 99; ++n) {
            icu::UnicodeString words;
            format.format(int32_t(n), words);
            std::string utf8;
            // German marks its syllables with soft hyphens for line breaking; a one-line
            // question has no use for them, and some fonts draw them.
            words.findAndReplace(icu::UnicodeString(char16_t(0x00AD)), icu::UnicodeString());
            words.toUTF8String(utf8);
            out += std::string(n == 10 ? "" : ",") + (n % 10 == 0 ? "\n    " : " ") + "\"" + std::to_string(n) + "\": \"" + utf8 + "\"";
        }
        out += "\n  }";
    }
    out += "\n}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
