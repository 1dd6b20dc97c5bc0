// oravix-render end to end: a small per-label design file rendered to PNG and checked at a few
// points, the options that change what prints, and the refusals with their exit codes.
#include "common/datafolders.h"
#include "files/tests/streamtesting.h"
#include "labelprintfixture.h"
#include "objects/barcode.h"
#include "objects/factory.h"
#include "objects/fxlabel.h"
#include "objects/image.h"
#include "objects/textlabel.h"
#include "platform/registry.h"
#include "testsupport/largepictures.h"
#include "testsupport/renderdesignfile.h"
#include "testsupport/scopedenv.h"
#include "testsupport/smallfilesystem.h"
#include "testsupport/waiting.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

using testsupport::TRenderDesignLabel;
using testsupport::WriteRenderDesign;

namespace {

const QString kFixture = QStringLiteral(ORAVIX_TEST_DATA "/render_2x8.dgo");
constexpr int kDpi = 50;

TVLSheetInfo FixtureSheet() {
    TVLSheetInfo s = Sheet2x8();
    s.LabelName = QStringLiteral("RENDER2X8");
    s.LabelDescription = QStringLiteral("render test");
    return s;
}

std::unique_ptr<TVLGraphic> Filled(TObjectType kind, platform::TColor color, long double left,
                                   long double top, long double width, long double height) {
    std::unique_ptr<TVLGraphic> o = objects::CreateGraphic(kind, nullptr);
    o->SetObjectBounds(left, top, width, height);
    o->SetBrush({color, platform::bsSolid});
    o->SetPen({color, platform::psSolid, pmCopy, 1});
    return o;
}

// Regenerates the fixture: run with --gtest_also_run_disabled_tests --gtest_filter='*WriteFixture'.
TEST(RenderTool, DISABLED_WriteFixture) {
    std::vector<testsupport::TRenderDesignLabel> labels(3);
    labels[0].Label = 0; // a red mark on every label
    labels[0].Objects.push_back(Filled(otRect, platform::clRed, 1, 1, 10, 5));
    labels[0].Objects.back()->LayerTag = 1;
    labels[1].Label = 2; // a blue ellipse on label 2
    labels[1].Objects.push_back(Filled(otEllipse, platform::clBlue, 20, 5, 20, 10));
    labels[2].Label = 5; // a green bar on label 5 that runs 12.5 mm past its right edge
    labels[2].Objects.push_back(Filled(otRect, platform::clLime, 90, 10, 20, 10));
    for (std::size_t i = 1; i < labels.size(); ++i) labels[i].Objects.back()->LayerTag = 10001;
    ASSERT_TRUE(testsupport::WriteRenderDesign(kFixture, FixtureSheet(), labels));
}

struct RunResult {
    int exitCode = -1;
    QString errors;
};

RunResult RunTool(const QStringList& arguments) {
    const testsupport::ProgramRun run = testsupport::RunProgram(
        QCoreApplication::applicationDirPath() + QStringLiteral("/oravix-render"), arguments);
    EXPECT_TRUE(run.finished) << "oravix-render did not finish";
    return {run.exitCode, QString::fromLocal8Bit(run.err)};
}

// Runs a command-line reader on a file and gives its standard output.
QString ReadWith(const QString& program, const QStringList& arguments) {
    const testsupport::ProgramRun reader = testsupport::RunProgram(program, arguments);
    EXPECT_TRUE(reader.finished) << program.toStdString() << " did not finish";
    EXPECT_EQ(reader.exitCode, 0) << reader.err.toStdString();
    return QString::fromUtf8(reader.out);
}

// The pixel colour at (x, y) mm from label n's corner.
QRgb At(const QImage& page, int label, long double x, long double y) {
    const long double left = 5 + ((label - 1) % 2) * 100.0L + x;
    const long double top = 12 + ((label - 1) / 2) * 34.25L + y;
    return page.pixel(static_cast<int>(left * kDpi / 25.4L), static_cast<int>(top * kDpi / 25.4L)) & 0xFFFFFF;
}

constexpr QRgb kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

class RenderToolTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Output(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QImage RenderPng(const QStringList& options, const QString& design = kFixture) {
        const QString png = Output("page.png");
        const RunResult run =
            RunTool(options + QStringList{design, png, QStringLiteral("--dpi"), QString::number(kDpi)});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return QImage(png);
    }
};

TEST_F(RenderToolTest, RendersEveryLabelOfTheFixture) {
    const QImage page = RenderPng({});
    ASSERT_EQ(page.size(), QSize(413, 585)); // A4 at 50 dpi
    EXPECT_EQ(At(page, 1, 6, 3.5L), kRed);
    EXPECT_EQ(At(page, 3, 6, 3.5L), kRed); // the common layer prints on labels without a design
    EXPECT_EQ(At(page, 16, 6, 3.5L), kRed);
    EXPECT_EQ(At(page, 2, 30, 10), kBlue);
    EXPECT_EQ(At(page, 1, 30, 10), kWhite);
    EXPECT_EQ(At(page, 5, 95, 15), kGreen);
    EXPECT_EQ(At(page, 5, 98.75L, 15), kWhite); // past the label's edge, cut off
    EXPECT_EQ(At(page, 6, 3, 15), kWhite);
}

TEST_F(RenderToolTest, OptionsChangeWhatPrints) {
    const QImage unclipped = RenderPng({QStringLiteral("--clip"), QStringLiteral("none")});
    EXPECT_EQ(At(unclipped, 5, 98.75L, 15), kGreen);
    EXPECT_EQ(At(unclipped, 6, 3, 15), kGreen);

    const QImage noCommon = RenderPng({QStringLiteral("--no-common-layer")});
    EXPECT_EQ(At(noCommon, 2, 6, 3.5L), kWhite);
    EXPECT_EQ(At(noCommon, 3, 6, 3.5L), kWhite);
    EXPECT_EQ(At(noCommon, 2, 30, 10), kBlue);

    // Printer offsets move everything by 5 mm right and 10 mm down.
    const QImage moved = RenderPng({QStringLiteral("--offsets"), QStringLiteral("5,10")});
    EXPECT_EQ(At(moved, 2, 35, 20), kBlue);
    EXPECT_EQ(At(moved, 2, 30, 5), kWhite);

    const QString pdf = Output("sheet.pdf");
    const RunResult run = RunTool({kFixture, pdf, QStringLiteral("--copies"), QStringLiteral("3")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);
}

// The cut lines print in the outline colour the user set in the program, or in the colour given.
TEST_F(RenderToolTest, CutLinesTakeTheProgramsOutlineColour) {
    const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR", QFile::encodeName(dir.filePath("settings")));
    // The colours of the pixels across label 1's left edge, 10 mm down.
    const auto edgeColours = [](const QImage& page) {
        std::set<QRgb> colours;
        for (long double x = -1; x <= 1; x += 0.1L) colours.insert(At(page, 1, x, 10));
        colours.erase(kWhite);
        return colours;
    };
    const QStringList cut{QStringLiteral("--cut-lines")};
    EXPECT_TRUE(edgeColours(RenderPng({})).empty());
    EXPECT_EQ(edgeColours(RenderPng(cut)), std::set<QRgb>{0xC0C0C0}); // the program's default, silver
    {
        platform::Registry registry(platform::Hive::kCurrentUser);
        ASSERT_TRUE(registry.openKey(common::kSettingsKey, true));
        ASSERT_TRUE(registry.writeInteger(QStringLiteral("LabelOutline_Color"), int(platform::clRed)));
    }
    EXPECT_EQ(edgeColours(RenderPng(cut)), std::set<QRgb>{kRed});
    EXPECT_EQ(edgeColours(RenderPng(
                  cut + QStringList{QStringLiteral("--cut-line-color"), QStringLiteral("#00ff00")})),
              std::set<QRgb>{kGreen});
    const RunResult bad =
        RunTool({kFixture, Output("a.png"), QStringLiteral("--cut-line-color"), QStringLiteral("red")});
    EXPECT_EQ(bad.exitCode, 2);
}

TEST_F(RenderToolTest, LandscapeDesignLiesTurnedOnALandscapePage) {
    std::vector<testsupport::TRenderDesignLabel> labels(1);
    labels[0].Objects.push_back(Filled(otRect, platform::clRed, 1, 1, 10, 5));
    const QString design = Output("landscape.dgo");
    ASSERT_TRUE(testsupport::WriteRenderDesign(design, FixtureSheet(), labels, 1));
    const QImage page = RenderPng({}, design);
    ASSERT_EQ(page.size(), QSize(585, 413));
    // Label n's turned corner: x = 12 + row x 34.25, y = 210 - (5 + col x 100 + 97.5).
    const auto at = [&](long double x, long double y) {
        return page.pixel(static_cast<int>(x * kDpi / 25.4L), static_cast<int>(y * kDpi / 25.4L)) & 0xFFFFFF;
    };
    EXPECT_EQ(at(12 + 6, 107.5L + 3.5L), kRed);            // label 1
    EXPECT_EQ(at(12 + 6, 7.5L + 3.5L), kRed);              // label 2
    EXPECT_EQ(at(46.25L + 6, 107.5L + 3.5L), kRed);        // label 3
    EXPECT_EQ(at(12 + 7 * 34.25L + 6, 7.5L + 3.5L), kRed); // label 16
    EXPECT_EQ(at(11, 15.5L), kWhite);
}

TEST_F(RenderToolTest, BadInputGivesAMessageAndAnExitCode) {
    QFile junk(Output("junk.dgo"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("Velmora Lumo Craft 7 Design File              \r\n\x2f\x01garbage");
    junk.close();
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{Output("missing.dgo"), Output("a.png")}, 1},
        {{junk.fileName(), Output("a.png")}, 1},
        {{kFixture, dir.filePath(QStringLiteral("no/such/folder/a.png"))}, 1},
        {{kFixture}, 2},
        {{kFixture, Output("a.png"), QStringLiteral("--dpi"), QStringLiteral("0")}, 2},
        {{kFixture, Output("a.png"), QStringLiteral("--clip"), QStringLiteral("sideways")}, 2},
        {{kFixture, Output("a.pdf"), QStringLiteral("--copies"), QStringLiteral("0")}, 2},
        {{kFixture, Output("a.pdf"), QStringLiteral("--copies"), QStringLiteral("100001")}, 2},
        // Offsets beyond the printer-offset window's own bounds, or no numbers at all.
        {{kFixture, Output("a.pdf"), QStringLiteral("--offsets"), QStringLiteral("nan,0")}, 2},
        {{kFixture, Output("a.pdf"), QStringLiteral("--offsets"), QStringLiteral("0,inf")}, 2},
        {{kFixture, Output("a.pdf"), QStringLiteral("--offsets"), QStringLiteral("-inf,0")}, 2},
        {{kFixture, Output("a.pdf"), QStringLiteral("--offsets"), QStringLiteral("1e9,0")}, 2},
        {{kFixture, Output("a.pdf"), QStringLiteral("--offsets"), QStringLiteral("0,500.1")}, 2},
        {{kFixture, Output("a.pdf"), QStringLiteral("--offsets"), QStringLiteral("1,2,3")}, 2},
    };
    for (const auto& c : cases) {
        const RunResult run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("oravix-render: "))) << run.errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Output("a.pdf")));
    // The bounds themselves are offsets.
    const RunResult bounds =
        RunTool({kFixture, Output("b.pdf"), QStringLiteral("--offsets"), QStringLiteral("-500,500")});
    EXPECT_EQ(bounds.exitCode, 0) << bounds.errors.toStdString();
}

// A barcode its type cannot hold prints as a crossed-out frame: the page is written, but the tool
// names the barcode, where it lies and why, and fails; a barcode that fits is no failure.
TEST_F(RenderToolTest, ABarcodeItsTypeCannotHoldIsNamedAndFails) {
    const auto design = [this](const char* name, const char* text) {
        std::vector<TRenderDesignLabel> labels(1);
        labels[0].Label = 1;
        auto barcode = std::make_unique<TVLBarcode>(nullptr);
        barcode->SetObjectBounds(2, 3, 40, 20);
        barcode->TypBarCode = objects::kEan13Type;
        barcode->BarcodeText = QString::fromLatin1(text);
        barcode->LayerTag = 10001;
        labels[0].Objects.push_back(std::move(barcode));
        const QString path = Output(name);
        EXPECT_TRUE(WriteRenderDesign(path, FixtureSheet(), labels));
        return path;
    };
    const RunResult bad = RunTool({design("letters.dgo", "ABCDEFGHIJKL"), Output("letters.pdf")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(QFile::exists(Output("letters.pdf")));
    const QStringList lines = bad.errors.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << bad.errors.toStdString();
    EXPECT_TRUE(
        lines[0].contains(QStringLiteral("page 1: the object at 7.00 mm, 15.00 mm (40.00 x 20.00 mm) is not "
                                         "drawn: 바코드 \"ABCDEFGHIJKL\"")))
        << bad.errors.toStdString();

    const RunResult good = RunTool({design("digits.dgo", "9771210107001"), Output("digits.pdf")});
    EXPECT_EQ(good.exitCode, 0) << good.errors.toStdString();
    EXPECT_TRUE(good.errors.isEmpty()) << good.errors.toStdString();
}

// An output onto a full or a read-only disk: exit code 1, a message naming the file and the cause in
// Korean, and no file left behind (a PDF of 0 bytes was once a success).
TEST_F(RenderToolTest, AnOutputThatWasNotWrittenFailsAndLeavesNoFile) {
    const struct {
        bool ReadOnly;
        const char* Cause;
    } disks[] = {{false, "디스크 공간이 부족합니다."}, {true, "읽기 전용 디스크에는 쓸 수 없습니다."}};
    for (const auto& d : disks) {
        for (const char* name : {"labels.pdf", "labels.png"}) {
            SCOPED_TRACE(testing::Message() << name << (d.ReadOnly ? ", read-only" : ", full"));
            const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0755");
            if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
            ASSERT_TRUE(d.ReadOnly ? disk.RemountReadOnly() : disk.FillBlocks());
            const QStringList before = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden);
            const QString output = QDir(disk.Path()).filePath(QString::fromLatin1(name));
            const RunResult run = RunTool({kFixture, output});
            EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains(
                QStringLiteral("다음 파일을 쓸 수 없습니다: %1\n%2").arg(output, QString::fromUtf8(d.Cause))))
                << run.errors.toStdString();
            EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden), before);
        }
    }
    // With room, the same outputs are written.
    for (const char* name : {"labels.pdf", "labels.png"}) {
        const RunResult run = RunTool({kFixture, Output(name)});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_GT(QFileInfo(Output(name)).size(), 0) << name;
    }
}

// The output goes only onto a file or a new name: a device node of the test's own, a named pipe, a
// folder or a link to the pipe is refused with exit code 1 and its cause, and stays what it was.
TEST_F(RenderToolTest, AnOutputThatIsNoFileIsRefusedAndStays) {
    const QString pipe = Output("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = Output("folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString link = Output("link.pdf");
    ASSERT_TRUE(QFile::link(pipe, link));
    std::vector<std::pair<QString, QString>> cases{{pipe, QStringLiteral("일반 파일이 아닙니다")},
                                                   {folder, QStringLiteral("파일이 아니라 폴더입니다.")},
                                                   {link, QStringLiteral("일반 파일이 아닙니다")}};
    const QString device = Output("device.pdf");
    // Device nodes need root; this one has the null device's numbers and lives in the test's folder.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.emplace_back(device, QStringLiteral("일반 파일이 아닙니다"));
    const QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const auto& [output, cause] : cases) {
        SCOPED_TRACE(output.toStdString());
        const RunResult run = RunTool({kFixture, output});
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(
            run.errors.contains(QStringLiteral("다음 파일을 쓸 수 없습니다: %1\n%2").arg(output, cause)))
            << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo(output).isFile());
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
}

// The design is never its own output: by name, through a link or a second name of the file, the
// run is refused as a wrong command line and the design keeps its bytes; another name renders.
TEST_F(RenderToolTest, TheOutputIsNeverTheDesignItReads) {
    const QString design = Output("d.dgo");
    ASSERT_TRUE(QFile::copy(kFixture, design));
    const QString link = Output("link.dgo");
    ASSERT_TRUE(QFile::link(design, link));
    const QString second = Output("second name.png");
    ASSERT_EQ(::link(QFile::encodeName(design).constData(), QFile::encodeName(second).constData()), 0);
    QFile file(design);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    for (const QStringList& arguments :
         {QStringList{design, design}, QStringList{design, link}, QStringList{link, design},
          QStringList{design, second}, QStringList{design, Output("./d.dgo")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const RunResult run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("읽는 디자인 파일과 같은 파일입니다")))
            << run.errors.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        file.close();
    }
    EXPECT_EQ(RunTool({link, Output("d.pdf")}).exitCode, 0);
    EXPECT_GT(QFileInfo(Output("d.pdf")).size(), 0);
}

// The tool speaks Korean: its help, its refusals of a command line and of an option Qt knows
// nothing of hold no English sentence.
TEST_F(RenderToolTest, TheToolSpeaksKorean) {
    const testsupport::ProgramRun help =
        testsupport::RunProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/oravix-render"),
                                {QStringLiteral("--help")});
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.exitCode, 0);
    // Three English words in a row would be a sentence; option names and values stand alone.
    const QRegularExpression english(QStringLiteral("[A-Za-z]{2,} [A-Za-z]{2,} [A-Za-z]{2,}"));
    const QString helpText = QString::fromUtf8(help.out);
    EXPECT_TRUE(helpText.startsWith(QStringLiteral("사용법: oravix-render"))) << helpText.toStdString();
    EXPECT_FALSE(english.match(helpText).hasMatch()) << helpText.toStdString();
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--sideways"), kFixture, Output("a.pdf")}, QStringList{kFixture},
          QStringList{kFixture, Output("a.pdf"), QStringLiteral("--dpi")},
          QStringList{kFixture, Output("a.png"), QStringLiteral("--dpi"), QStringLiteral("0")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const RunResult run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_FALSE(english.match(run.errors).hasMatch()) << run.errors.toStdString();
    }
}

// Version-6 ".dgo" designs of both numberings draw every object, the kinds whose codes moved
// included: the gradient from blue to yellow, the group's red lines, the table's grey cell.
TEST_F(RenderToolTest, Version6DesignsOfBothNumberingsDraw) {
    for (const int version : {222, 140}) {
        SCOPED_TRACE(version);
        const QString design = Output("six.dgo");
        QFile file(design);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(filestest::HexFixture(
            QStringLiteral("../../../files/tests/data/version6_%1.dgo.hex").arg(version)));
        file.close();
        const QImage page = RenderPng({}, design);
        ASSERT_EQ(page.size(), QSize(413, 585));
        // The label's corner lies at (45, 20) mm.
        const auto at = [&](long double x, long double y) {
            return QColor(page.pixel(static_cast<int>((45 + x) * kDpi / 25.4L),
                                     static_cast<int>((20 + y) * kDpi / 25.4L)));
        };
        EXPECT_GT(at(22, 42).blue(), 200);
        EXPECT_LT(at(22, 42).red(), 60);
        EXPECT_GT(at(97, 42).red(), 200);
        EXPECT_GT(at(97, 42).green(), 200);
        EXPECT_LT(at(97, 42).blue(), 60);
        EXPECT_EQ(at(70, 70).rgb() & 0xFFFFFF, 0xE0E0E0u);
        int red = 0;
        for (int x = 36; x < 55; ++x)
            for (int y = 16; y < 29; ++y) red += at(x, y).red() > 200 && at(x, y).green() < 80;
        EXPECT_GT(red, 0);
    }
}

// A version-5 design read up to a record of an unknown kind draws what was read and says why the
// rest was left.
TEST_F(RenderToolTest, APartlyReadVersion5DesignDrawsWhatWasRead) {
    QFile fixture(QStringLiteral(ORAVIX_SOURCE_DIR "/files/tests/data/version5.dgn"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    for (const std::int32_t v : {100, 100, 200, 200, 77}) bytes.append(reinterpret_cast<const char*>(&v), 4);
    const QString design = Output("five.dgn");
    QFile file(design);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const RunResult run = RunTool({design, Output("five.png")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("record kind 77"))) << run.errors.toStdString();
    EXPECT_FALSE(QImage(Output("five.png")).isNull());
}

// pdftotext's reading of a PDF, one entry per non-empty line, and the pages it found.
struct PdfText {
    QStringList lines;
    int pages = 0;
};

PdfText ReadPdfText(const QString& pdf) {
    const QString text =
        ReadWith(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    PdfText result;
    for (const QString& page : text.split(u'\f', Qt::SkipEmptyParts)) {
        if (page.trimmed().isEmpty()) continue;
        ++result.pages;
        for (const QString& line : page.split(u'\n', Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty()) result.lines << line.simplified();
    }
    return result;
}

// A function label of the common layer prints the next serial on every label of the sheet, and
// every copy repeats the sheet as it was numbered.
TEST_F(RenderToolTest, FunctionLabelPrintsSerialsAcrossLabelsAndCopies) {
    std::vector<TRenderDesignLabel> labels(1);
    auto fx = std::make_unique<TVLFxLabel>(nullptr);
    fx->SetObjectBounds(2, 2, 60, 10);
    fx->SetFontName(QStringLiteral("Arial"));
    fx->SetFontSize(14);
    fx->Alignment = taLeftJustify;
    fx->TokenStr = QStringLiteral("No. {SERIALNO}");
    fx->StartNo = 7;
    fx->StepNo = 3;
    fx->Digits = 3;
    fx->LayerTag = 1;
    labels[0].Objects.push_back(std::move(fx));
    const QString design = Output("serials.dgo");
    ASSERT_TRUE(WriteRenderDesign(design, FixtureSheet(), labels));
    const QString pdf = Output("serials.pdf");
    const RunResult run = RunTool({design, pdf, QStringLiteral("--copies"), QStringLiteral("2")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    // Two labels a row, left to right: 007 010, 013 016, ...
    QStringList sheet;
    for (int row = 0; row < 8; ++row)
        sheet << QStringLiteral("No. %1 No. %2")
                     .arg(7 + 6 * row, 3, 10, QLatin1Char('0'))
                     .arg(10 + 6 * row, 3, 10, QLatin1Char('0'));
    const PdfText text = ReadPdfText(pdf);
    EXPECT_EQ(text.pages, 2);
    EXPECT_EQ(text.lines, sheet + sheet);
}

// The text of a PDF reads back as the labels say, blanks included, in a Korean and a Latin face.
TEST_F(RenderToolTest, PdfTextReadsBackAsTheLabelsSay) {
    const struct {
        const char* face;
        QString text;
    } cases[] = {
        {"굴림", QStringLiteral("라벨 디자인 Label 123")},
        {"Arial", QStringLiteral("Label 123 라벨")},
    };
    std::vector<TRenderDesignLabel> labels(1);
    labels[0].Label = 1;
    long double top = 2;
    for (const auto& c : cases) {
        auto text = std::make_unique<TVLLabel>(nullptr);
        text->SetObjectBounds(2, top, 90, 10);
        text->SetFontName(QString::fromUtf8(c.face));
        text->SetFontSize(14);
        text->SetCaption(c.text);
        text->LayerTag = 10001;
        labels[0].Objects.push_back(std::move(text));
        top += 12;
    }
    const QString design = Output("text.dgo");
    ASSERT_TRUE(WriteRenderDesign(design, FixtureSheet(), labels));
    const QString pdf = Output("text.pdf");
    const RunResult run = RunTool({design, pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    QStringList lines =
        ReadWith(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\n', Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("\f"));
    ASSERT_EQ(lines.size(), std::size(cases)) << lines.join(u'|').toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines.at(static_cast<qsizetype>(i)), cases[i].text) << cases[i].face;
}

const QString kPixelFixture = QStringLiteral(ORAVIX_TEST_DATA "/render_pixels.dgo");

std::unique_ptr<TVLLabel> Text(const char* face, int points, std::uint8_t style, const QString& caption,
                               long double left, long double top, long double width, long double height) {
    auto text = std::make_unique<TVLLabel>(nullptr);
    text->SetObjectBounds(left, top, width, height);
    text->SetFontName(QString::fromUtf8(face));
    text->SetFontSize(points);
    text->SetFontStyle(style);
    text->SetCaption(caption);
    return text;
}

// Regenerates the pixel fixture: run with --gtest_also_run_disabled_tests
// --gtest_filter='*WritePixelFixture'. Rounded labels with a hole, so the clip changes between labels and
// objects; Korean and Latin text, bold and underlined, on an opaque ground, and a line running past its box
// (cut there); a picture; label 3 with a design of its own.
TEST(RenderTool, DISABLED_WritePixelFixture) {
    std::vector<TRenderDesignLabel> labels(2);
    labels[0].Label = 0;
    std::vector<std::unique_ptr<TVLGraphic>>& common = labels[0].Objects;
    common.push_back(Filled(otRect, platform::clAqua, 1, 1, 40, 20));
    common.push_back(Text("굴림", 11, 0, QStringLiteral("라벨 디자인 Label 123"), 2, 2, 80, 7));
    common.push_back(Text("Arial", 10, platform::fsBold | platform::fsUnderline,
                          QStringLiteral("Bold and underlined"), 2, 14, 60, 6));
    auto opaque = Text("Arial", 9, 0, QStringLiteral("On a yellow ground"), 45, 20, 45, 6);
    opaque->SetTransparent(false);
    opaque->SetColor(platform::clYellow);
    common.push_back(std::move(opaque));
    common.push_back(
        Text("Arial", 12, 0, QStringLiteral("A line far too long for its narrow box"), 50, 2, 30, 7));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setBrush(Qt::darkGreen);
        painter.drawEllipse(4, 4, 24, 24);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto image = std::make_unique<TVLImage>(nullptr);
    image->SetPicture(*TVLPicture::FromData(png));
    image->SetObjectBounds(70, 12, 12, 12);
    common.push_back(std::move(image));
    for (auto& object : common) object->LayerTag = 1;
    labels[1].Label = 3;
    labels[1].Objects.push_back(Text("Arial", 14, 0, QStringLiteral("Only label 3"), 10, 24, 60, 7));
    labels[1].Objects.back()->LayerTag = 10001;
    TVLSheetInfo sheet = Sheet2x8WithHole(hsEllipse);
    sheet.LabelName = QStringLiteral("PIXELS2X8");
    ASSERT_TRUE(testsupport::WriteRenderDesign(kPixelFixture, sheet, labels));
}

// Text is laid out and painted with the fonts of the packages scripts/install-deps.sh installs and no
// others, in one rendering set-up: a machine with more fonts, other aliases or other hinting
// renders the same page. The configuration is written into the test's folder with its cache.
constexpr const char* kPackagedFontFolders[] = {"/usr/share/fonts/truetype/liberation2",
                                                "/usr/share/fonts/truetype/nanum"};

QProcessEnvironment PackagedFontsOnly(const QString& folder) {
    QString conf = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                  "<fontconfig>\n");
    for (const char* fonts : kPackagedFontFolders)
        conf += QStringLiteral("  <dir>%1</dir>\n").arg(QString::fromLatin1(fonts));
    conf += QStringLiteral("  <cachedir>%1/fontcache</cachedir>\n"
                           "  <match target=\"font\">\n"
                           "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
                           "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
                           "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
                           "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
                           "    <edit name=\"embeddedbitmap\" mode=\"assign\"><bool>false</bool></edit>\n"
                           "  </match>\n"
                           "</fontconfig>\n")
                .arg(folder);
    QFile file(folder + QStringLiteral("/fonts.conf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(conf.toUtf8()) == conf.toUtf8().size());
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), file.fileName());
    return environment;
}

// The top of each page of a PDF (the first two rows of labels) as pdftoppm paints it at 50 dpi.
std::vector<QImage> PdfPageTops(const QString& pdf, const QString& folder,
                                const QProcessEnvironment& environment) {
    const testsupport::ProgramRun painter = testsupport::RunProgram(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-x"), QStringLiteral("0"),
         QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"), QStringLiteral("413"),
         QStringLiteral("-H"), QStringLiteral("168"), QStringLiteral("-png"), pdf, folder + "/top"},
        environment);
    EXPECT_TRUE(painter.finished) << "pdftoppm did not finish";
    EXPECT_EQ(painter.exitCode, 0) << painter.err.toStdString();
    std::vector<QImage> tops;
    for (const QString& page : QDir(folder).entryList({QStringLiteral("top*.png")}, QDir::Files, QDir::Name))
        tops.push_back(QImage(folder + u'/' + page).convertToFormat(QImage::Format_RGB32));
    return tops;
}

// The kinds of ink on the pixel fixture's labels, told apart by colour whatever the anti-aliasing
// blends at their edges.
enum class Ink { kText, kAqua, kYellow, kGreen };

bool IsInk(Ink ink, QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    switch (ink) {
    case Ink::kText:
        return r < 100 && g < 100 && b < 100;
    case Ink::kAqua:
        return r < 80 && g > 200 && b > 200;
    case Ink::kYellow:
        return r > 200 && g > 200 && b < 80;
    case Ink::kGreen:
        return r < 80 && g > 100 && g < 160 && b < 80;
    }
    return false;
}

// Where on a label (mm from its corner, a millimetre around the object's box) one object's ink lies.
struct InkPlace {
    const char* What;
    Ink Kind;
    double Left, Top, Right, Bottom;
};
constexpr InkPlace kInkPlaces[] = {
    {"aqua ground", Ink::kAqua, 0, 0, 42, 22},
    {"Korean and Latin text", Ink::kText, 1, 1, 49, 10},
    {"bold and underlined text", Ink::kText, 1, 13, 49, 21},
    {"yellow ground", Ink::kYellow, 44, 19, 98, 27},
    {"text on the yellow ground", Ink::kText, 44, 19, 98, 27},
    {"long line cut at its box", Ink::kText, 49, 1, 85, 14},
    {"picture", Ink::kGreen, 69, 11, 83, 25},
    {"label 3's own text", Ink::kText, 9, 23, 44, 33},
};

struct InkSeen {
    QRect Box; // of the ink's pixels; empty when there are none
    int Pixels = 0;
};

// The ink of a place on label n (1 to 6, the top of a page shows two rows and a part of the third).
InkSeen InkAt(const QImage& top, int label, const InkPlace& place) {
    const double left = 5 + ((label - 1) % 2) * 100.0, labelTop = 12 + ((label - 1) / 2) * 34.25;
    const auto px = [](double mm) { return static_cast<int>(std::lround(mm * kDpi / 25.4)); };
    const QRect region = QRect(QPoint(px(left + place.Left), px(labelTop + place.Top)),
                               QPoint(px(left + place.Right) - 1, px(labelTop + place.Bottom) - 1))
                             .intersected(top.rect());
    InkSeen seen;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (IsInk(place.Kind, top.pixel(x, y))) {
                seen.Box |= QRect(x, y, 1, 1);
                ++seen.Pixels;
            }
    return seen;
}

// Anti-aliasing and glyph rasterising differ a little between renderers of the same page: an ink's
// edge may move by a pixel and its pixel count by a few in a hundred. A label or an object moved by
// a millimetre moves its edges by two pixels; a missing, doubled or uncut object changes its count
// by far more.
constexpr int kEdgeTolerance = 1;
constexpr double kPixelTolerance = 0.15;

void ExpectSameInk(const QImage& top, const QImage& before) {
    for (int label = 1; label <= 6; ++label)
        for (const InkPlace& place : kInkPlaces) {
            SCOPED_TRACE(testing::Message() << "label " << label << ", " << place.What);
            const InkSeen now = InkAt(top, label, place), then = InkAt(before, label, place);
            EXPECT_NEAR(now.Pixels, then.Pixels, 2 + kPixelTolerance * then.Pixels);
            ASSERT_EQ(now.Box.isEmpty(), then.Box.isEmpty());
            if (then.Box.isEmpty()) continue;
            EXPECT_NEAR(now.Box.left(), then.Box.left(), kEdgeTolerance);
            EXPECT_NEAR(now.Box.top(), then.Box.top(), kEdgeTolerance);
            EXPECT_NEAR(now.Box.right(), then.Box.right(), kEdgeTolerance);
            EXPECT_NEAR(now.Box.bottom(), then.Box.bottom(), kEdgeTolerance);
        }
}

// Two copies of the pixel fixture as PDF look as they did before the PDF writing was made faster
// (the clip set once per label, text drawn without a clip and state of its own, lines laid out
// once): render_pixels_top.png is the top of a page of that output. Each object's ink on each
// label is where it was and as much, within the tolerances above.
TEST_F(RenderToolTest, PdfPagesLookAsTheyDidBefore) {
    for (const char* fonts : kPackagedFontFolders)
        ASSERT_TRUE(QDir(QString::fromLatin1(fonts)).exists()) << fonts << " (scripts/install-deps.sh)";
    const QProcessEnvironment environment = PackagedFontsOnly(dir.path());
    const QString pdf = Output("pixels.pdf");
    const testsupport::ProgramRun run = testsupport::RunProgram(
        QCoreApplication::applicationDirPath() + QStringLiteral("/oravix-render"),
        {kPixelFixture, pdf, QStringLiteral("--copies"), QStringLiteral("2")}, environment);
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.err.toStdString();
    const QImage before = QImage(QStringLiteral(ORAVIX_TEST_DATA "/render_pixels_top.png"))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(before.isNull());
    const std::vector<QImage> tops = PdfPageTops(pdf, dir.path(), environment);
    ASSERT_EQ(tops.size(), 2u);
    for (const QImage& top : tops) {
        ASSERT_EQ(top.size(), before.size());
        ExpectSameInk(top, before);
    }
}

// A Code 128 serial barcode of the common layer on a sheet of 500 labels: every label prints its own
// number, 1 to 500 with none twice, and as vectors (the PDF holds no pictures).
TEST_F(RenderToolTest, SerialBarcodesCountOnOverA500LabelSheet) {
    TVLSheetInfo sheet;
    sheet.LabelName = QStringLiteral("SERIAL500");
    sheet.LabelRows = 20;
    sheet.LabelCols = 25;
    sheet.LeftMargin = sheet.RightMargin = sheet.TopMargin = sheet.BottomMargin = 5;
    sheet.DistRows = sheet.DistCols = 1;
    std::vector<TRenderDesignLabel> labels(1);
    auto barcode = std::make_unique<TVLBarcode>(nullptr);
    barcode->SetObjectBounds(0.5L, 0.5L, 8, 9);
    barcode->TypBarCode = objects::BarcodeTypeNames().indexOf(QStringLiteral("Code 128"));
    barcode->DataGubun = dgSerial;
    barcode->Prefix = QStringLiteral("S-");
    barcode->PaddingZero = true;
    barcode->NumberWidth = 3;
    barcode->ShowLabels = true;
    barcode->BackgroundColor = platform::clWhite;
    barcode->LayerTag = 1;
    labels[0].Objects.push_back(std::move(barcode));
    const QString design = Output("serial.dgo");
    ASSERT_TRUE(WriteRenderDesign(design, sheet, labels));
    const QString pdf = Output("serial.pdf");
    const RunResult run = RunTool({design, pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const QString text = ReadWith(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    std::multiset<int> numbers;
    const QRegularExpression serial(QStringLiteral("S-(\\d+)"));
    for (auto it = serial.globalMatch(text); it.hasNext();) numbers.insert(it.next().captured(1).toInt());
    ASSERT_EQ(numbers.size(), 500u);
    int expected = 1;
    for (int n : numbers) EXPECT_EQ(n, expected++);
    // pdfimages lists a header of two lines and one line per picture.
    const QStringList images = ReadWith(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << images.join(u'|').toStdString();
}

// A label design file of pictures on label 1 of the 2 x 8 sheet, w x h mm each: the first at (2, 2)
// mm from its corner, the others beside it in rows of four, 24 mm apart, the rows 15 mm apart.
QString PictureDesign(const QTemporaryDir& dir, const char* name, const std::vector<TVLPicture>& pictures,
                      long double w, long double h) {
    std::vector<TRenderDesignLabel> labels(1);
    labels[0].Label = 1;
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        auto image = std::make_unique<TVLImage>(nullptr);
        image->SetPicture(pictures[n]);
        image->FitMode = 2;
        image->SetObjectBounds(2 + 24.0L * (n % 4), 2 + 15.0L * (n / 4), w, h);
        image->LayerTag = 10001;
        labels[0].Objects.push_back(std::move(image));
    }
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(WriteRenderDesign(path, Sheet2x8(), labels));
    return path;
}

// oravix-render with its address space held to limitKb (a shell's ulimit, so the bound is the
// program's own and nothing of this test's process counts).
RunResult RunToolWithin(long limitKb, const QStringList& arguments) {
    const testsupport::ProgramRun run = testsupport::RunProgram(
        QStringLiteral("/bin/sh"),
        QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -v %1 && exec \"$0\" \"$@\"").arg(limitKb),
                    QCoreApplication::applicationDirPath() + QStringLiteral("/oravix-render")} +
            arguments);
    EXPECT_TRUE(run.finished) << "oravix-render did not finish";
    return {run.exitCode, QString::fromLocal8Bit(run.err)};
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Eight copies of one photograph of 8000 x 8000 pixels (192 MB each, decoded whole) on one label
// render within a bound that not even three of them decoded whole fit in: identical bytes decode
// once, at the size the page needs (the program took 1.8 GB).
TEST_F(RenderToolTest, EightCopiesOfALargePhotographRenderWithinABound) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    const QByteArray photo = testsupport::LargeJpeg(8000, 8000);
    std::vector<TVLPicture> pictures;
    for (int n = 0; n < 8; ++n)
        pictures.push_back(TVLPicture::FromStored(kPictureJpeg, QByteArray(photo.constData(), photo.size())));
    const QString design = PictureDesign(dir, "photos.dgo", pictures, 20, 12);
    pictures.clear();
    const QString png = Output("photos.png");
    // The program's own address space without a picture, and some 300 MB more.
    const RunResult run =
        RunToolWithin(1400 * 1024, {design, png, QStringLiteral("--dpi"), QString::number(kDpi)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("out of memory"))) << run.errors.toStdString();
    const QImage page(png);
    ASSERT_FALSE(page.isNull());
    // Every copy shows: the middle of the photograph is (128, 128, 160).
    for (int n = 0; n < 8; ++n) {
        const QRgb middle = At(page, 1, 12 + 24 * (n % 4), 8 + 15 * (n / 4));
        EXPECT_TRUE(Near(middle, qRgb(128, 128, 160), 30)) << n << ": " << std::hex << middle;
    }
    EXPECT_EQ(At(page, 2, 12, 8), kWhite);
}

// A photograph drawn at least as large as it is keeps every pixel: one-pixel stripes still show
// on a 600 dpi page, where a decode at half its size would have grey.
TEST_F(RenderToolTest, APhotographPrintsAtFullQuality) {
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(qRgb(40, 90, 200));
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 400; ++x) photo.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&buffer, "JPEG", 100));
    }
    // 800 pixels over 34 mm are 598 dpi: drawn at 600 dpi the page needs all of them.
    const QString design =
        PictureDesign(dir, "photo.dgo", {TVLPicture::FromStored(kPictureJpeg, jpeg)}, 34, 25.5L);
    const QString png = Output("photo.png");
    const RunResult run = RunTool({design, png, QStringLiteral("--dpi"), QStringLiteral("600")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QImageReader reader(png);
    reader.setAllocationLimit(0); // the page is larger than Qt reads unasked
    const QImage page = reader.read();
    ASSERT_FALSE(page.isNull());
    // Along a row through the stripes, neighbouring pixels differ as black from white.
    const int left = static_cast<int>((5 + 2 + 3) * 600 / 25.4),
              y = static_cast<int>((12 + 2 + 10) * 600 / 25.4);
    int contrast = 0;
    for (int x = left; x < left + 100; ++x)
        contrast = std::max(contrast, std::abs(qGray(page.pixel(x, y)) - qGray(page.pixel(x + 1, y))));
    EXPECT_GT(contrast, 150);
    // The right half is the flat blue.
    EXPECT_TRUE(Near(page.pixel(static_cast<int>((5 + 2 + 25) * 600 / 25.4), y), qRgb(40, 90, 200), 12));
}

// A PNG of 6000 x 6000 pixels is within the project's limits and prints; one whose header says
// 9000 x 9000 is beyond them, and the page that leaves it out says so and fails.
TEST_F(RenderToolTest, PicturesWithinTheLimitsPrintAndOthersAreNamed) {
    QImage large(6000, 6000, QImage::Format_RGB32);
    large.fill(qRgb(20, 140, 60));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(large.save(&buffer, "PNG"));
    }
    large = QImage();
    const QString fits = PictureDesign(dir, "large.dgo", {TVLPicture::FromStored(kPicturePng, png)}, 40, 28);
    RunResult run = RunTool({fits, Output("large.png"), QStringLiteral("--dpi"), QString::number(kDpi)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(At(QImage(Output("large.png")), 1, 22, 16), qRgb(20, 140, 60) & 0xFFFFFF);
    const QString dump =
        ReadWith(QCoreApplication::applicationDirPath() + QStringLiteral("/oravix-dump"), {fits});
    EXPECT_TRUE(dump.contains(QStringLiteral("\"decoded\": true"))) << dump.left(2000).toStdString();

    const QByteArray bomb = testsupport::PngClaimingSize(png, 9000, 9000);
    const QString beyond =
        PictureDesign(dir, "huge.dgo", {TVLPicture::FromStored(kPicturePng, bomb)}, 40, 28);
    run = RunTool({beyond, Output("huge.png"), QStringLiteral("--dpi"), QString::number(kDpi)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.errors.contains(QStringLiteral("page 1: the picture at 7.00 mm, 14.00 mm (40.00 x 28.00 mm) is "
                                           "left out: it has more pixels than any picture may have")))
        << run.errors.toStdString();
}

} // namespace
