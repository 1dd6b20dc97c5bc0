/*
 * Draws a page's caption line at any device resolution. prepare resolves placeholders through the
 * preview, applies the font at the device dpi, places the text and the rule between the margins
 * and sets a pen scaled to the device; drawAt then writes the text and the optional rule. Each
 * setter asks the preview to refresh the page.
 */
#include "print/previewheader.h"

#include "platform/gdiscreen.h"
#include "platform/rounding.h"
#include "print/preview.h"

#include <algorithm>

TVLPHeaderFooter::TVLPHeaderFooter(TVLPPreview& preview) : preview_(preview) {
    font_.Name = QStringLiteral("Arial");
    font_.Size = 12;
}

void TVLPHeaderFooter::changed() {
    preview_.RefreshPage();
} // does nothing unless the preview is idle

void TVLPHeaderFooter::SetAlignment(TVLPAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    changed();
}

void TVLPHeaderFooter::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    changed();
}

// Unlike the other setters, font and pen are not compared first, so every call refreshes the page.
void TVLPHeaderFooter::SetFont(const TVLPFont& font) {
    font_ = font;
    changed();
}

void TVLPHeaderFooter::SetPen(const platform::GdiPen& pen) {
    pen_ = pen;
    changed();
}

void TVLPHeaderFooter::SetShowLine(bool show) {
    if (show == showLine_) return;
    showLine_ = show;
    changed();
}

void TVLPHeaderFooter::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

TVLPHeaderFooter::Placement TVLPHeaderFooter::prepare(platform::GdiCanvas& canvas, int dpi, QPoint origin,
                                                      const TVLPPage& page) const {
    Placement p;
    // Placeholders are resolved for each page, so the same caption can read differently on each
    // page.
    p.text = preview_.ReplacePlaceholders(caption_, page);
    // The font at the device's resolution, so its point size comes out right on paper.
    ApplyFont(canvas, font_, dpi);
    p.blankHeight = canvas.textHeight(QStringLiteral(" "));
    const int w = canvas.textWidth(p.text);
    const TVLPMargins& margins = preview_.Margins();
    // Margins are in hundredths of an inch: a left margin of 50 at 300 dpi gives 150 pixels from
    // the paper's left edge.
    const int lm = platform::Round(HundredthsToInches(margins.Left.Value) * dpi);
    const int rm =
        platform::Round(HundredthsToInches(preview_.PageWidth().Value - margins.Right.Value) * dpi);
    switch (alignment_) {
    case kRightJustify:
        p.textLeft = rm - origin.x() - w;
        break;
    case kCenter:
        // Centres the text between the margins: lm 100, rm 900 and w 200 give 100 + 300 = 400, so
        // the text spans 400 to 600.
        p.textLeft = lm + (rm - w - lm) / 2 - origin.x();
        break;
    default:
        p.textLeft = lm - origin.x();
        break;
    }
    p.lineLeft = lm - origin.x();
    p.lineRight = rm - origin.x();
    canvas.setBrush(platform::GdiBrush{platform::clWhite, platform::bsClear});
    platform::GdiPen pen = pen_;
    const int ppi = std::max(1, platform::screenPixelsPerInch());
    // The pen width is scaled from screen to device pixels and kept at least 1: width 1 at 96 ppi
    // on a 288 dpi printer becomes 3.
    pen.width = std::max(1, platform::Round(static_cast<long double>(pen_.width) * dpi / ppi));
    canvas.setPen(pen);
    return p;
}

void TVLPHeaderFooter::drawAt(platform::GdiCanvas& canvas, const Placement& p, int textTop, int lineY) const {
    canvas.textOut(p.textLeft, textTop, p.text);
    if (!showLine_) return;
    canvas.moveTo(p.lineLeft, lineY);
    canvas.lineTo(p.lineRight, lineY);
}

void TVLPHeader::Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin, const TVLPPage& page) const {
    const Placement p = prepare(canvas, dpi, origin, page);
    const int top = platform::Round(dpi * HundredthsToInches(preview_.Margins().Top.Value)) - origin.y();
    drawAt(canvas, p, top, top + p.blankHeight);
}

void TVLPFooter::Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin, const TVLPPage& page) const {
    const Placement p = prepare(canvas, dpi, origin, page);
    const std::int32_t bottom = preview_.PageHeight().Value - preview_.Margins().Bottom.Value;
    // The text's top sits one blank's height above the pixel row of the bottom margin.
    const int top = platform::Round(dpi * HundredthsToInches(bottom)) - p.blankHeight - origin.y();
    drawAt(canvas, p, top, top);
}
