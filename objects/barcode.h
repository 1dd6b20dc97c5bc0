#pragma once
// TVLBarcode: a one-dimensional barcode of one of the 32 symbologies, its text fixed, from a data
// field or a serial number that counts on per printed label. Its picture is recorded from its own
// fields alone (never through the clipboard or a shared control), so two barcodes with the same
// fields always look the same, on the screen, in thumbnails and in print.
#include "objects/barcodedata.h"
#include "objects/barcodepicture.h"
#include "objects/graphic.h"

#include <QString>
#include <memory>

namespace objects {
// Serial numbers are padded to at most this many characters (a width from a file may be anything).
inline constexpr int kMaxSerialWidth = 100;

// The serial number as printed: 15 significant digits in the shortest form (1 gives "1", 2.5 gives
// "2.5", three steps of 0.1 give "0.3"), left-padded with "0" to width when padding is on. A longer
// number is never cut, so no two labels get the same serial. Not a finite number gives "0".
QString SerialNumberText(long double number, bool paddingZero, int numberWidth);
// Prefix + the serial number + suffix.
QString SerialText(const QString& prefix, long double number, const QString& suffix, bool paddingZero,
                   int numberWidth);
} // namespace objects

class TVLBarcode : public TVLGraphic {
public:
    explicit TVLBarcode(TVLObjectHost* designer);

    TVLDataGubun DataGubun = dgFixed;
    const QString& DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    int TypBarCode = objects::kEan13Type;
    QString BarcodeText;
    bool ShowLabels = false;
    bool Transparent = false;
    platform::TColor BackgroundColor = 0;
    platform::TColor LinesColor = 0;
    platform::GdiFont BarcodeFont;
    long double StartNo = 1.0L;
    long double EndNo = 1.0L;
    long double StepNo = 1.0L;
    QString Prefix;
    QString Suffix;
    int NumberWidth = 1;
    bool PaddingZero = false;
    int Angle = 0;
    bool StartStopLines = true;
    // Not stored: the serial number of the next print, and whether printing counts on.
    long double CurrentNo = 1.0L;
    bool AdvanceOnPrint = true;

    // The settings the picture is made from.
    objects::TBarcodeLook Look() const;
    // Takes the look's settings (type, text and appearance) without rendering.
    void SetLook(const objects::TBarcodeLook& look);
    // The last rendered picture; empty before the first Render.
    const std::shared_ptr<const platform::GdiMetafile>& Picture() const { return picture_; }
    // The picture cannot show the text: the symbology refused it (the text is kept).
    const QString& RenderError() const { return renderError_; }
    // Records the picture from the fields and repaints.
    void Render();
    // A field-linked barcode takes the bound field's text, or "x" without one; then renders.
    void RefreshFromData();
    // The data source opened or closed, or its record moved.
    void DataActiveChanged();
    void DataChanged();

    void Paint(platform::GdiCanvas& canvas) override;
    // 1 after drawing (shows the sample; Cancel gives false) and 2 open the barcode dialog.
    bool Execute(int action) override;
    // Only from another barcode: 1 font name, 2 size, 4 style. Always true.
    bool AssignStyle(const TVLGraphic& source, int flags) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    // A serial barcode prints its current number and, with AdvanceOnPrint, counts on by StepNo.
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    void ResetSequence() override;

private:
    void AfterDialog();
    void SetPicture(std::shared_ptr<const platform::GdiMetafile> picture, const QString& error);

    QString dataField_;
    std::shared_ptr<const platform::GdiMetafile> picture_;
    objects::TBarcodeLook renderedLook_;
    QString renderError_;
};

namespace objects {
std::unique_ptr<TVLGraphic> MakeBarcode(TVLObjectHost* designer);
} // namespace objects
