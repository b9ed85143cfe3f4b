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

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace

ChildOutcome RunInChild(const std::function<int()>& body, double seconds) {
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
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (outcome.Finished && WIFEXITED(status)) outcome.ExitCode = WEXITSTATUS(status);
    outcome.PeakGrowthKb = usage.ru_maxrss - before;
    return outcome;
}

}  // namespace testdata
