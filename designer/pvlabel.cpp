/*
 * Implements the label-sheet preview. Sheet setters store the record and reparse the mixed labels
 * only when their lists change, and rebuildMixedRects caches each mixed label's pixel placement
 * for hit testing. PaintPreview draws from that state plus the bound designer. A press records the
 * label under the pointer in downLabel_, and a left-button move sets dragMode_ and hoverLabel_.
 * The release then selects a label, drops a design onto another, or prepares the pop-up flags.
 * Drops and pop-up commands go through the designer's LabelDesigns; Told reports each result
 * before the preview resyncs with the designer or repaints.
 */
#include "designer/pvlabel.h"

#include "common/langtext.h"
#include "common/msgtext.h"
#include "designer/designer.h"
#include "designer/labeldesigns.h"
#include "designer/sheetpaint.h"
#include "designer/thumbnail.h"
#include "platform/gdicanvas.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"

#include "objects/sheetpicture.h"
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

using platform::GdiCanvas;
using platform::GdiRect;

// Point sizes of the row numbers beside ellipse labels; the smaller one is used when a label is no
// taller than a digit at the larger size.
constexpr int kRowNumberFontSize = 8;
constexpr int kSmallRowNumberFontSize = 6;

// Black outline for ordinary labels, a 2-pixel red pen for the current label, a thin red pen for a
// drop target, and a clear brush so shapes draw as outlines only.
const platform::GdiPen kOutlinePen{platform::clBlack};
const platform::GdiPen kCurrentPen{platform::clRed, platform::psSolid, 2};
const platform::GdiPen kTargetPen{platform::clRed};
const platform::GdiBrush kClearBrush{platform::clWhite, platform::bsClear};

using designer::DrawSheetShape;

// The target rectangle is sized to the image, so stretchDraw places it unscaled with its top-left
// at the rectangle's top-left; a null image draws nothing.
void drawAtCorner(GdiCanvas& c, const GdiRect& r, const QImage& image) {
    if (image.isNull()) return;
    c.stretchDraw(GdiRect{r.left, r.top, r.left + image.width(), r.top + image.height()}, image);
}

} // namespace

// Starts at 213x300 with label changes accepted (hand cursor) and no context menu, since a right
// release emits PopupRequested instead.
TVLPvLabel::TVLPvLabel(QWidget* parent) : QWidget(parent) {
    resize(213, 300);
    QFont f(GetLangText(1));
    f.setPointSize(10);
    setFont(f);
    SetAcceptLabelChange(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

TVLPvLabel::~TVLPvLabel() = default;

// Repaints only while updating_ is set; callers that clear updating_ make several changes and
// repaint once afterwards.
void TVLPvLabel::changed() {
    if (updating_) update();
}

// An equal record is ignored. The mixed list is parsed only when the mixed count or info changed,
// but the pixel rectangles are rebuilt on every change because the sheet size moves them too.
void TVLPvLabel::SetSheetInfo(const TVLSheetInfo& sheet) {
    if (sheet == sheet_) return;
    const bool mixedSource =
        sheet.MixedLabelCnt != sheet_.MixedLabelCnt || !(sheet.MixedLabelInfo == sheet_.MixedLabelInfo);
    sheet_ = sheet;
    if (mixedSource) mixedLabels_ = sheet::ParseMixedLabels(sheet_.MixedLabelInfo, sheet_.MixedLabelCnt);
    rebuildMixedRects();
    changed();
}

// Goes through SetSheetInfo so the equality check and the mixed reparse apply to a single-field
// change.
void TVLPvLabel::SetMixedLabelCnt(std::int32_t count) {
    TVLSheetInfo s = sheet_;
    s.MixedLabelCnt = count;
    SetSheetInfo(s);
}

void TVLPvLabel::SetMixedLabelInfo(const TVLMixLBLInfo& info) {
    TVLSheetInfo s = sheet_;
    s.MixedLabelInfo = info;
    SetSheetInfo(s);
}

void TVLPvLabel::SetPicture(const objects::TSheetPicture& picture) {
    picture_ = picture;
    changed();
}

// Only sets the flag and the cursor; LabelMouseUp is where the flag takes effect.
void TVLPvLabel::SetAcceptLabelChange(bool accept) {
    acceptLabelChange_ = accept;
    setCursor(accept ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TVLPvLabel::SetDesigner(TVLDesigner* designer) {
    designer_ = designer;
    changed();
}

void TVLPvLabel::SetColor(platform::TColor color) {
    if (color == color_) return;
    color_ = color;
    changed();
}

// Turning it on repaints at once, catching up with changes made while it was off.
void TVLPvLabel::SetUpdating(bool updating) {
    updating_ = updating;
    if (updating_) update();
}

// Keeps the current mixed info across the reset. updating_ is cleared around SetSheetInfo so the
// blank sheet paints once through changed(), and listeners then hear label -1.
void TVLPvLabel::ResetSheet() {
    TVLSheetInfo s = sheet_;
    sheet::ResetSheetRecord(s);
    s.MixedLabelInfo = sheet_.MixedLabelInfo;
    const bool was = updating_;
    updating_ = false;
    SetSheetInfo(s);
    SetAcceptLabelChange(false);
    updating_ = was;
    changed();
    emit AfterLabelChange(this, -1);
}

// Listeners hear the designer's current label first. A visible designer sheet is taken whole, with
// the sheet's portrait picture or else the picture read from the record's trimmed ImagePath.
// picture_ is assigned directly, so the final update() is what repaints it.
void TVLPvLabel::SyncWithDesigner() {
    if (!designer_) return;
    emit AfterLabelChange(this, designer_->CurrentLabel());
    if (designer_->Sheet().Visible()) {
        SetAcceptLabelChange(true);
        SetSheetInfo(designer_->SheetInfo());
        const objects::TSheetPicture& portrait = designer_->Sheet().Picture_P;
        picture_ = !portrait.IsEmpty() ? portrait : objects::TSheetPicture::Read(sheet_.ImagePath.trimmed());
    } else {
        ResetSheet();
        SetAcceptLabelChange(false);
    }
    update();
}

// Fits the record's sheet size into the control's current pixel size; paints and hit tests call it
// each time, so it follows resizes.
sheet::SheetPlacement TVLPvLabel::Placement() const {
    return sheet::PlaceSheet(width(), height(), sheet_.SheetWidth, sheet_.SheetHeight);
}

// The cached mixed rectangles hold the paper placement, so each new size rebuilds them.
void TVLPvLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuildMixedRects();
}

// Each entry pairs the paper's pixel origin, size and scale with one label's millimetre rectangle
// and rounding; a regular sheet leaves the list empty.
void TVLPvLabel::rebuildMixedRects() {
    mixedRects_.clear();
    if (!mixed()) return;
    const sheet::SheetPlacement place = Placement();
    mixedRects_.reserve(mixedLabels_.size());
    for (const sheet::MixedLabel& m : mixedLabels_)
        mixedRects_.push_back({m.Type, place.Y0, place.X0, place.Width, place.Height, place.Scale,
                               m.Rect.Left, m.Rect.Top, m.Rect.Width, m.Rect.Height, m.RoundWidth,
                               m.RoundHeight});
}

int TVLPvLabel::regularLabelCount() const {
    // The designer keeps no designs for a sheet of more labels than it can hold: none are shown.
    const std::int64_t count = sheet::SheetLabelCount(sheet_);
    // A count above MaxSheetLabels gives 0, so painting, the common-layer frame and
    // CopyToAllLabels loop over no labels.
    return count > MaxSheetLabels ? 0 : static_cast<int>(count);
}

// On a mixed sheet the first cached rectangle holding the pixel, edges included, wins and gives
// its 1-based index. A free sheet without mixed labels never hits a label. Grid sheets map the
// pixel to a cell, then to a label number.
int TVLPvLabel::LabelAt(int x, int y) const {
    if (mixed()) {
        for (std::size_t i = 0; i < mixedRects_.size(); ++i) {
            const TVLMixPvLabelInfo& r = mixedRects_[i];
            // Millimetres times pixels per millimetre plus the paper origin: e.g. Left 10 mm at
            // Scale 2 with OffsetX 5 gives 25.
            const int left = platform::RoundPixel(r.Left * r.Scale + r.OffsetX);
            const int right = platform::RoundPixel((r.Left + r.Width) * r.Scale) + r.OffsetX;
            const int top = platform::RoundPixel(r.Top * r.Scale + r.OffsetY);
            const int bottom = platform::RoundPixel((r.Top + r.Height) * r.Scale) + r.OffsetY;
            if (left <= x && x <= right && top <= y && y <= bottom) return static_cast<int>(i) + 1;
        }
        return -1;
    }
    if (sheet_.LabelStyle == stFree) return -1;
    const QPoint p = sheet::FindGridLabel(Placement(), sheet_, x, y);
    return p.x() < 0 ? -1 : sheet::LabelNumber(sheet_, p.x(), p.y());
}

// SetSheetInfo reparses the mixed lists; with updating_ off, only the final changed() repaints.
// The designer and colour are not copied.
void TVLPvLabel::Assign(const TVLPvLabel& source) {
    const bool was = updating_;
    updating_ = false;
    SetSheetInfo(source.sheet_);
    picture_ = source.picture_;
    updating_ = was;
    changed();
}

// ===== Painting.

void TVLPvLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintPreview(painter);
}

// PaintSheetPaper draws the surround and paper and returns false when nothing more is to be drawn;
// without a designer only the paper shows.
void TVLPvLabel::PaintPreview(QPainter& painter) {
    GdiCanvas c(painter);
    const TVLSheetInfo& s = sheet_;
    const sheet::SheetPlacement place = Placement();
    if (!designer::PaintSheetPaper(c, width(), height(), color_, place, s) || !designer_) return;
    const TVLDesigner& d = *designer_;
    c.setPen(kOutlinePen);

    // dragMode_ is -1 outside a drag; the target is the hovered label, unless it is the pressed
    // one.
    const bool dragging = dragMode_ != -1;
    const auto isTarget = [&](int n) { return dragging && n == hoverLabel_ && n != downLabel_; };
    // The thumbnail a label shows: during a drag the target shows the dragged design.
    const auto drawThumbnail = [&](int n, const GdiRect& r) {
        // E.g. dragging label 2 over label 5 draws label 2's thumbnail in label 5's place.
        const int shown = dragging && n == hoverLabel_ ? downLabel_ : n;
        if (d.LabelHasContent(shown)) drawAtCorner(c, r, d.LabelThumbnail(shown));
    };
    // A Ctrl-drag (mode 2) marks the target with CopyImage, any other drag with MoveImage.
    const QImage& dragMarker = dragMode_ == 1 ? MoveImage : CopyImage;

    // Thumbnails of all mixed labels come first so outlines, holes and markers land over them.
    if (mixed() || s.LabelStyle == stFree) {
        GdiRect all{};
        bool any = false;
        for (std::size_t i = 0; i < mixedLabels_.size(); ++i)
            drawThumbnail(static_cast<int>(i) + 1, sheet::SheetRectPx(place, mixedLabels_[i].Rect));
        for (std::size_t i = 0; i < mixedLabels_.size(); ++i) {
            const sheet::MixedLabel& m = mixedLabels_[i];
            const int n = static_cast<int>(i) + 1;
            const GdiRect r = sheet::SheetRectPx(place, m.Rect);
            const sheet::MixedShape shape = sheet::MixedShapeOf(m.Type);
            c.setBrush(kClearBrush);
            if (shape != sheet::MixedShape::kNone) {
                const bool ellipse = shape == sheet::MixedShape::kEllipse;
                const int cw = sheet::CornerEllipsePx(place, m.RoundWidth);
                const int ch = sheet::CornerEllipsePx(place, m.RoundHeight);
                DrawSheetShape(c, r, ellipse, cw, ch);
                // The current label is traced again in the thick red pen; on the common layer
                // (current label 0) none is singled out.
                if (n == GetMixLabelIndex(d) && d.CurrentLabel() != 0) {
                    c.setPen(kCurrentPen);
                    DrawSheetShape(c, r, ellipse, cw, ch);
                    c.setPen(kOutlinePen);
                }
            }
            const sheet::MixedShape holeShape = sheet::MixedShapeOf(m.HoleType);
            if (holeShape != sheet::MixedShape::kNone)
                DrawSheetShape(c, sheet::SheetRectPx(place, m.HoleRect),
                               holeShape == sheet::MixedShape::kEllipse,
                               sheet::CornerEllipsePx(place, m.HoleRoundWidth),
                               sheet::CornerEllipsePx(place, m.HoleRoundHeight));
            if (d.LabelHasContent(n)) drawAtCorner(c, r, ContentImage);
            if (isTarget(n)) drawAtCorner(c, r, dragMarker);
            // Grows the bounding box of all drawn labels, seeded by the first one, for the
            // common-layer frame below.
            all = any ? GdiRect{std::min(all.left, r.left), std::min(all.top, r.top),
                                std::max(all.right, r.right), std::max(all.bottom, r.bottom)}
                      : r;
            any = true;
        }
        // The common layer on the surface: a frame round every label.
        if (d.CurrentLabel() == 0 && any) {
            c.setPen(kCurrentPen);
            c.setBrush(kClearBrush);
            c.rectangle(all.left, all.top, all.right, all.bottom);
        }
        return;
    }

    // A grid without rows or columns shows only the paper.
    if (s.LabelRows < 1 || s.LabelCols < 1) return;
    const int count = regularLabelCount();
    // Labels run 1-based through LabelRows entries per group: e.g. with LabelRows 3, label 5 gives
    // col 1, row 1 and label 7 gives col 0, row 2.
    const auto labelRect = [&](int n) {
        const int col = (n - 1) % s.LabelRows;
        const int row = (n - 1) / s.LabelRows;
        return sheet::SheetRectPx(place, sheet::LabelRectMm(s, col, row));
    };
    const auto holeRect = [&](int n) {
        return sheet::SheetRectPx(place, sheet::HoleRectMm(s, (n - 1) % s.LabelRows, (n - 1) / s.LabelRows));
    };
    // The corner rounding is the same for every grid label, so it is converted to pixels once.
    const int corner = sheet::CornerEllipsePx(place, s.RoundWidth);
    const int cornerDown = sheet::CornerEllipsePx(place, s.RoundHeight);
    const auto drawHole = [&](int n) {
        if (s.HoleStyle == hsNone) return;
        c.setBrush(kClearBrush);
        DrawSheetShape(c, holeRect(n), s.HoleStyle == hsEllipse,
                       sheet::CornerEllipsePx(place, s.HoleRoundWidth),
                       sheet::CornerEllipsePx(place, s.HoleRoundHeight));
    };

    c.setBrush(kClearBrush);
    for (int n = 1; n <= count; ++n) drawThumbnail(n, labelRect(n));

    // Picture labels need a loaded picture; an image sheet without one gets thumbnails, the frame
    // and markers but no label outlines.
    const bool pictureLabels = s.LabelStyle == stImage && !picture_.IsEmpty();
    if (s.LabelStyle == stRectangle || s.LabelStyle == stEllipse || pictureLabels) {
        platform::GdiFont font;
        font.name = GetLangText(1);
        font.setSize(kRowNumberFontSize);
        c.setFont(font);
        const bool ellipse = s.LabelStyle == stEllipse;
        // When an ellipse sheet's LabelHeight() does not exceed the height of a "9" at the normal
        // size, the smaller font is used.
        if (ellipse && LabelHeight() <= c.textHeight(QStringLiteral("9"))) {
            font.setSize(kSmallRowNumberFontSize);
            c.setFont(font);
        }
        const int nine = c.textWidth(QStringLiteral("9"));
        for (int n = 1; n <= count; ++n) {
            const GdiRect r = labelRect(n);
            const bool current = n == d.CurrentLabel();
            if (pictureLabels) {
                // Labels with a design or under a drop keep the thumbnail drawn earlier; only the
                // others get the picture over it.
                if (!d.LabelHasContent(n) && !isTarget(n)) {
                    c.setBrush({platform::clWhite});
                    picture_.Draw(c, r);
                }
                drawHole(n);
                c.setBrush(kClearBrush);
                // The current label gets the thick red rectangle, a drop target the thin red one.
                if (current || isTarget(n)) {
                    c.setPen(current ? kCurrentPen : kTargetPen);
                    c.rectangle(r.left, r.top, r.right, r.bottom);
                    c.setPen(kOutlinePen);
                }
                continue;
            }
            c.setBrush(kClearBrush);
            DrawSheetShape(c, r, ellipse, corner, cornerDown);
            drawHole(n);
            c.setBrush(kClearBrush);
            if (current || isTarget(n)) {
                c.setPen(current ? kCurrentPen : kTargetPen);
                DrawSheetShape(c, r, ellipse, corner, cornerDown);
                c.setPen(kOutlinePen);
            }
            const int row = (n - 1) / s.LabelRows;
            // A number goes beside the first label of every even row index, so rows 1, 3, 5 and so
            // on are numbered. It sits three digit widths left of the label when the left margin
            // is wider than that, otherwise one digit width inside.
            if (ellipse && (n - 1) % s.LabelRows == 0 && row % 2 == 0) {
                c.setBkMode(platform::TRANSPARENT);
                const int x = s.LeftMargin > 3 * nine ? r.left - 3 * nine : r.left + nine;
                c.textOut(x, r.top, QString::number(row + 1));
            }
        }
    }

    // On the common layer, one red frame spans from label 1's top-left to the last label's
    // bottom-right.
    if (d.CurrentLabel() == 0 && count > 0) {
        const GdiRect first = labelRect(1);
        const GdiRect last = labelRect(count);
        c.setPen(kCurrentPen);
        c.setBrush(kClearBrush);
        c.rectangle(first.left, first.top, last.right, last.bottom);
    }

    // Markers come last so they sit over outlines and pictures.
    for (int n = 1; n <= count; ++n) {
        if (d.LabelHasContent(n)) drawAtCorner(c, labelRect(n), ContentImage);
        if (isTarget(n)) drawAtCorner(c, labelRect(n), dragMarker);
    }
}

// ===== Choosing the label to edit.

namespace {

// A surface that cannot be written into the document stays where it is: say so. A command that
// was refused, or a label that did not show whole, says why.
bool Told(const designer::TLabelFilesResult& result) {
    // Returns false only for an uncommitted result, after an alert with the error behind a fixed
    // message. A committed result with an error alerts and still returns true, so callers needing
    // success also check Ok.
    if (!result.Committed) {
        ShowAlert(QStringLiteral("지금 라벨의 디자인을 담을 수 없어 라벨을 바꾸지 않았습니다.\n") +
                      result.Error,
                  platform::MB_ICONSTOP | platform::MB_OK);
        return false;
    }
    if (!result.Ok) ShowAlert(result.Error, platform::MB_ICONSTOP | platform::MB_OK);
    return true;
}

} // namespace

// Ignored without a designer, out of range, or for the label already on the surface. An
// uncommitted ShowLabel leaves the current label and the preview as they were. Leaving the common
// layer (old 0) rebuilds the label thumbnails.
void TVLPvLabel::SelectLabel(int n) {
    if (!designer_ || n < 1 || n > MaxSheetLabels) return;
    TVLDesigner& d = *designer_;
    if (n == d.CurrentLabel()) return;
    const int old = d.CurrentLabel();
    // A mixed sheet's label comes at its own size; what is drawn now belongs to the label.
    if (!Told(d.LabelDesigns().ShowLabel(n))) return;
    emit AfterLabelChange(this, n);
    if (old == 0) RebuildLabelThumbnails(d);
    update();
}

// Same as SelectLabel with label 0, ignored when the common layer is already current.
void TVLPvLabel::SelectCommonLayer() {
    if (!designer_) return;
    TVLDesigner& d = *designer_;
    if (d.CurrentLabel() == 0) return;
    if (!Told(d.LabelDesigns().ShowLabel(0))) return;
    emit AfterLabelChange(this, 0);
    update();
}

// ===== The mouse.

void TVLPvLabel::mousePressEvent(QMouseEvent* event) {
    // The Qt events hand control-pixel positions to the Label* handlers, which hold all the mouse
    // logic.
    const QPoint p = event->position().toPoint();
    LabelMouseDown(event->button(), p.x(), p.y());
}

void TVLPvLabel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    LabelMouseMove(event->buttons(), p.x(), p.y(), event->modifiers());
}

void TVLPvLabel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    LabelMouseUp(event->button(), p.x(), p.y());
    // Emitted on every right release, even off a label or while changes are refused, after
    // LabelMouseUp has updated ContextLabel and ContextFlags.
    if (event->button() == Qt::RightButton) emit PopupRequested(event->globalPosition().toPoint());
}

// A left press records the pressed label and makes it the hover label; a right press records only
// the pressed label. Both are -1 off any label.
void TVLPvLabel::LabelMouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::LeftButton)
        downLabel_ = hoverLabel_ = LabelAt(x, y);
    else if (button == Qt::RightButton)
        downLabel_ = LabelAt(x, y);
}

// A drag needs the left button held and a pressed label with content. The mode is read on every
// move, so Ctrl pressed or released mid-drag switches copy and move. Only a label under the
// pointer replaces the hover label, so gaps keep the last one.
void TVLPvLabel::LabelMouseMove(Qt::MouseButtons buttons, int x, int y, Qt::KeyboardModifiers modifiers) {
    if (!(buttons & Qt::LeftButton) || !designer_ || downLabel_ < 1 ||
        !designer_->LabelHasContent(downLabel_))
        return;
    dragMode_ = modifiers & Qt::ControlModifier ? 2 : 1;
    const int n = LabelAt(x, y);
    if (n >= 1 && n != hoverLabel_) {
        hoverLabel_ = n;
        update();
    }
}

// Left release: off a label it repaints, on the pressed label it selects it, on another during a
// drag it drops there; any label under the pointer is then announced. Right release on the pressed
// label selects it and sets the pop-up flags; elsewhere the flags clear, and off any label
// ContextLabel becomes -1.
void TVLPvLabel::LabelMouseUp(Qt::MouseButton button, int x, int y) {
    if (acceptLabelChange_ && designer_) {
        const int n = LabelAt(x, y);
        if (button == Qt::LeftButton) {
            if (n < 1) {
                update();
            } else if (n == downLabel_) {
                SelectLabel(n);
            } else if (downLabel_ >= 1 && dragMode_ >= 1) {
                dropOn(n);
            }
            if (n >= 1) emit AfterLabelChange(this, n);
        } else if (button == Qt::RightButton) {
            if (n >= 1 && n == downLabel_) {
                contextFlags_ = 0;
                contextLabel_ = n;
                SelectLabel(n);
                const TVLDesigner& d = *designer_;
                // Cut, copy and delete need a design in this label; paste needs a remaining source
                // other than this label.
                if (d.LabelHasContent(n)) contextFlags_ = kCanCut | kCanCopy | kCanDelete;
                // A source the sheet no longer has, or that holds nothing now, is not offered.
                const auto gone = [&d](int source) {
                    // E.g. with LabelCount 6, a cut source of 8 is forgotten, as is any source
                    // without content.
                    return source >= 0 && (source > d.LabelCount() || !d.LabelHasContent(source));
                };
                if (gone(cutSource_)) cutSource_ = -1;
                if (gone(copySource_)) copySource_ = -1;
                if ((cutSource_ >= 1 || copySource_ >= 1) && n != cutSource_ && n != copySource_)
                    contextFlags_ |= kCanPaste;
            } else if (n < 1) {
                contextFlags_ = 0;
                contextLabel_ = -1;
            } else {
                contextFlags_ = 0;
            }
        }
    }
    // Every release ends the press and any drag, whatever was done.
    downLabel_ = -1;
    dragMode_ = -1;
    update();
}

// A yes/no question with the numbered language text and GetLangText(3); true only on Yes.
bool TVLPvLabel::askOverwrite(int textNumber) const {
    return platform::messageBoxes().show(platform::mainWindow(), GetLangText(textNumber), GetLangText(3),
                                         platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

bool TVLPvLabel::holdsDesign(int n) const {
    return designer_->Model().LabelDesigns().HoldsDesign(n);
}

// True only when the copy was committed and reported Ok; the preview repaints either way.
bool TVLPvLabel::copyContent(int from, int to, bool keepSource, bool follow) {
    const designer::TLabelFilesResult result =
        designer_->LabelDesigns().CopyDesign(from, to, keepSource, follow);
    const bool copied = Told(result) && result.Ok;
    update();
    return copied;
}

// Overwriting a label that holds a design needs consent, and a Ctrl-drag keeps the source. When
// either end is on the surface, the preview resyncs with the designer after a successful copy.
void TVLPvLabel::dropOn(int target) {
    TVLDesigner& d = *designer_;
    if (holdsDesign(target) && !askOverwrite(34)) return;
    const int source = downLabel_;
    const bool keep = dragMode_ == 2;
    const bool current = source == d.CurrentLabel() || target == d.CurrentLabel();
    // The design on the surface moved: the surface now shows the target (on a mixed sheet at the
    // target's own size).
    const bool follow = source == d.CurrentLabel() && !keep;
    if (!copyContent(source, target, keep, follow)) return;
    if (current) SyncWithDesigner();
}

// ===== Pop-up commands.

void TVLPvLabel::CutLabelDesign() {
    // Cut and copy only remember the source and cancel each other; the design moves or copies only
    // on PasteLabelDesign.
    cutSource_ = contextLabel_;
    copySource_ = -1;
}

void TVLPvLabel::CopyLabelDesign() {
    copySource_ = contextLabel_;
    cutSource_ = -1;
}

// Cut takes priority over copy. After a move the target becomes the copy source. cutSource_ stays
// set until a right click finds its label no longer has content.
void TVLPvLabel::PasteLabelDesign() {
    if (!designer_ || contextLabel_ < 1) return;
    TVLDesigner& d = *designer_;
    if (holdsDesign(contextLabel_) && !askOverwrite(34)) return;
    const bool current = contextLabel_ == d.CurrentLabel();
    if (cutSource_ >= 1) {
        const int target = contextLabel_;
        // A design cut from the surface is shown at its new label.
        const bool follow = cutSource_ == d.CurrentLabel();
        const bool moved = copyContent(cutSource_, target, false, follow);
        if (moved) copySource_ = target;
        if (moved && follow) SyncWithDesigner();
    } else if (copySource_ >= 1) {
        copyContent(copySource_, contextLabel_, true);
    }
    // Resyncs when the pasted-on label is on the surface.
    if (current) SyncWithDesigner();
}

// Always asks first. Told's result is not checked: the preview resyncs when the deleted label was
// on the surface, else it only repaints.
void TVLPvLabel::DeleteLabelDesign() {
    if (!designer_ || contextLabel_ < 1) return;
    if (!askOverwrite(36)) return;
    const bool current = contextLabel_ == designer_->CurrentLabel();
    Told(designer_->LabelDesigns().DeleteDesign(contextLabel_));
    if (current)
        SyncWithDesigner();
    else
        update();
}

// Regular sheets only. CopyLabelDesign makes the current label the copy source. The question is
// asked only when ask is set and another label has content. All other labels 1..count go to a
// single CopyDesignTo call.
void TVLPvLabel::CopyToAllLabels(bool ask) {
    if (!designer_ || mixed()) return;
    TVLDesigner& d = *designer_;
    contextLabel_ = d.CurrentLabel();
    CopyLabelDesign();
    const int source = copySource_;
    // The common layer is never copied onto the labels.
    if (source < 1) return;
    const int count = regularLabelCount();
    bool others = false;
    for (int n = 1; n <= count && !others; ++n) others = n != source && d.LabelHasContent(n);
    if (ask && others && !askOverwrite(35)) return;
    std::vector<int> targets;
    for (int n = 1; n <= count; ++n)
        if (n != source) targets.push_back(n);
    Told(d.LabelDesigns().CopyDesignTo(source, targets));
    update();
}
