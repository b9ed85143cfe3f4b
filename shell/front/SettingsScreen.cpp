#include "shell/front/SettingsScreen.h"

#include "shell/layout/PanelLook.h"
#include "shell/text/Translate.h"

namespace {

constexpr int Margin = PanelMargin;
constexpr int RowsTop = 30;
constexpr int RowHeight = 15;
constexpr int SecondColumn = 272;
constexpr int ColumnWidth = 250;
constexpr int FirstValues = 166;  // from a column's left to its values
constexpr int SecondValues = 84;
constexpr int ArrowWidth = 16;    // "◄ " of a value that steps
constexpr int NoteTop = 184;

// A row's column and place in it.
struct Place {
    int Left;
    int Top;
    int ValuesAt;
};

Place PlaceOf(SettingsRow row) {
    const auto index = static_cast<int>(row);
    const auto first = static_cast<int>(FirstColumnRows);
    if (index < first) return {Margin, RowsTop + index * RowHeight, FirstValues};
    return {SecondColumn, RowsTop + (index - first) * RowHeight, SecondValues};
}

bool Steps(SettingsRow row) {
    return row == SettingsRow::MusicVolume || row == SettingsRow::SoundVolume || row == SettingsRow::MouseSensitivity;
}

}  // namespace

SettingsScreen::SettingsScreen() : panel_(PlacedPanel(SettingsPanelWidth, SettingsPanelHeight)) {
    title_ = &panel_->AddLabel(Margin, 8, "", PanelTitleFont());
    for (std::size_t i = 0; i < SettingsRowCount; ++i) {
        const Place at = PlaceOf(static_cast<SettingsRow>(i));
        labels_[i] = &panel_->AddLabel(at.Left, at.Top, "", PanelTextFont());
        values_[i] = &panel_->AddLabel(at.Left + at.ValuesAt, at.Top, "", PanelKeyFont());
    }
    hint_ = &panel_->AddLabel(Margin, NoteTop, "", PanelTextFont());
    note_ = &panel_->AddLabel(Margin, NoteTop, "", PanelTextFont(app::clMaroon));
}

void SettingsScreen::Show(const SettingsMenu& menu) {
    title_->Text.Set(Tr("Настройки"));
    for (std::size_t i = 0; i < SettingsRowCount; ++i) {
        const auto row = static_cast<SettingsRow>(i);
        labels_[i]->Text.Set(SettingsMenu::Label(row));
        values_[i]->Text.Set(menu.Value(row));
    }
    // A refusal in the hint's place, in red, until the next command.
    hint_->Text.Set(menu.Hint());
    note_->Text.Set(menu.Note());
    hint_->Visible = menu.Note().empty();
    note_->Visible = !hint_->Visible;
}

void SettingsScreen::Layout(int width, int height, int barHeight) {
    app::Rect place = CentredInView(width, height, barHeight, SettingsPanelWidth, SettingsPanelHeight);
    panel_->Layout(place);
}

app::Rect SettingsScreen::RowArea(SettingsRow row) const {
    const app::Rect& r = panel_->Bounds();
    const Place at = PlaceOf(row);
    return {r.Left + at.Left - 4, r.Top + at.Top, ColumnWidth, RowHeight};
}

std::optional<SettingsRow> SettingsScreen::RowAt(int x, int y) const {
    for (std::size_t i = 0; i < SettingsRowCount; ++i) {
        const app::Rect a = RowArea(static_cast<SettingsRow>(i));
        if (x >= a.Left && x < a.Left + a.Width && y >= a.Top && y < a.Top + a.Height) return static_cast<SettingsRow>(i);
    }
    return std::nullopt;
}

MenuCommand SettingsScreen::ClickCommand(const app::Rect& row, SettingsRow which, int x) {
    if (!Steps(which)) return MenuCommand::Activate;
    const int arrow = row.Left + 4 + PlaceOf(which).ValuesAt;
    return x < arrow + ArrowWidth ? MenuCommand::Left : MenuCommand::Right;
}
