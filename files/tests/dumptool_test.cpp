// The dump tool end to end: every fixture as a file, the 2 x 2 design, a bad file, a wrong
// command line. Also the container writer against the design fixture.
#include "files/designcontainer.h"
#include "files/designfile.h"
#include "files/tests/streamtesting.h"
#include "testsupport/waiting.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace filestest;

namespace {

using ToolRun = testsupport::ProgramRun;

ToolRun Dump(const QStringList& args) {
    return testsupport::RunProgram(QStringLiteral(ORAVIX_BIN_DIR "/oravix-dump"), args);
}

QString Materialise(const QTemporaryDir& dir, const QString& fixture, const QString& name) {
    const QString path = dir.filePath(name);
    WriteFile(path, HexFixture(fixture));
    return path;
}

TEST(DumpTool, PrintsEveryObjectFixtureAsAClipFile) {
    QTemporaryDir dir;
    const QStringList fixtures = QDir(QStringLiteral(ORAVIX_TEST_DATA)).entryList({QStringLiteral("*.hex")});
    int clips = 0;
    for (const QString& fixture : fixtures) {
        if (fixture.endsWith(QStringLiteral(".dgo.hex"))) continue;
        const ToolRun run =
            Dump({Materialise(dir, fixture, fixture.section('.', 0, 0) + QStringLiteral(".clp"))});
        ASSERT_EQ(run.exitCode, 0) << fixture.toStdString() << ": " << run.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        EXPECT_EQ(run.out, QJsonDocument(json).toJson(QJsonDocument::Indented)) << fixture.toStdString();
        EXPECT_EQ(json["format"].toString(), QStringLiteral("clip"));
        const QJsonArray objects = json["content"]["objects"].toArray();
        ASSERT_EQ(objects.size(), 1) << fixture.toStdString();
        EXPECT_EQ(objects[0]["left"].toDouble(), 12.5); // relative to the label
        EXPECT_EQ(objects[0]["width"].toDouble(), 30.0);
        if (fixture == QStringLiteral("fxlabel.hex")) {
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
    EXPECT_EQ(labels[0]["objects"][0]["kind"].toString(), QStringLiteral("otEllipse (5)"));
    EXPECT_EQ(labels[1]["label"].toInt(), 1);
    EXPECT_EQ(labels[1]["objects"][0]["kind"].toString(), QStringLiteral("otRect (4)"));
    EXPECT_EQ(labels[1]["objects"][0]["roundHeight"].toDouble(), 3.0);
}

TEST(DumpTool, ABadFileEndsWithAMessageAndExitCode1) {
    QTemporaryDir dir;
    const QByteArray design = HexFixture(QStringLiteral("two_by_two.dgo.hex"));
    QByteArray wrongKind = design;
    wrongKind[65 + 1 + 351 + 8 + 77 + 8 + 2] = 3; // label 1's rectangle becomes an arrow, never written
    const std::pair<QByteArray, const char*> cases[] = {
        {design.left(design.size() - 300), "no design block"},
        {design.left(300) + design.right(260), "does not fit"}, // the block cut short, the index kept
        {wrongKind, "label 1: otArrow (3)"},
    };
    for (const auto& [bytes, message] : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.dgo"));
        WriteFile(path, bytes);
        const ToolRun run = Dump({path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QByteArray("oravix-dump: ") + path.toUtf8() + ": "))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
    }
    EXPECT_EQ(Dump({dir.filePath(QStringLiteral("missing.dgo"))}).exitCode, 1);
    const QString junk = dir.filePath(QStringLiteral("junk.clp"));
    WriteFile(junk, "2F01 is text, not a stream");
    const ToolRun run = Dump({junk});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("neither a design file nor a clip file")) << run.err.toStdString();
    EXPECT_EQ(Dump({}).exitCode, 2);
    EXPECT_EQ(Dump({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
}

TEST(DumpTool, DesignFileNamesAreReadAsDesignsOnlyAndAClipNeedsItsVersionWord) {
    QTemporaryDir dir;
    const QByteArray design = HexFixture(QStringLiteral("two_by_two.dgo.hex"));
    const QByteArray clip = HexFixture(QStringLiteral("rect.hex"));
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
        {"empty.clp", {}, "does not start with the version word"},
        {"one_byte", clip.left(1), "does not start with the version word"},
        {"no_word.clp", clip.mid(2), "does not start with the version word"},
    };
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
    options.Objects = ReadOptions(host);
    files::TDesignFileRead read = files::ReadDesignFile(path, options, {});
    ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
    files::TDesignBlockSource source;
    source.DesignKind = read.Block.DesignKind;
    source.Header = read.Block.Header;
    source.Labels = read.Block.Labels;
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(files::WriteDesignContainer(buffer, QStringLiteral("7.0.0.1"), source));
    EXPECT_EQ(written, fixture) << FirstDifference(written, fixture);
}

} // namespace
