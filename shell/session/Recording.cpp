#include "shell/session/Recording.h"

#include "platform/scene/FileFacts.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// The file begins with these 8 bytes, the format byte, and the version as a length and its text.
constexpr std::string_view Magic = "GRALLOWR";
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
constexpr std::uint64_t Record(Kind kind, std::uint64_t arg = 0) { return arg << KindBits | kind; }

std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

bool PlusZero(float v) { return v == 0 && !std::signbit(v); }
// Stored as a whole number: -0 would come back as +0, so it goes with the fractions.
bool WholePixels(float v) {
    return std::isfinite(v) && std::fabs(v) <= MaxMouseMotion && v == std::trunc(v) && !(v == 0 && std::signbit(v));
}

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw RecordingError(name_ + ": " + what);
    }
    [[noreturn]] void FailHere(std::size_t at, const std::string& what) const {
        Fail("at byte " + std::to_string(at) + ": " + what);
    }
    [[nodiscard]] bool AtEnd() const { return pos_ >= bytes_.size(); }
    [[nodiscard]] std::size_t Pos() const { return pos_; }
    [[nodiscard]] std::span<const std::uint8_t> Rest() const { return bytes_.subspan(pos_); }

    // Nothing when the bytes end first.
    std::optional<std::uint64_t> Number() {
        const std::size_t start = pos_;
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            if (AtEnd()) return std::nullopt;
            const std::uint8_t b = bytes_[pos_++];
            if (shift == 63 && (b & 0x7e) != 0) FailHere(start, "a number too large");
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return value;
            if (shift == 63) FailHere(start, "a number too large");
        }
    }
    std::optional<std::uint32_t> Word() {
        if (bytes_.size() - pos_ < 4) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
        return v;
    }
    std::optional<float> Float() {
        const std::optional<std::uint32_t> bits = Word();
        if (!bits) return std::nullopt;
        float v = 0;
        std::memcpy(&v, &*bits, sizeof v);
        return v;
    }
    std::optional<std::string_view> Text(std::size_t n) {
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
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutFloat(std::vector<std::uint8_t>& out, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutWord(out, bits);
}

struct Header {
    std::string MadeWith;
    std::uint8_t Format = 0;
};

// The header; the reader stands after it.
Header ReadHeader(Reader& in, std::string_view version) {
    const std::optional<std::string_view> magic = in.Text(Magic.size());
    if (!magic) {
        const std::string_view head(reinterpret_cast<const char*>(in.Rest().data()), in.Rest().size());
        in.Fail(!head.empty() && Magic.starts_with(head) ? "cut short inside its header" : "not a Grallow recording");
    }
    if (*magic != Magic) in.Fail("not a Grallow recording");
    const std::optional<std::string_view> format = in.Text(1);
    const std::optional<std::string_view> length = in.Text(1);
    if (!format || !length) in.Fail("cut short inside its header");
    const auto size = static_cast<std::uint8_t>((*length)[0]);
    if (size == 0 || size > MaxVersionLength) in.Fail("damaged header: a version of " + std::to_string(size) + " characters");
    const std::optional<std::string_view> made = in.Text(size);
    if (!made) in.Fail("cut short inside its header");
    const std::string madeWith(*made);
    const auto formatNumber = static_cast<std::uint8_t>((*format)[0]);
    if (formatNumber < OldestRecordingFormat || formatNumber > RecordingFormat) {
        in.Fail("a recording of format " + std::to_string(formatNumber) + " made with grallow " + madeWith +
                "; this grallow " + std::string(version) + " reads formats " + std::to_string(OldestRecordingFormat) + " to " +
                std::to_string(RecordingFormat));
    }
    if (madeWith != version) {
        in.Fail("made with grallow " + madeWith + "; this is grallow " + std::string(version) +
                ", whose games may go differently");
    }
    return {madeWith, formatNumber};
}

void CheckMouse(const Reader& in, std::size_t at, float x, float y) {
    const auto sane = [](float v) { return std::isfinite(v) && std::fabs(v) <= MaxMouseMotion; };
    if (!sane(x) || !sane(y)) in.FailHere(at, "absurd mouse motion");
}

// A step's keys in the file's format, as today's.
std::uint16_t CheckKeys(const Reader& in, std::size_t at, std::uint64_t keys, std::uint8_t format) {
    const std::uint16_t known = format == 1 ? Format1Bits : StepInputBits;
    if ((keys & ~static_cast<std::uint64_t>(known)) != 0) in.FailHere(at, "unknown keys " + std::to_string(keys));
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

void RecordingEncoder::Put(std::uint64_t value) {
    while (value >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(value));
}

void RecordingEncoder::CloseRun() {
    if (run_ > 0) Put(Record(Repeat, run_));
    run_ = 0;
}

void RecordingEncoder::BeginGame(std::uint32_t seed, bool gentle) {
    CloseRun();
    Put(Record(NewGame, gentle ? GentleRules : 0));
    PutWord(bytes_, seed);
}

void RecordingEncoder::Step(const StepInput& step) {
    if (haveLast_ && step == last_) {
        ++run_;
        return;
    }
    CloseRun();
    const bool sameKeys = haveLast_ && step.Keys == last_.Keys;
    last_ = step;
    haveLast_ = true;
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
    run_ += count - 1;
}

void RecordingEncoder::End() {
    CloseRun();
    Put(Record(EndMark));
}

std::vector<std::uint8_t> RecordingEncoder::Take() {
    std::vector<std::uint8_t> out;
    out.swap(bytes_);
    return out;
}

namespace {

// The records after the header, one kind of record to a member; the recording grows as they come.
class RecordParser {
public:
    RecordParser(Reader& in, Recording& rec, std::uint8_t format) : in_(in), rec_(rec), format_(format) {}

    void ReadAll() {
        while (!in_.AtEnd()) {
            at_ = in_.Pos();
            if (rec_.Complete) in_.FailHere(at_, "data after its end mark");
            const std::optional<std::uint64_t> value = in_.Number();
            // A record the bytes end inside: played up to the last whole one.
            if (!value || !One(*value)) {
                rec_.CutInside = true;
                return;
            }
        }
    }

private:
    // False when the bytes end inside the record.
    bool One(std::uint64_t value) {
        const std::uint64_t arg = value >> KindBits;
        switch (static_cast<Kind>(value & ((1u << KindBits) - 1))) {
            case Repeat: return RepeatRecord(arg);
            case Keys: return KeysRecord(arg);
            case KeysAndPixels: return KeysAndPixelsRecord(arg);
            case Pixels: return PixelsRecord(arg);
            case NewGame: return NewGameRecord(value, arg);
            case KeysAndFractions: return KeysAndFractionsRecord(arg);
            case EndMark: return EndMarkRecord(value, arg);
            default: in_.FailHere(at_, "unknown record " + std::to_string(value));
        }
    }

    bool RepeatRecord(std::uint64_t count) {
        if (!haveStep_) in_.FailHere(at_, "a repeat with no step before it");
        if (count == 0) in_.FailHere(at_, "a repeat of no steps");
        AddSteps(lastStep_, count);
        return true;
    }
    bool KeysRecord(std::uint64_t keys) {
        AddSteps({.Keys = CheckKeys(in_, at_, keys, format_)}, 1);
        return true;
    }
    bool KeysAndPixelsRecord(std::uint64_t keys) {
        StepInput step{.Keys = CheckKeys(in_, at_, keys, format_)};
        const std::optional<std::uint64_t> x = in_.Number();
        const std::optional<std::uint64_t> y = x ? in_.Number() : std::nullopt;
        if (!y) return false;
        std::tie(step.MouseX, step.MouseY) = MouseOf(*x, *y);
        AddSteps(step, 1);
        return true;
    }
    bool PixelsRecord(std::uint64_t x) {
        if (!haveStep_) in_.FailHere(at_, "mouse motion with no keys before it");
        const std::optional<std::uint64_t> y = in_.Number();
        if (!y) return false;
        StepInput step{.Keys = lastStep_.Keys};
        std::tie(step.MouseX, step.MouseY) = MouseOf(x, *y);
        AddSteps(step, 1);
        return true;
    }
    bool NewGameRecord(std::uint64_t value, std::uint64_t rules) {
        if ((rules & ~GentleRules) != 0) in_.FailHere(at_, "unknown record " + std::to_string(value));
        const std::optional<std::uint32_t> seed = in_.Word();
        if (!seed) return false;
        Recording::Event game;
        game.NewGame = true;
        game.Seed = *seed;
        game.Gentle = (rules & GentleRules) != 0;
        rec_.Events.push_back(game);
        ++rec_.Games;
        return true;
    }
    bool KeysAndFractionsRecord(std::uint64_t keys) {
        const std::optional<float> x = in_.Float();
        const std::optional<float> y = x ? in_.Float() : std::nullopt;
        if (!y) return false;
        const StepInput step{.Keys = CheckKeys(in_, at_, keys, format_), .MouseX = *x, .MouseY = *y};
        CheckMouse(in_, at_, *x, *y);
        AddSteps(step, 1);
        return true;
    }
    bool EndMarkRecord(std::uint64_t value, std::uint64_t arg) {
        if (arg != 0) in_.FailHere(at_, "unknown record " + std::to_string(value));
        rec_.Complete = true;
        return true;
    }

    // The mouse's whole pixels, zigzagged.
    std::pair<float, float> MouseOf(std::uint64_t zx, std::uint64_t zy) const {
        const std::int64_t dx = UnZigZag(zx);
        const std::int64_t dy = UnZigZag(zy);
        const auto limit = static_cast<std::int64_t>(MaxMouseMotion);
        if (dx < -limit || dx > limit || dy < -limit || dy > limit) in_.FailHere(at_, "absurd mouse motion");
        return {static_cast<float>(dx), static_cast<float>(dy)};
    }

    // `count` steps of `input`, one event with the steps before when they are the same.
    void AddSteps(const StepInput& input, std::uint64_t count) {
        if (rec_.Games == 0) in_.FailHere(at_, "steps before the first game");
        if (count > MaxRecordedSteps - rec_.Steps) in_.FailHere(at_, "absurd: more than a year of steps");
        rec_.Steps += count;
        Recording::Event& last = rec_.Events.back();
        lastStep_ = input;
        if (!last.NewGame && last.Input == input) {
            last.Count += count;
        } else {
            rec_.Events.push_back({.Input = input, .Count = count});
        }
        haveStep_ = true;
    }

    Reader& in_;
    Recording& rec_;
    std::uint8_t format_;
    std::size_t at_ = 0;  // where the record being read starts
    bool haveStep_ = false;
    StepInput lastStep_;  // a repeat or a mouse step goes on from it, across a new game too
};

}  // namespace

Recording ParseRecording(std::span<const std::uint8_t> bytes, const std::string& fileName, std::string_view version) {
    Reader in(bytes, fileName);
    Recording rec;
    const Header header = ReadHeader(in, version);
    rec.Version = header.MadeWith;
    RecordParser(in, rec, header.Format).ReadAll();
    if (rec.Games == 0) in.Fail(rec.CutInside || in.AtEnd() ? "holds no game (cut short?)" : "holds no game");
    return rec;
}

Recording ReadRecording(const std::filesystem::path& file, std::string_view version) {
    const std::string name = scene::FullPath(file.string());
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) throw RecordingError(name + ": is a folder, not a recording");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError(name + ": cannot be read: " + std::strerror(errno));
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw RecordingError(name + ": cannot be read: " + std::strerror(errno));
    return ParseRecording(bytes, name, version);
}

RecordingWriter::RecordingWriter(const std::filesystem::path& file, std::string_view version)
    : name_(scene::FullPath(file.string())), encoder_(version) {
    errno = 0;
    file_.reset(std::fopen(file.c_str(), "wb"));
    if (!file_) throw RecordingError(name_ + ": cannot be written: " + std::strerror(errno));
    Flush();
}

RecordingWriter::~RecordingWriter() {
    if (!file_) return;
    try {
        Finish();
    } catch (const RecordingError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

void RecordingWriter::BeginGame(std::uint32_t seed, bool gentle) {
    encoder_.BeginGame(seed, gentle);
    Flush();
}

void RecordingWriter::Step(const StepInput& step) {
    encoder_.Step(step);
    if (++sinceFlush_ >= FlushSteps) Flush();
}

void RecordingWriter::Flush() {
    sinceFlush_ = 0;
    if (!file_) return;
    encoder_.CloseRun();
    const std::vector<std::uint8_t> bytes = encoder_.Take();
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() || std::fflush(file_.get()) != 0) {
        const std::string reason = std::strerror(errno);
        file_.reset();
        throw RecordingError(name_ + ": cannot be written: " + reason);
    }
}

void RecordingWriter::Finish() {
    if (!file_) return;
    encoder_.End();
    Flush();
    const int closed = std::fclose(file_.release());
    if (closed != 0) throw RecordingError(name_ + ": cannot be written: " + std::strerror(errno));
}
