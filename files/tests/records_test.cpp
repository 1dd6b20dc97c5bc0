// Each kind's record against a hand-checked fixture: the object written gives the fixture's
// bytes, and the object read from them writes the same bytes again.
#include "files/objectstream.h"
#include "files/sessionstream.h"
#include "files/tests/streamtesting.h"
#include "objects/barcode.h"
#include "objects/cddisc.h"
#include "objects/customword.h"
#include "objects/dataobjects.h"
#include "objects/ellipse.h"
#include "objects/fxlabel.h"
#include "objects/gradrect.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/memo.h"
#include "objects/rect.h"
#include "objects/table.h"
#include "objects/textlabel.h"
#include "objects/vlabel.h"
#include "objects/wordart.h"
#include "objects/zipbarcode.h"

#include <functional>
#include <limits>

using namespace filestest;

namespace {

// The common values of the fixtures: 12.5 mm right of the label's left edge, on its top edge,
// 30 x 15 mm, a 0.5 mm pen, layer 10001.
void Place(TVLGraphic& object) {
    // These bounds and this pen width go into every record the cases write, so changing any of
    // them changes the bytes of every fixture at once; the round-trip test also checks the left
    // and top of each loaded object against the 22.5 and 20 given here.
    object.SetObjectBounds(22.5L, 20.0L, 30.0L, 15.0L);
    object.SetPenWidth(0.5L);
}

// Sets the brush whole, but the pen is read back, changed in colour and style only, and stored
// again. This keeps the width that Place or a case set beforehand. The ellipse case relies on it:
// it sets 0.125 before calling Style, and that width survives.
void Style(TVLGraphic& object, platform::TColor brushColor, std::uint8_t brushStyle,
           platform::TColor penColor, std::uint8_t penStyle) {
    object.SetBrush({brushColor, brushStyle});
    // Taking a copy of the current pen rather than building a new one is what keeps its width; a
    // fresh pen would replace the width set earlier.
    TVLGraphicPen pen = object.Pen();
    pen.Color = penColor;
    pen.Style = penStyle;
    object.SetPen(pen);
}

// Builds an image record with the common place and a clear white brush and black solid pen. With
// kPictureNone no picture is set at all, which gives the empty image case. The JPEG options
// default to a value-initialised set and matter only for the JPEG case.
std::unique_ptr<TVLGraphic> Picture(TestHost& host, TPictureKind kind, const QByteArray& data, int fitMode,
                                    bool clipArt, const objects::TJpegOptions& jpeg = {}) {
    auto image = std::make_unique<TVLImage>(&host);
    Place(*image);
    Style(*image, platform::clWhite, platform::bsClear, platform::clBlack, platform::psSolid);
    // The fit mode differs between cases (0, 1 or 2), so it is part of what each fixture checks.
    image->FitMode = fitMode;
    image->SetKind(clipArt, false);
    // The picture is built from the stored bytes and kind as given, so the object holds exactly
    // the data the record is expected to carry.
    if (kind != kPictureNone) image->SetPicture(TVLPicture::FromStored(kind, data, jpeg));
    return image;
}

// One parameter of the round-trip suite: the fixture file to compare against, and a factory that
// builds the matching object. The factory takes the host because every object is constructed with
// a pointer to it, and each run of the test builds a fresh object.
struct RecordCase {
    const char* fixture;
    std::function<std::unique_ptr<TVLGraphic>(TestHost&)> make;
};

// Shared start for every text-like kind: the common place, a clear white brush with a black solid
// pen, and the caption. Cases then set only the fields they test.
template <class Label> std::unique_ptr<Label> Text(TestHost& host, const QString& caption) {
    auto label = std::make_unique<Label>(&host);
    Place(*label);
    Style(*label, platform::clWhite, platform::bsClear, platform::clBlack, platform::psSolid);
    label->Caption = caption;
    return label;
}

// Each entry is one record kind. Its fixture name, cut at the first dot, also becomes the test's
// name in the suite below.
const RecordCase kCases[] = {
    {"label.hex",
     [](TestHost& host) {
         // The label case sets nearly every text field away from its default, so a field the
         // writer or reader dropped would show as a byte difference.
         auto label = Text<TVLLabel>(host, QStringLiteral("라벨 1"));
         label->WordWrap = true;
         label->Alignment = taCenter;
         label->Transparent = false;
         label->Color = 0xC0FFC0;
         label->Layout = tlCenter;
         label->WordWrapBase = 2;
         label->RowDist = 1.5L;
         platform::GdiFont font = label->Font();
         font.setSize(12);
         font.color = 0x0000FF;
         font.style = platform::fsBold | platform::fsUnderline;
         label->SetFont(font);
         // Set after SetFont, so the style byte checked here is this value and not one the font
         // call might leave behind.
         label->VLFontStyle = vlfsOutLine;
         return label;
     }},
    {"vlabel.hex", [](TestHost& host) { return Text<TVLVLabel>(host, QStringLiteral("세로")); }},
    {"memo.hex", [](TestHost& host) { return Text<TVLMemo>(host, QStringLiteral("not kept")); }},
    {"fxlabel.hex",
     [](TestHost& host) {
         // As with the memo, the caption given here is named as one the record does not keep. The
         // function label's own fields are the token string, start number and digit count.
         auto label = Text<TVLFxLabel>(host, QStringLiteral("not kept either"));
         label->WordWrap = true;
         label->TokenStr = QStringLiteral("No. {SERIALNO}");
         label->StartNo = 5;
         label->Digits = 3;
         return label;
     }},
    {"data.hex",
     [](TestHost& host) {
         // After reading, the data object's caption is built from its field name; the AutoSize
         // test below expects "[주소]" for this field.
         auto data = Text<TVLData>(host, QStringLiteral("the field's text is not kept"));
         data->SetDataField(QStringLiteral("주소"));
         return data;
     }},
    {"df.hex", [](TestHost& host) { return Text<TVLDF>(host, QStringLiteral("a\r\nb\r\n")); }},
    {"autocd.hex", [](TestHost& host) { return Text<TVLAutoCD>(host, QStringLiteral("1\r\n")); }},
    {"rect.hex",
     [](TestHost& host) {
         auto rect = std::make_unique<TVLRect>(&host);
         Place(*rect);
         Style(*rect, 0x0000FF, platform::bsSolid, 0xFF0000, platform::psDash);
         rect->LineFollowsFill = true;
         // SavedInt is set to a non-zero value so the fixture shows where the rectangle's spare
         // integer is written.
         rect->SavedInt = 7;
         rect->RoundWidth = 2;
         rect->RoundHeight = 3;
         return rect;
     }},
    {"ellipse.hex",
     [](TestHost& host) {
         auto ellipse = std::make_unique<TVLEllipse>(&host);
         Place(*ellipse);
         // Set before Style, which keeps the width, so this record carries 0.125 instead of the
         // common 0.5.
         ellipse->SetPenWidth(0.125L);
         Style(*ellipse, platform::clWhite, platform::bsClear, platform::clBlack, platform::psSolid);
         ellipse->Locked = true;
         ellipse->LayerTag = 1;
         return ellipse;
     }},
    {"line.hex",
     [](TestHost& host) {
         auto line = std::make_unique<TVLLine>(&host);
         Place(*line);
         Style(*line, platform::clWhite, platform::bsClear, 0x000080, platform::psDot);
         line->LineDirection = ldLBRT;
         // One end with no arrow and one with a solid arrow, with two different sizes, so that
         // swapping the ends or the sizes changes the bytes.
         line->SetArrows(asNone, asSolidArrow, 1.0L, 2.5L);
         return line;
     }},
    {"gradrect.hex",
     [](TestHost& host) {
         auto grad = std::make_unique<TVLGradRect>(&host);
         Place(*grad);
         Style(*grad, platform::clBlack, platform::bsSolid, platform::clBlack, platform::psSolid);
         grad->SetDirection(gdTopToBottom);
         grad->SetPrecision(50);
         grad->SetShowFrame(true);
         return grad;
     }},
    {"table.hex",
     [](TestHost& host) {
         auto table = std::make_unique<TVLTable>(&host);
         Place(*table);
         // Counts are set before the row and column entries are filled, since Row(0) and Col(0)
         // address entries that exist only once the counts are set.
         table->SetRowCount(2);
         table->SetColCount(1);
         table->TableList().Row(0) = {true, 10.0L, false, 0x00FF00};
         table->TableList().Col(0) = {false, 0, false, 0x0000FF};
         return table;
     }},
    {"cddisc.hex",
     [](TestHost& host) {
         auto disc = std::make_unique<TVLCDDisc>(&host);
         Place(*disc);
         Style(*disc, platform::clWhite, platform::bsSolid, platform::clBlack, platform::psSolid);
         disc->SetCDWidth(120);
         disc->SetCDTop(15);
         disc->SetCDStyle(cdHRoundRect);
         return disc;
     }},
    {"barcode.hex",
     [](TestHost& host) {
         auto barcode = std::make_unique<TVLBarcode>(&host);
         Place(*barcode);
         Style(*barcode, platform::clWhite, platform::bsClear, platform::clBlack, platform::psSolid);
         // Serial data with an end number, step, prefix, width and zero padding set. The reading
         // test below expects the first number to be 1 and the barcode to be drawn upright-tall
         // because of the 90 degree angle.
         barcode->DataGubun = dgSerial;
         barcode->TypBarCode = 7;
         barcode->BarcodeText = QStringLiteral("A-001");
         barcode->ShowLabels = true;
         barcode->BackgroundColor = platform::clWhite;
         barcode->LinesColor = 0x800000;
         barcode->BarcodeFont.setSize(10);
         barcode->EndNo = 10;
         barcode->StepNo = 2.5L;
         barcode->Prefix = QStringLiteral("A-");
         barcode->NumberWidth = 3;
         barcode->PaddingZero = true;
         barcode->Angle = 90;
         barcode->StartStopLines = false;
         return barcode;
     }},
    {"zipbarcode.hex",
     [](TestHost& host) {
         auto zip = std::make_unique<TVLZipBarcode>(&host);
         Place(*zip);
         Style(*zip, platform::clWhite, platform::bsClear, platform::clBlack, platform::psSolid);
         zip->DataGubun = dgField;
         zip->DataField = QStringLiteral("zip");
         // Data comes from a field here, yet a zip code is set as well, so both fields appear in
         // the record.
         zip->SetZipCode(QStringLiteral("123-456"));
         zip->Transparent = true;
         zip->BackColor = platform::clYellow;
         zip->BarColor = 0x800000;
         return zip;
     }},
    {"wordart.hex",
     [](TestHost& host) {
         auto art = Text<TVLWordArt>(host, QStringLiteral("워드 아트"));
         art->WordartType = wtArc;
         art->Alignment = taCenter;
         art->Angle = 45;
         art->RotateAngle = 90;
         art->ArcDirection = adCCW;
         art->ShowGuide = true;
         art->ShowShadow = true;
         art->ShadowDistance = 1.5L;
         art->Shadow3D = true;
         art->Shadow3DColor = 0x0000FF;
         art->Total3DStep = 20;
         art->VLFontStyle = vlfsShade;
         return art;
     }},
    {"customword.hex",
     [](TestHost& host) {
         auto word = Text<TVLCustomWord>(host, QStringLiteral("문자"));
         word->CustomWordType = ctArc;
         word->Angle = 90;
         word->RotateAngle = 180;
         word->CWArcDirection = cadCCW;
         word->ShowGuide = false;
         return word;
     }},
    {"image_none.hex", [](TestHost& host) { return Picture(host, kPictureNone, {}, 2, false); }},
    {"image_png.hex",
     [](TestHost& host) {
         // The picture data is the last 69 bytes of the record's own fixture. The object therefore
         // holds the very bytes the expected record ends with. The bitmap and icon cases take
         // their tails the same way.
         return Picture(host, kPicturePng, HexFixture("image_png.hex").right(69), 1, false);
     }},
    {"image_bmp.hex",
     [](TestHost& host) {
         return Picture(host, kPictureBitmap, HexFixture("image_bmp.hex").right(58), 0, true);
     }},
    {"image_ico.hex",
     [](TestHost& host) {
         return Picture(host, kPictureIcon, HexFixture("image_ico.hex").right(70), 1, false);
     }},
    {"image_jpeg.hex",
     [](TestHost& host) {
         // A minimal JPEG holding only start and end markers, with non-default options. The
         // pictures test reads both the data and these same options back without decoding them.
         return Picture(host, kPictureJpeg, QByteArray::fromHex("FFD8FFD9"), 1, true, {1, 2, true, 1, false});
     }},
    {"image_gif.hex", [](TestHost& host) { return Picture(host, kPictureGif, "GIF89a", 1, false); }},
    {"image_metafile.hex",
     [](TestHost& host) {
         // Metafile data of eight bytes, stored as given; only the record's bytes are compared,
         // not a drawing.
         return Picture(host, kPictureMetafile, QByteArray::fromHex("0100000000000000"), 1, false);
     }},
};

// Parameterised over kCases, so each record kind runs as its own named test.
class RecordFixture : public ::testing::TestWithParam<RecordCase> {};

// Three checks in order. Writing the built object must give the fixture byte for byte. Reading the
// fixture must give one object of the same type and place. Writing that loaded object must give
// the fixture again, which catches fields the reader drops or changes.
TEST_P(RecordFixture, WritesTheFixtureAndReadsItBackByteForByte) {
    TestHost host;
    const RecordCase& c = GetParam();
    const QByteArray fixture = HexFixture(c.fixture);
    std::unique_ptr<TVLGraphic> object = c.make(host);
    QString error;
    // A stream of just this one object, with the second member of the stream left empty; any
    // writer message lands in error and is printed if the bytes differ.
    const QByteArray written = files::ObjectStreamBytes({{object.get()}, {}}, WriteOptions(host), &error);
    // ASSERT stops the run here. Reading is not tried when the writer already differs, and
    // FirstDifference points at the first byte that does not match.
    ASSERT_EQ(written, fixture) << FirstDifference(written, fixture) << error.toStdString();

    files::TStreamRead read = files::ReadObjectStream(fixture, ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    // Exactly one object is expected. A reader that split or merged records would fail here before
    // the object is used.
    ASSERT_EQ(read.Stream.Objects.size(), 1u);
    const TVLGraphic& loaded = *read.Stream.Objects[0];
    EXPECT_EQ(loaded.ObjectType(), object->ObjectType());
    EXPECT_EQ(loaded.ObjectLeft(), 22.5L);
    EXPECT_EQ(loaded.ObjectTop(), 20.0L);
    EXPECT_TRUE(loaded.Visible());
    // Written from the loaded object, not the built one. Equality shows the read kept every byte's
    // worth of state.
    const QByteArray again = files::ObjectStreamBytes({{&loaded}, {}}, WriteOptions(host), &error);
    EXPECT_EQ(again, fixture) << FirstDifference(again, fixture);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordFixture, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             // Turns a fixture name into a test name by keeping what comes before
                             // the first dot, e.g. "image_png.hex" gives "image_png".
                             return QString::fromLatin1(info.param.fixture).section('.', 0, 0).toStdString();
                         });

// Values a writer never wrote: angles beyond one turn, unknown type and direction bytes, a step
// count that would draw a billion copies at every repaint, a distance that is not a number.
TEST(Records, TurnedTextFromAFileIsBroughtIntoRange) {
    // The writer stores these values as set, and the expectations below are checked only on the
    // objects read back. Angles wrap into 0 to 359: -30 gives 330, 725 gives 725 - 720 = 5, 360
    // gives 0, and -1 gives 359. Unknown type and direction values fall back to the line type and
    // clockwise. The step count reads as 200 and the NaN distance as 0.
    TestHost host;
    TVLWordArt art(&host);
    Place(art);
    art.Angle = -30;
    art.RotateAngle = 725;
    art.WordartType = 7;
    art.ArcDirection = 9;
    art.Total3DStep = 1000000000;
    art.ShadowDistance = std::numeric_limits<long double>::quiet_NaN();
    TVLCustomWord word(&host);
    Place(word);
    word.Angle = 360;
    word.RotateAngle = -1;
    word.CustomWordType = 2;
    word.CWArcDirection = 200;
    QString error;
    // Both objects go into one stream, so the word art record must end at the right place for the
    // custom word record after it to read at all.
    const QByteArray bytes = files::ObjectStreamBytes({{&art, &word}, {}}, WriteOptions(host), &error);
    files::TStreamRead read = files::ReadObjectStream(bytes, ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    ASSERT_EQ(read.Stream.Objects.size(), 2u);
    const auto& a = dynamic_cast<const TVLWordArt&>(*read.Stream.Objects[0]);
    EXPECT_EQ(a.Angle, 330);
    EXPECT_EQ(a.RotateAngle, 5);
    EXPECT_EQ(a.WordartType, wtLine);
    EXPECT_EQ(a.ArcDirection, adCW);
    EXPECT_EQ(a.Total3DStep, 200);
    EXPECT_EQ(a.ShadowDistance, 0);
    const auto& w = dynamic_cast<const TVLCustomWord&>(*read.Stream.Objects[1]);
    EXPECT_EQ(w.Angle, 0);
    EXPECT_EQ(w.RotateAngle, 359);
    EXPECT_EQ(w.CustomWordType, ctLine);
    EXPECT_EQ(w.CWArcDirection, cadCW);
}

// Only a 303 writer writes the style byte; a 302 stream of text labels followed by other records
// reads without taking the next kind byte as a style.
TEST(Records, BarcodesAreRenderedFromTheirFieldsOnReading) {
    // Reading alone, with no further call, must leave the barcode with a picture drawn from its
    // fields and an empty render error.
    TestHost host;
    files::TStreamRead read = files::ReadObjectStream(HexFixture("barcode.hex"), ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    const auto& barcode = dynamic_cast<const TVLBarcode&>(*read.Stream.Objects[0]);
    ASSERT_TRUE(barcode.Picture());
    EXPECT_TRUE(barcode.RenderError().isEmpty());
    // Turned by 90 degrees: the frame stands upright.
    EXPECT_GT(barcode.Picture()->height(), barcode.Picture()->width());
    // The current number starts at 1 after reading, although the end number and step are stored in
    // the record.
    EXPECT_EQ(barcode.CurrentNo, 1.0L);

    // A type byte past the list and an angle no one can turn by draw as EAN 13 upright, and are
    // written back as they were.
    QByteArray odd = HexFixture("barcode.hex");
    // The type byte sits just before a known byte sequence in the fixture, so its place is found
    // by searching rather than by a fixed offset.
    const qsizetype typeAt = odd.indexOf(QByteArray::fromHex("05000000412D303031")) - 1;
    odd[typeAt] = char(77);
    // Four bytes ending one byte before the record's end hold the angle; they are replaced with a
    // value that is not a supported angle.
    odd.replace(odd.size() - 5, 4, QByteArray::fromHex("2D000000"));
    files::TStreamRead oddRead = files::ReadObjectStream(odd, ReadOptions(host));
    ASSERT_TRUE(oddRead.Ok) << oddRead.Error.toStdString();
    const auto& oddBarcode = dynamic_cast<const TVLBarcode&>(*oddRead.Stream.Objects[0]);
    // Look() gives what is drawn: the fallback EAN 13 type and an upright angle. The write check
    // on the next line shows the stored type and angle are kept unchanged.
    EXPECT_EQ(oddBarcode.Look().Type, objects::kEan13Type);
    EXPECT_EQ(oddBarcode.Look().Angle, 0);
    EXPECT_EQ(files::ObjectStreamBytes({{&oddBarcode}, {}}, WriteOptions(host)), odd);

    // Cut anywhere inside its own part, the record fails instead of reading past the end.
    const QByteArray whole = HexFixture("barcode.hex");
    // Cuts the stream at each of the 59 lengths from one byte short down to 59 bytes short. Every
    // cut must make the read fail.
    for (qsizetype cut = whole.size() - 1; cut > whole.size() - 60; --cut)
        EXPECT_FALSE(files::ReadObjectStream(whole.left(cut), ReadOptions(host)).Ok) << cut;
}

// Two labels and a rectangle are written at 303 and at 302. The rectangle after the labels shows
// the 302 reader takes the rectangle's kind byte as a kind and not as a style.
TEST(Records, TextLabelsOfVersion302HaveNoStyleByte) {
    TestHost host;
    auto first = Text<TVLLabel>(host, QStringLiteral("one"));
    first->VLFontStyle = vlfsOutLine;
    auto second = Text<TVLLabel>(host, QStringLiteral("two"));
    auto rect = std::make_unique<TVLRect>(&host);
    files::TStreamWriteOptions write = WriteOptions(host);
    const QByteArray at303 = files::ObjectStreamBytes({{first.get(), second.get(), rect.get()}, {}}, write);
    // Only the version is changed in the same options, so any size difference comes from the
    // format alone.
    write.Format.Version = 302;
    const QByteArray at302 = files::ObjectStreamBytes({{first.get(), second.get(), rect.get()}, {}}, write);
    // The 303 stream is four bytes longer: two for the word the existing comment names, and one
    // style byte for each of the two labels; the rectangle adds none.
    EXPECT_EQ(at303.size() - 2 - at302.size(), 2); // the word, and one style byte per label
    files::TStreamReadOptions read = ReadOptions(host);
    read.Format.Version = 302;
    files::TStreamRead loaded = files::ReadObjectStream(at302, read);
    ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    ASSERT_EQ(loaded.Stream.Objects.size(), 3u);
    EXPECT_EQ(dynamic_cast<const TVLLabel&>(*loaded.Stream.Objects[1]).Caption, QStringLiteral("two"));
    EXPECT_EQ(loaded.Stream.Objects[2]->ObjectType(), otRect);
    // The first label was written with the outline style, but a 302 stream has nowhere to keep it,
    // so it reads back as no style.
    EXPECT_EQ(dynamic_cast<const TVLLabel&>(*loaded.Stream.Objects[0]).VLFontStyle, vlfsNone);
}

// AutoSize is written as true, but a text label always reads with it off. Its width stays the
// stored 30 mm rather than being resized to fit "auto".
TEST(Records, TextLabelsAlwaysLoadWithoutAutoSize) {
    TestHost host;
    auto label = Text<TVLLabel>(host, QStringLiteral("auto"));
    label->AutoSize = true;
    const QByteArray stream = files::ObjectStreamBytes({{label.get()}, {}}, WriteOptions(host));
    files::TStreamRead read = files::ReadObjectStream(stream, ReadOptions(host));
    ASSERT_TRUE(read.Ok);
    const auto& loaded = dynamic_cast<const TVLLabel&>(*read.Stream.Objects[0]);
    EXPECT_FALSE(loaded.AutoSize);
    EXPECT_EQ(loaded.ObjectWidth(), 30.0L); // the stored size, not the text's
}

// Digits travels in the spare integer: a design saved with "No. {SERIALNO}" at three digits
// reopens printing "No. 005", not "No. 5"; a stored 0 (older files) or a value out of range
// reads as 1, and such a file writes its spare integer back unchanged.
TEST(Records, FunctionLabelKeepsDigitsInTheSpareInteger) {
    // Each case swaps the four bytes of the spare integer and lists the Digits value and caption
    // expected after reading. The fixture's start number 5 shows in every caption, padded to the
    // digit count.
    TestHost host;
    const QByteArray fixture = HexFixture("fxlabel.hex");
    // Six bytes from the end: four of the spare integer, then one byte each for SpareFlag and
    // VLFontStyle.
    const qsizetype spare = fixture.size() - 6; // the spare integer, then SpareFlag and VLFontStyle
    const struct {
        QByteArray stored;
        int digits;
        const char* caption;
    } cases[] = {
        {QByteArray::fromHex("03000000"), 3, "No. 005"},
        {QByteArray::fromHex("00000000"), 1, "No. 5"},
        {QByteArray::fromHex("21000000"), 1, "No. 5"},
        {QByteArray::fromHex("FFFFFFFF"), 1, "No. 5"},
        {QByteArray::fromHex("20000000"), 32, "No. 00000000000000000000000000000005"},
    };
    for (const auto& c : cases) {
        QByteArray stream = fixture;
        stream.replace(spare, 4, c.stored);
        files::TStreamRead read = files::ReadObjectStream(stream, ReadOptions(host));
        ASSERT_TRUE(read.Ok) << read.Error.toStdString();
        auto& label = dynamic_cast<TVLFxLabel&>(*read.Stream.Objects[0]);
        EXPECT_EQ(label.Digits, c.digits) << c.stored.toHex().constData();
        EXPECT_EQ(label.Caption, QString::fromLatin1(c.caption));
        // Writing the loaded label unchanged reproduces the modified stream, including a spare
        // integer that read as Digits 1. A stored 0 or out-of-range value is therefore not
        // rewritten.
        EXPECT_EQ(files::ObjectStreamBytes({{&label}, {}}, WriteOptions(host)), stream);

        // After an edit, the new count is what gets saved: 4 digits with start number 5 gives "No.
        // 0005" on the next read.
        label.Digits = 4; // changed in the dialog: saved, and read back
        files::TStreamRead again = files::ReadObjectStream(
            files::ObjectStreamBytes({{&label}, {}}, WriteOptions(host)), ReadOptions(host));
        ASSERT_TRUE(again.Ok);
        EXPECT_EQ(dynamic_cast<TVLFxLabel&>(*again.Stream.Objects[0]).Caption, QStringLiteral("No. 0005"));
    }
}

// A 302 stream has no style byte after the function label's own fields either.
TEST(Records, FunctionLabelOfVersion302EndsAtItsSpareFlag) {
    // Written and read at 302 with a rectangle after the label. The rectangle reading as a
    // rectangle shows no byte is expected past the spare flag.
    TestHost host;
    TVLFxLabel label(&host);
    label.TokenStr = QStringLiteral("{SERIALNO}");
    auto rect = std::make_unique<TVLRect>(&host);
    files::TStreamWriteOptions write = WriteOptions(host);
    write.Format.Version = 302;
    const QByteArray at302 = files::ObjectStreamBytes({{&label, rect.get()}, {}}, write);
    files::TStreamReadOptions read = ReadOptions(host);
    read.Format.Version = 302;
    files::TStreamRead loaded = files::ReadObjectStream(at302, read);
    ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    ASSERT_EQ(loaded.Stream.Objects.size(), 2u);
    EXPECT_EQ(loaded.Stream.Objects[1]->ObjectType(), otRect);
    // The caption is rebuilt from the token on reading. With "{SERIALNO}" and the label's default
    // numbering it reads as "1".
    EXPECT_EQ(dynamic_cast<const TVLFxLabel&>(*loaded.Stream.Objects[0]).Caption, QStringLiteral("1"));
}

// Unlike text labels, the data, folder-listing and track-list kinds keep a stored AutoSize; the
// data object shows its field name while no source is open.
TEST(Records, DataKindsKeepTheirStoredAutoSize) {
    // Each fixture was written with AutoSize off; setting that one byte shows the reader keeps it
    // for these kinds.
    TestHost host;
    for (const char* name : {"data.hex", "df.hex", "autocd.hex"}) {
        QByteArray bytes = HexFixture(QString::fromLatin1(name));
        // The AutoSize byte follows the text, which ends 42 bytes before the end of the record.
        bytes[bytes.size() - 42] = 1;
        files::TStreamRead read = files::ReadObjectStream(bytes, ReadOptions(host));
        ASSERT_TRUE(read.Ok) << name << read.Error.toStdString();
        const auto* text = dynamic_cast<const TVLCustomLabel*>(read.Stream.Objects.at(0).get());
        ASSERT_NE(text, nullptr) << name;
        EXPECT_TRUE(text->AutoSize) << name;
        // Only the data kind has a field name to check. For it, the caption reads as the field
        // name in brackets.
        if (const auto* data = dynamic_cast<const TVLData*>(text)) {
            EXPECT_EQ(data->DataField(), QStringLiteral("주소"));
            EXPECT_EQ(data->Caption, QStringLiteral("[주소]"));
        }
    }
}

// Auto-sized text objects keep the bounds they were stored with, left- and right-aligned: a folder
// listing of 70 x 30 mm reads as 70 x 30 mm, not as its text's size, and saves the same bytes again.
// Once read, automatic sizing still follows an edit of the text and a change of the font.
TEST(Records, AutoSizedTextObjectsKeepTheirStoredBounds) {
    // Four kinds times two alignments gives eight runs, each named by SCOPED_TRACE. A run stores
    // 70 x 30 mm at 15, 25 with AutoSize on and checks that the read keeps those bounds and writes
    // the same bytes again. It then checks that sizing still reacts to edits.
    TestHost host;
    const struct {
        const char* name;
        std::function<std::unique_ptr<TVLCustomLabel>()> make;
    } kinds[] = {
        {"data field",
         [&] {
             auto data = Text<TVLData>(host, QString());
             data->SetDataField(QStringLiteral("주소"));
             return std::unique_ptr<TVLCustomLabel>(std::move(data));
         }},
        {"function label",
         [&] {
             auto label = Text<TVLFxLabel>(host, QStringLiteral("1"));
             label->TokenStr = QStringLiteral("{SERIALNO}");
             return std::unique_ptr<TVLCustomLabel>(std::move(label));
         }},
        {"folder listing",
         [&] { return std::unique_ptr<TVLCustomLabel>(Text<TVLDF>(host, QStringLiteral("a\r\n"))); }},
        {"track list",
         [&] { return std::unique_ptr<TVLCustomLabel>(Text<TVLAutoCD>(host, QStringLiteral("1\r\n"))); }},
    };
    for (const auto& kind : kinds)
        for (const std::uint8_t alignment : {std::uint8_t(taLeftJustify), std::uint8_t(taRightJustify)}) {
            SCOPED_TRACE(std::string(kind.name) + (alignment == taRightJustify ? ", right-aligned" : ""));
            std::unique_ptr<TVLCustomLabel> stored = kind.make();
            // Bounds are set before AutoSize is turned on, so they are not resized while the
            // object is being built.
            stored->SetObjectBounds(15.0L, 25.0L, 70.0L, 30.0L);
            stored->AutoSize = true;
            stored->Alignment = alignment;
            const QByteArray bytes = files::ObjectStreamBytes({{stored.get()}, {}}, WriteOptions(host));
            files::TStreamRead read = files::ReadObjectStream(bytes, ReadOptions(host));
            ASSERT_TRUE(read.Ok) << read.Error.toStdString();
            auto* text = dynamic_cast<TVLCustomLabel*>(read.Stream.Objects.at(0).get());
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->AutoSize);
            EXPECT_EQ(text->ObjectLeft(), 15.0L);
            EXPECT_EQ(text->ObjectTop(), 25.0L);
            EXPECT_EQ(text->ObjectWidth(), 70.0L);
            EXPECT_EQ(text->ObjectHeight(), 30.0L);
            EXPECT_EQ(files::ObjectStreamBytes({{text}, {}}, WriteOptions(host)), bytes)
                << FirstDifference(files::ObjectStreamBytes({{text}, {}}, WriteOptions(host)), bytes);

            // Sizing follows the font, and the text (a data field's text is its field's).
            text->SetFontSize(30);
            const long double right = text->ObjectLeft() + text->ObjectWidth();
            // A font size of 30 must change the height away from the stored 30 mm, which shows
            // sizing is live after the read.
            EXPECT_NE(text->ObjectHeight(), 30.0L);
            if (alignment == taRightJustify) {
                // Right-aligned text keeps its right edge: 15 + 70 = 85 mm, allowed half a
                // millimetre either way.
                EXPECT_NEAR(static_cast<double>(right), 85.0, 0.5);
            } else {
                EXPECT_EQ(text->ObjectLeft(), 15.0L);
            }
            const long double width = text->ObjectWidth();
            // The data kind takes its text from its field name, so its field is changed instead of
            // its caption.
            if (auto* data = dynamic_cast<TVLData*>(text))
                data->SetDataField(QStringLiteral("주소가 아주 긴 필드"));
            else
                text->SetCaption(QStringLiteral("a much longer text than before"));
            EXPECT_GT(text->ObjectWidth(), width);
        }
}

// The four bytes ten from the end, before the colour, style and VLFontStyle, are replaced with a
// size far too large. The read must still succeed, with the font size cut to at most 1638.
TEST(Records, AbsurdFontSizesAreCut) {
    TestHost host;
    QByteArray stream = HexFixture("vlabel.hex");
    const qsizetype size = stream.size() - 10; // the size sits before the colour, style and VLFontStyle
    stream.replace(size, 4, QByteArray::fromHex("FFFFFF7F"));
    files::TStreamRead read = files::ReadObjectStream(stream, ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    EXPECT_LE(read.Stream.Objects[0]->Font().size(), 1638);
}

// The bitmap reads back as a bitmap one pixel wide, named as clip art. The JPEG keeps its bytes
// and options without being decoded. The empty image takes the plain image name.
TEST(Records, PicturesKeepTheirKindBytesAndNames) {
    TestHost host;
    files::TStreamRead bmp = files::ReadObjectStream(HexFixture("image_bmp.hex"), ReadOptions(host));
    ASSERT_TRUE(bmp.Ok) << bmp.Error.toStdString();
    const auto& clipArt = dynamic_cast<const TVLImage&>(*bmp.Stream.Objects[0]);
    EXPECT_EQ(clipArt.Picture().Kind(), kPictureBitmap);
    EXPECT_EQ(clipArt.Picture().Width(), 1);
    EXPECT_EQ(clipArt.DisplayName, QStringLiteral("클립아트"));

    files::TStreamRead jpeg = files::ReadObjectStream(HexFixture("image_jpeg.hex"), ReadOptions(host));
    ASSERT_TRUE(jpeg.Ok) << jpeg.Error.toStdString();
    const auto& undecoded = dynamic_cast<const TVLImage&>(*jpeg.Stream.Objects[0]);
    EXPECT_FALSE(undecoded.Picture().IsDecoded());
    EXPECT_EQ(undecoded.Picture().Data(), QByteArray::fromHex("FFD8FFD9"));
    EXPECT_EQ(undecoded.Picture().JpegOptions(), (objects::TJpegOptions{1, 2, true, 1, false}));

    files::TStreamRead none = files::ReadObjectStream(HexFixture("image_none.hex"), ReadOptions(host));
    ASSERT_TRUE(none.Ok);
    EXPECT_EQ(none.Stream.Objects[0]->DisplayName, QStringLiteral("이미지"));
}

} // namespace

namespace {

// Row and column counts come from the file: more than a table may have fails the read before
// anything is allocated; an empty table is kept.
TEST(Records, TableCountsOutsideTheirRangeFailTheRead) {
    // A row count and column count are written in place of the fixture's own eight bytes. Cases
    // over 100, negative or huge must fail with an error that mentions the limit and yield no
    // objects. 0 x 0 and 100 x 100 must read.
    TestHost host;
    const QByteArray fixture = HexFixture("table.hex");
    // 77 bytes: the version word and kind byte come first, then the common part, and the two
    // counts start right after.
    const qsizetype rowsAt = 3 + 74; // after the version word, the kind byte and the common part
    struct Case {
        std::int32_t rows;
        std::int32_t cols;
        bool ok;
    };
    for (const Case& c : {Case{101, 1, false}, Case{2, 101, false}, Case{-1, 1, false}, Case{2, -5, false},
                          Case{0x7FFFFFFF, 1, false}, Case{0, 0, true}, Case{100, 100, true}}) {
        QByteArray stream = fixture.left(rowsAt);
        for (const std::int32_t v : {c.rows, c.cols})
            for (int b = 0; b < 4; ++b) stream += char((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xFF);
        if (c.ok)
            stream += QByteArray(16 * (c.rows + c.cols), 0);
        else
            stream += fixture.mid(rowsAt + 8);
        files::TStreamRead read = files::ReadObjectStream(stream, ReadOptions(host));
        EXPECT_EQ(read.Ok, c.ok) << c.rows << " x " << c.cols << " " << read.Error.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(read.Stream.Objects.empty());
            EXPECT_TRUE(read.Error.contains(QStringLiteral("at most 100"))) << read.Error.toStdString();
            continue;
        }
        const auto& table = dynamic_cast<const TVLTable&>(*read.Stream.Objects.at(0));
        EXPECT_EQ(table.RowCount(), c.rows);
        EXPECT_EQ(table.ColCount(), c.cols);
    }
}

// An image read takes the kind its record holds and the name of that kind, as a new one of the kind
// is named; today's layout holds no calendar byte, which the marks of a session stream give back.
TEST(Records, ImagesReadTakeTheNameOfTheirKind) {
    // Three images, one of each kind, are written. They are read at version 300, which stores the
    // calendar byte. They are read again from today's bytes with and without the session marks
    // that record which objects were calendar clip art.
    TestHost host;
    std::vector<std::unique_ptr<TVLImage>> made;
    for (const TImageKind kind : {TImageKind::kPicture, TImageKind::kClipArt, TImageKind::kCalendarClipArt}) {
        made.push_back(std::make_unique<TVLImage>(&host, kind));
        Place(*made.back());
    }
    const std::vector<const TVLGraphic*> objects{made[0].get(), made[1].get(), made[2].get()};
    const std::vector<std::pair<bool, QString>> asMade{{false, QStringLiteral("이미지")},
                                                       {false, QStringLiteral("클립아트")},
                                                       {true, QStringLiteral("달력 클립아트")}};
    const auto kinds = [](const files::TStreamRead& read) {
        std::vector<std::pair<bool, QString>> found;
        for (const auto& o : read.Stream.Objects) {
            const auto& image = dynamic_cast<const TVLImage&>(*o);
            found.emplace_back(image.IsCalendarClipArt(), image.DisplayName);
        }
        return found;
    };
    // Constructing each kind already gives its name, so the expected pairs hold before any stream
    // is involved.
    for (std::size_t n = 0; n < made.size(); ++n) EXPECT_EQ(made[n]->DisplayName, asMade[n].second);

    // A layout with the calendar byte, as an older design's label holds it.
    files::TStreamWriteOptions older = WriteOptions(host);
    // Version 300 is set on both writer and reader options, so the calendar byte is both written
    // and expected.
    older.Format.Version = 300;
    files::TStreamReadOptions olderRead = ReadOptions(host);
    olderRead.Format.Version = 300;
    const files::TStreamRead at300 =
        files::ReadObjectStream(files::ObjectStreamBytes({objects, {}}, older), olderRead);
    ASSERT_TRUE(at300.Ok) << at300.Error.toStdString();
    EXPECT_EQ(kinds(at300), asMade);

    // Today's layout: the calendar image reads as a plain one, unless the session kept its marks.
    const files::TSessionStream kept = files::TSessionStream::Of({objects, {}}, WriteOptions(host));
    // The session stream marks the object at index 2, the third image, as calendar clip art. Its
    // bytes equal a plain object stream of the same objects.
    EXPECT_EQ(kept.Calendar(), files::TCalendarMarks{2});
    EXPECT_EQ(kept.Bytes(), files::ObjectStreamBytes({objects, {}}, WriteOptions(host)));
    const files::TStreamRead bytesAlone = files::ReadObjectStream(kept.Bytes(), ReadOptions(host));
    ASSERT_TRUE(bytesAlone.Ok);
    // Read from the bytes alone, the third image has no mark, so it reads as a plain picture with
    // the plain name.
    EXPECT_EQ(kinds(bytesAlone)[2], std::make_pair(false, QStringLiteral("이미지")));
    const files::TStreamRead withMarks = files::ReadSessionStream(kept, ReadOptions(host));
    ASSERT_TRUE(withMarks.Ok);
    EXPECT_EQ(kinds(withMarks), asMade);
    // Marks past either end are passed over.
    const files::TStreamRead odd = files::ReadSessionStream(
        files::TSessionStream::FromStored(kept.Bytes(), {0, 7, -1}), ReadOptions(host));
    ASSERT_TRUE(odd.Ok);
    EXPECT_EQ(kinds(odd)[0], std::make_pair(true, QStringLiteral("달력 클립아트")));
    // The second image, clip art and unmarked, keeps its own kind and name.
    EXPECT_EQ(kinds(odd)[1], std::make_pair(false, QStringLiteral("클립아트")));
}

} // namespace
