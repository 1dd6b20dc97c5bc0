#include "platform/gdimetafile.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace platform {

namespace {

// A picture kept as its painter is painted straight into a PDF (print), where playing a recording
// back is slow and bulky. The screen plays the recording: its raster rounding of a played-back
// rectangle is not always that of the same rectangle painted straight.
bool paintsStraight(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

} // namespace

void GdiMetafile::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

GdiMetafile GdiMetafile::playedBy(int width, int height, Player player) {
    GdiMetafile metafile(width, height);
    metafile.player_ = std::move(player);
    return metafile;
}

void GdiMetafile::record() const {
    if ((!painter_ && !player_) || recorded_) return;
    recorded_ = true;
    QPainter recorder(&picture_);
    if (painter_) painter_(recorder, GdiPaintAs::Painted);
    else player_(recorder);
}

QPicture& GdiMetafile::picture() {
    record();
    painter_ = nullptr;
    player_ = nullptr;
    return picture_;
}

const QPicture& GdiMetafile::picture() const {
    record();
    return picture_;
}

void GdiMetafile::clear() {
    painter_ = nullptr;
    player_ = nullptr;
    recorded_ = false;
    picture_ = QPicture();
}

void GdiMetafile::stretchDraw(QPainter& painter, int left, int top, int width, int height) const {
    if (width_ <= 0 || height_ <= 0 || width <= 0 || height <= 0 || isEmpty()) return;
    painter.save();
    painter.translate(left, top);
    painter.scale(static_cast<qreal>(width) / width_, static_cast<qreal>(height) / height_);
    // The frame clips what was recorded outside it, as a metafile's frame does.
    painter.setClipRect(QRectF(0, 0, width_, height_), Qt::IntersectClip);
    // QPicture enlarges what it plays by the target's resolution over its own (a 1200 dpi printer
    // would get it 12.5 times too large); the frame is mapped above already, so take that out.
    const QPaintDevice* device = painter.device();
    const bool resolved = device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0;
    if (resolved)
        painter.scale(static_cast<qreal>(picture_.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<qreal>(picture_.logicalDpiY()) / device->logicalDpiY());
    if (painter_ && paintsStraight(painter)) {
        // Painted straight, under the very transform the recording would be played under.
        if (resolved)
            painter.scale(static_cast<qreal>(device->logicalDpiX()) / picture_.logicalDpiX(),
                          static_cast<qreal>(device->logicalDpiY()) / picture_.logicalDpiY());
        painter_(painter, GdiPaintAs::PlayedBack);
        painter.restore();
        return;
    }
    if (player_ && !recorded_) player_(painter);
    else painter.drawPicture(0, 0, picture());
    painter.restore();
}

} // namespace platform
