#pragma once
// Helpers of the print engine's tests: a white ARGB32 image at 254 dpi (0.1 mm per pixel) with
// antialiasing off, the bounds of its ink, a fixed screen resolution, and a canvas target that
// keeps what was recorded.
#include "platform/gdicanvas.h"
#include "platform/gdiscreen.h"
#include "print/vlpcanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace printtest {

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kBlue = 0xFF0000FF;
inline constexpr int kDpi = 254;

struct Surface {
    explicit Surface(int w, int h) : image(w, h, QImage::Format_ARGB32) {
        image.fill(kWhite);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        canvas.emplace(painter, kDpi);
    }
    const QImage& done() {
        if (painter.isActive()) painter.end();
        return image;
    }
    QImage image;
    QPainter painter;
    std::optional<platform::GdiCanvas> canvas;
};

// Bounds of the pixels that are not white (inside area when given).
inline QRect inkBounds(const QImage& img, QRect area = QRect()) {
    area = area.isNull() ? img.rect() : area.intersected(img.rect());
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) != kWhite) r |= QRect(x, y, 1, 1);
    return r;
}

// Sets an object's box in hundredths.
template <typename Object>
void place(Object& o, std::int32_t x, std::int32_t y, std::int32_t right, std::int32_t bottom) {
    o.X = x;
    o.Y = y;
    o.Right = right;
    o.Bottom = bottom;
}

// Tests measure at a fixed screen resolution, never the platform's.
class ScreenPpi : public ::testing::Test {
protected:
    void SetUp() override { platform::setScreenPixelsPerInch(96); }
    void TearDown() override { platform::setScreenPixelsPerInch(0); }
};

class RecordingTarget : public TVLPCanvasTarget {
public:
    int CurrentPageNumber() const override { return page; }
    void AddPrintObject(std::unique_ptr<TVLPBaseObject> object) override {
        objects.push_back(std::move(object));
    }
    void CanvasChanged(TVLPCanvas&) override { ++changes; }
    int page = 1;
    int changes = 0;
    std::vector<std::unique_ptr<TVLPBaseObject>> objects;
};

} // namespace printtest
