#pragma once
// TVLCustomLabel: the base of every object that shows text. It holds the text with its font,
// alignment, layout, line breaking and line spacing, wraps the text into lines at the current zoom
// and width, paints them on the design surface and in thumbnails, sizes itself to its text when
// asked, and records a text box on the print canvas.
//
// The stored properties are plain fields, so the file readers and writers and the dialogs read and
// write them directly; the Set... writers add what a change means on the design surface (repaint,
// re-layout, modified). Readers call Loaded() once they have filled an object in.
//
// The wrapped lines are a cache keyed by everything they depend on (text, font at the zoom, width,
// unit of breaking): painting never wraps again until one of these changed.
#include "objects/graphic.h"
#include "objects/inplaceedit.h"
#include "objects/texthost.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TVLLabelClipHost;

// The text effect of every text object.
enum TVLFontStyle : std::uint8_t { vlfsNone, vlfsOutLine, vlfsShade };

// TAlignment and TTextLayout of the class library, by ordinal.
enum TTextAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// Bits of the text objects' AssignStyle.
inline constexpr int kStyleTextColor = 0x01;
inline constexpr int kStyleFontName = 0x02;
inline constexpr int kStyleFontSize = 0x04;
inline constexpr int kStyleFontStyle = 0x08;
inline constexpr int kStyleFontColor = 0x10;
inline constexpr int kStyleAlignment = 0x20;
inline constexpr int kStyleLayout = 0x40;
inline constexpr int kStyleTransparent = 0x80;
inline constexpr int kStyleAutoSize = 0x100;
inline constexpr int kStyleWordWrap = 0x200;
inline constexpr int kStyleRowDist = 0x400;

namespace objects {
// Far more characters than any label shows; a text object draws, wraps and measures no more of its
// text than that, whatever it holds (the whole text is kept and saved). Shaping a text costs about
// a dozen bytes a character: a caption of 64 MB took 737 MB on the screen.
inline constexpr qsizetype kMaxShownTextChars = 1024 * 1024;
// text, or its first kMaxShownTextChars characters.
inline QString ShownText(const QString& text) {
    return text.size() <= kMaxShownTextChars ? text : text.left(kMaxShownTextChars);
}
} // namespace objects

class TVLCustomLabel : public TVLGraphic {
public:
    explicit TVLCustomLabel(TVLObjectHost* designer);

    // --- Stored properties.
    QString Caption;                             // the text
    platform::TColor Color = platform::clWindow; // background unless Transparent
    bool Transparent = true;
    std::uint8_t Alignment = taLeftJustify; // TTextAlignment; other values act as left
    bool AutoSize = false;                  // the object takes the size of its text
    std::uint8_t Layout = tlTop;            // TTextLayout; other values act as top
    bool WordWrap = false;                  // a line still too wide breaks at blanks when drawn
    bool ShowAccelChar = false; // kept for the files: "&" is always drawn as it is, as printing draws it
    long double RowDist = 0;    // line spacing, mm (see WordWrapBase)
    bool WordWrapGubun = true;  // break by whole words (else by any character)
    int WordWrapBase = 1;       // 1: line height plus RowDist; any other: RowDist alone
    std::uint8_t VLFontStyle = vlfsNone; // TVLFontStyle; other values act as vlfsNone

    // --- Writers. Each does nothing for an unchanged value unless said otherwise; "modified" means
    // the designer's SetModified(true).
    // Repaint, resize to the text, modified, re-wrap.
    void SetCaption(const QString& caption);
    void SetColor(platform::TColor color);     // repaint
    void SetAlignment(std::uint8_t alignment); // modified, repaint
    void SetLayout(std::uint8_t layout);       // modified, repaint
    void SetTransparent(bool transparent);     // modified, repaint
    void SetWordWrapGubun(bool byWord);        // modified, repaint
    void SetWordWrap(bool wordWrap);           // resize to the text, modified, repaint
    void SetRowDist(long double mm);           // modified, repaint
    void SetWordWrapBase(int base);            // modified, repaint
    void SetShowAccelChar(bool show);          // repaint
    void SetVLFontStyle(std::uint8_t style);   // always: re-wrap, handles, repaint
    // Stores it, marks modified and resizes the object to its text.
    virtual void SetAutoSize(bool value);
    // The font as a whole, and its parts (the main window's font controls): resize to the text,
    // modified, re-wrap, handles re-placed.
    void SetLabelFont(const platform::GdiFont& font);
    QString GetFontName() const { return Font().name; }
    int GetFontSize() const { return Font().size(); }
    std::uint8_t GetFontStyle() const { return Font().style; }
    void SetFontName(const QString& name);
    void SetFontSize(int points);
    void SetFontStyle(std::uint8_t style);
    void SetFontColor(platform::TColor color);

    // After a reader filled the fields in: out-of-range bytes take their defaults, a spacing that is
    // not a number becomes 0, and the lines are wrapped again when next drawn. The stored bounds are
    // kept, AutoSize or not.
    void Loaded();

    // --- Text and layout.
    // The text drawn and wrapped: Caption (the function label and data texts show their own), its
    // first kMaxShownTextChars characters of a longer one (see ShownText).
    virtual QString GetDisplayText() const;
    // The display text split at its line breaks.
    QStringList Lines() const;
    // The lines as drawn: every line of Lines() wrapped to the width at the zoomed font. Rebuilt only
    // when the text, font, zoom, width or unit of breaking changed.
    const QStringList& WrappedLines() const;
    // Wraps now (the designer asks for it after changing what the lines depend on).
    void WrapText();
    // The object's font at its zoom: Round(Font.Size x Zoom / 100) points, at least 1.
    platform::GdiFont CanvasFont() const;
    // The height of "M" in the canvas font, and RowDist in pixels at the zoom.
    int LineHeight() const;
    int LineSpacing() const;
    // Measures the text as painting does: the block height of the wrapped lines and the widest of
    // them (an empty text measures as one blank).
    QSize MeasureText() const;
    // Sizes the object to its text while AutoSize is on (see SetAutoSize).
    virtual void AdjustBounds();

    // The values used for drawing and printing: stored bytes out of range act as their defaults.
    std::uint8_t EffectiveAlignment() const {
        return Alignment <= taCenter ? Alignment : std::uint8_t{taLeftJustify};
    }
    std::uint8_t EffectiveLayout() const { return Layout <= tlBottom ? Layout : std::uint8_t{tlTop}; }
    bool OutlinedText() const { return VLFontStyle == vlfsOutLine; }

    // In-place editing runs on this object, and its editor while it does.
    bool InPlaceEditing() const { return editing_; }
    TVLMemoBox* InPlaceEditor() const { return edit_.Editor(); }

    // --- Replaced operations.
    void Paint(platform::GdiCanvas& canvas) override;
    bool AssignStyle(const TVLGraphic& source, int flags) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    void EndResize(int x, int y) override;
    bool ResizeBy(int dw, int dh) override;
    void FitToLabel() override;

protected:
    // The designer as the text objects see it; null when the host is not one.
    TVLTextHost* TextHost() const;
    void MarkModified();
    // Marks the design modified and repaints.
    void ChangedOnSurface();
    void UpdateHandles();
    // The property dialog of the kind; after OK the object re-lays itself out, repaints, has its
    // handles re-placed, marks the design modified and refreshes the label thumbnail.
    bool RunPropertyDialog();
    // In-place editing (Execute actions 3 and 4 of the texts that have it). Starting hides the
    // object and opens the editor over it (the whole default text selected); it marks nothing
    // modified until the user changes the text, which then becomes the caption. Ending runs only
    // while this object is the one being edited, so a late focus loss of an editor already ended
    // never touches the designer's state again.
    void StartInPlaceEdit();
    void EndInPlaceEdit();
    // Records the text box of text on the print canvas (the label, vertical label and function label).
    void PrintTextBox(TVLPCanvas& canvas, const QString& text, long double labelLeft, long double labelTop,
                      long double clipAdjustX, long double clipAdjustY);
    // The designer's text-frame corner marks.
    void DrawTextFrame(platform::GdiCanvas& canvas) const;
    // The font of thumbnails drawn at scale pixels per mm: Font at the height its points have
    // there, so a text keeps its size against the label and the shapes around it.
    platform::GdiFont ThumbnailFont(long double scale) const;

private:
    // The lines AdjustBounds measures: wrapped to the width with WordWrap, else broken only at line
    // breaks and "|", so that the object can grow wider.
    QStringList AutoSizeLines() const;
    // The size that holds the lines on the screen and on a printer alike.
    QSize AutoSizeExtent(const QStringList& lines) const;
    // The width the lines need at the font: the widest wrapped line with WordWrap, else the width
    // at which the text breaks only where AutoSizeLines does.
    int AutoSizeWidth(const QStringList& lines, const platform::GdiFont& font) const;
    void DrawLines(platform::GdiCanvas& canvas, const QStringList& lines, const platform::GdiRect& box,
                   int top, int h, int p) const;
    QRect EditorRect() const;

    // The designer's other faces, looked up once per designer.
    struct HostViews {
        bool valid = false;
        const TVLObjectHost* of = nullptr;
        TVLTextHost* text = nullptr;
        const TVLLabelClipHost* clip = nullptr;
    };
    const HostViews& Views() const;
    const QStringList& WrappedLinesAt(const platform::GdiFont& font) const;

    struct WrapCache {
        bool valid = false;
        QString text;
        platform::GdiFont font;
        int width = 0;
        bool byWord = true;
        QStringList lines;
    };
    mutable HostViews views_;
    mutable WrapCache wrap_;
    TVLInPlaceEdit edit_;
    bool editing_ = false;
};
