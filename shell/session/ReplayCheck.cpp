/*
 * Plays a recording from start to end in one bare loop, with no clock to wait for, then reduces
 * the finished game to one line on `out`. Anything thrown as a std::exception on the way, from
 * finding the data folder on, becomes a line on `err` and the result 1.
 */
#include "shell/session/ReplayCheck.h"

#include "shell/files/DataFolder.h"
#include "shell/files/ShownText.h"
#include "shell/session/GameDigest.h"
#include "shell/session/GameRun.h"
#include "shell/session/StepInput.h"

#include <exception>
#include <new>

int RunReplayCheck(const SessionOptions& options, const std::string& exeFolder, const std::string& configuredData,
                   std::ostream& out, std::ostream& err) {
    try {
        const std::string DataDir = FindDataFolder(exeFolder, configuredData);
        // Never read: a replay answers the game from the recording.
        StepControls unused;
        PlaySession session(unused, options);
        GameRun game(session, DataDir);
        while (game.Step()) {
        }
        const ::Recording& played = *session.Played();
        if (const std::string note = session.CutShortNote(); !note.empty()) err << note << "\n";
        out << DigestText(game.Digest()) << " " << session.Steps() << " steps, " << played.Games << " games\n";
        // Flushed before the stream is tested, so a write that fails only on leaving the buffer
        // still gives 1.
        out.flush();
        return out ? 0 : 1;
    } catch (const std::bad_alloc&) {
        err << "out of memory\n";
    } catch (const std::exception& e) {
        err << ShownText(e.what()) << "\n";
    }
    return 1;
}
