/*
 * Draws the per-label thumbnails of a label sheet at a scale that fits the paper into the
 * thumbnail box. SetThumbnailBox stores the box, derives the scale with GetThumbnailScale and may
 * rebuild every thumbnail. Each thumbnail is drawn by DrawLabelThumbnail from a list of objects.
 * For the current label these are the live surface objects; for the other labels they are read
 * from each label's stored design. RebuildLabelThumbnails does the current label first, then reads
 * the document once for the rest.
 */
#include "designer/thumbnail.h"

#include "designer/labeldesigns.h"
#include "platform/gdicanvas.h"
#include "platform/rounding.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetnumber.h"

#include <QPainter>
#include <cmath>

// The source is converted to 3-byte RGB so that each pixel is copied as three bytes. For a 4 x 2
// source the target is 2 x 4: target (0, 0) takes source (0, 1), the bottom-left pixel, and target
// (1, 0) takes source (0, 0). A null source gives a null image.
QImage designer::TurnQuarterClockwise(const QImage& source) {
    if (source.isNull()) return {};
    const QImage src = source.convertToFormat(QImage::Format_RGB888);
    const int w = src.width();
    const int h = src.height();
    QImage target(h, w, QImage::Format_RGB888);
    for (int y = 0; y < target.height(); ++y) {
        uchar* out = target.scanLine(y);
        for (int x = 0; x < target.width(); ++x) {
            const int sx = y;
            const int sy = h - 1 - x;
            const uchar* in = src.constScanLine(sy) + 3 * sx;
            out[3 * x] = in[0];
            out[3 * x + 1] = in[1];
            out[3 * x + 2] = in[2];
        }
    }
    return target;
}

// For a box 200 pixels wide and 100 high and a 210 x 300 mm sheet, 100 x 210 / 300 is 70, which is
// under the box width, so the scale is 70 / 210 = 1/3 pixel per mm. The negated comparisons also
// reject a NaN size.
long double GetThumbnailScale(const TVLDesigner& designer) {
    const TVLSheetInfo& s = designer.SheetInfo();
    if (!designer.Sheet().Visible() || !(s.SheetWidth > 0) || !(s.SheetHeight > 0)) return -1;
    const long double paper = std::fmin(static_cast<long double>(platform::RoundPixel(
                                            designer.ThumbnailBoxHeight * s.SheetWidth / s.SheetHeight)),
                                        static_cast<long double>(designer.ThumbnailBoxWidth));
    return paper / s.SheetWidth;
}

void SetThumbnailBox(TVLDesigner& designer, int width, int height) {
    designer.ThumbnailBoxWidth = width;
    designer.ThumbnailBoxHeight = height;
    // The old scale is kept for the comparison below; when GetThumbnailScale gives -1, the stored
    // scale stays as it was.
    const long double before = designer.ThumbnailScale();
    const long double scale = GetThumbnailScale(designer);
    if (scale >= 0) designer.SetThumbnailScale(scale);
    const int kind = designer.DesignKind();
    if ((kind >= 2 && kind <= 4) || (kind == 5 && designer.MultiLabel && designer.ThumbnailScale() != before))
        RebuildLabelThumbnails(designer);
}

namespace {

bool ThumbnailsWanted(const TVLDesigner& designer) {
    // This is the one condition that UpdateLabelThumbnail and RebuildLabelThumbnails both check
    // first.
    return !designer.ThumbnailsSuspended && designer.DesignKind() != 1 && designer.MultiLabel;
}

// The upright size of label n (a mixed sheet's own values), or nothing for a missing label.
bool LabelSize(const TVLDesigner& designer, int label, long double& width, long double& height) {
    const TVLSheetInfo& s = designer.SheetInfo();
    if (s.MixedLabelCnt > 0) {
        const TVLMixLBLInfo m = designer.GetMixLabelInfo(label);
        // A label whose Lefts holds this marker gets no size, so its thumbnail is left untouched.
        // An unparsable width or height becomes 0, and DrawLabelThumbnail then gives a null image.
        if (m.Lefts == QLatin1String("melong")) return false;
        width = sheet::ParseSheetDecimal(m.Widths).value_or(0.0L);
        height = sheet::ParseSheetDecimal(m.Heights).value_or(0.0L);
    } else {
        width = LabelWidth(s);
        height = LabelHeight(s);
    }
    return true;
}

// Label n's thumbnail with the size of label sizeLabel.
void RenderFromObjects(TVLDesigner& designer, int label, int sizeLabel,
                       const std::vector<const TVLGraphic*>& objects) {
    long double width = 0;
    long double height = 0;
    if (!LabelSize(designer, sizeLabel, width, height)) return;
    designer.SetLabelThumbnail(label, DrawLabelThumbnail(designer, objects, width, height,
                                                         designer.ThumbnailScale(), designer.Landscape != 0));
}

} // namespace

QImage DrawLabelThumbnail(const TVLDesigner& designer, const std::vector<const TVLGraphic*>& objects,
                          long double width, long double height, long double scale, bool landscape) {
    // The label is drawn as it lies on the surface, with width and height swapped, and is only
    // turned upright at the end.
    if (landscape) std::swap(width, height);
    const int w = platform::RoundPixel(width * scale);
    const int h = platform::RoundPixel(height * scale);
    // Bounded by the paper in the box; anything larger is not a label of this sheet.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return {};
    QImage image(w, h, QImage::Format_RGB888);
    {
        // The painter lives only inside this block, so painting has ended before the image is
        // turned or returned.
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter);
        const objects::TSheetPicture& picture = designer.Sheet().Picture();
        if (designer.SheetInfo().LabelStyle == stImage && !picture.IsEmpty())
            picture.Draw(canvas, {0, 0, w, h});
        else
            canvas.fillRect({0, 0, w, h}, designer.SheetInfo().SheetColor);
        for (const TVLGraphic* object : objects) object->DrawThumbnail(canvas, scale);
    }
    return landscape ? designer::TurnQuarterClockwise(image) : image;
}

void UpdateLabelThumbnail(TVLDesigner& designer) {
    if (!ThumbnailsWanted(designer)) return;
    if (!designer.LabelHasContent(designer.CurrentLabel())) {
        // The document renders the thumbnail when the surface turns out to hold the label's design.
        designer.LabelDesigns().CommitSurface();
        return;
    }
    // The live objects are copied into const pointers to match the renderer's parameter.
    const std::vector<TVLGraphic*> live = designer.Objects();
    // The surface shows label MixLabelIndex of a mixed sheet.
    RenderFromObjects(designer, designer.CurrentLabel(), designer.MixLabelIndex(),
                      {live.begin(), live.end()});
}

void RenderLabelThumbnail(TVLDesigner& designer, const designer::TLabelReads& reads, int label,
                          bool withCommon) {
    const files::TStreamRead read = reads.Objects(label, withCommon);
    // A label file that does not read leaves that thumbnail as it was. The object pointers stay
    // valid while read lives, which covers the render.
    if (!read.Ok) return;
    std::vector<const TVLGraphic*> objects;
    for (const auto& object : read.Stream.Objects) objects.push_back(object.get());
    RenderFromObjects(designer, label, label, objects);
}

void RebuildLabelThumbnails(TVLDesigner& designer) {
    if (!ThumbnailsWanted(designer)) return;
    UpdateLabelThumbnail(designer);
    // The current label's thumbnail came from the surface; the others come from the document, the
    // surface written into it first (unless a hold keeps the document as it is).
    const designer::TLabelReads reads = designer.LabelDesigns().Read();
    // Labels are numbered from 1 to LabelCount.
    for (int n = 1; n <= designer.LabelCount(); ++n)
        if (designer.LabelHasContent(n) && n != designer.CurrentLabel())
            RenderLabelThumbnail(designer, reads, n, designer.CommonLayerActive());
}
