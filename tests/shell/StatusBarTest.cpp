// The status bar's layout and captions, and the widgets' alignment, without a window.
#include "shell/layout/StatusBar.h"

#include "platform/app/Cp1251.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusBar, DefaultWindowLeavesTheViewer800By567BelowThe33PixelBar) {
    // BuildStatusBar only builds the panels and labels here; the bounds checked below are those
    // Layout gives for the client area passed to it.
    const StatusBar bar = BuildStatusBar();
    app::Rect client{0, 0, 800, 600};
    // Layout cuts the bar's strip off the rectangle it is given, so client comes back as the room
    // left for the viewer: 600 - 33 = 567 high, starting at 33. Inside the bevel Panel2 gets 33 -
    // 2 = 31 of height, and its left is 800 - 1 - 165 = 634.
    bar.Panel1->Layout(client);
    EXPECT_EQ(bar.Panel1->Bounds(), (app::Rect{0, 0, 800, 33}));
    EXPECT_EQ(client, (app::Rect{0, 33, 800, 567}));
    // Panel2 sits at the right inside Panel1's one-pixel bevel.
    EXPECT_EQ(bar.Panel2->Bounds(), (app::Rect{634, 1, 165, 31}));
}

TEST(StatusBar, CaptionsAreTheRussianTextsInUtf8) {
    const StatusBar bar = BuildStatusBar();
    EXPECT_EQ(bar.Label1->Text.Text(), "Здоровье:");
    EXPECT_EQ(bar.Label3->Text.Text(), "Еда:");
    EXPECT_EQ(bar.Label5->Text.Text(), "Вода:");
    EXPECT_EQ(bar.Label4->Text.Text(), "Сила:");
    EXPECT_EQ(bar.Label2->Text.Text(), "Прожито минут");
    EXPECT_EQ(GameOverText(), "ВЫ НЕ ВЫЖИЛИ!");
    for (const app::Label* value : {bar.guiLive, bar.guiEat, bar.guiWater, bar.guiPower, bar.guiMT}) {
        EXPECT_EQ(value->Text.Text(), "0");
    }
    // Panel1's own text is the end's message, so a new bar must start with it empty.
    EXPECT_TRUE(bar.Panel1->Text.Text().empty());
}

TEST(StatusBar, LabelsStandWhereTheLayoutPutsThem) {
    const StatusBar bar = BuildStatusBar();
    struct Place {
        const app::Label* Label;
        int Left;
        app::Colour Colour;
        bool Bold;
    };
    const Place places[] = {
        {bar.Label1, 16, app::clMaroon, true}, {bar.guiLive, 96, app::clWindowText, false},
        {bar.Label3, 144, app::clBlack, true}, {bar.guiEat, 184, app::clWindowText, false},
        {bar.Label5, 224, app::clBlue, true},  {bar.guiWater, 272, app::clWindowText, false},
        {bar.Label4, 304, app::clOlive, true}, {bar.guiPower, 352, app::clWindowText, false},
    };
    // The eight labels share one line and one font; only the captions are bold and coloured. A
    // label's Left is streamed into the font checks because it tells which row failed.
    for (const Place& p : places) {
        EXPECT_EQ(p.Label->Left, p.Left);
        EXPECT_EQ(p.Label->Top, 8);
        EXPECT_EQ(p.Label->Font.Name, "Arial");
        EXPECT_EQ(p.Label->Font.Height, 13);
        EXPECT_EQ(p.Label->Font.Bold, p.Bold) << p.Left;
        EXPECT_EQ(p.Label->Font.Color, p.Colour) << p.Left;
    }
    EXPECT_EQ(bar.Label2->Left, 7);
    EXPECT_EQ(bar.guiMT->Left, 90);
    EXPECT_EQ(bar.guiMT->Font.Name, "MS Sans Serif");
    EXPECT_EQ(bar.Panel1->Font.Height, 19);
    EXPECT_TRUE(bar.Panel1->Font.Bold);
}

TEST(Panel, AlignmentTakesStripsInTurn) {
    app::Panel top;
    top.Align = app::Align::Top;
    top.Height = 50;
    top.BevelWidth = 2;
    app::Panel& right = top.AddPanel();
    right.Align = app::Align::Right;
    right.Width = 30;
    app::Panel& rest = top.AddPanel();
    rest.Align = app::Align::Client;
    // The top panel takes 50 of the 100 high, and its bevel of 2 leaves {12, 22, 196, 46} for the
    // children. The right one takes 30 of that width and the Client one the remaining 166, so the
    // order of adding them matters. Children's bounds are in the same coordinates as the parent's,
    // not relative to it.
    app::Rect space{10, 20, 200, 100};
    top.Layout(space);
    EXPECT_EQ(top.Bounds(), (app::Rect{10, 20, 200, 50}));
    EXPECT_EQ(space, (app::Rect{10, 70, 200, 50}));
    EXPECT_EQ(right.Bounds(), (app::Rect{10 + 200 - 2 - 30, 22, 30, 46}));
    EXPECT_EQ(rest.Bounds(), (app::Rect{12, 22, 166, 46}));
}

TEST(Panel, StripsNeverOutgrowTheSpace) {
    app::Panel top;
    top.Align = app::Align::Top;
    top.Height = 500;
    app::Rect space{0, 0, 100, 40};
    // A strip of 500 in a space 40 high is cut to 40, and the space left ends at 0 rather than
    // below it.
    top.Layout(space);
    EXPECT_EQ(top.Bounds(), (app::Rect{0, 0, 100, 40}));
    EXPECT_EQ(space.Height, 0);
}

TEST(Caption, RevisionGrowsOnlyWhenTheTextChanges) {
    app::Caption c("0");
    // The starting revision is not fixed by the test; only its staying equal or growing counts.
    const auto first = c.Revision();
    c.Set("0");
    EXPECT_EQ(c.Revision(), first);
    c.Set("99");
    EXPECT_GT(c.Revision(), first);
    EXPECT_EQ(c.Text(), "99");
    const auto second = c.Revision();
    c.Set(std::string("99"));
    EXPECT_EQ(c.Revision(), second) << "a std::string as a C string";
}

TEST(Cp1251ToUtf8, MapsEveryByteOfTheCodePage) {
    EXPECT_EQ(app::Cp1251ToUtf8("abc 09:"), "abc 09:");
    // These bytes are the first and last capital and the first and last small letter of the code
    // page's unbroken run from А to я.
    EXPECT_EQ(app::Cp1251ToUtf8("\xC0\xDF\xE0\xFF"), "АЯая");
    EXPECT_EQ(app::Cp1251ToUtf8("\xA8\xB8\xB9\x88\x96\xA0"), "Ёё№€–\u00A0");
    // Byte 0x98 has no character in Windows-1251, so it becomes U+FFFD, the replacement character,
    // and is not dropped.
    EXPECT_EQ(app::Cp1251ToUtf8("\x98"), "\uFFFD");
    EXPECT_EQ(app::Cp1251ToUtf8(""), "");
}

}  // namespace
