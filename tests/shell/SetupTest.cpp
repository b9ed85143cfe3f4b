// Setup.ini: what each kind of file reads as, what is left on disk, and the I/O errors.
#include "shell/IoError.h"
#include "shell/Setup.h"
#include "shell/TextReader.h"

#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The test's own Windows-1251 encoder for ASCII and Russian letters, so that the expected bytes
// do not come from the escapes in the game's source.
std::string Cp1251(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        const auto next = static_cast<unsigned char>(utf8[++i]);
        const unsigned code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
        if (code >= 0x410 && code <= 0x44F) {
            out += static_cast<char>(0xC0 + (code - 0x410));
        } else if (code == 0x401 || code == 0x451) {
            out += static_cast<char>(code == 0x401 ? 0xA8 : 0xB8);
        } else {
            ADD_FAILURE() << "no Windows-1251 letter for U+" << std::hex << code;
        }
    }
    return out;
}

struct Settings {
    std::int32_t height = 600;
    std::int32_t width = 800;
    std::uint8_t grass = 5;
    std::uint8_t music = 10;
    std::uint8_t sound = 10;
    bool full = false;
    bool vsync = false;
    bool bump = false;
    bool draw = true;
    bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "{height " << s.height << ", width " << s.width << ", grass " << int{s.grass} << ", music "
               << int{s.music} << ", sound " << int{s.sound} << ", full " << s.full << ", vsync " << s.vsync
               << ", bump " << s.bump << ", draw " << s.draw << "}";
}

Settings Current() {
    return {ScreenHeight, ScreenWidth, GrassDetail, MusicVolume, SoundVolume, FullScreen, VSyncOn, UseBumpShader, DrawGrass};
}

void Apply(const Settings& s) {
    ScreenHeight = s.height;
    ScreenWidth = s.width;
    GrassDetail = s.grass;
    MusicVolume = s.music;
    SoundVolume = s.sound;
    FullScreen = s.full;
    VSyncOn = s.vsync;
    UseBumpShader = s.bump;
    DrawGrass = s.draw;
}

const Settings Defaults{};
const Settings Zero{0, 0, 0, 0, 0, false, false, false, false};
// Set before every load: no file below holds these, so a setting the load never reached shows.
const Settings Before{111, 222, 33, 44, 55, true, true, true, false};

using Lines = std::vector<std::string>;

Lines DefaultLines() {
    return {"_Kelmar game_",
            "-Опции-",
            "Ширина:",
            "800",
            "Высота:",
            "600",
            "Прорисовка травы:",
            "5",
            "Полноэкранный режим:",
            "FALSE",
            "Вертикальная синхронизация:",
            "FALSE",
            "Использовать BumpShader:",
            "FALSE",
            "Громкость музыки:",
            "10",
            "Громкость звуков:",
            "10",
            "Рисовать траву:",
            "TRUE"};
}

// The default lines with the numbered lines (from 1) replaced.
Lines With(const std::vector<std::pair<int, std::string>>& changes) {
    Lines lines = DefaultLines();
    for (const auto& [number, text] : changes) lines.at(number - 1) = text;
    return lines;
}

std::string Join(const Lines& lines, const std::string& end = "\r\n") {
    std::string bytes;
    for (const auto& line : lines) bytes += Cp1251(line) + end;
    return bytes;
}

const std::string DefaultFile = Join(DefaultLines());

std::string ReadSetupIni() {
    const auto bytes = testdata::ReadBytes("Setup.ini");
    return {bytes.begin(), bytes.end()};
}

void WriteSetupIni(const std::string& bytes) { testdata::WriteBytes("Setup.ini", {bytes.begin(), bytes.end()}); }

// The IoError that `action` raises, if any.
template <class Action>
std::optional<IoError> ErrorOf(Action action) {
    try {
        action();
    } catch (const IoError& e) {
        return e;
    }
    return std::nullopt;
}

// Each test runs in a fresh current folder, with the settings as at program start.
class SetupTest : public ::testing::Test {
protected:
    SetupTest() { ClearSetup(); }
    ~SetupTest() override { ClearSetup(); }

    testdata::TempDir dir;
    testdata::CurrentDir here{dir.Path()};
};

TEST_F(SetupTest, NoFileWritesTheDefaultFile) {
    LoadSetup();
    EXPECT_EQ(Current(), Defaults);
    EXPECT_EQ(ScreenWidth, 800);
    EXPECT_EQ(ScreenHeight, 600);
    EXPECT_TRUE(DrawGrass);
    EXPECT_EQ(ReadSetupIni(), DefaultFile);
    // The encoder above against known bytes, one a letter.
    EXPECT_EQ(Cp1251("-Опции-"), "-\xCE\xEF\xF6\xE8\xE8-");
}

struct FileCase {
    const char* what;
    std::string bytes;  // Setup.ini before the load
    Settings after;
    bool replaced = false;  // afterwards the default file; otherwise untouched
    int error = 0;          // the IoError's code, 0 for none
    const char* errorText = "";
};

constexpr int BadNumber = IoCode::InvalidNumericInput;
constexpr const char* BadNumberText = "Invalid numeric input";

std::vector<FileCase> FileCases() {
    const std::string zeros31(31, '0');
    return {
        {"the default file", DefaultFile, Defaults},
        // A wrong header throws the whole file away, values and all.
        {"header with a trailing blank", Join(With({{1, "_Kelmar game_ "}, {4, "1024"}})), Defaults, true},
        {"header with a leading blank", Join(With({{1, " _Kelmar game_"}, {4, "1024"}})), Defaults, true},
        {"header in capitals", Join(With({{1, "_KELMAR GAME_"}, {4, "1024"}})), Defaults, true},
        {"header in small letters", Join(With({{1, "_kelmar game_"}, {4, "1024"}})), Defaults, true},
        {"empty file", "", Defaults, true},
        {"header only", "_Kelmar game_\r\n", Zero},
        {"header only, no line end", "_Kelmar game_", Zero},
        {"file ends after the width, no line end", Cp1251("_Kelmar game_\r\n-Опции-\r\nШирина:\r\n1024"),
         {.height = 0, .width = 1024, .grass = 0, .music = 0, .sound = 0, .draw = false}},
        {"a number, a blank and a word", Join(With({{4, "1024 word"}})), {.width = 1024}},
        {"two numbers: the second is dropped", Join(With({{4, "640 480"}})), {.width = 640}},
        {"blanks and tabs before and after numbers", Join(With({{4, " \t 1024"}, {6, "768\t "}})),
         {.height = 768, .width = 1024}},
        {"letters joined to a number", Join(With({{4, "1024abc"}})), Before, false, BadNumber, BadNumberText},
        {"a bad number half way keeps what came before",
         Join(With({{4, "1280"}, {10, "TRUE"}, {16, "10x"}})),
         {.height = 600, .width = 1280, .grass = 5, .music = 44, .sound = 55, .full = true, .draw = false},
         false, BadNumber, BadNumberText},
        // The integer passes over the empty line and takes the next label as its token.
        {"empty width line", Join(With({{4, ""}})), Before, false, BadNumber, BadNumberText},
        {"empty full-screen line", Join(With({{10, ""}, {12, "TRUE"}, {18, "7"}})),
         {.sound = 7, .full = false, .vsync = true}},
        {"8-bit settings keep the low byte", Join(With({{8, "300"}, {16, "-1"}, {18, "256"}})),
         {.grass = 44, .music = 255, .sound = 0}},
        {"any width and height, even not positive", Join(With({{4, "-5"}, {6, "0"}})), {.height = 0, .width = -5}},
        {"hexadecimal prefixes", Join(With({{4, "$1F"}, {6, "0x20"}, {8, "X10"}, {16, "-$A"}, {18, "0XfF"}})),
         {.height = 32, .width = 31, .grass = 16, .music = 246, .sound = 255}},
        {"range ends", Join(With({{4, "-2147483648"}, {6, "2147483647"}})),
         {.height = std::numeric_limits<std::int32_t>::max(), .width = std::numeric_limits<std::int32_t>::min()}},
        {"out of range", Join(With({{4, "4294967296"}})), Before, false, BadNumber, BadNumberText},
        {"just out of range: the width before it is kept", Join(With({{6, "2147483648"}})),
         {111, 800, 33, 44, 55, true, true, true, false}, false, BadNumber, BadNumberText},
        // A token holds 32 characters at most; the rest of its line is dropped.
        {"token cut after 32 characters", Join(With({{4, zeros31 + "42"}})), {.width = 4}},
        {"token of 33 digits", Join(With({{4, "1" + zeros31 + "0"}})), Before, false, BadNumber, BadNumberText},
        {"flags are TRUE only exactly", Join(With({{10, "TRUE "}, {12, "true"}, {14, "TRUE"}, {20, " TRUE"}})),
         {.bump = true, .draw = false}},
        {"a lone CR is left out of text and ends a number",
         Join(With({{1, "_Kelmar\r game_"}, {4, "12\r34"}, {10, "TR\rUE"}})), {.width = 12, .full = true}},
        {"header ending CR CR LF", Join(With({{1, "_Kelmar game_\r"}, {4, "1024"}})), {.width = 1024}},
        {"LF line ends", Join(With({{4, "1024"}, {10, "TRUE"}, {20, "FALSE"}}), "\n"),
         {.width = 1024, .full = true, .draw = false}},
        {"labels hold anything",
         Join(With({{2, ""},
                    {3, "12345"},
                    {4, "1024"},
                    {5, "TRUE"},
                    {7, "a\rb"},
                    {9, "_Kelmar game_"},
                    {11, "Ширина:"},
                    {12, "TRUE"},
                    {13, "$$$"},
                    {15, ""},
                    {17, "\t"},
                    {19, "0x"}})),
         {.width = 1024, .vsync = true}},
        {"lines after the 20th are never read", DefaultFile + "1024abc\r\n_Kelmar game_\r\n", Defaults},
    };
}

TEST_F(SetupTest, FilesReadAs) {
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.what);
        WriteSetupIni(c.bytes);
        Apply(Before);
        const std::optional<IoError> error = ErrorOf(LoadSetup);
        EXPECT_EQ(error ? error->Code() : 0, c.error);
        EXPECT_EQ(error ? error->Text() : "", c.errorText);
        if (error) {
            EXPECT_EQ(error->File(), "Setup.ini");
        }
        EXPECT_EQ(Current(), c.after);
        EXPECT_EQ(ReadSetupIni(), c.replaced ? DefaultFile : c.bytes);
    }
}

TEST_F(SetupTest, SavedFileReadsBack) {
    const Settings odd{std::numeric_limits<std::int32_t>::max(), -1, 200, 0, 255, true, false, true, false};
    Apply(odd);
    SaveSetup();
    EXPECT_EQ(ReadSetupIni(), Join(With({{4, "-1"},
                                         {6, "2147483647"},
                                         {8, "200"},
                                         {10, "TRUE"},
                                         {14, "TRUE"},
                                         {16, "0"},
                                         {18, "255"},
                                         {20, "FALSE"}})));
    ClearSetup();
    LoadSetup();
    EXPECT_EQ(Current(), odd);
}

TEST_F(SetupTest, SaveReplacesALongerFile) {
    WriteSetupIni(std::string(5000, 'x'));
    Apply(Defaults);
    SaveSetup();
    EXPECT_EQ(ReadSetupIni(), DefaultFile);
}

TEST_F(SetupTest, GarbageAfterTheHeaderFailsOnlyWithIoError) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const auto noise = testdata::RandomBytes(400, seed);
        const std::string bytes = "_Kelmar game_\r\n" + std::string(noise.begin(), noise.end());
        WriteSetupIni(bytes);
        const std::optional<IoError> error = ErrorOf(LoadSetup);
        if (error) {
            EXPECT_EQ(error->Code(), IoCode::InvalidNumericInput) << "seed " << seed;
        }
        EXPECT_EQ(ReadSetupIni(), bytes) << "a right header never rewrites, seed " << seed;
    }
}

// Root writes through permission bits, so the unwritable files here are unwritable for anyone.
TEST_F(SetupTest, FolderNamedSetupIniCannotBeReplaced) {
    std::filesystem::create_directory("Setup.ini");
    const std::optional<IoError> error = ErrorOf(LoadSetup);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), IoCode::FileAccessDenied);
    EXPECT_EQ(error->Text(), "File access denied");
    EXPECT_STREQ(error->what(), "Setup.ini: File access denied");
    EXPECT_EQ(Current(), Defaults) << "the defaults are set before the save fails";
    EXPECT_TRUE(std::filesystem::is_directory("Setup.ini"));
}

TEST_F(SetupTest, CurrentFolderGone) {
    std::filesystem::create_directory(dir / "gone");
    testdata::CurrentDir inside(dir / "gone");
    std::filesystem::remove(dir / "gone");
    const std::optional<IoError> error = ErrorOf(LoadSetup);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), IoCode::PathNotFound);
    EXPECT_EQ(error->Text(), "Path not found");
}

TEST_F(SetupTest, FullDisk) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::filesystem::create_symlink("/dev/full", "Setup.ini");
    const std::optional<IoError> error = ErrorOf(DefaultSetup);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), IoCode::DiskFull);
    EXPECT_EQ(error->Text(), "Disk full");
}

TEST(TextToInt32, Tokens) {
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases = {
        {"0", 0},          {"07", 7},           {"+7", 7},           {"-0", 0},
        {"$ff", 255},      {"-x10", -16},       {"+0X10", 16},       {"$7FFFFFFF", max},
        {"-$80000000", min}, {"$80000000", {}}, {"$FFFFFFFF", {}},   {"-2147483649", {}},
        {"", {}},          {"-", {}},           {"+", {}},           {"$", {}},
        {"x", {}},         {"0x", {}},          {"--1", {}},         {"+-1", {}},
        {"$-1", {}},       {"00x1", {}},        {"0x1G", {}},        {"1e3", {}},
        {"1.0", {}},       {"0b1", {}},         {"12 ", {}},         {"99999999999999999999", {}},
    };
    for (const auto& [token, value] : cases) EXPECT_EQ(TextToInt32(token), value) << '"' << token << '"';
}

TEST(IoError, CodesAndTexts) {
    const std::vector<std::pair<int, const char*>> texts = {
        {2, "File not found"},   {3, "Path not found"},        {4, "Too many open files"},
        {5, "File access denied"}, {100, "Disk read error"},   {101, "Disk full"},
        {103, "File not open"},  {106, "Invalid numeric input"}, {42, "I/O error 42"},
    };
    for (const auto& [code, text] : texts) EXPECT_EQ(IoErrorText(code), text) << code;

    EXPECT_EQ(IoErrorCode(ENOENT, IoStep::OpenToRead), IoCode::FileNotFound);
    EXPECT_EQ(IoErrorCode(ENOENT, IoStep::Create), IoCode::PathNotFound);
    EXPECT_EQ(IoErrorCode(EACCES, IoStep::OpenToRead), IoCode::FileAccessDenied);
    EXPECT_EQ(IoErrorCode(EROFS, IoStep::Create), IoCode::FileAccessDenied);
    EXPECT_EQ(IoErrorCode(ENOSPC, IoStep::Create), IoCode::DiskFull);
    EXPECT_EQ(IoErrorCode(EMFILE, IoStep::OpenToRead), IoCode::TooManyOpenFiles);
    EXPECT_EQ(IoErrorCode(EIO, IoStep::Read), IoCode::DiskRead);
    EXPECT_EQ(IoErrorCode(EIO, IoStep::Write), IoCode::DiskFull);
}

}  // namespace
