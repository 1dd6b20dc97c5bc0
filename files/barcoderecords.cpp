// The own parts of the barcode and the postal-code barcode. A barcode's picture is not stored: the
// reader renders it again from the fields it read.
#include "files/kindparts.h"
#include "objects/barcode.h"
#include "objects/zipbarcode.h"

namespace files::parts {
namespace {

// Writes the barcode's fields in a fixed order that ReadBarcode reads back field by field. Any
// object that is not a TVLBarcode writes nothing and returns false.
bool WriteBarcode(TRecordOut& out, const TVLGraphic& object) {
    const auto* b = dynamic_cast<const TVLBarcode*>(&object);
    if (!b) return false;
    platform::BinWriter& w = out.Out;
    w.u8(b->DataGubun);
    w.string(b->DataField());
    // The type index is written as a single byte.
    w.u8(static_cast<std::uint8_t>(b->TypBarCode));
    w.string(b->BarcodeText);
    w.boolean(b->ShowLabels);
    w.boolean(b->Transparent);
    w.i32(b->BackgroundColor);
    w.i32(b->LinesColor);
    WriteFont(out, b->BarcodeFont);
    // StartNo, EndNo and StepNo are written as extended values, followed by the rest of the
    // serial-number settings.
    w.extended(b->StartNo);
    w.extended(b->EndNo);
    w.extended(b->StepNo);
    w.string(b->Prefix);
    w.string(b->Suffix);
    w.i32(b->NumberWidth);
    w.boolean(b->PaddingZero);
    w.i32(b->Angle);
    w.boolean(b->StartStopLines);
    return true;
}

// Every value is read into a local first and assigned only once both in.Check calls have passed,
// so a failed read leaves the barcode's fields as they were.
bool ReadBarcode(TRecordIn& in, TVLGraphic& object) {
    TVLBarcode* b = ObjectAs<TVLBarcode>(in, object, "barcode");
    if (!b) return false;
    platform::BinReader& r = in.In;
    const std::uint8_t gubun = r.u8();
    const QString field = r.string();
    const std::uint8_t type = r.u8();
    const QString text = r.string();
    const bool showLabels = r.boolean();
    const bool transparent = r.boolean();
    const platform::TColor background = r.i32();
    const platform::TColor lines = r.i32();
    if (!in.Check("a barcode")) return false;
    // ReadFont fills a copy that starts from the object's current font; the object's font is
    // replaced only at the end.
    platform::GdiFont font = b->BarcodeFont;
    if (!ReadFont(in, font)) return false;
    // The previous generation's records grew the serial fields at version 110 and never had the
    // angle and the start and stop lines.
    const bool serial = !in.Format.Version6 || in.Format.Version >= 110;
    const long double startNo = serial ? r.extended() : b->StartNo;
    const long double endNo = serial ? r.extended() : b->EndNo;
    const long double stepNo = serial ? r.extended() : b->StepNo;
    const QString prefix = serial ? r.string() : b->Prefix;
    const QString suffix = serial ? r.string() : b->Suffix;
    const std::int32_t numberWidth = serial ? r.i32() : b->NumberWidth;
    const bool paddingZero = serial ? r.boolean() : b->PaddingZero;
    // Only current-layout records carry these two values; Version6 records keep the object's own.
    const std::int32_t angle = in.Format.Version6 ? b->Angle : r.i32();
    const bool startStopLines = in.Format.Version6 ? b->StartStopLines : r.boolean();
    if (!in.Check("a barcode's serial number")) return false;
    // EnumByte gets dgSerial + 1 as its bound and dgFixed as its fallback for the stored byte.
    b->DataGubun = static_cast<TVLDataGubun>(EnumByte(gubun, dgSerial + 1, dgFixed));
    b->SetDataField(field);
    // Kept as stored; an index outside the list draws as EAN 13.
    b->TypBarCode = type;
    b->BarcodeText = text;
    b->ShowLabels = showLabels;
    b->Transparent = transparent;
    b->BackgroundColor = background;
    b->LinesColor = lines;
    b->BarcodeFont = font;
    b->StartNo = startNo;
    b->EndNo = endNo;
    b->StepNo = stepNo;
    b->Prefix = prefix;
    b->Suffix = suffix;
    b->NumberWidth = numberWidth;
    b->PaddingZero = paddingZero;
    b->Angle = angle;
    b->StartStopLines = startStopLines;
    // The running serial number starts again at StartNo on every read.
    b->CurrentNo = startNo;
    return true;
}

// The static_cast relies on BarcodePart pairing this step only with otBarcode. Because no picture
// is stored, a barcode fed from a data field refreshes from its data, and any other barcode
// renders from its fields.
void FinishBarcode(TVLGraphic& object) {
    auto& b = static_cast<TVLBarcode&>(object);
    if (b.DataGubun == dgField)
        b.RefreshFromData();
    else
        b.Render();
}

// Six items in the order ReadZipBarcode reads them; the zip code is stored as the text of
// ZipCode().
bool WriteZipBarcode(TRecordOut& out, const TVLGraphic& object) {
    const auto* z = dynamic_cast<const TVLZipBarcode*>(&object);
    if (!z) return false;
    platform::BinWriter& w = out.Out;
    w.u8(z->DataGubun);
    w.string(z->DataField);
    w.string(z->ZipCode());
    w.boolean(z->Transparent);
    w.i32(z->BackColor);
    w.i32(z->BarColor);
    return true;
}

bool ReadZipBarcode(TRecordIn& in, TVLGraphic& object) {
    TVLZipBarcode* z = ObjectAs<TVLZipBarcode>(in, object, "postal-code barcode");
    if (!z) return false;
    platform::BinReader& r = in.In;
    const std::uint8_t gubun = r.u8();
    const QString field = r.string();
    const QString zipCode = r.string();
    const bool transparent = r.boolean();
    const platform::TColor back = r.i32();
    const platform::TColor bar = r.i32();
    if (!in.Check("a postal-code barcode")) return false;
    // Any byte other than dgField, a dgSerial byte among them, reads as fixed.
    z->DataGubun = gubun == dgField ? dgField : dgFixed;
    z->DataField = field;
    z->SetZipCode(zipCode);
    z->Transparent = transparent;
    z->BackColor = back;
    z->BarColor = bar;
    return true;
}

} // namespace

// Zip barcodes have no finish step; any other kind gets an empty part.
TKindPart BarcodePart(TObjectType kind) {
    if (kind == otBarcode) return {WriteBarcode, ReadBarcode, FinishBarcode};
    if (kind == otZipBarcode) return {WriteZipBarcode, ReadZipBarcode, nullptr};
    return {};
}

} // namespace files::parts
