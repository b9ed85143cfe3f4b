// Reading and writing pictures: the four formats, the choice of format by magic, and the errors.
#include "platform/scene/ImageFile.h"
#include "platform/scene/LoadError.h"
#include "tests/ChildRun.h"
#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every pixel different and no symmetry, so that a flip, a mirror or a channel swap shows.
scene::Image Pattern(int width, int height) {
    scene::Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Bytes pixel{std::uint8_t(10 + 40 * x), std::uint8_t(5 + 60 * y), std::uint8_t(17 * (x + 2 * y)),
                              std::uint8_t(255 - 3 * x - 7 * y)};
            image.Pixels.insert(image.Pixels.end(), pixel.begin(), pixel.end());
        }
    }
    return image;
}

// Smooth, so that JPEG keeps it close: red grows to the right, green downward.
scene::Image Gradient(int width, int height) {
    scene::Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Bytes pixel{std::uint8_t(255 * x / (width - 1)), std::uint8_t(255 * y / (height - 1)), 128, 255};
            image.Pixels.insert(image.Pixels.end(), pixel.begin(), pixel.end());
        }
    }
    return image;
}

void Le16(Bytes& b, unsigned v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void Le32(Bytes& b, std::uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}

// A 3 x 2 24-bit BMP, stored bottom row first in BGR order with rows padded to 4 bytes.
Bytes Bmp3x2(const scene::Image& image) {
    Bytes b{'B', 'M'};
    Le32(b, 54 + 2 * 12);
    Le32(b, 0);
    Le32(b, 54);
    for (const std::uint32_t v : {40u, 3u, 2u}) Le32(b, v);
    Le16(b, 1);
    Le16(b, 24);
    for (int i = 0; i < 6; ++i) Le32(b, 0);
    for (int y = 1; y >= 0; --y) {
        for (int x = 0; x < 3; ++x) b.insert(b.end(), {image.At(x, y)[2], image.At(x, y)[1], image.At(x, y)[0]});
        b.insert(b.end(), 3, 0);
    }
    return b;
}

// An uncompressed 32-bit TGA with its origin at the bottom left, BGRA.
Bytes TgaBottomUp(const scene::Image& image) {
    Bytes b{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Le16(b, image.Width);
    Le16(b, image.Height);
    b.insert(b.end(), {32, 0x08});
    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            b.insert(b.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    return b;
}

const Bytes kStartOfFrame{0xFF, 0xC0};  // baseline JPEG frame header: length, precision, height, width

scene::Image Opaque(scene::Image image) {
    for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
    return image;
}

class ImageFileTest : public ::testing::Test {
protected:
    testdata::TempDir dir_;
    testdata::CurrentDir here_{dir_.Path()};
};

TEST_F(ImageFileTest, PngRoundTripIsExact) {
    const scene::Image image = Pattern(5, 3);
    scene::SaveImagePng(image, "pattern.png");
    const scene::Image back = scene::LoadImageFile("pattern.png");
    EXPECT_EQ(back.Width, 5);
    EXPECT_EQ(back.Height, 3);
    EXPECT_EQ(back.Pixels, image.Pixels);
}

TEST_F(ImageFileTest, JpegRoundTripIsClose) {
    const scene::Image image = Gradient(32, 16);
    scene::SaveImageJpeg(image, "gradient.jpg", 95);
    const scene::Image back = scene::LoadImageFile("gradient.jpg");
    ASSERT_EQ(back.Width, 32);
    ASSERT_EQ(back.Height, 16);
    int worst = 0;
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        worst = std::max(worst, std::abs(back.Pixels[i] - image.Pixels[i]));
    }
    EXPECT_LE(worst, 12);
}

// Each fixture is written by hand, so the test knows exactly which rows and channels the file holds.
TEST_F(ImageFileTest, ReadsBmpTgaAndChoosesTheFormatByMagic) {
    const scene::Image bmpImage = Opaque(Pattern(3, 2));
    const scene::Image tgaImage = Pattern(2, 3);
    scene::SaveImagePng(tgaImage, "real.png");
    struct Case {
        std::string file;
        Bytes bytes;
        scene::Image expected;
    };
    const std::vector<Case> cases{
        {"bottom-up.bmp", Bmp3x2(bmpImage), bmpImage},
        {"bottom-up.tga", TgaBottomUp(tgaImage), tgaImage},
        {"UPPER.TGA", TgaBottomUp(tgaImage), tgaImage},
        {"png-named.jpg", testdata::ReadBytes("real.png"), tgaImage},
        {"bmp-named.tga", Bmp3x2(bmpImage), bmpImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testdata::WriteBytes(c.file, c.bytes);
        const scene::Image image = scene::LoadImageFile(c.file);
        EXPECT_EQ(image.Width, c.expected.Width);
        EXPECT_EQ(image.Height, c.expected.Height);
        EXPECT_EQ(image.Pixels, c.expected.Pixels);
    }
}

TEST_F(ImageFileTest, BrokenFilesThrowNamingTheFile) {
    scene::SaveImagePng(Pattern(40, 30), "good.png");
    const Bytes png = testdata::ReadBytes("good.png");
    Bytes hugePng = png;
    hugePng[17] = 0x01;  // IHDR width 65576: refused before any pixel is decoded
    scene::SaveImageJpeg(Gradient(40, 30), "good.jpg", 90);
    Bytes hugeJpeg = testdata::ReadBytes("good.jpg");
    const auto frame = std::search(hugeJpeg.begin(), hugeJpeg.end(), kStartOfFrame.begin(), kStartOfFrame.end());
    ASSERT_NE(frame, hugeJpeg.end());
    frame[5] = 0xEA;  // height 59934
    Bytes hugeBmp = Bmp3x2(Pattern(3, 2));
    hugeBmp[24] = 0x10;  // height 1048578
    std::filesystem::create_directory("folder.png");

    struct Case {
        std::string file;
        const Bytes* bytes;  // null: no file is written
        std::string reason;
    };
    const Bytes empty;
    const Bytes half(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const Bytes noise = testdata::RandomBytes(500, 11);
    const Bytes tga = TgaBottomUp(Pattern(2, 2));
    const std::vector<Case> cases{
        {"missing.png", nullptr, "file not found"},
        {"folder.png", nullptr, "not a regular file"},
        {"empty.png", &empty, "empty file"},
        {"half.png", &half, "truncated or damaged PNG: "},
        {"noise.png", &noise, "unsupported image format"},
        {"tga-named.png", &tga, "unsupported image format"},
        {"huge.png", &hugePng, "unsupported image size 65576 x 30"},
        {"huge.jpg", &hugeJpeg, "unsupported image size 40 x 59934"},
        {"huge.bmp", &hugeBmp, "unsupported image size 3 x 1048578"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.bytes != nullptr) testdata::WriteBytes(c.file, *c.bytes);
        const auto error = testdata::ExpectLoadError([&] { (void)scene::LoadImageFile(c.file); });
        EXPECT_EQ(error.File, c.file);
        EXPECT_NE(error.Reason.find(c.reason), std::string::npos) << error.Reason;
    }
}

// The size guard walks the markers as the decoder does: standalone markers (restarts, TEM) have no
// length, fill bytes and stray bytes come before a marker. A frame header behind any of them that
// claims 20000 x 20000 is refused before decoding, without the 1.2 GB the decoder would take.
TEST_F(ImageFileTest, JpegMarkersAreWalkedAsTheDecoderWalksThem) {
    scene::SaveImageJpeg(Gradient(40, 30), "good.jpg", 90);
    const Bytes good = testdata::ReadBytes("good.jpg");
    const auto frameAt = static_cast<std::ptrdiff_t>(
        std::search(good.begin(), good.end(), kStartOfFrame.begin(), kStartOfFrame.end()) - good.begin());
    ASSERT_LT(frameAt, static_cast<std::ptrdiff_t>(good.size()));
    const auto before = [&](const Bytes& inserted, bool huge) {
        Bytes b = good;
        if (huge) {
            for (const std::ptrdiff_t at : {frameAt + 5, frameAt + 7}) {
                b[at] = 20000 >> 8;
                b[at + 1] = 20000 & 0xFF;
            }
        }
        b.insert(b.begin() + frameAt, inserted.begin(), inserted.end());
        return b;
    };
    struct Insert {
        const char* what;
        Bytes bytes;
        bool decoderReads;  // else SDL2_image's own check refuses the file as no JPEG
    };
    const std::vector<Insert> inserts{
        {"a restart marker", {0xFF, 0xD0}, true},
        {"restart 7", {0xFF, 0xD7}, true},
        {"fill bytes", {0xFF, 0xFF, 0xFF}, true},
        {"TEM", {0xFF, 0x01}, false},
        {"stray bytes", {0x12, 0x34, 0x56}, false},
        {"FF 00", {0xFF, 0x00}, false},
    };
    for (const Insert& insert : inserts) {
        SCOPED_TRACE(insert.what);
        // The decoder reads the file with the insert as the same 40 x 30 picture...
        testdata::WriteBytes("moved.jpg", before(insert.bytes, false));
        try {
            const scene::Image image = scene::LoadImageFile("moved.jpg");
            EXPECT_TRUE(insert.decoderReads);
            EXPECT_EQ(image.Width, 40);
            EXPECT_EQ(image.Height, 30);
        } catch (const scene::LoadError& e) {
            EXPECT_FALSE(insert.decoderReads) << e.what();
        }
        // ...so the guard finds the frame header behind it too.
        testdata::WriteBytes("huge.jpg", before(insert.bytes, true));
        const testdata::ChildOutcome run = testdata::RunInChild(
            [] {
                try {
                    (void)scene::LoadImageFile("huge.jpg");
                } catch (const scene::LoadError& e) {
                    return e.Reason() == "unsupported image size 20000 x 20000 (1 to 8192 pixels a side)" ? 0 : 2;
                }
                return 1;
            },
            60);
        EXPECT_TRUE(run.Finished);
        EXPECT_EQ(run.ExitCode, insert.decoderReads ? 0 : 2) << "refused for its size (0), loaded (1), other reason (2)";
        EXPECT_LT(run.PeakGrowthKb, 64 << 10) << "refused before decoding";
    }
}

// The JPEG `good` with its frame header claiming `width` x `height`: refused before decoding, so
// the pixels need not be there.
Bytes ClaimingSize(Bytes jpeg, unsigned width, unsigned height) {
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            jpeg[at + 5] = std::uint8_t(height >> 8);
            jpeg[at + 6] = std::uint8_t(height);
            jpeg[at + 7] = std::uint8_t(width >> 8);
            jpeg[at + 8] = std::uint8_t(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no baseline frame header";
    return jpeg;
}

// Above 4096 x 4096 pixels in all, or past the room given, an image is refused from its header
// with its name and size, before any of it is decoded.
TEST_F(ImageFileTest, ImagesAboveTheLimitsAreRefusedBeforeDecoding) {
    scene::SaveImageJpeg(Gradient(40, 30), "good.jpg", 90);
    const Bytes good = testdata::ReadBytes("good.jpg");
    struct Case {
        unsigned width, height;
        scene::ImageRoom room;
        const char* reason;
    };
    const std::vector<Case> cases{
        {8192, 8192, {}, "image too large: 8192 x 8192 pixels (at most 16777216, as 4096 x 4096, which decodes to 64 MiB)"},
        {8192, 2049, {}, "image too large: 8192 x 2049 pixels (at most 16777216, as 4096 x 4096, which decodes to 64 MiB)"},
        {2048, 2048, {10u << 20, 128u << 20},
         "no room for this 2048 x 2048 texture (16 MiB decoded): 10 MiB of the 128 MiB all textures together may take is left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        testdata::WriteBytes("claims.jpg", ClaimingSize(good, c.width, c.height));
        const testdata::ChildOutcome run = testdata::RunInChild(
            [&c] {
                try {
                    (void)scene::LoadImageFile("claims.jpg", c.room);
                } catch (const scene::LoadError& e) {
                    return e.Reason() == c.reason && e.File() == "claims.jpg" ? 0 : 2;
                }
                return 1;
            },
            30);
        EXPECT_TRUE(run.Finished);
        EXPECT_EQ(run.ExitCode, 0) << "refused as expected (0), loaded (1), other reason (2)";
        EXPECT_LT(run.PeakGrowthKb, 16 << 10) << "refused before decoding";
    }
    // 8192 x 2048 is exactly the limit's pixels: it is read (the decoder fills what the small
    // picture's data does not cover).
    testdata::WriteBytes("claims.jpg", ClaimingSize(good, 8192, 2048));
    const scene::Image wide = scene::LoadImageFile("claims.jpg");
    EXPECT_EQ(wide.Width, 8192);
    EXPECT_EQ(wide.Height, 2048);
}

// A picture within the limits but more than the memory left: the message names the file, however
// the decoder or the copy failed.
TEST_F(ImageFileTest, RunningOutOfMemoryNamesTheFile) {
    GRALLOW_SKIP_WITH_ADDRESS_SANITIZER();
    scene::SaveImageJpeg(Gradient(4096, 4096), "large.jpg", 50);
    const testdata::TempDir notes;
    const std::filesystem::path said = notes / "said.txt";
    const testdata::ChildOutcome run = testdata::RunInChild(
        [&] {
            testdata::LimitAddressSpaceGrowth(48 << 10);  // less than the picture's 64 MiB
            try {
                (void)scene::LoadImageFile("large.jpg");
            } catch (const scene::LoadError& e) {
                std::ofstream(said) << e.what();
                return 0;
            }
            return 1;
        },
        60);
    ASSERT_TRUE(run.Finished);
    ASSERT_EQ(run.ExitCode, 0) << "the picture loaded under the limit";
    const Bytes text = testdata::ReadBytes(said);
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "out of memory while reading " + (std::filesystem::current_path() / "large.jpg").string());
}

// A JPEG cut anywhere is refused, though the decoder would only warn and fill the rest grey;
// bytes after its end do not matter.
// The lengths of `good` cut short that still load as `name`; each refusal must name the file.
std::vector<std::size_t> CutsThatLoad(const Bytes& good, const std::string& name) {
    std::vector<std::size_t> loaded;
    for (std::size_t n = 1; n < good.size(); ++n) {
        testdata::WriteBytes(name, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
        try {
            (void)scene::LoadImageFile(name);
            loaded.push_back(n);
        } catch (const scene::LoadError& e) {
            EXPECT_EQ(e.File(), name);
        }
    }
    return loaded;
}

TEST_F(ImageFileTest, EveryCutOfAJpegIsRefused) {
    scene::SaveImageJpeg(Gradient(40, 30), "good.jpg", 90);
    const Bytes good = testdata::ReadBytes("good.jpg");
    Bytes trailed = good;
    trailed.insert(trailed.end(), {0x00, 0x11, 0xFF});
    testdata::WriteBytes("trailed.jpg", trailed);
    EXPECT_EQ(scene::LoadImageFile("trailed.jpg").Width, 40);
    EXPECT_EQ(CutsThatLoad(good, "cut.jpg"), std::vector<std::size_t>{}) << "of " << good.size();
    // Cut in the image data: SDL2_image takes it for a JPEG, and its decoder only warns.
    testdata::WriteBytes("cut.jpg", Bytes(good.begin(), good.end() - 20));
    const auto error = testdata::ExpectLoadError([] { (void)scene::LoadImageFile("cut.jpg"); });
    EXPECT_EQ(error.Reason, "truncated JPEG: the file ends before its end-of-image marker");
    EXPECT_EQ(error.What, (std::filesystem::current_path() / "cut.jpg").string() + ": " + error.Reason);
}

// A chunk's length is checked against the file before libpng reads it: it would read on past the
// end (a 134-byte file claiming an 8 MB chunk took seconds under the fuzzer).
TEST_F(ImageFileTest, EveryCutOfAPngAndEveryOverlongChunkIsRefused) {
    scene::SaveImagePng(Pattern(40, 30), "good.png");
    const Bytes good = testdata::ReadBytes("good.png");
    EXPECT_EQ(CutsThatLoad(good, "cut.png"), std::vector<std::size_t>{}) << "of " << good.size();
    // The first chunk after IHDR (8 + 25 bytes in) claims 8.8 MB.
    Bytes overlong = good;
    overlong[33] = 0x00;
    overlong[34] = 0x86;
    overlong[35] = 0x00;
    overlong[36] = 0x20;
    testdata::WriteBytes("overlong.png", overlong);
    EXPECT_EQ(testdata::ExpectLoadError([] { (void)scene::LoadImageFile("overlong.png"); }).Reason,
              "truncated or damaged PNG: a chunk of 8781856 bytes runs past the end of the file");
}

TEST_F(ImageFileTest, SavingIsDeterministic) {
    const scene::Image image = Gradient(24, 12);
    scene::SaveImagePng(image, "a.png");
    scene::SaveImagePng(image, "b.png");
    EXPECT_EQ(testdata::ReadBytes("a.png"), testdata::ReadBytes("b.png"));
    scene::SaveImageJpeg(image, "a.jpg", 90);
    scene::SaveImageJpeg(image, "b.jpg", 90);
    EXPECT_EQ(testdata::ReadBytes("a.jpg"), testdata::ReadBytes("b.jpg"));
}

TEST_F(ImageFileTest, SaveFailuresNameTheFile) {
    const std::string nowhere = "no-such-folder/out.png";
    EXPECT_EQ(testdata::ExpectLoadError([&] { scene::SaveImagePng(Pattern(2, 2), nowhere); }).File, nowhere);
    scene::Image shortImage = Pattern(2, 2);
    shortImage.Pixels.pop_back();
    EXPECT_THROW(scene::SaveImageJpeg(shortImage, "short.jpg", 90), scene::LoadError);
    EXPECT_FALSE(std::filesystem::exists("short.jpg"));
}

}  // namespace
