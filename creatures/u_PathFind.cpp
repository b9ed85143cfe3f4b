#include "creatures/u_PathFind.h"

#include <cassert>

// The route must be the one a full-grid scan per layer finds (each pass labels, from every cell of
// the previous layer, its free neighbours; the start is tested between passes), at linear cost:
// - The layers are expanded one after another, each as a list of its cells. A layer is complete
//   before the next one grows, and the start is tested only between layers, so the layer holding
//   the start is labelled whole and nothing beyond it.
// - The scan labels a cell from the first cell of the previous layer in row-then-column order that
//   borders it. Once that layer is complete this is simply the cell's first neighbour, in the
//   order above, left, right, below, whose Dist is one less.
// - The lists need no storage of their own: between its labelling and its expansion a cell's
//   FromRow/FromCol do not yet hold its predecessor, so they hold the next cell of its layer. The
//   predecessor is written when the cell is expanded, or after the flood for the start's layer.

namespace {

// Neighbours in the order they are tried.
constexpr std::int32_t RowStep[4] = {1, 0, -1, 0};
constexpr std::int32_t ColStep[4] = {0, 1, 0, -1};

// The cells of one layer, chained through their From fields.
struct TLayer {
    TCell First{-1, -1};
    TCell Last{-1, -1};
    [[nodiscard]] bool Empty() const { return First.Row < 0; }
};

class TFlood {
public:
    TFlood(const Grid2D<bool>& Maze, Grid2D<TPathCell>& PathGrid, int Rows, int Cols)
        : Maze(Maze), PathGrid(PathGrid), Rows(Rows), Cols(Cols) {}
    // With the tiles' heights, for a walker's search.
    TFlood(const Grid2D<bool>& Maze, Grid2D<TPathCell>& PathGrid, int Rows, int Cols, const Grid2D<TTile*>& Tiles,
           const TWalker& Walker, TCell Start)
        : Maze(Maze), PathGrid(PathGrid), Rows(Rows), Cols(Cols), Tiles(&Tiles), MaxRise(Walker.MaxRise),
          FreeStart(Walker.StartOnWall ? Start : TCell{-1, -1}) {}

    [[nodiscard]] TPathCell& At(TCell Cell) { return PathGrid[Cell.Row][Cell.Col]; }

    // Visit may overwrite the From fields of the cell it is given.
    template <class Visitor>
    void ForEachCell(const TLayer& Layer, Visitor Visit) {
        for (TCell cell = Layer.First;;) {
            const bool last = cell == Layer.Last;
            const TCell next = last ? cell : TCell{At(cell).FromRow, At(cell).FromCol};
            Visit(cell);
            if (last) return;
            cell = next;
        }
    }

    // Labels the free, unlabelled neighbours of Cell with Dist and appends them to Next.
    void Expand(TCell Cell, std::int32_t Dist, TLayer& Next) {
        for (int k = 0; k < 4; ++k) {
            const int nr = Cell.Row + RowStep[k];
            const int nc = Cell.Col + ColStep[k];
            if (nr < 0 || nc < 0 || nr >= Rows || nc >= Cols) continue;
            if (Maze[nr][nc] && !(TCell{nr, nc} == FreeStart)) continue;
            TPathCell& neighbour = PathGrid[nr][nc];
            if (neighbour.Dist != -1 || !CanStep({nr, nc}, Cell)) continue;
            neighbour.Dist = Dist;
            Append(Next, {nr, nc});
        }
    }

    // Needs the previous layer complete. A labelled cell lies inside the strict bounds, so only
    // the rows and columns below it can be missing.
    void SetPredecessor(TCell Cell) {
        TPathCell& cell = At(Cell);
        const std::int32_t previous = cell.Dist - 1;
        const auto leadsOn = [&](TCell to) { return At(to).Dist == previous && CanStep(Cell, to); };
        TCell from{Cell.Row + 1, Cell.Col};
        if (Cell.Row > 0 && leadsOn({Cell.Row - 1, Cell.Col})) {
            from = {Cell.Row - 1, Cell.Col};
        } else if (Cell.Col > 0 && leadsOn({Cell.Row, Cell.Col - 1})) {
            from = {Cell.Row, Cell.Col - 1};
        } else if (leadsOn({Cell.Row, Cell.Col + 1})) {
            from = {Cell.Row, Cell.Col + 1};
        }
        assert(leadsOn(from));
        cell.FromRow = from.Row;
        cell.FromCol = from.Col;
    }

private:
    // Whether the walker can go from one tile to its neighbour; on bare grids always.
    [[nodiscard]] bool CanStep(TCell From, TCell To) const {
        if (!Tiles) return true;
        return (*Tiles)[To.Row][To.Col]->Height - (*Tiles)[From.Row][From.Col]->Height < MaxRise;
    }

    void Append(TLayer& Layer, TCell Cell) {
        if (Layer.Empty()) {
            Layer.First = Cell;
        } else {
            TPathCell& last = At(Layer.Last);
            last.FromRow = Cell.Row;
            last.FromCol = Cell.Col;
        }
        Layer.Last = Cell;
    }

    const Grid2D<bool>& Maze;
    Grid2D<TPathCell>& PathGrid;
    const int Rows;
    const int Cols;
    const Grid2D<TTile*>* Tiles = nullptr;
    const float MaxRise = 0;
    const TCell FreeStart{-1, -1};
};

// The search itself, over whichever flood it is given.
bool Search(TFlood& flood, Grid2D<TPathCell>& PathGrid, int Rows, int Cols, std::vector<TCell>& Path,
            std::int32_t& PathLength, int FromRow, int FromCol, int GoalRow, int GoalCol) {
    assert(PathGrid.RowCount() == Rows + 1 && PathGrid.ColCount() == Cols + 1);
    assert(FromRow >= 0 && FromRow <= Rows && FromCol >= 0 && FromCol <= Cols);
    assert(GoalRow >= 0 && GoalRow <= Rows && GoalCol >= 0 && GoalCol <= Cols);

    PathLength = 0;
    for (int r = 0; r <= Rows; ++r) {
        TPathCell* row = PathGrid[r];
        for (int c = 0; c <= Cols; ++c) row[c].Dist = -1;
    }
    // The goal is seeded even when it is a wall; only cells entered from a neighbour are tested.
    PathGrid[GoalRow][GoalCol].Dist = 0;

    const TPathCell& start = PathGrid[FromRow][FromCol];
    TLayer layer{{GoalRow, GoalCol}, {GoalRow, GoalCol}};
    std::int32_t dist = 0;  // of the cells in layer
    while (start.Dist == -1) {
        TLayer next;
        flood.ForEachCell(layer, [&](TCell cell) {
            // The goal's From fields are never written.
            if (dist > 0) flood.SetPredecessor(cell);
            flood.Expand(cell, dist + 1, next);
        });
        if (next.Empty()) return false;
        layer = next;
        ++dist;
    }
    // The start's layer was labelled but not expanded: its cells still hold the list links.
    if (dist > 0) flood.ForEachCell(layer, [&](TCell cell) { flood.SetPredecessor(cell); });

    const std::int32_t steps = start.Dist;
    Path.resize(static_cast<std::size_t>(steps) + 1);
    TCell cell{FromRow, FromCol};
    for (std::int32_t k = 0; k < steps; ++k) {
        Path[k] = cell;
        const TPathCell& at = flood.At(cell);
        cell = {at.FromRow, at.FromCol};
    }
    Path[steps] = {GoalRow, GoalCol};
    PathLength = steps;
    return true;
}

}  // namespace

bool FindPath(TMap& Map, std::vector<TCell>& Path, std::int32_t& PathLength, int FromRow, int FromCol,
              int GoalRow, int GoalCol, const TWalker& Walker) {
    assert(Map.Tiles.RowCount() == Map.Rows + 1 && Map.Tiles.ColCount() == Map.Cols + 1);
    TFlood flood(Map.Maze, Map.PathGrid, Map.Rows, Map.Cols, Map.Tiles, Walker, {FromRow, FromCol});
    return Search(flood, Map.PathGrid, Map.Rows, Map.Cols, Path, PathLength, FromRow, FromCol, GoalRow, GoalCol);
}

bool FindPath(const Grid2D<bool>& Maze, Grid2D<TPathCell>& PathGrid, int Rows, int Cols,
              std::vector<TCell>& Path, std::int32_t& PathLength, int FromRow, int FromCol, int GoalRow,
              int GoalCol) {
    assert(Maze.RowCount() == Rows + 1 && Maze.ColCount() == Cols + 1);
    TFlood flood(Maze, PathGrid, Rows, Cols);
    return Search(flood, PathGrid, Rows, Cols, Path, PathLength, FromRow, FromCol, GoalRow, GoalCol);
}
