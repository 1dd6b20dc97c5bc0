#pragma once
// The metafile stand-in: a recorded picture with its own frame size in pixels, replayed scaled into
// any rectangle.
#include <QPicture>
#include <QSize>
#include <functional>

class QPainter;

namespace platform {

// How a picture's painter paints: as itself (onto its recording), or straight onto a target in
// place of its recording played back there, looking as the played-back recording does.
enum class GdiPaintAs { Painted, PlayedBack };

class GdiMetafile {
public:
    // Paints the picture with its frame at (0, 0) to (width, height) of the painter.
    using Painter = std::function<void(QPainter&, GdiPaintAs)>;

    GdiMetafile() = default;
    GdiMetafile(int width, int height) : width_(width), height_(height) {}
    // A picture that keeps what paints it: stretchDraw paints through it straight into a PDF, far
    // cheaper than playing a recording back there, and the recording is made the first time it is
    // needed (picture(), the screen). The painter must paint the same every time.
    GdiMetafile(int width, int height, Painter painter)
        : width_(width), height_(height), painter_(std::move(painter)) {}
    // A picture whose recording is kept elsewhere (made when first drawn, given back when memory
    // runs short): the player plays it, frame at (0, 0) to (width, height), each time it is drawn.
    using Player = std::function<void(QPainter&)>;
    static GdiMetafile playedBy(int width, int height, Player player);

    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height);

    // Record onto it with a QPainter on picture(); the frame is (0, 0) to (width, height). A
    // picture kept as its painter is recorded first, and from then on the recording is the picture.
    QPicture& picture();
    const QPicture& picture() const;
    // Drops what was recorded; the size stays.
    void clear();
    bool isEmpty() const { return !painter_ && !player_ && picture_.isNull(); }

    // Plays the picture with its frame mapped onto the target (left, top, width, height in pixels).
    // A frame of zero size draws nothing.
    void stretchDraw(QPainter& painter, int left, int top, int width, int height) const;

private:
    void record() const;

    int width_ = 0;
    int height_ = 0;
    Painter painter_;
    Player player_;
    // Recorded from painter_ on demand.
    mutable QPicture picture_;
    mutable bool recorded_ = false;
};

} // namespace platform
