// A picture object of the design edited in the image editor and handed back.
#include "app/pictureedit.h"
#include "common/msgtext.h"
#include "dialogs/dialogframe.h"
#include "dialogs/imageeditor.h"
#include "dialogs/tests/imagetestdata.h"
#include "objects/image.h"
#include "picturefixture.h"

#include <QAction>

namespace {

using PictureEdit = apptest::PictureTest;

// The editor never really shows: the Modal handler runs the edit, closes the window and returns
// Rejected. Whether the edit is kept is decided by the IDYES queued in boxes.answers, not by the
// dialog result. The next test queues IDNO and sees no change.
TEST_F(PictureEdit, KeptEditComesBackIntoTheObject) {
    QImage start(20, 10, QImage::Format_RGB32);
    start.fill(qRgb(10, 200, 30));
    TVLImage* image = AddPicture(dialogstest::Encoded(start, "BMP"));
    ASSERT_NE(image, nullptr);
    // The bounds are taken before the edit so the check at the end can show the object did not
    // move when its picture was replaced.
    const platform::GdiRect bounds = image->BoundsRect();
    boxes.answers = {platform::IDYES};
    int shown = 0;
    answers.Modal([&](QDialog& d) {
        auto& editor = dynamic_cast<TfrmImage&>(d);
        ++shown;
        EXPECT_EQ(editor.ImageFormat, QStringLiteral("BMP"));
        EXPECT_EQ(editor.MaxUndoLevel(), 1); // the settings' 0 taken as 1
        editor.RunCommand(28);
        editor.close();
        return int(QDialog::Rejected);
    });
    window->Command(QStringLiteral("btnImageEdit"))->trigger();
    EXPECT_EQ(shown, 1);
    ASSERT_FALSE(image->Picture().IsEmpty());
    // The expected colour is 255 minus each channel of the fill: 10, 200, 30 become 245, 55, 225.
    EXPECT_EQ(image->Picture().Image().pixel(3, 3), qRgb(245, 55, 225));
    EXPECT_EQ(image->BoundsRect().left, bounds.left);
    EXPECT_TRUE(designer().Modified());
    // The edit goes through a file named $.BMP in the user's temp folder, and that file is still
    // there after the edit.
    EXPECT_TRUE(QFile::exists(user.TempDir() + QStringLiteral("$.BMP")));
}

TEST_F(PictureEdit, DiscardedEditLeavesTheObjectAlone) {
    QImage start(8, 8, QImage::Format_RGB32);
    start.fill(Qt::red);
    TVLImage* image = AddPicture(dialogstest::Encoded(start, "PNG"));
    ASSERT_NE(image, nullptr);
    // The encoded bytes are compared, not the pixels, so any re-encoding of an unchanged picture
    // would also fail the test.
    const QByteArray before = image->Picture().Data();
    boxes.answers = {platform::IDNO};
    answers.Modal([](QDialog& d) {
        auto& editor = dynamic_cast<TfrmImage&>(d);
        editor.RunCommand(28);
        editor.close();
        return int(QDialog::Rejected);
    });
    // The popup action reaches the same edit as the toolbar button in the first test, so both
    // entries are covered.
    window->Command(QStringLiteral("popup.imageEdit"))->trigger();
    EXPECT_EQ(image->Picture().Data(), before);
    EXPECT_FALSE(designer().Modified());
}

// A GIF is turned away before any editor is built. The handler's count stays 0, and exactly one
// message box shows the text of message 30023.
TEST_F(PictureEdit, GifPictureIsRefusedWithItsMessage) {
    TVLImage* image = AddPicture(apptest::SmallGif());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Picture().Kind(), kPictureGif);
    int shown = 0;
    answers.Modal([&](QDialog&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    app::EditSelectedPicture(*window);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, GetMsgText(30023));
}

} // namespace
