/*
 * Grows and draws a perfect maze. DrawMaze carves passages with a depth-first walk from the
 * top-left cell. It records opened walls in a MazeGrid and picks among free neighbours with
 * MazeRandom, so a seed fixes the maze. PathPainter gets the start-to-end path backwards, as the
 * walk backs out of the bottom-right cell. Walls are drawn last, over the path.
 */
#include "app/mazelibrary.h"

#include "app/spectra.h"
#include "platform/rounding.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>

namespace app {

// One linear congruential step is taken even when n <= 0, and the result is the high 32 bits of
// state times n. A state of 0x80000000 with n = 4 gives 2. Any extra or skipped call shifts every
// later draw and so changes the maze for a seed.
int MazeRandom::Random(int n) {
    x_ = x_ * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<std::uint64_t>(x_) * static_cast<std::uint64_t>(n)) >> 32);
}

MazeGrid::MazeGrid(int columns, int rows)
    : columns_(std::max(1, columns)), rows_(std::max(1, rows)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

// ConnectCells records a passage only on the upper or left cell. A cell therefore counts as
// visited if its own bits are set or if the cell above or to the left opened into it. Off-grid
// positions count as visited, which keeps the walk inside.
bool MazeGrid::CellVisited(int x, int y) const {
    if (!CellInBounds(x, y)) return true;
    if (Cell(x, y) != 0) return true;
    if (y > 0 && (Cell(x, y - 1) & kMazeOpenDown)) return true;
    return x > 0 && (Cell(x - 1, y) & kMazeOpenRight);
}

bool MazeGrid::ConnectCells(int x1, int y1, int x2, int y2) {
    if (!CellInBounds(x1, y1) || !CellInBounds(x2, y2)) return false;
    if (x1 == x2 && (y2 - y1 == 1 || y1 - y2 == 1)) {
        at(x1, std::min(y1, y2)) |= kMazeOpenDown;
        return true;
    }
    if (y1 == y2 && (x2 - x1 == 1 || x1 - x2 == 1)) {
        at(std::min(x1, x2), y1) |= kMazeOpenRight;
        return true;
    }
    return false;
}

namespace {

struct CellPos {
    int x = 0;
    int y = 0;
};

// Draws the path cell by cell as the walk backs out of it, from the end back to the start.
class PathPainter {
public:
    PathPainter(QPainter& canvas, int cw, int ch, int left, int top, int style, bool oneColour,
                platform::TColor colour)
        : canvas_(canvas), cw_(cw), ch_(ch), left_(left), top_(top), style_(style), oneColour_(oneColour),
          colour_(colour) {}

    // p counts down from length at the end cell. In line style the end cell only sets the pen
    // width (a fifth of the smaller cell side, at least 1) and the first point, and each later
    // cell draws a segment to its own centre. Block style fills every path cell, the end included.
    void Cell(CellPos cell, int p, int length, bool isEnd) {
        const QColor c = platform::toQColor(colourAt(p, length));
        if (style_ == 0) {
            if (isEnd) {
                width_ = std::max(1, platform::Round(static_cast<long double>(std::min(cw_, ch_)) * 2 / 10));
                at_ = centre(cell);
                return;
            }
            lineTo(centre(cell), c);
        } else {
            canvas_.fillRect(cellRect(cell), c);
        }
    }

    void Start(CellPos start, int length) {
        if (style_ == 0) {
            lineTo(centre(start), platform::toQColor(colourAt(0, length)));
            return;
        }
        const platform::TColor startColour = oneColour_ ? colour_ : WavelengthToColor(384);
        canvas_.fillRect(cellRect(start), platform::toQColor(startColour));
    }

private:
    platform::TColor colourAt(int p, int length) const {
        if (oneColour_) return colour_;
        // The wavelength runs from 380 at the start to 780 at the end. With length 40, p = 10
        // gives 480.
        return WavelengthToColor(length > 0 ? double(p) / length * 400.0 + 380.0 : 380.0);
    }
    QPoint centre(CellPos cell) const {
        return {left_ + cell.x * cw_ + cw_ / 2, top_ + cell.y * ch_ + ch_ / 2};
    }
    QRect cellRect(CellPos cell) const { return {left_ + cell.x * cw_, top_ + cell.y * ch_, cw_, ch_}; }
    void lineTo(QPoint to, const QColor& colour) {
        canvas_.setPen(QPen(colour, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        canvas_.drawLine(at_, to);
        at_ = to;
    }

    QPainter& canvas_;
    int cw_, ch_, left_, top_, style_;
    bool oneColour_;
    platform::TColor colour_;
    int width_ = 1;
    QPoint at_;
};

void drawMarks(QPainter& canvas, int cw, int ch, int left, int top, const std::array<CellPos, 2>& cells) {
    canvas.setPen(Qt::red);
    canvas.setBrush(Qt::red);
    for (const CellPos cell : cells) {
        const int x = left + cell.x * cw, y = top + cell.y * ch;
        canvas.drawEllipse(QRect(x + cw * 2 / 10, y + ch * 2 / 10, cw * 6 / 10, ch * 6 / 10));
    }
}

// Each cell draws its right and bottom walls unless that side is open. Inner left and top walls
// come from the neighbours, and the outer border closes the first column and row.
void drawWalls(QPainter& canvas, const MazeGrid& grid, int cw, int ch, int left, int top) {
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRect(left, top, grid.Columns() * cw + 1, grid.Rows() * ch + 1).adjusted(0, 0, -1, -1));
    for (int y = 0; y < grid.Rows(); ++y)
        for (int x = 0; x < grid.Columns(); ++x) {
            const int right = left + (x + 1) * cw, bottom = top + (y + 1) * ch;
            if (!(grid.Cell(x, y) & kMazeOpenRight)) canvas.drawLine(right, bottom - ch, right, bottom);
            if (!(grid.Cell(x, y) & kMazeOpenDown)) canvas.drawLine(right - cw, bottom, right, bottom);
        }
}

} // namespace

int DrawMaze(QPainter& canvas, int Width, int Height, int Columns, int Rows, int Left, int Top,
             std::uint32_t Seed, bool ShowPath, int PathStyle, bool OneColour, platform::TColor PathColour,
             MazeGrid* grid) {
    // Cells narrower than two pixels would draw every wall onto one line.
    const int columns = std::clamp(Columns, 1, std::max(1, Width / 2));
    const int rows = std::clamp(Rows, 1, std::max(1, Height / 2));
    // Width 500 with 30 columns gives 16-pixel cells and a maze only 480 wide. A request for 2000
    // columns is first cut to 250.
    const int cw = std::max(1, Width / columns), ch = std::max(1, Height / rows);
    MazeGrid maze(columns, rows);
    MazeRandom random;
    random.SetSeed(Seed);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    PathPainter path(canvas, cw, ch, Left, Top, PathStyle, OneColour, PathColour);

    const CellPos end{columns - 1, rows - 1};
    std::vector<CellPos> stack;
    stack.reserve(maze.Cells().size());
    CellPos current{0, 0};
    // depth is the stack size, and length is the number of steps from start to end once found.
    // marker is the depth of the next path cell still to draw.
    int depth = 0, length = 0, marker = 0;
    // The walk ends when it backs into the start, and by then every cell has been visited. A
    // one-cell maze runs the body once and returns 1.
    do {
        // Right first without a draw; each further free neighbour replaces the choice on a draw of 0.
        const std::array<CellPos, 4> neighbours{{{current.x + 1, current.y},
                                                 {current.x - 1, current.y},
                                                 {current.x, current.y + 1},
                                                 {current.x, current.y - 1}}};
        std::optional<CellPos> choice;
        int seen = 0;
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
            const CellPos n = neighbours[i];
            if (maze.CellVisited(n.x, n.y)) continue;
            // A free right neighbour costs no draw, but every other free one does, even the first,
            // where Random(1) is 0. With right and down both free, down wins when Random(2) gives
            // 0.
            if (i == 0 || random.Random(seen + 1) == 0) choice = n;
            ++seen;
        }
        if (choice) {
            maze.ConnectCells(current.x, current.y, choice->x, choice->y);
            stack.push_back(current);
            ++depth;
            current = *choice;
        } else if (depth >= 1) {
            const bool isEnd = current.x == end.x && current.y == end.y;
            // At this point the stack is exactly the path, so depth counts its steps. A 2 by 1
            // maze gives 1 and returns 2.
            if (isEnd) length = marker = depth;
            // Side branches stay deeper than marker, and cells backed out before the end is found
            // see marker 0, so only path cells are drawn.
            if (marker >= depth) {
                if (ShowPath) path.Cell(current, marker, length, isEnd);
                --marker;
            }
            current = stack.back();
            stack.pop_back();
            --depth;
        }
    } while (depth > 0);

    // The start is never backed out of inside the loop, so it is painted here, after the rest of
    // the path.
    if (ShowPath)
        path.Start({0, 0}, length);
    else
        drawMarks(canvas, cw, ch, Left, Top, {CellPos{0, 0}, end});
    drawWalls(canvas, maze, cw, ch, Left, Top);
    canvas.restore();
    if (grid) *grid = std::move(maze);
    return length + 1;
}

} // namespace app
