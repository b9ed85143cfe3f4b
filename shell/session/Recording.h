// A recorded session: the program's version, the seed of each game and every step's input, in a
// compact binary file (docs/replay.md). The encoder writes it, the reader checks all of it before
// anything plays, the writer keeps what is played on disk at least once a second of game time.
#pragma once

#include "shell/session/StepInput.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A recording that cannot be read, played or written: what() is "FILE: what is wrong".
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The format written: 2 stores the hero's actions; 1 stored keys and letters, and still plays.
inline constexpr std::uint8_t RecordingFormat = 2;
inline constexpr std::uint8_t OldestRecordingFormat = 1;
// More steps than a year of play is no recording of ours.
inline constexpr std::uint64_t MaxRecordedSteps = 60ull * 60 * 60 * 24 * 366;
// Mouse motion beyond this many pixels in one step is damage, not a hand.
inline constexpr float MaxMouseMotion = 1 << 20;
// The longest run one Repeat record holds: the writer closes its run every second of game time,
// so a longer one is no recording of ours, and a file's steps stay within 30 a byte.
inline constexpr std::uint64_t MaxRepeat = 60;

struct Recording {
    // In file order: a new game from Seed begins before the next step, or Count steps of Input.
    struct Event {
        bool NewGame = false;
        std::uint32_t Seed = 0;
        bool Gentle = false;  // the new game plays the gentler rules
        StepInput Input;
        std::uint64_t Count = 0;
        std::size_t At = 0;  // where a new game's record begins in the file
    };
    std::string Version;  // the program's that made it
    // The file itself: its events are decoded as they play (RecordingEvents), so a recording
    // holds its size in memory and no more.
    std::vector<std::uint8_t> Bytes;
    std::size_t RecordsAt = 0;  // where the records begin, after the header
    std::uint8_t Format = RecordingFormat;
    bool Complete = false;    // ends with its end mark: the session quit, not cut short
    bool CutInside = false;   // the last record is cut (a crash while writing): played up to it
    std::uint64_t Steps = 0;
    int Games = 0;
};

// The events of a recording in file order, one record at a time. Over a recording that
// ParseRecording has read it never throws; on other bytes it throws RecordingError naming the
// file and the byte for what the writer never makes.
class RecordingEvents {
public:
    explicit RecordingEvents(const Recording& rec, const std::string& fileName = {})
        : RecordingEvents(rec.Bytes, rec.RecordsAt, rec.Format, fileName) {}
    RecordingEvents(std::span<const std::uint8_t> bytes, std::size_t recordsAt, std::uint8_t format,
                    const std::string& fileName);

    // The next game or run of steps; nothing at the end, after the end mark or at a cut record.
    [[nodiscard]] std::optional<Recording::Event> Next();
    [[nodiscard]] bool Ended() const { return ended_; }        // by the end mark
    [[nodiscard]] bool CutInside() const { return cutInside_; }  // inside a record
    [[nodiscard]] std::size_t Pos() const { return pos_; }

private:
    // One kind of record to a member; nothing when the bytes end inside it.
    std::optional<Recording::Event> RepeatRecord(std::uint64_t count);
    std::optional<Recording::Event> KeysAndPixelsRecord(std::uint64_t keys);
    std::optional<Recording::Event> PixelsRecord(std::uint64_t x);
    std::optional<Recording::Event> NewGameRecord(std::uint64_t value, std::uint64_t rules);
    std::optional<Recording::Event> KeysAndFractionsRecord(std::uint64_t keys);
    std::optional<Recording::Event> EndMarkRecord(std::uint64_t value, std::uint64_t arg);
    // `count` steps of `input`.
    std::optional<Recording::Event> Steps(const StepInput& input, std::uint64_t count);
    std::nullopt_t Cut();
    [[nodiscard]] std::uint16_t CheckedKeys(std::uint64_t keys) const;
    // The mouse's whole pixels, zigzagged.
    [[nodiscard]] std::pair<float, float> MouseOf(std::uint64_t zx, std::uint64_t zy) const;
    [[noreturn]] void Fail(std::size_t at, const std::string& what) const;
    std::optional<std::uint64_t> Number();
    std::optional<std::uint32_t> Word();

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::size_t at_ = 0;  // where the record being read starts
    std::uint8_t format_;
    std::string name_;
    StepInput last_;  // a repeat or a mouse step goes on from it, across a new game too
    bool haveStep_ = false;
    bool haveGame_ = false;
    bool afterGame_ = false;  // the last record was a new game
    bool ended_ = false;
    bool cutInside_ = false;
};

// Every event of `rec` at once, runs of equal steps joined: for looking at a small recording whole.
[[nodiscard]] std::vector<Recording::Event> ListEvents(const Recording& rec);

// Appends records to a byte buffer: runs of equal steps become one count.
class RecordingEncoder {
public:
    explicit RecordingEncoder(std::string_view version);

    void BeginGame(std::uint32_t seed, bool gentle = false);
    void Step(const StepInput& step);
    // `count` (at least 1) steps of `step`.
    void Steps(const StepInput& step, std::uint64_t count);
    // The end mark, after which nothing may follow.
    void End();
    // Closes the run of equal steps so far, so that the bytes are whole records.
    void CloseRun();
    // The bytes encoded so far, then forgotten (the caller has stored them).
    [[nodiscard]] std::vector<std::uint8_t> Take();

private:
    void Put(std::uint64_t value);

    std::vector<std::uint8_t> bytes_;
    StepInput last_;
    bool haveLast_ = false;
    std::uint64_t run_ = 0;  // steps equal to last_ not yet written
    std::optional<std::size_t> emptyGameAt_;  // where a game not yet stepped begins in bytes_
};

// Reads a whole recording made by `version`; throws RecordingError naming `fileName` for anything
// that is not one, is damaged, or comes from another version. A cut in the records is no error.
[[nodiscard]] Recording ParseRecording(std::span<const std::uint8_t> bytes, const std::string& fileName,
                                       std::string_view version);
[[nodiscard]] Recording ReadRecording(const std::filesystem::path& file, std::string_view version);

// The recording file as the game plays: every game and step, on disk within a second of game time.
// The file is looked at and locked when the session opens, but emptied and written only from the
// first step on (or at the end), so a start that fails leaves an older recording as it was.
class RecordingWriter {
public:
    // Opens `file` without changing it; throws RecordingError when it cannot be written, is no
    // regular file (a FIFO is never opened) or another running game records it.
    RecordingWriter(const std::filesystem::path& file, std::string_view version);
    // A started file gets its end mark and is closed (a failure then can only be said, on
    // stderr); one never started is left as it was, and removed when this made it.
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    void BeginGame(std::uint32_t seed, bool gentle = false);
    // The first step empties the file and writes what came before it.
    void Step(const StepInput& step);
    // Hands everything so far to the system: a crash or SIGKILL after this loses none of it.
    // Throws RecordingError when that fails or the file has been removed since it was opened.
    void Flush();
    // The end mark and the close; throws RecordingError when the file could not be finished.
    void Finish();

    static constexpr int FlushSteps = static_cast<int>(MaxRepeat);

private:
    void Start();
    void Close();

    std::string name_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool created_ = false;  // the file was not there before
    bool started_ = false;
    RecordingEncoder encoder_;
    int sinceFlush_ = 0;
};
