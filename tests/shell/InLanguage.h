// A test's texts in one language, the game's catalogue bound from the generated data folder; the
// texts go back to Russian (what every other test reads) when it ends.
#pragma once

#include "shell/text/Translate.h"

#include <gtest/gtest.h>

#include <string>

class InLanguage {
public:
    explicit InLanguage(Language language) {
        EXPECT_EQ(OpenCatalogue(std::string(GRALLOW_DATA_DIR) + "/"), "");
        UseLanguage(language);
    }
    ~InLanguage() { UseLanguage(Language::Russian); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// Both languages, for tests that must hold in each.
inline constexpr Language BothLanguages[] = {Language::Russian, Language::English};
inline const char* NameOf(Language language) { return language == Language::Russian ? "Russian" : "English"; }
