// How many threads Mesa's software rasteriser (llvmpipe) draws with. Left alone it starts one
// thread per core of the machine, however few of them the game may run on; held to 2 of 15 cores
// the frame is then split over 15 threads that take turns. The game asks for threads to fit the
// cores it has (docs/performance.md), before the driver is loaded; other drivers ignore it.
#pragma once

namespace app {

// The threads for a game that may run on `cores` cores (taken as at least 1).
[[nodiscard]] int RasteriserThreadsFor(int cores);

// Sets LP_NUM_THREADS from the cores this process may run on, unless it is set already: a value
// the player gave, even an empty one, is left as it is. Call before the first window is made.
void ChooseRasteriserThreads();

}  // namespace app
