#include "shell/StopSignals.h"

#include <csignal>

namespace {

// The one thing a signal handler may safely touch.
volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls, so that a signal never looks like a failed read; reset after the
    // first, so that a second signal still ends a game that does not answer.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A closed terminal or a logout: the game ends as it does on Esc, keeping what it keeps.
    sigaction(SIGHUP, &action, nullptr);
}

void IgnoreBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

bool StopRequested() { return stopRequested != 0; }

void ThrowIfStopRequested() {
    if (StopRequested()) throw StopDuringStartUp{};
}
