/*
 * Implements the sheet preview that shows where printing starts. Labels walked before
 * FirstLabelPos in the order of prnDirection_ are drawn silver, and a click on a grid cell moves
 * the start there. store() keeps the record and reloads the mixed labels and the picture only when
 * their sources change. SetSheetOrientation turns the record and keeps the portrait values in
 * portrait_ so turning back restores them. Setters repaint through changed() only while updating_
 * is set.
 */
#include "designer/pvsheet.h"

#include "designer/sheetpaint.h"
#include "objects/sheetpicture.h"
#include "platform/gdicanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

using platform::GdiCanvas;
using platform::GdiRect;

using designer::DrawSheetShape;

} // namespace

// Starts at 213x300 with the arrow cursor, which SetAcceptFirstLabelPos switches to a hand.
TVLPvSheet::TVLPvSheet(QWidget* parent) : QWidget(parent) {
    resize(213, 300);
    setCursor(Qt::ArrowCursor);
}

TVLPvSheet::~TVLPvSheet() = default;

void TVLPvSheet::changed() {
    if (updating_) update();
}

// The picture reloads when forced or when the image path or label style changed; the mixed labels
// reparse only when their count or info changed.
void TVLPvSheet::store(const TVLSheetInfo& sheet, bool forcePicture) {
    const bool pictureSource =
        forcePicture || sheet.ImagePath != sheet_.ImagePath || sheet.LabelStyle != sheet_.LabelStyle;
    const bool mixedSource =
        sheet.MixedLabelCnt != sheet_.MixedLabelCnt || sheet.MixedLabelInfo != sheet_.MixedLabelInfo;
    sheet_ = sheet;
    if (mixedSource) mixedLabels_ = sheet::ParseMixedLabels(sheet_.MixedLabelInfo, sheet_.MixedLabelCnt);
    if (pictureSource) loadPicture();
}

void TVLPvSheet::SetSheetInfo(const TVLSheetInfo& sheet) {
    if (sheet == sheet_) return;
    // In landscape the incoming record is turned right to refresh the saved portrait values that
    // turning back restores.
    if (orientation_ == poLandscape) portrait_ = sheet::TurnSheetRight(sheet);
    store(sheet, false);
    changed();
}

void TVLPvSheet::SetMixLBLCnt(std::int32_t count) {
    setMember(&TVLSheetInfo::MixedLabelCnt, count);
}

void TVLPvSheet::SetMixLBLInfo(const TVLMixLBLInfo& info) {
    setMember(&TVLSheetInfo::MixedLabelInfo, info);
}

// The portrait copy takes the position too, so it survives a turn; the signal passes the row (y)
// before the column (x).
void TVLPvSheet::SetFirstLabelPos(QPoint position) {
    if (position == sheet_.FirstLabelPos) return;
    sheet_.FirstLabelPos = position;
    if (portrait_) portrait_->FirstLabelPos = position;
    emit AfterPrintPositionChange(this, position.y(), position.x());
    changed();
}

void TVLPvSheet::SetShadowColor(platform::TColor color) {
    setMember(&TVLSheetInfo::ShadowColor, color);
}

void TVLPvSheet::SetPicture(const objects::TSheetPicture& picture) {
    picture_ = picture;
    changed();
}

void TVLPvSheet::SetAcceptFirstLabelPos(bool accept) {
    acceptFirstLabelPos_ = accept;
    setCursor(accept ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TVLPvSheet::SetColor(platform::TColor color) {
    if (color == color_) return;
    color_ = color;
    changed();
}

void TVLPvSheet::SetUpdating(bool updating) {
    updating_ = updating;
    if (updating_) update();
}

// updating_ is off during SetSheetInfo, so the reset sheet repaints once.
void TVLPvSheet::ResetSheet() {
    TVLSheetInfo s = sheet_;
    sheet::ResetSheetRecord(s);
    const bool was = updating_;
    updating_ = false;
    SetSheetInfo(s);
    updating_ = was;
    changed();
}

// Landscape saves the current record as portrait_ and turns it left. Portrait restores the turned
// values from portrait_ and drops it, or keeps the record when none was saved. The picture is
// reloaded either way.
void TVLPvSheet::SetSheetOrientation(TPrinterOrientation orientation) {
    if (orientation == orientation_) return;
    TVLSheetInfo s = sheet_;
    if (orientation == poLandscape) {
        portrait_ = sheet_;
        s = sheet::TurnSheetLeft(sheet_);
    } else if (portrait_) {
        sheet::RestoreTurnedValues(s, *portrait_);
        portrait_.reset();
    }
    orientation_ = orientation;
    store(s, true);
    changed();
}

// Inserts '_' before the extension of the last path part: "a/b.png" gives "a/b_.png", while "a/b"
// gives "a/b_" and "a/.png" gives "a/.png_".
QString TVLPvSheet::LandscapePicturePath(const QString& imagePath) {
    const QString path = imagePath.trimmed();
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= slash + 1) return path + u'_'; // no extension (a leading dot names no extension)
    return path.left(dot) + u'_' + path.mid(dot);
}

// Cleared first, so a sheet that is not an image sheet has no picture. Landscape tries the
// underscore-named file and falls back to the plain path when that reads empty.
void TVLPvSheet::loadPicture() {
    picture_ = {};
    if (sheet_.LabelStyle != stImage) return;
    const QString path = sheet_.ImagePath.trimmed();
    if (orientation_ == poLandscape) {
        picture_ = objects::TSheetPicture::Read(LandscapePicturePath(path));
        if (!picture_.IsEmpty()) return;
    }
    picture_ = objects::TSheetPicture::Read(path);
}

// The grid cell under a pixel as (column, row), with a negative x when there is none.
QPoint TVLPvSheet::FindGridLabel(int x, int y) const {
    return sheet::FindGridLabel(sheet::PlaceSheet(width(), height(), sheet_.SheetWidth, sheet_.SheetHeight),
                                sheet_, x, y);
}

void TVLPvSheet::Assign(const TVLPvSheet& source) {
    const bool was = updating_;
    updating_ = false;
    SetSheetInfo(source.sheet_);
    picture_ = source.picture_;
    updating_ = was;
    changed();
}

// Only a click on a grid cell moves the first label, and only while picking is accepted.
void TVLPvSheet::mousePressEvent(QMouseEvent* event) {
    if (!acceptFirstLabelPos_) return;
    const QPoint p = FindGridLabel(event->position().toPoint().x(), event->position().toPoint().y());
    if (p.x() >= 0) SetFirstLabelPos(p);
}

void TVLPvSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    GdiCanvas c(painter);
    const TVLSheetInfo& s = sheet_;
    const sheet::SheetPlacement place = sheet::PlaceSheet(width(), height(), s.SheetWidth, s.SheetHeight);
    // Nothing past the paper when PaintSheetPaper declines.
    if (!designer::PaintSheetPaper(c, width(), height(), color_, place, s)) return;
    c.setPen({platform::clBlack});

    const auto hole = [&](const GdiRect& r, bool ellipse, long double roundWidth, long double roundHeight) {
        c.setBrush({platform::clWhite, platform::bsClear});
        DrawSheetShape(c, r, ellipse, sheet::CornerEllipsePx(place, roundWidth),
                       sheet::CornerEllipsePx(place, roundHeight));
    };

    // Free sheets fill every mixed label in the label colour and draw its hole, with no
    // first-label marking.
    if (s.LabelStyle == stFree) {
        for (const sheet::MixedLabel& m : mixedLabels_) {
            const sheet::MixedShape shape = sheet::MixedShapeOf(m.Type);
            if (shape != sheet::MixedShape::kNone) {
                c.setBrush({s.LabelColor});
                DrawSheetShape(c, sheet::SheetRectPx(place, m.Rect), shape == sheet::MixedShape::kEllipse,
                               sheet::CornerEllipsePx(place, m.RoundWidth),
                               sheet::CornerEllipsePx(place, m.RoundHeight));
            }
            const sheet::MixedShape holeShape = sheet::MixedShapeOf(m.HoleType);
            if (holeShape != sheet::MixedShape::kNone)
                hole(sheet::SheetRectPx(place, m.HoleRect), holeShape == sheet::MixedShape::kEllipse,
                     m.HoleRoundWidth, m.HoleRoundHeight);
        }
        return;
    }
    // CD sheets show only the paper, as do grids without rows or columns, with more than
    // MaxSheetLabels labels, or with a print direction other than 1 or 2.
    if (s.LabelStyle == stCDDisc) return;
    if (s.LabelRows < 1 || s.LabelCols < 1 || sheet::SheetLabelCount(s) > MaxSheetLabels) return;
    if (prnDirection_ != 1 && prnDirection_ != 2) return;

    // Direction 1 varies col in the inner loop and direction 2 varies row, so "started" turns on
    // at FirstLabelPos in that print order.
    const int outer = prnDirection_ == 1 ? s.LabelCols : s.LabelRows;
    const int inner = prnDirection_ == 1 ? s.LabelRows : s.LabelCols;
    bool started = false;
    for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner; ++b) {
            const int col = prnDirection_ == 1 ? b : a;
            const int row = prnDirection_ == 1 ? a : b;
            // From FirstLabelPos on, every label is filled in the label colour and earlier ones in
            // silver; if the position is never reached, all stay silver.
            if (col == s.FirstLabelPos.x() && row == s.FirstLabelPos.y()) started = true;
            const GdiRect r = sheet::SheetRectPx(place, sheet::LabelRectMm(s, col, row));
            c.setBrush({started ? s.LabelColor : platform::clSilver});
            if (s.LabelStyle == stImage && !picture_.IsEmpty()) {
                picture_.Draw(c, r);
                // A picture label does not show the silver brush, so a skipped one is crossed out
                // in red instead.
                if (!started) {
                    c.setPen({platform::clRed});
                    c.moveTo(r.left, r.top);
                    c.lineTo(r.right, r.bottom);
                    c.moveTo(r.right, r.top);
                    c.lineTo(r.left, r.bottom);
                    c.setPen({platform::clBlack});
                }
            } else {
                DrawSheetShape(c, r, s.LabelStyle == stEllipse, sheet::CornerEllipsePx(place, s.RoundWidth),
                               sheet::CornerEllipsePx(place, s.RoundHeight));
            }
            if (s.HoleStyle != hsNone)
                hole(sheet::SheetRectPx(place, sheet::HoleRectMm(s, col, row)), s.HoleStyle == hsEllipse,
                     s.HoleRoundWidth, s.HoleRoundHeight);
        }
}
