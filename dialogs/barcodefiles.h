#pragma once
// The barcode preview as a picture file or on the clipboard: a bitmap, or a Windows metafile of
// rectangles and text written through libuemf, both from the same drawing as the screen.
#include "objects/barcodepicture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace dialogs {

enum class TBarcodeFileFormat { kBitmap, kMetafile };

// The drawing as a bitmap of its own size.
QImage BarcodeBitmap(const objects::TBarcodeDrawing& drawing);
// The drawing as a placeable WMF (96 pixels per inch, ten logical units per pixel); empty when
// libuemf failed.
QByteArray BarcodeWmfBytes(const objects::TBarcodeDrawing& drawing);

// The file name the save button uses: double quotes removed and the format's extension
// (".bmp" or ".wmf") in place of any other.
QString BarcodeFileName(const QString& typed, TBarcodeFileFormat format);
// Writes the file; false when it could not be written, with error naming the file and the cause.
bool SaveBarcodeFile(const objects::TBarcodeDrawing& drawing, const QString& fileName,
                     TBarcodeFileFormat format, QString* error = nullptr);
// Puts the picture on the clipboard (the user asked for it): the bitmap, and with the metafile
// format also the WMF bytes as "image/x-wmf".
void CopyBarcodeToClipboard(const objects::TBarcodeDrawing& drawing, TBarcodeFileFormat format);

} // namespace dialogs
