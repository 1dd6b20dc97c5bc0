// The main window's picture commands: the image menu's hand-over to the editor, the quick rotate and
// flip buttons, saving a picture to a file and pictures from the clipboard.
#include "app/container.h"
#include "app/picturecommands.h"
#include "common/msgtext.h"
#include "dialogs/imageeditor.h"
#include "picturefixture.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>
#include <deque>
#include <functional>
#include <set>

namespace {

using apptest::HexFile;
using apptest::ReadAll;
using apptest::SourcePath;

// The metafile bytes come from a hex text file among the test data; the tests use it wherever they
// need a metafile picture.
QByteArray RedRectWmf() {
    return HexFile(SourcePath(QStringLiteral("app/tests/data/redrect.wmf.hex")));
}

// A white picture of 20 x 10 with one red pixel in the top-left corner: where the red pixel goes
// tells a turn from a flip.
QImage MarkedPicture() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Only pixel (0, 0) is red, so after a turn or flip the tests look for it at another corner,
    // for example (19, 0) after a horizontal flip.
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return image;
}

// A threshold instead of an exact colour, so a red pixel whose channels a lossy format shifted a
// little still counts.
bool IsRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Trigger runs a window command by name, Asked counts the message boxes that showed a given
// message, and TearDown empties the clipboard so one test's clipboard content cannot reach the
// next.
class PictureCommands : public apptest::PictureTest {
protected:
    // A failed ASSERT_NE here returns only from this helper; the calling test goes on with the
    // failure recorded.
    void Trigger(const char* name) {
        QAction* action = window->Command(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Matches by substring, so a box whose text also names a file still counts; each box counts at
    // most once.
    size_t Asked(int message) const {
        size_t count = 0;
        for (const auto& box : boxes.shown)
            if (box.text.contains(GetMsgText(message))) ++count;
        return count;
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        PictureTest::TearDown();
    }
};

// ===== The image menu hands its start command and the picture to the editor.

TEST_F(PictureCommands, MenuItemHandsPictureAndStartCommandToTheEditor) {
    const QByteArray bytes = dialogstest::Encoded(MarkedPicture(), "BMP");
    TVLImage* image = AddPicture(bytes);
    ASSERT_NE(image, nullptr);
    const platform::GdiRect bounds = image->BoundsRect();
    // The hand-over file in the Temp folder; it is removed first so the check inside the callback
    // cannot read a file left by an earlier run.
    const QString handOver = user.TempDir() + QStringLiteral("$.$$$");
    QFile::remove(handOver);
    boxes.answers = {platform::IDYES}; // keep the edited picture
    int startCommand = -1;
    // The callback returns Rejected, yet the checks below find the picture flipped, so the
    // dialog's result is not what decides whether the edit is kept.
    answers.Modal([&](QDialog& d) {
        auto& editor = dynamic_cast<TfrmImage&>(d);
        startCommand = editor.StartCommand;
        // The picture reached the editor through the Temp folder, byte for byte.
        EXPECT_EQ(ReadAll(handOver), bytes);
        // As the shown editor does: its Tag off the start command.
        editor.RunCommand(editor.StartCommand - 3000);
        editor.close();
        return int(QDialog::Rejected);
    });
    Trigger("image.hflip");
    EXPECT_EQ(startCommand, 3010);
    // The result file the editor wrote is what the object holds now.
    const QString result = user.TempDir() + QStringLiteral("$.BMP");
    ASSERT_TRUE(QFile::exists(result));
    EXPECT_EQ(image->Picture().Data(), ReadAll(result));
    // The red pixel went from (0, 0) to (19, 0), the other end of the top row: a horizontal flip.
    EXPECT_TRUE(IsRed(image->Picture().Image().pixel(19, 0)));
    EXPECT_FALSE(IsRed(image->Picture().Image().pixel(0, 0)));
    // Left and top are unchanged, so the frame stays where it was.
    EXPECT_EQ(image->BoundsRect().left, bounds.left);
    EXPECT_EQ(image->BoundsRect().top, bounds.top);
    EXPECT_TRUE(designer().Modified());
}

TEST_F(PictureCommands, EveryImageMenuItemReachesTheEditorWithItsStartCommand) {
    TVLImage* image = AddPicture(dialogstest::Encoded(MarkedPicture(), "PNG"));
    ASSERT_NE(image, nullptr);
    // Puts the window in the picture-selected state before the items' enabled state is read.
    window->ShowImageSelectedState();
    int startCommand = -1;
    answers.Modal([&](QDialog& d) {
        startCommand = dynamic_cast<TfrmImage&>(d).StartCommand;
        return int(QDialog::Rejected);
    });
    // Commands the editor has no command for (its histogram and intensity headers) are disabled;
    // every other item opens the editor with its start command.
    const std::set<int> withoutCommand = {3026, 3027};
    int reached = 0;
    for (const app::TImageMenuItem& item : app::ImageMenuItems()) {
        // A hidden item is disabled with it.
        if (item.Opens != app::TPlace::kNone || item.StartCommand == 0 || item.Hidden) continue;
        QAction* action = window->Command(QString::fromLatin1(item.Name));
        ASSERT_NE(action, nullptr) << item.Name;
        // The action's enabled state must equal runs, true for every start command outside
        // withoutCommand.
        const bool runs = !withoutCommand.count(item.StartCommand);
        EXPECT_EQ(action->isEnabled(), runs) << item.Name;
        if (!runs) continue;
        // Reset before each trigger so the value left by the previous item cannot pass the check.
        startCommand = -1;
        action->trigger();
        EXPECT_EQ(startCommand, item.StartCommand) << item.Name;
        ++reached;
    }
    // At least one item was triggered, so the loop did not skip everything.
    EXPECT_GT(reached, 0);
    // Every editor was closed rejected and no box answer was queued, and none of the openings
    // modified the design.
    EXPECT_FALSE(designer().Modified());
}

TEST_F(PictureCommands, SubMenusHoldTheirItems) {
    QMenu* imageMenu = window->Command(QStringLiteral("menu.image"))->menu();
    ASSERT_NE(imageMenu, nullptr);
    const struct {
        const char* opener;
        const char* item;
    } cases[] = {{"image.rotate", "image.3037"},
                 {"image.color", "image.3030"},
                 {"image.filter1", "image.3045"},
                 {"image.filter2", "image.3052"}};
    // Each opener must carry a sub-menu, sit in the image menu and hold the listed item among its
    // sub-menu's actions.
    for (const auto& c : cases) {
        QAction* opener = window->Command(QString::fromLatin1(c.opener));
        ASSERT_NE(opener, nullptr) << c.opener;
        ASSERT_NE(opener->menu(), nullptr) << c.opener;
        EXPECT_TRUE(imageMenu->actions().contains(opener)) << c.opener;
        EXPECT_TRUE(opener->menu()->actions().contains(window->Command(QString::fromLatin1(c.item))))
            << c.item;
    }
    // Auto trim is there but hidden.
    EXPECT_FALSE(window->Command(QStringLiteral("image.autotrim"))->isVisible());
}

TEST_F(PictureCommands, OpeningTheImageMenuFollowsTheSelection) {
    TVLImage* image = AddPicture(dialogstest::Encoded(MarkedPicture(), "PNG"));
    ASSERT_NE(image, nullptr);
    TVLGraphic* rect = AddRect(50, 20, 10, 10);
    QMenu* imageMenu = window->Command(QStringLiteral("menu.image"))->menu();
    QAction* flip = window->Command(QStringLiteral("image.hflip"));

    // One picture selected, though the window shows the objects' state: the menu opens for it.
    window->ShowObjectSelectedState();
    window->Commands().Action(QStringLiteral("popup.imageEdit"))->setVisible(true);
    // Emitting aboutToShow directly runs what is connected to it without opening the menu, so the
    // check reads the state it set.
    emit imageMenu->aboutToShow();
    EXPECT_TRUE(flip->isEnabled());

    // Several selected: the objects' state, without the picture items.
    designer().AddToSelection(rect);
    emit imageMenu->aboutToShow();
    // With a picture and a rectangle selected, the window is in kObjectsSelected and the flip item
    // is disabled.
    EXPECT_EQ(window->State(), app::TCommandState::kObjectsSelected);
    EXPECT_FALSE(flip->isEnabled());
}

// ===== The quick rotate and flip buttons: the editor's command without the editor.

TEST_F(PictureCommands, TurnsSwapTheFrameAndFlipsKeepIt) {
    // For the 20 x 10 picture: turned clockwise, the top-left pixel goes to the top-right corner
    // of the 10 x 20 result, (9, 0); anticlockwise to its bottom-left, (0, 19); flipped
    // horizontally to (19, 0), vertically to (0, 9).
    const struct {
        const char* button;
        bool swaps;
        int redX, redY; // where the top-left pixel went
    } cases[] = {
        {"btnRotate2", true, 9, 0},  // 90 degrees clockwise
        {"btnRotate1", true, 0, 19}, // 90 degrees anticlockwise
        {"btnHRotate", false, 19, 0},
        {"btnVRotate", false, 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh picture for each case, deleted again at the end, so every case starts from the
        // unturned 20 x 10 original.
        TVLImage* image = AddPicture(dialogstest::Encoded(MarkedPicture(), "BMP"));
        ASSERT_NE(image, nullptr);
        const platform::GdiRect before = image->BoundsRect();
        // The frame must be wider than tall, or a swap of width and height would not show.
        ASSERT_GT(before.width(), before.height());
        int shown = 0;
        answers.Modal([&](QDialog&) {
            ++shown;
            return int(QDialog::Rejected);
        });
        Trigger(c.button);
        // The callback was never called, so the button ran without opening any dialog.
        EXPECT_EQ(shown, 0); // the editor is never shown
        const platform::GdiRect after = image->BoundsRect();
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        // A turn swaps the frame's width and height while keeping left and top; a flip keeps all
        // four.
        EXPECT_EQ(after.width(), c.swaps ? before.height() : before.width());
        EXPECT_EQ(after.height(), c.swaps ? before.width() : before.height());
        const QImage& picture = image->Picture().Image();
        EXPECT_EQ(picture.size(), c.swaps ? QSize(10, 20) : QSize(20, 10));
        EXPECT_TRUE(IsRed(picture.pixel(c.redX, c.redY)));
        EXPECT_FALSE(IsRed(picture.pixel(0, 0)));
        EXPECT_TRUE(designer().Modified());
        designer().DeleteSelection();
    }
}

// A label picture as pictures usually are: flat colours, a few soft edges, some text.
QImage DrawnPicture(QImage::Format format) {
    // Drawn once in ARGB32 with antialiasing on a transparent background and only then converted,
    // so every format holds the same drawing.
    QImage image(190, 150, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so it has finished with the image before the
        // conversion reads it.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(15, 10, 120, 80);
        p.setBrush(QColor(30, 60, 200));
        p.drawRect(70, 70, 100, 60);
        p.setPen(Qt::black);
        p.drawText(10, 140, QStringLiteral("Oravix 7392"));
    }
    return image.convertToFormat(format);
}

// A turned or flipped picture is stored compressed in its own kind, as the original was (not its
// pixels written out uncompressed), and reads back pixel for pixel from a saved design.
TEST_F(PictureCommands, TurnedAndFlippedPicturesStayAsSmallAsTheirOriginal) {
    const struct {
        const char* name;
        QImage::Format format;
    } cases[] = {
        {"colour with alpha", QImage::Format_ARGB32},
        {"colour", QImage::Format_RGB32},
        {"palette", QImage::Format_Indexed8},
        {"grey", QImage::Format_Grayscale8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage original = DrawnPicture(c.format);
        const QByteArray png = dialogstest::Encoded(original, "PNG");
        ASSERT_FALSE(png.isEmpty());
        TVLImage* image = AddPicture(png);
        ASSERT_NE(image, nullptr);
        Trigger("btnRotate2");
        Trigger("btnHRotate");
        // The expected pixels: the same turn and flip applied to the original, in the same order
        // as the two triggers.
        const QImage turned = original.transformed(QTransform().rotate(90)).mirrored(true, false);

        // For example, a 6000-byte PNG allows 12512 bytes; the 190 x 150 pixels written out at 4
        // bytes each would take 114000, over the bound for any PNG below 56744 bytes.
        const qsizetype bound = 2 * png.size() + 512;
        EXPECT_EQ(image->Picture().Kind(), kPicturePng);
        EXPECT_LE(image->Picture().Data().size(), bound) << "the original has " << png.size() << " bytes";

        const QString file = user.root.filePath(QStringLiteral("turned%1.dgo").arg(int(c.format)));
        ASSERT_TRUE(SaveAs(file));
        // The saved design may exceed the picture's bound by 16 KiB for everything else it holds.
        EXPECT_LE(QFileInfo(file).size(), bound + 16 * 1024) << "the design holds the picture compressed";
        // A fresh designer, so the checks read what the file holds rather than the object still in
        // memory.
        TVLDesigner loaded;
        app::TSheetNames names;
        QString error;
        ASSERT_EQ(app::LoadDesignContainer(loaded, file, names, {}, &error), app::TContainerLoad::kLoaded)
            << error.toStdString();
        ASSERT_EQ(loaded.ObjectCount(), 1);
        const auto* read = dynamic_cast<const TVLImage*>(loaded.Object(0));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Picture().Kind(), kPicturePng);
        EXPECT_EQ(read->Picture().Data(), image->Picture().Data());
        // Both sides are converted to ARGB32 first, so the comparison is pixel against pixel
        // whatever format each image came back in.
        EXPECT_EQ(read->Picture().Image().convertToFormat(QImage::Format_ARGB32),
                  turned.convertToFormat(QImage::Format_ARGB32));
        designer().DeleteSelection();
    }
}

TEST_F(PictureCommands, ManyPicturesAreModifiedOnlyWhereOneChanged) {
    enum Kind { kBitmap, kGif, kMetafile };
    const struct {
        const char* name;
        std::vector<Kind> pictures;
        std::deque<int> answers; // to the metafile question
        bool modified;
        size_t gifMessages;
        size_t metafileQuestions;
    } cases[] = {
        // The GIF stops the command, but the bitmap before it was turned.
        {"bitmap then GIF", {kBitmap, kGif, kBitmap}, {}, true, 1, 0},
        {"GIF first", {kGif, kBitmap}, {}, false, 1, 0},
        {"metafile declined", {kMetafile}, {platform::IDNO}, false, 0, 1},
        {"metafile accepted", {kMetafile}, {platform::IDYES}, true, 0, 1},
        {"declined metafile and a bitmap", {kMetafile, kBitmap}, {platform::IDNO}, true, 0, 1},
    };
    // The sheet is applied once; each case then builds its pictures and deletes every object at
    // its end.
    ApplySheet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        designer().ClearSelection();
        std::vector<TVLImage*> images;
        for (Kind kind : c.pictures) {
            const QByteArray bytes = kind == kGif        ? apptest::SmallGif()
                                     : kind == kMetafile ? RedRectWmf()
                                                         : dialogstest::Encoded(MarkedPicture(), "BMP");
            const std::optional<TVLPicture> picture = TVLPicture::FromData(bytes);
            ASSERT_TRUE(picture);
            images.push_back(dynamic_cast<TVLImage*>(designer().AddPictureObject(*picture, otImage)));
            ASSERT_NE(images.back(), nullptr);
        }
        // The selection is rebuilt in the case's order, which matters where a bitmap before a GIF
        // is expected to be turned and the GIF to stop the command.
        designer().ClearSelection();
        std::vector<QByteArray> before;
        for (TVLImage* image : images) {
            designer().AddToSelection(image);
            // before holds each picture's bytes at the same index as images.
            before.push_back(image->Picture().Data());
        }
        designer().SetModified(false);
        boxes.shown.clear();
        // Answers to the metafile question; the cases without a metafile queue none.
        boxes.answers = c.answers;
        Trigger("btnRotate2");
        EXPECT_EQ(designer().Modified(), c.modified);
        // Boxes containing message 30023 must number gifMessages, and those containing 30018
        // metafileQuestions.
        EXPECT_EQ(Asked(30023), c.gifMessages);
        EXPECT_EQ(Asked(30018), c.metafileQuestions);
        // Only the GIFs are checked unchanged; whether the other pictures turned depends on the
        // case and shows in the modified flag.
        for (size_t i = 0; i < images.size(); ++i) {
            if (images[i]->Picture().Kind() == kPictureGif) {
                EXPECT_EQ(images[i]->Picture().Data(), before[i]);
            }
        }
        // Selects and deletes every object so the next case starts with an empty label.
        designer().SelectAll();
        designer().DeleteSelection();
    }
}

TEST_F(PictureCommands, AcceptedMetafileComesBackAsAPicture) {
    TVLImage* image = AddPicture(RedRectWmf());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Picture().Kind(), kPictureMetafile);
    boxes.answers = {platform::IDYES};
    Trigger("btnVRotate");
    // The editor works on pixels: the flipped metafile comes back as a JPEG of its frame.
    EXPECT_EQ(image->Picture().Kind(), kPictureJpeg);
    // The frame comes back as 100 x 50 pixels, and its centre pixel (50, 25) is red.
    EXPECT_EQ(image->Picture().Image().size(), QSize(100, 50));
    EXPECT_TRUE(IsRed(image->Picture().Image().pixel(50, 25)));
    // The command also leaves $.JPG in the Temp folder.
    EXPECT_TRUE(QFile::exists(user.TempDir() + QStringLiteral("$.JPG")));
}

TEST_F(PictureCommands, PicturesInsideAGroupAreLeftAlone) {
    TVLImage* image = AddPicture(dialogstest::Encoded(MarkedPicture(), "BMP"));
    ASSERT_NE(image, nullptr);
    designer().AddToSelection(AddRect(50, 20, 10, 10));
    // Grouping leaves one selected object, the group, with the picture inside it.
    designer().GroupSelection();
    ASSERT_EQ(designer().Selection().size(), 1u);
    ASSERT_TRUE(designer().Selection().front().IsGroup());
    designer().SetModified(false);
    const QByteArray before = image->Picture().Data();
    const platform::GdiRect bounds = image->BoundsRect();
    int shown = 0;
    answers.Modal([&](QDialog&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    // Each command is enabled by hand first, so a disabled action cannot be why nothing happens;
    // the trigger itself must leave a grouped picture alone.
    for (const char* command : {"btnRotate2", "btnHRotate", "btnImageEdit", "image.3028"}) {
        window->Command(QString::fromLatin1(command))->setEnabled(true);
        Trigger(command);
    }
    // No dialog was opened by any of the four commands.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(image->Picture().Data(), before);
    EXPECT_EQ(image->BoundsRect().width(), bounds.width());
    EXPECT_FALSE(designer().Modified());
}

// ===== The picture saved to a file of its own kind.

TEST_F(PictureCommands, SaveDialogOffersThePicturesKind) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* extension;
        const char* filter;
    } cases[] = {
        {"bitmap", dialogstest::Encoded(MarkedPicture(), "BMP"), "BMP", "Bitmaps (*.bmp)|*.bmp|"},
        {"jpeg", dialogstest::Encoded(MarkedPicture(), "JPG"), "JPG", "JPEG Image File (*.jpg)|*.jpg|"},
        {"gif", apptest::SmallGif(), "GIF", "CompuServe GIF Image (*.gif)|*.gif|"},
        {"icon", dialogstest::Encoded(MarkedPicture(), "ICO"), "ICO", "Icons (*.ico)|*.ico|"},
        {"metafile", RedRectWmf(), "WMF", "Metafiles (*.wmf)|*.wmf"},
        {"png", dialogstest::Encoded(MarkedPicture(), "PNG"), "PNG", "PNG Image File (*.png)|*.png|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVLImage* image = AddPicture(c.bytes);
        ASSERT_NE(image, nullptr);
        // Cleared for each case so index 0 is this case's file dialog request.
        files.Requests.clear();
        // Typed without an extension: the default one is added.
        const QString typed = user.Path(QString::fromLatin1(c.name));
        files.Answers = {typed};
        Trigger("image.toFile");
        ASSERT_EQ(files.Requests.size(), 1u);
        EXPECT_EQ(files.Requests[0].DefaultExtension, QString::fromLatin1(c.extension));
        EXPECT_EQ(files.Requests[0].Filter, QString::fromLatin1(c.filter));
        // The dialog proposes no file name.
        EXPECT_TRUE(files.Requests[0].FileName.isEmpty());
        EXPECT_EQ(ReadAll(typed + QLatin1Char('.') + QString::fromLatin1(c.extension)), c.bytes);
        designer().DeleteSelection();
    }
    // Message 30007, which the next test gets for an existing file, came up in no case here.
    EXPECT_EQ(Asked(30007), 0u);
}

TEST_F(PictureCommands, AnExistingFileIsReplacedOnlyAfterYes) {
    const QByteArray bytes = dialogstest::Encoded(MarkedPicture(), "BMP");
    ASSERT_NE(AddPicture(bytes), nullptr);
    const QString path = user.Path(QStringLiteral("kept.bmp"));
    // Written first so the file exists and its content shows afterwards whether it was replaced.
    ASSERT_TRUE(apptest::WriteAll(path, "old"));
    // Enter (the default, 아니요) keeps it; 예 replaces it. The question names the file.
    const struct {
        std::deque<int> answers;
        QByteArray expected;
    } cases[] = {{{}, "old"}, {{platform::IDYES}, bytes}};
    // Both cases answer the file dialog with the same existing path; expected is the file's
    // content after the question.
    for (const auto& c : cases) {
        boxes.shown.clear();
        boxes.answers = c.answers;
        files.Answers = {path};
        Trigger("popup.imageToFile");
        EXPECT_EQ(Asked(30007), 1u);
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The question's text begins with the file's path.
        EXPECT_TRUE(boxes.shown[0].text.startsWith(path));
        // boxLayout reads the default button out of the box's flags.
        EXPECT_EQ(platform::boxLayout(boxes.shown[0].flags).defaultButton, platform::IDNO);
        EXPECT_EQ(ReadAll(path), c.expected);
    }
}

TEST_F(PictureCommands, AFileThatCannotBeWrittenIsReported) {
    ASSERT_NE(AddPicture(dialogstest::Encoded(MarkedPicture(), "BMP")), nullptr);
    // The folder does not exist, so writing the file fails.
    const QString path = user.Path(QStringLiteral("no such folder/picture.bmp"));
    files.Answers = {path};
    // Called directly it returns false; the one box shown names the path and no file is left
    // behind.
    EXPECT_FALSE(app::SavePictureToFile(*window));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(path));
    EXPECT_FALSE(QFile::exists(path));
}

// ===== Pictures from the clipboard.

TEST_F(PictureCommands, ClipboardPictureWithNothingSelectedIsANewObjectOnTheLabel) {
    ApplySheet();
    designer().ClearSelection();
    designer().SetModified(false);
    // Counted before the paste, which must add exactly one object.
    const int objects = designer().ObjectCount();
    QGuiApplication::clipboard()->setImage(MarkedPicture());
    Trigger("btnFromClipboard");
    ASSERT_EQ(designer().ObjectCount(), objects + 1);
    const std::vector<TVLGraphic*> selected = designer().SelectedObjects();
    ASSERT_EQ(selected.size(), 1u);
    auto* image = dynamic_cast<TVLImage*>(selected[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ObjectType(), otImage);
    EXPECT_EQ(image->Picture().Image().size(), QSize(20, 10));
    EXPECT_TRUE(IsRed(image->Picture().Image().pixel(0, 0)));
    EXPECT_TRUE(designer().Modified());
    // Centred on the label, to the pixel.
    const TVLLabelGeometry label = designer().Label();
    // Centres are compared as left plus half the width against the label's; 0.3 allows for
    // rounding.
    EXPECT_NEAR(double(image->ObjectLeft() + image->ObjectWidth() / 2), double(label.Left + label.Width / 2),
                0.3);
    EXPECT_NEAR(double(image->ObjectTop() + image->ObjectHeight() / 2), double(label.Top + label.Height / 2),
                0.3);
    // The selection tool is down again.
    EXPECT_TRUE(window->PaletteButton(app::kSelectToolTag)->isChecked());
}

TEST_F(PictureCommands, ClipboardPictureReplacesASelectedPictureAfterYes) {
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    TVLImage* image = AddPicture(dialogstest::Encoded(blue, "PNG"));
    ASSERT_NE(image, nullptr);
    const QByteArray before = image->Picture().Data();
    QGuiApplication::clipboard()->setImage(MarkedPicture());

    // No: one question 30020, the blue picture keeps its bytes and the design stays unmodified.
    boxes.answers = {platform::IDNO};
    Trigger("btnFromClipboard");
    EXPECT_EQ(Asked(30020), 1u);
    EXPECT_EQ(image->Picture().Data(), before);
    EXPECT_FALSE(designer().Modified());

    // Yes: the 20 x 10 clipboard picture replaces it as a bitmap.
    boxes.answers = {platform::IDYES};
    Trigger("btnFromClipboard");
    EXPECT_EQ(image->Picture().Kind(), kPictureBitmap);
    EXPECT_EQ(image->Picture().Image().size(), QSize(20, 10));
    // The frame follows the new picture's proportions.
    EXPECT_EQ(image->BoundsRect().width(), 2 * image->BoundsRect().height());
    EXPECT_TRUE(designer().Modified());
}

TEST_F(PictureCommands, ClipboardMetafileIsTakenAsAMetafile) {
    TVLImage* image = AddPicture(dialogstest::Encoded(MarkedPicture(), "PNG"));
    ASSERT_NE(image, nullptr);
    // setMimeData takes ownership of the QMimeData, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/x-wmf"), RedRectWmf());
    QGuiApplication::clipboard()->setMimeData(data);
    boxes.answers = {platform::IDYES};
    Trigger("btnFromClipboard");
    // Data offered as image/x-wmf becomes a metafile picture with the same bytes, not pixels.
    EXPECT_EQ(image->Picture().Kind(), kPictureMetafile);
    EXPECT_EQ(image->Picture().Data(), RedRectWmf());
}

TEST_F(PictureCommands, ClipboardWithoutPictureOrWithAnotherObjectSelectedSaysWhy) {
    ApplySheet();
    TVLGraphic* text = designer().AdoptObject(designer().CreateObject(otLabel));
    text->SetObjectBounds(designer().Sheet().Left() + 5, designer().Sheet().Top() + 5, 30, 10);
    text->SetVisible(true);
    designer().ClearSelection();
    designer().AddToSelection(text);
    designer().SetModified(false);
    // Each case must leave this count and the modified flag as they are here.
    const int objects = designer().ObjectCount();

    // An empty clipboard and plain text give the same message, 30019; a picture with a text object
    // selected gives 30021.
    const struct {
        const char* name;
        std::function<void()> fill;
        int message;
    } cases[] = {
        {"empty clipboard", [] { QGuiApplication::clipboard()->clear(); }, 30019},
        {"only text", [] { QGuiApplication::clipboard()->setText(QStringLiteral("글자")); }, 30019},
        {"a picture, a text object selected", [] { QGuiApplication::clipboard()->setImage(MarkedPicture()); },
         30021},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        boxes.shown.clear();
        Trigger("btnFromClipboard");
        EXPECT_EQ(Asked(c.message), 1u);
        // Exactly one box in all: the explanation and nothing else.
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(designer().ObjectCount(), objects);
        EXPECT_FALSE(designer().Modified());
    }
}

TEST(ClipboardPicture, RefusesWhatADesignCannotHold) {
    QMimeData junkMetafile;
    // Data under image/x-emf that is not a metafile is refused.
    junkMetafile.setData(QStringLiteral("image/x-emf"), QByteArray("not a metafile"));
    EXPECT_FALSE(app::ClipboardPicture(&junkMetafile));
    EXPECT_FALSE(app::ClipboardPicture(nullptr));
    // Wider than any picture may be: refused before it is encoded again.
    QMimeData tooWide;
    // One pixel wider than kPictureMaxSide; Format_Mono keeps such a wide image small in memory.
    tooWide.setImageData(QImage(kPictureMaxSide + 1, 1, QImage::Format_Mono));
    EXPECT_FALSE(app::ClipboardPicture(&tooWide));
}

} // namespace
