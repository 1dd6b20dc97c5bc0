// One sheet code as the catalogue editor reads and writes it: written back key by key with every
// other byte of the file kept, fresh records per code, what may not be written, and picture sheets
// the loader can read again.
#include "platform/cp949.h"
#include "platform/inifile.h"
#include "platform/savefile.h"
#include "sheet/sheetcatalogue.h"
#include "sheet/sheetrec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Two codes with comments, unknown keys and CR LF endings; A1's keys in the editor's order.
const char* const kCatalogue = "; sheets\r\n"
                               "[SHEET]\r\n"
                               "Cnt=1\r\n"
                               "1=A4\r\n"
                               "\r\n"
                               "[A4]\r\n"
                               "Cnt=2\r\n"
                               "1=A1\r\n"
                               "2=B2\r\n"
                               "\r\n"
                               "[A1]\r\n"
                               "LABL_NAME=A1\r\n"
                               "LABL_DESC=주소 라벨\r\n"
                               "SHET_CODE=A4\r\n"
                               "SHET_COLR=16777215\r\n"
                               "SHET_WIDT=210\r\n"
                               "SHET_HIGT=297\r\n"
                               "LABL_TYPE=1\r\n"
                               "LABL_COLR=16777215\r\n"
                               "LABL_ROWS=2\r\n"
                               "LABL_COLS=8\r\n"
                               "MAGN_LEFT=5\r\n"
                               "MAGN_RIGT=5\r\n"
                               "MAGN_TOPX=12.5\r\n"
                               "MAGN_BOTM=12.5\r\n"
                               "DIST_ROWS=2\r\n"
                               "DIST_COLS=0\r\n"
                               "ROND_WIDT=3.5\r\n"
                               "ROND_HIGT=3.5\r\n"
                               "IMAG_PATH=\r\n"
                               "HOLE_TYPE=0\r\n"
                               "HOLE_LEFT=0\r\n"
                               "HOLE_TOPX=0\r\n"
                               "HOLE_WIDT=0\r\n"
                               "HOLE_HIGT=0\r\n"
                               "HORO_WIDT=0\r\n"
                               "HORO_HIGT=0\r\n"
                               "CLIP_ADJX=0\r\n"
                               "CLIP_ADJY=0\r\n"
                               "LABL_CARD=1\r\n"
                               "SYNC_CODE=xyz\r\n"
                               "; keep me\r\n"
                               "\r\n"
                               "[B2]\r\n"
                               "LABL_DESC=둘\r\n"
                               "SHET_CODE=A4\r\n"
                               "SHET_WIDT=210\r\n"
                               "SHET_HIGT=297\r\n"
                               "LABL_TYPE=5\r\n"
                               "LABL_ROWS=1\r\n"
                               "LABL_COLS=1\r\n"
                               "\r\n"
                               "[M3]\r\n"
                               "LABL_MIXE=3\r\n";

// Each test gets the catalogue freshly written into its own temporary folder, so a test can
// compare the whole file byte for byte with original after any write.
class SheetRecTest : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and its contents when the fixture ends, so files written by
    // one test never reach the next.
    QTemporaryDir dir;
    QString path;
    // The image folder every read and write is given; SetUp never creates it, so any file found in
    // it later was put there by a write.
    QString images;
    // Exact bytes of the file as SetUp wrote it: the baseline that an unchanged write, or a
    // refused one, must leave in place.
    QByteArray original;

    void SetUp() override {
        path = dir.filePath(QStringLiteral("CDCode.ini"));
        images = dir.filePath(QStringLiteral("Image"));
        // The literal is UTF-8 in the source and is stored as CP949, the encoding the shipped
        // catalogue is checked for, so the Hangul values go through the same decoding as real
        // data.
        original = platform::toCp949(QString::fromUtf8(kCatalogue));
        QFile f(path);
        // A failed write here would make every later byte comparison meaningless, so setup stops
        // at once.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    // A1 as a picture sheet whose picture lies outside the image folder.
    TSheetRec PictureRec(const platform::IniFile& ini) const {
        // The picture is saved beside the catalogue, outside images, so the write itself has to
        // bring it into the image folder for the later checks on images/shape.png to pass.
        const QString outside = dir.filePath(QStringLiteral("shape.png"));
        QImage shape(8, 8, QImage::Format_RGB32);
        shape.fill(Qt::red);
        EXPECT_TRUE(shape.save(outside));
        // Starting from A1 as read keeps every other field as the catalogue has it; only the shape
        // and the picture change.
        TSheetRec rec = sheet::ReadSheetRec(ini, QStringLiteral("A1"), images).Rec;
        // Type 3 is the value the later test sees come back from the loader as stImage.
        rec.LabelType = 3;
        rec.ImagePath = outside;
        return rec;
    }
    // An empty array on open failure never equals original, so a missing file fails every
    // comparison instead of passing one.
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SheetRecTest, WritingBackChangesOnlyTheEditedKeys) {
    platform::IniFile ini(path);
    const sheet::SheetRecRead read = sheet::ReadSheetRec(ini, QStringLiteral("A1"), images);
    EXPECT_TRUE(read.Problems.isEmpty()) << read.Problems.join(u'\n').toStdString();
    EXPECT_EQ(read.Rec.LabelDescription, QStringLiteral("주소 라벨"));
    // 12.5 is exact in binary, so comparing the parsed long double with == is sound.
    EXPECT_EQ(read.Rec.TopMargin, 12.5L);

    // Unchanged, every byte stays.
    ASSERT_TRUE(sheet::WriteSheetRec(ini, QStringLiteral("A1"), read.Rec, images));
    // Equal bytes show that the write keeps the comments, the unknown SYNC_CODE key, the CR LF
    // endings and the key order.
    EXPECT_EQ(bytes(), original);

    // A blue label on white paper.
    TSheetRec blue = read.Rec;
    blue.LabelColor = QStringLiteral("16711680");
    blue.LabelCols = 7;
    // The code is passed with spaces around it, yet the bytes must match A1's section, so the
    // write trims the code before looking up the section.
    ASSERT_TRUE(sheet::WriteSheetRec(ini, QStringLiteral(" A1 "), blue, images));
    QByteArray expected = original;
    // Only the two edited values may differ; any other byte that moved or changed would break the
    // equality.
    expected.replace("LABL_COLR=16777215", "LABL_COLR=16711680").replace("LABL_COLS=8", "LABL_COLS=7");
    EXPECT_EQ(bytes(), expected);
    platform::IniFile again(path);
    // A fresh IniFile reads what reached the file, not the writer's memory, and must give back a
    // record equal to the one written.
    EXPECT_EQ(sheet::ReadSheetRec(again, QStringLiteral("A1"), images).Rec, blue);
}

// A catalogue past the ini bound reads as empty, and the editor's write never replaces it with what
// it could not read.
TEST_F(SheetRecTest, ACatalogueThatCannotBeReadWholeIsNeverWrittenOver) {
    // Read before the file grows, so the write below has a real record to try.
    const TSheetRec rec = sheet::ReadSheetRec(platform::IniFile(path), QStringLiteral("A1"), images).Rec;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Each appended line is 1024 bytes (';' plus 1021 'c' plus CR LF); the loop stops at the
        // first size above kMaxIniFileBytes, so the file ends less than one line past the bound.
        const QByteArray comment = ";" + QByteArray(1021, 'c') + "\r\n";
        while (f.size() <= platform::kMaxIniFileBytes) ASSERT_EQ(f.write(comment), comment.size());
    }
    const QByteArray oversized = bytes();
    platform::IniFile ini(path);
    // Past the bound the reader shows no sections at all, not a partial file.
    EXPECT_TRUE(ini.sections().isEmpty());
    TSheetRec blue = rec;
    blue.LabelColor = QStringLiteral("16711680");
    // Writing here would save a file holding only what was read, dropping everything else, so the
    // write must fail and the bytes must stay as they were.
    EXPECT_FALSE(sheet::WriteSheetRec(ini, QStringLiteral("A1"), blue, images));
    EXPECT_TRUE(bytes() == oversized);
}

TEST_F(SheetRecTest, EachCodeStartsFromTheDefaultsAndSaysWhatItLacks) {
    const platform::IniFile ini(path);
    // A1 has 3.5, so B2's 0 below shows that values from one code do not carry over to the next
    // read from the same IniFile.
    ASSERT_EQ(sheet::ReadSheetRec(ini, QStringLiteral("A1"), images).Rec.RoundWidth, 3.5L);
    const sheet::SheetRecRead b = sheet::ReadSheetRec(ini, QStringLiteral("B2"), images);
    EXPECT_EQ(b.Rec.RoundWidth, 0);
    EXPECT_EQ(b.Rec.LeftMargin, 0);
    EXPECT_EQ(b.Rec.LabelType, 1); // 5 is not a shape the editor offers
    EXPECT_EQ(b.Rec.LabelColor, QStringLiteral("16777215"));
    const QString problems = b.Problems.join(u'\n');
    // Each of these keys is missing from B2, or holds a value the editor rejects, and must be
    // named in the problems.
    for (const char* key : {"ROND_WIDT", "MAGN_LEFT", "LABL_TYPE", "LABL_COLR", "SHET_COLR"})
        EXPECT_TRUE(problems.contains(QLatin1String(key))) << key;
    EXPECT_FALSE(problems.contains(QLatin1String("HOLE_LEFT"))); // no hole, no hole values needed
    // A code the catalogue lacks is a new sheet.
    const sheet::SheetRecRead fresh = sheet::ReadSheetRec(ini, QStringLiteral("C3"), images);
    // An unknown code yields exactly the default record and no problems.
    EXPECT_EQ(fresh.Rec, TSheetRec{});
    EXPECT_TRUE(fresh.Problems.isEmpty());
}

TEST_F(SheetRecTest, WhatMayNotBeWritten) {
    // across sets LabelRows and down sets LabelCols: in this record, rows count labels across the
    // sheet.
    struct Case {
        const char* code;
        int across;
        int down;
        bool ok;
    };
    // 20 by 25 and 100 by 5 are both 500 labels and pass, while 21 by 25 is 525 and fails. ']' and
    // '=' would break a section header or a key=value line, and a blank code is refused.
    const Case cases[] = {{"A1", 20, 25, true}, {"A1", 21, 25, false}, {"A]1", 1, 1, false},
                          {"A=1", 1, 1, false}, {" ", 1, 1, false},    {"새코드", 100, 5, true}};
    for (const Case& c : cases) {
        TSheetRec rec;
        rec.LabelRows = c.across;
        rec.LabelCols = c.down;
        EXPECT_EQ(sheet::CheckSheetRec(rec, QString::fromUtf8(c.code)).isEmpty(), c.ok) << c.code << c.across;
    }
    // Margins and gaps that leave no label: the catalogue reader would refuse the code.
    const std::pair<const char*, void (*)(TSheetRec&)> geometry[] = {
        {"left margin beyond the sheet", [](TSheetRec& r) { r.LeftMargin = 500; }},
        {"top and bottom margins fill it", [](TSheetRec& r) { r.TopMargin = r.BottomMargin = 148.5L; }},
        {"gaps wider than the sheet",
         [](TSheetRec& r) {
             // Three labels across have two gaps, and two gaps of 110 already take 220 before any
             // label.
             r.LabelRows = 3;
             r.DistRows = 110;
         }},
        {"no sheet", [](TSheetRec& r) { r.SheetWidth = 0; }},
    };
    for (const auto& [name, spoil] : geometry) {
        TSheetRec rec;
        spoil(rec);
        // Every spoiled record must get a message, and the name labels any failure.
        EXPECT_FALSE(sheet::CheckSheetRec(rec, QStringLiteral("A1")).isEmpty()) << name;
    }
    platform::IniFile ini(path);
    TSheetRec many;
    // Far over the label counts accepted above, so the write is refused, fills error and leaves
    // the file as it was.
    many.LabelRows = many.LabelCols = 100;
    QString error;
    EXPECT_FALSE(sheet::WriteSheetRec(ini, QStringLiteral("A1"), many, images, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytes(), original);
    // A mixed sheet's section is not the editor's to write.
    EXPECT_FALSE(sheet::WriteSheetRec(ini, QStringLiteral("M3"), TSheetRec{}, images, &error));
    EXPECT_EQ(bytes(), original);
}

TEST_F(SheetRecTest, APictureSheetIsStoredSoTheLoaderFindsItsPicture) {
    platform::IniFile ini(path);
    const TSheetRec rec = PictureRec(ini);
    // The section stores only the file name, not the outside path the record held, and sets
    // IMAG_GUBN to 1.
    ASSERT_TRUE(sheet::WriteSheetRec(ini, QStringLiteral("A1"), rec, images));
    EXPECT_EQ(ini.readString(QStringLiteral("A1"), QStringLiteral("IMAG_PATH"), {}),
              QStringLiteral("shape.png"));
    EXPECT_EQ(ini.readString(QStringLiteral("A1"), QStringLiteral("IMAG_GUBN"), {}), QStringLiteral("1"));
    // The write copied the picture into the image folder under its own name.
    EXPECT_TRUE(QFileInfo::exists(QDir(images).filePath(QStringLiteral("shape.png"))));

    const platform::IniFile loaded(path);
    // The catalogue loader, not only the editor's reader, must accept the section the editor
    // wrote.
    const auto sheet = sheet::ReadSheetDefinition(loaded, QStringLiteral("A1"), images, TVLSheetInfo{});
    ASSERT_TRUE(sheet.value) << sheet.error.toStdString();
    EXPECT_EQ(sheet.value->LabelStyle, stImage);
    // Canonical paths make the comparison independent of separators and relative parts.
    EXPECT_EQ(QFileInfo(sheet.value->ImagePath).canonicalFilePath(),
              QFileInfo(QDir(images).filePath(QStringLiteral("shape.png"))).canonicalFilePath());
    // The editor shows it as that file again, and saving it again keeps the name.
    const TSheetRec shown = sheet::ReadSheetRec(loaded, QStringLiteral("A1"), images).Rec;
    EXPECT_EQ(QFileInfo(shown.ImagePath).fileName(), QStringLiteral("shape.png"));
    platform::IniFile ini2(path);
    ASSERT_TRUE(sheet::WriteSheetRec(ini2, QStringLiteral("A1"), shown, images));
    EXPECT_EQ(ini2.readString(QStringLiteral("A1"), QStringLiteral("IMAG_PATH"), {}),
              QStringLiteral("shape.png"));
}

// Disk sync hook that reports an I/O error for any descriptor, as a failing disk would.
int FailingSync(int) {
    errno = EIO;
    return -1;
}

TEST_F(SheetRecTest, APictureThatDidNotReachTheDiskIsNotLeftInTheImageFolder) {
    platform::IniFile ini(path);
    const TSheetRec rec = PictureRec(ini);
    const QByteArray before = bytes();
    // The hook is reset right after the write, so the second write below sees a sound disk.
    platform::setDiskSync(&FailingSync);
    QString error;
    const bool written = sheet::WriteSheetRec(ini, QStringLiteral("A1"), rec, images, &error);
    platform::setDiskSync(nullptr);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // When the catalogue could not be saved, the copied picture must not remain in the image
    // folder, and the catalogue keeps its earlier bytes.
    EXPECT_FALSE(QFileInfo::exists(QDir(images).filePath(QStringLiteral("shape.png"))));
    EXPECT_EQ(bytes(), before);
    // With a sound disk the same write goes through.
    EXPECT_TRUE(sheet::WriteSheetRec(ini, QStringLiteral("A1"), rec, images));
    EXPECT_TRUE(QFileInfo::exists(QDir(images).filePath(QStringLiteral("shape.png"))));
}

} // namespace
