#include "platform/gdimetafile.h"

#include <QPaintDevice>
#include <QPainter>

namespace platform {

void GdiMetafile::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void GdiMetafile::clear() {
    picture_ = QPicture();
}

void GdiMetafile::stretchDraw(QPainter& painter, int left, int top, int width, int height) const {
    if (width_ <= 0 || height_ <= 0 || width <= 0 || height <= 0 || picture_.isNull()) return;
    painter.save();
    painter.translate(left, top);
    painter.scale(static_cast<qreal>(width) / width_, static_cast<qreal>(height) / height_);
    // The frame clips what was recorded outside it, as a metafile's frame does.
    painter.setClipRect(QRectF(0, 0, width_, height_), Qt::IntersectClip);
    // QPicture enlarges what it plays by the target's resolution over its own (a 1200 dpi printer
    // would get it 12.5 times too large); the frame is mapped above already, so take that out.
    if (const QPaintDevice* device = painter.device();
        device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(static_cast<qreal>(picture_.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<qreal>(picture_.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture_);
    painter.restore();
}

} // namespace platform
