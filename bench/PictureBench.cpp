// Counts what each of the frame's cuts changes in the picture, view by view: the render bench's six
// views from the hero's start and the dinosaur side-on, for seeds FIRST..LAST. All in one window
// and process, 800 x 567, 4x samples, as the game draws:
//   fog     pixels that differ between fog per fragment and fog per vertex, and the largest step
//   clip    pixels that differ with the clip under the lowest tile top, and those by more than one
//           level (a re-split triangle rounds a channel the other way)
//   backs   pixels that differ with the back faces of closed meshes skipped, and the largest step
//           (one sample of a pixel's four changes it by at most 64 levels)
//   seams   pixels where, with the sky hidden and a magenta background, skipping the back faces
//           lets more of the background show: a seam seen through
//   sky     pixels that differ with the sky sampled without its mipmaps, and those by more than
//           one level
//   clear   pixels that differ when only the depth is cleared under the closed sky, drawn just
//           after a frame of magenta background: a sample left unpainted would show it
// Needs an X server: xvfb-run -a -s "-screen 0 1280x1024x24" bench/grallow_picture_bench [FIRST LAST]
#include "creatures/u_Hero.h"
#include "platform/app/GlWindow.h"
#include "platform/render/Viewer.h"
#include "platform/render/detail/Comparing.h"
#include "terrain/u_Map.h"
#include "tools/shot/GameView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

namespace {

struct View {
    float Heading;
    float Pitch;
    const char* Name;
};
constexpr View kViews[] = {{0, 0, "h0-p0"},    {90, 0, "h90-p0"},    {180, 0, "h180-p0"}, {270, 0, "h270-p0"},
                           {45, 20, "h45-p20"}, {-85, -35, "h-85-p-35"}, {0, 0, "dino"}};

struct Difference {
    int Pixels = 0;
    int Beyond = 0;  // by more than one level in a channel
    int Largest = 0;
};

Difference Compare(const scene::Image& a, const scene::Image& b) {
    Difference d;
    for (std::size_t i = 0; i + 3 < a.Pixels.size() && i + 3 < b.Pixels.size(); i += 4) {
        int step = 0;
        for (std::size_t k = 0; k < 3; ++k) step = std::max(step, std::abs(a.Pixels[i + k] - b.Pixels[i + k]));
        d.Pixels += step > 0 ? 1 : 0;
        d.Beyond += step > 1 ? 1 : 0;
        d.Largest = std::max(d.Largest, step);
    }
    return d;
}

// How magenta a pixel is: red and blue over green.
int Magenta(const std::uint8_t* p) { return (p[0] + p[2]) / 2 - p[1]; }

// Pixels where `culled` shows clearly more of the magenta background than `both`.
int BackgroundShown(const scene::Image& both, const scene::Image& culled) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < both.Pixels.size(); i += 4) {
        n += Magenta(&culled.Pixels[i]) - Magenta(&both.Pixels[i]) > 24 ? 1 : 0;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const int first = argc > 1 ? std::stoi(argv[1]) : 1;
    const int last = argc > 2 ? std::stoi(argv[2]) : 3;
    try {
        app::GlWindow window({.Title = "grallow picture bench", .Width = shot::kViewWidth, .Height = shot::kWindowHeight,
                              .Hidden = true, .Samples = 4});
        render::Viewer viewer(window);
        viewer.SetPacing(false);
        render::Renderer& renderer = viewer.Renderer();
        const auto draw = [&](const shot::GameView& game) {
            viewer.Render(game.Root());
            scene::Image frame = viewer.Capture();
            viewer.Swap();
            return frame;
        };
        Difference fog, clip, backs, sky, clear;
        int seams = 0, views = 0, skipped = 0, fogViews = 0, clipViews = 0, backViews = 0, skyViews = 0, clearViews = 0;
        std::printf("view              fog px (largest)   clip px (>1 level)   backs px (largest)   seams px   sky px (>1 "
                    "level)   clear px\n");
        for (int seed = first; seed <= last; ++seed) {
            shot::GameView game(static_cast<std::uint32_t>(seed), GRALLOW_DATA_DIR);
            game.SetUp(viewer);
            const std::optional<float> ground = renderer.ClipBelow;
            const render::BufferSettings settings = viewer.Buffer;
            const glm::vec3 spawn = game.Hero().Position;
            for (const View& view : kViews) {
                if (std::string(view.Name) == "dino") {
                    game.PlaceHeroFacingDino(600, 270, 8);
                    game.Animate(0.4);
                } else {
                    game.PlaceHero(spawn.x, spawn.z, view.Heading, view.Pitch);
                }
                // Only where the game lets the hero stand, and at the height it gives it: 600 units
                // from the dinosaur may be inside a wall, which no player sees from within.
                glm::vec3& at = game.Hero().Position;
                float feet = 0.0f;
                if (!game.Map().FootprintHeight(game.Hero().Shape, feet, at.x, at.z)) {
                    std::printf("s%-3d %-12s not where the hero can stand\n", seed, view.Name);
                    ++skipped;
                    continue;
                }
                at.y = feet;
                renderer.BackFaceCulling = false;
                render::ComparingOf(renderer).FragmentFog = true;
                renderer.ClipBelow.reset();
                render::ComparingOf(renderer).SkyMipmaps = true;
                render::ComparingOf(renderer).ClearColourUnderSky = true;
                const scene::Image before = draw(game);
                render::ComparingOf(renderer).FragmentFog = false;
                const scene::Image vertexFog = draw(game);
                renderer.ClipBelow = ground;
                const scene::Image clipped = draw(game);
                renderer.BackFaceCulling = true;
                const scene::Image culled = draw(game);
                game.ShowSky(false);
                viewer.Buffer.BackgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
                const scene::Image bareCulled = draw(game);
                renderer.BackFaceCulling = false;
                const scene::Image bareBoth = draw(game);
                game.ShowSky(true);
                viewer.Buffer = settings;
                renderer.BackFaceCulling = true;
                render::ComparingOf(renderer).SkyMipmaps = false;
                const scene::Image skyLinear = draw(game);
                // Just after a frame of magenta background: whatever the sky left would show it.
                game.ShowSky(false);
                viewer.Buffer.BackgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
                static_cast<void>(draw(game));
                game.ShowSky(true);
                viewer.Buffer = settings;
                render::ComparingOf(renderer).ClearColourUnderSky = false;
                const scene::Image depthOnly = draw(game);

                const Difference f = Compare(before, vertexFog);
                const Difference c = Compare(vertexFog, clipped);
                const Difference b = Compare(clipped, culled);
                const int s = BackgroundShown(bareBoth, bareCulled);
                const Difference k = Compare(culled, skyLinear);
                const Difference z = Compare(skyLinear, depthOnly);
                std::printf("s%-3d %-12s %7d (%3d)       %6d (%4d)       %6d (%3d)         %6d     %6d (%4d)     %6d\n", seed,
                            view.Name, f.Pixels, f.Largest, c.Pixels, c.Beyond, b.Pixels, b.Largest, s, k.Pixels, k.Beyond,
                            z.Pixels);
                sky.Pixels += k.Pixels;
                sky.Beyond += k.Beyond;
                sky.Largest = std::max(sky.Largest, k.Largest);
                clear.Pixels += z.Pixels;
                skyViews += k.Pixels > 0 ? 1 : 0;
                clearViews += z.Pixels > 0 ? 1 : 0;
                fog.Pixels += f.Pixels;
                fog.Largest = std::max(fog.Largest, f.Largest);
                clip.Pixels += c.Pixels;
                clip.Beyond += c.Beyond;
                backs.Pixels += b.Pixels;
                backs.Largest = std::max(backs.Largest, b.Largest);
                seams += s;
                ++views;
                fogViews += f.Pixels > 0 ? 1 : 0;
                clipViews += c.Pixels > 0 ? 1 : 0;
                backViews += b.Pixels > 0 ? 1 : 0;
            }
        }
        std::printf("%d views (%d more skipped): fog %d px in %d views (largest step %d); clip %d px in %d views (%d by more than one "
                    "level); backs %d px in %d views (largest step %d); background through a seam %d px; sky without mipmaps "
                    "%d px in %d views (%d by more than one level, largest step %d); depth-only clear %d px in %d views\n",
                    views, skipped, fog.Pixels, fogViews, fog.Largest, clip.Pixels, clipViews, clip.Beyond, backs.Pixels, backViews,
                    backs.Largest, seams, sky.Pixels, skyViews, sky.Beyond, sky.Largest, clear.Pixels, clearViews);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_picture_bench: %s\n", e.what());
        return 1;
    }
}
