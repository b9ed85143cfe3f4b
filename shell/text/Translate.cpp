// A stand-in until the catalogues come: every text stays Russian, the choice is only kept.
#include "shell/text/Translate.h"

namespace {

Language current = Language::Russian;

}  // namespace

Language LanguageFromLocale() { return Language::Russian; }

void UseLanguage(Language language) { current = language; }

Language CurrentLanguage() { return current; }

const char* Tr(const char* russian) { return russian; }
