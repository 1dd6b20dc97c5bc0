#pragma once
// The 32 one-dimensional symbologies a barcode object offers, in the order its dialog lists them
// (the index is the object's TypBarCode), and their encoding through libzint into bars.
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace objects {

inline constexpr int kBarcodeTypeCount = 32;
inline constexpr int kEan13Type = 1;
// Pixel widths of the preview control, by the width rule.
inline constexpr int kBarcodeNarrowWidth = 268;
inline constexpr int kBarcodeWideWidth = 654;
inline constexpr int kBarcodePreviewHeight = 135;

// The names in list order.
const QStringList& BarcodeTypeNames();
// The name of a type; a type outside the list counts as EAN 13.
QString BarcodeTypeName(int type);
// A type from a file or dialog: outside the list gives EAN 13.
int ValidBarcodeType(int type);

// The preview's width for the type's name and the text: 654 for long Code 128 and Code 39
// texts (the name holds "128": trimmed text above 20 characters; "39": above 14 with "Extended"
// in the name, above 18 otherwise), else 268.
int BarcodePreviewWidth(const QString& typeName, const QString& text);

// One encoded symbol: its bars in module units (x and width in modules, y and height in the
// symbol's own units, 0 at the top), its size in the same units, the modules of its main row,
// and the human-readable text. Error holds libzint's message when the text cannot be encoded.
struct TBarcodeEncoding {
    QString Error;
    std::vector<QRectF> Bars;
    qreal Width = 0;
    qreal Height = 0;
    QString Modules; // "1" a dark module, "0" a light one
    QString HumanText;
    bool ok() const { return Error.isEmpty(); }
};

// Encodes text as the type. startStopLines lengthens the guard bars of the EAN and UPC families.
TBarcodeEncoding EncodeBarcode(int type, const QString& text, bool startStopLines = true);

} // namespace objects
