#pragma once
// The picture tests' main window: picture objects added as the designer adds them, small pictures
// of each kind, and editor windows the test answers.
#include "appfixture.h"
#include "dialogs/dialogframe.h"
#include "dialogs/tests/imagetestdata.h"
#include "objects/image.h"

namespace apptest {

// The smallest GIF: one pixel.
inline QByteArray SmallGif() {
    static const unsigned char kGif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0,   0, '!', 0xf9, 4,
        1,   0,   0,   0,   0,   ',', 0, 0, 0, 0, 1,    0, 1, 0,    0,    2,    2, 'D', 1, 0,   ';'};
    return QByteArray(reinterpret_cast<const char*>(kGif), sizeof kGif);
}

class PictureTest : public MainWindowTest {
protected:
    // A picture object on the applied sheet, selected alone, the design not modified.
    TVLImage* AddPicture(const QByteArray& bytes) {
        if (window->State() == app::TCommandState::kNoDesign) ApplySheet();
        const std::optional<TVLPicture> picture = TVLPicture::FromData(bytes);
        EXPECT_TRUE(picture);
        if (!picture) return nullptr;
        auto* image = dynamic_cast<TVLImage*>(designer().AddPictureObject(*picture, otImage));
        EXPECT_NE(image, nullptr);
        designer().ClearSelection();
        designer().AddToSelection(image);
        designer().SetModified(false);
        return image;
    }
    dialogs::ScopedDialogAnswers answers;
};

} // namespace apptest
