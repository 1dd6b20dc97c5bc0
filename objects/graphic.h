#pragma once
// TVLGraphic: the base of every label object. A plain object owned by the designer (not a widget):
// the designer paints objects in z-order, routes the mouse to them by hit test and draws their drag
// outlines from the state they keep here.
//
// The millimetre geometry is the truth; the pixel bounds (designer client pixels at the object's
// zoom, less the designer's scroll positions) are derived from it per length. Operations that
// start from pixels convert back with PxToMm, but only the lengths they actually change.
#include "objects/objecthost.h"
#include "objects/objecttype.h"
#include "objects/pixelunits.h"
#include "objects/pxrect.h"
#include "platform/gdicanvas.h"
#include "platform/gdicolor.h"
#include "platform/gdiobjects.h"
#include "sheet/sheetgeometry.h"

#include <QString>
#include <cstdint>
#include <optional>

class TVLPCanvas;
struct TVLPClipShape;

// Grab handles of a selected object.
enum THandlePosition : std::uint8_t {
    kHandleNone,
    kHandleTopLeft,
    kHandleTop,
    kHandleTopRight,
    kHandleLeft,
    kHandleRight,
    kHandleBottomLeft,
    kHandleBottom,
    kHandleBottomRight,
};

// The class library's pen modes, by ordinal (design files store the byte).
enum TPenMode : std::uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor,
};

// The object's pen: colour, style and mode as saved in design files, width in screen pixels
// (derived from PenWidth in millimetres).
struct TVLGraphicPen {
    platform::TColor Color = platform::clBlack;
    std::uint8_t Style = platform::psSolid; // TPenStyle ordinal
    std::uint8_t Mode = pmCopy;             // TPenMode ordinal
    int Width = 1;
    platform::GdiPen ToGdiPen() const { return {Color, Style, Width}; }
    bool operator==(const TVLGraphicPen&) const = default;
};

// Flags of the base AssignStyle (text objects have their own).
inline constexpr int kStyleBrushColor = 0x01;
inline constexpr int kStyleBrushStyle = 0x02;
inline constexpr int kStylePenColor = 0x04;
inline constexpr int kStylePenMode = 0x08;
inline constexpr int kStylePenStyle = 0x10;
inline constexpr int kStylePenWidth = 0x20;

// Actions of Execute.
inline constexpr int kExecuteDrawn = 1;      // just drawn: false makes the designer discard it
inline constexpr int kExecuteProperties = 2; // open the property dialog
inline constexpr int kExecuteStartEdit =
    3; // in-place editing (pictures: choose one); false discards a new object
inline constexpr int kExecuteEndEdit = 4;

class TVLGraphic {
public:
    // designer may be null (then the scroll positions count as 0 and the system screen applies).
    explicit TVLGraphic(TVLObjectHost* designer);
    virtual ~TVLGraphic() = default;
    TVLGraphic(const TVLGraphic&) = delete;
    TVLGraphic& operator=(const TVLGraphic&) = delete;

    TVLObjectHost* Designer() const { return designer_; }
    void SetDesigner(TVLObjectHost* designer) { designer_ = designer; }

    // --- Geometry in millimetres (what is stored, computed and saved). Each setter re-derives the
    // pixel bounds. A value that is not a finite number counts as 0.
    long double ObjectLeft() const { return left_; }
    long double ObjectTop() const { return top_; }
    long double ObjectWidth() const { return width_; }
    long double ObjectHeight() const { return height_; }
    long double PenWidth() const { return penWidth_; }
    void SetObjectLeft(long double mm);
    void SetObjectTop(long double mm);
    void SetObjectWidth(long double mm);
    void SetObjectHeight(long double mm);
    // Also sets the pen's pixel width; a negative width counts as 0.
    void SetPenWidth(long double mm);

    // --- The published views, in the object's RulerUnit (inches are mm / 25.4): what dialogs show.
    long double ObjectLeftInUnit() const { return objects::MmToRulerUnit(left_, rulerUnit_); }
    long double ObjectTopInUnit() const { return objects::MmToRulerUnit(top_, rulerUnit_); }
    long double ObjectWidthInUnit() const { return objects::MmToRulerUnit(width_, rulerUnit_); }
    long double ObjectHeightInUnit() const { return objects::MmToRulerUnit(height_, rulerUnit_); }
    long double PenWidthInUnit() const { return objects::MmToRulerUnit(penWidth_, rulerUnit_); }
    void SetObjectLeftInUnit(long double value) { SetObjectLeft(objects::RulerUnitToMm(value, rulerUnit_)); }
    void SetObjectTopInUnit(long double value) { SetObjectTop(objects::RulerUnitToMm(value, rulerUnit_)); }
    void SetObjectWidthInUnit(long double value) {
        SetObjectWidth(objects::RulerUnitToMm(value, rulerUnit_));
    }
    void SetObjectHeightInUnit(long double value) {
        SetObjectHeight(objects::RulerUnitToMm(value, rulerUnit_));
    }
    void SetPenWidthInUnit(long double value) { SetPenWidth(objects::RulerUnitToMm(value, rulerUnit_)); }

    // --- Pixel bounds in designer client pixels, derived from the millimetres.
    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    const platform::GdiRect& BoundsRect() const { return bounds_; }
    // Pixels of a length at this object's zoom and the designer's screen, and back.
    int MmToPx(long double mm) const;
    long double PxToMm(long double px) const;

    int Zoom() const { return zoom_; }
    // Stores a positive zoom (others are refused) and always recomputes the bounds.
    void SetZoom(int zoom);
    TRulerUnit RulerUnit() const { return rulerUnit_; }
    void SetRulerUnit(TRulerUnit unit);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    const TVLGraphicPen& Pen() const { return pen_; }
    void SetPen(const TVLGraphicPen& pen);
    const platform::GdiBrush& Brush() const { return brush_; }
    void SetBrush(const platform::GdiBrush& brush);
    // The font text objects draw with: "굴림" 10 points at creation.
    const platform::GdiFont& Font() const { return font_; }
    void SetFont(const platform::GdiFont& font);
    // The change notification of Pen, Brush and Font: repaints the object.
    void StyleChanged();

    TObjectType ObjectType() const { return objectType_; }

    // --- Plain fields.
    QString DisplayName;          // Korean name of the kind, used in dialog titles
    bool LineFollowsFill = false; // the line colour follows the fill colour
    int SavedInt = 0;             // kept only to be saved and loaded
    int GroupId = 0;              // 0: no group
    // Pixel bounds of the object's group, set by the designer before a group is resized.
    int GroupLeft = 0;
    int GroupTop = 0;
    int GroupRight = 0;
    int GroupBottom = 0;
    bool Locked = false; // may not be moved or resized
    int LayerTag;        // 1..10000 the common layer, above 10000 the label's own layer
    int Tag = 10001;

    // --- Drag state (read by the designer and by tests).
    int DragStartX() const { return dragStartX_; }
    int DragStartY() const { return dragStartY_; }
    bool DragFresh() const { return dragFresh_; }
    THandlePosition ResizeHandle() const { return resizeHandle_; }
    // The drag outline on the screen, to be painted with DrawOutline; nothing while no outline shows.
    const std::optional<platform::GdiRect>& FeedbackOutline() const { return outline_; }

    // The object's picture on the design surface, in designer client pixels. The base paints nothing.
    virtual void Paint(platform::GdiCanvas& canvas);

    // --- The operations the designer drives, in slot order.
    // Within the bounds widened by 4 px on every side.
    virtual bool HitTest(int x, int y) const;
    // Pen pixel width and pixel bounds from the millimetres.
    virtual void UpdateBounds();
    // Normalises r and takes all four lengths from it.
    virtual void SetBoundsFromRect(const platform::GdiRect& r);
    // Stores the four lengths (a negative size is turned over to a positive one) and updates.
    virtual void SetObjectBounds(long double left, long double top, long double width, long double height);
    virtual bool Execute(int action);
    // Picture objects load a picture file and report where it landed; the base does nothing.
    virtual bool LoadFromFile(const QString& fileName, TObjectRect& placed);
    virtual bool ShowDialog();
    // Copies the attributes Flags selects (kStyleBrushColor ... kStylePenWidth). The pen width copies the
    // millimetres with the pixels, so it survives the next zoom and is saved.
    virtual bool AssignStyle(const TVLGraphic& source, int flags);
    // The object's rectangle at scale pixels per mm, with the canvas's current brush and pen.
    virtual void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const;
    // Prepares the canvas's brush and pen; records nothing. Objects that print call this first.
    virtual void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                         long double clipAdjustX, long double clipAdjustY);
    virtual TObjectRect GetObjectRect() const;
    // The drag outline: a dotted one-pixel rectangle.
    virtual void DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const;
    virtual void BeginMove(int x, int y);
    virtual void Moving(int x, int y);
    // Moves the object by the drag; its size in millimetres is kept exactly, and a drag that
    // ends where it began changes nothing.
    virtual void EndMove(int x, int y);
    virtual void CancelMove();
    // While Shift is down, cuts the larger displacement from the drag start to the smaller.
    virtual void ConstrainShift(int& x, int& y);
    virtual void BeginResize(int x, int y, THandlePosition handle);
    virtual void Resizing(int x, int y);
    // Applies the resize; edges that did not move keep their millimetres.
    virtual void EndResize(int x, int y);
    virtual void CancelResize();
    // Rubber band: any overlap when partial, else the object must lie wholly inside r.
    virtual bool IntersectsRect(const platform::GdiRect& r, bool partial) const;
    // Keyboard resize; false when locked, for no change and for a negative size.
    virtual bool ResizeBy(int dw, int dh);
    virtual void MoveBy(int dx, int dy);
    virtual void ResetSequence();
    virtual void FitToLabel();
    virtual void CenterOnLabel();

protected:
    void SetObjectType(TObjectType type) { objectType_ = type; }
    // The designer as the object sees it (the defaults of TVLObjectHost without one).
    const TVLObjectHost& Host() const;
    const TVLScreen& Screen() const { return Host().Screen(); }
    void Invalidate(const platform::GdiRect& area);
    // The control's pixel bounds, as the pixel-based operations set them.
    void SetPixelBounds(const platform::GdiRect& bounds);
    // Applies a resized pixel rectangle: edges that lie where they were keep their millimetres,
    // moved edges take the pixel grid (all four lengths through SetBoundsFromRect when every edge
    // moved, or the rectangle turned over).
    void ApplyResizedRect(const platform::GdiRect& r);

    // Drag feedback.
    platform::GdiRect MoveRect(int x, int y) const;
    platform::GdiRect ResizeRect(int x, int y) const;
    void ShowOutline(const platform::GdiRect& r);
    void HideOutline();

    // Printing: the object's place on the page (millimetres) for a label at (labelLeft, labelTop),
    // and the clip shapes of the label being printed.
    sheet::SheetMmRect PrintPlace(long double labelLeft, long double labelTop) const;
    void LabelClipShapes(TVLPClipShape& outer, TVLPClipShape& inner, long double labelLeft,
                         long double labelTop, long double clipAdjustX, long double clipAdjustY) const;

    int dragStartX_ = 0;
    int dragStartY_ = 0;
    int dragLastX_ = 0;
    int dragLastY_ = 0;
    long double resizeTopFactor_ = 0;
    long double resizeLeftFactor_ = 0;
    long double resizeBottomFactor_ = 0;
    long double resizeRightFactor_ = 0;
    bool dragFresh_ = true;
    THandlePosition resizeHandle_ = kHandleNone;

private:
    void SetLength(long double& field, long double mm);
    bool ValidResizeHandle() const {
        return resizeHandle_ >= kHandleTopLeft && resizeHandle_ <= kHandleBottomRight;
    }
    bool CornerHandle() const;

    TVLObjectHost* designer_;
    long double left_ = 0;
    long double top_ = 0;
    long double width_ = 0;
    long double height_ = 0;
    long double penWidth_ = 0.2L;
    platform::GdiRect bounds_;
    int zoom_ = 100;
    TRulerUnit rulerUnit_ = ruMM;
    bool visible_ = false;
    TVLGraphicPen pen_;
    platform::GdiBrush brush_;
    platform::GdiFont font_;
    TObjectType objectType_ = otNone;
    std::optional<platform::GdiRect> outline_;
};
