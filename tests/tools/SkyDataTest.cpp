// The generated sky: the same five JPEG files every run, side images that end in the fog colour at
// the horizon, faces that join where the box puts them together, and a sun where the light is.
#include "platform/scene/ImageFile.h"
#include "tests/TestData.h"
#include "tools/datagen/SkyData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum Face { kFront, kRight, kBack, kLeft, kTop };
constexpr std::array<const char*, 5> kFiles{"box_1.JPG", "box_2.JPG", "box_3.JPG", "box_4.JPG", "box_5.JPG"};
constexpr std::array<double, 3> kFog{0.796 * 255, 0.847 * 255, 0.722 * 255};
// What a JPEG of quality 90 may change in a smooth sky, per channel averaged over a row.
constexpr double kJpegError = 3.0;

using Rgb = std::array<double, 3>;

const std::array<scene::Image, 5>& Faces() {
    static const std::array<scene::Image, 5> faces = [] {
        std::array<scene::Image, 5> f;
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] = scene::LoadImageFile((testdata::DataDir() / "Sky4" / kFiles[i]).string());
        return f;
    }();
    return faces;
}

Rgb At(const scene::Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {double(p[0]), double(p[1]), double(p[2])};
}

double Luminance(const Rgb& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

// The pixels along one edge of an image, in the order given.
enum class Edge { LeftDown, RightDown, TopRight, BottomRight, RightUp, TopLeft };

std::vector<Rgb> EdgePixels(const scene::Image& image, Edge edge) {
    const int last = image.Width - 1;
    std::vector<Rgb> out;
    for (int k = 0; k <= last; ++k) {
        switch (edge) {
            case Edge::LeftDown: out.push_back(At(image, 0, k)); break;
            case Edge::RightDown: out.push_back(At(image, last, k)); break;
            case Edge::TopRight: out.push_back(At(image, k, 0)); break;
            case Edge::BottomRight: out.push_back(At(image, k, last)); break;
            case Edge::RightUp: out.push_back(At(image, last, last - k)); break;
            case Edge::TopLeft: out.push_back(At(image, last - k, 0)); break;
        }
    }
    return out;
}

// Largest over the channels of the mean absolute difference along two equally long rows.
double MeanDifference(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    double worst = 0;
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (std::size_t k = 0; k < a.size(); ++k) sum += std::abs(a[k][c] - b[k][c]);
        worst = std::max(worst, sum / static_cast<double>(a.size()));
    }
    return worst;
}

std::map<std::string, std::vector<std::uint8_t>> FilesIn(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = testdata::ReadBytes(entry.path());
    return files;
}

TEST(SkyData, FiveFilesWithTheSameBytesEveryRun) {
    const testdata::TempDir first, second;
    datagen::GenerateSkyData(first.Path().string());
    datagen::GenerateSkyData((second / "Data" / "Sky4").string());  // created when missing
    const auto a = FilesIn(first.Path());
    const auto b = FilesIn(second / "Data" / "Sky4");
    ASSERT_EQ(a.size(), kFiles.size());
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        const std::string name = kFiles[i];
        ASSERT_TRUE(a.contains(name)) << name;
        ASSERT_TRUE(b.contains(name)) << name;
        EXPECT_TRUE(a.at(name) == b.at(name)) << name << " differs between runs";
        // What the build wrote for the game is the same picture.
        EXPECT_TRUE(scene::LoadImageFile((first / name).string()).Pixels == Faces()[i].Pixels) << name;
    }
}

TEST(SkyData, FacesAreEqualSquares) {
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        EXPECT_EQ(Faces()[i].Width, 512) << kFiles[i];
        EXPECT_EQ(Faces()[i].Height, 512) << kFiles[i];
    }
}

TEST(SkyData, SidesEndInTheFogColourAtTheHorizon) {
    for (const Face side : {kFront, kRight, kBack, kLeft}) {
        const scene::Image& image = Faces()[side];
        // The bottom row is what the box stretches below the horizon, so it must be the fog.
        const std::vector<Rgb> bottom = EdgePixels(image, Edge::BottomRight);
        const std::vector<Rgb> fog(bottom.size(), kFog);
        EXPECT_LE(MeanDifference(bottom, fog), kJpegError) << kFiles[side];
        for (const Rgb& c : bottom) {
            for (int ch = 0; ch < 3; ++ch) ASSERT_NEAR(c[ch], kFog[ch], 3 * kJpegError) << kFiles[side];
        }
        // It fades in: no step between the last rows.
        const int last = image.Height - 1;
        std::vector<Rgb> above;
        for (int x = 0; x < image.Width; ++x) above.push_back(At(image, x, last - 4));
        EXPECT_LE(MeanDifference(bottom, above), kJpegError) << kFiles[side];
    }
}

TEST(SkyData, NeighbouringFacesJoinAlongTheirEdges) {
    struct Seam {
        Face A;
        Edge AlongA;
        Face B;
        Edge AlongB;
    };
    // Seen from inside: each side's right edge meets the next side's left edge; the top's bottom
    // edge meets the front's top edge, and its other edges the right, back and left tops.
    const std::vector<Seam> seams{
        {kFront, Edge::RightDown, kRight, Edge::LeftDown}, {kRight, Edge::RightDown, kBack, Edge::LeftDown},
        {kBack, Edge::RightDown, kLeft, Edge::LeftDown},   {kLeft, Edge::RightDown, kFront, Edge::LeftDown},
        {kTop, Edge::BottomRight, kFront, Edge::TopRight}, {kTop, Edge::RightUp, kRight, Edge::TopRight},
        {kTop, Edge::TopLeft, kBack, Edge::TopRight},      {kTop, Edge::LeftDown, kLeft, Edge::TopRight},
    };
    for (const Seam& s : seams) {
        const std::vector<Rgb> a = EdgePixels(Faces()[s.A], s.AlongA);
        const std::vector<Rgb> b = EdgePixels(Faces()[s.B], s.AlongB);
        // One texel of sky lies between the two edge rows, so allow a little more than the JPEG's.
        EXPECT_LE(MeanDifference(a, b), kJpegError + 1) << kFiles[s.A] << " against " << kFiles[s.B];
        // The same edge the other way round must not match, or the check above proves nothing.
        const std::vector<Rgb> reversed(b.rbegin(), b.rend());
        EXPECT_GT(MeanDifference(a, reversed), 2 * (kJpegError + 1)) << kFiles[s.A] << " against " << kFiles[s.B];
    }
}

TEST(SkyData, TopIsBluerThanTheHorizon) {
    const auto blueness = [](const scene::Image& image, int y0, int y1) {
        double sum = 0;
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < image.Width; ++x) {
                const Rgb c = At(image, x, y);
                sum += c[2] - (c[0] + c[1]) / 2;
                ++count;
            }
        }
        return sum / count;
    };
    const scene::Image& top = Faces()[kTop];
    const double zenith = blueness(top, top.Height / 4, top.Height * 3 / 4);
    for (const Face side : {kFront, kRight, kBack, kLeft}) {
        const scene::Image& image = Faces()[side];
        const double horizon = blueness(image, image.Height - 16, image.Height);
        EXPECT_GT(zenith, horizon + 20) << kFiles[side];
    }
}

TEST(SkyData, SunGlowsWhereTheLightStands) {
    // The sun light at (75000, 70000, 0) in the box's frame: the box's Direction (local +Z) is
    // (0.34202, 0, -0.93969) and its local X is Up x Direction.
    const double len = std::hypot(75000.0, 70000.0);
    const double sx = 75000.0 / len, sy = 70000.0 / len;
    const double localX = sx * -0.93969, localZ = sx * 0.34202;
    // That is towards -X, the right face, whose image runs along -Z, its top at height 1.
    ASSERT_LT(localX, 0);
    ASSERT_LT(sy / -localX, 1.0) << "the sun would be on the top face";
    const scene::Image& right = Faces()[kRight];
    const double u = 0.5 + 0.5 * (-localZ / -localX);
    const double v = sy / -localX;  // up the image
    const int row = static_cast<int>((1.0 - v) * right.Height);
    const int column = static_cast<int>(u * right.Width);

    // Mean brightness around a place; clouds beside the sun are as white as the sun itself, so
    // compare the sun's place with where a turn the wrong way, or no turn, would put it.
    const auto around = [](const scene::Image& image, int x0, int y0) {
        double sum = 0;
        int count = 0;
        for (int y = std::max(0, y0 - 4); y <= std::min(image.Height - 1, y0 + 4); ++y) {
            for (int x = x0 - 4; x <= x0 + 4; ++x) {
                sum += Luminance(At(image, x, y));
                ++count;
            }
        }
        return sum / count;
    };
    const double sun = around(right, column, row);
    EXPECT_GT(sun, 250) << "no sun at column " << column << ", row " << row;
    EXPECT_GT(sun, around(right, right.Width - 1 - column, row) + 50) << "turned the wrong way";
    // Unturned, the sun would lie along +X, in the middle of the left face.
    const scene::Image& left = Faces()[kLeft];
    EXPECT_GT(sun, around(left, left.Width / 2, static_cast<int>((1.0 - sy / sx) * left.Height)) + 50) << "not turned";
}

}  // namespace
