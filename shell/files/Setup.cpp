#include "shell/files/Setup.h"

#include "shell/files/IoError.h"
#include "shell/files/SafeSave.h"
#include "shell/files/TextFile.h"
#include "shell/files/TextReader.h"
#include "utils/TarvoUtils.h"

#include <array>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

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

// One setting: its label line in the file, the variable its value line fills, its default.
struct Setting {
    const char* Label;
    std::variant<std::int32_t*, std::uint8_t*, bool*> Value;
    std::int32_t Default;
};

// The nine in the file's order (width before height, the reverse of their declaration).
constexpr std::array<Setting, 9> Settings{{
    {WidthLabel, &ScreenWidth, 800},
    {HeightLabel, &ScreenHeight, 600},
    {GrassDetailLabel, &GrassDetail, 5},
    {FullScreenLabel, &FullScreen, false},
    {VSyncLabel, &VSyncOn, false},
    {BumpShaderLabel, &UseBumpShader, false},
    {MusicVolumeLabel, &MusicVolume, 10},
    {SoundVolumeLabel, &SoundVolume, 10},
    {DrawGrassLabel, &DrawGrass, true},
}};

std::string FlagText(bool flag) { return flag ? "TRUE" : "FALSE"; }

// Each kind of setting as it is written, read and set; an 8-bit one keeps the low 8 bits.
std::string ValueText(const std::int32_t* value) { return IntToText(*value); }
std::string ValueText(const std::uint8_t* value) { return IntToText(*value); }
std::string ValueText(const bool* value) { return FlagText(*value); }

void ReadValue(TextReader& in, std::int32_t* value) { *value = in.ReadInteger(); }
void ReadValue(TextReader& in, std::uint8_t* value) { *value = static_cast<std::uint8_t>(in.ReadInteger()); }
void ReadValue(TextReader& in, bool* value) { *value = TextToBool(in.ReadText(KeptFlag)); }

void SetValue(std::int32_t* value, std::int32_t to) { *value = to; }
void SetValue(std::uint8_t* value, std::int32_t to) { *value = static_cast<std::uint8_t>(to); }
void SetValue(bool* value, std::int32_t to) { *value = to != 0; }

// Every setting to what `valueOf` gives for it.
template <class ValueOf>
void SetEach(ValueOf valueOf) {
    for (const Setting& setting : Settings) {
        std::visit([&](auto* value) { SetValue(value, valueOf(setting)); }, setting.Value);
    }
}

std::string SetupText() {
    std::string text;
    const auto line = [&text](const std::string& content) { text += content + LineEnd; };
    line(Header);
    line(OptionsLabel);
    for (const Setting& setting : Settings) {
        line(setting.Label);
        line(std::visit([](const auto* value) { return ValueText(value); }, setting.Value));
    }
    return text;
}

void SetDefaults() { SetEach([](const Setting& setting) { return setting.Default; }); }

// One game at a time reads and writes the settings folder: two started together would otherwise
// both take the other's new file for the player's.
FolderLock LockSettings() { return LockFolderOf(FileName); }

std::string Save(bool keepOld) {
    TextFile file = TextFile::Create(FileName);
    file.Write(SetupText());
    return file.Close(keepOld);
}

// The player's file is not ours to lose: it is kept beside the new one, and the player told once.
void ReplaceKeepingOld(const std::string& why) {
    SetDefaults();
    const std::string kept = Save(true);
    std::fprintf(stderr, "%s: %s; kept it as %s and wrote the default settings\n", FullPathOf(FileName).c_str(),
                 why.c_str(), FullPathOf(kept).c_str());
}

void Load() {
    if (!RegularFileFound(FileName)) {
        SetDefaults();
        Save(false);
        return;
    }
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
        file.Close();
        ReplaceKeepingOld("the first line is not \"" + Header + "\"");
        return;
    }
    in.SkipLine();  // the options line
    // Each value sits on the line after its label; the labels themselves are never compared. A
    // setting takes its value as soon as it is read, so a failure leaves the earlier ones read.
    for (const Setting& setting : Settings) {
        in.SkipLine();
        std::visit([&in](auto* value) { ReadValue(in, value); }, setting.Value);
    }
    file.Close();
}

}  // namespace

void SaveSetup() {
    const FolderLock lock = LockSettings();
    Save(false);
}

void LoadSetup() {
    try {
        const FolderLock lock = LockSettings();
        Load();
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("out of memory while reading " + FullPathOf(FileName));
    }
}

void ClearSetup() { SetEach([](const Setting&) { return 0; }); }
