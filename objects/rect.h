#pragma once
// TVLRect: a rectangle, drawn with rounded corners as soon as either corner radius is not 0
// (the kinds otRect and otRoundRect; the object carries otRect).
#include "objects/graphic.h"

class TVLRect : public TVLGraphic {
public:
    explicit TVLRect(TVLObjectHost* designer);

    // Corner radii in mm, read and written directly (no repaint). Values that are not finite or
    // negative draw as 0.
    long double RoundWidth = 0;
    long double RoundHeight = 0;

    // Drawn with rounded corners.
    bool IsRounded() const;
    // The corner ellipse at the object's zoom: 2 x px(radius) each way.
    QSize CornerEllipse() const;
    // "사각형 등록정보", or "둥근사각형 등록정보" when both radii are above 0 (the dialog then
    // shows its corner page).
    QString PropertyDialogCaption() const;

    void Paint(platform::GdiCanvas& canvas) override;
    // Within 4 px of the outline for a clear brush, anywhere inside (and 4 px around) otherwise.
    bool HitTest(int x, int y) const override;
    bool Execute(int action) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    // A rounded rectangle prints with the corner ellipse the screen shows (twice the radii).
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    void DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const override;
    bool IntersectsRect(const platform::GdiRect& r, bool partial) const override;
};
