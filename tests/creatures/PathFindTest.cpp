// The path search: its edge cases on hand-made maps, then cell for cell against the scan that
// labels one layer per pass over the whole grid, on random mazes and on generated terrain.
#include "creatures/u_PathFind.h"

#include "tests/creatures/PathFindOracle.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// At global scope so that gtest finds it for TCell.
static std::ostream& operator<<(std::ostream& out, const TCell& cell) {
    return out << "(" << cell.Row << ", " << cell.Col << ")";
}

namespace {

using Route = std::vector<TCell>;
using Picture = std::vector<std::string>;

// What an earlier search left in the path list.
const Route OldPath = {{6, 1}, {6, 2}, {5, 2}};

// Row r is string r: '#' a wall, anything else free ground.
std::unique_ptr<TMap> HandMade(const Picture& picture) {
    const int rows = static_cast<int>(picture.size());
    const int cols = static_cast<int>(picture[0].size());
    // TMap has one more row and column on each side than it is asked for: an 8 by 8 picture needs
    // TMap(6, 6), whose indices run from 0 to 7.
    auto map = std::make_unique<TMap>(rows - 2, cols - 2, TMap::NoTerrain{});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) map->Maze[r][c] = picture[r][c] == '#';
    }
    return map;
}

class PathFindTest : public ::testing::Test {
protected:
    StandInModels models;
    const Picture open8 = Picture(8, std::string(8, '.'));
};

// An empty route can stand for failure because even a search from the goal to itself yields one
// entry.
struct EdgeCase {
    const char* what;
    Picture picture;
    TCell from, goal;
    Route route;  // empty: no route
};

TEST_F(PathFindTest, EdgeCases) {
    const Picture rowCorridor = {"########", "########", "#......#", "########",
                                 "########", "########", "########", "########"};
    const Picture colCorridor = {"####.###", "####.###", "####.###", "####.###",
                                 "####.###", "####.###", "####.###", "####.###"};
    // Cell (2, 2) has walls on its four sides but free diagonals, so a search that cut corners
    // would get out.
    const Picture enclosed = {"........", "..#.....", ".#.#....", "..#.....",
                              "........", "........", "........", "........"};
    Picture wallAt44 = open8;
    wallAt44[4][4] = '#';
    Picture wallAt33 = open8;
    wallAt33[3][3] = '#';
    // Walls at columns 1 to 3 of row 2 leave ways round of 8 steps on both sides; the left one
    // must win, because (3, 1) comes before (3, 3) in scan order.
    const Picture detour = {"......", "......", ".###..", "......", "......", "......"};

    const EdgeCase cases[] = {
        {"start is the goal", open8, {3, 3}, {3, 3}, {{3, 3}}},
        {"start next to the goal", open8, {3, 4}, {3, 3}, {{3, 4}, {3, 3}}},
        {"corridor along a row", rowCorridor, {2, 1}, {2, 6}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}},
        {"corridor along a column from row 0, no border",
         colCorridor,
         {6, 4},
         {0, 4},
         {{6, 4}, {5, 4}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}}},
        {"open ground below right of the goal", open8, {5, 5}, {3, 3}, {{5, 5}, {4, 5}, {3, 5}, {3, 4}, {3, 3}}},
        {"open ground above right of the goal", open8, {1, 5}, {3, 3}, {{1, 5}, {1, 4}, {1, 3}, {2, 3}, {3, 3}}},
        {"around a wall, lowest row first at every tie",
         detour,
         {4, 2},
         {0, 2},
         {{4, 2}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}},
        {"start enclosed by walls", enclosed, {2, 2}, {5, 5}, {}},
        {"start is a wall", wallAt44, {4, 4}, {1, 1}, {}},
        {"goal is a wall: the flood still starts there", wallAt33, {3, 5}, {3, 3}, {{3, 5}, {3, 4}, {3, 3}}},
        {"start on the free last row", open8, {7, 3}, {3, 3}, {}},
        {"start on the free last column", open8, {3, 7}, {3, 3}, {}},
        {"goal on the last row is seeded", open8, {6, 3}, {7, 3}, {{6, 3}, {7, 3}}},
        {"goal on the last column is seeded", open8, {3, 5}, {3, 7}, {{3, 5}, {3, 6}, {3, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto map = HandMade(c.picture);
        // Both start with stale values: -7 shows whether the length is written even when the
        // search fails, and the old entries show whether the list is touched.
        Route path = OldPath;
        std::int32_t length = -7;
        const bool found = FindPath(*map, path, length, c.from.Row, c.from.Col, c.goal.Row, c.goal.Col);
        if (c.route.empty()) {
            EXPECT_FALSE(found);
            EXPECT_EQ(length, 0);
            EXPECT_EQ(path, OldPath) << "a failed search keeps the old entries";
        } else {
            EXPECT_TRUE(found);
            EXPECT_EQ(path, c.route);
            // Length counts steps, not cells: the route from (3, 4) to (3, 3) has two entries and
            // length 1.
            EXPECT_EQ(length, static_cast<std::int32_t>(c.route.size()) - 1);
        }
        // The flood starts at the goal, so a start it reached holds the route's length and one it
        // did not reach holds -1. The goal holds 0 either way, even as a wall or on the last row.
        EXPECT_EQ(map->PathGrid[c.from.Row][c.from.Col].Dist, found ? length : -1);
        EXPECT_EQ(map->PathGrid[c.goal.Row][c.goal.Col].Dist, 0);
    }
}

// A walker's search: rises it cannot climb are no way, its own wall cell is a way out.
TEST_F(PathFindTest, WalkerSkipsRisesItCannotClimbAndLeavesAWallCell) {
    struct WalkerCase {
        const char* what;
        float height;  // of tile (3, 4)
        bool wallStart;
        TCell from, goal;
        std::int32_t length;  // -1: no route
    };
    // The limit itself is too much: at 119.5 the direct two steps through (3, 4) give way to four
    // by row 2, while 119.4 is climbed. The drop of 500 is taken because rises count in walking
    // direction, although the flood crosses that edge the other way, from goal to start.
    const WalkerCase cases[] = {
        {"a rise of the limit is gone round", 119.5f, false, {3, 3}, {3, 5}, 4},
        {"just under the limit is climbed", 119.4f, false, {3, 3}, {3, 5}, 2},
        {"stepping down any height is taken", 500, false, {3, 4}, {3, 2}, 2},
        {"a wall start with the flag", 0, true, {4, 4}, {1, 1}, 6},
        {"a wall start without it", 0, false, {4, 4}, {1, 1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture = open8;
        // The wall serves the last two cases: leaving it with the flag set takes 3 rows plus 3
        // columns to (1, 1), so 6 steps.
        picture[4][4] = '#';
        const auto map = HandMade(picture);
        map->Tiles[3][4]->SetHeight(c.height);
        Route path;
        std::int32_t length = 0;
        const bool found =
            FindPath(*map, path, length, c.from.Row, c.from.Col, c.goal.Row, c.goal.Col, TWalker{119.5f, c.wallStart});
        EXPECT_EQ(found, c.length >= 0);
        if (found) {
            EXPECT_EQ(length, c.length);
            for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                const float rise = map->Tiles[path[k + 1].Row][path[k + 1].Col]->Height -
                                   map->Tiles[path[k].Row][path[k].Col]->Height;
                EXPECT_LT(rise, 119.5f) << "step " << k;
            }
        }
    }
}

// On open ground the layers are diamonds around the goal; check the whole path grid.
TEST_F(PathFindTest, FloodLabelsWholeLayersUpToTheStartOnly) {
    const TCell goal{3, 3};
    // Deeper than any layer of an 8 by 8 grid, so the whole reachable area counts as labelled. It
    // marks the starts on the last row or column, which the flood does not reach.
    const int unlimited = 1000;
    const std::pair<TCell, int> cases[] = {{{3, 3}, 0}, {{3, 5}, 2}, {{0, 0}, 6}, {{7, 7}, unlimited}, {{0, 7}, unlimited}};
    for (const auto& [from, deepest] : cases) {
        SCOPED_TRACE(::testing::PrintToString(from));
        const auto map = HandMade(open8);
        for (int r = 0; r <= 7; ++r) {
            // Junk that tells the fields apart: Dist must be reset to -1 wherever no label lands,
            // while the From fields must survive in the goal and in cells without a label.
            for (int c = 0; c <= 7; ++c) map->PathGrid[r][c] = {42, -5, -9};
        }
        Route path;
        std::int32_t length = 0;
        const bool found = FindPath(*map, path, length, from.Row, from.Col, goal.Row, goal.Col);
        EXPECT_EQ(found, deepest != unlimited);
        for (int r = 0; r <= 7; ++r) {
            for (int c = 0; c <= 7; ++c) {
                // With no walls the distance is rows plus columns: (0, 0) lies 3 + 3 = 6 from the
                // goal, so a search from there labels layers 0 to 6.
                const int layer = std::abs(r - goal.Row) + std::abs(c - goal.Col);
                // The start's own layer is completed: a search from (3, 5) still labels (5, 3) and
                // (1, 3), both 2 away.
                const bool labelled = r < 7 && c < 7 && layer <= deepest;
                const TPathCell& cell = map->PathGrid[r][c];
                EXPECT_EQ(cell.Dist, labelled ? layer : -1) << r << "," << c;
                // First neighbour one nearer in scan order: above, left, right, below.
                TCell want{-5, -9};
                if (labelled && layer > 0) {
                    // (5, 5) links up to (4, 5), but (1, 5) links left to (1, 4): the cell above
                    // is nearer only when the cell itself lies below the goal.
                    want = r > goal.Row ? TCell{r - 1, c}
                           : c > goal.Col ? TCell{r, c - 1}
                           : c < goal.Col ? TCell{r, c + 1}
                                          : TCell{r + 1, c};
                }
                const TCell got{cell.FromRow, cell.FromCol};
                EXPECT_EQ(got, want) << r << "," << c << ": untouched unless labelled";
            }
        }
    }
}

TEST_F(PathFindTest, ShortRouteAfterALongOneLeavesOnlyItsOwnEntries) {
    // Four corridors of 8 cells joined by 3 gaps make 35 cells, and so 34 steps from bottom left
    // to top left.
    const auto map = HandMade({"##########", "#........#", "########.#", "#........#", "#.########",
                               "#........#", "########.#", "#........#", "##########", "##########"});
    Route path;
    std::int32_t length = 0;
    ASSERT_TRUE(FindPath(*map, path, length, 7, 1, 1, 1));
    EXPECT_EQ(length, 34) << "the whole serpentine";
    EXPECT_EQ(path.size(), 35u);
    // The same list now holds 35 entries and must shrink to 2; leftovers would make the final
    // comparison fail.
    ASSERT_TRUE(FindPath(*map, path, length, 7, 2, 7, 1));
    EXPECT_EQ(length, 1);
    EXPECT_EQ(path, (Route{{7, 2}, {7, 1}}));
}

// The fast search and the scan on one maze, each with its own path grid and path list, both
// starting from the same junk so that a stray or missing write shows.
class Twin {
public:
    // Keeps a reference to the maze, which must therefore outlive the twin. rows_ and cols_ are
    // last indices, and they are declared before the grids because the grids' sizes are computed
    // from them.
    Twin(const Grid2D<bool>& maze, std::mt19937& rng)
        : maze_(maze), rows_(maze.RowCount() - 1), cols_(maze.ColCount() - 1), fast_(rows_ + 1, cols_ + 1),
          scan_(rows_ + 1, cols_ + 1) {
        for (int r = 0; r <= rows_; ++r) {
            for (int c = 0; c <= cols_; ++c) {
                // Dist junk runs from -2 to 47 and so can pass for a real layer or for -1; the
                // From values name the cell they were put in, far outside any maze used here.
                fast_[r][c] = scan_[r][c] = {static_cast<std::int32_t>(rng() % 50) - 2, 10000 + r, 20000 + c};
            }
        }
        fastPath_.resize(rng() % 40);
        for (auto& cell : fastPath_) cell = {static_cast<std::int32_t>(rng() % 99), static_cast<std::int32_t>(rng() % 99)};
        scanPath_ = fastPath_;
    }

    ::testing::AssertionResult Search(TCell from, TCell goal) {
        // The scan writes 0 or more, so a fast search that left its length at -3 would be caught.
        std::int32_t fastLength = -3, scanLength = -3;
        const bool fastFound = FindPath(maze_, fast_, rows_, cols_, fastPath_, fastLength, from.Row, from.Col,
                                        goal.Row, goal.Col);
        const bool scanFound = FindPathByScan(maze_, scan_, rows_, cols_, scanPath_, scanLength, from.Row,
                                              from.Col, goal.Row, goal.Col);
        auto failure = [&] {
            return ::testing::AssertionFailure() << rows_ + 1 << " x " << cols_ + 1 << " maze, from " << from
                                                 << " to " << goal << ": ";
        };
        if (fastFound != scanFound) return failure() << "found " << fastFound << ", the scan " << scanFound;
        if (fastLength != scanLength) return failure() << "length " << fastLength << ", the scan " << scanLength;
        if (fastPath_ != scanPath_) {
            return failure() << "path " << ::testing::PrintToString(fastPath_) << ", the scan "
                             << ::testing::PrintToString(scanPath_);
        }
        for (int r = 0; r <= rows_; ++r) {
            for (int c = 0; c <= cols_; ++c) {
                const TPathCell& a = fast_[r][c];
                const TPathCell& b = scan_[r][c];
                if (a.Dist != b.Dist || a.FromRow != b.FromRow || a.FromCol != b.FromCol) {
                    return failure() << "cell " << TCell{r, c} << " holds " << a.Dist << " from "
                                     << TCell{a.FromRow, a.FromCol} << ", the scan " << b.Dist << " from "
                                     << TCell{b.FromRow, b.FromCol};
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    const Grid2D<bool>& maze_;
    const int rows_;
    const int cols_;
    Grid2D<TPathCell> fast_;
    Grid2D<TPathCell> scan_;
    Route fastPath_;
    Route scanPath_;
};

// Any cell, but often the awkward ones: the last row or column, the goal itself or next to it.
class CellPicker {
public:
    CellPicker(std::mt19937& rng, int rows, int cols) : rng_(rng), rows_(rows), cols_(cols) {}

    TCell Goal() {
        // One draw in ten forces the last row and one the last column, where a goal can be seeded
        // but a start is not reached unless it is the goal itself.
        switch (rng_() % 10) {
            case 0: return {rows_, Below(cols_ + 1)};
            case 1: return {Below(rows_ + 1), cols_};
            default: return Any();
        }
    }
    TCell Start(TCell goal) {
        switch (rng_() % 10) {
            case 0: return goal;
            case 1: {
                const int k = Below(4);
                const int dr[4] = {1, 0, -1, 0};
                const int dc[4] = {0, 1, 0, -1};
                // At an edge the clamp turns the step into no step: goal (0, 3) moved up stays (0,
                // 3), so the start can be the goal here too.
                return {std::clamp(goal.Row + dr[k], 0, rows_), std::clamp(goal.Col + dc[k], 0, cols_)};
            }
            case 2: return rng_() % 2 ? TCell{rows_, Below(cols_ + 1)} : TCell{Below(rows_ + 1), cols_};
            default: return Any();
        }
    }

private:
    // n must be above 0. The remainder is taken unsigned, so the result is 0 to n - 1.
    int Below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    // Braces evaluate left to right, so the row is drawn before the column and the sequence is the
    // same with every compiler. The cell may be a wall.
    TCell Any() { return {Below(rows_ + 1), Below(cols_ + 1)}; }

    std::mt19937& rng_;
    const int rows_;
    const int cols_;
};

TEST_F(PathFindTest, MatchesTheScanOnRandomMazes) {
    // A fixed seed repeats the same mazes from run to run; only bernoulli_distribution may turn
    // the engine's numbers into different walls in another standard library.
    std::mt19937 rng(20261219);
    for (int n = 0; n < 3000; ++n) {
        // These are last indices, 5 to 39, so the mazes measure 6 to 40 cells a side.
        const int rows = 5 + static_cast<int>(rng() % 35);
        const int cols = 5 + static_cast<int>(rng() % 35);
        const double density = 0.6 * static_cast<double>(rng() % 1001) / 1000.0;
        const bool border = rng() % 2 == 0;
        Grid2D<bool> maze(rows + 1, cols + 1);
        std::bernoulli_distribution wall(density);
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= cols; ++c) {
                // The wall is drawn before the border test, so that a border does not shift the
                // random sequence.
                maze[r][c] = wall(rng) || (border && (r == 0 || c == 0 || r == rows || c == cols));
            }
        }
        Twin twin(maze, rng);
        CellPicker pick(rng, rows, cols);
        // The path grid and path list carry over from one search to the next, as in the game.
        for (int k = 0; k < 5; ++k) {
            const TCell goal = pick.Goal();
            const TCell from = pick.Start(goal);
            ASSERT_TRUE(twin.Search(from, goal)) << "maze " << n << ", search " << k;
        }
    }
}

// Copies a map's maze into a bare grid.
Grid2D<bool> MazeOf(const TMap& map) {
    Grid2D<bool> maze(map.Rows + 1, map.Cols + 1);
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) maze[r][c] = map.Maze[r][c];
    }
    return maze;
}

TEST_F(PathFindTest, MatchesTheScanOnGeneratedTerrain) {
    std::mt19937 rng(7);
    for (const std::uint32_t seed : {1u, 2u, 99u, 4096u, 20261219u}) {
        SetRandSeed(seed);
        const TMap map(30, 30);
        // Named rather than passed as a temporary, because Twin keeps a reference to it.
        const Grid2D<bool> maze = MazeOf(map);
        Twin twin(maze, rng);
        CellPicker pick(rng, map.Rows, map.Cols);
        for (int k = 0; k < 400; ++k) {
            const TCell goal = pick.Goal();
            ASSERT_TRUE(twin.Search(pick.Start(goal), goal)) << "seed " << seed << ", search " << k;
        }
    }
}

// Every pair of free cells of one generated map, through the map's own path grid. The scan's
// passes do not depend on the start, which only decides after which pass it stops: so the scan to
// a start at depth D is its exhausted flood cut after layer D, and one scan per goal serves all
// starts.
class FloodCut {
public:
    FloodCut(const Grid2D<bool>& maze, TCell goal)
        : rows_(maze.RowCount() - 1), cols_(maze.ColCount() - 1), full_(rows_ + 1, cols_ + 1) {
        Route path;
        std::int32_t length = 0;
        // Cell (0, 0) is border wall, so the scan runs dry.
        EXPECT_FALSE(FindPathByScan(maze, full_, rows_, cols_, path, length, 0, 0, goal.Row, goal.Col));
    }

    // Whether a search from `from` left what the scan leaves; `oldPath` is the path list before it.
    // Sentinel is what every From field held before it.
    ::testing::AssertionResult Matches(const Grid2D<TPathCell>& grid, TCell from, bool found, std::int32_t length,
                                       const Route& path, const Route& oldPath, TCell sentinel) const {
        // The start's layer in the full flood is both the expected length and the depth to cut at;
        // -1 means that no route exists.
        const std::int32_t depth = full_[from.Row][from.Col].Dist;
        if (found != (depth >= 0)) return ::testing::AssertionFailure() << "found " << found;
        if (length != (found ? depth : 0)) return ::testing::AssertionFailure() << "length " << length;
        if (found) {
            // Size first: the walk below compares only the entries that are there, so a path cut
            // short would pass it.
            if (path.size() != static_cast<std::size_t>(depth) + 1) {
                return ::testing::AssertionFailure() << path.size() << " entries";
            }
            TCell cell = from;
            for (const TCell entry : path) {
                if (entry != cell) return ::testing::AssertionFailure() << "path " << ::testing::PrintToString(path);
                // After the last entry this reads the goal's link, which means nothing, but the
                // loop ends before it is used.
                cell = {full_[cell.Row][cell.Col].FromRow, full_[cell.Row][cell.Col].FromCol};
            }
        } else if (path != oldPath) {
            return ::testing::AssertionFailure() << "path changed to " << ::testing::PrintToString(path);
        }
        // A failed search has nothing to cut: it must have labelled what the full flood labelled.
        const std::int32_t deepest = found ? depth : std::numeric_limits<std::int32_t>::max();
        for (int r = 0; r <= rows_; ++r) {
            const TPathCell* const want = full_[r];
            const TPathCell* const got = grid[r];
            for (int c = 0; c <= cols_; ++c) {
                const bool labelled = want[c].Dist >= 0 && want[c].Dist <= deepest;
                // The goal is labelled 0 but came from nowhere, so its From fields must still hold
                // the sentinel.
                const bool linked = labelled && want[c].Dist > 0;
                if (got[c].Dist != (labelled ? want[c].Dist : -1) ||
                    got[c].FromRow != (linked ? want[c].FromRow : sentinel.Row) ||
                    got[c].FromCol != (linked ? want[c].FromCol : sentinel.Col)) {
                    return ::testing::AssertionFailure() << "cell " << TCell{r, c} << " holds " << got[c].Dist
                                                         << " from " << TCell{got[c].FromRow, got[c].FromCol};
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    const int rows_;
    const int cols_;
    Grid2D<TPathCell> full_;
};

// Some 370 000 searches: split by goal so that ctest can spread them over several cores.
class PathFindAllPairsTest : public ::testing::TestWithParam<int> {
protected:
    StandInModels models;
};
constexpr int AllPairsShares = 4;

TEST_P(PathFindAllPairsTest, MatchesTheScanForAllPairsOfAGeneratedMap) {
    // Seeding before the map is built gives each share the same terrain; otherwise the shares
    // would split different lists of goals.
    SetRandSeed(20261219);
    TMap map(30, 30);
    const Grid2D<bool> maze = MazeOf(map);
    Route free;
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            if (!maze[r][c]) free.push_back({r, c});
        }
    }
    const TCell sentinel{-5, -9};
    Route path = OldPath;
    // Goals are dealt out in turn: share 1 takes entries 1, 5, 9 and so on, so the four shares
    // cover the list without overlap.
    for (std::size_t g = static_cast<std::size_t>(GetParam()); g < free.size(); g += AllPairsShares) {
        const TCell goal = free[g];
        const FloodCut scan(maze, goal);
        for (const TCell from : free) {
            // Links from the previous search would look like stray writes, so they are wiped each
            // time. Dist is left as it is, since the search must reset it itself.
            for (int r = 0; r <= map.Rows; ++r) {
                for (int c = 0; c <= map.Cols; ++c) {
                    map.PathGrid[r][c].FromRow = sentinel.Row;
                    map.PathGrid[r][c].FromCol = sentinel.Col;
                }
            }
            const Route oldPath = path;
            std::int32_t length = -1;
            const bool found = FindPath(map, path, length, from.Row, from.Col, goal.Row, goal.Col);
            ASSERT_TRUE(scan.Matches(map.PathGrid, from, found, length, path, oldPath, sentinel))
                << "from " << from << " to " << goal;
        }
    }
}
// Range leaves out its upper end, so the shares are 0 to 3, the offsets at which the goal loop
// starts.
INSTANTIATE_TEST_SUITE_P(GoalShares, PathFindAllPairsTest, ::testing::Range(0, AllPairsShares));

}  // namespace
