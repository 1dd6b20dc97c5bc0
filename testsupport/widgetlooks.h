#pragma once
// How a widget looks when drawn: for checks that a disabled control also looks disabled.
#include <QImage>
#include <QWidget>

#include <algorithm>

namespace testsupport {

// The darkest grey level (0 black .. 255 white) of the widget drawn at its size hint.
inline int DarkestGray(QWidget& widget) {
    widget.adjustSize();
    const QImage image = widget.grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace testsupport
