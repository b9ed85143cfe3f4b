#include "platform/scene/ImageFile.h"

#include "platform/scene/LoadError.h"
#include "platform/scene/ReaderFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>

namespace scene {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RWopsDeleter {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsDeleter>;

enum class ImageKind { Png, Jpeg, Bmp, Tga };

struct Format {
    ImageKind Kind;
    const char* Type;  // SDL2_image's type name
    const char* Name;  // for messages
};

struct Size {
    long long Width;
    long long Height;
};

using Bytes = std::span<const std::uint8_t>;

unsigned Be16(Bytes b, std::size_t at) { return unsigned(b[at]) << 8 | b[at + 1]; }
unsigned Le16(Bytes b, std::size_t at) { return unsigned(b[at + 1]) << 8 | b[at]; }
std::uint32_t Be32(Bytes b, std::size_t at) { return std::uint32_t(Be16(b, at)) << 16 | Be16(b, at + 2); }
std::int32_t Le32(Bytes b, std::size_t at) { return std::int32_t(std::uint32_t(Le16(b, at + 2)) << 16 | Le16(b, at)); }

// The format by magic; TGA has none, so only its ending names it. Never let SDL2_image guess.
std::optional<Format> DetectFormat(SDL_RWops* rw, const std::string& path) {
    if (IMG_isPNG(rw)) return Format{ImageKind::Png, "PNG", "PNG"};
    if (IMG_isJPG(rw)) return Format{ImageKind::Jpeg, "JPG", "JPEG"};
    if (IMG_isBMP(rw)) return Format{ImageKind::Bmp, "BMP", "BMP"};
    if (EndsWithNoCase(path, ".tga")) return Format{ImageKind::Tga, "TGA", "TGA"};
    return std::nullopt;
}

// What a walk over a JPEG's markers finds: the frame's size and whether the end-of-image marker
// comes before the bytes end.
struct JpegLayout {
    std::optional<Size> Frame;
    bool Complete = false;
};

bool IsStartOfFrame(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Where the code of the next marker from `at` stands, as libjpeg finds it between segments: stray
// bytes are passed over (the decoder only warns), any number of 0xFF fill bytes may come before the
// code, and FF 00 is no marker. In entropy-coded data FF 00 is a stuffed byte and FF D0..D7 a
// restart; both stay in the data. b.size() when no marker is left.
std::size_t NextMarkerCode(Bytes b, std::size_t at, bool inScan) {
    while (at < b.size()) {
        if (b[at] != 0xFF) {
            ++at;
            continue;
        }
        while (at < b.size() && b[at] == 0xFF) ++at;
        if (at == b.size()) break;
        const unsigned code = b[at];
        if (code == 0x00 || (inScan && code >= 0xD0 && code <= 0xD7)) {
            ++at;
            continue;
        }
        return at;
    }
    return b.size();
}

// Walks the markers as the decoder reads them: the standalone ones (TEM, RST0..7) carry no
// length; every other one is a segment of the length it gives; a scan's data runs to the next
// marker. Stops at the end-of-image marker, at a second start of image and at a length the
// decoder would refuse, where the decoder stops too.
JpegLayout WalkJpeg(Bytes b) {
    JpegLayout layout;
    std::size_t at = 2;  // past the start-of-image marker
    bool inScan = false;
    for (;;) {
        at = NextMarkerCode(b, at, inScan);
        if (at == b.size()) return layout;
        const unsigned marker = b[at++];
        inScan = false;
        if (marker == 0xD9) {
            layout.Complete = true;
            return layout;
        }
        if (marker == 0xD8) return layout;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (at + 2 > b.size()) return layout;
        const unsigned length = Be16(b, at);
        if (length < 2) return layout;
        if (IsStartOfFrame(marker) && !layout.Frame) {
            if (at + 7 > b.size()) return layout;
            layout.Frame = Size{Be16(b, at + 5), Be16(b, at + 3)};
        }
        inScan = marker == 0xDA;
        at += length;
    }
}

// The size the header claims, read before decoding so that a damaged header cannot make the decoder
// allocate gigabytes. Nothing when the header is too short: the decoder reports that.
std::optional<Size> HeaderSize(ImageKind kind, Bytes b) {
    switch (kind) {
    case ImageKind::Png: return b.size() >= 24 ? std::optional(Size{Be32(b, 16), Be32(b, 20)}) : std::nullopt;
    case ImageKind::Tga: return b.size() >= 18 ? std::optional(Size{Le16(b, 12), Le16(b, 14)}) : std::nullopt;
    case ImageKind::Bmp:
        if (b.size() < 26) return std::nullopt;
        if (Le32(b, 14) == 12) return Size{Le16(b, 18), Le16(b, 20)};  // the old OS/2 header
        return Size{Le32(b, 18), std::llabs(Le32(b, 22))};            // negative height: top row first
    case ImageKind::Jpeg: return WalkJpeg(b).Frame;
    }
    return std::nullopt;
}

// A size for messages: "64 MiB", "16 KiB", rounded up.
std::string MiB(std::size_t bytes) {
    if (bytes >= (1u << 20)) return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB";
    return std::to_string((bytes + 1023) >> 10) + " KiB";
}

void CheckSize(const std::string& path, const Size& size, const ImageRoom& room) {
    const std::string shown = std::to_string(size.Width) + " x " + std::to_string(size.Height);
    if (size.Width < 1 || size.Height < 1 || size.Width > kMaxImageSide || size.Height > kMaxImageSide) {
        throw LoadError(path, "unsupported image size " + shown + " (1 to " + std::to_string(kMaxImageSide) +
                                  " pixels a side)");
    }
    const auto pixels = static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height);
    if (pixels > kMaxImagePixels) {
        throw LoadError(path, "image too large: " + shown + " pixels (at most " + std::to_string(kMaxImagePixels) +
                                  ", as 4096 x 4096, which decodes to " + MiB(kMaxImagePixels * 4) + ")");
    }
    if (pixels * 4 > room.Left) {
        throw LoadError(path, "no room for this " + shown + " texture (" + MiB(pixels * 4) + " decoded): " +
                                  MiB(room.Left) + " of the " + MiB(room.Budget) +
                                  " all textures together may take is left");
    }
}

// A surface that shows the image's pixels without copying; SDL2_image only reads them when saving.
SurfacePtr SurfaceOver(const Image& image, const std::string& path) {
    if (image.Width < 1 || image.Height < 1 ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) {
        throw LoadError(path, "cannot write an image without pixels");
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Pixels.data()),
                                                          image.Width, image.Height, 32, image.Width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw LoadError(path, std::string("cannot make a surface: ") + SDL_GetError());
    return surface;
}

// What the decoder would only warn about: a JPEG that ends early decodes with its missing part
// grey, and one without a frame header leaves the size unknown until the decoder has it.
void CheckJpegWhole(const std::string& path, Bytes b) {
    const JpegLayout layout = WalkJpeg(b);
    if (!layout.Frame) throw LoadError(path, "damaged JPEG: no frame header before the image data");
    if (!layout.Complete) throw LoadError(path, "truncated JPEG: the file ends before its end-of-image marker");
}

// libpng, fed through SDL2_image, takes a chunk's length on trust and reads on past the end of the
// file (a 134-byte file claiming an 8 MB chunk kept it busy for seconds): every chunk must fit in
// the file, up to the IEND chunk.
void CheckPngChunks(const std::string& path, Bytes b) {
    constexpr std::size_t kSignature = 8, kFrame = 12;  // length, type and CRC around the data
    std::size_t at = kSignature;
    while (true) {
        if (b.size() < at || b.size() - at < kFrame) {
            throw LoadError(path, "truncated or damaged PNG: the file ends before its IEND chunk");
        }
        const std::uint32_t length = Be32(b, at);
        if (length > b.size() - at - kFrame) {
            throw LoadError(path, "truncated or damaged PNG: a chunk of " + std::to_string(length) +
                                      " bytes runs past the end of the file");
        }
        const bool end = b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D';
        at += kFrame + length;
        if (end) return;
    }
}

// SDL reports its own failed allocations as text: they are the game's running out of memory.
[[noreturn]] void FailDecoding(const std::string& path, const std::string& what) {
    const std::string error = SDL_GetError();
    if (error == "Out of memory") throw std::bad_alloc();
    throw LoadError(path, what + error);
}

// The file decoded, at the surface format the decoder chose; the file's bytes go before the
// conversion to RGBA, so that no more than two copies of the picture are held at a time.
SurfacePtr DecodeSurface(const std::string& path, const ImageRoom& room) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path, kMaxImageFileBytes);
    if (bytes.empty()) throw LoadError(path, "empty file");
    RWopsPtr rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!rw) FailDecoding(path, "cannot read the file: ");

    const std::optional<Format> format = DetectFormat(rw.get(), path);
    if (!format) throw LoadError(path, "unsupported image format (JPEG, PNG, BMP and TGA are read)");
    if (const std::optional<Size> claimed = HeaderSize(format->Kind, bytes)) CheckSize(path, *claimed, room);
    if (format->Kind == ImageKind::Jpeg) CheckJpegWhole(path, bytes);
    if (format->Kind == ImageKind::Png) CheckPngChunks(path, bytes);

    SurfacePtr decoded(IMG_LoadTyped_RW(rw.get(), 0, format->Type));
    if (!decoded) FailDecoding(path, std::string("truncated or damaged ") + format->Name + ": ");
    return decoded;
}

Image Decode(const std::string& path, const ImageRoom& room) {
    SurfacePtr decoded = DecodeSurface(path, room);
    CheckSize(path, {decoded->w, decoded->h}, room);
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) FailDecoding(path, "cannot convert the image to RGBA: ");
    decoded.reset();

    Image image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 4;
    image.Pixels.resize(rowBytes * image.Height);
    // A freshly converted surface is never RLE-encoded, so its pixels can be read without locking.
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < image.Height; ++y) {
        std::memcpy(image.Pixels.data() + rowBytes * y, source + static_cast<std::size_t>(rgba->pitch) * y, rowBytes);
    }
    return image;
}

}  // namespace

Image LoadImageFile(const std::string& path, const ImageRoom& room) {
    return ReadingFile(path, [&] { return Decode(path, room); });
}

void SaveImagePng(const Image& image, const std::string& path) {
    const SurfacePtr surface = SurfaceOver(image, path);
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw LoadError(path, std::string("cannot write the PNG: ") + IMG_GetError());
    }
}

void SaveImageBmp(const Image& image, const std::string& path) {
    const SurfacePtr surface = SurfaceOver(image, path);
    if (SDL_SaveBMP(surface.get(), path.c_str()) != 0) {
        throw LoadError(path, std::string("cannot write the BMP: ") + SDL_GetError());
    }
}

void SaveImageJpeg(const Image& image, const std::string& path, int quality) {
    const SurfacePtr surface = SurfaceOver(image, path);
    if (IMG_SaveJPG(surface.get(), path.c_str(), quality) != 0) {
        throw LoadError(path, std::string("cannot write the JPEG: ") + IMG_GetError());
    }
}

}  // namespace scene
