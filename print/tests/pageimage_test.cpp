// The preview's page image: its painting, and zoom and pan by the mouse, on an offscreen widget.
#include "platform/gdiscreen.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "print/preview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Scroll bars are always on, so the viewport keeps one size, and the events processed after show
// let the page image take its size and place before a test runs.
class PageImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setScreenPixelsPerInch(96);
        preview = std::make_unique<TVLPPreview>();
        preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        preview->resize(400, 300);
        preview->show();
        QApplication::processEvents();
        page = &preview->PageImage();
    }
    void TearDown() override {
        preview.reset();
        platform::setScreenPixelsPerInch(0);
    }

    // sendEvent delivers straight to the page image; the processEvents after it runs any scrolling
    // or repaint it queued.
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(p), QPointF(page->mapToGlobal(p)), button, buttons, mods);
        QApplication::sendEvent(page, &event);
        QApplication::processEvents();
    }
    void hover(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, mods);
    }
    // Hovering first lets the page see the modifiers and set its mode before the press.
    void click(QPoint p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        hover(p, mods);
        send(QEvent::MouseButtonPress, p, button, button, mods);
        send(QEvent::MouseButtonRelease, p, button, Qt::NoButton, mods);
    }
    // A drag with the button held from a to b, released at release.
    void drag(QPoint a, QPoint b, QPoint release, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
        hover(a, mods);
        send(QEvent::MouseButtonPress, a, button, button, mods);
        send(QEvent::MouseMove, b, Qt::NoButton, button, mods);
        if (release != b) send(QEvent::MouseMove, release, Qt::NoButton, button, mods);
        send(QEvent::MouseButtonRelease, release, button, Qt::NoButton, mods);
    }
    int h() const { return preview->horizontalScrollBar()->value(); }
    int v() const { return preview->verticalScrollBar()->value(); }

    // Held by the fixture, so it lasts for each whole test.
    platform::ScopedRecordingBoxes boxes;
    std::unique_ptr<TVLPPreview> preview;
    TVLPPageImage* page = nullptr;
};

TEST_F(PageImageTest, PageImageIsSizedByZoomAndCentredWhenSmaller) {
    // A4 at 96 ppi and zoom 20: Round(158.74 + 40) + 3 by Round(224.50 + 40) + 3.
    EXPECT_EQ(page->size(), QSize(202, 268));
    const QSize view = preview->viewport()->size();
    // The page is centred by integer halves of the spare room.
    EXPECT_EQ(page->pos(), QPoint((view.width() - 202) / 2, (view.height() - 268) / 2));
    preview->SetZoom(100);
    // At zoom 100 the page is larger than the viewport, so it sits at the origin and the scroll
    // range is the width it overflows.
    EXPECT_EQ(page->size(), QSize(837, 1166));
    EXPECT_EQ(page->pos(), QPoint(0, 0));
    EXPECT_EQ(preview->horizontalScrollBar()->maximum(), 837 - view.width());
}

TEST_F(PageImageTest, PaintsFramedWhitePageWithShadow) {
    // Border 20, shadow 3: the frame runs from 20 to 177 across and 20 to 243 down.
    QImage image = page->grab().toImage();
    auto isBlack = [&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
    EXPECT_TRUE(isBlack(20, 100));
    EXPECT_TRUE(isBlack(177, 100));
    EXPECT_TRUE(isBlack(100, 20));
    EXPECT_EQ(image.pixel(100, 120), qRgb(255, 255, 255));
    EXPECT_FALSE(isBlack(19, 100));
    // The shadow is 3 pixels, 178 to 180, just right of the frame's edge at 177.
    for (int x = 178; x <= 180; ++x) EXPECT_TRUE(isBlack(x, 100)) << x;
    EXPECT_FALSE(isBlack(181, 100));
    EXPECT_FALSE(isBlack(179, 23)) << "the shadow starts its width below the top";
    for (int y = 244; y <= 246; ++y) EXPECT_TRUE(isBlack(100, y)) << y;

    preview->Shadow().SetVisible(false);
    image = page->grab().toImage();
    EXPECT_TRUE(isBlack(177, 100));
    // The frame stays where it was and the shadow's pixels are not black.
    EXPECT_FALSE(isBlack(179, 100)) << "the shadow's room stays free";
}

TEST_F(PageImageTest, MouseEventsGivePixelsLessBorderAndPageLengths) {
    // Mouse zoom is off, so the clicks only signal and the zoom stays put between checks.
    preview->Options().AllowMouseZoom = false;
    QSignalSpy down(preview.get(), &TVLPPreview::OnMouseDown);
    QSignalSpy pageDown(preview.get(), &TVLPPreview::OnPageMouseDown);
    click(QPoint(20 + 96, 20 + 48));
    ASSERT_EQ(down.size(), 1);
    // Pixels less the 20-pixel border: the click at (116, 68) gives (96, 48).
    EXPECT_EQ(down.at(0).at(2).toInt(), 96);
    EXPECT_EQ(down.at(0).at(3).toInt(), 48);
    ASSERT_EQ(pageDown.size(), 1);
    const auto x = pageDown.at(0).at(2).value<TVLPUnits>();
    const auto y = pageDown.at(0).at(3).value<TVLPUnits>();
    // 96 pixels is one screen inch at 96 ppi, which at zoom 20 covers 5 page inches: 127 mm, or
    // 12700 hundredths.
    EXPECT_EQ(x.Hundredths, 12700); // one inch at zoom 20
    EXPECT_EQ(x.Millimeters, 127.0L);
    EXPECT_EQ(x.Inches, 5.0L);
    EXPECT_EQ(y.Hundredths, 6350);

    preview->SetZoom(100);
    click(QPoint(20 + 96, 20 + 48));
    // At zoom 100 the same 96 pixels are one inch, 2540 hundredths.
    EXPECT_EQ(pageDown.at(1).at(2).value<TVLPUnits>().Hundredths, 2540);

    // Clicks on the border are ignored.
    click(QPoint(10, 100));
    // The border click at x 10 sends no signal, so the count stays 2.
    EXPECT_EQ(down.size(), 2);
}

TEST_F(PageImageTest, ClickZoomsInAndShiftClickZoomsOut) {
    // A click raises the zoom from 20 to 30, and a Shift click lowers it back.
    click(QPoint(100, 100));
    EXPECT_EQ(preview->Zoom(), 30);
    click(QPoint(100, 100), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(preview->Zoom(), 20);

    // At the smallest zoom a Shift click only re-centres the view on the mouse.
    preview->SetZoom(100);
    preview->SetMinZoom(100);
    const QSize view = preview->viewport()->size();
    click(QPoint(500, 700), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(preview->Zoom(), 100);
    // The page sits at the origin at zoom 100, so the scroll value is the click point less half
    // the viewport.
    EXPECT_EQ(h(), 500 - view.width() / 2);
    EXPECT_EQ(v(), 700 - view.height() / 2);
}

TEST_F(PageImageTest, RightDragPansOnlyWhenPanningIsAllowed) {
    preview->SetZoom(100);
    preview->horizontalScrollBar()->setValue(100);
    preview->verticalScrollBar()->setValue(100);
    // Dragging by (-20, -30) scrolls by (+20, +30): the page follows the mouse.
    drag(QPoint(300, 300), QPoint(280, 270), QPoint(280, 270), Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(h(), 120);
    EXPECT_EQ(v(), 130);
    EXPECT_EQ(page->Mode(), TVLPPageImage::kModeZoomIn);

    preview->Options().AllowPanning = false;
    hover(QPoint(300, 300));
    send(QEvent::MouseButtonPress, QPoint(300, 300), Qt::RightButton, Qt::RightButton);
    // A right press sets no zoom and, with panning off, the drag that follows does not scroll.
    EXPECT_EQ(page->Mode(), TVLPPageImage::kModeZoomIn); // the cursor rule, but no zoom for the right button
    send(QEvent::MouseMove, QPoint(250, 250), Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, QPoint(250, 250), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(h(), 120);
    EXPECT_EQ(v(), 130);
    EXPECT_EQ(preview->Zoom(), 100);
}

TEST_F(PageImageTest, CtrlDragZoomsToTheBandWhicheverWayItIsDragged) {
    preview->SetMaxZoom(400);
    const QSize view = preview->viewport()->size();
    const QSize before = page->size();
    // Band 40 x 40 with its top-left corner at (50, 60).
    const long double rx = (50 - 20) / static_cast<long double>(before.width() - 40);
    const long double ry = (60 - 20) / static_cast<long double>(before.height() - 40);
    // Zoom 20 scaled by how many times the 40-pixel band fits the viewport in the tighter
    // direction, capped at the maximum of 400.
    const int zoom =
        std::min(400, platform::Round(20 * std::min(view.width() / 40.0L, view.height() / 40.0L)));
    const QSize after = preview->PageImageSize(zoom);
    // The scroll puts the band's corner at the view's left and top (plus the border), clamped to
    // the scroll maximum.
    const int hv = std::min(after.width() - view.width(), platform::Round(after.width() * rx) + 20);
    const int vv = std::min(after.height() - view.height(), platform::Round(after.height() * ry) + 20);

    // The second band is the first dragged backwards; both must give the same zoom and scroll.
    const std::pair<QPoint, QPoint> bands[] = {{{50, 60}, {90, 100}}, {{90, 100}, {50, 60}}};
    for (const auto& [from, to] : bands) {
        preview->SetZoom(20);
        drag(from, to, to, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_EQ(preview->Zoom(), zoom);
        EXPECT_EQ(h(), hv);
        EXPECT_EQ(v(), vv);
        EXPECT_EQ(page->Mode(), TVLPPageImage::kModeZoomRect); // Ctrl is still held
        // The band is hidden once the button is released.
        EXPECT_FALSE(page->BandShown());
    }
}

TEST_F(PageImageTest, CtrlClickAndFlatBandsDoNotZoom) {
    // A Ctrl click without a drag, and bands with no width or no height, leave the zoom alone.
    click(QPoint(80, 80), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(preview->Zoom(), 20);
    drag(QPoint(50, 60), QPoint(50, 120), QPoint(50, 120), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(preview->Zoom(), 20);
    drag(QPoint(50, 60), QPoint(120, 60), QPoint(120, 60), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(preview->Zoom(), 20);
    // A later Ctrl click does not reuse the end of an earlier band.
    click(QPoint(150, 150), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(preview->Zoom(), 20);
}

TEST_F(PageImageTest, LeavingThePageDuringABandDropsIt) {
    hover(QPoint(50, 60), Qt::ControlModifier);
    send(QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    send(QEvent::MouseMove, QPoint(90, 100), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(page->BandShown());
    EXPECT_EQ(page->BandEnd(), QPoint(90, 100));
    // (5, 5) is outside the page, so the band is dropped and the mode cleared before the release.
    send(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(page->BandShown());
    EXPECT_EQ(page->Mode(), TVLPPageImage::kModeNone);
    EXPECT_FALSE(page->MouseInside());
    send(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    // The release outside the page does not zoom to the dropped band.
    EXPECT_EQ(preview->Zoom(), 20);
}

TEST_F(PageImageTest, MouseOptionsGateTheModes) {
    hover(QPoint(100, 100));
    EXPECT_EQ(page->Mode(), TVLPPageImage::kModeZoomIn);
    hover(QPoint(100, 100), Qt::ShiftModifier);
    EXPECT_EQ(page->Mode(), TVLPPageImage::kModeZoomOut);
    preview->Options().AllowDragZoom = false;
    // With drag zoom off, Ctrl no longer picks the band mode and the plain zoom-in mode stays.
    hover(QPoint(100, 100), Qt::ControlModifier);
    EXPECT_EQ(page->Mode(), TVLPPageImage::kModeZoomIn);
    preview->Options().AllowMouseZoom = false;
    // With mouse zoom off, a click leaves the zoom at 20.
    click(QPoint(100, 100));
    EXPECT_EQ(preview->Zoom(), 20);
}

} // namespace
