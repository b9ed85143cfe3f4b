// A rows x columns array indexed [row][column], value-initialised (zero, false, null) when sized.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>

// Cells lie row after row in one block, which the grid owns alone, so it can be moved but not
// copied.
template <class T>
class Grid2D {
public:
    Grid2D() = default;
    Grid2D(int rows, int cols) { Resize(rows, cols); }

    // Drops the old contents.
    void Resize(int rows, int cols) {
        rows_ = rows;
        cols_ = cols;
        cells_ = std::make_unique<T[]>(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    }

    [[nodiscard]] int RowCount() const { return rows_; }
    [[nodiscard]] int ColCount() const { return cols_; }

    // The column index is the caller's to keep below ColCount(). In a 3 x 5 grid [2][4] is cell
    // 14, the last. Resize invalidates the pointer.
    [[nodiscard]] T* operator[](int row) {
        assert(row >= 0 && row < rows_);
        return &cells_[static_cast<std::size_t>(row) * cols_];
    }
    [[nodiscard]] const T* operator[](int row) const {
        assert(row >= 0 && row < rows_);
        return &cells_[static_cast<std::size_t>(row) * cols_];
    }

private:
    int rows_ = 0;
    int cols_ = 0;
    std::unique_ptr<T[]> cells_;
};
