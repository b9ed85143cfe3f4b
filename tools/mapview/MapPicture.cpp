/*
 * Draws a map from above in two passes: the first finds the height range of the dry free tiles,
 * the second fills one square of pixels per tile with a colour scaled to that range. The text form
 * walks the same tiles and prints one character for each. Map.Rows and Map.Cols are the highest
 * indices, not counts, hence the <= loops and the + 1 in the sizes.
 */
#include "tools/mapview/MapPicture.h"

#include "terrain/u_Map.h"
#include "terrain/u_ModLib.h"

#include <algorithm>
#include <array>

namespace {

using Rgb = std::array<int, 3>;

// Water is tested first, so it wins whatever IsFree says. The span is at least 1, which keeps a
// flat map from dividing by zero.
Rgb TileColour(const TTile& tile, float lowest, float highest) {
    if (tile.IsWater) return {40, 90, 200};
    if (!tile.IsFree) return tile.MasterObject == TileModels[2].get() && tile.MasterObject != nullptr
                                 ? Rgb{70, 85, 60}
                                 : Rgb{60, 60, 66};
    const float span = std::max(highest - lowest, 1.0f);
    const float t = (tile.Height - lowest) / span;
    return {static_cast<int>(60 + 120 * t), static_cast<int>(120 + 110 * t), static_cast<int>(40 + 80 * t)};
}

}  // namespace

scene::Image MapPicture(const TMap& map) {
    const int n = kMapPixelsPerTile;
    scene::Image image;
    image.Width = (map.Cols + 1) * n;
    image.Height = (map.Rows + 1) * n;
    // Filling with 255 also makes the picture opaque, as the loops below write only three of the
    // four channels.
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * image.Height * 4, 255);

    // Starting from 0 keeps 0 in the range: heights of 10 to 50 scale from 0 to 50, so 10 gives t
    // = 0.2.
    float lowest = 0, highest = 0;
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            const TTile& t = *map.Tiles[r][c];
            if (!t.IsFree || t.IsWater) continue;
            lowest = std::min(lowest, t.Height);
            highest = std::max(highest, t.Height);
        }
    }

    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            const Rgb colour = TileColour(*map.Tiles[r][c], lowest, highest);
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x) {
                    // A line on the first pixel row or column of every fourth tile; it takes
                    // precedence over the darker tile edge.
                    const bool chunkEdge = (r % 4 == 0 && y == 0) || (c % 4 == 0 && x == 0);
                    const bool tileEdge = y == n - 1 || x == n - 1;
                    std::uint8_t* p = image.At(c * n + x, r * n + y);
                    for (int k = 0; k < 3; ++k) {
                        const int v = chunkEdge ? 230 : (tileEdge ? colour[k] * 3 / 4 : colour[k]);
                        p[k] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
                    }
                }
            }
        }
    }
    return image;
}

std::string MapText(const TMap& map) {
    std::string text;
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            const TTile& t = *map.Tiles[r][c];
            text += t.IsWater ? (map.Maze[r][c] ? 'W' : '~') : (t.IsFree ? '.' : '#');
        }
        text += '\n';
    }
    return text;
}
