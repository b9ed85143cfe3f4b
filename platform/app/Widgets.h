// The status bar's tiny widget layer: panels with the raised bevel and button-face colour of the
// classic form library, and text labels at fixed places in them. Plain data and layout only; the
// renderer's overlay pass draws them, so this builds and tests without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

struct Colour {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The form library's named colours (system colours as a default desktop shows them).
inline constexpr Colour clBlack{0, 0, 0};
inline constexpr Colour clMaroon{128, 0, 0};
inline constexpr Colour clBlue{0, 0, 255};
inline constexpr Colour clOlive{128, 128, 0};
inline constexpr Colour clWindowText{0, 0, 0};
inline constexpr Colour clBtnFace{240, 240, 240};
inline constexpr Colour clBtnHighlight{255, 255, 255};
inline constexpr Colour clBtnShadow{160, 160, 160};

struct FontStyle {
    std::string Name = "MS Sans Serif";  // a family name; the text painter finds the closest font
    int Height = 11;                     // character height in pixels
    bool Bold = false;
    Colour Color = clWindowText;
};

// Window pixels, y down.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A widget's text (UTF-8) with a revision that grows on every change, so that the painter
// renders it again only then.
class Caption {
public:
    Caption() = default;
    explicit Caption(std::string text) : text_(std::move(text)) {}
    [[nodiscard]] const std::string& Text() const { return text_; }
    [[nodiscard]] std::uint64_t Revision() const { return revision_; }
    void Set(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        ++revision_;
    }
    // The same from a C string (a translated text), copied only when it differs: texts set
    // again on every frame cost nothing while they stay the same.
    void Set(const char* text) {
        if (text_ == text) return;
        text_ = text;
        ++revision_;
    }

private:
    std::string text_;
    std::uint64_t revision_ = 0;
};

// One line of text whose top left corner sits at (Left, Top) in its panel.
class Label {
public:
    Label(int left, int top, std::string text, FontStyle font)
        : Left(left), Top(top), Font(std::move(font)), Text(std::move(text)) {}

    int Left;
    int Top;
    FontStyle Font;
    bool Visible = true;
    app::Caption Text;
};

enum class Align { None, Top, Right, Client };

class Panel {
public:
    app::Align Align = Align::None;
    int Width = 185;  // used by Right alignment (and None)
    int Height = 41;  // used by Top alignment (and None)
    Colour Color = clBtnFace;
    FontStyle Font;
    bool Visible = true;
    int BevelWidth = 1;  // raised: light on the top and left edges, shadow on the bottom and right
    // Drawn centred in the whole panel, behind the labels and the child panels.
    app::Caption Text;

    Label& AddLabel(int left, int top, std::string text, FontStyle font);
    Panel& AddPanel();

    [[nodiscard]] const std::vector<std::unique_ptr<Label>>& Labels() const { return labels_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Panel>>& Panels() const { return panels_; }
    // Where Layout put the panel, in window pixels.
    [[nodiscard]] const Rect& Bounds() const { return bounds_; }

    // Takes the panel's place out of `space` as the form library aligns: Top takes a strip of
    // Height off the top, Right a strip of Width off the right, Client all that is left, None
    // its Width x Height at the top left of the space without taking it. Then lays out the child
    // panels the same way inside the bevel.
    void Layout(Rect& space);

private:
    std::vector<std::unique_ptr<Label>> labels_;
    std::vector<std::unique_ptr<Panel>> panels_;
    Rect bounds_;
};

}  // namespace app
