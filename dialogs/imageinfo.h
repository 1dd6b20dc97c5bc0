#pragma once
// TfrmImageInfo: the dialog of a picture object: how the object fits its picture, another picture
// from a file, and the decoding options of a JPEG picture.
#include "objects/picture.h"

#include <QDialog>
#include <QSize>
#include <QWidget>

class TVLGraphic;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QTabWidget;
class TVLImage;

namespace dialogs {

// The panel the preview lies in.
inline constexpr QSize kImagePanelSize{194, 231};

// The preview's size for fit item 1: the picture's proportional fit in the panel, less 12 pixels
// each way, at least 1 x 1; a picture without width or height fills the panel.
QSize ProportionalPreviewSize(QSize picture, QSize panel);

// The preview: item 0 the picture at its own size from the top-left corner, cut off at the edge;
// 1 the proportional fit, centred; 2 stretched over the whole panel.
class TImagePreview : public QWidget {
public:
    explicit TImagePreview(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetPicture(const TVLPicture& picture);
    void SetFitItem(int item);
    int FitItem() const { return fitItem_; }
    // Where the picture is drawn, in the preview's pixels.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TVLPicture picture_;
    int fitItem_ = 0;
};

class TfrmImageInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageInfo(QWidget* parent = nullptr);

    // A copy of the object's picture, its fit mode, and for a JPEG its options.
    void FillFrom(const TVLImage& object);
    // After OK: the dialog's picture (with the JPEG options shown) and the fit mode.
    void ReadBackTo(TVLImage& object) const;

    const TVLPicture& Picture() const { return picture_; }
    // Replaces the picture (what the file button does once a file was chosen); false for a file
    // that is not a picture we can read, which changes nothing.
    bool ChangeImage(const QString& fileName);
    // Arranges the preview for the chosen fit item.
    void rgAlignClick();
    // Gives a JPEG picture the options shown, and shows and enables the JPEG page for JPEG only.
    void SetJPEGOptions();
    bool JpegPageVisible() const;

    QFrame* ImagePanel = nullptr;
    TImagePreview* Image = nullptr;
    QTabWidget* pages = nullptr;
    QButtonGroup* rgAlign = nullptr;
    QPushButton* btChangeImage = nullptr;
    QComboBox* cbScale = nullptr;
    QComboBox* cbPixelFormat = nullptr;
    QComboBox* cbColorSpace = nullptr;
    QComboBox* cbPerformance = nullptr;
    QCheckBox* cbProgressive = nullptr;
    // The start folder of the picture-file chooser.
    QString StartFolder;
    int PixelsPerInch = 0;

private:
    objects::TJpegOptions ShownJpegOptions() const;
    void ShowJpegOptions(const objects::TJpegOptions& options);

    TVLPicture picture_;
    QWidget* jpegPage_ = nullptr;
};

// Opens the dialog for a picture object; true on OK.
bool OpenImageInfo(TVLGraphic& object);

} // namespace dialogs
