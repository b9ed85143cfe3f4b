// Setup.ini: what each kind of file reads as, what is left on disk, and the I/O errors.
#include "shell/files/IoError.h"
#include "shell/files/Setup.h"
#include "shell/files/TextReader.h"

#include "tests/ChildRun.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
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

// The file's lines by what they hold, numbered from 1 as the messages count them.
namespace line {
constexpr int Header = 1, Options = 2, WidthLabel = 3, Width = 4, HeightLabel = 5, Height = 6, GrassDetailLabel = 7,
              GrassDetail = 8, FullScreenLabel = 9, FullScreen = 10, VSyncLabel = 11, VSync = 12, BumpShaderLabel = 13,
              BumpShader = 14, MusicLabel = 15, Music = 16, SoundLabel = 17, Sound = 18, DrawGrassLabel = 19,
              DrawGrass = 20;
}  // namespace line

// The default lines with the lines named replaced.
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

using Names = std::vector<std::string>;

// What the current folder holds, sorted: a temporary file left behind shows here.
Names Entries() {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
        {"header with a trailing blank",
         Join(With({{line::Header, "_Kelmar game_ "}, {line::Width, "1024"}})), Defaults, true},
        {"header with a leading blank",
         Join(With({{line::Header, " _Kelmar game_"}, {line::Width, "1024"}})), Defaults, true},
        {"header in capitals", Join(With({{line::Header, "_KELMAR GAME_"}, {line::Width, "1024"}})), Defaults, true},
        {"header in small letters",
         Join(With({{line::Header, "_kelmar game_"}, {line::Width, "1024"}})), Defaults, true},
        {"empty file", "", Defaults, true},
        {"header only", "_Kelmar game_\r\n", Zero},
        {"header only, no line end", "_Kelmar game_", Zero},
        {"file ends after the width, no line end", Cp1251("_Kelmar game_\r\n-Опции-\r\nШирина:\r\n1024"),
         {.height = 0, .width = 1024, .grass = 0, .music = 0, .sound = 0, .draw = false}},
        {"a number, a blank and a word", Join(With({{line::Width, "1024 word"}})), {.width = 1024}},
        {"two numbers: the second is dropped", Join(With({{line::Width, "640 480"}})), {.width = 640}},
        {"blanks and tabs before and after numbers", Join(With({{line::Width, " \t 1024"}, {line::Height, "768\t "}})),
         {.height = 768, .width = 1024}},
        {"letters joined to a number", Join(With({{line::Width, "1024abc"}})), Before, false, BadNumber, BadNumberText},
        {"a bad number half way keeps what came before",
         Join(With({{line::Width, "1280"}, {line::FullScreen, "TRUE"}, {line::Music, "10x"}})),
         {.height = 600, .width = 1280, .grass = 5, .music = 44, .sound = 55, .full = true, .draw = false},
         false, BadNumber, BadNumberText},
        // The integer passes over the empty line and takes the next label as its token.
        {"empty width line", Join(With({{line::Width, ""}})), Before, false, BadNumber, BadNumberText},
        {"empty full-screen line", Join(With({{line::FullScreen, ""}, {line::VSync, "TRUE"}, {line::Sound, "7"}})),
         {.sound = 7, .full = false, .vsync = true}},
        {"8-bit settings keep the low byte",
         Join(With({{line::GrassDetail, "300"}, {line::Music, "-1"}, {line::Sound, "256"}})),
         {.grass = 44, .music = 255, .sound = 0}},
        {"any width and height, even not positive",
         Join(With({{line::Width, "-5"}, {line::Height, "0"}})), {.height = 0, .width = -5}},
        {"hexadecimal prefixes",
         Join(With({{line::Width, "$1F"}, {line::Height, "0x20"}, {line::GrassDetail, "X10"}, {line::Music, "-$A"},
                    {line::Sound, "0XfF"}})),
         {.height = 32, .width = 31, .grass = 16, .music = 246, .sound = 255}},
        {"range ends", Join(With({{line::Width, "-2147483648"}, {line::Height, "2147483647"}})),
         {.height = std::numeric_limits<std::int32_t>::max(), .width = std::numeric_limits<std::int32_t>::min()}},
        {"out of range", Join(With({{line::Width, "4294967296"}})), Before, false, BadNumber, BadNumberText},
        {"just out of range: the width before it is kept", Join(With({{line::Height, "2147483648"}})),
         {111, 800, 33, 44, 55, true, true, true, false}, false, BadNumber, BadNumberText},
        // A token holds 32 characters at most; the rest of its line is dropped.
        {"token cut after 32 characters", Join(With({{line::Width, zeros31 + "42"}})), {.width = 4}},
        {"token of 33 digits",
         Join(With({{line::Width, "1" + zeros31 + "0"}})), Before, false, BadNumber, BadNumberText},
        {"flags are TRUE only exactly",
         Join(With({{line::FullScreen, "TRUE "}, {line::VSync, "true"}, {line::BumpShader, "TRUE"},
                    {line::DrawGrass, " TRUE"}})),
         {.bump = true, .draw = false}},
        {"a lone CR is left out of text and ends a number",
         Join(With({{line::Header, "_Kelmar\r game_"}, {line::Width, "12\r34"}, {line::FullScreen, "TR\rUE"}})),
         {.width = 12, .full = true}},
        {"header ending CR CR LF",
         Join(With({{line::Header, "_Kelmar game_\r"}, {line::Width, "1024"}})), {.width = 1024}},
        {"LF line ends",
         Join(With({{line::Width, "1024"}, {line::FullScreen, "TRUE"}, {line::DrawGrass, "FALSE"}}), "\n"),
         {.width = 1024, .full = true, .draw = false}},
        {"labels hold anything",
         Join(With({{line::Options, ""},
                    {line::WidthLabel, "12345"},
                    {line::Width, "1024"},
                    {line::HeightLabel, "TRUE"},
                    {line::GrassDetailLabel, "a\rb"},
                    {line::FullScreenLabel, "_Kelmar game_"},
                    {line::VSyncLabel, "Ширина:"},
                    {line::VSync, "TRUE"},
                    {line::BumpShaderLabel, "$$$"},
                    {line::MusicLabel, ""},
                    {line::SoundLabel, "\t"},
                    {line::DrawGrassLabel, "0x"}})),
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
        // A replaced file is kept beside, byte for byte; nothing else is left in the folder.
        EXPECT_EQ(std::filesystem::exists("Setup.ini.bak"), c.replaced);
        if (c.replaced) {
            const auto kept = testdata::ReadBytes("Setup.ini.bak");
            EXPECT_EQ(std::string(kept.begin(), kept.end()), c.bytes);
            std::filesystem::remove("Setup.ini.bak");
        }
        EXPECT_EQ(Entries(), Names{"Setup.ini"});
    }
}

TEST_F(SetupTest, SavedFileReadsBack) {
    const Settings odd{std::numeric_limits<std::int32_t>::max(), -1, 200, 0, 255, true, false, true, false};
    Apply(odd);
    SaveSetup();
    EXPECT_EQ(ReadSetupIni(), Join(With({{line::Width, "-1"},
                                         {line::Height, "2147483647"},
                                         {line::GrassDetail, "200"},
                                         {line::FullScreen, "TRUE"},
                                         {line::BumpShader, "TRUE"},
                                         {line::Music, "0"},
                                         {line::Sound, "255"},
                                         {line::DrawGrass, "FALSE"}})));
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

// What a call did in a child process with a time limit: whether it ended in time, its error
// (what() of the exception, empty for none) and how much more memory it held at its peak.
struct Bounded {
    testdata::ChildOutcome outcome;
    std::string error;
};

Bounded RunBounded(const std::function<void()>& action, const testdata::TempDir& notes, double seconds = 30) {
    const std::filesystem::path errorFile = notes / "error.txt";
    std::filesystem::remove(errorFile);
    Bounded run;
    run.outcome = testdata::RunInChild(
        [&] {
            try {
                action();
            } catch (const std::exception& e) {
                std::ofstream(errorFile) << e.what();
            }
            return 0;
        },
        seconds);
    if (std::filesystem::exists(errorFile)) {
        const auto bytes = testdata::ReadBytes(errorFile);
        run.error.assign(bytes.begin(), bytes.end());
    }
    return run;
}

std::string Full(const std::string& name) { return (std::filesystem::current_path() / name).string(); }

// Whatever stands at Setup.ini and is no regular file is refused without being opened for
// reading (a FIFO would block, a device never end) and left as it is.
TEST_F(SetupTest, StrangeFilesAreRefusedUnread) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string error;
    };
    const std::string denied = Full("Setup.ini") + ": File access denied (not a regular file: ";
    const std::vector<Case> cases{
        {"a link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "Setup.ini"); },
         denied + "a character device)"},
        {"a link to /dev/full", [] { std::filesystem::create_symlink("/dev/full", "Setup.ini"); },
         denied + "a character device)"},
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("Setup.ini", 0644), 0) << std::strerror(errno); }, denied + "a named pipe)"},
        {"a socket",
         [] {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strcpy(address.sun_path, "Setup.ini");
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
             ::close(fd);
         },
         denied + "a socket)"},
        {"a folder", [] { std::filesystem::create_directory("Setup.ini"); }, denied + "a folder)"},
        {"a link to itself", [] { std::filesystem::create_symlink("Setup.ini", "Setup.ini"); },
         Full("Setup.ini") + ": Path not found (too many levels of symbolic links)"},
    };
    const testdata::TempDir notes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const auto kind = std::filesystem::symlink_status("Setup.ini").type();
        const Bounded run = RunBounded(LoadSetup, notes, 10);
        EXPECT_TRUE(run.outcome.Finished) << "LoadSetup hangs";
        EXPECT_EQ(run.error, c.error);
        EXPECT_EQ(std::filesystem::symlink_status("Setup.ini").type(), kind) << "left as it was";
        EXPECT_EQ(Entries(), Names{"Setup.ini"}) << "nothing written beside it";
        std::filesystem::remove_all("Setup.ini");
    }
}

// A file of 100 MB without a line end, before and after a right header: only what is compared is
// held, so the peak memory stays small; what is read is what the reading rules say.
TEST_F(SetupTest, NoLineIsHeldWhole) {
    constexpr std::uintmax_t size = 100u << 20;
    constexpr long allowedKb = 16 << 10;
    const testdata::TempDir notes;
    {
        SCOPED_TRACE("no line end at all");
        WriteSetupIni("");
        std::filesystem::resize_file("Setup.ini", size);  // zeros, none a line feed
        const Bounded run = RunBounded(LoadSetup, notes);
        EXPECT_TRUE(run.outcome.Finished);
        EXPECT_EQ(run.error, "");
        EXPECT_LT(run.outcome.PeakGrowthKb, allowedKb);
        EXPECT_EQ(ReadSetupIni(), DefaultFile);
        EXPECT_EQ(std::filesystem::file_size("Setup.ini.bak"), size);
    }
    std::filesystem::remove("Setup.ini.bak");
    {
        SCOPED_TRACE("a right header, then no line end");
        WriteSetupIni("_Kelmar game_\r\n");
        std::filesystem::resize_file("Setup.ini", size);
        const Bounded run = RunBounded(
            [] {
                Apply(Before);
                LoadSetup();
                if (!(Current() == Zero)) throw std::runtime_error("the settings are not all 0 or false");
            },
            notes);
        EXPECT_TRUE(run.outcome.Finished);
        EXPECT_EQ(run.error, "");
        EXPECT_LT(run.outcome.PeakGrowthKb, allowedKb);
        EXPECT_EQ(std::filesystem::file_size("Setup.ini"), size) << "a file that reads is not rewritten";
    }
}

// Under a file-size limit of 100 bytes (SIGXFSZ ignored, so the write fails instead of killing)
// no save gets through: the old file stays as it was, or none is made, and no temporary is left.
TEST_F(SetupTest, AFailedSaveLeavesTheOldFileOrNone) {
    struct Case {
        const char* what;
        std::string before;  // Setup.ini before, none when empty
        std::function<void()> action;
    };
    const std::string good = Join(With({{line::Width, "1024"}}));
    const std::string foreign = Join(With({{line::Header, "_Kelmar game"}, {line::Width, "1024"}}));
    const std::vector<Case> cases{
        {"no file: the defaults", "", LoadSetup},
        {"a foreign file: the defaults", foreign, LoadSetup},
        {"saving over a good file", good, SaveSetup},
    };
    const testdata::TempDir notes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.before.empty()) WriteSetupIni(c.before);
        const Bounded run = RunBounded(
            [&c] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{100, 100};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                Apply(Defaults);
                c.action();
            },
            notes);
        EXPECT_TRUE(run.outcome.Finished);
        EXPECT_EQ(run.error, Full("Setup.ini") + ": Disk full (file too large)");
        if (c.before.empty()) {
            EXPECT_EQ(Entries(), Names{});
        } else {
            EXPECT_EQ(Entries(), Names{"Setup.ini"});
            EXPECT_EQ(ReadSetupIni(), c.before);
        }
        std::filesystem::remove("Setup.ini");
    }
}

// A small filesystem filled to the last block: where one can be mounted (root), the save fails
// with "Disk full" and the old file stays.
TEST_F(SetupTest, AFullFilesystemKeepsTheOldFile) {
    std::filesystem::create_directory("small");
    if (::mount("tmpfs", "small", "tmpfs", 0, "size=4k") != 0) {
        GTEST_SKIP() << "no small filesystem can be mounted here: " << std::strerror(errno);
    }
    {
        testdata::CurrentDir inside(dir / "small");
        const std::string good = Join(With({{line::Width, "1024"}}));
        WriteSetupIni(good);  // the one block there is
        Apply(Defaults);
        const std::optional<IoError> error = ErrorOf(SaveSetup);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Code(), IoCode::DiskFull);
        EXPECT_STREQ(error->what(), (Full("Setup.ini") + ": Disk full (no space left on device)").c_str());
        EXPECT_EQ(ReadSetupIni(), good);
        EXPECT_EQ(Entries(), Names{"Setup.ini"});
    }
    ::umount2((dir / "small").c_str(), MNT_DETACH);
}

// A foreign first line (a typo, CR-only line ends, a byte-order mark) loses nothing: the old
// bytes become Setup.ini.bak, and stderr says so once.
TEST_F(SetupTest, AForeignFileIsKeptAsBak) {
    const std::vector<std::pair<const char*, std::string>> cases{
        {"a typo in the header", Join(With({{line::Header, "_Kelmar gmae_"}, {line::Width, "1024"}}))},
        {"CR-only line ends", Join(With({{line::Width, "1024"}}), "\r")},
        {"a byte-order mark", "\xEF\xBB\xBF" + Join(With({{line::Width, "1024"}}))},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        WriteSetupIni(bytes);
        testing::internal::CaptureStderr();
        LoadSetup();
        LoadSetup();  // now the default file: no second word
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, Full("Setup.ini") + ": the first line is not \"_Kelmar game_\"; kept it as " +
                            Full("Setup.ini.bak") + " and wrote the default settings\n");
        const auto kept = testdata::ReadBytes("Setup.ini.bak");
        EXPECT_EQ(std::string(kept.begin(), kept.end()), bytes);
        EXPECT_EQ(ReadSetupIni(), DefaultFile);
        EXPECT_EQ(Current(), Defaults);
        EXPECT_EQ(Entries(), (Names{"Setup.ini", "Setup.ini.bak"}));
        std::filesystem::remove("Setup.ini.bak");
    }
}

// A number that does not convert: the message names the file by its full path, the line and
// the value; the code's text stays as it is.
TEST_F(SetupTest, ABadNumberSaysWhereAndWhat) {
    const std::vector<std::tuple<Lines, std::size_t, const char*>> cases{
        {With({{line::Width, "1024abc"}}), 4, "\"1024abc\""},
        {With({{line::Width, ""}}), 5, "\"Высота:\""},  // blank lines are passed over: the next label
        {With({{line::Width, "1024х"}}), 4, "\"1024х\""},   // a Cyrillic letter as the player typed it
        {With({{line::Music, "  0x1G 5"}}), 16, "\"0x1G\""},
    };
    for (const auto& [lines, number, value] : cases) {
        WriteSetupIni(Join(lines));
        const std::optional<IoError> error = ErrorOf(LoadSetup);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Line(), number);
        EXPECT_STREQ(error->what(), (Full("Setup.ini") + ": line " + std::to_string(number) +
                                     ": Invalid numeric input: " + value).c_str());
    }
}

// What a forked child (a second start, a game of another user) leaves for the test to look at:
// when the tests run as root, the child becomes the unprivileged user "nobody" (the folder made
// its own), so that a file's mode counts as it does for a player.
void AsPlayer(const std::filesystem::path& dir) {
    ::umask(022);
    if (::geteuid() != 0) return;
    constexpr uid_t nobody = 65534;
    if (::chown(dir.c_str(), nobody, nobody) != 0 || ::setgroups(0, nullptr) != 0 ||
        ::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0) {
        throw std::runtime_error(std::string("cannot become nobody: ") + std::strerror(errno));
    }
}

std::string BytesOf(const std::string& name) { return testdata::ReadText(name); }

// chmod 000 on the player's file, then two starts: the first keeps it as Setup.ini.bak and writes
// defaults the game can read again (0644 with the umask 022); the second reads them and keeps
// the backup as it is.
TEST_F(SetupTest, AnUnreadableFileIsKeptAndTheNewOneReads) {
    const std::string players = Join(With({{line::Width, "1024"}}));
    const testdata::TempDir notes;
    const Bounded run = RunBounded(
        [&] {
            AsPlayer(dir.Path());
            WriteSetupIni(players);
            ::chmod("Setup.ini", 0);
            LoadSetup();
            if (!(Current() == Defaults)) throw std::runtime_error("the first start did not take the defaults");
            ClearSetup();
            LoadSetup();
            if (!(Current() == Defaults)) throw std::runtime_error("the second start did not read the defaults");
        },
        notes, 20);
    ASSERT_TRUE(run.outcome.Finished);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(Entries(), (Names{"Setup.ini", "Setup.ini.bak"}));
    EXPECT_EQ(std::filesystem::status("Setup.ini").permissions(), std::filesystem::perms(0644));
    EXPECT_EQ(ReadSetupIni(), DefaultFile);
    EXPECT_EQ(BytesOf("Setup.ini.bak"), players) << "the player's file was lost";
}

// A backup is never written over: another foreign file goes to the next free number; one whose
// bytes a backup already holds adds none.
TEST_F(SetupTest, BackupsAreNeverOverwritten) {
    const std::string first = Join(With({{line::Header, "_Kelmar gmae_"}, {line::Width, "1024"}}));
    const std::string second = Join(With({{line::Header, "_Kelmar gmae_"}, {line::Width, "1280"}}));
    const std::string third = "\xEF\xBB\xBF" + DefaultFile;
    struct Step {
        std::string file;
        std::string keptAs;
    };
    const std::vector<Step> steps{{first, "Setup.ini.bak"}, {second, "Setup.ini.1.bak"},
                                  {first, "Setup.ini.bak"}, {third, "Setup.ini.2.bak"}};
    for (const Step& step : steps) {
        WriteSetupIni(step.file);
        testing::internal::CaptureStderr();
        LoadSetup();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("kept it as " + Full(step.keptAs) + " "), std::string::npos)
            << step.keptAs;
        EXPECT_EQ(ReadSetupIni(), DefaultFile);
    }
    EXPECT_EQ(Entries(), (Names{"Setup.ini", "Setup.ini.1.bak", "Setup.ini.2.bak", "Setup.ini.bak"}));
    EXPECT_EQ(BytesOf("Setup.ini.bak"), first);
    EXPECT_EQ(BytesOf("Setup.ini.1.bak"), second);
    EXPECT_EQ(BytesOf("Setup.ini.2.bak"), third);
}

// Several games started at once on a foreign file: exactly one of them keeps it, byte for byte,
// and the others read the defaults it wrote; nothing else is left in the folder.
TEST_F(SetupTest, GamesStartedTogetherKeepTheForeignFile) {
    const std::string foreign = Join(With({{line::Header, "_Kelmar gmae_"}, {line::Width, "1024"}}));
    constexpr int games = 6;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteSetupIni(foreign);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        std::vector<pid_t> children;
        for (int g = 0; g < games; ++g) {
            const pid_t child = ::fork();
            if (child == 0) {
                char go = 0;
                ::close(ready[1]);
                if (::read(ready[0], &go, 1) < 0) ::_exit(3);
                ::alarm(20);  // a lock that is never let go fails the test instead of hanging it
                const int freed = ::dup2(::open("/dev/null", O_WRONLY), 2);
                static_cast<void>(freed);
                try {
                    LoadSetup();
                } catch (...) {
                    ::_exit(2);
                }
                ::_exit(Current() == Defaults ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(ready[0]);
        ::close(ready[1]);  // all start at once
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        EXPECT_EQ(Entries(), (Names{"Setup.ini", "Setup.ini.bak"}));
        EXPECT_EQ(BytesOf("Setup.ini.bak"), foreign);
        EXPECT_EQ(ReadSetupIni(), DefaultFile);
        std::filesystem::remove("Setup.ini.bak");
    }
}

// A Setup.ini that is a link (settings kept in a dotfiles folder) is written through: the link
// stays, the file it leads to takes the bytes, a foreign one is kept beside that file, and no
// temporary is left in either folder. A link to nothing or to a folder is a clear error.
TEST_F(SetupTest, ALinkIsWrittenThrough) {
    const std::filesystem::path dots = dir / "dots";
    std::filesystem::create_directory(dots);
    const std::filesystem::path target = dots / "grallow.ini";
    const auto dotsEntries = [&] {
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(dots)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    testdata::WriteBytes(target, {DefaultFile.begin(), DefaultFile.end()});
    std::filesystem::create_symlink("dots/grallow.ini", "Setup.ini");
    ::chmod(target.c_str(), 0600);

    Settings wide;
    wide.width = 1024;
    Apply(wide);
    SaveSetup();
    EXPECT_TRUE(std::filesystem::is_symlink("Setup.ini"));
    EXPECT_EQ(BytesOf(target), Join(With({{line::Width, "1024"}})));
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0600)) << "the file's mode stays";
    EXPECT_EQ(dotsEntries(), Names{"grallow.ini"});

    const std::string foreign = Join(With({{line::Header, "_Kelmar gmae_"}}));
    testdata::WriteBytes(target, {foreign.begin(), foreign.end()});
    testing::internal::CaptureStderr();
    LoadSetup();
    static_cast<void>(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(std::filesystem::is_symlink("Setup.ini"));
    EXPECT_EQ(BytesOf(target), DefaultFile);
    EXPECT_EQ(dotsEntries(), (Names{"grallow.ini", "grallow.ini.bak"}));
    EXPECT_EQ(BytesOf(dots / "grallow.ini.bak"), foreign);
    EXPECT_EQ(Entries(), (Names{"Setup.ini", "dots"}));

    struct Case {
        const char* what;
        const char* leadsTo;
        std::string detail;
    };
    std::filesystem::create_directory(dir / "folder");
    const std::vector<Case> cases{
        {"a link to nothing", "dots/gone.ini", " (a link to dots/gone.ini, which does not exist)"},
        {"a link to a folder", "folder", " (a link to " + (dir / "folder").string() + ", which is no regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("Setup.ini");
        std::filesystem::create_symlink(c.leadsTo, "Setup.ini");
        const std::optional<IoError> error = ErrorOf(SaveSetup);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Code(), IoCode::FileAccessDenied);
        EXPECT_EQ(error->Detail(), c.detail);
        EXPECT_TRUE(std::filesystem::is_symlink("Setup.ini"));
        EXPECT_FALSE(std::filesystem::exists(dir / "dots/gone.ini"));
    }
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
