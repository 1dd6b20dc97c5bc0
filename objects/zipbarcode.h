#pragma once
// TVLZipBarcode: a six-digit postal code with its check digit, drawn as bars of fixed physical size
// (never resized, only moved and centred). The symbols run from the last postal digit to the first,
// the check digit rightmost.
#include "objects/barcodedata.h"
#include "objects/graphic.h"

#include <QString>
#include <array>
#include <memory>

namespace objects {
// Bar sizes in mm.
inline constexpr long double kZipBarWidth = 0.55L;
inline constexpr long double kZipBarHeight = 4.0L;
inline constexpr long double kZipModulePitch = 1.67L;
inline constexpr int kZipModulesPerDigit = 6;
// The six modules of each digit, the bit of value 32 the leftmost; a set bit is a bar.
inline constexpr std::array<std::uint8_t, 10> kZipDigitPatterns = {57, 15, 23, 39, 27, 43, 51, 29, 45, 53};

// The seven encoded characters of a postal code: non-digits dropped, cut or "0"-filled to six
// digits, then the six in reverse order and the check digit (10 - digit sum mod 10) mod 10.
QString EncodeZipCode(const QString& text);
// Back from the encoded characters to the six postal digits.
QString DecodeZipCode(const QString& encoded);
} // namespace objects

class TVLZipBarcode : public TVLGraphic {
public:
    explicit TVLZipBarcode(TVLObjectHost* designer);

    TVLDataGubun DataGubun = dgFixed; // dgFixed or dgField
    QString DataField;
    platform::TColor BarColor = platform::clBlack;
    platform::TColor BackColor = platform::clWhite;
    bool Transparent = false;

    QString ZipCode() const { return objects::DecodeZipCode(encodedDigits_); }
    // Encodes; repaints only when the encoding changed.
    void SetZipCode(const QString& text);
    const QString& EncodedDigits() const { return encodedDigits_; }

    // The data source opened or closed, or its record moved (field-linked only).
    void DataActiveChanged();
    void DataChanged();

    void Paint(platform::GdiCanvas& canvas) override;
    // Every action opens the dialog; Cancel gives false.
    bool Execute(int action) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    // The bars keep their size: resizing does nothing and fitting centres the barcode.
    void BeginResize(int x, int y, THandlePosition handle) override;
    void Resizing(int x, int y) override;
    void EndResize(int x, int y) override;
    bool ResizeBy(int dw, int dh) override;
    void FitToLabel() override;

private:
    QString encodedDigits_;
};

namespace objects {
std::unique_ptr<TVLGraphic> MakeZipBarcode(TVLObjectHost* designer);
} // namespace objects
