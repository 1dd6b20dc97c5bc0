// The barcode and postal-code barcode dialogs, driven without showing them: filling from an object,
// the preview's width and serial text, the source controls, saving the preview, and OK applying all
// or nothing.
#include "dialogs/barcodedialog.h"
#include "dialogs/zipbarcodedialog.h"
#include "objects/dialogregistry.h"
#include "objects/metafile.h"
#include "platform/messagebox.h"
#include "testsupport/smallfilesystem.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using dialogs::TfrmBarCode;
using dialogs::TfrmZipBarCode;

namespace {

// A designer with an open dataset of four fields.
class DataDesigner : public TVLObjectHost, public TVLBarcodeDataHost {
public:
    // Tests flip hasDataSet and active to reach the no-dataset and closed-dataset cases.
    bool hasDataSet = true;
    bool active = true;
    bool HasDataSet() const override { return hasDataSet; }
    bool DataSetActive() const override { return active; }
    // Five names, of which the dialog lists only 상품 and 우편 from an open dataset; the other three
    // are dropped.
    QStringList DataFieldNames() const override {
        return {QStringLiteral("선택"), QStringLiteral("상품"), QStringLiteral("그룹일련번호"),
                QStringLiteral("우편"), QStringLiteral("구성원일련번호")};
    }
    // Only these two fields have a value; any other name has none.
    std::optional<QString> FieldDisplayText(const QString& field) const override {
        if (field == QStringLiteral("상품")) return QStringLiteral("8801234567893");
        if (field == QStringLiteral("우편")) return QStringLiteral("135-791");
        return std::nullopt;
    }
};

// The index of the named type in the type list, used both as the combo index and as TypBarCode; a
// name not in the list gives -1.
int typeOf(const char* name) {
    return objects::BarcodeTypeNames().indexOf(QString::fromLatin1(name));
}

class BarcodeDialog : public ::testing::Test {
protected:
    // Registering the two open functions lets Execute on a barcode or postal barcode reach these
    // dialogs; TearDown registers empty ones so the next test starts without them.
    void SetUp() override {
        objects::RegisterPropertyDialog(otBarcode, dialogs::OpenBarcodeDialog);
        objects::RegisterPropertyDialog(otZipBarcode, dialogs::OpenZipBarcodeDialog);
    }
    void TearDown() override {
        objects::RegisterPropertyDialog(otBarcode, {});
        objects::RegisterPropertyDialog(otZipBarcode, {});
    }
    // Modal installs a function that receives each dialog Execute runs and whose return is taken
    // as its result, so no window is shown.
    dialogs::ScopedDialogAnswers answers;
};

TEST_F(BarcodeDialog, ANewBarcodeShowsTheSampleAndCancelDiscardsIt) {
    TVLBarcode barcode(nullptr);
    QString shown;
    QString title;
    // This run only records what a new barcode shows and then cancels, so Execute is false.
    answers.Modal([&](QDialog& d) {
        auto& form = static_cast<TfrmBarCode&>(d);
        shown = form.edBarCode->text() + u'|' + form.cbBarCodeType->currentText();
        title = d.windowTitle();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(barcode.Execute(kExecuteDrawn));
    EXPECT_EQ(shown, QStringLiteral("9771210107001|EAN 13"));
    EXPECT_EQ(title, QStringLiteral("바코드 등록정보"));

    // Accepting unchanged keeps the sample text as a fixed value and renders a picture with no
    // error.
    answers.Modal([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(barcode.Execute(kExecuteDrawn));
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("9771210107001"));
    EXPECT_EQ(barcode.DataGubun, dgFixed);
    ASSERT_TRUE(barcode.Picture());
    EXPECT_TRUE(barcode.RenderError().isEmpty());
}

TEST_F(BarcodeDialog, OkAppliesEverythingAndCancelNothing) {
    TVLBarcode barcode(nullptr);
    barcode.BarcodeText = QStringLiteral("OLD");
    barcode.TypBarCode = typeOf("Code 39 Standard");
    barcode.Angle = 180;
    // The same edits run against a cancel and then an OK; ControlsLive is set so the handlers
    // react to them.
    const auto edit = [](QDialog& d) {
        auto& form = static_cast<TfrmBarCode&>(d);
        form.ControlsLive = true;
        form.cbBarCodeType->setCurrentIndex(typeOf("Code 128"));
        form.edBarCode->setText(QStringLiteral("NEW-1"));
        form.CheckBox1->setChecked(true);
        form.CheckBox2->setChecked(false);
        form.CheckBox4->setChecked(true);
        form.cmbBarRot->setCurrentText(QStringLiteral("45")); // refused: the angle stays 180
        // A non-numeric angle is refused too.
        form.cmbBarRot->setCurrentText(QStringLiteral("abc"));
    };
    answers.Modal([&](QDialog& d) {
        edit(d);
        return int(QDialog::Rejected);
    });
    // After cancel every property keeps its old value.
    EXPECT_FALSE(barcode.Execute(kExecuteProperties));
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("OLD"));
    EXPECT_EQ(barcode.TypBarCode, typeOf("Code 39 Standard"));
    EXPECT_FALSE(barcode.Transparent);

    answers.Modal([&](QDialog& d) {
        edit(d);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(barcode.Execute(kExecuteProperties));
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("NEW-1"));
    EXPECT_EQ(barcode.TypBarCode, typeOf("Code 128"));
    EXPECT_TRUE(barcode.ShowLabels);
    EXPECT_FALSE(barcode.StartStopLines);
    EXPECT_TRUE(barcode.Transparent);
    EXPECT_EQ(barcode.Angle, 180);
}

TEST_F(BarcodeDialog, PreviewWidthFollowsTheTypeAndText) {
    struct Case {
        const char* type;
        int length;
        int width;
    } cases[] = {{"Code 128", 25, 654}, {"Code 39 Extended", 15, 654}, {"Code 39 Standard", 15, 268}};
    for (const Case& c : cases) {
        TfrmBarCode form;
        form.ControlsLive = true;
        form.edBarCode->setText(QString(c.length, u'A'));
        // The type is set after the text, so the preview must be laid out again for a type change
        // with the text already typed.
        form.cbBarCodeType->setCurrentIndex(typeOf(c.type));
        EXPECT_EQ(form.eaBarCode->width(), c.width) << c.type;
        EXPECT_EQ(form.eaBarCode->look().Text, QString(c.length, u'A'));
    }
    // Before the dialog is live typing does not reach the preview.
    TfrmBarCode form;
    form.edBarCode->setText(QStringLiteral("123"));
    EXPECT_EQ(form.eaBarCode->look().Text, QStringLiteral("9771210107001"));
}

TEST_F(BarcodeDialog, SerialPreviewAndHiddenEndValue) {
    TfrmBarCode form;
    form.ControlsLive = true;
    // Serial mode builds the text as prefix, number and suffix; with zero padding to width 3 the
    // start number 7 becomes P007S.
    form.rbSerial->setChecked(true);
    form.edPrefix->setText(QStringLiteral("P"));
    form.edSuffix->setText(QStringLiteral("S"));
    form.cbPaddingZero->setChecked(true);
    form.seNumberWidth->setValue(3);
    form.seStartNo->setValue(7);
    EXPECT_EQ(form.eaBarCode->look().Text, QStringLiteral("P007S"));
    // Serial mode disables the fixed-text edit, while the number-width edit stays enabled as long
    // as padding is on.
    EXPECT_TRUE(form.seNumberWidth->isEnabled());
    EXPECT_FALSE(form.edBarCode->isEnabled());
    // 12345 has five digits, more than the width of 3, and is shown whole; the end number follows
    // it to 12345.
    form.seStartNo->setValue(12345);
    EXPECT_EQ(form.eaBarCode->look().Text, QStringLiteral("P12345S")); // never cut
    EXPECT_EQ(form.seEndNo->value(), 12345);
    form.cbPaddingZero->setChecked(false);
    EXPECT_FALSE(form.seNumberWidth->isEnabled());

    TVLBarcode barcode(nullptr);
    // ReadBack stores the serial source and prefix, starts the current number at the start number,
    // and keeps the text the preview showed.
    form.ReadBack(barcode);
    EXPECT_EQ(barcode.DataGubun, dgSerial);
    EXPECT_EQ(barcode.Prefix, QStringLiteral("P"));
    EXPECT_EQ(barcode.StartNo, 12345);
    EXPECT_EQ(barcode.CurrentNo, 12345);
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("P12345S"));
}

TEST_F(BarcodeDialog, SourceControlsFollowTheDataSource) {
    DataDesigner designer;
    // Open dataset: the field list without the program's own three fields; a missing field selects
    // the first.
    {
        TVLBarcode barcode(&designer);
        barcode.DataGubun = dgField;
        // The stored field 없음 is not in the list, so the first listed field is chosen and ReadBack
        // takes its value as the barcode text.
        barcode.SetDataField(QStringLiteral("없음"));
        TfrmBarCode form;
        form.FillFrom(barcode);
        ASSERT_EQ(form.cbFields->count(), 2);
        EXPECT_EQ(form.cbFields->itemText(0), QStringLiteral("상품"));
        EXPECT_EQ(form.cbFields->itemText(1), QStringLiteral("우편"));
        EXPECT_EQ(form.cbFields->currentText(), QStringLiteral("상품"));
        EXPECT_TRUE(form.rbField->isChecked());
        form.ReadBack(barcode);
        EXPECT_EQ(barcode.DataField(), QStringLiteral("상품"));
        EXPECT_EQ(barcode.BarcodeText, QStringLiteral("8801234567893"));
    }
    // A serial barcode in a design without a dataset.
    {
        // With no dataset the field choice is disabled while the serial source stays chosen.
        designer.hasDataSet = false;
        TVLBarcode barcode(&designer);
        barcode.DataGubun = dgSerial;
        TfrmBarCode form;
        form.FillFrom(barcode);
        EXPECT_TRUE(form.rbSerial->isChecked());
        EXPECT_FALSE(form.rbField->isEnabled());
    }
    // A closed dataset lists only the object's field.
    {
        // The field stays chosen as the source even though the dataset is closed.
        designer.hasDataSet = true;
        designer.active = false;
        TVLBarcode barcode(&designer);
        barcode.DataGubun = dgField;
        barcode.SetDataField(QStringLiteral("상품"));
        TfrmBarCode form;
        form.FillFrom(barcode);
        EXPECT_TRUE(form.rbField->isChecked());
        ASSERT_EQ(form.cbFields->count(), 1);
        EXPECT_EQ(form.cbFields->itemText(0), QStringLiteral("상품"));
    }
}

TEST_F(BarcodeDialog, SavesBitmapAndMetafileAndCleansTheFileName) {
    // BarcodeFileName drops the surrounding quotes and puts on the extension of the chosen format,
    // replacing one already there.
    EXPECT_EQ(
        dialogs::BarcodeFileName(QStringLiteral("\"/tmp/my bar.wmf\""), dialogs::TBarcodeFileFormat::kBitmap),
        QStringLiteral("/tmp/my bar.bmp"));
    EXPECT_EQ(dialogs::BarcodeFileName(QStringLiteral("/tmp/code"), dialogs::TBarcodeFileFormat::kMetafile),
              QStringLiteral("/tmp/code.wmf"));

    QTemporaryDir dir;
    TfrmBarCode form;
    // The quoted name with a .wmf extension is saved as a bitmap, and SavePreview also writes the
    // cleaned .bmp name back into the edit.
    form.rbToFile->setChecked(true);
    form.rbBitmapFormat->setChecked(true);
    form.FilenameEdit1->setText(u'"' + dir.filePath(QStringLiteral("code.wmf")) + u'"');
    ASSERT_TRUE(form.SavePreview());
    EXPECT_EQ(form.FilenameEdit1->text(), dir.filePath(QStringLiteral("code.bmp")));
    const QImage bitmap(dir.filePath(QStringLiteral("code.bmp")));
    // The bitmap is the preview of the EAN 13 sample, 268 by 135.
    EXPECT_EQ(bitmap.size(), QSize(268, 135));

    form.rbMetafileFormat->setChecked(true);
    ASSERT_TRUE(form.SavePreview());
    QFile wmf(dir.filePath(QStringLiteral("code.wmf")));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    const QByteArray bytes = wmf.readAll();
    // A placeable metafile that our own metafile reader plays back with dark bars.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("D7CDC69A"));
    const std::optional<objects::TMetafilePicture> played = objects::DecodeMetafile(bytes, 96, 4000);
    ASSERT_TRUE(played);
    // The played picture's width must be within 2 of the bitmap's 268.
    EXPECT_NEAR(played->Width, 268, 2);
    QImage image(played->Width, played->Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        played->Picture->stretchDraw(painter, 0, 0, image.width(), image.height());
    }
    // Counts runs of dark pixels (grey below 200) along a line a third of the way down; each run
    // is one bar.
    int bars = 0;
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool d = qGray(image.pixel(x, image.height() / 3)) < 200;
        if (d && !dark) ++bars;
        dark = d;
    }
    EXPECT_EQ(bars, 30); // the EAN-13 sample

    // Copying (asked for by the user) puts the bitmap and, for the metafile format, the WMF there.
    form.rbToClipboard->setChecked(true);
    ASSERT_TRUE(form.SavePreview());
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).size(), QSize(268, 135));
    EXPECT_EQ(copied->data(QStringLiteral("image/x-wmf")).left(4), QByteArray::fromHex("D7CDC69A"));
    // Switching to the bitmap format and copying again leaves no WMF on the clipboard.
    form.rbBitmapFormat->setChecked(true);
    ASSERT_TRUE(form.SavePreview());
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/x-wmf")));
}

// 저장 into a folder that cannot be written (a read-only disk) says which file and why, and writes
// nothing; the same save into a folder with room says nothing.
TEST_F(BarcodeDialog, ASaveThatFailsSaysWhichFileAndWhy) {
    // A 256 KB tmpfs with 64 inodes, remounted read-only, so every write to it fails; without the
    // rights to mount it the test is skipped.
    const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0755");
    if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
    ASSERT_TRUE(disk.RemountReadOnly());
    platform::ScopedRecordingBoxes boxes;
    TfrmBarCode form;
    form.rbToFile->setChecked(true);
    // Both formats must fail with exactly one box naming the path, and leave no file behind.
    for (QRadioButton* format : {form.rbBitmapFormat, form.rbMetafileFormat}) {
        format->setChecked(true);
        const QString path = disk.Path() + (format == form.rbBitmapFormat ? "/code.bmp" : "/code.wmf");
        form.FilenameEdit1->setText(path);
        // Clearing the record before each try makes the count of one apply to that save alone.
        boxes.boxes.shown.clear();
        EXPECT_FALSE(form.SavePreview());
        ASSERT_EQ(boxes.boxes.shown.size(), 1u);
        EXPECT_EQ(
            boxes.boxes.shown[0].text,
            QStringLiteral("바코드 그림을 저장하지 못했습니다.\n다음 파일을 쓸 수 없습니다: %1\n읽기 전용 "
                           "디스크에는 쓸 수 없습니다.")
                .arg(path));
        EXPECT_FALSE(QFile::exists(path));
    }
    // The metafile format is still chosen from the last pass of the loop; a writable folder saves
    // with no box at all.
    QTemporaryDir room;
    form.FilenameEdit1->setText(room.filePath(QStringLiteral("code.wmf")));
    boxes.boxes.shown.clear();
    EXPECT_TRUE(form.SavePreview());
    EXPECT_TRUE(boxes.boxes.shown.empty());
}

// OK on a fixed text the type cannot hold is refused with the reason, and the dialog stays; a text
// it can hold closes it.
TEST_F(BarcodeDialog, OkRefusesATextTheTypeCannotHold) {
    platform::ScopedRecordingBoxes boxes;
    TVLBarcode barcode(nullptr);
    barcode.BarcodeText = QStringLiteral("ABC");
    barcode.TypBarCode = typeOf("Code 128");
    TfrmBarCode form;
    form.FillFrom(barcode);
    form.ControlsLive = true;
    // The text holds characters outside what Code 128 allows, so accept shows the reason and
    // leaves the result not Accepted.
    form.edBarCode->setText(QStringLiteral("상품A"));
    form.accept();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(
        boxes.boxes.shown[0].text,
        QStringLiteral("바코드를 만들 수 없습니다: 상품A\nCode 128 바코드에는 영문, 숫자와 기호(ASCII 문자와 "
                       "라틴 문자)만 쓸 수 있습니다."));
    EXPECT_NE(form.result(), int(QDialog::Accepted));
    form.edBarCode->setText(QStringLiteral("ABC-12"));
    form.accept();
    // The valid text closes the dialog without a second box.
    EXPECT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

// 저장 onto a file that is there asks first, naming it; Enter (아니요) keeps it byte for byte.
TEST_F(BarcodeDialog, SavingOntoAnExistingFileAsksAndEnterKeepsIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("victim.bmp"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone's picture");
    }
    TfrmBarCode form;
    form.rbToFile->setChecked(true);
    form.rbBitmapFormat->setChecked(true);
    form.FilenameEdit1->setText(path);
    platform::ScopedRecordingBoxes boxes;
    const auto bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // With no answer recorded the save writes nothing and returns false; the box starts with the
    // path and its default button is 아니요 (IDNO).
    EXPECT_FALSE(form.SavePreview());
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.boxes.shown[0].text.startsWith(path));
    EXPECT_EQ(platform::boxLayout(boxes.boxes.shown[0].flags).defaultButton, platform::IDNO);
    EXPECT_EQ(bytes(), QByteArray("someone's picture"));
    // An IDYES answer overwrites the file with the 268 by 135 bitmap.
    boxes.boxes.answers = {platform::IDYES};
    ASSERT_TRUE(form.SavePreview());
    EXPECT_EQ(QImage(path).size(), QSize(268, 135));
}

TEST_F(BarcodeDialog, ZipDialogDigitsColoursAndSource) {
    DataDesigner designer;
    TVLZipBarcode zip(&designer);
    zip.Transparent = true;
    // Every colour dialog answers yellow.
    answers.Color([](const QColor&, QWidget*) { return std::optional<QColor>(QColor(Qt::yellow)); });
    answers.Modal([](QDialog& d) {
        auto& form = static_cast<TfrmZipBarCode&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("우편번호 바코드 등록정보"));
        EXPECT_TRUE(form.cbTransparent->isChecked());
        // Clicking the colour button takes the yellow answer and unticks transparent.
        form.cmbBackColor->click();
        EXPECT_FALSE(form.cbTransparent->isChecked());
        form.edBarCode->setText(QStringLiteral("12"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(zip.Execute(kExecuteProperties));
    // Two typed digits come back padded with zeros to six, 12 to 120000.
    EXPECT_EQ(zip.ZipCode(), QStringLiteral("120000"));
    EXPECT_FALSE(zip.Transparent);
    EXPECT_EQ(zip.BackColor, platform::clYellow);

    answers.Modal([](QDialog& d) {
        auto& form = static_cast<TfrmZipBarCode&>(d);
        form.rbField->setChecked(true);
        form.cbFields->setCurrentText(QStringLiteral("우편"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(zip.Execute(kExecuteProperties));
    EXPECT_EQ(zip.DataGubun, dgField);
    // The field source reads 135-791 from the designer and stores the digits only.
    EXPECT_EQ(zip.ZipCode(), QStringLiteral("135791"));

    answers.Modal([](QDialog& d) {
        static_cast<TfrmZipBarCode&>(d).edBarCode->setText(QStringLiteral("999999"));
        return int(QDialog::Rejected);
    });
    // The cancelled run's 999999 is discarded and the field's code stays.
    EXPECT_FALSE(zip.Execute(kExecuteProperties));
    EXPECT_EQ(zip.ZipCode(), QStringLiteral("135791"));
}

} // namespace
