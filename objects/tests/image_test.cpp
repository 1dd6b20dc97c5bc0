// The image object: the fit table (also with a picture of no size), resizing by fit mode, the
// pending picture used once, and files that are not pictures.
#include "fakehost.h"
#include "objects/dialogregistry.h"
#include "objects/image.h"
#include "platform/messagebox.h"
#include "print/vlpcanvas.h"
#include "shaperecorder.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace objectstest;

namespace {

TVLPicture pictureOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return *TVLPicture::FromData(data);
}

// A picture kept in a design whose bytes do not decode: no width, no height.
TVLPicture zeroSizedPicture() {
    return TVLPicture::FromStored(kPicturePng, QByteArray("\x89PNG broken", 11));
}

TEST(ImageFit, FollowsThePictureByFitMode) {
    struct Case {
        int fitMode;
        int zoom;
        platform::GdiRect dragged;
        QSize expected;
    } cases[] = {
        {1, 100, {10, 10, 310, 310}, {300, 150}}, // fills the width
        {1, 100, {10, 10, 110, 310}, {100, 50}},  // too narrow: fills the width
        {1, 100, {10, 10, 410, 60}, {100, 50}},   // fills the height
        {0, 200, {10, 10, 20, 20}, {400, 200}},   // own size at zoom 200
        {0, 100, {10, 10, 20, 20}, {200, 100}},   {2, 100, {10, 10, 110, 310}, {100, 300}},
        {7, 100, {10, 10, 110, 310}, {100, 300}}, // a fit mode from a file past 2 acts as 2
        {1, 100, {310, 310, 10, 10}, {300, 150}}, // dragged up and left
    };
    for (const Case& c : cases) {
        FakeHost host;
        TVLImage image(&host);
        image.SetZoom(c.zoom);
        image.SetPicture(pictureOf(200, 100));
        image.FitMode = c.fitMode;
        image.SetBoundsFromRect(c.dragged);
        EXPECT_EQ(QSize(image.Width(), image.Height()), c.expected) << c.fitMode << " at " << c.zoom;
        EXPECT_EQ(image.Left(), 10);
    }
}

TEST(ImageFit, OwnSizeKeepsItsMillimetresAtAnyZoom) {
    FakeHost host;
    TVLImage image(&host);
    image.SetPicture(pictureOf(100, 50));
    image.FitMode = 0;
    image.SetZoom(200);
    image.SetBoundsFromRect({0, 0, 5, 5});
    EXPECT_EQ(image.Width(), 200);
    EXPECT_EQ(image.Height(), 100);
    const long double width = image.ObjectWidth();
    EXPECT_NEAR(static_cast<double>(width), static_cast<double>(PxMm(100)), 1e-12);
    image.SetZoom(100);
    EXPECT_EQ(image.ObjectWidth(), width);
    EXPECT_EQ(image.Width(), 100);
}

TEST(ImageFit, PictureWithoutSizeNeverDivides) {
    for (int fitMode : {0, 1, 2}) {
        FakeHost host;
        TVLImage image(&host);
        image.SetPicture(zeroSizedPicture());
        ASSERT_FALSE(image.Picture().IsEmpty());
        image.FitMode = fitMode;
        image.SetBoundsFromRect({10, 10, 110, 60});
        EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(100, 50)) << fitMode;
        EXPECT_FALSE(image.ResizeBy(10, 0) && fitMode == 1) << fitMode;
        image.BeginResize(110, 60, kHandleBottomRight);
        image.Resizing(130, 70);
        image.EndResize(130, 70);
        EXPECT_TRUE(image.Execute(kExecuteEndEdit));
        ShapeRecorder target;
        TVLPCanvas canvas(target);
        image.PrintTo(canvas, 0, 0, 0, 0);
        EXPECT_TRUE(target.objects.empty());
        EXPECT_EQ(canvas.PenWidth, 0); // the base's print step did not run either
    }
    // A control of no width with proportional corner resizing.
    FakeHost host;
    TVLImage narrow(&host);
    narrow.SetPicture(pictureOf(20, 10));
    narrow.FitMode = 2;
    narrow.SetBoundsFromRect({10, 10, 10, 60});
    narrow.FitMode = 1;
    narrow.BeginResize(10, 10, kHandleTopLeft);
    narrow.EndResize(5, 5);
}

TEST(ImageResize, ByFitMode) {
    FakeHost host;
    TVLImage image(&host);
    image.SetPicture(pictureOf(200, 100));
    image.FitMode = 1;
    image.SetBoundsFromRect({0, 0, 200, 100});

    // A side handle does nothing; a corner keeps the proportions.
    image.BeginResize(200, 50, kHandleRight);
    image.EndResize(260, 50);
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(200, 100));
    image.BeginResize(200, 100, kHandleBottomRight);
    image.EndResize(300, 100);
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(300, 150));

    EXPECT_TRUE(image.ResizeBy(-100, 0));
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(200, 100));
    EXPECT_FALSE(image.ResizeBy(-190, 0)); // below 11 px
    EXPECT_FALSE(image.ResizeBy(0, 0));

    image.FitMode = 0; // only moved
    EXPECT_FALSE(image.ResizeBy(10, 0));
    image.BeginResize(200, 100, kHandleBottomRight);
    image.EndResize(300, 300);
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(200, 100));
}

class ImageDialogTest : public ::testing::Test {
protected:
    void TearDown() override { objects::RegisterPropertyDialog(otImage, {}); }
};

TEST_F(ImageDialogTest, PendingPictureIsUsedOnceAndCancelKeepsTheFitMode) {
    int seenFitMode = -1;
    bool confirm = false;
    objects::RegisterPropertyDialog(otImage, [&](TVLGraphic& object) {
        seenFitMode = static_cast<TVLImage&>(object).FitMode;
        return confirm;
    });
    FakeHost host;
    TVLImage image(&host);
    image.SetPicture(pictureOf(200, 100));
    image.FitMode = 0;
    image.TakePendingPicture(pictureOf(200, 100));
    ASSERT_TRUE(image.PendingPicture);

    EXPECT_TRUE(image.Execute(kExecuteProperties)); // Cancel of an existing object
    EXPECT_EQ(seenFitMode, 1);                      // the dialog offered the proportions
    EXPECT_EQ(image.FitMode, 0);                    // Cancel left the fit mode
    EXPECT_FALSE(image.PendingPicture);             // used once
    EXPECT_TRUE(image.Execute(kExecuteProperties));
    EXPECT_EQ(seenFitMode, 0);

    // A picture just given: Cancel discards it.
    EXPECT_FALSE(image.Execute(kExecuteStartEdit));
    confirm = true;
    image.SetBoundsFromRect({0, 0, 50, 50});
    EXPECT_TRUE(image.Execute(kExecuteStartEdit));
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(200, 100)); // refitted at its own size
}

TEST_F(ImageDialogTest, FilesThatAreNotPicturesChangeNothing) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("photo.jpg"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();

    FakeHost host;
    TVLImage image(&host);
    TObjectRect placed;
    EXPECT_FALSE(image.LoadFromFile(QString(), placed));
    EXPECT_FALSE(image.LoadFromFile(bad, placed));
    EXPECT_TRUE(image.Picture().IsEmpty());

    // Chosen for a new picture, a file that is no picture, a folder or a missing file is told, once
    // each, with the file and why; nothing is inserted.
    const platform::ScopedRecordingBoxes boxes;
    const std::pair<QString, QString> chosen[] = {
        {bad, QStringLiteral("그림 파일이 아니거나 손상되었습니다.")},
        {dir.path(), QStringLiteral("파일이 아니라 폴더입니다.")},
        {dir.filePath(QStringLiteral("gone.jpg")), QStringLiteral("파일이 없습니다.")},
    };
    for (const auto& [named, why] : chosen) {
        const QString path = named; // clang 14 lambdas cannot capture a structured binding
        objects::RegisterPictureFileChooser([&](const QString&) { return path; });
        EXPECT_FALSE(image.Execute(1));
        EXPECT_TRUE(image.Picture().IsEmpty());
        ASSERT_FALSE(boxes.boxes.shown.empty());
        EXPECT_EQ(boxes.boxes.shown.back().text,
                  QStringLiteral("다음 파일을 읽을 수 없습니다: %1\n%2").arg(path, why));
    }
    EXPECT_EQ(boxes.boxes.shown.size(), std::size(chosen));
    objects::RegisterPictureFileChooser({});
    EXPECT_FALSE(image.Execute(1));
    EXPECT_EQ(boxes.boxes.shown.size(), std::size(chosen)); // a cancelled chooser says nothing

    // A good file lands where the object is, sized to the picture.
    const QString good = dir.filePath(QStringLiteral("picture.bin"));
    QFile out(good);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pictureOf(40, 20).Data());
    out.close();
    image.SetBoundsFromRect({30, 40, 230, 240});
    EXPECT_TRUE(image.LoadFromFile(good, placed));
    EXPECT_EQ(placed, (TObjectRect{30, 40, 40, 20}));
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(200, 100));
}

TEST(ImagePrinting, RecordsThePictureInTheLabel) {
    FakeHost host;
    host.label.Left = 10;
    host.label.Top = 10;
    TVLImage image(&host);
    const TVLPicture picture = pictureOf(20, 10);
    image.SetPicture(picture);
    image.SetObjectBounds(20, 30, 40, 20);
    ShapeRecorder target;
    TVLPCanvas canvas(target);
    image.PrintTo(canvas, 5, 5, 0, 0);
    ASSERT_EQ(target.objects.size(), 1u);
    const auto* graphic = dynamic_cast<const TVLPGraphicObject*>(target.objects[0].get());
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->X, 1500);
    EXPECT_EQ(graphic->Y, 2500);
    EXPECT_EQ(graphic->Right, 5500);
    EXPECT_EQ(graphic->Bottom, 4500);
    // The page decodes the picture when it draws it; the pixels are shared, not copied.
    EXPECT_EQ(graphic->Source, picture.ImageSource());
    EXPECT_EQ(graphic->BitmapFor({}).cacheKey(), picture.Image().cacheKey());
}

TEST(ImageFitToLabel, FillsTheLabel) {
    FakeHost host;
    host.label.Left = 3;
    host.label.Top = 4;
    host.label.Width = 50;
    host.label.Height = 60;
    TVLImage image(&host);
    image.SetPicture(pictureOf(20, 10));
    image.FitToLabel();
    EXPECT_EQ(image.FitMode, 2);
    EXPECT_EQ(image.ObjectWidth(), 50);
    EXPECT_EQ(image.ObjectHeight(), 60);
}

} // namespace

namespace {

// The designer's folders for the picture dialogs of clip art.
class ClipArtHost : public FakeHost {
public:
    QString ClipArtFolder(bool calendar) const override {
        return calendar ? QStringLiteral("/designs/calendar/") : QStringLiteral("/maker/ClipArt/");
    }
};

TEST(ImageStartFolder, ClipArtOpensInTheDesignersClipArtFolderOtherPicturesWhereTheSystemChooses) {
    ClipArtHost host;
    const std::pair<TImageKind, QString> cases[] = {
        {TImageKind::kClipArt, QStringLiteral("/maker/ClipArt/")},
        {TImageKind::kCalendarClipArt, QStringLiteral("/designs/calendar/")},
        {TImageKind::kPicture, QString()},
    };
    for (const auto& [kind, folder] : cases) {
        TVLImage image(&host, kind);
        QString asked = QStringLiteral("(not asked)");
        objects::RegisterPictureFileChooser([&asked](const QString& start) {
            asked = start;
            return QString();
        });
        EXPECT_FALSE(image.Execute(1));
        EXPECT_EQ(asked, folder);
        EXPECT_EQ(image.StartFolder(), folder);
    }
    objects::RegisterPictureFileChooser({});
}

} // namespace
