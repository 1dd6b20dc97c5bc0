/*
 * Postal barcode: a six-digit code is encoded into seven characters, each drawn as six bar modules
 * of fixed millimetre size. EncodeZipCode turns any text into that encoded form, which is the only
 * stored state. Painting, thumbnails and printing all read it back. Data-bound objects refresh it
 * through DataActiveChanged and DataChanged.
 */
#include "objects/zipbarcode.h"

#include "common/langtext.h"
#include "objects/dialogregistry.h"
#include "objects/shapecommon.h"
#include "objects/texthost.h"
#include "platform/rounding.h"
#include "print/vlpcanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace objects {

QString EncodeZipCode(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9' && digits.size() < 6) digits += c;
    while (digits.size() < 6) digits += u'0';
    int sum = 0;
    for (QChar c : digits) sum += c.unicode() - u'0';
    QString encoded = QString::number((10 - sum % 10) % 10) + digits;
    // Example: "123-456" keeps "123456". The digit sum 21 gives check digit (10 - 1) % 10 = 9, so
    // the result is "9123456" reversed, which is "6543219". An empty text gives "0000000".
    std::reverse(encoded.begin(), encoded.end());
    return encoded;
}

QString DecodeZipCode(const QString& encoded) {
    QString digits = encoded;
    std::reverse(digits.begin(), digits.end());
    // Reversing brings the check digit to the front, and mid(1) drops it. "6543219" gives back
    // "123456".
    return digits.mid(1);
}

std::unique_ptr<TVLGraphic> MakeZipBarcode(TVLObjectHost* designer) {
    return std::make_unique<TVLZipBarcode>(designer);
}

} // namespace objects

namespace {

// The bar places of the encoded characters: calls bar(i, j) for each set module j of character i.
template <class Bar> void forEachBar(const QString& encoded, Bar bar) {
    for (int i = 0; i < encoded.size(); ++i) {
        const int digit = encoded[i].unicode() - u'0';
        // A non-digit draws no bars but still uses up its character slot, because i keeps
        // counting.
        if (digit < 0 || digit > 9) continue;
        for (int j = 0; j < objects::kZipModulesPerDigit; ++j)
            if (objects::kZipDigitPatterns[digit] & (32 >> j)) bar(i, j);
    }
}

long double moduleOffset(int i, int j) {
    // Each character takes six module pitches. For example, i 1 and j 2 gives 1.67 x 6 + 1.67 x 2
    // = 13.36 mm.
    return objects::kZipModulePitch * objects::kZipModulesPerDigit * i + objects::kZipModulePitch * j;
}

} // namespace

TVLZipBarcode::TVLZipBarcode(TVLObjectHost* designer)
    : TVLGraphic(designer), encodedDigits_(objects::EncodeZipCode(QStringLiteral("000000"))) {
    SetObjectType(otZipBarcode);
    DisplayName = GetLangText(29);
}

void TVLZipBarcode::SetZipCode(const QString& text) {
    const QString encoded = objects::EncodeZipCode(text);
    // Inputs that differ only in non-digits or in digits past the sixth encode alike and cause no
    // repaint.
    if (encoded == encodedDigits_) return;
    encodedDigits_ = encoded;
    Invalidate(BoundsRect());
}

void TVLZipBarcode::DataActiveChanged() {
    // Fixed codes ignore data-source events.
    if (DataGubun != dgField) return;
    const TVLBarcodeDataHost* host = objects::BarcodeDataHost(Designer());
    if (!host || !host->DataSetActive())
        SetZipCode(QStringLiteral("000000"));
    else
        DataChanged();
}

void TVLZipBarcode::DataChanged() {
    if (DataGubun != dgField) return;
    if (std::optional<QString> text =
            objects::BoundFieldText(objects::BarcodeDataHost(Designer()), DataField))
        SetZipCode(*text);
}

void TVLZipBarcode::Paint(platform::GdiCanvas& canvas) {
    objects::ShapePaintScope scope(canvas, *this);
    QPainter& painter = canvas.painter();
    painter.save();
    const platform::GdiRect& b = BoundsRect();
    // The control's bounds clip the bars.
    QPainterPath bounds;
    bounds.addRect(b.left, b.top, b.width(), b.height());
    canvas.setClipPath(bounds, platform::GdiClipMode::kIntersect);
    // Transparent objects skip the background, so only the bars are painted.
    if (!Transparent) canvas.fillRect(b, BackColor);
    canvas.setBrush({BarColor, platform::bsSolid});
    canvas.setPen({BarColor, platform::psSolid, 0});
    forEachBar(encodedDigits_, [&](int i, int j) {
        // Bars start 1 pixel in from the bounds. The millimetre offsets pass through the zoomed
        // MmToPx.
        const int x = b.left + MmToPx(moduleOffset(i, j)) + 1;
        canvas.rectangle(x, b.top + 1, x + MmToPx(objects::kZipBarWidth),
                         b.top + MmToPx(objects::kZipBarHeight) + 1);
    });
    painter.restore();
}

bool TVLZipBarcode::Execute(int) {
    // The action number is ignored; any action opens the dialog.
    if (!objects::OpenPropertyDialog(*this)) return false;
    Invalidate(BoundsRect());
    // Only a text host gets marked modified and has its label thumbnail refreshed.
    if (auto* host = dynamic_cast<TVLTextHost*>(Designer())) {
        host->SetModified(true);
        host->UpdateLabelThumbnail();
    }
    return true;
}

void TVLZipBarcode::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    canvas.setBrush({BarColor, platform::bsSolid});
    canvas.setPen({BarColor, platform::psSolid, 0});
    // The two corners give one bar's box in thumbnail space; each bar then shifts right by its
    // scaled, rounded offset plus 1.
    const QPoint topLeft = objects::ShapeThumbnailPoint(Designer(), scale, ObjectLeft(), ObjectTop());
    const QPoint bottomRight = objects::ShapeThumbnailPoint(
        Designer(), scale, ObjectLeft() + objects::kZipBarWidth, ObjectTop() + objects::kZipBarHeight);
    forEachBar(encodedDigits_, [&](int i, int j) {
        const int f = platform::RoundPixel(scale * moduleOffset(i, j)) + 1;
        canvas.rectangle(topLeft.x() + f, topLeft.y() + 1, bottomRight.x() + f, bottomRight.y() + 1);
    });
}

void TVLZipBarcode::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                            long double clipAdjustX, long double clipAdjustY) {
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    const objects::ShapePrintFrame f =
        objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    // The printer receives the encoded characters and redraws the bars itself.
    canvas.ZipBarcode(encodedDigits_, BarColor, f.Left, f.Top, f.Right, f.Bottom, BackColor, Transparent,
                      f.Outer, f.Inner);
}

// Resizing is swallowed so the bars keep their physical size.
void TVLZipBarcode::BeginResize(int, int, THandlePosition) {}
void TVLZipBarcode::Resizing(int, int) {}
void TVLZipBarcode::EndResize(int, int) {}

bool TVLZipBarcode::ResizeBy(int, int) {
    return false;
}

void TVLZipBarcode::FitToLabel() {
    // Fitting never changes the size; it only centres the barcode on the label.
    CenterOnLabel();
}
