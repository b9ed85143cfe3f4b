// The path search against the pass-by-pass scan it replaces, on the game's map and on big mazes.
#include "bench/AllocationCounter.h"
#include "creatures/u_PathFind.h"
#include "terrain/u_Map.h"
#include "tests/creatures/PathFindOracle.h"
#include "utils/Random.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using Search = bool (*)(const Grid2D<bool>&, Grid2D<TPathCell>&, int, int, std::vector<TCell>&, std::int32_t&,
                        int, int, int, int);

// A maze with one long route to time: from the cell farthest from the goal.
struct Course {
    // True marks a wall, false a free cell.
    Grid2D<bool> Maze;
    // The searches' working grid, sized in PickLongRoute. Run passes it to search after search
    // without clearing it, so each one starts on the labels the last one left.
    Grid2D<TPathCell> PathGrid;
    TCell From;
    // A negative row means not chosen yet, which is what lets PickLongRoute pick one.
    TCell Goal;
};

// Picks the start farthest from Goal, the first free cell.
void PickLongRoute(Course& course) {
    // The last valid indices, not the counts: the loops run to them inclusively, and the searches
    // take them in this form.
    const int rows = course.Maze.RowCount() - 1;
    const int cols = course.Maze.ColCount() - 1;
    course.PathGrid.Resize(rows + 1, cols + 1);
    // The break leaves only the inner loop; the test on Goal.Row ends the outer one.
    for (int r = 0; r <= rows && course.Goal.Row < 0; ++r) {
        for (int c = 0; c <= cols; ++c) {
            if (!course.Maze[r][c]) {
                course.Goal = {r, c};
                break;
            }
        }
    }
    std::vector<TCell> path;
    std::int32_t length = 0;
    // (0, 0) is a wall: the flood runs dry and labels the goal's whole region.
    benchmark::DoNotOptimize(FindPath(course.Maze, course.PathGrid, rows, cols, path, length, 0, 0,
                                      course.Goal.Row, course.Goal.Col));
    // Starting at the goal gives the comparison a labelled cell. The strict test keeps the first
    // of equally far cells in row order, so the same labels give the same start.
    course.From = course.Goal;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            if (course.PathGrid[r][c].Dist > course.PathGrid[course.From.Row][course.From.Col].Dist) course.From = {r, c};
        }
    }
}

// The game's map of seed 20261219.
Course GeneratedCourse() {
    // The seed has to be set before the map is built for the layout to repeat between runs.
    SetRandSeed(20261219);
    const TMap map(30, 30);
    // One more than Rows and Cols, since both are themselves valid indices of the map.
    Course course{Grid2D<bool>(map.Rows + 1, map.Cols + 1), {}, {}, {-1, -1}};
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) course.Maze[r][c] = map.Maze[r][c];
    }
    PickLongRoute(course);
    return course;
}

// A perfect maze carved by a depth-first walk over the odd cells of an n x n grid: a single
// winding way between any two cells.
Course MazeCourse(int n) {
    Course course{Grid2D<bool>(n, n), {}, {}, {-1, -1}};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) course.Maze[r][c] = true;
    }
    // Seeded by the size, so both searches are timed on the same maze for a given n.
    std::mt19937 rng(static_cast<std::uint32_t>(n));
    std::vector<TCell> trail{{1, 1}};
    course.Maze[1][1] = false;
    const int dr[4] = {1, 0, -1, 0};
    const int dc[4] = {0, 1, 0, -1};
    while (!trail.empty()) {
        const TCell cell = trail.back();
        TCell options[4];
        unsigned count = 0;
        for (int k = 0; k < 4; ++k) {
            // Two cells at a time from (1, 1) keeps to odd coordinates. For n = 64 the limit of 62
            // makes 61 the last one reached, and the border, (0, 0) included, stays wall as
            // PickLongRoute needs.
            const TCell next{cell.Row + 2 * dr[k], cell.Col + 2 * dc[k]};
            if (next.Row >= 1 && next.Row <= n - 2 && next.Col >= 1 && next.Col <= n - 2 &&
                course.Maze[next.Row][next.Col]) {
                options[count++] = next;
            }
        }
        if (count == 0) {
            // A dead end: step back to the cell before, which may still have walled neighbours.
            // The carving ends once the trail has unwound past (1, 1).
            trail.pop_back();
            continue;
        }
        const TCell next = options[rng() % count];
        // Opens the wall between the two: from (1, 1) to (3, 1) that is (2, 1). Only cells still
        // walled are joined, so no loop can form.
        course.Maze[(cell.Row + next.Row) / 2][(cell.Col + next.Col) / 2] = false;
        course.Maze[next.Row][next.Col] = false;
        trail.push_back(next);
    }
    PickLongRoute(course);
    return course;
}

void Run(benchmark::State& state, Course& course, Search search) {
    const int rows = course.Maze.RowCount() - 1;
    const int cols = course.Maze.ColCount() - 1;
    std::vector<TCell> path;
    std::int32_t length = 0;
    // An untimed first search lets the path vector grow, so that its first growth is not counted
    // below.
    benchmark::DoNotOptimize(search(course.Maze, course.PathGrid, rows, cols, path, length, course.From.Row,
                                    course.From.Col, course.Goal.Row, course.Goal.Col));
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(search(course.Maze, course.PathGrid, rows, cols, path, length,
                                        course.From.Row, course.From.Col, course.Goal.Row, course.Goal.Col));
        benchmark::DoNotOptimize(path.data());
    }
    // The total over all iterations, not a figure per search.
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
    state.counters["steps"] = length;
}

// The course is built before Run enters the timed loop, so its cost stays out of the figures.
void BM_FindPath_Generated(benchmark::State& state) {
    Course course = GeneratedCourse();
    Run(state, course, FindPath);
}
void BM_FindPathByScan_Generated(benchmark::State& state) {
    Course course = GeneratedCourse();
    Run(state, course, FindPathByScan);
}
void BM_FindPath_Maze(benchmark::State& state) {
    Course course = MazeCourse(static_cast<int>(state.range(0)));
    Run(state, course, FindPath);
}
void BM_FindPathByScan_Maze(benchmark::State& state) {
    Course course = MazeCourse(static_cast<int>(state.range(0)));
    Run(state, course, FindPathByScan);
}

BENCHMARK(BM_FindPath_Generated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathByScan_Generated)->Unit(benchmark::kMicrosecond);
// The argument is the side n of the grid: 64 gives 31 x 31 odd cells, 256 gives 127 x 127.
BENCHMARK(BM_FindPath_Maze)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathByScan_Maze)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
