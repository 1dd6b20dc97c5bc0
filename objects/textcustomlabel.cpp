/*
 * Implements a text label object on the designer surface: its writers, automatic sizing, wrapped
 * line cache, painting, thumbnail, printing and in-place editing. Each writer stores its value,
 * and only when the value changed does it mark the label modified, restyle it, resize it under
 * AutoSize and wrap the text again. Wrapped lines are cached in wrap_, keyed by text, width, break
 * mode and the measuring fields of the font; WrapText empties the cache and fills it again at
 * once. Paint, the thumbnail and AdjustBounds all read that one cache. Views caches the host
 * interfaces and looks them up again whenever the designer changes.
 */
#include "objects/textcustomlabel.h"

#include "common/langtext.h"
#include "objects/dialogregistry.h"
#include "objects/shapecommon.h"
#include "objects/textwrap.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"
#include "print/vlpwordwrap.h"
#include "sheet/sheetgeometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

// A font size times a factor, rounded; a size that was not 0 never becomes 0 (a font of size 0
// would be the system's default, far larger than meant).
int scaledFontSize(int size, long double factor) {
    // A size of 0 stays 0. Otherwise, when the rounded product is 0, the sign decides: for
    // example, if 8 times 0.05 rounds to 0, the result is 1, and -8 gives -1.
    if (size == 0) return 0;
    const int scaled = platform::RoundPixel(size * factor);
    if (scaled != 0) return scaled;
    return size > 0 ? 1 : -1;
}

// Stores value in field; false when it was there already.
template <typename T> bool store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Guards RowDist against NaN and infinities before it is stored, compared or converted to pixels.
long double finiteOrZero(long double value) {
    return std::isfinite(value) ? value : 0;
}

// The fields of a font that change how its text measures.
bool measuresAlike(const GdiFont& a, const GdiFont& b) {
    // Colour is left out, so a colour change does not force the lines to wrap again.
    return a.height == b.height && a.style == b.style && a.name == b.name;
}

// Any value other than right or centre, including an unknown one, draws left aligned.
unsigned alignmentFlag(std::uint8_t alignment) {
    if (alignment == taRightJustify) return DT_RIGHT;
    if (alignment == taCenter) return DT_CENTER;
    return DT_LEFT;
}

// Printer resolutions at which an automatically sized object must still hold its text.
constexpr int kPrinterDpis[] = {300, 600, 1200};
// Device pixels a printed box may lose to the rounding of its edges.
constexpr int kPrintedEdgeSlack = 2;

// The canvas's pen, brush, font and background mode, put back when painting is done.
class CanvasState {
public:
    // Saves the painter state, which includes its clip, together with the canvas pen, brush, font
    // and background mode. The destructor restores the painter first and then the canvas fields.
    // Copying is deleted so the restore runs exactly once.
    explicit CanvasState(GdiCanvas& canvas)
        : canvas_(canvas), pen_(canvas.pen()), brush_(canvas.brush()), font_(canvas.font()),
          bkMode_(canvas.bkMode()) {
        canvas.painter().save();
    }
    ~CanvasState() {
        canvas_.painter().restore();
        canvas_.setPen(pen_);
        canvas_.setBrush(brush_);
        canvas_.setFont(font_);
        canvas_.setBkMode(bkMode_);
    }
    CanvasState(const CanvasState&) = delete;
    CanvasState& operator=(const CanvasState&) = delete;

private:
    GdiCanvas& canvas_;
    GdiPen pen_;
    GdiBrush brush_;
    GdiFont font_;
    GdiBkMode bkMode_;
};

} // namespace

// The brush is cleared but keeps its colour. The default box of 70 x 17 screen pixels is stored in
// mm.
TVLCustomLabel::TVLCustomLabel(TVLObjectHost* designer) : TVLGraphic(designer) {
    SetBrush({Brush().color, bsClear});
    SetObjectBounds(0, 0, PxToMm(70), PxToMm(17));
}

// Caches the dynamic_casts of the designer to the text host and the clip host, and recomputes them
// whenever the designer pointer changes. Either view may be null, and every caller checks for
// that.
const TVLCustomLabel::HostViews& TVLCustomLabel::Views() const {
    if (!views_.valid || views_.of != Designer()) {
        views_.of = Designer();
        views_.text = dynamic_cast<TVLTextHost*>(Designer());
        views_.clip = dynamic_cast<const TVLLabelClipHost*>(Designer());
        views_.valid = true;
    }
    return views_;
}

TVLTextHost* TVLCustomLabel::TextHost() const {
    return Views().text;
}

// Does nothing without a text host.
void TVLCustomLabel::MarkModified() {
    if (TVLTextHost* host = TextHost()) host->SetModified(true);
}

void TVLCustomLabel::UpdateHandles() {
    if (Designer()) Designer()->UpdateHandlesOf(*this);
}

// --- Writers

void TVLCustomLabel::SetCaption(const QString& caption) {
    // Order matters: AdjustBounds measures the new text, and WrapText then wraps it at the width
    // that AdjustBounds may have changed.
    if (!store(Caption, caption)) return;
    StyleChanged();
    AdjustBounds();
    MarkModified();
    WrapText();
}

void TVLCustomLabel::SetColor(TColor color) {
    if (store(Color, color)) StyleChanged();
}

// Shared tail of the writers whose change shows on the surface but leaves the box as it is.
void TVLCustomLabel::ChangedOnSurface() {
    MarkModified();
    StyleChanged();
}

void TVLCustomLabel::SetAlignment(std::uint8_t alignment) {
    if (store(Alignment, alignment)) ChangedOnSurface();
}

void TVLCustomLabel::SetLayout(std::uint8_t layout) {
    if (store(Layout, layout)) ChangedOnSurface();
}

void TVLCustomLabel::SetTransparent(bool transparent) {
    if (store(Transparent, transparent)) ChangedOnSurface();
}

void TVLCustomLabel::SetWordWrapGubun(bool byWord) {
    if (store(WordWrapGubun, byWord)) ChangedOnSurface();
}

void TVLCustomLabel::SetWordWrap(bool wordWrap) {
    // Automatic sizing measures wrapped lines or unbroken paragraphs depending on WordWrap, so the
    // box is sized again.
    if (!store(WordWrap, wordWrap)) return;
    AdjustBounds();
    ChangedOnSurface();
}

void TVLCustomLabel::SetRowDist(long double mm) {
    // NaN or an infinite value is stored as 0; this also keeps store's equality test meaningful.
    if (store(RowDist, finiteOrZero(mm))) ChangedOnSurface();
}

void TVLCustomLabel::SetWordWrapBase(int base) {
    if (store(WordWrapBase, base)) ChangedOnSurface();
}

void TVLCustomLabel::SetShowAccelChar(bool show) {
    if (store(ShowAccelChar, show)) StyleChanged();
}

// Stores without comparing, so setting the same style still rewraps and restyles when a text host
// exists.
void TVLCustomLabel::SetVLFontStyle(std::uint8_t style) {
    VLFontStyle = style;
    if (TextHost()) {
        WrapText();
        UpdateHandles();
        StyleChanged();
    }
}

void TVLCustomLabel::SetAutoSize(bool value) {
    if (!store(AutoSize, value)) return;
    MarkModified();
    AdjustBounds();
}

// Every font writer comes here. An equal font changes nothing. Otherwise the box is sized again,
// then the handles and the wrap are updated to match.
void TVLCustomLabel::SetLabelFont(const GdiFont& font) {
    if (font == Font()) return;
    SetFont(font);
    AdjustBounds();
    MarkModified();
    UpdateHandles();
    WrapText();
}

void TVLCustomLabel::SetFontName(const QString& name) {
    GdiFont font = Font();
    font.name = name;
    SetLabelFont(font);
}

void TVLCustomLabel::SetFontSize(int points) {
    GdiFont font = Font();
    font.setSize(points);
    SetLabelFont(font);
}

void TVLCustomLabel::SetFontStyle(std::uint8_t style) {
    GdiFont font = Font();
    font.style = style;
    SetLabelFont(font);
}

void TVLCustomLabel::SetFontColor(TColor color) {
    GdiFont font = Font();
    font.color = color;
    SetLabelFont(font);
}

// Normalises a label that was just read: effective alignment and layout, a style above vlfsShade
// reset to none, and a finite RowDist.
void TVLCustomLabel::Loaded() {
    Alignment = EffectiveAlignment();
    Layout = EffectiveLayout();
    if (VLFontStyle > vlfsShade) VLFontStyle = vlfsNone;
    RowDist = finiteOrZero(RowDist);
    // The stored bounds hold: automatic sizing follows later edits, never the read itself. The
    // lines are wrapped again when first drawn.
    wrap_.valid = false;
}

// --- Text and layout

QString TVLCustomLabel::GetDisplayText() const {
    return objects::ShownText(Caption);
}

QStringList TVLCustomLabel::Lines() const {
    return print::SplitTextLines(GetDisplayText());
}

// The font as the screen draws it. The size is scaled by zoom (10 at zoom 150 gives 15), the
// screen's ppi is used, and escapement is 0 so the label draws upright.
GdiFont TVLCustomLabel::CanvasFont() const {
    GdiFont font = Font();
    const int size = scaledFontSize(font.size(), Zoom() / 100.0L);
    font.pixelsPerInch = Screen().PixelsPerInch();
    font.setSize(size);
    font.escapement = 0;
    return font;
}

const QStringList& TVLCustomLabel::WrappedLines() const {
    return WrappedLinesAt(CanvasFont());
}

// A cache hit needs the same width, break mode, text and measuring font fields. The returned
// reference is the cache itself, so a later refill changes what the caller holds. Paint relies on
// MeasureText hitting the cache with the same font.
const QStringList& TVLCustomLabel::WrappedLinesAt(const GdiFont& font) const {
    const QString text = GetDisplayText();
    const int width = Width();
    if (wrap_.valid && wrap_.width == width && wrap_.byWord == WordWrapGubun &&
        measuresAlike(wrap_.font, font) && wrap_.text == text)
        return wrap_.lines;
    wrap_.lines.clear();
    WrapLines(print::SplitTextLines(text), wrap_.lines, font, WordWrapGubun, width);
    wrap_.text = text;
    wrap_.font = font;
    wrap_.width = width;
    wrap_.byWord = WordWrapGubun;
    wrap_.valid = true;
    return wrap_.lines;
}

// Drops the cache and refills it at once at the canvas font.
void TVLCustomLabel::WrapText() {
    wrap_.valid = false;
    WrappedLines();
}

// Line height is the height of "M" in the canvas font.
int TVLCustomLabel::LineHeight() const {
    return textExtentOf(CanvasFont(), QStringLiteral("M")).height();
}

// RowDist in mm converted to screen pixels.
int TVLCustomLabel::LineSpacing() const {
    return MmToPx(finiteOrZero(RowDist));
}

namespace {

// What measuring looks at: an empty text measures as one blank.
QStringList measuredLines(const QString& text, const QStringList& lines) {
    if (text.isEmpty() || lines.isEmpty()) return {QStringLiteral(" ")};
    return lines;
}

} // namespace

// Height follows the TextBlockHeight rule with WordWrapBase, for example 3 lines of 16 px with a 4
// px gap at base 1 give 56. An empty text still measures as one blank line.
QSize TVLCustomLabel::MeasureText() const {
    // Lines are measured as they are drawn, leading blanks included, so the size holds them.
    const QStringList lines = measuredLines(GetDisplayText(), WrappedLines());
    return {objects::WidestTextLine(lines, CanvasFont()),
            objects::TextBlockHeight(lines.size(), LineHeight(), LineSpacing(), WordWrapBase)};
}

// With WordWrap the lines are wrapped at the current width. Otherwise they are wrapped at the
// largest int, so they break only where the text itself breaks.
QStringList TVLCustomLabel::AutoSizeLines() const {
    const QString text = GetDisplayText();
    if (WordWrap) return measuredLines(text, WrappedLines());
    QStringList lines;
    WrapLines(print::SplitTextLines(text), lines, CanvasFont(), WordWrapGubun,
              std::numeric_limits<int>::max());
    return measuredLines(text, lines);
}

// Without WordWrap, the widest paragraph as one unbroken piece decides the width, so the box holds
// each paragraph on one line.
int TVLCustomLabel::AutoSizeWidth(const QStringList& lines, const GdiFont& font) const {
    const QString text = GetDisplayText();
    if (WordWrap || text.isEmpty()) return objects::WidestTextLine(lines, font);
    int widest = 0;
    for (const QString& paragraph : print::SplitTextLines(text))
        widest = std::max(widest, objects::UnbrokenWidth(paragraph, font, WordWrapGubun));
    return widest;
}

QSize TVLCustomLabel::AutoSizeExtent(const QStringList& lines) const {
    int width = AutoSizeWidth(lines, CanvasFont());
    int height = objects::TextBlockHeight(lines.size(), LineHeight(), LineSpacing(), WordWrapBase);
    // A printer draws the same lines with the font at its own resolution, where the font's size
    // rounds differently and text comes out a little wider or taller than on the screen: the object
    // takes the size that holds them there too, so nothing wraps or drops off on paper.
    const long double screenPerMm = objects::PixelsPerMm(Screen().PixelsPerInch(), Zoom());
    const long double rowDist = finiteOrZero(RowDist);
    for (const int dpi : kPrinterDpis) {
        GdiFont font = Font();
        const int points = font.size();
        font.pixelsPerInch = dpi;
        font.setSize(points);
        // Converts printer pixels to screen pixels through mm: dpi printer pixels make 25.4 mm,
        // which are then multiplied by screenPerMm.
        const long double toScreen = screenPerMm * 25.4L / dpi;
        const int lineHeight = textExtentOf(font, QStringLiteral("M")).height();
        // RowDist in printer pixels at this resolution.
        const int gap = platform::RoundPixel(rowDist * dpi / 25.4L);
        // Summed as extended values: a measure may be saturated at the largest int.
        const long double w =
            (static_cast<long double>(AutoSizeWidth(lines, font)) + kPrintedEdgeSlack) * toScreen;
        const long double h =
            (static_cast<long double>(objects::TextBlockHeight(lines.size(), lineHeight, gap, WordWrapBase)) +
             kPrintedEdgeSlack) *
            toScreen;
        // Rounded up, so a fraction of a pixel still widens the box. Only growth counts.
        width = std::max(width, platform::RoundPixel(std::ceil(w)));
        height = std::max(height, platform::RoundPixel(std::ceil(h)));
    }
    // Within the pixels the surface adds its origins to.
    return {std::min(width, platform::kMaxPixel), std::min(height, platform::kMaxPixel)};
}

// Runs only under AutoSize. A measured width of 0 keeps the current width. Right alignment keeps
// the right edge: left 10 and width 50 growing to 70 gives left -10, while the right edge stays at
// 60.
void TVLCustomLabel::AdjustBounds() {
    if (!AutoSize) return;
    const QSize size = AutoSizeExtent(AutoSizeLines());
    const int width = size.width() > 0 ? size.width() : Width();
    const int left = EffectiveAlignment() == taRightJustify ? Left() + Width() - width : Left();
    ApplyResizedRect({left, Top(), left + width, Top() + size.height()});
}

// --- Painting

void TVLCustomLabel::DrawLines(GdiCanvas& canvas, const QStringList& lines, const GdiRect& box, int top,
                               int h, int p) const {
    // DT_NOPREFIX draws "&" literally, and tabs are expanded. Word breaking inside drawText is
    // asked for only with WordWrap.
    unsigned flags = DT_EXPANDTABS | DT_NOPREFIX | alignmentFlag(EffectiveAlignment());
    if (WordWrap) flags |= DT_WORDBREAK;
    // With h 16 and p 4, base 1 gives a pitch of 20 and base 2 gives 4, as the height rule test
    // checks.
    const int pitch = objects::TextLinePitch(h, p, WordWrapBase);
    // Outlined text is drawn as a path and stroked one pixel wide in the font colour, with the
    // brush cleared so nothing is filled.
    if (OutlinedText()) {
        canvas.setBrush({canvas.brush().color, bsClear});
        canvas.setPen({canvas.font().color, psSolid, 1});
    }
    // Kept in long long so that adding the pitch to many lines cannot overflow an int.
    long long lineTop = top;
    for (const QString& line : lines) {
        // Lines below the box are cut off anyway.
        if (lineTop >= box.bottom && pitch >= 0) break;
        // Tops at or below half of INT_MIN are skipped rather than cast into a rect.
        if (lineTop > std::numeric_limits<int>::min() / 2) {
            GdiRect rect{box.left, static_cast<int>(lineTop), box.right, box.bottom};
            if (OutlinedText()) {
                canvas.beginPath();
                canvas.drawText(line, rect, flags);
                canvas.endPath();
                canvas.strokePath();
            } else {
                canvas.drawText(line, rect, flags);
            }
        }
        lineTop += pitch;
    }
}

void TVLCustomLabel::DrawTextFrame(GdiCanvas& canvas) const {
    const TVLTextHost* host = TextHost();
    if (!host) return;
    const TVLTextFrameOptions frame = host->TextFrameOptions();
    const int w = Width();
    const int h = Height();
    if (!frame.Visible || w <= 0 || h <= 0) return;
    // A frame width of 999 runs the arms along the whole edges. Otherwise each arm is at most one
    // pixel short of its side: width 4 on a 20 x 10 object gives across 4 and down 4.
    const int across = frame.Width == 999 ? w - 1 : std::min(frame.Width, w - 1);
    const int down = frame.Width == 999 ? h - 1 : std::min(frame.Width, h - 1);
    // A 1 x 1 object gives 0 and 0, so nothing is drawn.
    if (across <= 0 && down <= 0) return;
    const int right = Left() + w - 1;
    const int bottom = Top() + h - 1;
    // Each arm starts at the corner pixel and runs along its edge; one pixel wide, so filled.
    const auto arm = [&](int x0, int y0, int x1, int y1) {
        // Zero-length arms are skipped.
        if (x1 > x0 && y1 > y0) canvas.fillRect({x0, y0, x1, y1}, frame.Color);
    };
    arm(Left(), Top(), Left() + across, Top() + 1);
    arm(Left(), Top(), Left() + 1, Top() + down);
    arm(right - across + 1, Top(), right + 1, Top() + 1);
    arm(right, Top(), right + 1, Top() + down);
    arm(Left(), bottom, Left() + across, bottom + 1);
    arm(Left(), bottom - down + 1, Left() + 1, bottom + 1);
    arm(right - across + 1, bottom, right + 1, bottom + 1);
    arm(right, bottom - down + 1, right + 1, bottom + 1);
}

void TVLCustomLabel::Paint(GdiCanvas& canvas) {
    const CanvasState state(canvas);
    const GdiRect client = BoundsRect();
    const QRect own(client.left, client.top, client.width(), client.height());
    // Clips to the object's own bounds, intersected with any clip the caller already set.
    canvas.painter().setClipRect(own, canvas.hasClip() ? Qt::IntersectClip : Qt::ReplaceClip);
    const TVLLabelClipHost* clip = Views().clip;
    // The label region is added only when the clip host asks objects to be cut to the label.
    if (clip && clip->ClipObjectsToLabel()) canvas.setClipPath(clip->LabelRegion(), GdiClipMode::kIntersect);
    if (!Transparent) canvas.fillRect(client, Color);
    canvas.setBrush({Color, bsClear});
    const GdiFont font = CanvasFont();
    canvas.setFont(font);

    const QStringList& lines = WrappedLinesAt(font);
    const int h = textExtentOf(font, QStringLiteral("M")).height();
    const int p = LineSpacing();
    int top = client.top;
    // Only a positive offset moves the text. In a box 100 high with 40 px of text, bottom layout
    // adds 60 and centre adds 30. Text taller than the box stays at the top.
    if (EffectiveLayout() != tlTop) {
        const long long free = static_cast<long long>(client.height()) - MeasureText().height();
        const long long offset = EffectiveLayout() == tlBottom ? free : free / 2;
        if (offset > 0) top += static_cast<int>(offset);
    }
    DrawLines(canvas, lines, client, top, h, p);
    // The frame is drawn after the text, so it lies on top.
    DrawTextFrame(canvas);
}

GdiFont TVLCustomLabel::ThumbnailFont(long double scale) const {
    // A non-finite or non-positive scale falls back to 1.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    GdiFont font = Font();
    // Points are 25.4 / 72 mm; the height in pixels is what they measure at the scale.
    const long double pixels = std::abs(font.size()) * 25.4L / 72.0L * scale;
    font.pixelsPerInch = Screen().PixelsPerInch();
    font.height = -std::max(1, platform::RoundPixel(pixels));
    font.escapement = 0;
    return font;
}

void TVLCustomLabel::DrawThumbnail(GdiCanvas& canvas, long double scale) const {
    const GdiRect r = objects::ShapeThumbnailRect(*this, scale);
    objects::ShapeThumbnailStyle(canvas, *this, scale);
    if (!Transparent) canvas.fillRect(r, Color);
    canvas.setBrush({Color, bsClear});

    const GdiFont font = ThumbnailFont(scale);
    canvas.setFont(font);
    const int h = textExtentOf(font, QStringLiteral("M")).height();
    // RowDist in mm times the scale in px per mm.
    const int p = platform::RoundPixel(finiteOrZero(RowDist) * scale);

    // The lines are wrapped at the screen font and width, not at the thumbnail font, so the
    // thumbnail breaks its lines where the screen does.
    const QStringList& lines = WrappedLines();
    int top = r.top;
    if (EffectiveLayout() != tlTop) {
        const long long free =
            static_cast<long long>(r.height()) -
            objects::TextBlockHeight(measuredLines(GetDisplayText(), lines).size(), h, p, WordWrapBase);
        // Unlike Paint, a negative offset also applies here, so text taller than the thumbnail box
        // moves up. The sum is clamped to the int range.
        top = static_cast<int>(std::clamp<long long>(top + (EffectiveLayout() == tlBottom ? free : free / 2),
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
    }
    DrawLines(canvas, lines, r, top, h, p);
}

// --- Replaced operations

bool TVLCustomLabel::AssignStyle(const TVLGraphic& source, int flags) {
    // A source of another kind is ignored, and the call still reports success.
    const auto* text = dynamic_cast<const TVLCustomLabel*>(&source);
    if (!text) return true;
    if (flags & kStyleTextColor) SetColor(text->Color);
    GdiFont font = Font();
    if (flags & kStyleFontName) font.name = text->Font().name;
    if (flags & kStyleFontSize) font.setSize(text->Font().size());
    if (flags & kStyleFontStyle) font.style = text->Font().style;
    if (flags & kStyleFontColor) font.color = text->Font().color;
    // The font fields are gathered first and applied once, so the text wraps only once.
    SetLabelFont(font);
    if (flags & kStyleAlignment) SetAlignment(text->Alignment);
    if (flags & kStyleLayout) SetLayout(text->Layout);
    if (flags & kStyleTransparent) SetTransparent(text->Transparent);
    if (flags & kStyleAutoSize) SetAutoSize(text->AutoSize);
    if (flags & kStyleWordWrap) SetWordWrap(text->WordWrap);
    if (flags & kStyleRowDist) SetRowDist(text->RowDist);
    return true;
}

void TVLCustomLabel::EndResize(int x, int y) {
    if (Locked) return;
    // Under AutoSize, AdjustBounds then overrides the dragged size. The text wraps again at the
    // final width.
    TVLGraphic::EndResize(x, y);
    AdjustBounds();
    if (TextHost()) {
        WrapText();
        UpdateHandles();
    }
}

bool TVLCustomLabel::ResizeBy(int dw, int dh) {
    // A box that sizes itself or is locked refuses manual resizing.
    if (Locked || AutoSize) return false;
    return TVLGraphic::ResizeBy(dw, dh);
}

void TVLCustomLabel::FitToLabel() {
    // Set directly, without the writer, so the fitted bounds are not resized back and nothing is
    // marked modified here.
    AutoSize = false;
    TVLGraphic::FitToLabel();
    WrapText();
}

// --- Dialog, printing and in-place editing

bool TVLCustomLabel::RunPropertyDialog() {
    // A cancelled dialog changes nothing. After an accepted one the object is sized again,
    // rewrapped and restyled, and the host refreshes its label thumbnail.
    if (!objects::OpenPropertyDialog(*this)) return false;
    AdjustBounds();
    WrapText();
    StyleChanged();
    UpdateHandles();
    MarkModified();
    if (TVLTextHost* host = TextHost()) host->UpdateLabelThumbnail();
    return true;
}

void TVLCustomLabel::PrintTextBox(TVLPCanvas& canvas, const QString& text, long double labelLeft,
                                  long double labelTop, long double clipAdjustX, long double clipAdjustY) {
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame frame =
        objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    // The fill is solid unless the label is transparent. RowDist is passed in mm, together with
    // kUnitsMillimeters.
    canvas.Brush = TVLPBrush{Color, Transparent ? bsClear : bsSolid};
    canvas.Font = ReadFont(Font());
    canvas.TextBox(objects::ShownText(text), EffectiveAlignment(), frame.Left, frame.Top, frame.Right,
                   frame.Bottom, EffectiveLayout(), WordWrap, true, WordWrapGubun, WordWrapBase,
                   finiteOrZero(RowDist), kUnitsMillimeters, frame.Outer, frame.Inner, OutlinedText());
}

QRect TVLCustomLabel::EditorRect() const {
    // The editor is 5 px taller than the object.
    return QRect(Left(), Top(), Width(), Height() + 5);
}

void TVLCustomLabel::StartInPlaceEdit() {
    // Re-entry is ignored while an edit is open. The object and its handles are hidden so that
    // only the editor shows.
    if (editing_) return;
    TVLTextHost* host = TextHost();
    if (host) host->TextEditStarting(*this);
    SetVisible(false);
    if (host) {
        host->HideHandlesOf(*this);
        host->SetEditing(true);
    }
    editing_ = true;
    // A caption equal to language text 14 or to "입력" is passed to Open as the default-text flag.
    const bool defaultText = Caption == GetLangText(14) || Caption == QStringLiteral("입력");
    QFont font = CanvasFont().toQFont();
    edit_.Open(host ? host->Canvas() : nullptr, font, Caption, defaultText, EditorRect(),
               {[this](const QString& text) {
                    // Every change goes through SetCaption, which may resize the box under
                    // AutoSize, so the editor is placed again at the new rect.
                    SetCaption(text);
                    edit_.Place(EditorRect());
                },
                [this] { EndInPlaceEdit(); }});
    if (TVLMemoBox* editor = edit_.Editor()) {
        QPalette colours = editor->palette();
        // The editor's text colour follows the label's font colour.
        colours.setColor(QPalette::Text, toQColor(Font().color));
        editor->setPalette(colours);
    }
}

void TVLCustomLabel::EndInPlaceEdit() {
    if (!editing_) return;
    // Cleared before Close: if Close calls the end handler, the guard above makes that call return
    // at once.
    editing_ = false;
    edit_.Close();
    TVLTextHost* host = TextHost();
    if (host) host->SetEditing(false);
    SetVisible(true);
    if (host) {
        host->ShowHandlesOf(*this);
        host->UpdateLabelThumbnail();
        host->TextEditEnded(*this);
    }
}
