// The picture operations on tiny pictures whose every pixel is known.
#include "dialogs/imagefilters.h"

#include <QImage>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using dialogs::TImageResult;

// w x h, each pixel its own colour: red = x * 40, green = y * 40, blue 7.
QImage Distinct(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 40, y * 40, 7));
    return image;
}

// A 5 x 5 grey picture from rows of levels.
QImage Grey5(const int (&levels)[5][5]) {
    QImage image(5, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(levels[y][x], levels[y][x], levels[y][x]));
    return image;
}

// The pictures compared through this are grey, with equal channels, so red alone gives the level.
int Level(const QImage& image, int x, int y) {
    return qRed(image.pixel(x, y));
}

TEST(ImageFilters, RotationsTurnClockwiseAndGrowTheCanvas) {
    const QImage source = Distinct(100, 50);
    struct Case {
        int Hundredths;
        QSize Size;
        QPoint TopLeftGoesTo; // where the source's top-left pixel lands
    };
    // Angles are in hundredths of a degree. For 90 degrees clockwise the 100 x 50 source becomes
    // 50 x 100, and its top-left pixel lands at the top-right (49,0). 270 degrees and -90 degrees
    // both send it to (0,99), and 180 degrees sends it to (99,49).
    for (const Case& c : {Case{9000, {50, 100}, {49, 0}}, Case{27000, {50, 100}, {0, 99}},
                          Case{18000, {100, 50}, {99, 49}}, Case{-9000, {50, 100}, {0, 99}}}) {
        const std::optional<TImageResult> r = dialogs::RotateImage(source, c.Hundredths);
        ASSERT_TRUE(r) << c.Hundredths;
        EXPECT_EQ(r->Image.size(), c.Size) << c.Hundredths;
        EXPECT_EQ(r->Image.pixel(c.TopLeftGoesTo), source.pixel(0, 0)) << c.Hundredths;
        // The geometry maps the pixel's centre to the same place.
        const QPointF centre = r->Geometry.map(QPointF(0.5, 0.5));
        EXPECT_EQ(QPoint(int(centre.x()), int(centre.y())), c.TopLeftGoesTo) << c.Hundredths;
    }
}

TEST(ImageFilters, AnyAngleLeavesWhiteCorners) {
    QImage black(100, 50, QImage::Format_RGB32);
    black.fill(Qt::black);
    const std::optional<TImageResult> r = dialogs::RotateImage(black, 4500);
    ASSERT_TRUE(r);
    // The box of a 100 x 50 rectangle turned by 45 degrees is about 106 x 106.
    EXPECT_NEAR(r->Image.width(), 106, 2);
    EXPECT_NEAR(r->Image.height(), 106, 2);
    EXPECT_EQ(r->Image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(qRed(r->Image.pixel(r->Image.width() / 2, r->Image.height() / 2)), 0);
}

TEST(ImageFilters, FlipsMirrorEveryPixel) {
    const QImage source = Distinct(3, 2);
    const QImage h = dialogs::FlipHorizontal(source).Image;
    const QImage v = dialogs::FlipVertical(source).Image;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Mirroring a 3 x 2 picture maps column x to 2 - x and row y to 1 - y.
            EXPECT_EQ(h.pixel(x, y), source.pixel(2 - x, y));
            EXPECT_EQ(v.pixel(x, y), source.pixel(x, 1 - y));
        }
}

TEST(ImageFilters, ShearSlantsAndResizeKeepsToItsBounds) {
    QImage black(40, 20, QImage::Format_RGB32);
    black.fill(Qt::black);
    for (const auto& [angle, horizontal, size] :
         {std::tuple{45, true, QSize(60, 20)}, std::tuple{-45, true, QSize(60, 20)},
          std::tuple{30, false, QSize(40, 43)}, std::tuple{-30, false, QSize(40, 43)}}) {
        const std::optional<TImageResult> sheared = dialogs::ShearImage(black, angle, horizontal);
        ASSERT_TRUE(sheared) << angle;
        EXPECT_NEAR(sheared->Image.width(), size.width(), 2) << angle;
        EXPECT_NEAR(sheared->Image.height(), size.height(), 2) << angle;
        // The corners the geometry says stay uncovered are white, and the mapped corners black.
        const QRect box = sheared->Image.rect().adjusted(6, 6, -6, -6);
        for (QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
            const bool covered =
                QRectF(0, 0, 40, 20)
                    .contains(sheared->Geometry.inverted().map(QPointF(corner) + QPointF(0.5, 0.5)));
            EXPECT_EQ(qRed(sheared->Image.pixel(corner)), covered ? 0 : 255)
                << angle << " " << corner.x() << "," << corner.y();
        }
    }

    const std::optional<TImageResult> resized = dialogs::ResizeImage(Distinct(40, 20), 10, 5);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->Image.size(), QSize(10, 5));
    // A zero width, a negative height and the two very large sizes are refused and give no result.
    for (QSize bad : {QSize(0, 5), QSize(5, -1), QSize(60000, 10), QSize(16000, 16000)})
        EXPECT_FALSE(dialogs::ResizeImage(Distinct(4, 4), bad.width(), bad.height())) << bad.width();
}

TEST(ImageFilters, PointOperationsOnAFiveByFivePicture) {
    const int levels[5][5] = {{0, 10, 20, 30, 40},
                              {50, 60, 70, 80, 90},
                              {100, 110, 120, 130, 140},
                              {150, 160, 170, 180, 190},
                              {200, 210, 220, 230, 255}};
    const QImage source = Grey5(levels);
    struct Case {
        const char* Name;
        QImage Result;
        std::function<int(int)> Expected;
    };
    // Each case gives the expected level per input level. Solarize at 128 inverts only levels of
    // 128 and above, and at 0 it inverts everything. Posterize to 2 levels splits at 128.
    // Brightness 100 gives 255 everywhere, even from 0, and contrast -100 gives 128 everywhere.
    // Intensity detection gives 255 inside 128 to 255 and 0 elsewhere.
    const Case cases[] = {
        {"invert", dialogs::Invert(source), [](int c) { return 255 - c; }},
        {"solarize 128", dialogs::Solarize(source, 128), [](int c) { return c >= 128 ? 255 - c : c; }},
        {"solarize 0", dialogs::Solarize(source, 0), [](int c) { return 255 - c; }},
        {"posterize 2", dialogs::Posterize(source, 2), [](int c) { return c >= 128 ? 255 : 0; }},
        {"brightness 100", dialogs::Brightness(source, 100), [](int) { return 255; }},
        {"contrast -100", dialogs::Contrast(source, -100), [](int) { return 128; }},
        {"detect 128..255", dialogs::IntensityDetect(source, 128, 255, Qt::black, Qt::white),
         [](int c) { return c >= 128 ? 255 : 0; }},
    };
    // ASSERT stops the test at the first wrong pixel instead of reporting all 25 of a broken case.
    for (const Case& c : cases)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(Level(c.Result, x, y), c.Expected(levels[y][x]))
                    << c.Name << " at " << x << "," << y;
}

// Results reuse the memory of results already dropped, never of one still alive.
TEST(ImageFilters, ResultsNeverShareMemoryWhileAlive) {
    const auto filled = [](QRgb colour) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    std::vector<QImage> alive;
    // Four inverted results are kept at once. Each is checked against 255 minus its red, with
    // green and blue turned from 0 to 255, and no two share a pixel buffer.
    for (int i = 0; i < 4; ++i) alive.push_back(dialogs::Invert(filled(qRgb(i, 0, 0))));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(alive[std::size_t(i)].pixel(63, 47), qRgb(255 - i, 255, 255)) << i;
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(alive[std::size_t(i)].constBits(), alive[std::size_t(j)].constBits());
    }
    alive.clear();
    // Once they are dropped, new results may reuse memory. Writing to a copy must still detach, so
    // the result keeps 245, 235, 225.
    for (int round = 0; round < 3; ++round) {
        const QImage again = dialogs::Invert(filled(qRgb(10, 20, 30)));
        EXPECT_EQ(again.pixel(0, 0), qRgb(245, 235, 225)) << round;
        QImage copy = again;
        copy.setPixel(0, 0, qRgb(1, 2, 3)); // a write detaches: the result keeps its pixels
        EXPECT_EQ(again.pixel(0, 0), qRgb(245, 235, 225));
    }
}

TEST(ImageFilters, MedianRemovesASpeckAndKeepsAnEdge) {
    const int levels[5][5] = {{0, 0, 0, 200, 200},
                              {0, 255, 0, 200, 200},
                              {0, 0, 0, 200, 200},
                              {0, 0, 0, 200, 200},
                              {0, 0, 0, 200, 200}};
    // A 3 x 3 median replaces the lone 255 at (1,1) by the 0 around it. The 0 to 200 edge between
    // columns 2 and 3 keeps its place.
    const std::optional<QImage> median = dialogs::MedianFilter(Grey5(levels), 3);
    ASSERT_TRUE(median);
    const int expected[5][5] = {{0, 0, 0, 200, 200},
                                {0, 0, 0, 200, 200},
                                {0, 0, 0, 200, 200},
                                {0, 0, 0, 200, 200},
                                {0, 0, 0, 200, 200}};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(Level(*median, x, y), expected[y][x]) << x << "," << y;

    // 3 x 3 mean of the centre: nine pixels of the speck picture, 255 + 3 * 200 over 9.
    const std::optional<QImage> mean = dialogs::AverageFilter(Grey5(levels), 3);
    ASSERT_TRUE(mean);
    // The window around (2,1) holds columns 1 to 3 of rows 0 to 2: 0, 255, 0; 0, 0, 0; 200, 200,
    // 200. That is 855 / 9 = 95 in integer division.
    EXPECT_EQ(Level(*mean, 2, 1), (255 + 3 * 200) / 9);
}

TEST(ImageFilters, StoppedWorkGivesNothing) {
    const QImage big = Distinct(200, 200);
    // The progress callback always answers false, so each filter must stop and return no result.
    const dialogs::TFilterProgress stop = [](int, int) { return false; };
    EXPECT_FALSE(dialogs::MedianFilter(big, 3, stop));
    EXPECT_FALSE(dialogs::MedianFilter(big, 5, stop)); // the library's median
    EXPECT_FALSE(dialogs::EdgeFilter(big, dialogs::TEdgeFilter::kSobelVertical, stop));
    // A stop leaves no error text, so it is not taken for a failure.
    EXPECT_TRUE(dialogs::LastFilterError().isEmpty());
}

TEST(ImageFilters, LibraryFiltersKeepSizeAndDepth) {
    QImage grey = Distinct(30, 20).convertToFormat(QImage::Format_Grayscale8);
    // Each library filter must return a 30 x 20 picture still in Grayscale8.
    for (const auto& [name, out] : {std::pair{"equalize", dialogs::Equalize(grey)},
                                    {"despeckle", dialogs::Despeckle(grey)},
                                    {"oil", dialogs::OilPaint(grey, 3)},
                                    {"sharpen", dialogs::Sharpen(grey, 50)},
                                    {"gamma", dialogs::GammaCorrect(grey, 150, 150, 150)},
                                    {"stretch", dialogs::StretchIntensity(grey)}}) {
        ASSERT_TRUE(out) << name;
        EXPECT_EQ(out->size(), grey.size()) << name;
        EXPECT_EQ(out->format(), QImage::Format_Grayscale8) << name;
    }
}

TEST(ImageFilters, EdgeKernelsFindAVerticalEdge) {
    const int levels[5][5] = {{0, 0, 200, 200, 200},
                              {0, 0, 200, 200, 200},
                              {0, 0, 200, 200, 200},
                              {0, 0, 200, 200, 200},
                              {0, 0, 200, 200, 200}};
    const std::optional<QImage> vertical =
        dialogs::EdgeFilter(Grey5(levels), dialogs::TEdgeFilter::kSobelVertical);
    const std::optional<QImage> horizontal =
        dialogs::EdgeFilter(Grey5(levels), dialogs::TEdgeFilter::kSobelHorizontal);
    ASSERT_TRUE(vertical && horizontal);
    // The vertical Sobel responds to the change along x between columns 1 and 2, saturating at
    // 255. In the flat region at (4,2) it gives 0, and the horizontal kernel gives 0 because
    // nothing changes along y.
    EXPECT_EQ(Level(*vertical, 1, 2), 255);
    EXPECT_EQ(Level(*vertical, 4, 2), 0);
    EXPECT_EQ(Level(*horizontal, 1, 2), 0);
}

} // namespace
