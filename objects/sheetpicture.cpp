/*
 * Holds one TVLPicture read from a sheet's file and turns it into pixels on request, at the size
 * asked for. Read returns an empty picture on every failure, so callers test IsEmpty instead of
 * handling errors. ImageFor and Draw each take one of two routes. A picture with an image source
 * decodes through TVLPicture::ImageFor; a metafile is played back, either into a transparent image
 * or straight onto the canvas.
 */
#include "objects/sheetpicture.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace objects {

TSheetPicture TSheetPicture::Read(const QString& path) {
    if (path.isEmpty()) return {};
    std::optional<TVLPicture> picture = TVLPicture::FromFile(path);
    if (!picture) return {};
    return TSheetPicture(std::move(*picture));
}

QImage TSheetPicture::ImageFor(QSize need) const {
    if (picture_.IsEmpty() || need.isEmpty()) return {};
    if (picture_.ImageSource()) return picture_.ImageFor(need);
    const std::shared_ptr<const platform::GdiMetafile> metafile = picture_.Metafile();
    // A metafile is rasterized only when the requested size passes WithinPictureLimits. A larger
    // request gives a null image, the same as an empty picture does.
    if (!metafile || !WithinPictureLimits(need)) return {};
    QImage image(need, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    platform::GdiCanvas canvas(painter);
    canvas.stretchDraw({0, 0, need.width(), need.height()}, *metafile);
    return image;
}

void TSheetPicture::Draw(platform::GdiCanvas& canvas, const platform::GdiRect& r) const {
    if (picture_.IsEmpty() || r.isEmpty()) return;
    if (const std::shared_ptr<const platform::GdiMetafile> metafile = picture_.Metafile()) {
        canvas.stretchDraw(r, *metafile);
        return;
    }
    QPainter& painter = canvas.painter();
    // The target rectangle is mapped through the painter's transform and then scaled by the device
    // pixel ratio. For example, a 100 x 50 rectangle under a 2x transform on a device with ratio
    // 1.5 decodes at 300 x 150 pixels.
    const QRectF device = painter.transform().mapRect(QRectF(0, 0, r.width(), r.height()));
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize need(static_cast<int>(std::ceil(device.width() * ratio)),
                     static_cast<int>(std::ceil(device.height() * ratio)));
    // expandedTo keeps each side at least 1 pixel, so a mapping that collapses to zero still asks
    // for a 1 x 1 image.
    const QImage image = picture_.ImageFor(need.expandedTo({1, 1}));
    if (!image.isNull()) canvas.stretchDraw(r, image);
}

} // namespace objects
