// The dump tool end to end: every fixture as a file, the 2 x 2 design, a bad file, a wrong
// command line. Also the container writer against the design fixture.
#include "files/designcontainer.h"
#include "files/designfile.h"
#include "files/tests/calendarfixture.h"
#include "files/tests/streamtesting.h"
#include "objects/barcode.h"
#include "objects/barcodesymbology.h"
#include "objects/cddisc.h"
#include "objects/customword.h"
#include "objects/dataobjects.h"
#include "objects/factory.h"
#include "objects/fxlabel.h"
#include "objects/image.h"
#include "objects/table.h"
#include "objects/wordart.h"
#include "objects/zipbarcode.h"
#include "testsupport/waiting.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

using namespace filestest;

namespace {

using ToolRun = testsupport::ProgramRun;

// Runs the built oravix-dump program from the build's binary folder with the given arguments and
// returns its exit code, standard output and standard error, which every test here inspects.
ToolRun Dump(const QStringList& args) {
    return testsupport::RunProgram(QStringLiteral(ORAVIX_BIN_DIR "/oravix-dump"), args);
}

// Writes the bytes HexFixture gives for a fixture into the temporary folder under the chosen name
// and returns that path. The name matters because the tool picks the reader from it: the tests
// below read .dgo and .dgt names only as designs and other names as clips.
QString Materialise(const QTemporaryDir& dir, const QString& fixture, const QString& name) {
    const QString path = dir.filePath(name);
    WriteFile(path, HexFixture(fixture));
    return path;
}

TEST(DumpTool, PrintsEveryObjectFixtureAsAClipFile) {
    QTemporaryDir dir;
    // Lists every hex fixture in the test data folder. The loop below checks each one, so a new
    // object fixture is covered without changing this test.
    const QStringList fixtures = QDir(QStringLiteral(ORAVIX_TEST_DATA)).entryList({QStringLiteral("*.hex")});
    int clips = 0;
    for (const QString& fixture : fixtures) {
        // Design fixtures are not single-object clips. They are dumped under a design name in the
        // tests that follow.
        if (fixture.endsWith(QStringLiteral(".dgo.hex"))) continue;
        const ToolRun run =
            Dump({Materialise(dir, fixture, fixture.section('.', 0, 0) + QStringLiteral(".clp"))});
        // ASSERT stops at the first fixture the tool refuses. The message names that fixture and
        // repeats the tool's own error text.
        ASSERT_EQ(run.exitCode, 0) << fixture.toStdString() << ": " << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // Parsing and re-rendering must give the same bytes. QJsonObject keeps its keys sorted, so
        // this also holds the tool to sorted keys and to Qt's indented layout.
        EXPECT_EQ(run.out, QJsonDocument(json).toJson(QJsonDocument::Indented)) << fixture.toStdString();
        EXPECT_EQ(json["format"].toString(), QStringLiteral("clip"));
        const QJsonArray objects = json["content"]["objects"].toArray();
        ASSERT_EQ(objects.size(), 1) << fixture.toStdString();
        // All object fixtures share one placement, so a single expected left and width serves
        // every file.
        EXPECT_EQ(objects[0]["left"].toDouble(), 12.5); // relative to the label
        EXPECT_EQ(objects[0]["width"].toDouble(), 30.0);
        if (fixture == QStringLiteral("fxlabel.hex")) {
            // The expanded text is the token string with startNo 5 zero-padded to 3 digits, giving
            // "005" in place of {SERIALNO}.
            EXPECT_EQ(objects[0]["text"].toString(), QStringLiteral("No. 005")); // the caption, expanded
            EXPECT_EQ(objects[0]["tokenStr"].toString(), QStringLiteral("No. {SERIALNO}"));
            EXPECT_EQ(objects[0]["startNo"].toInt(), 5);
            EXPECT_EQ(objects[0]["digits"].toInt(), 3);
        }
        if (fixture == QStringLiteral("label.hex")) {
            EXPECT_EQ(objects[0]["text"].toString(), QStringLiteral("라벨 1"));
            EXPECT_EQ(objects[0]["font"]["name"].toString(), QStringLiteral("굴림"));
            EXPECT_EQ(objects[0]["font"]["size"].toInt(), 12);
        }
        ++clips;
    }
    // Guards against a listing that matches nothing. Without it the loop would run zero times and
    // the test would pass.
    EXPECT_GE(clips, 15);
}

TEST(DumpTool, PrintsTheSheetAndTheLabelsOfADesign) {
    QTemporaryDir dir;
    const ToolRun run =
        Dump({Materialise(dir, QStringLiteral("two_by_two.dgo.hex"), QStringLiteral("a.dgo"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    // The JSON is written as it goes, byte for byte as Qt writes the whole document.
    EXPECT_EQ(run.out, QJsonDocument(json).toJson(QJsonDocument::Indented));
    EXPECT_EQ(json["format"].toString(), QStringLiteral("container"));
    EXPECT_EQ(json["version"].toInt(), 303);
    EXPECT_EQ(json["designKind"].toInt(), 3);
    EXPECT_EQ(json["sheet"]["labelName"].toString(), QStringLiteral("7392"));
    EXPECT_EQ(json["sheet"]["labelRows"].toInt(), 2);
    EXPECT_EQ(json["sheet"]["sheetHeight"].toDouble(), 297.0);
    const QJsonArray labels = json["labels"].toArray();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]["label"].toInt(), 0);
    // Kinds are printed as the enum name followed by its number in parentheses.
    EXPECT_EQ(labels[0]["objects"][0]["kind"].toString(), QStringLiteral("otEllipse (5)"));
    EXPECT_EQ(labels[1]["label"].toInt(), 1);
    EXPECT_EQ(labels[1]["objects"][0]["kind"].toString(), QStringLiteral("otRect (4)"));
    EXPECT_EQ(labels[1]["objects"][0]["roundHeight"].toDouble(), 3.0);
}

TEST(DumpTool, ABadFileEndsWithAMessageAndExitCode1) {
    QTemporaryDir dir;
    const QByteArray design = HexFixture(QStringLiteral("two_by_two.dgo.hex"));
    // A separate copy is changed so the untouched design stays available for the first two cases.
    QByteArray wrongKind = design;
    // 65 + 1 + 351 + 8 + 77 + 8 + 2 adds up to byte 512, which is overwritten with kind 3.
    wrongKind[65 + 1 + 351 + 8 + 77 + 8 + 2] = 3; // label 1's rectangle becomes an arrow, never written
    // The first case drops the last 300 bytes of the design. Each case pairs bytes with a fragment
    // that must appear in standard error.
    const std::pair<QByteArray, const char*> cases[] = {
        {design.left(design.size() - 300), "no design block"},
        {design.left(300) + design.right(260), "does not fit"}, // the block cut short, the index kept
        {wrongKind, "label 1: the data ends inside"},           // 3 is passed over, the rest is no record
    };
    // Every case reuses the same bad.dgo path, overwriting the previous case's bytes.
    for (const auto& [bytes, message] : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.dgo"));
        WriteFile(path, bytes);
        const ToolRun run = Dump({path});
        EXPECT_EQ(run.exitCode, 1);
        // A refused file leaves standard output empty: no half-written JSON comes before the
        // error.
        EXPECT_TRUE(run.out.isEmpty());
        // Each error line begins with the program name, then the path as given, then ": ".
        EXPECT_TRUE(run.err.contains(QByteArray("oravix-dump: ") + path.toUtf8() + ": "))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
    }
    // A path that does not exist also ends with exit code 1.
    EXPECT_EQ(Dump({dir.filePath(QStringLiteral("missing.dgo"))}).exitCode, 1);
    const QString junk = dir.filePath(QStringLiteral("junk.clp"));
    // The text begins with the characters '2' and 'F', bytes 0x32 and 0x46, not the bytes 0x2F
    // 0x01. So this .clp file has no version word and is neither a design nor a clip.
    WriteFile(junk, "2F01 is text, not a stream");
    const ToolRun run = Dump({junk});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("디자인 파일도 클립 파일도 아닙니다")))
        << run.err.toStdString();
    // The tool takes exactly one path. No argument, or two, is a usage error with exit code 2,
    // apart from the code 1 used for bad files.
    EXPECT_EQ(Dump({}).exitCode, 2);
    EXPECT_EQ(Dump({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
}

// An output that takes nothing (closed, or a full device) ends with exit code 1 and the cause the
// system gave, never "unknown". The full device is a node of the test's own folder (root only).
TEST(DumpTool, AnOutputThatCannotBeWrittenIsToldWithItsCause) {
    QTemporaryDir dir;
    const QString design = Materialise(dir, QStringLiteral("two_by_two.dgo.hex"), QStringLiteral("d.dgo"));
    const QString tool = QStringLiteral(ORAVIX_BIN_DIR "/oravix-dump");
    // The script runs under bash -c, so "$0" is the tool and "$1" the design. The ">&-" closes
    // standard output before exec, so the tool starts with no descriptor 1 at all.
    std::vector<std::pair<QStringList, QString>> cases{
        {{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1\" >&-"), tool, design},
         QStringLiteral("닫힌 출력")}};
    const QString full = dir.filePath(QStringLiteral("full"));
    // mknod makes character device 1,7, the Linux full device, on which every write fails for lack
    // of space. Only root may create it, so for other users this case is left out and only the
    // closed-output case runs.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        cases.push_back(
            {{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1\" >\"$2\""), tool, design, full},
             QStringLiteral("디스크 공간이 부족합니다.")});
    for (const auto& [arguments, cause] : cases) {
        SCOPED_TRACE(cause.toStdString());
        // bash performs the redirection, so the tool itself receives a stream it cannot write to.
        const ToolRun run = testsupport::RunProgram(QStringLiteral("bash"), arguments);
        EXPECT_EQ(run.exitCode, 1);
        const QString errors = QString::fromUtf8(run.err);
        EXPECT_TRUE(errors.contains(QStringLiteral("출력을 쓰지 못했습니다: "))) << errors.toStdString();
        EXPECT_TRUE(errors.contains(cause)) << errors.toStdString();
        // The message must carry the system's cause and never the "unknown cause" wording.
        EXPECT_FALSE(errors.contains(QStringLiteral("원인을 알 수 없는"))) << errors.toStdString();
    }
}

// What is no file is refused at once, never opened the way that waits: a named pipe no one writes
// into (under a design's name and a clip's), a device that never ends.
TEST(DumpTool, APipeOrADeviceIsRefusedWithoutWaiting) {
    QTemporaryDir dir;
    // /dev/zero never reaches end of file, so reading it as a file would never finish.
    QStringList paths{QStringLiteral("/dev/zero")};
    // One pipe gets a design name and one a clip name, so both readers are checked.
    for (const char* name : {"pipe.dgo", "pipe.clp"}) {
        paths << dir.filePath(QString::fromLatin1(name));
        // Opening a FIFO for reading blocks until a writer appears. No one writes here, so a tool
        // that opened it the usual way would hang this test rather than fail it.
        ASSERT_EQ(::mkfifo(QFile::encodeName(paths.back()).constData(), 0600), 0);
    }
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const ToolRun run = Dump({path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        // Each path must be refused with the "not a regular file" message before any read.
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("일반 파일이 아닙니다")))
            << run.err.toStdString();
    }
}

TEST(DumpTool, DesignFileNamesAreReadAsDesignsOnlyAndAClipNeedsItsVersionWord) {
    QTemporaryDir dir;
    const QByteArray design = HexFixture(QStringLiteral("two_by_two.dgo.hex"));
    const QByteArray clip = HexFixture(QStringLiteral("rect.hex"));
    // Design names in either case, such as "CLIP.DGT", are read only as designs, so clip bytes
    // under them are refused. A name without an extension, like "one_byte", is read as a clip and
    // needs the two-byte version word. clip.mid(2) is the clip with that word removed.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"empty.dgo", {}, "not a design file of this maker"},
        {"empty.dgt", {}, "not a design file of this maker"},
        {"cut.dgo", design.left(20), "too short for a design file"},
        {"cut_in_block.dgo", design.left(600), "no design block"},
        {"clip.dgo", clip, "not a design file of this maker"},
        {"CLIP.DGT", clip, "not a design file of this maker"},
        {"empty.clp", {}, "개체 스트림의 버전 값으로 시작하지"},
        {"one_byte", clip.left(1), "개체 스트림의 버전 값으로 시작하지"},
        {"no_word.clp", clip.mid(2), "개체 스트림의 버전 값으로 시작하지"},
    };
    // Every case reuses the same folder, and each file is named after its case so the trace and
    // path agree.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteFile(path, c.bytes);
        const ToolRun run = Dump({path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // The version word alone is an empty clip.
    const QString word = dir.filePath(QStringLiteral("word.clp"));
    // Exactly the two bytes of the version word: a clip with no objects, which exits with 0.
    WriteFile(word, clip.left(2));
    const ToolRun run = Dump({word});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(run.out)["content"]["objects"].toArray().isEmpty());
}

TEST(DumpTool, TheContainerWriterGivesTheDesignFixtureBack) {
    QTemporaryDir dir;
    const QByteArray fixture = HexFixture(QStringLiteral("two_by_two.dgo.hex"));
    const QString path = Materialise(dir, QStringLiteral("two_by_two.dgo.hex"), QStringLiteral("a.dgo"));
    TestHost host;
    files::TDesignBlockReadOptions options;
    // The objects in the design are read with the same options the other stream tests use for this
    // host.
    options.Objects = ReadOptions(host);
    files::TDesignFileRead read = files::ReadDesignFile(path, options, {});
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    // Only the design kind, the header and the labels are passed on to the writer. Everything else
    // the writer emits must come from its own rules and from the version string given to it.
    files::TDesignBlockSource source;
    source.DesignKind = read.Block.DesignKind;
    source.Header = read.Block.Header;
    source.Labels = read.Block.Labels;
    QByteArray written;
    QBuffer buffer(&written);
    // The writer targets an in-memory QBuffer, so its output can be compared with the fixture byte
    // for byte.
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(files::WriteDesignContainer(buffer, QStringLiteral("7.0.0.1"), source));
    // A round trip: reading the fixture and writing it back must give its exact bytes.
    // FirstDifference reports where they part.
    EXPECT_EQ(written, fixture) << FirstDifference(written, fixture);
}

TEST(DumpTool, PrintsVersion6DesignsOfBothNumberings) {
    QTemporaryDir dir;
    // Both version 6 fixtures hold the same seven objects in this order.
    const QStringList kinds = {"otCDDisc (18)", "otLine (2)",        "otLine (2)", "otGradRect (14)",
                               "otTable (15)",  "otCustomWord (21)", "otLabel (0)"};
    // The fixtures version6_222.dgo.hex and version6_140.dgo.hex are written in turn under the
    // same name, the second overwriting the first.
    for (const int version : {222, 140}) {
        SCOPED_TRACE(version);
        const ToolRun run = Dump({Materialise(dir, QStringLiteral("version6_%1.dgo.hex").arg(version),
                                              QStringLiteral("six.dgo"))});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        EXPECT_EQ(json["format"].toString(), QStringLiteral("version 6"));
        EXPECT_EQ(json["version"].toInt(), version);
        // The sheet's labelGubun depends on the version: 222 is at least 150 and gives "CD", while
        // 140 gives "Labels".
        EXPECT_EQ(json["sheet"]["labelGubun"].toString(),
                  version >= 150 ? QStringLiteral("CD") : QStringLiteral("Labels"));
        const QJsonArray objects = json["content"]["objects"].toArray();
        ASSERT_EQ(objects.size(), kinds.size());
        for (qsizetype i = 0; i < kinds.size(); ++i) EXPECT_EQ(objects[i]["kind"].toString(), kinds[i]) << i;
        // One group record holding one pair, group 7 with parent 0. The last object carries group
        // id 7, as checked below.
        EXPECT_EQ(json["content"]["groups"], (QJsonArray{QJsonArray{QJsonArray{7, 0}}}));
        EXPECT_EQ(objects[0]["holeSize"].toDouble(), 41.0);
        EXPECT_EQ(objects[3]["startColor"].toString(), QStringLiteral("$00FF0000"));
        EXPECT_EQ(objects[3]["precision"].toInt(), 64);
        EXPECT_EQ(objects[4]["cols"][1]["size"].toDouble(), 50.0);
        EXPECT_EQ(objects[4]["rows"][1]["color"].toString(), QStringLiteral("$00E0E0E0"));
        EXPECT_EQ(objects[5]["text"].toString(), QStringLiteral("세로글"));
        EXPECT_EQ(objects[5]["angle"].toInt(), 270);
        EXPECT_EQ(objects[6]["text"].toString(), QStringLiteral("옛 디자인"));
        EXPECT_EQ(objects[6]["groupId"].toInt(), 7);
        // No unreadFrom key means the whole file was read, unlike the version 5 test below.
        EXPECT_FALSE(json.contains("unreadFrom"));
    }
}

// The calendar clip-art flag of a previous-generation design's labels, which their streams hold
// and today's layout does not, is printed as it was read.
TEST(DumpTool, PrintsTheCalendarClipArtOfVersion6Labels) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels.dgo"));
    // The bytes come from the calendar fixture helper rather than a hex file.
    WriteFile(path, Version6LabelsWithCalendarClipArt());
    const ToolRun run = Dump({path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray labels = QJsonDocument::fromJson(run.out).object()["labels"].toArray();
    ASSERT_EQ(labels.size(), 2);
    // Each of the two labels holds two objects: the first has the flag set and the second does
    // not.
    for (const QJsonValue label : labels) {
        const QJsonArray objects = label["objects"].toArray();
        ASSERT_EQ(objects.size(), 2) << run.out.toStdString();
        EXPECT_TRUE(objects[0]["calendarClipArt"].toBool());
        EXPECT_FALSE(objects[1]["calendarClipArt"].toBool());
    }
}

TEST(DumpTool, AVersion5DesignReadUpToAnUnknownRecordSaysWhere) {
    QTemporaryDir dir;
    QFile fixture(QStringLiteral(ORAVIX_TEST_DATA "/version5.dgn"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    // The offset where the appended bytes begin, which is where reading is expected to stop.
    const qint64 unknownAt = bytes.size();
    // Appends five 32-bit integers in the machine's byte order, 20 bytes in all. The tool reports
    // the last one as "record kind 77".
    for (const std::int32_t v : {100, 100, 200, 200, 77}) bytes.append(reinterpret_cast<const char*>(&v), 4);
    const QString path = dir.filePath(QStringLiteral("five.dgn"));
    WriteFile(path, bytes);
    const ToolRun run = Dump({path});
    // Stopping at an unknown record still counts as success: exit code 0, the offset in
    // unreadFrom, and a note on standard error.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(run.out, QJsonDocument(json).toJson(QJsonDocument::Indented));
    EXPECT_EQ(json["unreadFrom"].toInteger(), unknownAt);
    // Both objects before the appended bytes are still printed.
    EXPECT_EQ(json["content"]["objects"].toArray().size(), 2);
    EXPECT_TRUE(run.err.contains("record kind 77")) << run.err.toStdString();
}

// Builds the JSON the dump prints for a font, for comparison with SetFont's values.
QJsonObject Font(const char* name, int size, const char* color, int style) {
    return {{"name", QString::fromUtf8(name)}, {"size", size}, {"color", color}, {"style", style}};
}

// Takes the label's current font and changes four fields on it, so every other font field keeps
// its value when the font is set back.
void SetFont(TVLCustomLabel& label, const char* name, int size, platform::TColor color, int style) {
    platform::GdiFont font = label.Font();
    font.name = QString::fromUtf8(name);
    font.setSize(size);
    font.color = color;
    font.style = static_cast<std::uint8_t>(style);
    label.SetFont(font);
}

// Each kind's own fields, set away from their defaults, saved as a clip and dumped: what the JSON
// shows is what the file holds.
TEST(DumpTool, PrintsEveryFieldEachKindAdds) {
    QByteArray jpeg;
    {
        // A 16 by 8 blue image encoded as JPEG gives real picture bytes for the image case.
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPEG"));
    }
    // Each case gives a kind, a setter that moves its own fields away from their defaults, and the
    // subset of JSON keys those fields must produce.
    const struct {
        TObjectType kind;
        std::function<void(TVLGraphic&)> set;
        QJsonObject expected;
    } cases[] = {
        {otLabel,
         [](TVLGraphic& o) {
             auto& label = static_cast<TVLCustomLabel&>(o);
             label.Caption = QStringLiteral("글자 하나");
             // Colours print as "$" and eight hex digits, zero-padded: 0x0000FF becomes
             // "$000000FF", and the label colour 0x00FF00 becomes "$0000FF00".
             SetFont(label, "돋움", 15, 0x0000FF, platform::fsBold);
             label.Alignment = taCenter;
             label.Layout = tlBottom;
             label.WordWrap = true;
             label.WordWrapGubun = true;
             label.WordWrapBase = 3;
             label.RowDist = 1.25L;
             label.Transparent = true;
             label.Color = 0x00FF00;
             label.VLFontStyle = vlfsShade;
         },
         {{"text", "글자 하나"},
          {"font", Font("돋움", 15, "$000000FF", platform::fsBold)},
          {"alignment", taCenter},
          {"layout", tlBottom},
          {"wordWrap", true},
          {"wordWrapGubun", true},
          {"wordWrapBase", 3},
          {"rowDist", 1.25},
          {"transparent", true},
          {"color", "$0000FF00"},
          {"vlFontStyle", vlfsShade}}},
        {otWordArt,
         [](TVLGraphic& o) {
             auto& art = static_cast<TVLWordArt&>(o);
             art.Caption = QStringLiteral("휘는 글");
             art.WordartType = wtArc;
             art.Angle = 40;
             art.RotateAngle = 10;
             art.ArcDirection = adCCW;
             art.ShowGuide = true;
             art.ShowShadow = true;
             art.ShadowColor = 0x112233;
             art.ShadowAngle = 200;
             art.ShadowDistance = 2.5L;
             art.Shadow3D = true;
             art.Shadow3DColor = 0x445566;
             art.Total3DStep = 40;
         },
         {{"text", "휘는 글"},
          {"wordartType", wtArc},
          {"angle", 40},
          {"rotateAngle", 10},
          {"arcDirection", adCCW},
          {"showGuide", true},
          {"shadow", QJsonObject{{"show", true}, {"color", "$00112233"}, {"angle", 200}, {"distance", 2.5}}},
          {"shadow3D", QJsonObject{{"show", true}, {"color", "$00445566"}, {"steps", 40}}}}},
        {otCustomWord,
         [](TVLGraphic& o) {
             auto& word = static_cast<TVLCustomWord&>(o);
             word.Caption = QStringLiteral("세로");
             word.CustomWordType = ctArc;
             word.Angle = 90;
             word.RotateAngle = 45;
             word.CWArcDirection = cadCCW;
             word.ShowGuide = false;
             word.VLFontStyle = vlfsOutLine;
         },
         {{"text", "세로"},
          {"customWordType", ctArc},
          {"angle", 90},
          {"rotateAngle", 45},
          {"arcDirection", cadCCW},
          {"showGuide", false},
          {"vlFontStyle", vlfsOutLine}}},
        {otBarcode,
         [](TVLGraphic& o) {
             auto& b = static_cast<TVLBarcode&>(o);
             b.DataGubun = dgSerial;
             b.SetDataField(QStringLiteral("번호"));
             // The barcode type is stored as an index into the list of type names. The dump maps
             // that index back, so "Code 128" is printed as the name.
             b.TypBarCode = static_cast<int>(objects::BarcodeTypeNames().indexOf(QStringLiteral("Code 128")));
             b.BarcodeText = QStringLiteral("ABC-123");
             b.ShowLabels = true;
             b.Transparent = true;
             b.BackgroundColor = 0xEEEEEE;
             b.LinesColor = 0x000080;
             b.BarcodeFont.name = QStringLiteral("Arial");
             b.BarcodeFont.setSize(9);
             b.StartNo = 5;
             b.EndNo = 50;
             b.StepNo = 5;
             b.Prefix = QStringLiteral("P-");
             b.Suffix = QStringLiteral("-S");
             b.NumberWidth = 4;
             b.PaddingZero = true;
             b.Angle = 90;
             b.StartStopLines = false;
         },
         {{"dataGubun", dgSerial},
          {"dataField", "번호"},
          {"typeName", "Code 128"},
          {"barcodeText", "ABC-123"},
          {"showLabels", true},
          {"transparent", true},
          {"backgroundColor", "$00EEEEEE"},
          {"linesColor", "$00000080"},
          {"startNo", 5},
          {"endNo", 50},
          {"stepNo", 5},
          {"prefix", "P-"},
          {"suffix", "-S"},
          {"numberWidth", 4},
          {"paddingZero", true},
          {"angle", 90},
          {"startStopLines", false}}},
        {otZipBarcode,
         [](TVLGraphic& o) {
             auto& z = static_cast<TVLZipBarcode&>(o);
             z.DataGubun = dgField;
             z.DataField = QStringLiteral("우편번호");
             // The zip code is given with a hyphen and printed as "135081", so the hyphen does not
             // reach the file's value.
             z.SetZipCode(QStringLiteral("135-081"));
             z.Transparent = true;
             z.BackColor = 0x00FFFF;
             z.BarColor = 0x800000;
         },
         {{"dataGubun", dgField},
          {"dataField", "우편번호"},
          {"zipCode", "135081"},
          {"transparent", true},
          {"backColor", "$0000FFFF"},
          {"barColor", "$00800000"}}},
        {otTable,
         [](TVLGraphic& o) {
             TVLTableList& list = static_cast<TVLTable&>(o).TableList();
             // Two rows and one column. Only row 1 and column 0 are set, with braces in the order
             // fixed, size, transparent, colour. Row 0 keeps its defaults: not fixed, size 0,
             // transparent, white.
             list.SetRowCount(2);
             list.SetColCount(1);
             list.Row(1) = {true, 7.5L, false, 0x00AA00};
             list.Col(0) = {true, 12.25L, false, 0x0000AA};
         },
         {{"rows",
           QJsonArray{
               QJsonObject{{"fixed", false}, {"size", 0}, {"transparent", true}, {"color", "$00FFFFFF"}},
               QJsonObject{{"fixed", true}, {"size", 7.5}, {"transparent", false}, {"color", "$0000AA00"}}}},
          {"cols", QJsonArray{QJsonObject{
                       {"fixed", true}, {"size", 12.25}, {"transparent", false}, {"color", "$000000AA"}}}}}},
        {otImage,
         [&jpeg](TVLGraphic& o) {
             auto& image = static_cast<TVLImage&>(o);
             // The four numbers and two flags are the stored JPEG options, matched one for one by
             // the "jpeg" object expected below. "bytes" must equal the encoded size.
             image.SetPicture(TVLPicture::FromStored(kPictureJpeg, jpeg, {1, 2, true, 1, true}));
             image.FitMode = 0;
             image.SetKind(true, false);
         },
         {{"fitMode", 0},
          {"clipArt", true},
          {"picture", QJsonObject{{"kind", "jpeg"},
                                  {"bytes", jpeg.size()},
                                  {"decoded", true},
                                  {"width", 4},
                                  {"height", 2},
                                  {"jpeg", QJsonObject{{"pixelFormat", 1},
                                                       {"scale", 2},
                                                       {"grayscale", true},
                                                       {"performance", 1},
                                                       {"progressiveDisplay", true}}}}}}},
        {otFxLabel,
         [](TVLGraphic& o) {
             auto& fx = static_cast<TVLFxLabel&>(o);
             fx.TokenStr = QStringLiteral("No. {SERIALNO}");
             // With startNo 7 and four digits, the expanded text becomes "No. 0007".
             fx.StartNo = 7;
             fx.EndNo = 99;
             fx.StepNo = 2;
             fx.Digits = 4;
             fx.SpareFlag = 1;
         },
         {{"tokenStr", "No. {SERIALNO}"},
          {"text", "No. 0007"},
          {"startNo", 7},
          {"endNo", 99},
          {"stepNo", 2},
          {"spareInt", 4},
          {"digits", 4},
          {"spareFlag", 1}}},
        {otData,
         [](TVLGraphic& o) { static_cast<TVLData&>(o).SetDataField(QStringLiteral("이름")); },
         {{"dataField", "이름"}}},
        {otDF,
         [](TVLGraphic& o) {
             // The caption keeps its carriage return, line feed and leading spaces exactly as set.
             static_cast<TVLCustomLabel&>(o).Caption = QStringLiteral("사진\r\n  여름.jpg");
         },
         {{"text", "사진\r\n  여름.jpg"}}},
        {otAutoCD,
         [](TVLGraphic& o) { static_cast<TVLCustomLabel&>(o).Caption = QStringLiteral("1. 첫 곡"); },
         {{"text", "1. 첫 곡"}}},
        {otCDDisc,
         [](TVLGraphic& o) {
             auto& disc = static_cast<TVLCDDisc&>(o);
             disc.SetCDStyle(cdHRoundRect);
             disc.SetCDRWidth(3.5L);
             disc.SetCDRHeight(4.5L);
             disc.SetHoleSize(22.0L);
         },
         {{"cdStyle", cdHRoundRect}, {"cdRWidth", 3.5}, {"cdRHeight", 4.5}, {"holeSize", 22}}},
    };
    QTemporaryDir dir;
    TestHost host;
    for (const auto& c : cases) {
        // The trace names the kind, so a failure says which case it came from.
        SCOPED_TRACE(files::ObjectKindName(c.kind).toStdString());
        // The factory builds the object for the kind around the test host. A null pointer fails
        // this case before any use.
        std::unique_ptr<TVLGraphic> object = objects::CreateGraphic(c.kind, &host);
        ASSERT_NE(object, nullptr);
        // The bounds are set relative to the host label's corner before the case's own fields are
        // set.
        object->SetObjectBounds(host.label.Left + 1, host.label.Top + 2, 60, 30);
        c.set(*object);
        QString error;
        // One object and no group records are saved as clip bytes. An empty result comes with the
        // error text.
        const QByteArray clip = files::ObjectStreamBytes({{object.get()}, {}}, WriteOptions(host), &error);
        ASSERT_FALSE(clip.isEmpty()) << error.toStdString();
        // Each clip is named by its kind number, for example "kind21.clp", so the cases never
        // share a file.
        const QString path = dir.filePath(QStringLiteral("kind%1.clp").arg(c.kind));
        WriteFile(path, clip);
        const ToolRun run = Dump({path});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out)["content"]["objects"][0].toObject();
        // Only the keys a case lists are compared. Fields common to all kinds may print anything
        // without failing these cases.
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(json[it.key()], it.value())
                << it.key().toStdString() << ": " << QJsonDocument(json).toJson().toStdString();
    }
}

} // namespace
