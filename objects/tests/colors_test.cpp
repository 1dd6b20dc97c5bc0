// Colour blending and gradient bands.
#include "objects/colors.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using platform::TColor;

struct BlendCase {
    TColor c1, c2;
    int steps, step;
    TColor expected;
};

TEST(BlendColor, ChannelsRoundHalvesAwayFromZero) {
    const BlendCase cases[] = {
        // 127.5 goes up to 128; -127.5 goes down to -128, leaving 127.
        {platform::clBlack, platform::clWhite, 10, 5, 0x808080},
        {platform::clWhite, platform::clBlack, 10, 5, 0x7F7F7F},
        {platform::clBlack, platform::clWhite, 10, 1, platform::clBlack},
        {platform::clBlack, platform::clWhite, 10, 10, platform::clWhite},
        {platform::clBlack, platform::clWhite, 10, 12, platform::clWhite},
        {platform::clBlack, platform::clWhite, 1, 5, platform::clBlack},
        {platform::clBlack, platform::clWhite, 0, 0, platform::clBlack},
        // Channels blend on their own: red 0x10 -> 0x30, green 0x80 -> 0x00, blue 0xFF -> 0x01.
        {static_cast<TColor>(platform::RGB(0x10, 0x80, 0xFF)),
         static_cast<TColor>(platform::RGB(0x30, 0x00, 0x01)), 4, 2,
         static_cast<TColor>(platform::RGB(0x20, 0x40, 0x80))},
    };
    for (const BlendCase& c : cases)
        EXPECT_EQ(BlendColor(c.c1, c.c2, c.steps, c.step), c.expected) << c.steps << "/" << c.step;
}

TEST(BlendColor, ResolvesSystemColours) {
    const TColor window = static_cast<TColor>(platform::ColorToRGB(platform::clWindow));
    EXPECT_EQ(BlendColor(platform::clWindow, window, 4, 2), window);
    // Unresolved at the ends, as given.
    EXPECT_EQ(BlendColor(platform::clWindow, platform::clBlack, 4, 1), platform::clWindow);
}

// The colours of one row (or column) of an image, left to right.
std::vector<QRgb> rowOf(const QImage& image, int y) {
    std::vector<QRgb> row;
    for (int x = 0; x < image.width(); ++x) row.push_back(image.pixel(x, y) & 0xFFFFFF);
    return row;
}

QImage gradient(int width, int height, int bands, std::uint8_t direction) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    platform::GdiCanvas canvas(painter, 96);
    FillGradient(canvas, {0, 0, width, height}, platform::clBlack, bands, direction, platform::clWhite);
    return image;
}

TEST(FillGradient, BandsAreCutToTheExtent) {
    // 5 bands over 3 pixels: 3 bands, black, grey, white.
    EXPECT_EQ(rowOf(gradient(3, 2, 5, gdLeftToRight), 1), (std::vector<QRgb>{0x000000, 0x808080, 0xFFFFFF}));
    // From white down to black the middle band is 255 - 127.5, a negative half rounded away from 0.
    EXPECT_EQ(rowOf(gradient(3, 2, 5, gdRightToLeft), 0), (std::vector<QRgb>{0xFFFFFF, 0x7F7F7F, 0x000000}));
    // 2 bands over 5 pixels: the split at Trunc(5 / 2).
    EXPECT_EQ(rowOf(gradient(5, 1, 2, gdLeftToRight), 0),
              (std::vector<QRgb>{0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    // One band: the first colour everywhere, also for the reversed directions.
    EXPECT_EQ(rowOf(gradient(3, 1, 1, gdRightToLeft), 0), (std::vector<QRgb>{0, 0, 0}));
    // An unknown direction fills with the first colour, as the printed gradient does.
    EXPECT_EQ(rowOf(gradient(3, 1, 3, 9), 0), (std::vector<QRgb>{0, 0, 0}));
}

TEST(FillGradient, VerticalDirections) {
    const QImage down = gradient(2, 3, 3, gdTopToBottom);
    const QImage up = gradient(2, 3, 3, gdBottomToTop);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(down.pixel(x, 0) & 0xFFFFFF, 0x000000u);
        EXPECT_EQ(down.pixel(x, 2) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(up.pixel(x, 0) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(up.pixel(x, 2) & 0xFFFFFF, 0x000000u);
    }
    // A single pixel high: two bands, of which only the last is drawn.
    EXPECT_EQ(gradient(4, 1, 8, gdTopToBottom).pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(FillGradient, EmptyRectangleDrawsNothing) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    platform::GdiCanvas canvas(painter, 96);
    FillGradient(canvas, {2, 2, 2, 4}, platform::clBlack, 3, gdLeftToRight, platform::clWhite);
    painter.end();
    EXPECT_EQ(image.pixel(2, 2), QColor(Qt::magenta).rgb());
}

} // namespace
