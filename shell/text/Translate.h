// The game's texts in the player's language, through gettext (glibc's libintl). A text's msgid is
// its Russian, exactly as the game shows it; Russian shows it as it stands, English comes from the
// catalogue under the data folder (locale/en/LC_MESSAGES/grallow.mo, built from po/en.po).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

enum class Language { Russian, English };

// The language of the locale, read as gettext reads it: LANGUAGE (a list; its first ru or en
// decides), then LC_ALL, LC_MESSAGES, LANG, the first that is set. LANGUAGE counts only outside
// the C locale, as in gettext. ru, C, POSIX and nothing set give Russian; any other, English. Read
// once, on the first call (OpenCatalogue sets LANGUAGE for gettext's own use afterwards).
[[nodiscard]] Language LanguageFromLocale();
// The same from the variables' values (nullptr for one not set); for tests.
[[nodiscard]] Language LanguageOf(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// Every later Tr() in this language at once.
void UseLanguage(Language language);
[[nodiscard]] Language CurrentLanguage();

// Binds the catalogue in `dataFolder` (with its trailing "/") and readies gettext to show English
// whatever locales the machine has. Call once at start, before any thread but the main one runs:
// it sets LC_MESSAGES and LANGUAGE. Returns why English cannot be shown (the catalogue is missing,
// no locale lets gettext translate), empty when it can; then every text stays Russian.
[[nodiscard]] std::string OpenCatalogue(const std::string& dataFolder);

// `russian` (UTF-8, the game's own text) in the current language. Russian returns it as is; a text
// the catalogue lacks is shown in Russian.
[[nodiscard]] const char* Tr(const char* russian);
// Tr, then "{0}", "{1}", ... replaced by `values` in order, so that a translation may move them.
[[nodiscard]] std::string TrFormat(const char* russian, std::initializer_list<std::string_view> values);
