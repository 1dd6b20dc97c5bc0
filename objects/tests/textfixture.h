#pragma once
// Helpers of the text object tests: a designer stand-in that is also a text host and a label-clip
// host (counting what the objects ask of it), pinned fonts at 96 ppi, and painting onto an image.
#include "fakehost.h"
#include "objects/shapecommon.h"
#include "objects/texthost.h"
#include "platform/gdiscreen.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace objectstest {

class FakeTextHost : public FakeHost, public TVLTextHost, public TVLLabelClipHost {
public:
    int modifiedCalls = 0;
    std::optional<bool> editing;
    int editingChanges = 0;
    int handlesShown = 0;
    int handlesHidden = 0;
    int thumbnailUpdates = 0;
    TVLTextFrameOptions frame{false, platform::clRed, 4};
    bool clipToLabel = false;
    QPainterPath region;
    QWidget* canvas = nullptr;

    void SetModified(bool modified) override {
        if (modified) ++modifiedCalls;
    }
    TVLTextFrameOptions TextFrameOptions() const override { return frame; }
    void SetEditing(bool value) override {
        editing = value;
        ++editingChanges;
    }
    void ShowHandlesOf(TVLGraphic&) override { ++handlesShown; }
    void HideHandlesOf(TVLGraphic&) override { ++handlesHidden; }
    void UpdateLabelThumbnail() override { ++thumbnailUpdates; }
    QWidget* Canvas() const override { return canvas; }
    bool ClipObjectsToLabel() const override { return clipToLabel; }
    QPainterPath LabelRegion() const override { return region; }
};

// Tests measure at 96 ppi, never the platform's resolution.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setScreenPixelsPerInch(96); }
    void TearDown() override { platform::setScreenPixelsPerInch(0); }
};

// A font of the project's substitutions at 96 ppi.
inline platform::GdiFont PinnedFont(const char* face = "Liberation Mono", int points = 10) {
    platform::GdiFont font;
    font.name = QString::fromUtf8(face);
    font.pixelsPerInch = 96;
    font.setSize(points);
    return font;
}

inline constexpr QRgb kWhite = 0xFFFFFFFF;

// The object painted alone on a white image, antialiasing off.
inline QImage PaintObject(TVLGraphic& object, int width = 200, int height = 100) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    platform::GdiCanvas canvas(painter, 96);
    object.Paint(canvas);
    painter.end();
    return image;
}

// Bounds of the pixels that are not white.
inline QRect InkBounds(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite) r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace objectstest
