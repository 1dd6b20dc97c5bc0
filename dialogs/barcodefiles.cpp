#include "dialogs/barcodefiles.h"

#include "platform/filefault.h"
#include "platform/savefile.h"

#include <uwmf.h>

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryFile>
#include <QTransform>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Logical metafile units per frame pixel, so narrow bars keep their widths when rounded.
constexpr int kWmfUnitsPerPixel = 10;
constexpr int kWmfDpi = 96;
// The placeable header before the metafile proper.
constexpr int kPlaceableSize = 22;

bool WriteWmfRecords(const objects::TBarcodeDrawing& d, const QString& path);

U_COLORREF ColorRef(platform::TColor color) {
    const QColor c = platform::toQColor(color);
    return U_RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                 static_cast<uint8_t>(c.blue()));
}

int16_t Units(qreal px) {
    return static_cast<int16_t>(std::clamp<qreal>(std::round(px * kWmfUnitsPerPixel), -32768, 32767));
}

// One metafile under construction; frees libuemf's buffers on every path.
class WmfWriter {
public:
    explicit WmfWriter(const QString& path) {
        ok_ = wmf_start(QFile::encodeName(path).constData(), 4096, 4096, &track_) == 0 &&
              wmf_htable_create(32, 32, &handles_) == 0;
    }
    ~WmfWriter() {
        // Released by hand: libwmf, which the program also links for reading metafiles, exports a
        // wmf_free of its own that the loader binds in place of libuemf's.
        if (track_) {
            if (track_->fp) std::fclose(track_->fp);
            std::free(track_->buf);
            std::free(track_);
        }
        if (handles_) wmf_htable_free(&handles_);
    }
    WmfWriter(const WmfWriter&) = delete;
    WmfWriter& operator=(const WmfWriter&) = delete;

    bool ok() const { return ok_; }
    void header(int width, int height) {
        U_PAIRF* size =
            U_PAIRF_set(static_cast<float>(width) / kWmfDpi, static_cast<float>(height) / kWmfDpi);
        if (!size) {
            ok_ = false;
            return;
        }
        char* rec = U_WMRHEADER_set(size, kWmfDpi * kWmfUnitsPerPixel);
        std::free(size);
        ok_ = ok_ && rec && wmf_header_append(reinterpret_cast<U_METARECORD*>(rec), track_, 1) == 0;
        append(U_WMRSETWINDOWORG_set(U_POINT16{0, 0}));
        append(U_WMRSETWINDOWEXT_set(U_POINT16{Units(width), Units(height)}));
        append(U_WMRSETBKMODE_set(U_TRANSPARENT));
    }
    void append(char* rec) {
        ok_ = ok_ && rec && wmf_append(reinterpret_cast<U_METARECORD*>(rec), track_, 1) == 0;
    }
    // Creates and selects a solid brush and a null pen of the colour (replacing the last ones).
    void solid(platform::TColor color) {
        dropObjects();
        append(wcreatebrushindirect_set(&brush_, handles_, U_WLOGBRUSH_set(U_BS_SOLID, ColorRef(color), 0)));
        append(wselectobject_set(brush_, handles_));
        append(wcreatepenindirect_set(&pen_, handles_, U_PEN_set(U_PS_NULL, 0, ColorRef(color))));
        append(wselectobject_set(pen_, handles_));
    }
    void rectangle(const QRectF& r) {
        // The null pen leaves out the right and bottom edge: one unit more on each.
        append(U_WMRRECTANGLE_set(U_RECT16{Units(r.left()), Units(r.top()),
                                           static_cast<int16_t>(Units(r.right()) + 1),
                                           static_cast<int16_t>(Units(r.bottom()) + 1)}));
    }
    void text(const QString& text, const platform::GdiFont& font, QPointF at, int angle) {
        const QByteArray face = font.name.toLatin1().left(31);
        U_FONT* uf = U_FONT_set(
            static_cast<int16_t>(font.height * kWmfUnitsPerPixel), 0, static_cast<int16_t>(angle * 10),
            static_cast<int16_t>(angle * 10), (font.style & platform::fsBold) ? U_FW_BOLD : U_FW_NORMAL,
            (font.style & platform::fsItalic) ? 1 : 0, (font.style & platform::fsUnderline) ? 1 : 0,
            (font.style & platform::fsStrikeOut) ? 1 : 0, U_DEFAULT_CHARSET, 0, 0, 0, 0,
            const_cast<char*>(face.constData()));
        if (!uf) {
            ok_ = false;
            return;
        }
        uint32_t handle = 0;
        append(wcreatefontindirect_set(&handle, handles_, uf));
        std::free(uf);
        append(wselectobject_set(handle, handles_));
        append(U_WMRSETTEXTCOLOR_set(ColorRef(font.color)));
        append(U_WMRSETTEXTALIGN_set(U_TA_CENTER | U_TA_TOP));
        QByteArray bytes = text.toLatin1();
        append(U_WMRTEXTOUT_set(U_POINT16{Units(at.x()), Units(at.y())}, bytes.data()));
        append(wdeleteobject_set(&handle, handles_));
    }
    bool finish() {
        dropObjects();
        append(U_WMREOF_set());
        return ok_ && wmf_finish(track_) == 0;
    }

private:
    void dropObjects() {
        if (brush_) append(wdeleteobject_set(&brush_, handles_));
        if (pen_) append(wdeleteobject_set(&pen_, handles_));
        brush_ = pen_ = 0;
    }

    WMFTRACK* track_ = nullptr;
    WMFHANDLES* handles_ = nullptr;
    uint32_t brush_ = 0;
    uint32_t pen_ = 0;
    bool ok_ = false;
};

// libuemf counts the placeable header in the metafile's size; readers take the size as the words
// after it, so a file of that size seems to end early. Corrects the count in the written file.
bool FixWmfSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() < kPlaceableSize + 18) return false;
    const quint32 words = static_cast<quint32>((file.size() - kPlaceableSize) / 2);
    const char bytes[4] = {char(words & 0xFF), char((words >> 8) & 0xFF), char((words >> 16) & 0xFF),
                           char((words >> 24) & 0xFF)};
    return file.seek(kPlaceableSize + 6) && file.write(bytes, 4) == 4;
}

bool WriteWmf(const objects::TBarcodeDrawing& d, const QString& path) {
    return WriteWmfRecords(d, path) && FixWmfSize(path);
}

bool WriteWmfRecords(const objects::TBarcodeDrawing& d, const QString& path) {
    WmfWriter wmf(path);
    if (!wmf.ok()) return false;
    const QTransform turn = objects::BarcodeTurn(d);
    wmf.header(d.Width(), d.Height());
    if (!d.Transparent) {
        wmf.solid(d.BackgroundColor);
        wmf.rectangle(QRectF(0, 0, d.Width(), d.Height()));
    }
    if (!d.Error.isEmpty()) {
        // The error picture: a red frame.
        wmf.solid(platform::clRed);
        const QRectF r(0, 0, d.Width(), d.Height());
        wmf.rectangle(QRectF(r.left(), r.top(), r.width(), 2));
        wmf.rectangle(QRectF(r.left(), r.bottom() - 2, r.width(), 2));
        wmf.rectangle(QRectF(r.left(), r.top(), 2, r.height()));
        wmf.rectangle(QRectF(r.right() - 2, r.top(), 2, r.height()));
        return wmf.finish();
    }
    wmf.solid(d.LinesColor);
    for (const QRectF& bar : d.Bars) wmf.rectangle(turn.mapRect(bar));
    if (!d.Text.isEmpty())
        wmf.text(d.Text, d.Font, turn.map(QPointF(d.TextBox.center().x(), d.TextBox.top())), d.Angle);
    return wmf.finish();
}

} // namespace

namespace dialogs {

QImage BarcodeBitmap(const objects::TBarcodeDrawing& drawing) {
    QImage image(drawing.Width(), drawing.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    objects::PaintBarcode(painter, drawing);
    return image;
}

QByteArray BarcodeWmfBytes(const objects::TBarcodeDrawing& drawing) {
    // libuemf writes to a named file: a private temporary one, removed with the object.
    QTemporaryFile file;
    if (!file.open()) return {};
    file.close();
    if (!WriteWmf(drawing, file.fileName()) || !file.open()) return {};
    return file.readAll();
}

QString BarcodeFileName(const QString& typed, TBarcodeFileFormat format) {
    QString name = typed;
    name.remove(u'"');
    const QString extension =
        format == TBarcodeFileFormat::kBitmap ? QStringLiteral(".bmp") : QStringLiteral(".wmf");
    const QFileInfo info(name);
    if (!info.suffix().isEmpty()) name.chop(info.suffix().size() + 1);
    return name + extension;
}

bool SaveBarcodeFile(const objects::TBarcodeDrawing& drawing, const QString& fileName,
                     TBarcodeFileFormat format, QString* error) {
    if (format == TBarcodeFileFormat::kBitmap)
        return platform::saveImage(BarcodeBitmap(drawing), fileName, "BMP", -1, error);
    // Written whole beside the file first, so a failed write keeps what the file held.
    const QByteArray wmf = BarcodeWmfBytes(drawing);
    if (wmf.isEmpty()) {
        if (error)
            *error =
                platform::CannotWriteFileText(fileName, QStringLiteral("바코드 그림을 만들지 못했습니다."));
        return false;
    }
    return platform::writeWholeFile(fileName, wmf, error);
}

void CopyBarcodeToClipboard(const objects::TBarcodeDrawing& drawing, TBarcodeFileFormat format) {
    auto mime = std::make_unique<QMimeData>();
    mime->setImageData(BarcodeBitmap(drawing));
    if (format == TBarcodeFileFormat::kMetafile) {
        const QByteArray wmf = BarcodeWmfBytes(drawing);
        if (!wmf.isEmpty()) mime->setData(QStringLiteral("image/x-wmf"), wmf);
    }
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

} // namespace dialogs
