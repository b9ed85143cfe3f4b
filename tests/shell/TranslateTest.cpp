// The language the locale gives, and the texts in each: Russian exactly the game's own, English from
// the catalogue that the build compiles into the data folder.
#include "shell/layout/HelpPanels.h"
#include "shell/layout/StatusBar.h"
#include "shell/layout/WorldText.h"
#include "shell/text/Translate.h"
#include "tests/shell/InLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Translate, TheLocaleGivesRussianForRuAndTheCLocaleAndEnglishForAnyOther) {
    // The fields are the values of the four environment variables, with null for an unset one. The
    // member Language hides the type of that name inside Case, so Expected has to be declared with
    // ::Language.
    struct Case {
        const char* Language;
        const char* LcAll;
        const char* LcMessages;
        const char* Lang;
        ::Language Expected;
    };
    // An empty variable counts as unset: with LC_ALL empty, the ru_RU in LC_MESSAGES decides.
    // LANGUAGE is ignored when the locale is plain C or nothing is set, but C.UTF-8 lets it
    // through. In a list such as fr:en_GB:ru, fr is passed over and en_GB gives English before ru
    // is reached.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, Language::Russian},  // a bare machine
        {"", "", "", "", Language::Russian},
        {nullptr, nullptr, nullptr, "C", Language::Russian},
        {nullptr, nullptr, nullptr, "POSIX", Language::Russian},
        {nullptr, nullptr, nullptr, "C.UTF-8", Language::Russian},
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
        {nullptr, nullptr, nullptr, "ru_UA", Language::Russian},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, "uk_UA.UTF-8", Language::English},
        // LC_ALL over LC_MESSAGES over LANG
        {nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", Language::Russian},
        {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", Language::English},
        {nullptr, nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", Language::English},
        {nullptr, "", "ru_RU.UTF-8", "en_US.UTF-8", Language::Russian},
        // LANGUAGE over them all, but not in the C locale, as gettext has it
        {"en", nullptr, nullptr, "ru_RU.UTF-8", Language::English},
        {"ru", nullptr, nullptr, "en_US.UTF-8", Language::Russian},
        {"en", nullptr, nullptr, "C", Language::Russian},
        {"en", nullptr, nullptr, nullptr, Language::Russian},
        {"en", nullptr, nullptr, "C.UTF-8", Language::English},
        // a list: the first language the game has decides; one it lacks alone gives English
        {"fr:ru:en", nullptr, nullptr, "en_US.UTF-8", Language::Russian},
        {"fr:en_GB:ru", nullptr, nullptr, "ru_RU.UTF-8", Language::English},
        {"fr", nullptr, nullptr, "ru_RU.UTF-8", Language::English},
    };
    for (const Case& c : cases) {
        // Null must not be streamed as a C string, so unset variables are printed as a word of
        // their own.
        EXPECT_EQ(LanguageOf(c.Language, c.LcAll, c.LcMessages, c.Lang), c.Expected)
            << "LANGUAGE=" << (c.Language ? c.Language : "(unset)") << " LC_ALL=" << (c.LcAll ? c.LcAll : "(unset)")
            << " LC_MESSAGES=" << (c.LcMessages ? c.LcMessages : "(unset)") << " LANG=" << (c.Lang ? c.Lang : "(unset)");
    }
}

TEST(Translate, RussianIsTheTextItselfAndEnglishComesFromTheCatalogue) {
    const char* health = "Здоровье:";
    {
        const InLanguage russian(Language::Russian);
        // EXPECT_EQ on two C strings compares the pointers: Russian must return the caller's own
        // pointer, not an equal copy. The English check uses EXPECT_STREQ, which compares the
        // characters.
        EXPECT_EQ(Tr(health), health) << "Russian hands back the very text";
        EXPECT_EQ(TrFormat("Мир {0}", {"7"}), "Мир 7");
    }
    {
        const InLanguage english(Language::English);
        EXPECT_STREQ(Tr(health), "Health:");
        // The largest 32-bit seed must print as unsigned, not as -1.
        EXPECT_EQ(WorldText(4294967295u), "World 4294967295");
        EXPECT_EQ(TrFormat("{0}.   Запись.   Эта игра: {1}.", {"World 5", "3:07"}), "World 5.   Recording.   This game: 3:07.");
        EXPECT_STREQ(Tr("текст, которого нет в каталоге"), "текст, которого нет в каталоге") << "shown in Russian";
        // The switch is made while the English guard is still alive, so it shows that Tr asks for
        // the current language at each call.
        UseLanguage(Language::Russian);
        EXPECT_EQ(Tr(health), health) << "a switch holds for the next text at once";
    }
}

TEST(Translate, AMissingCatalogueIsNamed) {
    // The result is the error message itself, with the catalogue's path appended to the folder as
    // given, which therefore ends in a slash.
    EXPECT_EQ(OpenCatalogue("/nonexistent/Data/"),
              "/nonexistent/Data/locale/en/LC_MESSAGES/grallow.mo: the English catalogue is missing");
}

TEST(Translate, AFormatKeepsWhatIsNoPlaceholder) {
    // Placeholders go by number, not by position, so a translation may reorder them. With one
    // argument {2} has nothing to stand for and is left as written, as are empty, non-numeric and
    // unclosed braces.
    EXPECT_EQ(TrFormat("{1} и {0}", {"a", "b"}), "b и a");
    EXPECT_EQ(TrFormat("{} {x} {2} {", {"a"}), "{} {x} {2} {");
}

// Cyrillic letters sit in U+0400..U+04FF, lead bytes 0xD0..0xD3 in UTF-8.
bool HasCyrillic(const std::string& text) {
    // The bytes are read as unsigned because a plain char may be signed, and 0xD0 would then be
    // negative and never match. Continuation bytes run from 0x80 to 0xBF, so they cannot be taken
    // for a lead byte.
    for (const unsigned char c : text) {
        if (c >= 0xD0 && c <= 0xD3) return true;
    }
    return false;
}

TEST(Translate, EveryTextOfTheBarThePanelsAndTheEndHasItsEnglish) {
    const InLanguage english(Language::English);
    StatusBar bar = BuildStatusBar();
    // The end's message is shown first, as Panel1's text would otherwise be empty and prove
    // nothing.
    ShowGameOver(bar, true);
    HelpPanels help = BuildHelpPanels();
    // The list keeps its own strings, because the loops below rewrite the same labels for each
    // combination of states.
    std::vector<std::string> texts{bar.Panel1->Text.Text()};
    for (const auto& label : bar.Panel1->Labels()) texts.push_back(label->Text.Text());
    for (const auto& label : bar.Panel2->Labels()) texts.push_back(label->Text.Text());
    for (const bool paused : {false, true}) {
        for (const std::optional<std::uint64_t> best : {std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{60}}) {
            ShowKeysFor(help, paused, best, 5);
            for (const auto& label : help.Keys->Labels()) texts.push_back(label->Text.Text());
        }
    }
    for (const bool newBest : {false, true}) {
        for (const bool replay : {false, true}) {
            ShowEnd(help, 60, 120, newBest, 5, replay);
            texts.push_back(help.EndLine->Text.Text());
        }
    }
    for (const std::string& text : texts) EXPECT_FALSE(HasCyrillic(text)) << "\"" << text << "\" is left in Russian";
    // An empty text would pass the Cyrillic check too, so two texts are also compared in full.
    EXPECT_EQ(bar.Label1->Text.Text(), "Health:");
    EXPECT_EQ(bar.Panel1->Text.Text(), "YOU DIED!");
}

TEST(Translate, TheEndsLineIsSaidAgainAfterASwitchOfLanguage) {
    HelpPanels help = BuildHelpPanels();
    // The times are in steps of 1/60 s: 3600 steps are 60 s, shown as 1:00, and 11241 steps are
    // 187.35 s, shown as 3:07.
    ShowEnd(help, 3600, 11241, false, 5);
    // SayEndAgain returns true only when it had to rewrite the line, so a second call in the same
    // language returns false.
    EXPECT_FALSE(SayEndAgain(help)) << "the same language";
    {
        const InLanguage english(Language::English);
        ASSERT_TRUE(SayEndAgain(help));
        EXPECT_EQ(help.EndLine->Text.Text(), "World 5.   Enter — new game.   This game: 1:00.   Best time: 3:07.");
        EXPECT_FALSE(SayEndAgain(help));
        // The replay's end replaces the game's end as the line to repeat. It is said in English
        // here, and after the block, back in Russian, this line must return and not the earlier
        // one.
        ShowReplayEnd(help, 7);
    }
    ASSERT_TRUE(SayEndAgain(help));
    EXPECT_EQ(help.EndLine->Text.Text(), "Мир 7.   Запись окончена.   Esc — выход.");
}

TEST(Translate, TheBarFollowsASwitchOfLanguage) {
    StatusBar bar = BuildStatusBar();
    ShowGameOver(bar, true);
    const InLanguage english(Language::English);
    ShowCaptions(bar);
    EXPECT_EQ(bar.Label2->Text.Text(), "Minutes lived");
    EXPECT_EQ(bar.Panel1->Text.Text(), "YOU DIED!");
    UseLanguage(Language::Russian);
    ShowCaptions(bar);
    EXPECT_EQ(bar.Label2->Text.Text(), "Прожито минут");
    EXPECT_EQ(bar.Panel1->Text.Text(), "ВЫ НЕ ВЫЖИЛИ!");
    // Once the message is taken down, repeating the captions must not bring it back.
    ShowGameOver(bar, false);
    ShowCaptions(bar);
    EXPECT_EQ(bar.Panel1->Text.Text(), "");
}

}  // namespace
