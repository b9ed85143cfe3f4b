// The view below the status bar at any window size, and on a high-density screen.
#include "shell/layout/WindowLayout.h"

#include "shell/layout/ClientSize.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct LayoutCase {
    const char* name;
    WindowSize size;
    ViewPlace view;  // in drawable pixels, from the bottom row
};

TEST(WindowLayout, TheViewFillsTheClientAreaBelowTheBarAtEverySize) {
    const LayoutCase cases[] = {
        {"the default 800 x 600", {800, 600, 800, 600}, {0, 0, 800, 567}},
        {"1024 x 768", {1024, 768, 1024, 768}, {0, 0, 1024, 735}},
        {"the minimum", {MinClientSize.Width, MinClientSize.Height, 547, 240}, {0, 0, 547, 207}},
        {"twice the pixels", {800, 600, 1600, 1200}, {0, 0, 1600, 1134}},
        {"one and a half", {1024, 768, 1536, 1152}, {0, 0, 1536, 1102}},
        {"no room under the bar", {300, 20, 300, 20}, {0, 0, 300, 1}},
    };
    for (const LayoutCase& c : cases) {
        StatusBar bar = BuildStatusBar();
        EXPECT_EQ(LayOutWindow(bar, c.size), c.view) << c.name;
        const int barHeight = std::min(StatusBarHeight, c.size.ClientHeight);
        EXPECT_EQ(bar.Panel1->Bounds(), (app::Rect{0, 0, c.size.ClientWidth, barHeight})) << c.name;
        // The minutes panel sits inside Panel1's one-pixel bevel at its right end.
        const app::Rect& minutes = bar.Panel2->Bounds();
        EXPECT_EQ(minutes.Left + minutes.Width, c.size.ClientWidth - 1) << c.name;
        EXPECT_EQ(minutes.Width, 165) << c.name;
    }
}

TEST(WindowLayout, ALaterSizeLaysTheBarOutAfresh) {
    StatusBar bar = BuildStatusBar();
    static_cast<void>(LayOutWindow(bar, {1024, 768, 1024, 768}));
    EXPECT_EQ(LayOutWindow(bar, {800, 600, 800, 600}), (ViewPlace{0, 0, 800, 567}));
    EXPECT_EQ(bar.Panel1->Bounds().Width, 800);
    EXPECT_EQ(bar.Panel2->Bounds().Left + bar.Panel2->Bounds().Width, 799);
}

}  // namespace
