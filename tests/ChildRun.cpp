/*
 * Forks the test process, runs the body in the copy and polls until it ends or the deadline
 * passes. Memory figures come from /proc/self/status before the fork and from the child's resource
 * usage after it, both in kilobytes.
 */
#include "tests/ChildRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace testdata {

namespace {

long FieldKb(const char* field);
long ResidentKb() { return FieldKb("VmRSS:"); }

// The field name includes its colon. The number parser skips the padding and stops at the unit; a
// field not found gives 0.
long FieldKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string name = field;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    }
    return 0;
}

}  // namespace

void LimitAddressSpaceGrowth(long moreKb) {
    // Shifting by 10 turns kilobytes into bytes. Only the soft limit is lowered.
    const rlimit limit{static_cast<rlim_t>(FieldKb("VmSize:") + moreKb) << 10, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
}

ChildOutcome RunInChild(const std::function<int()>& body, double seconds) {
    // Output still buffered at the fork would be copied and printed twice.
    std::fflush(nullptr);
    const long before = ResidentKb();
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 125;
        try {
            code = body();
        } catch (...) {
            code = 126;
        }
        // _exit does not flush stdio, so the child's output would be lost without this.
        std::fflush(nullptr);
        ::_exit(code);
    }
    ChildOutcome outcome;
    if (child < 0) return outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
        if (done == child) {
            outcome.Finished = true;
            break;
        }
        // After the kill, a blocking wait reaps the child and fills in its usage.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child that died from a signal by itself counts as finished but keeps ExitCode -1.
    if (outcome.Finished && WIFEXITED(status)) outcome.ExitCode = WEXITSTATUS(status);
    outcome.PeakGrowthKb = usage.ru_maxrss - before;
    return outcome;
}

}  // namespace testdata
