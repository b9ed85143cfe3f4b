// Frame times of the renderer on the generated world: 800 x 567 under a 600-pixel window with 4x
// multisampling, pacing off, glFinish after every frame so that the driver's real work counts.
// Needs an X server: xvfb-run -a -s "-screen 0 1280x1024x24" bench/grallow_render_bench [FRAMES [SAMPLES]]
#include "bench/AllocationCounter.h"
#include "bench/FrameTiming.h"
#include "creatures/u_Hero.h"
#include "platform/app/GlWindow.h"
#include "platform/render/Viewer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/DummyCube.h"
#include "tools/shot/GameView.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

struct View {
    float Heading;
    float Pitch;
};

// Level views round the compass, a look down and one up towards the sun's side.
constexpr View kViews[] = {{0, 0}, {90, 0}, {180, 0}, {270, 0}, {45, 20}, {-85, -35}};
constexpr std::uint32_t kSeeds[] = {1, 2, 3};
constexpr int kWarmFrames = 5;

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::stoi(argv[1])) : 60;
    const int samples = argc > 2 ? std::stoi(argv[2]) : 4;
    try {
        app::GlWindow window({"grallow render bench", shot::kViewWidth, shot::kWindowHeight, true, samples});
        render::Viewer viewer(window);
        viewer.SetPacing(false);
        std::vector<double> total, submit;
        // Reserved, so that the counted allocations are the renderer's alone.
        total.reserve(std::size(kSeeds) * std::size(kViews) * static_cast<std::size_t>(frames));
        submit.reserve(total.capacity());
        std::uint64_t warmAllocations = 0;
        for (const std::uint32_t seed : kSeeds) {
            shot::GameView game(seed, GRALLOW_DATA_DIR);
            game.SetUp(viewer);
            const glm::vec3 spawn = game.Hero().Position;
            for (const View& view : kViews) {
                game.PlaceHero(spawn.x, spawn.z, view.Heading, view.Pitch);
                for (int i = 0; i < kWarmFrames; ++i) {
                    viewer.Render(game.Root());
                    viewer.Swap();
                }
                glFinish();
                const std::uint64_t before = AllocationCount();
                for (int i = 0; i < frames; ++i) {
                    const std::uint64_t t0 = SDL_GetPerformanceCounter();
                    viewer.Render(game.Root());
                    const std::uint64_t t1 = SDL_GetPerformanceCounter();
                    viewer.Swap();
                    glFinish();
                    const std::uint64_t t2 = SDL_GetPerformanceCounter();
                    submit.push_back(Milliseconds(t1 - t0));
                    total.push_back(Milliseconds(t2 - t0));
                }
                warmAllocations += AllocationCount() - before;
            }
        }
        // The floor: clearing, resolving the samples and showing a frame with nothing in it.
        std::vector<double> empty;
        {
            scene::DummyCube nothing;
            scene::Camera& camera = nothing.Add<scene::Camera>();
            viewer.Camera = &camera;
            for (int i = 0; i < kWarmFrames + frames; ++i) {
                const double ms = DrawTimedFrame(viewer, nothing);
                if (i >= kWarmFrames) empty.push_back(ms);
            }
            viewer.Camera = nullptr;
        }
        std::printf("frames %zu (%d per view, %zu views)\n", total.size(), frames,
                    std::size(kSeeds) * std::size(kViews));
        std::printf("frame time   median %.2f ms   p99 %.2f ms\n", Percentile(total, 0.5), Percentile(total, 0.99));
        std::printf("Render call  median %.2f ms   p99 %.2f ms (CPU: our walk and GL calls)\n",
                    Percentile(submit, 0.5), Percentile(submit, 0.99));
        std::printf("empty scene  median %.2f ms   p99 %.2f ms (clear, resolve, swap)\n", Percentile(empty, 0.5),
                    Percentile(empty, 0.99));
        std::printf("heap allocations in warm frames: %llu\n", static_cast<unsigned long long>(warmAllocations));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_render_bench: %s\n", e.what());
        return 1;
    }
}
