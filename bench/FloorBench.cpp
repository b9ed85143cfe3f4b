// The floor of the frame time on its own: a 4x multisampled window that only clears and swaps.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench/grallow_floor_bench [FRAMES [SAMPLES]]
#include "bench/FloorWindow.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::stoi(argv[1])) : 300;
    const int samples = argc > 2 ? std::stoi(argv[2]) : 4;
    try {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        std::vector<double> times;
        {
            bench::FloorWindow floor(800, 600, samples);
            for (int i = 0; i < 10; ++i) (void)floor.Frame();
            for (int i = 0; i < frames; ++i) times.push_back(floor.Frame());
        }
        SDL_Quit();
        std::sort(times.begin(), times.end());
        std::printf("floor (%d samples, clear and swap)  median %.2f ms over %d frames\n", samples,
                    times[times.size() / 2], frames);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_floor_bench: %s\n", e.what());
        return 1;
    }
}
