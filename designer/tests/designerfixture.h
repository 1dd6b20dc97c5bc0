#pragma once
// A designer on the screen of the tests: 96 ppi, Shift up, a client area of a known size, and
// helpers that place rectangles by pixels and count what the designer reports.
#include "designer/designer.h"
#include "modelfixture.h"
#include "objects/factory.h"
#include "platform/gdicolor.h"
#include "testsupport/waiting.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A sheet of two rows of two labels with margins of 10 mm.
inline TVLSheetInfo TwoByTwo() {
    TVLSheetInfo s;
    s.LabelRows = 2;
    s.LabelCols = 2;
    s.LeftMargin = s.RightMargin = 10;
    s.TopMargin = s.BottomMargin = 10;
    return s;
}

class DesignerTest : public ::testing::Test {
protected:
    TVLFixedScreen screen{96, false};
    std::unique_ptr<TVLDesigner> designer;
    CountingRecorder* recorder = nullptr;
    int selectionEvents = 0;

    void SetUp() override {
        designer = std::make_unique<TVLDesigner>();
        designer->SetScreen(&screen);
        designer->setFrameShape(QFrame::NoFrame);
        designer->resize(640, 480);
        designer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(designer.get(), testsupport::kPatienceMs));
        auto counting = std::make_unique<CountingRecorder>();
        recorder = counting.get();
        designer->SetRecorder(std::move(counting));
        designer->AfterSelectedChange = [this](TVLDesigner&, const std::vector<TDesignItem>&) {
            ++selectionEvents;
        };
    }

    QWidget* canvas() const { return designer->Canvas(); }

    // A visible rectangle filled white (so a click anywhere inside hits it) on the surface at
    // client pixels (left, top) of width x height.
    TVLGraphic* addRect(int left, int top, int width, int height) {
        return designertest::AddRect(designer->Model(), left, top, width, height);
    }

    // The same in millimetres.
    TVLGraphic* addRectMm(long double left, long double top, long double width, long double height) {
        return designertest::AddRectMm(designer->Model(), left, top, width, height);
    }

    QRgb pixel(const QImage& image, int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    static QRgb rgb(platform::TColor color) { return platform::toQColor(color).rgb() & 0xFFFFFF; }
};
