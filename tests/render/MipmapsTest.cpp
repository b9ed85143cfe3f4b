/*
 * Checks how HalveImage shrinks an RGBA image to half size, as for the next mipmap level. One test
 * runs small grey images through it and compares sizes and red values; the other uses coloured
 * rows to catch swapped rows or mixed channels, which grey images would miss.
 */
#include "platform/render/detail/Mipmaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A grey image whose texel (x, y) has the given red value; other channels follow red.
scene::Image Grey(int width, int height, const std::vector<int>& values) {
    scene::Image image;
    image.Width = width;
    image.Height = height;
    // Values run row by row, and there must be width times height of them; nothing here checks
    // that.
    for (const int v : values) {
        const auto b = static_cast<std::uint8_t>(v);
        image.Pixels.insert(image.Pixels.end(), {b, b, b, b});
    }
    return image;
}

// Takes the first of every four bytes, so a wrong pixel count also shows up as a list of the wrong
// length.
std::vector<int> Reds(const scene::Image& image) {
    std::vector<int> reds;
    for (std::size_t i = 0; i < image.Pixels.size(); i += 4) reds.push_back(image.Pixels[i]);
    return reds;
}

struct HalveCase {
    const char* Name;
    scene::Image Source;
    int Width;
    int Height;
    std::vector<int> Expected;
};

TEST(Mipmaps, EachTexelIsTheRoundedMeanOfTheTexelsItCovers) {
    // In the first case the left 2x2 block holds 0, 4, 8 and 12, mean 6. The second averages 1.75
    // and gives 2, where truncation would give 1.
    const HalveCase cases[] = {
        {"4x2 to 2x1", Grey(4, 2, {0, 4, 100, 200, 8, 12, 50, 50}), 2, 1, {6, 100}},
        {"rounds to nearest", Grey(2, 2, {1, 2, 2, 2}), 1, 1, {2}},
        {"odd width drops the last column", Grey(3, 1, {10, 30, 255}), 1, 1, {20}},
        {"one row halves across", Grey(4, 1, {0, 255, 255, 255}), 2, 1, {128, 255}},
        {"one column halves down", Grey(1, 2, {0, 100}), 1, 1, {50}},
        {"1x1 stays", Grey(1, 1, {77}), 1, 1, {77}},
    };
    for (const HalveCase& c : cases) {
        scene::Image half;
        render::HalveImage(c.Source, half);
        EXPECT_EQ(half.Width, c.Width) << c.Name;
        EXPECT_EQ(half.Height, c.Height) << c.Name;
        EXPECT_EQ(Reds(half), c.Expected) << c.Name;
    }
}

TEST(Mipmaps, KeepsTheRowOrderAndTheChannelsApart) {
    scene::Image source;
    source.Width = 2;
    source.Height = 4;
    // Top half red, bottom half blue, alpha 255 then 0.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            if (y < 2) source.Pixels.insert(source.Pixels.end(), {255, 0, 0, 255});
            else source.Pixels.insert(source.Pixels.end(), {0, 0, 255, 0});
        }
    }
    scene::Image half;
    render::HalveImage(source, half);
    // Asserted, not just expected, because the reads below need both rows to exist.
    ASSERT_EQ(half.Width, 1);
    ASSERT_EQ(half.Height, 2);
    // Each result row covers two source rows of one colour, so the mean must equal that colour
    // exactly.
    EXPECT_EQ(std::vector<std::uint8_t>(half.At(0, 0), half.At(0, 0) + 4), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<std::uint8_t>(half.At(0, 1), half.At(0, 1) + 4), (std::vector<std::uint8_t>{0, 0, 255, 0}));
}

}  // namespace
