#pragma once
// A designer stand-in for the object tests: 96 ppi, a settable Shift key, scroll positions and a label.
#include "objects/graphic.h"
#include "objects/objecthost.h"
#include "objects/screen.h"

#include <QImage>
#include <QPainter>

#include <ostream>
#include <vector>

namespace platform {
inline void PrintTo(const GdiRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace platform

namespace objectstest {

class FakeHost : public TVLObjectHost {
public:
    TVLFixedScreen screen{96, false};
    int horzScroll = 0;
    int vertScroll = 0;
    TRulerUnit rulerUnit = ruMM;
    int layerTagBase = 10001;
    int designKind = 5;
    TVLLabelGeometry label;
    TVLSheetInfo sheet;
    std::optional<sheet::MixedLabel> printingLabel;
    std::vector<platform::GdiRect> invalidated;
    int handleUpdates = 0;

    const TVLScreen& Screen() const override { return screen; }
    int HorzScrollPos() const override { return horzScroll; }
    int VertScrollPos() const override { return vertScroll; }
    TRulerUnit RulerUnit() const override { return rulerUnit; }
    int LayerTagBase() const override { return layerTagBase; }
    int DesignKind() const override { return designKind; }
    TVLLabelGeometry Label() const override { return label; }
    const TVLSheetInfo& SheetInfo() const override { return sheet; }
    std::optional<sheet::MixedLabel> PrintingMixedLabel() const override { return printingLabel; }
    void InvalidateRect(const platform::GdiRect& area) override { invalidated.push_back(area); }
    void UpdateHandlesOf(TVLGraphic&) override { ++handleUpdates; }
};

// Millimetres of a pixel count at 96 ppi and zoom 100.
inline long double PxMm(int px) {
    return px * 25.4L / 96;
}

// An object on a fake designer, placed at a pixel rectangle (96 ppi, zoom 100).
inline void PlaceAt(TVLGraphic& object, int left, int top, int width, int height) {
    object.SetBoundsFromRect({left, top, left + width, top + height});
}

// The object as it paints itself on a white image (96 ppi).
inline QImage PaintedOnWhite(TVLGraphic& object, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::GdiCanvas canvas(painter, 96);
    object.Paint(canvas);
    return image;
}

} // namespace objectstest
