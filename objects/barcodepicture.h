#pragma once
// A barcode's picture as a pure function of its settings: the bars and the human-readable text laid
// out in the preview control's frame (268 or 654 by 135 pixels, turned for 90 and 270 degrees),
// recorded as vectors. The same drawing is painted on the screen, recorded for print and written
// to picture files, so every output shows the same bars.
#include "objects/barcodesymbology.h"
#include "platform/gdicolor.h"
#include "platform/gdimetafile.h"
#include "platform/gdiobjects.h"

#include <QRectF>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

class QPainter;

namespace objects {

// What the picture is made from (the barcode object's fields, or the dialog's preview).
struct TBarcodeLook {
    int Type = kEan13Type;
    QString Text;
    bool ShowLabels = false;
    bool Transparent = false;
    platform::TColor BackgroundColor = platform::clWhite;
    platform::TColor LinesColor = platform::clBlack;
    platform::GdiFont Font;
    int Angle = 0; // 0, 90, 180 or 270; any other value draws as 0
    bool StartStopLines = true;
    bool operator==(const TBarcodeLook&) const = default;
};

// The sample a barcode shows when it is first drawn.
inline constexpr char16_t kBarcodeSample[] = u"9771210107001";

// The look a new barcode starts with, as the dialog's preview shows it first: the EAN-13 sample in
// black on white with its text in Arial 21 pixels high, no start and stop lines.
TBarcodeLook NewBarcodeLook();

// The angles a barcode can be turned by; others are refused.
bool IsBarcodeAngle(int angle);

// The picture unturned, in frame pixels.
struct TBarcodeDrawing {
    int FrameWidth = kBarcodeNarrowWidth;
    int FrameHeight = kBarcodePreviewHeight;
    int Angle = 0;
    bool Transparent = false;
    platform::TColor BackgroundColor = platform::clWhite;
    platform::TColor LinesColor = platform::clBlack;
    std::vector<QRectF> Bars;
    QString Text; // empty when no text is shown
    QRectF TextBox;
    platform::GdiFont Font;
    QString Error; // the text cannot be encoded: the picture shows a crossed-out frame
    // The frame as it is shown, after turning.
    int Width() const { return Angle == 90 || Angle == 270 ? FrameHeight : FrameWidth; }
    int Height() const { return Angle == 90 || Angle == 270 ? FrameWidth : FrameHeight; }
};

TBarcodeDrawing LayOutBarcode(const TBarcodeLook& look);
// From the unturned frame to the picture as shown.
QTransform BarcodeTurn(const TBarcodeDrawing& drawing);
// Paints the drawing with its frame at (0, 0) to (Width(), Height()) of the painter; as played
// back, it looks exactly as its recording played back there does.
void PaintBarcode(QPainter& painter, const TBarcodeDrawing& drawing,
                  platform::GdiPaintAs as = platform::GdiPaintAs::Painted);
// The drawing as a metafile of Width() x Height() pixels: painted straight into a PDF, recorded
// the first time its recording is needed.
std::shared_ptr<const platform::GdiMetafile> RecordBarcode(const TBarcodeDrawing& drawing);

} // namespace objects
