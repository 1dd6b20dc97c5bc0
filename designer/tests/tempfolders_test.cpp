// What a killed program leaves in its working folders, and what the next start clears: the
// designer folders and label files of a program that ended, never those of one still running.
#include "designer/designer.h"
#include "designer/tempfolders.h"
#include "platform/folderlock.h"
#include "testsupport/childtask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The designer folders in root, sorted as QStringList::sort sorts.
QStringList DesignerFolders(const QString& root) {
    QStringList folders =
        QDir(root).entryList({QString::fromLatin1(designer::kDesignerFolderPrefix) + QLatin1Char('*')},
                             QDir::Dirs | QDir::NoDotAndDotDot);
    folders.sort();
    return folders;
}

QStringList AllFolders(const QString& root) {
    QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    folders.sort();
    return folders;
}

bool Touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// args: the temporary folder, the label folder. Makes a designer there, claims the label folder,
// writes a label file and is killed, as a user's program might be.
ORAVIX_CHILD_TASK(KilledWithItsFolders) {
    if (args.size() != 2) return 2;
    qputenv("TMPDIR", args[0].toLocal8Bit());
    TVLDesigner designer;
    const std::unique_ptr<platform::TFileLock> labels = platform::ClaimFolder(args[1]);
    if (!labels || !Touch(QDir(args[1]).filePath(QStringLiteral("00_001.$$$")))) return 2;
    std::raise(SIGKILL);
    return 3;
}

TEST(TempFolders, AStartClearsWhatAKilledProgramLeftAndKeepsWhatARunningOneHolds) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString temp = root.filePath(QStringLiteral("tmp"));
    const QString labels = root.filePath(QStringLiteral("Temp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_TRUE(QDir().mkpath(labels));
    const testsupport::ChildRun run = testsupport::RunChildTask("KilledWithItsFolders", {temp, labels});
    ASSERT_FALSE(run.Finished) << run.ExitCode << run.Output.toStdString();
    ASSERT_EQ(DesignerFolders(temp).size(), 1u);

    // A designer of this program, running.
    qputenv("TMPDIR", temp.toLocal8Bit());
    auto running = std::make_unique<TVLDesigner>();
    qunsetenv("TMPDIR");
    ASSERT_EQ(DesignerFolders(temp).size(), 2u);
    const QString runningFolder = QDir(running->TempFolder).dirName();
    // Folders without a lock file are never taken for ours, however old and empty: one being made
    // just now, an older program's still in use, the user's own under a name like ours in any case;
    // and a file that is no designer folder.
    const QStringList unlocked{"oravix-designer-old", "oravix-designer-abc123",
                               "oravix-designer-older-in-use", "Oravix-Designer-Notes",
                               "ORAVIX-DESIGNER-ABC123"};
    for (const QString& name : unlocked) {
        ASSERT_TRUE(QDir().mkpath(temp + u'/' + name));
        if (name == u"oravix-designer-abc123") continue;
        const std::filesystem::path folder = QFile::encodeName(temp + u'/' + name).toStdString();
        std::filesystem::last_write_time(folder,
                                         std::filesystem::last_write_time(folder) - std::chrono::hours(2));
    }
    ASSERT_TRUE(Touch(temp + QStringLiteral("/oravix-designer-older-in-use/00_001.$$$")));
    ASSERT_TRUE(Touch(temp + QStringLiteral("/oravix-designer-file")));

    EXPECT_EQ(designer::RemoveAbandonedDesignerFolders(temp), 1);
    QStringList kept = unlocked;
    kept << runningFolder;
    kept.sort();
    EXPECT_EQ(AllFolders(temp), kept);
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("/oravix-designer-file")));
    running.reset();
    kept.removeAll(runningFolder);
    EXPECT_EQ(AllFolders(temp), kept);

    // The label folder: the killed program's claim is gone, so it is ours; only label files go.
    ASSERT_TRUE(Touch(labels + QStringLiteral("/$.$$$")));
    ASSERT_TRUE(Touch(labels + QStringLiteral("/$.BMP")));
    ASSERT_TRUE(Touch(labels + QStringLiteral("/12_345.$$$")));
    const std::unique_ptr<platform::TFileLock> claim = platform::ClaimFolder(labels);
    ASSERT_NE(claim, nullptr);
    // While it is held, no other claim succeeds.
    EXPECT_EQ(platform::ClaimFolder(labels), nullptr);
    EXPECT_EQ(designer::RemoveLeftOverLabelFiles(labels), 2);
    EXPECT_EQ(QDir(labels).entryList(QDir::Files),
              (QStringList{QStringLiteral("$.$$$"), QStringLiteral("$.BMP")}));
}

} // namespace
