// Frame times of the renderer on the generated world: 800 x 567 under a 600-pixel window with 4x
// multisampling, pacing off, glFinish after every frame so that the driver's real work counts.
// Frames of each mode (the game as it drew before: the occlusion test, fog per fragment, every
// triangle's full depth, both faces; fog per vertex; the clip under the lowest tile top as well;
// back faces skipped as well; the sky without mipmaps and no colour clear under it as well, which is the
// game's) and frames of the floor window (FloorWindow) take turns, so
// that all see the same machine; the figures are given as ratios to the first mode and the floor.
// One warm-up frame per view and mode also counts the samples that pass the depth test
// (GL_SAMPLES_PASSED), which is what the driver shades.
// Needs an X server: xvfb-run -a -s "-screen 0 1280x1024x24" bench/grallow_render_bench [FRAMES [SAMPLES]]
#include "bench/AllocationCounter.h"
#include "bench/FloorWindow.h"
#include "bench/FrameTiming.h"
#include "creatures/u_Hero.h"
#include "platform/app/GlWindow.h"
#include "platform/render/Viewer.h"
#include "platform/render/detail/Comparing.h"
#include "platform/scene/Camera.h"
#include "platform/scene/DummyCube.h"
#include "tools/shot/GameView.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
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

struct Mode {
    const char* Name;
    bool FragmentFog;
    bool Clip;  // nothing drawn under the lowest tile top
    bool BackFaces;
    bool Sky;  // the sky without mipmaps, closed, and no colour clear under it
};
constexpr Mode kModes[] = {{"before       ", true, false, false, false},
                           {"vertex fog   ", false, false, false, false},
                           {"+ clip       ", false, true, false, false},
                           {"+ back faces ", false, true, true, false},
                           {"+ sky        ", false, true, true, true}};
constexpr int kGameMode = 4;

void Apply(render::Renderer& renderer, const Mode& mode, std::optional<float> clip) {
    render::ComparingOf(renderer).FragmentFog = mode.FragmentFog;
    renderer.ClipBelow = mode.Clip ? clip : std::nullopt;
    renderer.BackFaceCulling = mode.BackFaces;
    render::ComparingOf(renderer).SkyMipmaps = !mode.Sky;
    render::ComparingOf(renderer).ClearColourUnderSky = !mode.Sky;
}
constexpr int kModeCount = static_cast<int>(std::size(kModes));

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

}  // namespace

double Median(const std::vector<double>& values) { return Percentile(values, 0.5); }

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::stoi(argv[1])) : 60;
    const int samples = argc > 2 ? std::stoi(argv[2]) : 4;
    try {
        app::GlWindow window({.Title = "grallow render bench", .Width = shot::kViewWidth, .Height = shot::kWindowHeight,
                              .Hidden = true, .Samples = samples});
        render::Viewer viewer(window);
        viewer.SetPacing(false);
        bench::FloorWindow floor(shot::kViewWidth, shot::kWindowHeight, samples);
        render::Renderer& renderer = viewer.Renderer();
        const std::size_t count = std::size(kSeeds) * std::size(kViews) * static_cast<std::size_t>(frames);
        // Per mode. Reserved, so that the counted allocations are the renderer's alone.
        std::vector<double> total[kModeCount], submit[kModeCount], floorTimes, emptyTimes, emptyFloor;
        for (int m = 0; m < kModeCount; ++m) {
            total[m].reserve(count);
            submit[m].reserve(count);
        }
        floorTimes.reserve(count);
        std::uint64_t warmAllocations = 0;
        std::size_t hidden = 0;
        std::size_t runs[kModeCount] = {};
        double passed[kModeCount] = {};  // samples, summed over the counted frames
        GLuint query = 0;
        glGenQueries(1, &query);
        for (const std::uint32_t seed : kSeeds) {
            shot::GameView game(seed, GRALLOW_DATA_DIR);
            game.SetUp(viewer);
            const std::optional<float> clip = renderer.ClipBelow;  // the game's
            const glm::vec3 spawn = game.Hero().Position;
            for (const View& view : kViews) {
                game.PlaceHero(spawn.x, spawn.z, view.Heading, view.Pitch);
                for (int i = 0; i < kWarmFrames; ++i) {
                    for (int m = 0; m < kModeCount; ++m) {
                        Apply(renderer, kModes[m], clip);
                        const bool counted = i == kWarmFrames - 1;
                        if (counted) glBeginQuery(GL_SAMPLES_PASSED, query);
                        viewer.Render(game.Root());
                        if (counted) {
                            glEndQuery(GL_SAMPLES_PASSED);
                            GLuint samplesPassed = 0;
                            glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samplesPassed);
                            passed[m] += samplesPassed;
                            runs[m] += renderer.OpaqueRuns();
                        }
                        viewer.Swap();
                    }
                    (void)floor.Frame();
                }
                glFinish();
                const std::uint64_t before = AllocationCount();
                for (int i = 0; i < frames; ++i) {
                    for (int m = 0; m < kModeCount; ++m) {
                        Apply(renderer, kModes[m], clip);
                        const std::uint64_t t0 = SDL_GetPerformanceCounter();
                        viewer.Render(game.Root());
                        const std::uint64_t t1 = SDL_GetPerformanceCounter();
                        viewer.Swap();
                        glFinish();
                        const std::uint64_t t2 = SDL_GetPerformanceCounter();
                        submit[m].push_back(Milliseconds(t1 - t0));
                        total[m].push_back(Milliseconds(t2 - t0));
                        if (m == kGameMode) hidden += renderer.HiddenInstances();
                    }
                    floorTimes.push_back(floor.Frame());
                }
                warmAllocations += AllocationCount() - before;
            }
        }
        // The empty scene: clearing, resolving the samples and showing a frame with nothing in it.
        {
            scene::DummyCube nothing;
            scene::Camera& camera = nothing.Add<scene::Camera>();
            viewer.Camera = &camera;
            for (int i = 0; i < kWarmFrames + frames; ++i) {
                const double ms = DrawTimedFrame(viewer, nothing);
                const double floorMs = floor.Frame();
                if (i >= kWarmFrames) {
                    emptyTimes.push_back(ms);
                    emptyFloor.push_back(floorMs);
                }
            }
            viewer.Camera = nullptr;
        }
        glDeleteQueries(1, &query);
        const double floorMedian = Median(floorTimes);
        const double views = static_cast<double>(std::size(kSeeds) * std::size(kViews));
        const double pixels = static_cast<double>(shot::kViewWidth) * shot::kViewHeight * std::max(1, samples);
        std::printf("frames %zu per mode (%d per view, %zu views), modes and the floor taking turns\n", total[0].size(),
                    frames, std::size(kSeeds) * std::size(kViews));
        std::printf("floor (4x window, clear and swap)  median %.2f ms\n", floorMedian);
        for (int m = 0; m < kModeCount; ++m) {
            std::printf("frame time %s  median %.2f ms   p99 %.2f ms   %.2f x the floor   %.3f x before%s\n",
                        kModes[m].Name, Median(total[m]), Percentile(total[m], 0.99), Median(total[m]) / floorMedian,
                        Median(total[m]) / Median(total[0]), m == kGameMode ? "   (the game's)" : "");
            std::printf("Render call %s median %.2f ms   p99 %.2f ms (CPU: our walk and GL calls)\n", kModes[m].Name,
                        Median(submit[m]), Percentile(submit[m], 0.99));
            // Frames drawn side by side in one turn, so that a busy stretch of the machine counts
            // in both.
            std::vector<double> paired(total[m].size());
            for (std::size_t i = 0; i < paired.size(); ++i) paired[i] = total[m][i] / total[0][i];
            std::printf("paired with before %s median %.3f   quartiles %.3f to %.3f\n", kModes[m].Name, Median(paired),
                        Percentile(paired, 0.25), Percentile(paired, 0.75));
        }
        {
            std::vector<double> paired(total[kGameMode].size());
            for (std::size_t i = 0; i < paired.size(); ++i) paired[i] = total[kGameMode][i] / total[kGameMode - 1][i];
            std::printf("the game's paired with %s median %.3f   quartiles %.3f to %.3f\n", kModes[kGameMode - 1].Name,
                        Median(paired), Percentile(paired, 0.25), Percentile(paired, 0.75));
        }
        for (int m = 0; m < kModeCount; ++m) {
            std::printf("samples passing the depth test %s  %.2f per sample of the view   opaque mesh draws %.1f\n",
                        kModes[m].Name, passed[m] / views / pixels, static_cast<double>(runs[m]) / views);
        }
        std::printf("instances hidden by the occlusion test per frame %.1f\n",
                    static_cast<double>(hidden) / static_cast<double>(count));
        std::printf("empty scene  median %.2f ms   p99 %.2f ms (clear, resolve, swap)   %.2f x the floor (%.2f ms)\n",
                    Median(emptyTimes), Percentile(emptyTimes, 0.99), Median(emptyTimes) / Median(emptyFloor),
                    Median(emptyFloor));
        std::printf("heap allocations in warm frames: %llu\n", static_cast<unsigned long long>(warmAllocations));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_render_bench: %s\n", e.what());
        return 1;
    }
}
