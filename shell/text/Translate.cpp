/*
 * Works out the player's language from the locale variables and shows the game's Russian texts in
 * it through gettext. LanguageFromLocale only reports a language; the texts change when a caller
 * hands one to UseLanguage. OpenCatalogue binds the English catalogue and raises a flag. Tr looks
 * a text up only when the language is not Russian and that flag is up, and otherwise hands the
 * Russian back; TrFormat fills in the values after Tr has chosen the text.
 */
#include "shell/text/Translate.h"

#include <libintl.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* Domain = "grallow";

std::atomic<Language> current{Language::Russian};
std::atomic<bool> catalogueOpen{false};

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

// "ru_RU.UTF-8" -> "ru", "C.UTF-8" -> "C".
std::string_view LanguagePart(std::string_view locale) {
    // Without a separator find_first_of gives npos and substr keeps the whole name, so "ru" stays
    // "ru".
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsRussianOrC(std::string_view language) { return language == "ru" || language == "C" || language == "POSIX"; }

}  // namespace

Language LanguageOf(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : nullptr;
    // The C locale: gettext shows the msgids and looks at no LANGUAGE.
    if (locale == nullptr || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) {
        return Language::Russian;
    }
    // "de:en_GB:ru" gives English: de is passed over, en_GB is cut to en, and ru is never reached.
    if (Set(language)) {
        // The first of the list that the game has; gettext passes over the others.
        std::string_view list = language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view entry = LanguagePart(list.substr(0, colon));
            if (IsRussianOrC(entry)) return Language::Russian;
            if (entry == "en") return Language::English;
            // npos + 1 would be 0, so remove_prefix would take nothing off and the loop would
            // never end.
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
        // A list with neither language, such as "de:fr", gives English even when the locale is
        // ru_RU.
        return Language::English;
    }
    return IsRussianOrC(LanguagePart(locale)) ? Language::Russian : Language::English;
}

Language LanguageFromLocale() {
    static const Language fromLocale = LanguageOf(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                  std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return fromLocale;
}

void UseLanguage(Language language) { current = language; }

Language CurrentLanguage() { return current; }

std::string OpenCatalogue(const std::string& dataFolder) {
    static_cast<void>(LanguageFromLocale());  // read before LANGUAGE is set below
    const std::string folder = dataFolder + "locale";
    const std::string english = folder + "/en/LC_MESSAGES/" + Domain + ".mo";
    std::error_code error;
    if (!std::filesystem::is_regular_file(english, error)) return english + ": the English catalogue is missing";
    // gettext translates nothing in the C locale and takes LANGUAGE only outside it, and the
    // player's own locale may not be installed: C.UTF-8 (built into glibc) or any other will do,
    // since the language itself comes from LANGUAGE. Only the messages' category is touched.
    bool usable = false;
    // setlocale returns null for a locale the machine lacks, and "" takes the environment's own,
    // which may itself be C; hence both checks.
    for (const char* locale : {"C.UTF-8", "C.utf8", "", "en_US.UTF-8"}) {
        const char* now = std::setlocale(LC_MESSAGES, locale);
        if (now != nullptr && std::strcmp(now, "C") != 0 && std::strcmp(now, "POSIX") != 0) {
            usable = true;
            break;
        }
    }
    if (!usable) return "no locale lets gettext translate (not even C.UTF-8)";
    setenv("LANGUAGE", "en", 1);
    if (bindtextdomain(Domain, folder.c_str()) == nullptr || bind_textdomain_codeset(Domain, "UTF-8") == nullptr) {
        return folder + ": gettext cannot bind the game's texts (out of memory)";
    }
    // Raised last, so that after a failure above Tr keeps giving Russian even when the language is
    // set to English.
    catalogueOpen = true;
    return {};
}

const char* Tr(const char* russian) {
    if (current == Language::Russian || !catalogueOpen) return russian;
    // dgettext returns its argument when it finds no translation, so the result may be the
    // caller's own pointer and live no longer than that text.
    return dgettext(Domain, russian);
}

std::string TrFormat(const char* russian, std::initializer_list<std::string_view> values) {
    const std::string_view text = Tr(russian);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i);
            if (close != std::string_view::npos && close > i + 1 && close <= i + 3) {  // {0} to {99}
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t j = i + 1; j < close; ++j) {
                    if (text[j] < '0' || text[j] > '9') digits = false;
                    else index = index * 10 + static_cast<std::size_t>(text[j] - '0');
                }
                // With two values, "{2}" stays in the text as written.
                if (digits && index < values.size()) {
                    out += values.begin()[index];
                    // Goes on after the brace, so a value that itself contains "{1}" is copied as
                    // it is and not filled in again.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}
