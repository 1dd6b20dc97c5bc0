/*
 * Builds the dialog for a picture object and its preview. FillFrom copies the object's picture,
 * fit mode and JPEG options into the controls. The fit radio buttons set the preview's fit item,
 * while the file button and every JPEG control change only the dialog's own copy of the picture,
 * decoding a JPEG again with the shown options. ReadBackTo writes that copy and the chosen fit
 * mode to the object, and OpenImageInfo calls it only after OK. The JPEG tab is page 1 and is
 * shown only while the copy is a JPEG.
 */
#include "dialogs/imageinfo.h"

#include "common/langtext.h"
#include "common/msgtext.h"
#include "dialogs/dialogframe.h"
#include "objects/image.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

namespace dialogs {

// Fits by height first and falls back to a width fit when that is too wide; long long keeps the
// products from overflowing. For example, a 400 x 200 picture in the 194 x 231 panel gives a width
// of 462 by height, which is too wide, so the width fit gives 194 x 97, and the margin leaves 182
// x 85.
QSize ProportionalPreviewSize(QSize picture, QSize panel) {
    const long long pw = picture.width();
    const long long ph = picture.height();
    if (pw <= 0 || ph <= 0) return panel;
    long long w = pw * panel.height() / ph;
    long long h = panel.height();
    if (panel.width() < w) {
        w = panel.width();
        h = ph * panel.width() / pw;
    }
    return {static_cast<int>(std::max(1LL, w - 12)), static_cast<int>(std::max(1LL, h - 12))};
}

void TImagePreview::SetPicture(const TVLPicture& picture) {
    picture_ = picture;
    update();
}

void TImagePreview::SetFitItem(int item) {
    fitItem_ = item;
    update();
}

QRect TImagePreview::PictureRect() const {
    const QSize picture(picture_.Width(), picture_.Height());
    switch (fitItem_) {
    case 0:
        return {QPoint(0, 0), picture};
    case 1: {
        const QSize s = ProportionalPreviewSize(picture, size());
        // The fitted size is centred: the 182 x 85 example in a 194 x 231 preview starts at (6,
        // 73).
        return {QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s};
    }
    default:
        // Any item other than 0 or 1 stretches over the whole widget.
        return rect();
    }
}

void TImagePreview::paintEvent(QPaintEvent*) {
    if (picture_.IsEmpty()) return;
    QPainter painter(this);
    // At item 0 the picture may be larger than the preview, and the clip cuts off what overhangs.
    painter.setClipRect(rect());
    platform::GdiCanvas canvas(painter);
    const QRect r = PictureRect();
    // The canvas takes left, top, right, bottom, hence the sums.
    picture_.Draw(canvas, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

TfrmImageInfo::TfrmImageInfo(QWidget* parent) : QDialog(parent) {
    PrepareDialog(*this, QStringLiteral("이미지 등록정보"), QSize(444, 281));

    ImagePanel = new QFrame(this);
    ImagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ImagePanel->setLineWidth(2);
    // The frame is 8 pixels larger each way, so its 2-pixel sunken border surrounds the preview
    // placed at 4, 4.
    ImagePanel->setGeometry(8, 8, kImagePanelSize.width() + 8, kImagePanelSize.height() + 8);
    Image = new TImagePreview(ImagePanel);
    Image->setGeometry(4, 4, kImagePanelSize.width(), kImagePanelSize.height());

    pages = new QTabWidget(this);
    pages->setGeometry(218, 8, 218, 228);
    auto* normal = new QWidget;
    pages->addTab(normal, GetLangText(73));
    auto* alignBox = new QGroupBox(GetLangText(111), normal);
    alignBox->setGeometry(6, 6, 200, 110);
    rgAlign = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(GetLangText(112 + i), alignBox);
        radio->setGeometry(10, 22 + i * 28, 185, 22);
        // Button ids 0 to 2 are the fit items, so checkedId can go straight to the preview and to
        // the object's fit mode.
        rgAlign->addButton(radio, i);
    }
    btChangeImage = new QPushButton(GetLangText(115), normal);
    btChangeImage->setGeometry(6, 128, 200, 28);

    jpegPage_ = new QWidget;
    pages->addTab(jpegPage_, QStringLiteral("JPEG"));
    // Each JPEG list starts disabled until FillFrom or SetJPEGOptions enables it for a JPEG. Rows
    // are 30 pixels apart, with each label 2 pixels lower than its list.
    const auto addList = [this](const char* caption, QStringList items, int row) {
        auto* label = new QLabel(QString::fromUtf8(caption), jpegPage_);
        label->setGeometry(6, 10 + row * 30, 90, 22);
        auto* list = new QComboBox(jpegPage_);
        list->addItems(items);
        list->setGeometry(98, 8 + row * 30, 108, 22);
        list->setEnabled(false);
        return list;
    };
    // The item order is the option value: ShownJpegOptions stores each current index as the value,
    // and ShowJpegOptions sets the index from it, so index 1 of the colour list means grey scale.
    cbScale = addList("Scale:", {"1:1", "1:2", "1:4", "1:8"}, 0);
    cbPixelFormat = addList("Pixels:", {"24 bit", "8 bit"}, 1);
    cbColorSpace = addList("Color Space:", {QStringLiteral("칼라"), QStringLiteral("흑백")}, 2);
    cbPerformance = addList("Performance:", {QStringLiteral("화질"), QStringLiteral("속도")}, 3);
    auto* progressiveLabel = new QLabel(QStringLiteral("Progressive:"), jpegPage_);
    progressiveLabel->setGeometry(6, 130, 90, 22);
    cbProgressive = new QCheckBox(QStringLiteral("Progressive JPEG"), jpegPage_);
    cbProgressive->setGeometry(98, 130, 115, 22);
    cbProgressive->setEnabled(false);

    QDialogButtonBox* buttons = MakeOkCancel(*this);
    buttons->setGeometry(266, 245, 170, 28);

    // idClicked comes only from user clicks, so FillFrom calls rgAlignClick itself after checking
    // a button in code.
    connect(rgAlign, &QButtonGroup::idClicked, this, [this] { rgAlignClick(); });
    connect(btChangeImage, &QPushButton::clicked, this, [this] {
        const QString file = objects::ChoosePictureFile(StartFolder);
        // A cancelled chooser gives an empty name and does nothing; an unreadable file leaves the
        // current picture and shows why.
        if (!file.isEmpty() && !ChangeImage(file)) ShowInfo(this, objects::PictureFileFaultText(file));
    });
    // Each JPEG control decodes the picture again with the options shown.
    for (QComboBox* list : {cbScale, cbPixelFormat, cbColorSpace, cbPerformance})
        connect(list, &QComboBox::activated, this, [this] { SetJPEGOptions(); });
    connect(cbProgressive, &QCheckBox::clicked, this, [this] { SetJPEGOptions(); });
}

objects::TJpegOptions TfrmImageInfo::ShownJpegOptions() const {
    objects::TJpegOptions o;
    // A list with no selection reports -1, which is stored as 0.
    o.PixelFormat = static_cast<std::uint8_t>(std::max(0, cbPixelFormat->currentIndex()));
    o.Scale = static_cast<std::uint8_t>(std::max(0, cbScale->currentIndex()));
    o.Grayscale = cbColorSpace->currentIndex() == 1;
    o.Performance = static_cast<std::uint8_t>(std::max(0, cbPerformance->currentIndex()));
    o.ProgressiveDisplay = cbProgressive->isChecked();
    return o;
}

void TfrmImageInfo::ShowJpegOptions(const objects::TJpegOptions& options) {
    const objects::TJpegOptions o = objects::SanitizedJpegOptions(options);
    cbPixelFormat->setCurrentIndex(o.PixelFormat);
    cbScale->setCurrentIndex(o.Scale);
    cbColorSpace->setCurrentIndex(o.Grayscale ? 1 : 0);
    cbPerformance->setCurrentIndex(o.Performance);
    cbProgressive->setChecked(o.ProgressiveDisplay);
}

void TfrmImageInfo::FillFrom(const TVLImage& object) {
    StartFolder = object.StartFolder();
    // Without a designer this stays 0, and that value is passed on when ChangeImage reads a new
    // file.
    PixelsPerInch = object.Designer() ? object.Designer()->Screen().PixelsPerInch() : 0;
    picture_ = object.Picture();
    const bool jpeg = picture_.Kind() == kPictureJpeg;
    // A picture that is not a JPEG shows default-constructed options in the lists, which are then
    // disabled.
    ShowJpegOptions(jpeg ? picture_.JpegOptions() : objects::TJpegOptions{});
    const bool j = jpeg;
    for (QWidget* w : {static_cast<QWidget*>(cbScale), static_cast<QWidget*>(cbPixelFormat),
                       static_cast<QWidget*>(cbColorSpace), static_cast<QWidget*>(cbPerformance)})
        w->setEnabled(j);
    cbProgressive->setEnabled(j && picture_.IsProgressive());
    pages->setTabVisible(1, j);
    Image->SetPicture(picture_);
    // The fit mode is clamped to 0 .. 2 so a button always exists. The rgAlignClick call below
    // brings the preview in line, since checking a button in code sends no click.
    if (QAbstractButton* b = rgAlign->button(std::clamp(object.EffectiveFitMode(), 0, 2)))
        b->setChecked(true);
    rgAlignClick();
}

void TfrmImageInfo::ReadBackTo(TVLImage& object) const {
    TVLPicture picture = picture_;
    // Only a JPEG takes the shown options; for other kinds the lists' values are ignored.
    if (picture.Kind() == kPictureJpeg) picture.SetJpegOptions(ShownJpegOptions());
    object.SetPicture(picture);
    // With no button checked, checkedId is -1 and the fit mode written is 0.
    object.FitMode = std::max(0, rgAlign->checkedId());
}

bool TfrmImageInfo::ChangeImage(const QString& fileName) {
    std::optional<TVLPicture> picture = TVLPicture::FromFile(fileName, PixelsPerInch);
    if (!picture) return false;
    picture_ = *picture;
    Image->SetPicture(picture_);
    // The options already shown are kept and applied if the new file is a JPEG, and the JPEG tab
    // is shown or hidden for the new picture's kind.
    SetJPEGOptions();
    rgAlignClick();
    return true;
}

void TfrmImageInfo::rgAlignClick() {
    // -1, with no button checked, becomes item 0.
    Image->SetFitItem(std::max(0, rgAlign->checkedId()));
}

void TfrmImageInfo::SetJPEGOptions() {
    const bool j = picture_.Kind() == kPictureJpeg;
    if (j) {
        // Handing the changed copy to the preview again makes it show the picture decoded with
        // these options.
        picture_.SetJpegOptions(ShownJpegOptions());
        Image->SetPicture(picture_);
    }
    pages->setTabVisible(1, j);
    for (QComboBox* list : {cbScale, cbPixelFormat, cbColorSpace, cbPerformance}) list->setEnabled(j);
    // Progressive display is offered only for a picture that is progressive.
    cbProgressive->setEnabled(j && picture_.IsProgressive());
}

bool TfrmImageInfo::JpegPageVisible() const {
    return pages->isTabVisible(1);
}

bool OpenImageInfo(TVLGraphic& object) {
    // Any object that is not a picture object gets no dialog and false.
    auto* image = dynamic_cast<TVLImage*>(&object);
    if (image == nullptr) return false;
    TfrmImageInfo dialog;
    dialog.setWindowTitle(ObjectDialogTitle(object));
    dialog.FillFrom(*image);
    // Cancel leaves the object untouched, since only ReadBackTo writes to it.
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.ReadBackTo(*image);
    return true;
}

} // namespace dialogs
