// Frame times along a walk through the maze: from the hero's start to the free tile farthest
// from it by the maze's paths, at walking speed with 60 game frames a second, every frame drawn
// as the game draws it (800 x 567 under a 600-pixel window, 4x multisampling, pacing off).
// Writes one line per frame: frame, milliseconds, x, z.
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bench/grallow_walk_bench SEED OUT.csv [FRAMES]
#include "bench/FrameTiming.h"
#include "creatures/u_Hero.h"
#include "creatures/u_PathFind.h"
#include "platform/app/GlWindow.h"
#include "platform/render/Viewer.h"
#include "terrain/u_Map.h"
#include "terrain/u_Tile.h"
#include "tools/shot/GameView.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float kWalkSpeed = 270.0f;  // world units a second
constexpr double kGameFrame = 1.0 / 60.0;

struct Point {
    float X;
    float Z;
};

// The route's tile centres from the hero's tile to the farthest one it can reach.
std::vector<Point> LongestWalk(TMap& map, const THero& hero) {
    std::vector<TCell> path;
    std::int32_t length = 0;
    // A flood from the hero's tile (the goal of the search) measures every reachable tile.
    static_cast<void>(FindPath(map, path, length, 1, 1, hero.CellRow, hero.CellCol));
    TCell farthest{hero.CellRow, hero.CellCol};
    for (int r = 0; r < map.Rows; ++r) {
        for (int c = 0; c < map.Cols; ++c) {
            if (map.PathGrid[r][c].Dist > map.PathGrid[farthest.Row][farthest.Col].Dist) farthest = {r, c};
        }
    }
    std::vector<Point> walk;
    if (FindPath(map, path, length, hero.CellRow, hero.CellCol, farthest.Row, farthest.Col)) {
        for (const TCell& cell : path) walk.push_back({400.0f * cell.Row, 400.0f * cell.Col});
    }
    return walk;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: grallow_walk_bench SEED OUT.csv [FRAMES]\n");
        return 2;
    }
    try {
        const auto seed = static_cast<std::uint32_t>(std::stoul(argv[1]));
        const int maxFrames = argc > 3 ? std::stoi(argv[3]) : 1800;
        app::GlWindow window({.Title = "grallow walk bench", .Width = shot::kViewWidth, .Height = shot::kWindowHeight,
                              .Hidden = true, .Samples = 4});
        render::Viewer viewer(window);
        viewer.SetPacing(false);
        shot::GameView game(seed, GRALLOW_DATA_DIR);
        game.SetUp(viewer);
        const std::vector<Point> walk = LongestWalk(game.Map(), game.Hero());
        if (walk.size() < 2) throw std::runtime_error("no route from the hero's tile");

        std::ofstream out(argv[2]);
        out << "frame,ms,x,z\n";
        std::size_t leg = 0;
        Point at = walk[0];
        for (int frame = 0; frame < maxFrames && leg + 1 < walk.size(); ++frame) {
            const Point to = walk[leg + 1];
            const float dx = to.X - at.X;
            const float dz = to.Z - at.Z;
            const float left = std::hypot(dx, dz);
            const float step = kWalkSpeed * static_cast<float>(kGameFrame);
            // A camera turned by a looks along (-sin a, 0, -cos a).
            const float heading = std::atan2(-dx, -dz) * 180.0f / std::numbers::pi_v<float>;
            if (left <= step) {
                at = to;
                ++leg;
            } else {
                at = {at.X + dx / left * step, at.Z + dz / left * step};
            }
            game.PlaceHero(at.X, at.Z, heading, 0.0f);
            game.Animate(kGameFrame);
            out << frame << ',' << DrawTimedFrame(viewer, game.Root()) << ',' << at.X << ',' << at.Z << '\n';
        }
        std::printf("walked %zu of %zu route tiles\n", leg, walk.size() - 1);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_walk_bench: %s\n", e.what());
        return 1;
    }
}
