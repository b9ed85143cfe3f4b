// SIGTERM, SIGINT and SIGHUP as a player's request to end the game: the frame loop, start-up and the
// settings reader look at the flag and end cleanly with status 0, so no file is left half-written.
#pragma once

// Installs the handlers. Called first in main, before SDL starts (SDL then leaves its own out).
// A second signal of either kind ends the program at once, as it would without them.
void CatchStopSignals();
// Writing to a closed pipe or socket (stderr read by a program that has gone) fails with EPIPE
// instead of ending the game; called with CatchStopSignals.
void IgnoreBrokenPipes();
// Whether SIGTERM, SIGINT or SIGHUP has come.
[[nodiscard]] bool StopRequested();

// Thrown between start-up's steps once a stop has been asked for; main ends with status 0.
struct StopDuringStartUp {};
void ThrowIfStopRequested();
