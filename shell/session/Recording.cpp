/*
 * Turns game starts and step inputs into a compact byte stream and back. RecordingEncoder builds
 * the bytes in memory and RecordingWriter moves them to the file in batches; ReadRecording loads a
 * file, checks its header and walks its records once through RecordingEvents, which can decode
 * them again for playing. Both sides remember the last step, because Repeat and Pixels records
 * lean on it, so they must update it at the same records. Damage throws RecordingError, while
 * records that merely stop early are marked as cut.
 */
#include "shell/session/Recording.h"

#include "platform/scene/FileFacts.h"
#include "shell/files/FileLock.h"
#include "shell/files/ShownText.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// The file begins with these 8 bytes, the format byte, and the version as a length and its text.
constexpr std::string_view Magic = "GRALLOWR";
// The header holds the length in one byte; this bound catches a damaged one before the text is
// read.
constexpr std::size_t MaxVersionLength = 32;

// A record is a number whose low three bits say what it is and whose rest is its argument:
// Repeat (n: n more steps like the last), Keys (k: a step of keys k, the mouse still), KeysAndPixels
// (k, then the mouse's whole pixels x and y), Pixels (x: a step of the last keys, then y), NewGame
// (the game's rules: 1 the gentle game, else 0; then the seed in 4 bytes), KeysAndFractions (k, then
// x and y as 4-byte floats), EndMark (0).
// Numbers are LEB128, signed ones zigzagged; a mouse step of the same keys mostly costs 2 bytes.
enum Kind : std::uint64_t { Repeat, Keys, KeysAndPixels, Pixels, NewGame, KeysAndFractions, EndMark };
constexpr int KindBits = 3;
// NewGame's argument: the rules that differ from the plain game's.
constexpr std::uint64_t GentleRules = 1;
// Record(Keys, 5) is 5 << 3 | 1 = 41. The shift drops the argument's top three bits, so it must
// stay below 2^61.
constexpr std::uint64_t Record(Kind kind, std::uint64_t arg = 0) { return arg << KindBits | kind; }

// Moves the sign into the lowest bit so that small motions either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. For a negative v, v >> 63 is all ones and flips the shifted bits.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The way back: 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// -0 compares equal to 0, so the sign bit has to be asked for; a Keys record has no place to keep
// it.
bool PlusZero(float v) { return v == 0 && !std::signbit(v); }
// Stored as a whole number: -0 would come back as +0, so it goes with the fractions.
bool WholePixels(float v) {
    return std::isfinite(v) && std::fabs(v) <= MaxMouseMotion && v == std::trunc(v) && !(v == 0 && std::signbit(v));
}

// The header's bytes, read in order.
class HeaderReader {
public:
    // Holds a view of the bytes and a reference to the name, so both must outlive the reader.
    HeaderReader(std::span<const std::uint8_t> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    [[noreturn]] void Fail(const std::string& what) const { throw RecordingError(name_ + ": " + what); }
    [[nodiscard]] std::size_t Pos() const { return pos_; }
    [[nodiscard]] std::string_view Rest() const {
        return {reinterpret_cast<const char*>(bytes_.data() + pos_), bytes_.size() - pos_};
    }
    std::optional<std::string_view> Text(std::size_t n) {
        // pos_ does not pass the size, so the subtraction cannot wrap. On short input the position
        // stays put, which ReadHeader uses to look at the Rest.
        if (bytes_.size() - pos_ < n) return std::nullopt;
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    const std::string& name_;
    std::size_t pos_ = 0;
};

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first whatever the machine's own order, as Word reads it back: 0x01020304 is
    // stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutFloat(std::vector<std::uint8_t>& out, float v) {
    std::uint32_t bits = 0;
    // The bit pattern is copied, not the value converted, so a fraction or -0 comes back exactly.
    std::memcpy(&bits, &v, sizeof bits);
    PutWord(out, bits);
}

struct Header {
    std::string MadeWith;
    std::uint8_t Format = 0;
};

// The header; the reader stands after it.
Header ReadHeader(HeaderReader& in, std::string_view version) {
    const std::optional<std::string_view> magic = in.Text(Magic.size());
    if (!magic) {
        const std::string_view head = in.Rest();
        // Text did not move, so Rest is the whole file, shorter than the magic. A file holding
        // just GRAL counts as cut short; an empty one or other text is no recording.
        in.Fail(!head.empty() && Magic.starts_with(head) ? "cut short inside its header" : "not a Grallow recording");
    }
    if (*magic != Magic) in.Fail("not a Grallow recording");
    const std::optional<std::string_view> format = in.Text(1);
    const std::optional<std::string_view> length = in.Text(1);
    if (!format || !length) in.Fail("cut short inside its header");
    // Through an unsigned byte, because char may be signed and a length of 200 would turn
    // negative.
    const auto size = static_cast<std::uint8_t>((*length)[0]);
    if (size == 0 || size > MaxVersionLength) in.Fail("damaged header: a version of " + std::to_string(size) + " characters");
    const std::optional<std::string_view> made = in.Text(size);
    if (!made) in.Fail("cut short inside its header");
    // Shown as text: a shared file's escape sequences must not reach the terminal.
    const std::string madeWith(*made);
    const std::string shown = ShownText(madeWith);
    const auto formatNumber = static_cast<std::uint8_t>((*format)[0]);
    // Judged only after the version text is read, so the message can name the version that made
    // the file.
    if (formatNumber < OldestRecordingFormat || formatNumber > RecordingFormat) {
        in.Fail("a recording of format " + std::to_string(formatNumber) + " made with grallow " + shown +
                "; this grallow " + std::string(version) + " reads formats " + std::to_string(OldestRecordingFormat) + " to " +
                std::to_string(RecordingFormat));
    }
    if (madeWith != version) {
        in.Fail("made with grallow " + shown + "; this is grallow " + std::string(version) +
                ", whose games may go differently");
    }
    return {madeWith, formatNumber};
}

bool SaneMouse(float v) { return std::isfinite(v) && std::fabs(v) <= MaxMouseMotion; }

// A step's keys in the file's format, as today's; nothing for keys the format has not.
std::optional<std::uint16_t> KeysOf(std::uint64_t keys, std::uint8_t format) {
    const std::uint16_t known = format == 1 ? Format1Bits : StepInputBits;
    // Compared at the full 64 bits: narrowing first would silently drop unknown high bits and
    // accept the record.
    if ((keys & ~static_cast<std::uint64_t>(known)) != 0) return std::nullopt;
    return format == 1 ? KeysOfFormat1(static_cast<std::uint16_t>(keys)) : static_cast<std::uint16_t>(keys);
}

}  // namespace

RecordingEncoder::RecordingEncoder(std::string_view version) {
    bytes_.assign(Magic.begin(), Magic.end());
    bytes_.push_back(RecordingFormat);
    const std::size_t size = std::min(version.size(), MaxVersionLength);
    bytes_.push_back(static_cast<std::uint8_t>(size));
    bytes_.insert(bytes_.end(), version.begin(), version.begin() + static_cast<std::ptrdiff_t>(size));
}

// Seven bits go in each byte, lowest first, with the top bit set on all but the last. 300 becomes
// 0xac 0x02.
void RecordingEncoder::Put(std::uint64_t value) {
    while (value >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(value));
}

// Repeats are only counted in run_ until this writes them, so it must run before another record is
// put or the steps would change order. last_ stays, and later equal steps simply open a new run.
void RecordingEncoder::CloseRun() {
    if (run_ > 0) Put(Record(Repeat, run_));
    run_ = 0;
}

void RecordingEncoder::BeginGame(std::uint32_t seed, bool gentle) {
    CloseRun();
    // A game that took no step is no game (the start screen can change the rules before the
    // first one): the new one takes its place, as the reader refuses a game with no step.
    if (emptyGameAt_) bytes_.resize(*emptyGameAt_);
    // Noted after the pending run is written and the stepless game cut off, so it points at the
    // first byte of this game's record.
    emptyGameAt_ = bytes_.size();
    Put(Record(NewGame, gentle ? GentleRules : 0));
    PutWord(bytes_, seed);
}

void RecordingEncoder::Step(const StepInput& step) {
    emptyGameAt_.reset();
    // last_ outlives BeginGame, so a game's first step may be stored as a repeat of the previous
    // game's last one. The decoder keeps its last step across games too.
    if (haveLast_ && step == last_) {
        // The run is closed at the cap because RepeatRecord refuses a larger count.
        if (++run_ == MaxRepeat) CloseRun();
        return;
    }
    CloseRun();
    // Must be worked out before last_ is overwritten on the next line, or it would be true for
    // every step.
    const bool sameKeys = haveLast_ && step.Keys == last_.Keys;
    last_ = step;
    haveLast_ = true;
    // The forms are tried from shortest to longest: still mouse, whole pixels, raw floats. With
    // the keys unchanged, a motion of 3 and -2 zigzags to 6 and 3 and is stored as 6 << 3 | 3 =
    // 51, then 3: two bytes.
    if (PlusZero(step.MouseX) && PlusZero(step.MouseY)) {
        Put(Record(Keys, step.Keys));
    } else if (WholePixels(step.MouseX) && WholePixels(step.MouseY)) {
        if (sameKeys) {
            Put(Record(Pixels, ZigZag(static_cast<std::int64_t>(step.MouseX))));
        } else {
            Put(Record(KeysAndPixels, step.Keys));
            Put(ZigZag(static_cast<std::int64_t>(step.MouseX)));
        }
        Put(ZigZag(static_cast<std::int64_t>(step.MouseY)));
    } else {
        Put(Record(KeysAndFractions, step.Keys));
        PutFloat(bytes_, step.MouseX);
        PutFloat(bytes_, step.MouseY);
    }
}

void RecordingEncoder::Steps(const StepInput& step, std::uint64_t count) {
    if (count == 0) return;
    Step(step);
    for (std::uint64_t left = count - 1; left > 0;) {
        // Fills the run up to the cap in one go, giving the bytes that count single calls of Step
        // would give. A full run is closed at once, so there is room here each time and the loop
        // moves on.
        const std::uint64_t more = std::min(left, MaxRepeat - run_);
        run_ += more;
        left -= more;
        if (run_ == MaxRepeat) CloseRun();
    }
}

void RecordingEncoder::End() {
    CloseRun();
    Put(Record(EndMark));
}

// Hands out the encoded bytes and leaves the buffer empty. A pending run is not among them, so
// Flush calls CloseRun first. last_ is kept, so records in the next batch can still refer to a
// step in this one.
std::vector<std::uint8_t> RecordingEncoder::Take() {
    emptyGameAt_.reset();  // what is taken is stored
    std::vector<std::uint8_t> out;
    out.swap(bytes_);
    return out;
}

RecordingEvents::RecordingEvents(std::span<const std::uint8_t> bytes, std::size_t recordsAt, std::uint8_t format,
                                 const std::string& fileName)
    : bytes_(bytes), pos_(recordsAt), format_(format), name_(fileName) {}

void RecordingEvents::Fail(std::size_t at, const std::string& what) const {
    throw RecordingError(name_ + ": at byte " + std::to_string(at) + ": " + what);
}

// Gives nothing when the bytes run out, with pos_ moved past those it did read; Next tells by that
// whether the data ended between records or inside one.
std::optional<std::uint64_t> RecordingEvents::Number() {
    const std::size_t start = pos_;
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        if (pos_ >= bytes_.size()) return std::nullopt;
        const std::uint8_t b = bytes_[pos_++];
        // The tenth byte has room for one bit of the 64, so its other value bits must be zero, and
        // the check below refuses a byte that asks for an eleventh.
        if (shift == 63 && (b & 0x7e) != 0) Fail(start, "a number too large");
        value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return value;
        if (shift == 63) Fail(start, "a number too large");
    }
}

std::optional<std::uint32_t> RecordingEvents::Word() {
    // Fewer than four bytes left means a cut record; none of them is consumed.
    if (bytes_.size() - pos_ < 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
    return v;
}

std::optional<Recording::Event> RecordingEvents::Steps(const StepInput& input, std::uint64_t count) {
    // Every kind of step record comes through here, so this is the one place where last_ is kept
    // for later Repeat and Pixels records and where a new game becomes allowed again.
    if (!haveGame_) Fail(at_, "steps before the first game");
    last_ = input;
    haveStep_ = true;
    afterGame_ = false;
    return Recording::Event{.Input = input, .Count = count};
}

// Not an error: the whole records before the cut can still be played. The flag makes Next return
// nothing from then on.
std::nullopt_t RecordingEvents::Cut() {
    cutInside_ = true;
    return std::nullopt;
}

std::uint16_t RecordingEvents::CheckedKeys(std::uint64_t keys) const {
    const std::optional<std::uint16_t> known = KeysOf(keys, format_);
    if (!known) Fail(at_, "unknown keys " + std::to_string(keys));
    return *known;
}

std::pair<float, float> RecordingEvents::MouseOf(std::uint64_t zx, std::uint64_t zy) const {
    const std::int64_t dx = UnZigZag(zx);
    const std::int64_t dy = UnZigZag(zy);
    const auto limit = static_cast<std::int64_t>(MaxMouseMotion);
    // Checked on both sides, not by absolute value, since the lowest int64 has none, and before
    // the conversion to float, which could round.
    if (dx < -limit || dx > limit || dy < -limit || dy > limit) Fail(at_, "absurd mouse motion");
    return {static_cast<float>(dx), static_cast<float>(dy)};
}

std::optional<Recording::Event> RecordingEvents::Next() {
    if (ended_ || cutInside_) {
        // EndMarkRecord sets ended_ before it throws, so a caller that asks again gets the same
        // refusal and not a quiet end.
        if (ended_ && pos_ < bytes_.size()) Fail(pos_, "data after its end mark");
        return std::nullopt;
    }
    at_ = pos_;
    const std::optional<std::uint64_t> value = Number();
    // An unmoved pos_ means the data stopped exactly between two records without an end mark;
    // neither ended_ nor cutInside_ is set then.
    if (!value) return pos_ == at_ ? std::nullopt : Cut();
    const std::uint64_t arg = *value >> KindBits;
    switch (static_cast<Kind>(*value & ((1u << KindBits) - 1))) {
        case Repeat: return RepeatRecord(arg);
        case Keys: return Steps({.Keys = CheckedKeys(arg)}, 1);
        case KeysAndPixels: return KeysAndPixelsRecord(arg);
        case Pixels: return PixelsRecord(arg);
        case NewGame: return NewGameRecord(*value, arg);
        case KeysAndFractions: return KeysAndFractionsRecord(arg);
        case EndMark: return EndMarkRecord(*value, arg);
        // Three bits can hold eight kinds and seven are in use, so only a low part of 7 lands
        // here.
        default: Fail(at_, "unknown record " + std::to_string(*value));
    }
}

std::optional<Recording::Event> RecordingEvents::RepeatRecord(std::uint64_t count) {
    if (!haveStep_) Fail(at_, "a repeat with no step before it");
    if (count == 0) Fail(at_, "a repeat of no steps");
    if (count > MaxRepeat) {
        Fail(at_, "a repeat of " + std::to_string(count) + " steps (the game writes at most " + std::to_string(MaxRepeat) + ")");
    }
    return Steps(last_, count);
}

std::optional<Recording::Event> RecordingEvents::KeysAndPixelsRecord(std::uint64_t keys) {
    StepInput step{.Keys = CheckedKeys(keys)};
    const std::optional<std::uint64_t> x = Number();
    // y is read only when x was whole, so one test of y covers both.
    const std::optional<std::uint64_t> y = x ? Number() : std::nullopt;
    if (!y) return Cut();
    std::tie(step.MouseX, step.MouseY) = MouseOf(*x, *y);
    return Steps(step, 1);
}

std::optional<Recording::Event> RecordingEvents::PixelsRecord(std::uint64_t x) {
    if (!haveStep_) Fail(at_, "mouse motion with no keys before it");
    const std::optional<std::uint64_t> y = Number();
    if (!y) return Cut();
    StepInput step{.Keys = last_.Keys};
    std::tie(step.MouseX, step.MouseY) = MouseOf(x, *y);
    return Steps(step, 1);
}

std::optional<Recording::Event> RecordingEvents::NewGameRecord(std::uint64_t value, std::uint64_t rules) {
    // Only the lowest bit is known. Another rule is refused, because playing on without it would
    // give a different game.
    if ((rules & ~GentleRules) != 0) Fail(at_, "unknown record " + std::to_string(value));
    // The game only starts another once the last has ended, which takes steps.
    if (afterGame_) Fail(at_, "a new game with no step after the last");
    const std::optional<std::uint32_t> seed = Word();
    if (!seed) return Cut();
    haveGame_ = true;
    afterGame_ = true;
    return Recording::Event{.NewGame = true, .Seed = *seed, .Gentle = (rules & GentleRules) != 0, .Input = {}, .Count = 0, .At = at_};
}

std::optional<Recording::Event> RecordingEvents::KeysAndFractionsRecord(std::uint64_t keys) {
    const std::optional<std::uint32_t> x = Word();
    const std::optional<std::uint32_t> y = x ? Word() : std::nullopt;
    if (!y) return Cut();
    const StepInput step{.Keys = CheckedKeys(keys), .MouseX = std::bit_cast<float>(*x), .MouseY = std::bit_cast<float>(*y)};
    // The four bytes can spell any float, including NaN and infinity, so they are checked after
    // decoding.
    if (!SaneMouse(step.MouseX) || !SaneMouse(step.MouseY)) Fail(at_, "absurd mouse motion");
    return Steps(step, 1);
}

std::optional<Recording::Event> RecordingEvents::EndMarkRecord(std::uint64_t value, std::uint64_t arg) {
    if (arg != 0) Fail(at_, "unknown record " + std::to_string(value));
    ended_ = true;
    if (pos_ < bytes_.size()) Fail(pos_, "data after its end mark");
    return std::nullopt;
}

std::vector<Recording::Event> ListEvents(const Recording& rec) {
    std::vector<Recording::Event> list;
    RecordingEvents events(rec);
    while (const std::optional<Recording::Event> event = events.Next()) {
        // Joins neighbouring runs of the same input, so a Keys record and a Repeat of 4 after it
        // become one event of 5 steps. Runs on either side of a new game stay apart.
        if (!event->NewGame && !list.empty() && !list.back().NewGame && list.back().Input == event->Input) {
            list.back().Count += event->Count;
        } else {
            list.push_back(*event);
        }
    }
    return list;
}

namespace {

Recording ParseBytes(std::vector<std::uint8_t> bytes, const std::string& fileName, std::string_view version) {
    Recording rec;
    HeaderReader header(bytes, fileName);
    const Header made = ReadHeader(header, version);
    rec.Version = made.MadeWith;
    rec.Format = made.Format;
    rec.RecordsAt = header.Pos();
    // One pass over every record, keeping counts only: the events are decoded again as they play.
    RecordingEvents events(bytes, rec.RecordsAt, rec.Format, fileName);
    while (const std::optional<Recording::Event> event = events.Next()) {
        if (event->NewGame) {
            ++rec.Games;
            continue;
        }
        // Written as a subtraction because adding first could overflow; rec.Steps stays at or
        // below the limit, so it cannot wrap.
        if (event->Count > MaxRecordedSteps - rec.Steps) {
            throw RecordingError(fileName + ": at byte " + std::to_string(events.Pos()) +
                                 ": absurd: more than a year of steps");
        }
        rec.Steps += event->Count;
    }
    rec.Complete = events.Ended();
    rec.CutInside = events.CutInside();
    // Data that ends right after the header or inside its first record gets the hint that it may
    // be cut short.
    if (rec.Games == 0) {
        throw RecordingError(fileName + (rec.CutInside || events.Pos() >= bytes.size() ? ": holds no game (cut short?)"
                                                                                        : ": holds no game"));
    }
    // Moved only now, since the header reader and the events look into this buffer all through the
    // pass.
    rec.Bytes = std::move(bytes);
    return rec;
}

}  // namespace

Recording ParseRecording(std::span<const std::uint8_t> bytes, const std::string& fileName, std::string_view version) {
    return ParseBytes({bytes.begin(), bytes.end()}, fileName, version);
}

namespace {

// The file's bytes, read only when it is a regular file (a FIFO would block, /dev/zero never end)
// and no more of them than it held when it was opened.
std::vector<std::uint8_t> RecordingBytes(const std::filesystem::path& file, const std::string& name) {
    const scene::RegularFile opened = scene::OpenRegularFile(file.string());
    if (S_ISDIR(opened.Mode)) throw RecordingError(name + ": is a folder, not a recording");
    if (opened.Mode != 0) throw RecordingError(name + ": cannot be read: " + scene::NotRegularReason(opened.Mode));
    if (opened.Fd < 0) throw RecordingError(name + ": cannot be read: " + scene::SystemReason(opened.Error));
    // Closes the descriptor on each way out from here on, the throws included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } const closer{opened.Fd};
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(opened.Size);
    } catch (const std::bad_alloc&) {
        throw RecordingError("out of memory while reading " + name);
    }
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(closer.fd, bytes.data() + got, bytes.size() - got);
        // A signal interrupted the read before it got anything, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw RecordingError(name + ": cannot be read: " + scene::SystemReason(errno));
        if (n == 0) break;  // shortened since it was looked at
        got += static_cast<std::size_t>(n);
    }
    // Drops the zero bytes left at the end when the file turned out shorter; they would otherwise
    // be decoded as records.
    bytes.resize(got);
    return bytes;
}

}  // namespace

Recording ReadRecording(const std::filesystem::path& file, std::string_view version) {
    const std::string name = scene::FullPath(file.string());
    return ParseBytes(RecordingBytes(file, name), name, version);
}

// Opens and locks the file but leaves its content alone. Start empties it at the first step, or in
// Finish, so a session that is dropped before either keeps an earlier recording.
RecordingWriter::RecordingWriter(const std::filesystem::path& file, std::string_view version)
    : name_(scene::FullPath(file.string())), path_(file), encoder_(version) {
    // Closes by hand, because a constructor that throws does not get its destructor run.
    const auto fail = [&](const std::string& why) {
        Close();
        throw RecordingError(name_ + ": cannot be written: " + why);
    };
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) fail(scene::NotRegularReason(info.st_mode));
    } else {
        // Only a file that was missing beforehand counts as made here, so Close does not remove
        // one the player already had.
        created_ = errno == ENOENT;
    }
    // Without blocking, in case a FIFO took the name since; nothing of the file changes yet.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        created_ = false;
        fail(scene::SystemReason(errno));
    }
    // Asked again of the open descriptor, as the name may have come to mean something else since
    // the first look.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) fail(scene::NotRegularReason(info.st_mode));
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    if (TryLock(fd_) == LockState::Busy) {
        // The file is in use by the other game, so Close must not unlink it.
        created_ = false;
        fail("another running game records it");
    }
}

RecordingWriter::~RecordingWriter() {
    if (fd_ < 0) return;
    if (!started_) {
        Close();
        return;
    }
    // An exception leaving a destructor would end the program, so the failure is printed instead.
    try {
        Finish();
    } catch (const RecordingError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

void RecordingWriter::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // A file this made for a game that never started goes again.
    if (created_ && !started_) ::unlink(path_.c_str());
    created_ = false;
}

void RecordingWriter::Start() {
    started_ = true;
    if (::ftruncate(fd_, 0) != 0) {
        // Kept aside because close may overwrite errno.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw RecordingError(name_ + ": cannot be written: " + scene::SystemReason(error));
    }
}

void RecordingWriter::BeginGame(std::uint32_t seed, bool gentle) {
    encoder_.BeginGame(seed, gentle);
    // Before the first step this writes nothing, and the game's record waits in the encoder, where
    // another BeginGame can still replace it.
    Flush();
}

void RecordingWriter::Step(const StepInput& step) {
    if (!started_ && fd_ >= 0) Start();
    encoder_.Step(step);
    // Batches the writes; if the process dies, the steps since the last flush are what is lost.
    if (++sinceFlush_ >= FlushSteps) Flush();
}

void RecordingWriter::Flush() {
    sinceFlush_ = 0;
    // Before Start the bytes must stay in the encoder, as the file may still hold an earlier
    // recording.
    if (fd_ < 0 || !started_) return;
    const auto fail = [&](const std::string& why) {
        ::close(fd_);
        fd_ = -1;
        throw RecordingError(name_ + ": " + why);
    };
    struct stat info {};
    // Removed (or its folder with it): every byte from now on would go nowhere.
    if (::fstat(fd_, &info) == 0 && info.st_nlink == 0) fail("was removed while the game recorded it");
    // Brings the pending repeats into this batch. A long run may so be split over several Repeat
    // records, which decode to the same steps.
    encoder_.CloseRun();
    const std::vector<std::uint8_t> bytes = encoder_.Take();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of nothing is treated as a full disk; trying again could loop forever.
        if (n <= 0) fail("cannot be written: " + scene::SystemReason(n < 0 ? errno : ENOSPC));
        done += static_cast<std::size_t>(n);
    }
}

void RecordingWriter::Finish() {
    if (fd_ < 0) return;
    // With no step taken the file still gets its header, any game begun and the end mark.
    if (!started_) Start();
    encoder_.End();
    Flush();
    // close can report a write error that came late, so its result counts. fd_ is cleared before
    // the throw, which keeps the destructor from closing it again.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) throw RecordingError(name_ + ": cannot be written: " + scene::SystemReason(errno));
}
