/*
 * Builds the bar as one widget tree, then changes only label texts, label visibility and Panel1's
 * own text through the pointers kept in StatusBar. Panel1 owns the tree, so the label pointers
 * last as long as it does, and moving a StatusBar leaves them valid because the panel itself stays
 * where it is on the heap. BuildStatusBar has to run first, since the Show functions dereference
 * the pointers without a check. Captions are held as Windows-1251 bytes and converted to UTF-8 on
 * use.
 */
#include "shell/StatusBar.h"

#include "platform/app/Cp1251.h"
#include "shell/StatusTexts.h"

#include <initializer_list>
#include <string>

namespace {

// The layout's captions, Windows-1251 bytes as the form stored them.
constexpr const char* HealthCaption = "\xC7\xE4\xEE\xF0\xEE\xE2\xFC\xE5:";   // Здоровье:
constexpr const char* FoodCaption = "\xC5\xE4\xE0:";                        // Еда:
constexpr const char* WaterCaption = "\xC2\xEE\xE4\xE0:";                   // Вода:
constexpr const char* StrengthCaption = "\xD1\xE8\xEB\xE0:";                // Сила:
constexpr const char* MinutesCaption = "\xCF\xF0\xEE\xE6\xE8\xF2\xEE \xEC\xE8\xED\xF3\xF2";  // Прожито минут
constexpr const char* GameOverCaption = "\xC2\xDB \xCD\xC5 \xC2\xDB\xC6\xC8\xCB\xC8!";       // ВЫ НЕ ВЫЖИЛИ!

// Shared by the labels of both panels, so that captions and values start at the same height across
// the bar.
constexpr int LabelTop = 8;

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

    bar.Label1 = &p1.AddLabel(16, LabelTop, app::Cp1251ToUtf8(HealthCaption), StatCaptionFont(app::clMaroon));
    bar.guiLive = &p1.AddLabel(96, LabelTop, "0", StatValueFont());
    bar.Label3 = &p1.AddLabel(144, LabelTop, app::Cp1251ToUtf8(FoodCaption), StatCaptionFont(app::clBlack));
    bar.guiEat = &p1.AddLabel(184, LabelTop, "0", StatValueFont());
    bar.Label5 = &p1.AddLabel(224, LabelTop, app::Cp1251ToUtf8(WaterCaption), StatCaptionFont(app::clBlue));
    bar.guiWater = &p1.AddLabel(272, LabelTop, "0", StatValueFont());
    bar.Label4 = &p1.AddLabel(304, LabelTop, app::Cp1251ToUtf8(StrengthCaption), StatCaptionFont(app::clOlive));
    bar.guiPower = &p1.AddLabel(352, LabelTop, "0", StatValueFont());

    app::Panel& p2 = p1.AddPanel();
    p2.Align = app::Align::Right;
    p2.Width = 165;
    // Copied here, so Panel1's font must be set before this point; a later change to it would not
    // reach Panel2.
    p2.Font = p1.Font;
    bar.Panel2 = &p2;
    bar.Label2 = &p2.AddLabel(7, LabelTop, app::Cp1251ToUtf8(MinutesCaption), FormFont());
    bar.guiMT = &p2.AddLabel(90, LabelTop, "0", FormFont());
    return bar;
}

void ShowStats(StatusBar& bar, float Live, float Eat, float Water, float Power) {
    bar.guiLive->Text.Set(StatText(Live));
    bar.guiEat->Text.Set(StatText(Eat));
    bar.guiWater->Text.Set(StatText(Water));
    bar.guiPower->Text.Set(StatText(Power));
}

void ShowMinutes(StatusBar& bar, std::int32_t minutes) { bar.guiMT->Text.Set(std::to_string(minutes)); }

// Hides the eight stat labels to leave room for Panel1's own text. Label2 and guiMT are not in the
// list, so this call leaves the minutes as they are. Passing false shows the labels again and
// empties the text.
void ShowGameOver(StatusBar& bar, bool over) {
    for (app::Label* label :
         {bar.guiLive, bar.guiEat, bar.guiWater, bar.guiPower, bar.Label4, bar.Label1, bar.Label3, bar.Label5}) {
        label->Visible = !over;
    }
    // Shown again on every tick after the end: copied only when it changes.
    static const std::string none;
    // Both branches are const std::string objects that outlive the call, so the reference binds
    // without a copy; a literal "" in place of `none` would build a new string each time.
    const std::string& text = over ? GameOverText() : none;
    if (bar.Panel1->Text.Text() != text) bar.Panel1->Text.Set(text);
}

const std::string& GameOverText() {
    static const std::string text = app::Cp1251ToUtf8(GameOverCaption);
    return text;
}
