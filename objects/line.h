#pragma once
// TVLLine: a line between two diagonal corners of its bounds, with optional heads at either end
// (the kinds otLine and otArrow; the object carries otLine).
//
// The bounds are the rectangle of the two end points grown by a 5 mm margin on every side, so the
// end points lie 5 mm inside the corners LineDirection names. Two ways of setting the bounds are
// kept apart: SetEndPointRect takes the rectangle of the end points (a drawing drag), and
// SetBoundsFromRect the object's own bounds (aligning, group resizes), which never adds the margin
// again.
#include "objects/graphic.h"
#include "print/vlpobjects.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <utility>

// The margin between the end points and the bounds, in mm.
inline constexpr long double kLineMarginMm = 5.0L;

// The direction of a rectangle whose left-top is the start point and right-bottom the end point
// (not normalised): ties go to the earlier of ldLTRB, ldLBRT, ldRBLT, ldRTLB.
namespace objects {
TLineDirection DirectionOfRect(const platform::GdiRect& r);

// The start and end points of a line in direction within r, inset by margin (r may be turned
// over; the inset follows r's own left, top, right and bottom). ldNone gives (-1, -1) twice.
std::pair<QPoint, QPoint> LineEndPoints(const platform::GdiRect& r, TLineDirection direction, int margin);

// A head style byte as drawn: bytes past asEllipse draw no head.
TArrowStyle ArrowStyleOf(std::uint8_t style);
} // namespace objects

struct TLinePointMm {
    long double X = 0;
    long double Y = 0;
    bool operator==(const TLinePointMm&) const = default;
};

class TVLLine : public TVLGraphic {
public:
    explicit TVLLine(TVLObjectHost* designer);

    // Read and written directly. A byte past ldNone counts as ldNone (not placed).
    std::uint8_t LineDirection = ldNone;
    // TArrowStyle bytes and head sizes in mm (sizes that are not finite or negative draw as 0).
    std::uint8_t StartArrowStyle = asNone;
    long double StartArrowSize = 1.0L;
    std::uint8_t EndArrowStyle = asNone;
    long double EndArrowSize = 1.0L;
    // The tip and the two barbs of the head painted last (designer client pixels).
    std::array<QPoint, 3> ArrowPoints{};

    TLineDirection Direction() const;
    bool HasHeads() const;
    // Stores the four head values and repaints.
    void SetArrows(std::uint8_t startStyle, std::uint8_t endStyle, long double startSize,
                   long double endSize);
    // "선 등록정보", or "화살표 등록정보" for a line with a head.
    QString PropertyDialogCaption() const;

    // The margin in pixels at the object's zoom.
    int Margin() const { return MmToPx(kLineMarginMm); }
    // The end points in designer client pixels.
    std::pair<QPoint, QPoint> EndPoints() const;
    // The end points in mm relative to the object's left-top corner.
    std::pair<TLinePointMm, TLinePointMm> EndPointsMm() const;

    // A drawing drag from the start point (left, top) to the end point (right, bottom): an unplaced
    // line takes its direction from it; the bounds become the end points' rectangle grown by the
    // margin.
    void SetEndPointRect(const platform::GdiRect& r);

    void Paint(platform::GdiCanvas& canvas) override;
    // Within px(half the pen) + 4 of the line between the end points.
    bool HitTest(int x, int y) const override;
    // The object's own bounds. A line that was never placed takes r as its drawing drag.
    void SetBoundsFromRect(const platform::GdiRect& r) override;
    bool Execute(int action) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    // The bounds less the margin.
    TObjectRect GetObjectRect() const override;
    // The dotted line between the end points of r inset by the margin.
    void DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const override;
    // With Shift down, only the larger displacement from the drag start is kept (equal ones keep
    // the horizontal).
    void ConstrainShift(int& x, int& y) override;
    void BeginResize(int x, int y, THandlePosition handle) override;
    // The end points follow the handle; crossing the opposite edge mirrors the direction.
    void EndResize(int x, int y) override;
    bool IntersectsRect(const platform::GdiRect& r, bool partial) const override;
    // Refused when the line would become shorter than nothing (bounds below the two margins).
    bool ResizeBy(int dw, int dh) override;
    // The end points on the label's corners.
    void FitToLabel() override;

private:
    void DrawHead(platform::GdiCanvas& canvas, std::uint8_t style, QPoint tip, QPoint other,
                  long double sizeMm);
};
