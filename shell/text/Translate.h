// The game's texts in the player's language. Every text is written in Russian and looked up by
// that text; Russian shows it as it is.
#pragma once

enum class Language { Russian, English };

// The language the locale asks for: Russian for ru and for the C and POSIX locales, English for
// every other.
[[nodiscard]] Language LanguageFromLocale();
// Every text from now on in `language`.
void UseLanguage(Language language);
[[nodiscard]] Language CurrentLanguage();
// `russian` in the current language.
[[nodiscard]] const char* Tr(const char* russian);
