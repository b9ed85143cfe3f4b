#include "platform/app/VideoDriverChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::ChooseVideoDriver;
using app::WaylandSeat;

// When SDL could end up in its Wayland driver, and so when the compositor is asked first.
TEST(VideoDriverChoice, ProbesOnlyWhereSdlMayTryWayland) {
    struct Case {
        const char* requested;
        const char* display;
        bool probe;
    };
    const Case cases[] = {
        {"", ":0", false},              // SDL's own order: X11 first, and it answers
        {"", "", true},                 // no X display: SDL goes on to Wayland
        {"wayland", ":0", true},
        {"Wayland", ":0", true},        // SDL compares names without case
        {" wayland ,x11", ":0", true},  // Wayland asked first
        {"x11,wayland", ":0", false},   // X11 first and it answers
        {"x11,wayland", "", true},
        {"x11", "", false},
        {"offscreen", "", false},
        {"dummy", ":0", false},
        {",", ":0", false},             // names nothing: as an empty list
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseVideoDriver(c.requested, c.display, "wayland-0").Probe, c.probe)
            << "SDL_VIDEODRIVER=\"" << c.requested << "\" DISPLAY=\"" << c.display << "\"";
    }
}

TEST(VideoDriverChoice, AnOfferedOrUnknownSeatChangesNothing) {
    for (const WaylandSeat seat : {WaylandSeat::Offered, WaylandSeat::Unknown}) {
        const app::VideoDriverChoice choice = ChooseVideoDriver("wayland", ":0", "wayland-1", seat);
        EXPECT_TRUE(choice.Override.empty());
        EXPECT_TRUE(choice.Notice.empty());
        EXPECT_TRUE(choice.Error.empty());
    }
}

TEST(VideoDriverChoice, AMissingSeatFallsBackToX11WithANotice) {
    const app::VideoDriverChoice choice = ChooseVideoDriver("wayland", ":2", "wayland-1", WaylandSeat::Missing);
    EXPECT_EQ(choice.Override, "x11");
    EXPECT_TRUE(choice.Error.empty());
    EXPECT_EQ(choice.Notice,
              "the Wayland compositor (WAYLAND_DISPLAY=\"wayland-1\") offers no seat (no keyboard, no mouse), which "
              "SDL's Wayland driver cannot start without: playing through X11 (DISPLAY=\":2\") instead");
}

TEST(VideoDriverChoice, AMissingSeatWithoutAnXDisplayRefusesToStart) {
    const app::VideoDriverChoice choice = ChooseVideoDriver("", "", "wayland-1", WaylandSeat::Missing);
    EXPECT_TRUE(choice.Override.empty());
    EXPECT_NE(choice.Error.find("offers no seat"), std::string::npos) << choice.Error;
    EXPECT_NE(choice.Error.find("no X display to play on instead (DISPLAY=\"\")"), std::string::npos) << choice.Error;
}

// A seat the probe found missing matters only where SDL would have gone to Wayland.
TEST(VideoDriverChoice, AMissingSeatIsIgnoredWhereSdlStaysWithX11) {
    const app::VideoDriverChoice choice = ChooseVideoDriver("x11", ":0", "wayland-1", WaylandSeat::Missing);
    EXPECT_FALSE(choice.Probe);
    EXPECT_TRUE(choice.Override.empty());
    EXPECT_TRUE(choice.Error.empty());
}

}  // namespace
