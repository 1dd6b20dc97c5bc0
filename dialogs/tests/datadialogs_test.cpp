// The data-field and picture dialogs without showing them: filling from the object, the
// handlers, and reading back after OK.
#include "dialogs/fieldinfo.h"
#include "dialogs/imageinfo.h"
#include "objects/dataobjects.h"
#include "objects/dialogregistry.h"
#include "objects/image.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImageWriter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dialogs;

namespace {

// A host that answers all three host interfaces and hands out its own in-memory data source, so a
// TVLData object can look up fields and row values without a database. The const_cast lets the
// const accessor return a mutable pointer to the member.
class DataHost : public TVLObjectHost, public TVLTextHost, public TVLDataHost {
public:
    // Each test fills this with Open(column names, rows). Its column names are what the field
    // dialog offers.
    objects::TMemoryDataSource source;
    TVLDataSource* DataSource() const override { return const_cast<objects::TMemoryDataSource*>(&source); }
};

TEST(FieldDialog, FillsTheOfferedFieldsAndPreselectsForProperties) {
    DataHost host;
    // Of the four columns, only the middle two are expected in the list: the count is 2 and the
    // first entry is 이름. So the first and last column names are kept out of what the dialog
    // offers.
    host.source.Open({QStringLiteral("선택"), QStringLiteral("이름"), QStringLiteral("주소"),
                      QStringLiteral("그룹일련번호")},
                     {{"", "홍길동", "서울", "1"}});
    TVLData data(&host);
    // The object is bound to the second offered field, so a preselected field can be told apart
    // from the fallback to the first one.
    data.SetDataField(QStringLiteral("주소"));
    // Right justification is expected to show as button id 2 of the alignment group; the next test
    // shows that id 1 reads back as taCenter.
    data.Alignment = taRightJustify;
    data.WordWrapGubun = false;
    data.WordWrapBase = 0; // from a file: the list shows its first entry
    TfrmFieldInfo dialog;
    // Only the properties action preselects the field; a missing one selects the first.
    const struct {
        int action;
        QString selected;
    } cases[] = {{kExecuteProperties, QStringLiteral("주소")}, {kExecuteDrawn, QStringLiteral("이름")}};
    for (const auto& c : cases) {
        // The registered handler stands in for showing the dialog. Execute(action) is expected to
        // reach it for this data object, and it only fills the dialog from data and returns false.
        // It is registered again on each pass and captures locals by reference.
        objects::RegisterPropertyDialog(otData, [&](TVLGraphic&) {
            dialog.FillFrom(data);
            return false;
        });
        // kExecuteProperties is expected to preselect the bound field 주소. kExecuteDrawn is
        // expected to fall back to the first offered field, 이름.
        data.Execute(c.action);
        EXPECT_EQ(dialog.cbFields->count(), 2);
        EXPECT_EQ(dialog.cbFields->currentText(), c.selected) << c.action;
    }
    // Registering an empty handler clears the hook, so no handler that captures this test's locals
    // stays registered once they are gone.
    objects::RegisterPropertyDialog(otData, {});
    EXPECT_EQ(dialog.rgAlignment->checkedId(), 2);
    // A false WordWrapGubun shows as index 0. The next test shows that index 1 reads back as true.
    EXPECT_EQ(dialog.cbWordWrapGubun->currentIndex(), 0);
    // A base of 0 shows the first entry. Choosing index 1 later reads back as a base of 2.
    EXPECT_EQ(dialog.cbWordWrapBase->currentIndex(), 0);
}

TEST(FieldDialog, ReadsBackAndAColourClearsTransparency) {
    DataHost host;
    host.source.Open({QStringLiteral("이름"), QStringLiteral("주소")}, {{"홍길동", "서울"}});
    TVLData data(&host);
    data.AutoSize = true;
    TfrmFieldInfo dialog;
    dialog.FillFrom(data);
    dialog.cbTransparency->setChecked(true);
    // Emitting colorChanged directly acts like a pick on the colour button without opening a
    // colour dialog. The handler is expected to untick transparency.
    emit dialog.cmbBackColor->colorChanged(0x00FF00);
    EXPECT_FALSE(dialog.cbTransparency->isChecked());
    // The signal alone does not set the button's value, so setColor gives ReadBackTo the colour it
    // should copy.
    dialog.cmbBackColor->setColor(0x00FF00);
    // Index 1 of the offered fields is 주소, so Caption is expected to become that field's value in
    // the single row, 서울.
    dialog.cbFields->setCurrentIndex(1);
    dialog.rgAlignment->button(1)->setChecked(true);
    dialog.cbWordWrapGubun->setCurrentIndex(1);
    dialog.cbWordWrapBase->setCurrentIndex(1);
    dialog.seRowDist->setValue(1.5);
    dialog.ReadBackTo(data);
    EXPECT_EQ(data.DataField(), QStringLiteral("주소"));
    EXPECT_EQ(data.Caption, QStringLiteral("서울"));
    EXPECT_EQ(data.Alignment, taCenter);
    EXPECT_FALSE(data.Transparent);
    EXPECT_EQ(data.Color, 0x00FF00u);
    EXPECT_FALSE(data.WordWrap);
    EXPECT_TRUE(data.WordWrapGubun);
    EXPECT_EQ(data.WordWrapBase, 2);
    // An exact comparison works because 1.5 is exactly representable, both as a double and as a
    // long double.
    EXPECT_EQ(data.RowDist, 1.5L);
}

// Each picture size is paired with its expected preview inside kImagePanelSize. A zero width or
// height returns the panel size itself, and a 1x1 picture is enlarged to 182x182.
TEST(ImageDialog, ProportionalPreviewSizes) {
    const struct {
        QSize picture;
        QSize preview;
    } cases[] = {
        {{400, 100}, {182, 36}}, {{100, 400}, {45, 219}},   {{194, 231}, {182, 219}},   {{1000, 1}, {182, 1}},
        {{1, 1}, {182, 182}},    {{0, 0}, kImagePanelSize}, {{50, 0}, kImagePanelSize},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProportionalPreviewSize(c.picture, kImagePanelSize), c.preview)
            << c.picture.width() << "x" << c.picture.height();
}

// Encodes a red RGB32 image of the given size as JPEG into memory, progressive or baseline.
// EXPECT_TRUE is used because gtest's ASSERT macros need a function that returns void.
QByteArray Jpeg(bool progressive, QSize size = {40, 24}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

TEST(ImageDialog, JpegPageFollowsThePicture) {
    // FromData returns an empty optional when the bytes do not decode, so both pictures are
    // checked before they are used.
    const std::optional<TVLPicture> progressive = TVLPicture::FromData(Jpeg(true));
    const std::optional<TVLPicture> baseline = TVLPicture::FromData(Jpeg(false));
    ASSERT_TRUE(progressive && baseline);
    ASSERT_TRUE(progressive->IsProgressive());
    TVLImage image(nullptr);
    image.SetPicture(*progressive);
    // FitMode 0 is expected to show as alignment id 0. Later, choosing id 2 reads back as FitMode
    // 2.
    image.FitMode = 0;
    TfrmImageInfo dialog;
    dialog.FillFrom(image);
    EXPECT_TRUE(dialog.JpegPageVisible());
    EXPECT_TRUE(dialog.cbScale->isEnabled());
    EXPECT_TRUE(dialog.cbProgressive->isEnabled());
    EXPECT_EQ(dialog.rgAlign->checkedId(), 0);

    // A scale of 1:4 decodes a quarter of each side (rounded up).
    dialog.cbScale->setCurrentIndex(2);
    // Colour space index 1 is expected to come back as Grayscale in the stored JPEG options.
    dialog.cbColorSpace->setCurrentIndex(1);
    // This re-decodes the dialog's picture with the chosen options. The 40x24 picture at 1:4
    // becomes 10x6, since 40/4 is 10 and 24/4 is 6.
    dialog.SetJPEGOptions();
    EXPECT_EQ(dialog.Picture().Width(), 10);
    EXPECT_EQ(dialog.Picture().Height(), 6);
    dialog.rgAlign->button(2)->setChecked(true);
    dialog.ReadBackTo(image);
    EXPECT_EQ(image.FitMode, 2);
    EXPECT_EQ(image.Picture().JpegOptions().Scale, 2);
    EXPECT_TRUE(image.Picture().JpegOptions().Grayscale);
    // The options change only how the picture is decoded. The stored bytes still equal a fresh
    // encode of the same image, which relies on the encoder giving the same output for the same
    // input.
    EXPECT_EQ(image.Picture().Data(), Jpeg(true));

    // A baseline JPEG still shows the page, but it is expected to disable the progressive box.
    image.SetPicture(*baseline);
    dialog.FillFrom(image);
    EXPECT_TRUE(dialog.JpegPageVisible());
    EXPECT_FALSE(dialog.cbProgressive->isEnabled());
}

TEST(ImageDialog, ChangingThePictureShowsOrHidesTheJpegPage) {
    // Three files are written: a 30x10 PNG, a 64x32 baseline JPEG, and a JPEG cut to its first 20
    // bytes so that it fails to decode.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("a.png"));
    QImage(30, 10, QImage::Format_RGB32).save(png);
    const QString jpeg = dir.filePath(QStringLiteral("b.jpg"));
    QFile f(jpeg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Jpeg(false, {64, 32}));
    f.close();
    const QString broken = dir.filePath(QStringLiteral("c.jpg"));
    QFile b(broken);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(Jpeg(false).left(20));
    b.close();

    TVLImage image(nullptr);
    TfrmImageInfo dialog;
    dialog.FillFrom(image);
    EXPECT_FALSE(dialog.JpegPageVisible());
    // A new JPEG gets the options shown.
    dialog.cbScale->setCurrentIndex(1);
    // The scale index chosen before loading is applied to the new JPEG, so the 64-pixel width is
    // expected to show as 32.
    ASSERT_TRUE(dialog.ChangeImage(jpeg));
    EXPECT_TRUE(dialog.JpegPageVisible());
    EXPECT_EQ(dialog.Picture().Width(), 32);
    // Loading a PNG hides the JPEG page and disables the scale box.
    ASSERT_TRUE(dialog.ChangeImage(png));
    EXPECT_FALSE(dialog.JpegPageVisible());
    EXPECT_FALSE(dialog.cbScale->isEnabled());
    // A file that does not decode changes nothing.
    EXPECT_FALSE(dialog.ChangeImage(broken));
    // After the failed load, the dialog's picture is still the PNG.
    EXPECT_EQ(dialog.Picture().Kind(), kPicturePng);
}

} // namespace
