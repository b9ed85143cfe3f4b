/*
 * Keeps nine settings in globals and moves them to and from Setup.ini. LoadSetup fills the globals
 * from the file; when it is missing, cannot be opened or has another first line, the defaults are
 * set and written out instead. SaveSetup writes the globals as they stand. SetupText and Load
 * share one fixed order of lines, so a setting added or moved in one must change in the other.
 */
#include "shell/Setup.h"

#include "shell/IoError.h"
#include "shell/TextFile.h"
#include "shell/TextReader.h"
#include "utils/TarvoUtils.h"

#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

std::int32_t ScreenHeight = 0;
std::int32_t ScreenWidth = 0;
std::uint8_t GrassDetail = 0;
std::uint8_t MusicVolume = 0;
std::uint8_t SoundVolume = 0;
bool FullScreen = false;
bool VSyncOn = false;
bool UseBumpShader = false;
bool DrawGrass = false;

namespace {

const std::string FileName = "Setup.ini";
const std::string BackupName = "Setup.ini.bak";
const std::string Header = "_Kelmar game_";
// A flag's line is only compared with "TRUE": one byte more keeps every longer line unequal.
constexpr std::size_t KeptFlag = 5;
constexpr const char* LineEnd = "\r\n";

// Windows-1251 bytes, one a letter, as the file has always held them.
constexpr const char* OptionsLabel = "-\xCE\xEF\xF6\xE8\xE8-";                   // -Опции-
constexpr const char* WidthLabel = "\xD8\xE8\xF0\xE8\xED\xE0:";                  // Ширина:
constexpr const char* HeightLabel = "\xC2\xFB\xF1\xEE\xF2\xE0:";                 // Высота:
constexpr const char* GrassDetailLabel =                                          // Прорисовка травы:
    "\xCF\xF0\xEE\xF0\xE8\xF1\xEE\xE2\xEA\xE0 \xF2\xF0\xE0\xE2\xFB:";
constexpr const char* FullScreenLabel =                                           // Полноэкранный режим:
    "\xCF\xEE\xEB\xED\xEE\xFD\xEA\xF0\xE0\xED\xED\xFB\xE9 \xF0\xE5\xE6\xE8\xEC:";
constexpr const char* VSyncLabel =                                                // Вертикальная синхронизация:
    "\xC2\xE5\xF0\xF2\xE8\xEA\xE0\xEB\xFC\xED\xE0\xFF \xF1\xE8\xED\xF5\xF0\xEE\xED\xE8\xE7\xE0\xF6\xE8\xFF:";
constexpr const char* BumpShaderLabel =                                           // Использовать BumpShader:
    "\xC8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xFC BumpShader:";
constexpr const char* MusicVolumeLabel =                                          // Громкость музыки:
    "\xC3\xF0\xEE\xEC\xEA\xEE\xF1\xF2\xFC \xEC\xF3\xE7\xFB\xEA\xE8:";
constexpr const char* SoundVolumeLabel =                                          // Громкость звуков:
    "\xC3\xF0\xEE\xEC\xEA\xEE\xF1\xF2\xFC \xE7\xE2\xF3\xEA\xEE\xE2:";
constexpr const char* DrawGrassLabel = "\xD0\xE8\xF1\xEE\xE2\xE0\xF2\xFC \xF2\xF0\xE0\xE2\xF3:";  // Рисовать траву:

// All nine at once, in declaration order; what is not named is 0 or false.
struct Values {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::uint8_t grass = 0;
    std::uint8_t music = 0;
    std::uint8_t sound = 0;
    bool full = false;
    bool vsync = false;
    bool bump = false;
    bool draw = false;
};

// A setting left out here would keep its former value through both SetDefaults and ClearSetup.
void Assign(const Values& v) {
    ScreenHeight = v.height;
    ScreenWidth = v.width;
    GrassDetail = v.grass;
    MusicVolume = v.music;
    SoundVolume = v.sound;
    FullScreen = v.full;
    VSyncOn = v.vsync;
    UseBumpShader = v.bump;
    DrawGrass = v.draw;
}

std::string FlagText(bool flag) { return flag ? "TRUE" : "FALSE"; }

// Two opening lines and nine pairs of label and value make 2 + 9 * 2 = 20 lines, each closed by CR
// LF, the last one too. Width is written before height, the reverse of Values.
std::string SetupText() {
    std::string text;
    const auto line = [&text](const std::string& content) { text += content + LineEnd; };
    const auto entry = [&line](const char* label, const std::string& value) {
        line(label);
        line(value);
    };
    line(Header);
    line(OptionsLabel);
    entry(WidthLabel, IntToText(ScreenWidth));
    entry(HeightLabel, IntToText(ScreenHeight));
    entry(GrassDetailLabel, IntToText(GrassDetail));
    entry(FullScreenLabel, FlagText(FullScreen));
    entry(VSyncLabel, FlagText(VSyncOn));
    entry(BumpShaderLabel, FlagText(UseBumpShader));
    entry(MusicVolumeLabel, IntToText(MusicVolume));
    entry(SoundVolumeLabel, IntToText(SoundVolume));
    entry(DrawGrassLabel, FlagText(DrawGrass));
    return text;
}

// The initialisers must follow the declaration order of Values, so height comes first: the result
// is 800 wide and 600 high. Full screen, vsync and the bump shader are not named and become false.
void SetDefaults() { Assign({.height = 600, .width = 800, .grass = 5, .music = 10, .sound = 10, .draw = true}); }

void Save(const std::string& keepOldAs) {
    TextFile file = TextFile::Create(FileName);
    file.Write(SetupText());
    file.Close(keepOldAs);
}

// The player's file is not ours to lose: it is kept beside the new one, and the player told once.
void ReplaceKeepingOld(const std::string& why) {
    // The defaults go into the globals first, because Save takes its text from them.
    SetDefaults();
    Save(BackupName);
    // Printed only once Save has returned, so an exception from it leaves without claiming that
    // the old file was kept.
    std::fprintf(stderr, "%s: %s; kept it as %s and wrote the default settings\n", FullPathOf(FileName).c_str(),
                 why.c_str(), FullPathOf(BackupName).c_str());
}

void Load() {
    if (!RegularFileFound(FileName)) {
        DefaultSetup();
        return;
    }
    // The optional lets the file outlive the try block, so the handler covers opening alone. An
    // IoError from a later read leaves Load and does not replace the player's file.
    std::optional<TextFile> opened;
    try {
        opened.emplace(TextFile::OpenToRead(FileName));
    } catch (const IoError& e) {
        ReplaceKeepingOld("cannot be read" + e.Detail());
        return;
    }
    TextFile& file = *opened;
    TextReader in(file);
    if (!in.LineIs(Header)) {
        // Closed first, because ReplaceKeepingOld creates a new file under the same name.
        file.Close();
        ReplaceKeepingOld("the first line is not \"" + Header + "\"");
        return;
    }
    // Each value sits on the line after its label; the labels themselves are never compared.
    const auto integer = [&in] {
        in.SkipLine();
        return in.ReadInteger();
    };
    // The cast keeps the low eight bits: 10 stays 10, while 260 becomes 4.
    const auto byte = [&integer] { return static_cast<std::uint8_t>(integer()); };
    const auto flag = [&in] {
        in.SkipLine();
        return TextToBool(in.ReadText(KeptFlag));
    };
    in.SkipLine();  // the options line
    // Each call from here on takes two lines, a label and its value, in the order SetupText writes
    // them. Since labels are not checked, swapping two calls of the same kind would exchange their
    // settings without an error.
    ScreenWidth = integer();
    ScreenHeight = integer();
    GrassDetail = byte();
    FullScreen = flag();
    VSyncOn = flag();
    UseBumpShader = flag();
    MusicVolume = byte();
    SoundVolume = byte();
    DrawGrass = flag();
    file.Close();
}

}  // namespace

void DefaultSetup() {
    SetDefaults();
    SaveSetup();
}

// Passes an empty backup name, where ReplaceKeepingOld passes BackupName.
void SaveSetup() { Save({}); }

void LoadSetup() {
    try {
        Load();
    } catch (const std::bad_alloc&) {
        // Adds the file's path to a failure that carries none; other exceptions pass through
        // unchanged.
        throw std::runtime_error("out of memory while reading " + FullPathOf(FileName));
    }
}

// Sets the globals to 0 and false without touching the file; a SaveSetup after this would write
// those zeros out.
void ClearSetup() { Assign({}); }
