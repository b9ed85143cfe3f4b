/*
 * Builds the bar's nested panels and labels once and afterwards sets only their texts and
 * visibility. The captions are converted from Windows-1251 to UTF-8 on first use and serve as keys
 * for Tr at each showing, so ShowCaptions can follow a change of language at any time. The Over
 * flag links the two functions that write Panel1's text: ShowGameOver sets it, and ShowCaptions
 * reads it to keep or translate the end's message.
 */
#include "shell/layout/StatusBar.h"

#include "platform/app/Cp1251.h"
#include "shell/layout/StatusTexts.h"
#include "shell/text/Translate.h"

#include <initializer_list>
#include <string>

namespace {

// The layout's captions, Windows-1251 bytes as the form stored them.
constexpr const char* HealthCaption = "\xC7\xE4\xEE\xF0\xEE\xE2\xFC\xE5:";   // Здоровье:
// A hex escape runs on for as long as hex digits follow, so a digit or a Latin letter from a to f
// straight after a byte would need the literal split.
constexpr const char* FoodCaption = "\xC5\xE4\xE0:";                        // Еда:
constexpr const char* WaterCaption = "\xC2\xEE\xE4\xE0:";                   // Вода:
constexpr const char* StrengthCaption = "\xD1\xE8\xEB\xE0:";                // Сила:
constexpr const char* MinutesCaption = "\xCF\xF0\xEE\xE6\xE8\xF2\xEE \xEC\xE8\xED\xF3\xF2";  // Прожито минут
constexpr const char* GameOverCaption = "\xC2\xDB \xCD\xC5 \xC2\xDB\xC6\xC8\xCB\xC8!";       // ВЫ НЕ ВЫЖИЛИ!

constexpr int LabelTop = 8;

// The captions in UTF-8: the msgids of their translations.
struct Captions {
    std::string Health = app::Cp1251ToUtf8(HealthCaption);
    std::string Food = app::Cp1251ToUtf8(FoodCaption);
    std::string Water = app::Cp1251ToUtf8(WaterCaption);
    std::string Strength = app::Cp1251ToUtf8(StrengthCaption);
    std::string Minutes = app::Cp1251ToUtf8(MinutesCaption);
    std::string GameOver = app::Cp1251ToUtf8(GameOverCaption);
};

const Captions& Russian() {
    // Built on the first call and never changed, so the c_str() pointers handed to Tr stay valid
    // between calls.
    static const Captions captions;
    return captions;
}

const char* TranslatedGameOver() { return Tr(Russian().GameOver.c_str()); }

app::FontStyle StatCaptionFont(app::Colour colour) {
    return {.Name = "Arial", .Height = 13, .Bold = true, .Color = colour};
}
app::FontStyle StatValueFont() { return {.Name = "Arial", .Height = 13, .Bold = false, .Color = app::clWindowText}; }
app::FontStyle FormFont() { return {.Name = "MS Sans Serif", .Height = 11, .Bold = false, .Color = app::clWindowText}; }

}  // namespace

StatusBar BuildStatusBar() {
    StatusBar bar;
    bar.Panel1 = std::make_unique<app::Panel>();
    app::Panel& p1 = *bar.Panel1;
    p1.Align = app::Align::Top;
    p1.Height = StatusBarHeight;
    p1.Font = {.Name = "MS Sans Serif", .Height = 19, .Bold = true, .Color = app::clWindowText};

    // The captions start empty and are filled by ShowCaptions below. The label numbers do not
    // follow the places on the bar: from the left they are Label1, Label3, Label5, Label4.
    bar.Label1 = &p1.AddLabel(16, LabelTop, "", StatCaptionFont(app::clMaroon));
    bar.guiLive = &p1.AddLabel(96, LabelTop, "0", StatValueFont());
    bar.Label3 = &p1.AddLabel(144, LabelTop, "", StatCaptionFont(app::clBlack));
    bar.guiEat = &p1.AddLabel(184, LabelTop, "0", StatValueFont());
    bar.Label5 = &p1.AddLabel(224, LabelTop, "", StatCaptionFont(app::clBlue));
    bar.guiWater = &p1.AddLabel(272, LabelTop, "0", StatValueFont());
    bar.Label4 = &p1.AddLabel(304, LabelTop, "", StatCaptionFont(app::clOlive));
    bar.guiPower = &p1.AddLabel(352, LabelTop, "0", StatValueFont());

    // Panel2 sits inside Panel1, so laying out or destroying the bar takes in both.
    app::Panel& p2 = p1.AddPanel();
    p2.Align = app::Align::Right;
    p2.Width = 165;
    p2.Font = p1.Font;
    bar.Panel2 = &p2;
    bar.Label2 = &p2.AddLabel(7, LabelTop, "", FormFont());
    bar.guiMT = &p2.AddLabel(90, LabelTop, "0", FormFont());
    // Over is still false here, so this leaves Panel1's own text empty.
    ShowCaptions(bar);
    return bar;
}

void ShowCaptions(StatusBar& bar) {
    const Captions& russian = Russian();
    bar.Label1->Text.Set(Tr(russian.Health.c_str()));
    bar.Label3->Text.Set(Tr(russian.Food.c_str()));
    bar.Label5->Text.Set(Tr(russian.Water.c_str()));
    bar.Label4->Text.Set(Tr(russian.Strength.c_str()));
    bar.Label2->Text.Set(Tr(russian.Minutes.c_str()));
    // The same choice as in ShowGameOver; without it a change of language after the end would
    // leave the message in the old one.
    bar.Panel1->Text.Set(bar.Over ? TranslatedGameOver() : "");
}

// Only the texts change, so stats may go on being set while ShowGameOver has their labels hidden.
void ShowStats(StatusBar& bar, float Live, float Eat, float Water, float Power) {
    bar.guiLive->Text.Set(StatText(Live));
    bar.guiEat->Text.Set(StatText(Eat));
    bar.guiWater->Text.Set(StatText(Water));
    bar.guiPower->Text.Set(StatText(Power));
}

void ShowMinutes(StatusBar& bar, std::int32_t minutes) { bar.guiMT->Text.Set(std::to_string(minutes)); }

// Label2 and guiMT are not in the list, so the minutes lived stay readable beside the message.
void ShowGameOver(StatusBar& bar, bool over) {
    for (app::Label* label :
         {bar.guiLive, bar.guiEat, bar.guiWater, bar.guiPower, bar.Label4, bar.Label1, bar.Label3, bar.Label5}) {
        label->Visible = !over;
    }
    bar.Over = over;
    // Shown again on every tick after the end: set as a C string, copied only when it changes.
    bar.Panel1->Text.Set(over ? TranslatedGameOver() : "");
}

// Returns a copy that the caller owns, whatever the language becomes later.
std::string GameOverText() { return TranslatedGameOver(); }
