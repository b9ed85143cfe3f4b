// The input is a recording (--replay FILE). One that reads must come back the same, event for
// event, through the encoder and the reader again.
#include "fuzz/FuzzCheck.h"
#include "shell/session/Recording.h"

#include <cstring>

namespace {

// The mouse coordinates are compared bit for bit: for a floating value, == would call a NaN
// different from itself and let -0.0 pass for 0.0.
bool Same(const Recording::Event& a, const Recording::Event& b) {
    return a.NewGame == b.NewGame && a.Seed == b.Seed && a.Gentle == b.Gentle && a.Count == b.Count && a.Input.Keys == b.Input.Keys &&
           std::memcmp(&a.Input.MouseX, &b.Input.MouseX, sizeof a.Input.MouseX) == 0 &&
           std::memcmp(&a.Input.MouseY, &b.Input.MouseY, sizeof a.Input.MouseY) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view version = GRALLOW_VERSION;
    Recording rec;
    try {
        rec = ParseRecording({data, size}, "fuzz.rec", version);
    } catch (const RecordingError&) {
        return 0;
    }
    fuzz::Require(rec.Games > 0 && rec.Steps <= MaxRecordedSteps, "a recording that reads holds a game and sane steps");
    // What it costs stays within what its size warrants: a game takes 5 bytes and a step after
    // it, a byte holds at most 30 steps, and the reader keeps the file and no more.
    fuzz::Require(static_cast<std::size_t>(rec.Games) * 6 <= size + 1 && rec.Steps <= size * MaxRepeat / 2 &&
                      rec.Bytes.size() == size,
                  "a recording's games, steps and memory are bounded by its size");
    const std::vector<Recording::Event> events = ListEvents(rec);
    RecordingEncoder enc(version);
    for (const Recording::Event& e : events) {
        if (e.NewGame) {
            enc.BeginGame(e.Seed, e.Gentle);
        } else {
            enc.Steps(e.Input, e.Count);
        }
    }
    if (rec.Complete) enc.End();
    enc.CloseRun();
    const std::vector<std::uint8_t> bytes = enc.Take();
    const Recording again = ParseRecording(bytes, "again.rec", version);
    const std::vector<Recording::Event> back = ListEvents(again);
    fuzz::Require(back.size() == events.size() && again.Steps == rec.Steps && again.Games == rec.Games &&
                      again.Complete == rec.Complete && !again.CutInside,
                  "a recording comes back whole through the encoder");
    for (std::size_t i = 0; i < events.size(); ++i) {
        fuzz::Require(Same(events[i], back[i]), "every event comes back the same");
    }
    return 0;
}
