#pragma once
// The maze of the maze maker: a perfect maze grown by a depth-first walk from the top-left cell,
// reproducible from a 32-bit seed, drawn with its walls and the path from the start to the
// bottom-right cell.
#include "platform/gdicolor.h"

#include <cstdint>
#include <vector>

class QPainter;

namespace app {

// The maze's own generator, so a seed gives the same maze on every machine.
class MazeRandom {
public:
    void SetSeed(std::uint32_t seed) { x_ = seed; }
    std::uint32_t State() const { return x_; }
    // A whole number in 0 .. n - 1 (0 for n <= 0).
    int Random(int n);

private:
    std::uint32_t x_ = 0;
};

// Bit 0 of a cell: open to the right neighbour; bit 1: open to the one below.
inline constexpr std::uint8_t kMazeOpenRight = 1;
inline constexpr std::uint8_t kMazeOpenDown = 2;

class MazeGrid {
public:
    MazeGrid(int columns, int rows);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    std::uint8_t Cell(int x, int y) const { return cells_[static_cast<std::size_t>(y) * columns_ + x]; }
    const std::vector<std::uint8_t>& Cells() const { return cells_; }

    bool CellInBounds(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }
    bool CellVisited(int x, int y) const;
    // Opens the wall between two orthogonal neighbours; false (and nothing changes) for any other pair.
    bool ConnectCells(int x1, int y1, int x2, int y2);

private:
    std::uint8_t& at(int x, int y) { return cells_[static_cast<std::size_t>(y) * columns_ + x]; }
    int columns_;
    int rows_;
    std::vector<std::uint8_t> cells_;
};

// The largest number of cells along a side the maze maker offers.
inline constexpr int kMazeMaxCells = 2000;

// Grows the maze of Columns x Rows cells from Seed into a Width x Height area at (Left, Top) and
// draws it: the path when ShowPath (as a line for PathStyle 0, as filled cells for 1; rainbow
// coloured unless OneColour), else two red marks on the start and end; then the walls. Gives the
// number of cells on the path. Cells are at least two pixels wide: more columns or rows than fit are
// reduced. grid, when given, receives the cells.
int DrawMaze(QPainter& canvas, int Width, int Height, int Columns, int Rows, int Left, int Top,
             std::uint32_t Seed, bool ShowPath, int PathStyle, bool OneColour, platform::TColor PathColour,
             MazeGrid* grid = nullptr);

} // namespace app
