// Saving onto a full disk. Each save runs in a child process of its own under a file-size limit, so
// writes past it fail as on a disk with no room left; the design that was there must stay byte for
// byte, with no stray file beside it, and the save command must say so.
#include "app/container.h"
#include "app/designstore.h"
#include "app/tests/appfixture.h"
#include "app/texts.h"
#include "common/msgtext.h"
#include "designer/labeldesigns.h"
#include "platform/filefault.h"
#include "platform/savefile.h"
#include "testsupport/childtask.h"
#include "testsupport/smallfilesystem.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>

using namespace apptest;

namespace {

constexpr char kVersion[] = "7.0.0.1";

// One rectangle on a 2 x 2 sheet, or a rectangle on each label of a 20 x 25 sheet.
enum class TDesignSize { kOneObject, kFiveHundredLabels };

TDesignSize DesignSizeOf(const QString& name) {
    return name == QLatin1String("many") ? TDesignSize::kFiveHundredLabels : TDesignSize::kOneObject;
}

// A designer whose label files go to labelFolder, holding the design of size.
void MakeDesign(TVLDesigner& designer, TDesignSize size, const QString& labelFolder,
                app::TSheetNames& names) {
    designer.resize(800, 600);
    designer.ForcedDesignKind = 3;
    designer.SetDesignKind(3);
    designer.MultiLabel = true;
    designer.TempFolder = labelFolder;
    const bool many = size == TDesignSize::kFiveHundredLabels;
    TVLSheetInfo sheet;
    sheet.LabelName = QStringLiteral("7392");
    sheet.LabelDescription = QStringLiteral("주소 라벨");
    sheet.LabelRows = many ? 20 : 2;
    sheet.LabelCols = many ? 25 : 2;
    designer.SetSheetInfo(sheet);
    app::ShowSheetLabel(designer, 0);
    names = {QStringLiteral("7392"), sheet.LabelDescription, sheet.LabelName};
    TVLGraphic* o = designer.AdoptObject(designer.CreateObject(otRect));
    o->SetObjectBounds(designer.Sheet().Left() + 5, designer.Sheet().Top() + 6, 20, 10);
    o->SetVisible(true);
    designer.SetModified(true);
    if (!many) return;
    std::vector<int> others;
    for (int label = 2; label <= 500; ++label) others.push_back(label);
    designer.LabelDesigns().CopyDesignTo(1, others);
}

// The child: makes the design, moves its object (so the bytes differ from the file's), then saves it
// over args[1] under a limit of args[2] bytes, or of "size-1": one byte short of what the save needs.
// Exit code 0 when the save failed as it must.
ORAVIX_CHILD_TASK(SaveDesignOnFullDisk) {
    if (args.size() != 4) return 2;
    // The label files do not fit either: that is told, not asked.
    platform::RecordingMessageBoxes boxes;
    platform::setMessageBoxes(&boxes);
    TVLDesigner designer;
    app::TSheetNames names;
    MakeDesign(designer, DesignSizeOf(args[0]), args[3], names);
    designer.Object(0)->SetObjectBounds(designer.Object(0)->ObjectLeft() + 1, designer.Object(0)->ObjectTop(),
                                        20, 10);
    QString error;
    long long limit = args[2].toLongLong();
    if (args[2] == QLatin1String("size-1")) {
        const QString measure = args[1] + QStringLiteral(".measure");
        if (!app::SaveDesignContainer(designer, names, {}, measure, QString::fromLatin1(kVersion), &error))
            return 2;
        limit = QFileInfo(measure).size() - 1;
        QFile::remove(measure);
        // The file that held it is gone: the design is no file's again.
        designer.ForgetSaved();
    }
    if (!testsupport::LimitFileSize(limit)) return 2;
    const bool saved =
        app::SaveDesignContainer(designer, names, {}, args[1], QString::fromLatin1(kVersion), &error);
    std::fprintf(stderr, "limit %lld: %s\n", limit, qPrintable(error));
    if (saved) return 1;
    return designer.Modified() ? 0 : 3;
}

TEST(FullDisk, ASaveThatDoesNotFitKeepsTheDesignThatWasThere) {
    for (const char* size : {"one", "many"}) {
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const QString folder = temp.filePath(QStringLiteral("designs"));
        const QString labels = temp.filePath(QStringLiteral("labels")) + QLatin1Char('/');
        QDir().mkpath(folder);
        QDir().mkpath(labels);
        const QString path = folder + QStringLiteral("/kept.dgo");
        {
            TVLDesigner designer;
            app::TSheetNames names;
            MakeDesign(designer, DesignSizeOf(QString::fromLatin1(size)), labels, names);
            QString error;
            ASSERT_TRUE(
                app::SaveDesignContainer(designer, names, {}, path, QString::fromLatin1(kVersion), &error))
                << error.toStdString();
        }
        const QByteArray before = ReadAll(path);
        ASSERT_FALSE(before.isEmpty());
        for (const char* limit : {"0", "100", "size-1"}) {
            SCOPED_TRACE(testing::Message() << size << " design, limit " << limit);
            const testsupport::ChildRun run =
                testsupport::RunChildTask("SaveDesignOnFullDisk", {QString::fromLatin1(size), path,
                                                                   QString::fromLatin1(limit), labels});
            EXPECT_TRUE(run.Finished) << run.Output.toStdString();
            EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
            EXPECT_EQ(ReadAll(path), before);
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("kept.dgo")});
        }
    }
}

// A disk that takes every write and fails to sync it (an I/O error).
int FailingSync(int) {
    errno = EIO;
    return -1;
}

// The save command of the main window in a child: a saved design, one more rectangle, then Save
// under a limit of args[0] bytes, or of the saved file's size ("old": the label files fit, the
// larger design does not), or with every sync failing ("sync"). Exit code 0 when the command failed,
// said once that the design was not saved, with the file and the cause, kept the design marked modified and
// left the file as it was.
class SaveCommandOnFullDisk : public MainWindowTest {
public:
    void TestBody() override {}
    int Run(const QString& limitText) {
        SetUp();
        if (!window) return 2;
        ApplySheet();
        AddRect(10, 10, 20, 10);
        const QString path = user.Path(QStringLiteral("kept.dgo"));
        if (!SaveAs(path)) return 2;
        const QByteArray before = ReadAll(path);
        AddRect(40, 10, 5, 5);
        const long long limit = limitText == QLatin1String("old") ? before.size() : limitText.toLongLong();
        if (limitText == QLatin1String("sync"))
            platform::setDiskSync(&FailingSync);
        else if (!testsupport::LimitFileSize(limit))
            return 2;
        const bool saved = window->FileSave();
        std::size_t told = 0;
        // The design was not saved, naming the file that failed and why.
        const QString cause = limitText == QLatin1String("sync")
                                  ? platform::FileFaultText(EIO)
                                  : QStringLiteral("디스크 공간이 부족합니다.");
        for (const auto& box : boxes.shown)
            told += box.text.startsWith(
                        QStringLiteral("디자인을 저장하지 못했습니다.\n\n다음 파일을 쓸 수 없습니다: ")) &&
                            box.text.endsWith(QLatin1Char('\n') + cause)
                        ? 1
                        : 0;
        int result = 0;
        if (saved) result |= 1;
        if (told != 1) result |= 4;
        if (!designer().Modified()) result |= 8;
        if (ReadAll(path) != before) result |= 16;
        if (QDir(user.root.path()).entryList(QDir::Files | QDir::Hidden) !=
            QStringList{QStringLiteral("kept.dgo")})
            result |= 32;
        TearDown();
        return result;
    }
};

ORAVIX_CHILD_TASK(SaveCommandOnFullDisk) {
    if (args.size() != 1) return 2;
    SaveCommandOnFullDisk test;
    return test.Run(args[0]);
}

TEST(FullDisk, TheSaveCommandSaysSoAndTheDesignStaysModified) {
    for (const char* limit : {"0", "old"}) {
        SCOPED_TRACE(testing::Message() << "limit " << limit);
        const testsupport::ChildRun run =
            testsupport::RunChildTask("SaveCommandOnFullDisk", {QString::fromLatin1(limit)});
        EXPECT_TRUE(run.Finished) << run.Output.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << "1 saved, 4 not told once, 8 not modified, 16 file changed, 32 stray "
                                      "file\n"
                                   << run.Output.toStdString();
    }
}

TEST(FullDisk, AFailedDiskSyncIsAFailedSave) {
    const testsupport::ChildRun run =
        testsupport::RunChildTask("SaveCommandOnFullDisk", {QStringLiteral("sync")});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << "1 saved, 4 not told once, 8 not modified, 16 file changed, 32 stray file\n"
                               << run.Output.toStdString();
}

// The save command onto real small disks: the design's disk full and the design's disk read-only
// each give a box of their own, naming the file that failed and the cause, and nothing else. A full
// Temp folder (the label files) stops no save: the design is saved whole and the label files that
// could not be written are told once. With room the design saves without a word.
class SaveOntoSmallDisk : public MainWindowTest {};

TEST_F(SaveOntoSmallDisk, EachFailureNamesItsFileAndCause) {
    enum class TWhere { kDesignDiskFull, kDesignDiskReadOnly, kTempFull, kRoom };
    const std::pair<TWhere, const char*> cases[] = {
        {TWhere::kDesignDiskFull, "디스크 공간이 부족합니다."},
        {TWhere::kDesignDiskReadOnly, "읽기 전용 디스크에는 쓸 수 없습니다."},
        {TWhere::kTempFull, "디스크 공간이 부족합니다."},
        {TWhere::kRoom, nullptr}};
    ApplySheet();
    designer().MultiLabel = true;
    designer().ForcedDesignKind = 3;
    designer().SetDesignKind(3);
    AddRect(10, 10, 20, 10);
    const QString temp = designer().TempFolder;
    for (const auto& [where, cause] : cases) {
        SCOPED_TRACE(static_cast<int>(where));
        const testsupport::SmallFileSystem disk("size=256k,nr_inodes=64,mode=0755");
        if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (not root)";
        const testsupport::SmallFileSystem tempDisk("size=256k,nr_inodes=64,mode=0755");
        ASSERT_TRUE(tempDisk.Mounted());
        designer().TempFolder = where == TWhere::kTempFull ? tempDisk.Path() + QLatin1Char('/') : temp;
        if (where == TWhere::kTempFull) {
            ASSERT_TRUE(tempDisk.FillBlocks());
        }
        if (where == TWhere::kDesignDiskFull) {
            ASSERT_TRUE(disk.FillBlocks());
        }
        if (where == TWhere::kDesignDiskReadOnly) {
            ASSERT_TRUE(disk.RemountReadOnly());
        }
        const QString path = QDir(disk.Path()).filePath(QStringLiteral("labels.dgo"));
        boxes.shown.clear();
        designer().SetModified(true);
        const bool saved = SaveAs(path);
        if (!cause) {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_TRUE(QFileInfo(path).size() > 0);
            continue;
        }
        if (where == TWhere::kTempFull) {
            EXPECT_TRUE(saved);
            ASSERT_EQ(boxes.shown.size(), 1u);
            const QString& told = boxes.shown[0].text;
            EXPECT_TRUE(told.contains(QStringLiteral("임시 파일을 쓰지 못했습니다"))) << told.toStdString();
            EXPECT_TRUE(told.contains(tempDisk.Path())) << told.toStdString();
            EXPECT_TRUE(told.endsWith(QLatin1Char('\n') + QString::fromUtf8(cause))) << told.toStdString();
            EXPECT_TRUE(QFileInfo(path).size() > 0);
            EXPECT_FALSE(designer().Modified());
            continue;
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString& text = boxes.shown[0].text;
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("디자인을 저장하지 못했습니다.\n\n다음 파일을 쓸 수 없습니다: ")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n') + QString::fromUtf8(cause))) << text.toStdString();
        // The file named is the one on the disk that failed.
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(designer().Modified());
    }
    designer().TempFolder = temp;
}

} // namespace
