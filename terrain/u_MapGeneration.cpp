// The terrain's random shaping: relief patches, the maze, its walls and the water pits. The order
// of the Random draws decides which terrain a seed gives; keep it as it is.
#include "terrain/u_Map.h"

#include "terrain/u_ModLib.h"
#include "utils/Random.h"
#include "utils/Wide.h"

#include <cmath>
#include <utility>
#include <vector>

void TMap::MakeHills() {
    for (int Size = 3; Size <= 9; ++Size) {
        for (int n = 0; n < 10; ++n) {
            const int Steps = Random(4) + 3;
            const int C0 = Random(Rows - Size);
            const int R0 = Random(Rows - Size);
            GradePatch(R0, C0, Size, Steps, -1);
        }
    }
    for (int Size = 4; Size <= 10; ++Size) {
        for (int n = 0; n < 12; ++n) {
            const int Steps = Random(Size / 2) + Size / 2;
            const int C0 = Random(Rows - Size);
            const int R0 = Random(Rows - Size);
            GradePatch(R0, C0, Size, Steps, +1);
        }
    }
}

void TMap::GradePatch(int R0, int C0, int Size, int Steps, int Sign) {
    // Intermediates are wide and rounded to 32-bit floats where the values are stored.
    const float m = static_cast<float>(Size / 2.0L - 0.5L);
    for (int i = 0; i < Size; ++i) {
        for (int j = 0; j < Size; ++j) {
            const float d = static_cast<float>(j - static_cast<Wide>(m));
            for (int k = 1; k <= Steps; ++k) {
                const float r = static_cast<float>(static_cast<Wide>(Size * k) / Steps / 2 - 0.1L);
                const float q = static_cast<float>(static_cast<Wide>(r) * r - static_cast<Wide>(d) * d);
                if (q > 0.0f) {
                    const float s = std::sqrt(q);
                    const Wide lo = static_cast<Wide>(m) - s;
                    const Wide hi = static_cast<Wide>(m) + s;
                    if (lo < i && i < hi) {
                        Tiles[R0 + i][C0 + j]->AddHeight(static_cast<float>(Sign * 2 * k));
                        break;
                    }
                }
            }
        }
    }
}

void TMap::MakeMaze() {
    Maze.Resize(Rows + 1, Cols + 1);
    const int N = Rows < Cols ? Rows : Cols;
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) Maze[i][j] = false;
    }
    for (int i = 0; i <= N; ++i) {
        Maze[0][i] = true;
        Maze[N][i] = true;
        Maze[i][0] = true;
        Maze[i][N] = true;
    }

    // Posts on every even row and column inside the ring, as (row, column).
    const int K = N / 2 - 1;
    std::vector<std::pair<int, int>> posts;
    posts.reserve(static_cast<std::size_t>(K) * K);
    for (int a = 1; a <= K; ++a) {
        for (int b = 1; b <= K; ++b) posts.emplace_back(2 * b, 2 * a);
    }

    // Draw posts without putting them back; the one left in slot 0 is never used.
    for (int L = static_cast<int>(posts.size()) - 1; L > 0;) {
        const int p = Random(L);
        auto [row, col] = posts[p];
        posts[p] = posts[L];
        --L;
        if (Maze[row][col]) continue;
        if (Random(100) > 80) continue;
        int dc = 0;
        int dr = 0;
        do {
            dc = Random(3) - 1;
            dr = Random(3) - 1;
        } while ((dc != 0) == (dr != 0));
        // Grow until a wall is met or the segment stops by chance; it never crosses a wall.
        while (!Maze[row][col]) {
            const bool stop = Random(100) > 70;
            Maze[row][col] = true;
            if (stop) break;
            col += dc;
            row += dr;
        }
    }
}

void TMap::BuildWalls() {
    for (int r = 0; r <= Rows; ++r) {
        for (int c = 0; c <= Cols; ++c) {
            if (!Maze[r][c]) continue;
            TTile& tile = *Tiles[r][c];
            tile.MasterObject = TileModels[Random(2) + 1].get();
            tile.SetRollAngle(static_cast<float>(Random(4) * 90));
            tile.AddHeight(static_cast<float>(Random(16) + 32));
            tile.IsFree = false;
        }
    }
    for (int r = 0; r <= Rows; ++r) {
        Tiles[r][0]->AddHeight(64);
        Tiles[r][Cols]->AddHeight(64);
    }
    for (int c = 0; c <= Cols; ++c) {
        Tiles[0][c]->AddHeight(64);
        Tiles[Rows][c]->AddHeight(64);
    }
}

void TMap::DigWaterPits() {
    for (int n = 0; n < 21; ++n) {
        const int r = Random(Rows - 2) + 2;
        const int c = Random(Cols - 2) + 2;
        TTile& tile = *Tiles[r][c];
        tile.SetHeight(-50);
        tile.MasterObject = TileModels[3].get();
        tile.IsWater = true;
        tile.IsFree = true;
    }
}
