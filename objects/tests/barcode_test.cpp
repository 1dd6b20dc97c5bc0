// Barcode and postal-code barcode objects: symbology patterns against the standards' tables, the
// width rule, serial numbers over several prints, pure rendering, and the postal bars.
#include "objects/barcode.h"
#include "objects/factory.h"
#include "objects/tests/fakehost.h"
#include "objects/tests/shaperecorder.h"
#include "objects/zipbarcode.h"
#include "testsupport/waiting.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using objectstest::FakeHost;
using objectstest::ShapeRecorder;

namespace {

// Runs of equal modules as "n" (narrowest) and "w" (anything wider), bars and spaces alternating.
QString NarrowWide(const QString& modules) {
    std::vector<int> runs;
    for (int i = 0; i < modules.size();) {
        int j = i;
        while (j < modules.size() && modules[j] == modules[i]) ++j;
        runs.push_back(j - i);
        i = j;
    }
    // Only the shortest run counts as narrow. Every longer run is w whatever its length, so the
    // exact wide-to-narrow ratio does not matter. An empty string gives an empty result.
    const int narrow = runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end());
    QString out;
    for (int r : runs) out += r == narrow ? u'n' : u'w';
    return out;
}

// Module widths of each element, as Code 128 tables give them.
QString Widths(const QString& modules) {
    QString out;
    for (int i = 0; i < modules.size();) {
        int j = i;
        while (j < modules.size() && modules[j] == modules[i]) ++j;
        // The counts are joined without separators. Code 128 elements are 1 to 4 modules wide, so
        // each stays one digit.
        out += QString::number(j - i);
        i = j;
    }
    return out;
}

// EAN-13 "9771210107001" from the standard's number sets: first digit 9 gives the parities
// L G G L G L; the right half is set C.
QString Ean13Sample() {
    const char* l[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                       "0110001", "0101111", "0111011", "0110111", "0001011"};
    const char* g[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                       "0111001", "0000101", "0010001", "0001001", "0010111"};
    const char* r[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                       "1001110", "1010000", "1000100", "1001000", "1110100"};
    const QString digits = QStringLiteral("771210107001");
    const char parity[] = "LGGLGL";
    // Start guard, six left-half digits, centre guard, six right-half digits, end guard. The
    // leading 9 never enters the digit loops; it shows only through the parity order.
    QString out = QStringLiteral("101");
    for (int i = 0; i < 6; ++i) {
        // digits holds the twelve digits after the leading 9, so index 0 is the second digit of
        // the code.
        const int d = digits[i].unicode() - u'0';
        out += QLatin1String(parity[i] == 'L' ? l[d] : g[d]);
    }
    out += QStringLiteral("01010");
    for (int i = 6; i < 12; ++i) out += QLatin1String(r[digits[i].unicode() - u'0']);
    return out + QStringLiteral("101");
}

TEST(BarcodeSymbology, ModulePatternsFollowTheStandards) {
    // Types are looked up by their names in the list, so the indices follow the order checked in
    // TheListHoldsThe32TypesInDialogOrder.
    const int code39 = objects::BarcodeTypeNames().indexOf(QStringLiteral("Code 39 Standard"));
    const int code128 = objects::BarcodeTypeNames().indexOf(QStringLiteral("Code 128"));
    const int itf = objects::BarcodeTypeNames().indexOf(QStringLiteral("2/5 Interleaved(ITF)"));
    // EAN-13 with and without the check digit typed.
    EXPECT_EQ(objects::EncodeBarcode(objects::kEan13Type, QStringLiteral("9771210107001")).Modules,
              Ean13Sample());
    // The twelve digits without the check digit must give exactly the modules of the full
    // thirteen-digit text.
    EXPECT_EQ(objects::EncodeBarcode(objects::kEan13Type, QStringLiteral("977121010700")).Modules,
              Ean13Sample());
    // Code 39 "*ABC*": each character five bars and four spaces, three of them wide, with a
    // narrow gap between characters.
    EXPECT_EQ(NarrowWide(objects::EncodeBarcode(code39, QStringLiteral("ABC")).Modules),
              QStringLiteral("nwnnwnwnn"
                             "n"
                             "wnnnnwnnw"
                             "n"
                             "nnwnnwnnw"
                             "n"
                             "wnwnnwnnn"
                             "n"
                             "nwnnwnwnn"));
    // Code 128 "ABC" in code set B: start B, A, B, C, the check value (104 + 33 + 2 x 34 + 3 x 35)
    // mod 103 = 1, stop.
    EXPECT_EQ(Widths(objects::EncodeBarcode(code128, QStringLiteral("ABC")).Modules),
              QStringLiteral("211214"
                             "111323"
                             "131123"
                             "131321"
                             "222122"
                             "2331112"));
    // Interleaved 2 of 5 "1234": start, the pairs 12 and 34 (bars from the first digit, spaces
    // from the second), stop.
    EXPECT_EQ(NarrowWide(objects::EncodeBarcode(itf, QStringLiteral("1234")).Modules),
              QStringLiteral("nnnn"
                             "wnnwnnnnww"
                             "wnwnnwnnnw"
                             "wnn"));
}

// Text a type cannot hold is refused with the reason in Korean (which characters the type takes),
// never encoded as other characters: Hangul is not drawn as its UTF-8 bytes.
TEST(BarcodeSymbology, TheReasonSaysWhichCharactersTheTypeTakes) {
    const int code128 = objects::BarcodeTypeNames().indexOf(QStringLiteral("Code 128"));
    const int ean13 = objects::BarcodeTypeNames().indexOf(QStringLiteral("EAN 13"));
    const struct {
        int type;
        QString text;
        QString reason;
    } cases[] = {
        {code128, QStringLiteral("상품관리"),
         QStringLiteral("Code 128 바코드에는 영문, 숫자와 기호(ASCII 문자와 라틴 문자)만 쓸 수 있습니다.")},
        {code128, QStringLiteral("AB가1"),
         QStringLiteral("Code 128 바코드에는 영문, 숫자와 기호(ASCII 문자와 라틴 문자)만 쓸 수 있습니다.")},
        {ean13, QStringLiteral("97712101070A"),
         QStringLiteral("숫자 12자리(검사 숫자를 넣으면 13자리)만 쓸 수 있습니다.")},
    };
    // Each refused text must give the exact reason string and no bars at all, not a partial
    // encoding.
    for (const auto& c : cases) {
        const objects::TBarcodeEncoding e = objects::EncodeBarcode(c.type, c.text);
        EXPECT_EQ(e.Error, c.reason) << c.text.toStdString();
        EXPECT_TRUE(e.Bars.empty());
    }
    // The converse: Latin-1 letters are one byte each, as Code 128 encodes them.
    const objects::TBarcodeEncoding latin = objects::EncodeBarcode(code128, QStringLiteral("Caf\u00e9 12"));
    EXPECT_TRUE(latin.ok()) << latin.Error.toStdString();
    // HumanText keeps the é as one character, as it was typed.
    EXPECT_EQ(latin.HumanText, QStringLiteral("Caf\u00e9 12"));
}

TEST(BarcodeSymbology, TextsASymbologyCannotEncodeAreErrors) {
    struct Case {
        const char* type;
        const char* text;
    } cases[] = {
        {"EAN 13", "97712101070"},   // too short
        {"EAN 13", "9771210107002"}, // wrong check digit
        {"EAN 13", "97712101070A"},  // not a digit
        {"Code 93 Standard", "abc"}, // outside the standard set
        {"ITF", "12345678901234"},   // wrong check digit
        {"Code 128", ""},            // nothing to encode
    };
    // Each of these must fail for its own reason: length, check digit, a character outside the
    // set, or empty text.
    for (const Case& c : cases) {
        const int type = objects::BarcodeTypeNames().indexOf(QString::fromLatin1(c.type));
        EXPECT_FALSE(objects::EncodeBarcode(type, QString::fromLatin1(c.text)).ok())
            << c.type << " " << c.text;
    }
    // Every type encodes a text of its kind.
    struct Good {
        const char* type;
        const char* text;
    } good[] = {
        {"EAN 8", "1234567"},        {"Codebar", "12345"},      {"Code 39 Extended", "abc"},
        {"code 93 Extended", "abc"}, {"AbcCodabar", "A123B"},   {"2/5 Datalogic", "123"},
        {"2/5 Matrix", "123"},       {"2/5 Industrial", "123"}, {"2/5 IATA", "123"},
        {"2/5 INVERT", "123"},       {"ITF", "1234567890123"},  {"ISBN (Bookland)", "9781234567897"},
        {"ISSN", "0317-8471"},       {"ISMN", "M230671187"},    {"UPC-A", "12345678901"},
        {"UPC-E0", "123456"},        {"UPC-E1", "123456"},      {"UPC-Shipping", "1234567890123"},
        {"JAN8", "4912345"},         {"JAN13", "490123456789"}, {"MSI/Plessey", "1234"},
        {"PostNet", "12345"},        {"OPC", "12345678901"},    {"UCC/EAN 128", "[01]12345678901231"},
        {"2/5 Coop", "123"},         {"Code 11", "123-45"},     {"PZN", "123456"},
    };
    for (const Good& c : good) {
        const int type = objects::BarcodeTypeNames().indexOf(QString::fromLatin1(c.type));
        // ASSERT_GE stops the test on a name missing from the list, rather than encoding with
        // index -1.
        ASSERT_GE(type, 0) << c.type;
        const objects::TBarcodeEncoding e = objects::EncodeBarcode(type, QString::fromLatin1(c.text));
        EXPECT_TRUE(e.ok()) << c.type << ": " << e.Error.toStdString();
        // Both must hold, so a type that reports success but produces no bars fails the test.
        EXPECT_FALSE(e.Bars.empty()) << c.type;
    }
}

TEST(BarcodeSymbology, WidthRule) {
    struct Case {
        const char* type;
        int length;
        int width;
    } cases[] = {
        {"Code 128", 20, 268},         {"Code 128", 21, 654},         {"UCC/EAN 128", 25, 654},
        {"Code 39 Extended", 14, 268}, {"Code 39 Extended", 15, 654}, {"Code 39 Standard", 15, 268},
        {"Code 39 Standard", 18, 268}, {"Code 39 Standard", 19, 654}, {"EAN 13", 40, 268},
    };
    // QString(length, '1') gives a text of that many ones. For Code 128 the width steps between 20
    // and 21 characters, for Code 39 Extended between 14 and 15, and for Code 39 Standard between
    // 18 and 19. EAN 13 stays at the smaller width even at 40.
    for (const Case& c : cases)
        EXPECT_EQ(objects::BarcodePreviewWidth(QString::fromLatin1(c.type), QString(c.length, u'1')), c.width)
            << c.type << " " << c.length;
    // The text is trimmed first.
    EXPECT_EQ(objects::BarcodePreviewWidth(QStringLiteral("Code 128"),
                                           QStringLiteral("   ") + QString(20, u'1') + u' '),
              268);
}

TEST(BarcodeSymbology, TheListHoldsThe32TypesInDialogOrder) {
    const QStringList expected = {"EAN 8",
                                  "EAN 13",
                                  "Codebar",
                                  "Code 39 Standard",
                                  "Code 39 Extended",
                                  "Code 93 Standard",
                                  "code 93 Extended",
                                  "Code 128",
                                  "AbcCodabar",
                                  "2/5 Datalogic",
                                  "2/5 Interleaved(ITF)",
                                  "2/5 Matrix",
                                  "2/5 Industrial",
                                  "2/5 IATA",
                                  "2/5 INVERT",
                                  "ITF",
                                  "ISBN (Bookland)",
                                  "ISSN",
                                  "ISMN",
                                  "UPC-A",
                                  "UPC-E0",
                                  "UPC-E1",
                                  "UPC-Shipping",
                                  "JAN8",
                                  "JAN13",
                                  "MSI/Plessey",
                                  "PostNet",
                                  "OPC",
                                  "UCC/EAN 128",
                                  "2/5 Coop",
                                  "Code 11",
                                  "PZN"};
    EXPECT_EQ(objects::BarcodeTypeNames(), expected);
    // Indices past either end of the 32 entries fall back to the EAN-13 type.
    EXPECT_EQ(objects::ValidBarcodeType(32), objects::kEan13Type);
    EXPECT_EQ(objects::ValidBarcodeType(-1), objects::kEan13Type);
}

// The serial barcode's text after each of three prints.
TEST(BarcodeSerial, ThreePrintsCountOn) {
    struct Case {
        const char* prefix;
        long double start;
        long double step;
        bool pad;
        // The number of digits zeros pad to when pad is set. A longer number keeps all its digits,
        // as the 12 and 1000 cases show.
        int width;
        const char* suffix;
        std::array<const char*, 3> texts;
    } cases[] = {
        {"A-", 1, 1, true, 3, "", {"A-001", "A-002", "A-003"}},
        {"", 12, 1, true, 1, "", {"12", "13", "14"}}, // never cut to the width
        {"", 0.1L, 0.1L, false, 1, "", {"0.1", "0.2", "0.3"}},
        {"N", 2.5L, 2.5L, false, 1, "X", {"N2.5X", "N5X", "N7.5X"}},
        {"", 998, 1, true, 3, "", {"998", "999", "1000"}},
        {"", 10, -5, false, 1, "", {"10", "5", "0"}},
    };
    for (const Case& c : cases) {
        FakeHost host;
        TVLBarcode barcode(&host);
        // Only Code 128 is used here, so every serial text, letters included, encodes without
        // error.
        barcode.SetObjectBounds(0, 0, 30, 20);
        barcode.DataGubun = dgSerial;
        barcode.TypBarCode = objects::BarcodeTypeNames().indexOf(QStringLiteral("Code 128"));
        barcode.Prefix = QString::fromLatin1(c.prefix);
        barcode.Suffix = QString::fromLatin1(c.suffix);
        barcode.StartNo = c.start;
        barcode.StepNo = c.step;
        barcode.PaddingZero = c.pad;
        barcode.NumberWidth = c.width;
        // ResetSequence starts the run at StartNo. After each PrintTo, BarcodeText shows the
        // number that print used: StartNo, then StartNo + StepNo, and so on. The 998 case shows
        // padding to 3 widening to 1000 on the third print, and the -5 step counting down to 0.
        barcode.ResetSequence();
        ShapeRecorder recorder;
        TVLPCanvas canvas(recorder);
        for (const char* expected : c.texts) {
            barcode.PrintTo(canvas, 0, 0, 0, 0);
            EXPECT_EQ(barcode.BarcodeText, QString::fromLatin1(expected)) << c.prefix << c.start;
        }
        // Each print hands one object to the recorder, so three prints give three objects.
        ASSERT_EQ(recorder.objects.size(), 3u);
        // Each label got its own picture.
        const auto* first = dynamic_cast<const TVLPGraphicObject*>(recorder.objects[0].get());
        const auto* second = dynamic_cast<const TVLPGraphicObject*>(recorder.objects[1].get());
        ASSERT_TRUE(first && second && first->Metafile && second->Metafile);
        // Different metafile pointers show that each number was rendered into a picture of its own
        // rather than one being shared.
        EXPECT_NE(first->Metafile, second->Metafile);
        // A new print run starts again.
        barcode.ResetSequence();
        barcode.PrintTo(canvas, 0, 0, 0, 0);
        // After a second ResetSequence, the next print shows the first case text again.
        EXPECT_EQ(barcode.BarcodeText, QString::fromLatin1(c.texts[0]));
    }
}

TEST(BarcodeSerial, NumberTextEdges) {
    EXPECT_EQ(objects::SerialNumberText(1, false, 1), QStringLiteral("1"));
    // Three additions of 0.1 are not exactly 0.3 in binary, but the text still reads 0.3.
    EXPECT_EQ(objects::SerialNumberText(0.1L + 0.1L + 0.1L, false, 1), QStringLiteral("0.3"));
    EXPECT_EQ(objects::SerialNumberText(7, true, 0), QStringLiteral("7"));
    // NaN padded to 2 gives two zeros rather than any text of NaN.
    EXPECT_EQ(objects::SerialNumberText(std::numeric_limits<long double>::quiet_NaN(), true, 2),
              QStringLiteral("00"));
    // A width of 1 << 30 is capped, so the text has exactly kMaxSerialWidth characters.
    EXPECT_EQ(objects::SerialNumberText(5, true, 1 << 30).size(), objects::kMaxSerialWidth);
    // Without AdvanceOnPrint every label prints the same number.
    FakeHost host;
    TVLBarcode barcode(&host);
    barcode.DataGubun = dgSerial;
    barcode.StartNo = 4;
    barcode.ResetSequence();
    barcode.AdvanceOnPrint = false;
    ShapeRecorder recorder;
    TVLPCanvas canvas(recorder);
    barcode.PrintTo(canvas, 0, 0, 0, 0);
    barcode.PrintTo(canvas, 0, 0, 0, 0);
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("4"));
}

QImage PictureOf(const TVLBarcode& barcode) {
    // Plays the barcode's metafile at its own size over grey. Pixels the picture leaves alone stay
    // grey, and two pictures can be compared pixel for pixel.
    const auto& picture = barcode.Picture();
    QImage image(picture->width(), picture->height(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    picture->stretchDraw(painter, 0, 0, image.width(), image.height());
    return image;
}

TEST(BarcodeRender, SameFieldsGiveTheSamePictureWhateverCameBefore) {
    FakeHost host;
    TVLBarcode x(&host);
    x.BarcodeText = QString::fromUtf16(objects::kBarcodeSample);
    x.ShowLabels = true;
    x.BackgroundColor = platform::clWhite;
    x.Render();
    const QImage first = PictureOf(x);

    TVLBarcode y(&host);
    y.TypBarCode = objects::BarcodeTypeNames().indexOf(QStringLiteral("Code 128"));
    y.BarcodeText = QString(30, u'Z');
    y.BackgroundColor = platform::clYellow;
    y.LinesColor = platform::clBlue;
    y.Angle = 90;
    y.StartStopLines = false;
    y.BarcodeFont.height = -40;
    y.Render();
    // The size differs, which shows that y's fields took effect before again repeats x's settings.
    EXPECT_NE(PictureOf(y).size(), first.size());

    // again copies x's fields after y has rendered with very different ones. Equal pixels show
    // that Render depends only on the object's own fields, not on anything left by an earlier
    // render.
    TVLBarcode again(&host);
    again.BarcodeText = x.BarcodeText;
    again.ShowLabels = true;
    again.BackgroundColor = platform::clWhite;
    again.Render();
    EXPECT_EQ(PictureOf(again), first);
    // Turned by 90 degrees the frame is 135 wide and 654 high (a long Code 128 text).
    EXPECT_EQ(PictureOf(y).size(), QSize(135, 654));
}

TEST(BarcodeRender, TheClipboardIsLeftAlone) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard holds a known text. After a render and a serial print it must be unchanged, so
    // neither step may pass data through the clipboard.
    clipboard->setText(QStringLiteral("the user's text"));
    FakeHost host;
    TVLBarcode barcode(&host);
    barcode.DataGubun = dgSerial;
    barcode.ResetSequence();
    ShapeRecorder recorder;
    TVLPCanvas canvas(recorder);
    barcode.Render();
    barcode.PrintTo(canvas, 0, 0, 0, 0);
    EXPECT_EQ(clipboard->text(), QStringLiteral("the user's text"));
}

TEST(BarcodeRender, AnUnencodableTextShowsTheErrorPictureAndKeepsTheText) {
    FakeHost host;
    TVLBarcode barcode(&host);
    // The default type is index 1, EAN 13, so letters cannot be encoded.
    barcode.BarcodeText = QStringLiteral("not digits");
    barcode.BackgroundColor = platform::clWhite;
    barcode.Render();
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("not digits"));
    // The text stays as set and RenderError holds the reason, so the user sees what was typed next
    // to the error picture.
    EXPECT_FALSE(barcode.RenderError().isEmpty());
    const QImage image = PictureOf(barcode);
    // The crossed-out frame is red; no black bars.
    bool red = false;
    bool black = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Loose limits allow for antialiasing. Red means red above 200 and green below 80;
            // black means every channel below 40.
            red |= qRed(p) > 200 && qGreen(p) < 80;
            black |= qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
        }
    EXPECT_TRUE(red);
    EXPECT_FALSE(black);
}

TEST(BarcodeRender, PaintStretchesTheBarsIntoTheBounds) {
    FakeHost host;
    TVLBarcode barcode(&host);
    objectstest::PlaceAt(barcode, 10, 10, 190, 95);
    barcode.BarcodeText = QString::fromUtf16(objects::kBarcodeSample);
    barcode.BackgroundColor = platform::clWhite;
    barcode.Render();
    QImage image(220, 120, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter, 96);
        barcode.Paint(canvas);
    }
    // Outside the bounds nothing changed; inside, a middle row crosses 30 bars of the EAN-13.
    EXPECT_EQ(image.pixel(5, 50), QColor(Qt::gray).rgb());
    EXPECT_EQ(image.pixel(205, 50), QColor(Qt::gray).rgb());
    int bars = 0;
    bool inBar = false;
    // Counts dark runs along row 50. An EAN-13 has two bars for each of its 12 encoded digits plus
    // two for each of the three guards: 24 + 6 = 30.
    for (int x = 10; x < 200; ++x) {
        const bool dark = qRed(image.pixel(x, 50)) < 128;
        if (dark && !inBar) ++bars;
        inBar = dark;
    }
    EXPECT_EQ(bars, 30);
}

// A barcode's picture is drawn straight onto the screen and into print; it must look exactly as
// its recording (kept for stored print previews and pictures) played back there.
std::shared_ptr<const platform::GdiMetafile> PlayedBackOnly(const platform::GdiMetafile& picture) {
    // Only the recorded picture data is copied into a new metafile of the same size. The copy can
    // only be drawn by playing that recording back.
    auto recording = std::make_shared<platform::GdiMetafile>(picture.width(), picture.height());
    recording->picture().setData(picture.picture().data(), picture.picture().size());
    return recording;
}

struct TDrawnLook {
    const char* Name;
    const char* Type;
    const char* Text;
    bool ShowLabels;
    bool Transparent;
    int Angle;
    int FontHeight;
};
// The looks cover all four right angles, clear and filled backgrounds, shown and hidden text,
// several font heights, and the error picture of an EAN 13 text that cannot be encoded.
constexpr TDrawnLook kDrawnLooks[] = {
    {"serial", "Code 128", "ORX-000017", true, false, 0, -11},
    {"turned, clear, no text", "EAN 13", "9771210107001", false, true, 90, -21},
    {"upside down, large text", "Code 39 Standard", "A12348", true, false, 180, -37},
    {"turned back", "Codebar", "A1234B", true, true, 270, -15},
    {"error", "EAN 13", "not digits", true, false, 0, -21},
};

// Where pictures of these sizes lie laid out in a row, as a label sheet places them: odd sizes, at
// fractions.
std::vector<QRect> RowPlaces(const std::vector<QSize>& sizes, int scale) {
    std::vector<QRect> places;
    int x = 3 * scale;
    for (const QSize& size : sizes) {
        // Widths shrink to 7/10 plus 1 and heights to 9/10 plus 3, so the scales differ and are
        // fractional. Example: a 100 x 40 picture at scale 2 gets 141 x 75 at x 6, y 10.
        places.emplace_back(x, 5 * scale, size.width() * scale * 7 / 10 + 1,
                            size.height() * scale * 9 / 10 + 3);
        // Each place starts 7 scale units after the previous one ends, so pictures never touch.
        x += places.back().width() + 7 * scale;
    }
    return places;
}

void DrawRow(QPainter& painter, const std::vector<std::shared_ptr<const platform::GdiMetafile>>& pictures,
             int scale) {
    std::vector<QSize> sizes;
    for (const auto& picture : pictures) sizes.emplace_back(picture->width(), picture->height());
    // Both row painters call RowPlaces on the same sizes, so each picture and its straight drawing
    // land in identical rectangles.
    const std::vector<QRect> places = RowPlaces(sizes, scale);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->stretchDraw(painter, places[i].x(), places[i].y(), places[i].width(),
                                 places[i].height());
}

// The same row painted straight from the drawings, each mapped as stretchDraw maps a picture.
void DrawRowStraight(QPainter& painter, const std::vector<objects::TBarcodeDrawing>& drawings, int scale) {
    std::vector<QSize> sizes;
    for (const auto& drawing : drawings) sizes.emplace_back(drawing.Width(), drawing.Height());
    const std::vector<QRect> places = RowPlaces(sizes, scale);
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        painter.save();
        painter.translate(places[i].topLeft());
        // The drawing's own pixel size maps onto the place. The clip that follows, in those same
        // units, keeps the drawing inside its frame.
        painter.scale(static_cast<qreal>(places[i].width()) / sizes[i].width(),
                      static_cast<qreal>(places[i].height()) / sizes[i].height());
        painter.setClipRect(QRectF(QPointF(0, 0), sizes[i]), Qt::IntersectClip);
        // PaintBarcode runs with GdiPaintAs::PlayedBack, and that result is compared against the
        // real recordings played back by DrawRow.
        objects::PaintBarcode(painter, drawings[i], platform::GdiPaintAs::PlayedBack);
        painter.restore();
    }
}

// The pixels of one image whose colour the other has neither there nor next to it: none when every
// edge lies within a pixel of the other's.
int PixelsOffByMoreThanAPixel(const QImage& a, const QImage& b) {
    // Checks the pixel and its four direct neighbours; diagonals do not count.
    const auto near = [](const QImage& image, int x, int y, QRgb colour) {
        for (const QPoint d : {QPoint(0, 0), QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            if (image.rect().contains(x + d.x(), y + d.y()) && image.pixel(x + d.x(), y + d.y()) == colour)
                return true;
        return false;
    };
    int off = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                off += !near(b, x, y, a.pixel(x, y)) || !near(a, x, y, b.pixel(x, y));
    return off;
}

// The pictures enlarged by whole times, their frames on the middle of cells of grid units: their
// outer bars end there too, where rounding decides which cell is filled.
void DrawRowOnGrid(QPainter& painter,
                   const std::vector<std::shared_ptr<const platform::GdiMetafile>>& pictures, int times,
                   int grid) {
    // Starting at half a cell puts each frame's top and left edges on the middle of a cell.
    int x = grid / 2;
    for (const auto& picture : pictures) {
        const int w = picture->width() * times;
        const int h = picture->height() * times;
        picture->stretchDraw(painter, x, grid / 2, w, h);
        // The next picture starts two cells past this one's width, rounded down to whole cells, so
        // it also begins at a cell middle. Example: 135 x 4 = 540 units on an 8-unit grid gives 67
        // + 2 = 69 cells, a step of 552.
        x += (w / grid + 2) * grid;
    }
}

QImage PdfPainted(const std::vector<std::shared_ptr<const platform::GdiMetafile>>& pictures,
                  const QString& folder, const QString& name) {
    const QString pdf = folder + u'/' + name + QStringLiteral(".pdf");
    {
        QPdfWriter writer(pdf);
        // At 1200 units per inch, the scale-5 row occupies units that become pixels when the page
        // is read back.
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        DrawRow(painter, pictures, 5);
        // Read back at 150 dpi, a pixel is 8 units of the page.
        painter.translate(0, 2000);
        DrawRowOnGrid(painter, pictures, 4, 8);
        // And on a page turned by a quarter, as a landscape design prints.
        painter.translate(0, 7000);
        painter.rotate(-90);
        DrawRow(painter, pictures, 3);
        DrawRowOnGrid(painter, pictures, 2, 8);
    }
    // pdftoppm must be on the path. -singlefile writes name.png with no page suffix, which is the
    // file read back afterwards.
    const testsupport::ProgramRun run = testsupport::RunProgram(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, folder + u'/' + name});
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.err.toStdString();
    // Converted to RGB32 so the two renderings compare as equal images.
    return QImage(folder + u'/' + name + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

TEST(BarcodeRender, DrawnStraightLooksAsItsRecordingPlayedBack) {
    FakeHost host;
    std::vector<std::unique_ptr<TVLBarcode>> barcodes;
    std::vector<std::shared_ptr<const platform::GdiMetafile>> drawn, playedBack;
    std::vector<objects::TBarcodeDrawing> drawings;
    for (const TDrawnLook& look : kDrawnLooks) {
        auto barcode = std::make_unique<TVLBarcode>(&host);
        barcode->TypBarCode = objects::BarcodeTypeNames().indexOf(QString::fromLatin1(look.Type));
        ASSERT_GE(barcode->TypBarCode, 0) << look.Name;
        barcode->BarcodeText = QString::fromLatin1(look.Text);
        barcode->ShowLabels = look.ShowLabels;
        barcode->Transparent = look.Transparent;
        barcode->BackgroundColor = 0x00ccffcc;
        barcode->LinesColor = 0x00800000;
        barcode->BarcodeFont.name = QStringLiteral("Arial");
        barcode->BarcodeFont.height = look.FontHeight;
        barcode->BarcodeFont.color = 0x000000ff;
        barcode->Angle = look.Angle;
        // Keeps three views of each look: the picture Render made, a copy that can only be played
        // back, and the drawing laid out from the same Look. The drawing's size must match the
        // picture's.
        barcode->Render();
        drawn.push_back(barcode->Picture());
        playedBack.push_back(PlayedBackOnly(*barcode->Picture()));
        drawings.push_back(objects::LayOutBarcode(barcode->Look()));
        ASSERT_EQ(QSize(drawings.back().Width(), drawings.back().Height()),
                  QSize(drawn.back()->width(), drawn.back()->height()));
        barcodes.push_back(std::move(barcode));
    }
    // The screen plays the recordings back; painted straight onto an image instead, an edge on a
    // half pixel rounds to the other side, so each picture there lies within a pixel of its
    // recording played back, at the design surface's scales and on a page turned by a quarter. A
    // bar or a text a frame pixel off moves its edges by two or three pixels at scales 2 and 3.
    std::vector<QSize> sizes;
    for (const auto& picture : drawn) sizes.emplace_back(picture->width(), picture->height());
    for (const int scale : {1, 2, 3})
        for (const bool turned : {false, true}) {
            // The row's places, and the turned page holding them from bottom to top.
            QSize row;
            for (const QRect& place : RowPlaces(sizes, scale))
                row = row.expandedTo({place.right() + 5, place.bottom() + 5});
            // When turned, the image is transposed. page then moves down by the row's width and
            // rotates -90 degrees, so the row runs from bottom to top inside it.
            QImage straight(turned ? row.transposed() : row, QImage::Format_RGB32);
            straight.fill(Qt::gray);
            // Both images start as the same grey, so any pixel drawn differently shows up in the
            // comparison.
            QImage recorded = straight;
            const auto page = [&](QPainter& painter) {
                if (!turned) return;
                painter.translate(0, row.width());
                painter.rotate(-90);
            };
            {
                QPainter painter(&straight);
                page(painter);
                DrawRowStraight(painter, drawings, scale);
            }
            {
                QPainter painter(&recorded);
                page(painter);
                DrawRow(painter, playedBack, scale);
            }
            EXPECT_EQ(PixelsOffByMoreThanAPixel(straight, recorded), 0)
                << "scale " << scale << (turned ? ", turned" : "");
        }
    // In a PDF, as a viewer paints it; drawn straight it is also far smaller.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage straight = PdfPainted(drawn, folder.path(), QStringLiteral("straight"));
    const QImage recorded = PdfPainted(playedBack, folder.path(), QStringLiteral("recorded"));
    ASSERT_FALSE(straight.isNull());
    // Rasterised from the PDFs, the straight drawing and the played-back recording must give
    // identical pixels.
    EXPECT_EQ(straight, recorded);
    EXPECT_LT(QFileInfo(folder.filePath(QStringLiteral("straight.pdf"))).size(),
              QFileInfo(folder.filePath(QStringLiteral("recorded.pdf"))).size());
}

TEST(BarcodeObject, DefaultsAndStyleCopy) {
    FakeHost host;
    auto made = objects::CreateGraphic(otBarcode, &host);
    auto* barcode = dynamic_cast<TVLBarcode*>(made.get());
    ASSERT_TRUE(barcode);
    EXPECT_EQ(barcode->ObjectType(), otBarcode);
    EXPECT_EQ(barcode->DisplayName, QStringLiteral("바코드"));
    // Type 1 is EAN 13 in the list order checked earlier.
    EXPECT_EQ(barcode->TypBarCode, 1);
    EXPECT_TRUE(barcode->StartStopLines);
    EXPECT_EQ(barcode->Brush().style, platform::bsClear);

    TVLBarcode source(&host);
    source.BarcodeFont.name = QStringLiteral("Liberation Serif");
    source.BarcodeFont.height = -30;
    source.BarcodeFont.style = 1;
    // With this argument only the font height is copied; name and style stay the target's own.
    barcode->AssignStyle(source, 2);
    EXPECT_EQ(barcode->BarcodeFont.height, -30);
    EXPECT_NE(barcode->BarcodeFont.name, source.BarcodeFont.name);
    EXPECT_NE(barcode->BarcodeFont.style, 1);
    TVLZipBarcode other(&host);
    // A postal barcode, another class, is still accepted as a style source.
    EXPECT_TRUE(barcode->AssignStyle(other, 7));
}

// A data source with one record.
class DataHost : public FakeHost, public TVLBarcodeDataHost {
public:
    // Tests set this to false and back to imitate the data set closing and reopening.
    bool active = true;
    bool HasDataSet() const override { return true; }
    bool DataSetActive() const override { return active; }
    QStringList DataFieldNames() const override { return {QStringLiteral("code"), QStringLiteral("zip")}; }
    std::optional<QString> FieldDisplayText(const QString& field) const override {
        if (field == QStringLiteral("code")) return QStringLiteral("HELLO");
        if (field == QStringLiteral("zip")) return QStringLiteral("135-246");
        // Any other field has no value, like a field the data set lacks.
        return std::nullopt;
    }
};

TEST(BarcodeData, FieldLinkedTextFollowsTheDataSource) {
    DataHost host;
    TVLBarcode barcode(&host);
    barcode.DataGubun = dgField;
    barcode.SetDataField(QStringLiteral("code"));
    barcode.RefreshFromData();
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("HELLO"));
    host.active = false;
    barcode.DataActiveChanged();
    // While the data set is inactive, the text falls back to "x".
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("x"));
    barcode.SetDataField(QStringLiteral("missing"));
    host.active = true;
    barcode.RefreshFromData();
    // A field the source does not have also leaves "x", even when the data set is active.
    EXPECT_EQ(barcode.BarcodeText, QStringLiteral("x"));

    TVLZipBarcode zip(&host);
    zip.DataGubun = dgField;
    zip.DataField = QStringLiteral("zip");
    zip.DataChanged();
    // Only the digits of "135-246" are kept.
    EXPECT_EQ(zip.ZipCode(), QStringLiteral("135246"));
    host.active = false;
    zip.DataActiveChanged();
    // An inactive data source gives six zeros rather than the last value.
    EXPECT_EQ(zip.ZipCode(), QStringLiteral("000000"));
}

TEST(ZipBarcode, Encoding) {
    struct Case {
        const char* input;
        const char* encoded;
        const char* zipCode;
    } cases[] = {
        {"123-456", "6543219", "123456"}, {"12", "0000217", "120000"}, {"1234567", "6543219", "123456"},
        {"12a34", "0043210", "123400"},   {"", "0000000", "000000"},   {"999999", "9999996", "999999"},
    };
    for (const Case& c : cases) {
        TVLZipBarcode zip(nullptr);
        zip.SetZipCode(QString::fromLatin1(c.input));
        // The cases show the rule: digits only, the first six kept and zero-padded to six, then
        // encoded reversed with a check digit that brings the sum to a multiple of ten. Example:
        // 1234 keeps 123400, encoded 004321 plus 0.
        EXPECT_EQ(zip.EncodedDigits(), QString::fromLatin1(c.encoded)) << c.input;
        EXPECT_EQ(zip.ZipCode(), QString::fromLatin1(c.zipCode)) << c.input;
    }
    // Every digit pattern must have exactly four set bits.
    for (int d = 0; d < 10; ++d) EXPECT_EQ(std::popcount(objects::kZipDigitPatterns[d]), 4) << d;
}

TEST(ZipBarcode, PaintsTwentyEightBarsOfFixedSize) {
    FakeHost host;
    TVLZipBarcode zip(&host);
    zip.SetObjectBounds(0, 0, 69.22L, 4.2L);
    zip.SetZipCode(QStringLiteral("123-456"));
    zip.BackColor = platform::clWhite;
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter, 96);
        zip.Paint(canvas);
    }
    int bars = 0;
    bool inBar = false;
    int firstLeft = -1;
    int firstRight = -1;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = qRed(image.pixel(x, 5)) < 128;
        if (dark && !inBar) {
            ++bars;
            if (firstLeft < 0) firstLeft = x;
        }
        if (!dark && inBar && firstRight < 0) firstRight = x;
        inBar = dark;
    }
    // Seven encoded digits with four set bits each give 28 separate bars.
    EXPECT_EQ(bars, 28);
    // "6" is 110011: the first bar at px(0) + 1, px(0.55) = 2 pixels wide.
    EXPECT_EQ(firstLeft, 1);
    EXPECT_EQ(firstRight - firstLeft, 2);
    // The background spans the control only.
    EXPECT_EQ(image.pixel(299, 5), QColor(Qt::gray).rgb());
}

TEST(ZipBarcode, ThumbnailDrawsTheBarsOnly) {
    FakeHost host;
    host.label = {5, 5, 100, 50};
    TVLZipBarcode zip(&host);
    zip.SetObjectBounds(15, 10, 69.22L, 4.2L); // 10 and 5 mm from the label's corner
    zip.SetZipCode(QStringLiteral("123456"));
    QImage image(320, 60, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        platform::GdiCanvas canvas(painter, 96);
        zip.DrawThumbnail(canvas, 4); // 4 pixels per mm
    }
    // The first bar from round(4 x 10) + 1 to round(4 x 10.55) + 1, rows 21 to 36; no background.
    int bars = 0;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = qRed(image.pixel(x, 30)) < 64;
        if (dark && !inBar) ++bars;
        inBar = dark;
    }
    EXPECT_EQ(bars, 28);
    EXPECT_EQ(image.pixel(40, 30), QColor(Qt::gray).rgb());
    EXPECT_EQ(image.pixel(41, 30), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(42, 30), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(43, 30), QColor(Qt::gray).rgb());
    EXPECT_EQ(image.pixel(41, 20), QColor(Qt::gray).rgb());
    EXPECT_EQ(image.pixel(41, 21), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(41, 36), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(41, 37), QColor(Qt::gray).rgb());
}

TEST(ZipBarcode, IsNeverResizedAndFitCentresIt) {
    FakeHost host;
    host.label = {0, 0, 100, 50};
    TVLZipBarcode zip(&host);
    zip.SetObjectBounds(5, 5, 69.22L, 4.2L);
    // ResizeBy refuses, and a handle drag of 40 pixels leaves the width at 69.22.
    EXPECT_FALSE(zip.ResizeBy(10, 10));
    zip.BeginResize(zip.Left() + zip.Width(), zip.Top() + zip.Height(), kHandleBottomRight);
    zip.EndResize(zip.Left() + zip.Width() + 40, zip.Top() + zip.Height() + 40);
    EXPECT_EQ(zip.ObjectWidth(), 69.22L);
    zip.FitToLabel();
    EXPECT_EQ(zip.ObjectWidth(), 69.22L);
    // FitToLabel keeps the size and only centres it: left (100 - 69.22) / 2 = 15.39, top (50 -
    // 4.2) / 2 = 22.9.
    EXPECT_EQ(zip.ObjectLeft(), (100 - 69.22L) / 2);
    EXPECT_EQ(zip.ObjectTop(), (50 - 4.2L) / 2);
}

TEST(ZipBarcode, PrintsThroughThePostalBarcodeRecord) {
    FakeHost host;
    TVLZipBarcode zip(&host);
    zip.SetObjectBounds(10, 20, 69.22L, 4.2L);
    zip.SetZipCode(QStringLiteral("123456"));
    ShapeRecorder recorder;
    TVLPCanvas canvas(recorder);
    zip.PrintTo(canvas, 0, 0, 0, 0);
    ASSERT_EQ(recorder.objects.size(), 1u);
    const auto* printed = dynamic_cast<const TVLPZipBarcode*>(recorder.objects[0].get());
    ASSERT_TRUE(printed);
    // The print record carries the encoded digits with the check digit, not the code as typed:
    // 123456 becomes 6543219.
    EXPECT_EQ(printed->Text, QStringLiteral("6543219"));
}

} // namespace
