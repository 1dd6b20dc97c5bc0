/*
 * Implements the barcode object. Its fields are gathered into a TBarcodeLook, laid out by
 * LayOutBarcode and recorded into a shared metafile, which Paint, DrawThumbnail and PrintTo all
 * draw. Render skips recording when the look equals the last one rendered. The paths that change
 * the text (field data, serial printing, the dialog, style copies) end in Render. The free helpers
 * fetch a bound field's text from the designer's data host and format serial numbers.
 */
#include "objects/barcode.h"

#include "common/langtext.h"
#include "objects/dialogregistry.h"
#include "objects/shapecommon.h"
#include "objects/texthost.h"
#include "print/vlpcanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace objects {

const TVLBarcodeDataHost* BarcodeDataHost(const TVLObjectHost* designer) {
    // Null when the designer is null or does not implement the data-host interface.
    return dynamic_cast<const TVLBarcodeDataHost*>(designer);
}

std::optional<QString> BoundFieldText(const TVLBarcodeDataHost* host, const QString& field) {
    // Each missing step gives no text: no host, no dataset, an inactive dataset, an empty field
    // name, or a name the dataset lacks.
    if (!host || !host->HasDataSet() || !host->DataSetActive() || field.isEmpty()) return std::nullopt;
    if (!host->DataFieldNames().contains(field)) return std::nullopt;
    return host->FieldDisplayText(field);
}

QString SerialNumberText(long double number, bool paddingZero, int numberWidth) {
    QString n = QStringLiteral("0");
    if (std::isfinite(number)) {
        char buffer[64];
        // %.15Lg keeps 15 significant digits and drops trailing zeros: 0.30000000000000004 gives
        // "0.3", and 1e20 gives "1e+20".
        std::snprintf(buffer, sizeof buffer, "%.15Lg", number);
        n = QString::fromLatin1(buffer);
        // Negative zero formats as "-0" and is printed as "0".
        if (n == QStringLiteral("-0")) n = QStringLiteral("0");
    }
    if (paddingZero) {
        // The width is clamped to 0..kMaxSerialWidth, so a negative or huge width from a file is
        // harmless: "42" with width 5 gives "00042", and a longer text is left whole.
        const int width = std::clamp(numberWidth, 0, kMaxSerialWidth);
        if (n.size() < width) n = QString(width - n.size(), u'0') + n;
    }
    return n;
}

QString SerialText(const QString& prefix, long double number, const QString& suffix, bool paddingZero,
                   int numberWidth) {
    return prefix + SerialNumberText(number, paddingZero, numberWidth) + suffix;
}

std::unique_ptr<TVLGraphic> MakeBarcode(TVLObjectHost* designer) {
    return std::make_unique<TVLBarcode>(designer);
}

} // namespace objects

TVLBarcode::TVLBarcode(TVLObjectHost* designer) : TVLGraphic(designer) {
    SetObjectType(otBarcode);
    DisplayName = GetLangText(28);
    platform::GdiBrush brush = Brush();
    // Only the base graphic's brush is cleared; the barcode's background comes from
    // BackgroundColor inside the picture.
    brush.style = platform::bsClear;
    SetBrush(brush);
}

objects::TBarcodeLook TVLBarcode::Look() const {
    objects::TBarcodeLook look;
    look.Type = objects::ValidBarcodeType(TypBarCode);
    look.Text = BarcodeText;
    look.ShowLabels = ShowLabels;
    look.Transparent = Transparent;
    look.BackgroundColor = BackgroundColor;
    look.LinesColor = LinesColor;
    look.Font = BarcodeFont;
    // An angle other than 0, 90, 180 or 270 is reported as 0, and an unknown type is replaced by
    // ValidBarcodeType.
    look.Angle = objects::IsBarcodeAngle(Angle) ? Angle : 0;
    look.StartStopLines = StartStopLines;
    return look;
}

void TVLBarcode::SetLook(const objects::TBarcodeLook& look) {
    TypBarCode = objects::ValidBarcodeType(look.Type);
    BarcodeText = look.Text;
    ShowLabels = look.ShowLabels;
    Transparent = look.Transparent;
    BackgroundColor = look.BackgroundColor;
    LinesColor = look.LinesColor;
    BarcodeFont = look.Font;
    // An invalid angle leaves the stored Angle as it was, whereas Look reports such an angle as 0.
    if (objects::IsBarcodeAngle(look.Angle)) Angle = look.Angle;
    StartStopLines = look.StartStopLines;
}

void TVLBarcode::SetPicture(std::shared_ptr<const platform::GdiMetafile> picture, const QString& error) {
    picture_ = std::move(picture);
    renderError_ = error;
    Invalidate(BoundsRect());
}

void TVLBarcode::Render() {
    const objects::TBarcodeLook look = Look();
    // The same fields give the same picture: keep it (a sheet of fixed barcodes shares one).
    if (picture_ && look == renderedLook_) return;
    const objects::TBarcodeDrawing drawing = objects::LayOutBarcode(look);
    renderedLook_ = look;
    SetPicture(objects::RecordBarcode(drawing), drawing.Error);
}

void TVLBarcode::RefreshFromData() {
    if (DataGubun != dgField) return;
    BarcodeText = objects::BoundFieldText(objects::BarcodeDataHost(Designer()), dataField_)
                      .value_or(QStringLiteral("x"));
    Render();
}

void TVLBarcode::DataActiveChanged() {
    RefreshFromData();
}

void TVLBarcode::DataChanged() {
    if (DataGubun != dgField) return;
    // Renders only when bound text is available; otherwise the last text and picture stay.
    if (std::optional<QString> text =
            objects::BoundFieldText(objects::BarcodeDataHost(Designer()), dataField_)) {
        BarcodeText = *text;
        Render();
    }
}

void TVLBarcode::Paint(platform::GdiCanvas& canvas) {
    // An object made without a reader or a dialog (a test, a future caller) draws from its fields.
    if (!picture_) Render();
    objects::ShapePaintScope scope(canvas, *this);
    canvas.stretchDraw(objects::ShapeDrawingRect(*this), *picture_);
}

void TVLBarcode::AfterDialog() {
    Render();
    Invalidate(BoundsRect());
    if (auto* host = dynamic_cast<TVLTextHost*>(Designer())) {
        host->SetModified(true);
        host->UpdateLabelThumbnail();
    }
}

bool TVLBarcode::Execute(int action) {
    // Any other action leaves the object untouched and reports success.
    if (action != kExecuteDrawn && action != kExecuteProperties) return true;
    // A new barcode starts as the dialog's preview does.
    if (action == kExecuteDrawn) SetLook(objects::NewBarcodeLook());
    // Cancel returns false before AfterDialog, so nothing is rendered or marked modified.
    if (!objects::OpenPropertyDialog(*this)) return false;
    AfterDialog();
    return true;
}

bool TVLBarcode::AssignStyle(const TVLGraphic& source, int flags) {
    const auto* other = dynamic_cast<const TVLBarcode*>(&source);
    if (!other) return true;
    if (flags & 1) BarcodeFont.name = other->BarcodeFont.name;
    if (flags & 2) BarcodeFont.height = other->BarcodeFont.height;
    if (flags & 4) BarcodeFont.style = other->BarcodeFont.style;
    // Any of the three bits triggers Render; if the look is unchanged, the cache makes that call
    // return at once.
    if (flags & 7) Render();
    return true;
}

void TVLBarcode::DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const {
    // Being const, this cannot render, so it draws nothing before the first Render.
    if (picture_) canvas.stretchDraw(objects::ShapeThumbnailRect(*this, scale), *picture_);
}

void TVLBarcode::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                         long double clipAdjustX, long double clipAdjustY) {
    TVLGraphic::PrintTo(canvas, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    if (DataGubun == dgSerial)
        BarcodeText = objects::SerialText(Prefix, CurrentNo, Suffix, PaddingZero, NumberWidth);
    Render();
    const objects::ShapePrintFrame f =
        objects::ShapePrintPlace(*this, labelLeft, labelTop, clipAdjustX, clipAdjustY);
    // The message passed in is non-empty only when the symbology refused the text, and it names
    // both the text and the error.
    canvas.DrawClipped(
        picture_, kUnitsMillimeters, f.Left, f.Top, f.Right, f.Bottom, f.Outer, f.Inner, 0,
        renderError_.isEmpty()
            ? QString()
            : QStringLiteral("바코드 \"%1\"을(를) 그릴 수 없습니다: %2").arg(BarcodeText, renderError_));
    if (DataGubun == dgSerial && AdvanceOnPrint) CurrentNo += StepNo;
}

void TVLBarcode::ResetSequence() {
    // Only CurrentNo is reset; EndNo is not consulted here.
    CurrentNo = StartNo;
}
