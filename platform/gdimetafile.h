#pragma once
// The metafile stand-in: a recorded picture with its own frame size in pixels, replayed scaled into
// any rectangle.
#include <QPicture>
#include <QSize>

class QPainter;

namespace platform {

class GdiMetafile {
public:
    GdiMetafile() = default;
    GdiMetafile(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height);

    // Record onto it with a QPainter on picture(); the frame is (0, 0) to (width, height).
    QPicture& picture() { return picture_; }
    const QPicture& picture() const { return picture_; }
    // Drops what was recorded; the size stays.
    void clear();
    bool isEmpty() const { return picture_.isNull(); }

    // Plays the picture with its frame mapped onto the target (left, top, width, height in pixels).
    // A frame of zero size draws nothing.
    void stretchDraw(QPainter& painter, int left, int top, int width, int height) const;

private:
    int width_ = 0;
    int height_ = 0;
    QPicture picture_;
};

} // namespace platform
