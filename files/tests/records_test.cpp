// Each kind's record against a hand-checked fixture: the object written gives the fixture's
// bytes, and the object read from them writes the same bytes again.
#include "files/objectstream.h"
#include "files/tests/streamtesting.h"
#include "objects/cddisc.h"
#include "objects/dataobjects.h"
#include "objects/ellipse.h"
#include "objects/gradrect.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/memo.h"
#include "objects/rect.h"
#include "objects/textlabel.h"
#include "objects/vlabel.h"

#include <functional>

using namespace filestest;

namespace {

// The common values of the fixtures: 12.5 mm right of the label's left edge, on its top edge,
// 30 x 15 mm, a 0.5 mm pen, layer 10001.
void Place(TVLGraphic& object) {
    object.SetObjectBounds(22.5L, 20.0L, 30.0L, 15.0L);
    object.SetPenWidth(0.5L);
}

void Style(TVLGraphic& object, platform::TColor brushColor, std::uint8_t brushStyle,
           platform::TColor penColor, std::uint8_t penStyle) {
    object.SetBrush({brushColor, brushStyle});
    TVLGraphicPen pen = object.Pen();
    pen.Color = penColor;
    pen.Style = penStyle;
    object.SetPen(pen);
}

std::unique_ptr<TVLGraphic> Picture(TestHost& host, TPictureKind kind, const QByteArray& data, int fitMode,
                                    bool clipArt, const objects::TJpegOptions& jpeg = {}) {
    auto image = std::make_unique<TVLImage>(&host);
    Place(*image);
    Style(*image, platform::clWhite, platform::bsClear, platform::clBlack, platform::psSolid);
    image->FitMode = fitMode;
    image->IsClipArt = clipArt;
    if (kind != kPictureNone) image->SetPicture(TVLPicture::FromStored(kind, data, jpeg));
    return image;
}

struct RecordCase {
    const char* fixture;
    std::function<std::unique_ptr<TVLGraphic>(TestHost&)> make;
};

template <class Label> std::unique_ptr<Label> Text(TestHost& host, const QString& caption) {
    auto label = std::make_unique<Label>(&host);
    Place(*label);
    Style(*label, platform::clWhite, platform::bsClear, platform::clBlack, platform::psSolid);
    label->Caption = caption;
    return label;
}

const RecordCase kCases[] = {
    {"label.hex",
     [](TestHost& host) {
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
         label->VLFontStyle = vlfsOutLine;
         return label;
     }},
    {"vlabel.hex", [](TestHost& host) { return Text<TVLVLabel>(host, QStringLiteral("세로")); }},
    {"memo.hex", [](TestHost& host) { return Text<TVLMemo>(host, QStringLiteral("not kept")); }},
    {"data.hex",
     [](TestHost& host) {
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
         rect->SavedInt = 7;
         rect->RoundWidth = 2;
         rect->RoundHeight = 3;
         return rect;
     }},
    {"ellipse.hex",
     [](TestHost& host) {
         auto ellipse = std::make_unique<TVLEllipse>(&host);
         Place(*ellipse);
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
    {"image_none.hex", [](TestHost& host) { return Picture(host, kPictureNone, {}, 2, false); }},
    {"image_png.hex",
     [](TestHost& host) {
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
         return Picture(host, kPictureJpeg, QByteArray::fromHex("FFD8FFD9"), 1, true, {1, 2, true, 1, false});
     }},
    {"image_gif.hex", [](TestHost& host) { return Picture(host, kPictureGif, "GIF89a", 1, false); }},
    {"image_metafile.hex",
     [](TestHost& host) {
         return Picture(host, kPictureMetafile, QByteArray::fromHex("0100000000000000"), 1, false);
     }},
};

class RecordFixture : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordFixture, WritesTheFixtureAndReadsItBackByteForByte) {
    TestHost host;
    const RecordCase& c = GetParam();
    const QByteArray fixture = HexFixture(c.fixture);
    std::unique_ptr<TVLGraphic> object = c.make(host);
    QString error;
    const QByteArray written = files::ObjectStreamBytes({{object.get()}, {}}, WriteOptions(host), &error);
    ASSERT_EQ(written, fixture) << FirstDifference(written, fixture) << error.toStdString();

    files::TStreamRead read = files::ReadObjectStream(fixture, ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    ASSERT_EQ(read.Stream.Objects.size(), 1u);
    const TVLGraphic& loaded = *read.Stream.Objects[0];
    EXPECT_EQ(loaded.ObjectType(), object->ObjectType());
    EXPECT_EQ(loaded.ObjectLeft(), 22.5L);
    EXPECT_EQ(loaded.ObjectTop(), 20.0L);
    EXPECT_TRUE(loaded.Visible());
    const QByteArray again = files::ObjectStreamBytes({{&loaded}, {}}, WriteOptions(host), &error);
    EXPECT_EQ(again, fixture) << FirstDifference(again, fixture);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordFixture, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             return QString::fromLatin1(info.param.fixture).section('.', 0, 0).toStdString();
                         });

// Only a 303 writer writes the style byte; a 302 stream of text labels followed by other records
// reads without taking the next kind byte as a style.
TEST(Records, TextLabelsOfVersion302HaveNoStyleByte) {
    TestHost host;
    auto first = Text<TVLLabel>(host, QStringLiteral("one"));
    first->VLFontStyle = vlfsOutLine;
    auto second = Text<TVLLabel>(host, QStringLiteral("two"));
    auto rect = std::make_unique<TVLRect>(&host);
    files::TStreamWriteOptions write = WriteOptions(host);
    const QByteArray at303 = files::ObjectStreamBytes({{first.get(), second.get(), rect.get()}, {}}, write);
    write.Format.Version = 302;
    const QByteArray at302 = files::ObjectStreamBytes({{first.get(), second.get(), rect.get()}, {}}, write);
    EXPECT_EQ(at303.size() - 2 - at302.size(), 2); // the word, and one style byte per label
    files::TStreamReadOptions read = ReadOptions(host);
    read.Format.Version = 302;
    files::TStreamRead loaded = files::ReadObjectStream(at302, read);
    ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    ASSERT_EQ(loaded.Stream.Objects.size(), 3u);
    EXPECT_EQ(dynamic_cast<const TVLLabel&>(*loaded.Stream.Objects[1]).Caption, QStringLiteral("two"));
    EXPECT_EQ(loaded.Stream.Objects[2]->ObjectType(), otRect);
    EXPECT_EQ(dynamic_cast<const TVLLabel&>(*loaded.Stream.Objects[0]).VLFontStyle, vlfsNone);
}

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

// Unlike text labels, the data, folder-listing and track-list kinds keep a stored AutoSize; the
// data object shows its field name while no source is open.
TEST(Records, DataKindsKeepTheirStoredAutoSize) {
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
        if (const auto* data = dynamic_cast<const TVLData*>(text)) {
            EXPECT_EQ(data->DataField(), QStringLiteral("주소"));
            EXPECT_EQ(data->Caption, QStringLiteral("[주소]"));
        }
    }
}

TEST(Records, AbsurdFontSizesAreCut) {
    TestHost host;
    QByteArray stream = HexFixture("vlabel.hex");
    const qsizetype size = stream.size() - 10; // the size sits before the colour, style and VLFontStyle
    stream.replace(size, 4, QByteArray::fromHex("FFFFFF7F"));
    files::TStreamRead read = files::ReadObjectStream(stream, ReadOptions(host));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    EXPECT_LE(read.Stream.Objects[0]->Font().size(), 1638);
}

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
