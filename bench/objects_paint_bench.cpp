// A full repaint of the design surface with 1,000 mixed label objects (text where the factory
// makes it, rectangles plain and rounded, ellipses, gradients, lines and arrows, pictures sharing
// one decoded image), painted in z-order onto a QImage the size of the surface at zoom 100 and
// 400 %.
#include "bench/benchpaint.h"
#include "objects/factory.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/screen.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Gives every object built with this host a fixed screen of 96 pixels per inch through Screen(),
// so pixel sizes do not depend on the machine running the benchmark.
class BenchHost : public TVLObjectHost {
public:
    TVLFixedScreen screen{96, false};
    const TVLScreen& Screen() const override { return screen; }
};

// Fills a 320 x 240 image whose channels wrap at 256 (x = 300 gives red 44), encodes it as PNG in
// memory and decodes it once, so every picture object is given the same decoded picture.
TVLPicture photo() {
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return *TVLPicture::FromData(data);
}

// 40 x 25 objects over a 200 x 140 mm label.
struct Design {
    BenchHost host;
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    int drawn = 0;

    // kinds repeats every ten indices, so each kind gets 100 slots and otLabel and otImage get
    // 200. A slot whose factory call returns null is filled with a rectangle. Positions form 40
    // columns of 5 mm and 25 rows of 5.6 mm: for i = 41, x = 2 + 1 * 5 = 7 and y = 2 + 1 * 5.6 =
    // 7.6. The last row starts at 136.4 mm, inside the 140 mm label.
    explicit Design(int zoom) {
        const TVLPicture picture = photo();
        const TObjectType kinds[] = {otLabel, otRect,  otRoundRect, otEllipse, otLine,
                                     otImage, otArrow, otGradRect,  otLabel,   otImage};
        for (int i = 0; i < 1000; ++i) {
            const TObjectType kind = kinds[i % 10];
            std::unique_ptr<TVLGraphic> object = objects::CreateGraphic(kind, &host);
            if (!object) object = objects::CreateGraphic(otRect, &host); // text objects not built yet
            if (kind == otLabel && object->ObjectType() != otLabel) ++textStandIns;
            object->SetZoom(zoom);
            const long double x = 2 + (i % 40) * 5.0L;
            const long double y = 2 + (i / 40) * 5.6L;
            // A line object's bounds grow by kLineMarginMm on every side around the 4 x 4.5 mm
            // cell. Lines sit at indices ending in 4, so i % 4 gives them only 0 and 2.
            if (auto* line = dynamic_cast<TVLLine*>(object.get())) {
                line->LineDirection = i % 4;
                object->SetObjectBounds(x - kLineMarginMm, y - kLineMarginMm, 4 + 2 * kLineMarginMm,
                                        4.5L + 2 * kLineMarginMm);
            } else {
                object->SetObjectBounds(x, y, 4, 4.5L);
            }
            if (auto* image = dynamic_cast<TVLImage*>(object.get())) {
                image->FitMode = 2;
                image->SetPicture(picture);
            }
            // Only ellipses and plain rectangles get the solid fill; the other kinds keep whatever
            // the factory gave them.
            if (kind == otEllipse || kind == otRect) object->SetBrush({0xE0F0FF, platform::bsSolid});
            object->SetVisible(true);
            objects.push_back(std::move(object));
        }
    }

    // The default initializer runs before the constructor body, so the counts added in the loop
    // above are kept.
    int textStandIns = 0;
};

void BM_FullRepaintOf1000Objects(benchmark::State& state) {
    const int zoom = static_cast<int>(state.range(0));
    Design design(zoom);
    // The surface is 210 x 150 mm, converted by the first object, which carries the zoom, so it
    // covers the 200 x 140 mm layout with room to spare.
    const int width = design.objects.front()->MmToPx(210);
    const int height = design.objects.front()->MmToPx(150);
    RepaintEachIteration(state, design.objects, {width, height});
    state.counters["text_stand_ins"] = design.textStandIns;
    // The cast to double comes before the multiplication, so a large surface at zoom 400 cannot
    // overflow int.
    state.counters["surface_px"] = static_cast<double>(width) * height;
}
BENCHMARK(BM_FullRepaintOf1000Objects)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
