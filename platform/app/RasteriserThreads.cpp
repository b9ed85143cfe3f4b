#include "platform/app/RasteriserThreads.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace app {

namespace {

// The cores the process may run on (taskset, cgroups' cpusets), or the machine's when unknown.
int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return static_cast<int>(std::max(sysconf(_SC_NPROCESSORS_ONLN), 1L));
}

}  // namespace

int RasteriserThreadsFor(int cores) {
    // One more than the cores: a thread that waits for its next tile leaves its core to another.
    return std::max(cores, 1) + 1;
}

void ChooseRasteriserThreads() {
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    setenv("LP_NUM_THREADS", std::to_string(RasteriserThreadsFor(UsableCores())).c_str(), 0);
}

}  // namespace app
