#include "updaterfixture.h"

#include "platform/folderlock.h"
#include "platform/savefile.h"
#include "testsupport/lockholder.h"

#include <QDirIterator>

#include <sys/stat.h>

#include <cerrno>

using testsupport::ReadTestFile;
using testsupport::WriteTestFile;

namespace {

int FailingSync(int) {
    errno = EIO;
    return -1;
}

using ApplyList = UpdaterFixture;

// A number without a value (a gap an older designer left, or an entry cleared) is no entry: it is not
// visited and no key is written for it.
TEST_F(ApplyList, AMissingMiddleNumberIsNoEntry) {
    queue(1, "CDCode.ini", "VLBaseDir", "catalogue");
    queue(3, "7398.png", "..\\Image\\", "picture");
    {
        platform::IniFile ini(queuePath());
        ini.writeString("UPDATE", "PG_2_NAME", "");
    }
    std::vector<int> done;
    QStringList lines;
    updater::ApplyListener listener;
    listener.addLine = [&](const QString& line) { lines << line; };
    listener.entryDone = [&](int n, const QString&) { done.push_back(n); };
    const updater::ApplyResult result = updater::ApplyUpdateList(folders, listener);
    EXPECT_TRUE(result.applied);
    EXPECT_EQ(result.updated, (QStringList{"CDCode.ini", "7398.png"}));
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(done, (std::vector<int>{1, 3}));
    EXPECT_EQ(ReadTestFile(folders.Base + "CDCode.ini"), "catalogue");
    EXPECT_EQ(ReadTestFile(folders.Base + "Image/7398.png"), "picture");
    EXPECT_FALSE(QFile::exists(folders.Temp + "CDCode.ini"));
    EXPECT_FALSE(QFile::exists(folders.Temp + "7398.png"));
    EXPECT_EQ(queued("PG_CNT"), "0");
    for (int i = 1; i <= 3; ++i)
        for (const char* suffix : {"_NAME", "_SRCP", "_TGTP", "_INFO"})
            EXPECT_EQ(queued(common::UpdateQueueKey(i, suffix)), i == 2 && suffix[1] != 'N' ? "<none>" : "")
                << i << suffix;
    EXPECT_EQ(lines, (QStringList{QString::fromUtf8("CDCode.ini파일을 업데이트 중 입니다."),
                                  QString::fromUtf8("CDCode.ini파일이 업데이트 되었습니다."),
                                  QString::fromUtf8("7398.png파일을 업데이트 중 입니다."),
                                  QString::fromUtf8("7398.png파일이 업데이트 되었습니다.")}));
}

// A list an older designer numbered into the thousands (every refused entry took a number): the one
// entry is installed, and only its keys are cleared, none written for the numbers before it.
TEST_F(ApplyList, AListNumberedIntoTheThousandsWritesOnlyItsEntrysKeys) {
    queue(2001, "CDCode.ini", "VLBaseDir", "catalogue");
    ASSERT_EQ(queued("PG_CNT"), "2001");
    const updater::ApplyResult result = updater::ApplyUpdateList(folders);
    EXPECT_EQ(result.updated, QStringList{"CDCode.ini"});
    EXPECT_EQ(ReadTestFile(folders.Base + "CDCode.ini"), "catalogue");
    const platform::IniFile ini(queuePath());
    QStringList keys = ini.keys("UPDATE");
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"PG_2001_INFO", "PG_2001_NAME", "PG_2001_SRCP", "PG_2001_TGTP", "PG_CNT"}));
    EXPECT_EQ(queued("PG_CNT"), "0");
}

TEST_F(ApplyList, TheRunningDesignerIsReplacedByANewFileKeepingItsPermissions) {
    const QString program = folders.Home + "oravix";
    ASSERT_TRUE(WriteTestFile(program, "old program"));
    ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0750), 0);
    QFile running(program); // stands for the process still running from the old file
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    queue(1, "oravix", "VLHomeDir", "new program");

    const updater::ApplyResult result = updater::ApplyUpdateList(folders);
    EXPECT_EQ(result.updated, QStringList{"oravix"});
    EXPECT_EQ(ReadTestFile(program), "new program");
    EXPECT_EQ(running.readAll(), "old program"); // the old file was renamed over, not written into
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(program).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
}

TEST_F(ApplyList, FailuresAreReportedAndOnlyCopyFailuresStay) {
    QDir().mkpath(folders.Home + "blocked"); // a folder where the file should go: the copy fails
    queue(1, "blocked", "VLHomeDir", "x");
    queue(2, "evil", "/etc/", "x");                  // refused target
    queue(3, "gone.ini", "VLBaseDir", QByteArray()); // its file never arrived
    queue(4, "fine.ini", "VLBaseDir", "fine");
    const QStringList before = [&] {
        QStringList all;
        QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) all << it.next();
        return all;
    }();

    const updater::ApplyResult result = updater::ApplyUpdateList(folders);
    EXPECT_EQ(result.updated, QStringList{"fine.ini"});
    EXPECT_EQ(result.failed,
              (QStringList{QString::fromUtf8("blocked - 파일을 복사하지 못했습니다."),
                           QString::fromUtf8("evil - 설치할 위치가 프로그램의 데이터 폴더나 프로그램 폴더가 "
                                             "아닙니다."),
                           QString::fromUtf8("gone.ini - 받은 파일이 Temp 폴더에 없습니다.")}));
    EXPECT_EQ(queued("PG_1_NAME"), "blocked");
    EXPECT_EQ(queued("PG_2_NAME"), "");
    EXPECT_EQ(queued("PG_3_NAME"), ""); // kept, it could only fail again
    EXPECT_EQ(queued("PG_4_NAME"), "");
    EXPECT_EQ(queued("PG_CNT"), "1");
    EXPECT_TRUE(QFile::exists(folders.Temp + "blocked"));
    EXPECT_TRUE(QFile::exists(folders.Temp + "evil"));
    EXPECT_TRUE(QFileInfo(folders.Home + "blocked").isDir());
    QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Besides the file put in place, only the lock files of the list and of Temp, which stay.
        if (!before.contains(path)) {
            EXPECT_TRUE(path == folders.Base + "fine.ini" || path == folders.Base + "Oravix_Env.ini.lock" ||
                        path == folders.Temp + ".oravix-owner.lock")
                << path.toStdString();
        }
    }
}

// A write of the run that fails leaves its file reported as not updated, with the reason, and its entry
// listed (with its file in Temp) where the list can still be written.
TEST_F(ApplyList, AFailedWriteIsReportedAndNeverCountsAsUpdated) {
    const QString program = folders.Home + "oravix";
    const struct {
        const char* what;
        std::function<void(updater::ApplyWrites&)> breakWrite;
        const char* why;
        bool stillListed;
    } cases[] = {
        {"permissions",
         [](updater::ApplyWrites& w) {
             w.setPermissions = [](const QString&, QFileDevice::Permissions) { return false; };
         },
         "파일의 권한을 되돌리지 못했습니다.", true},
        {"entry",
         [](updater::ApplyWrites& w) { w.clearEntry = [](platform::IniFile&, int) { return false; }; },
         "작업 목록을 기록하지 못했습니다.", true},
        // Only the count fails: the entry stays listed with its file for the next run.
        {"count",
         [](updater::ApplyWrites& w) { w.writeCount = [](platform::IniFile&, int) { return false; }; },
         "작업 목록을 기록하지 못했습니다.", true},
        // The disk does not take the new file: the old one stays in place.
        {"sync", [](updater::ApplyWrites&) { platform::setDiskSync(&FailingSync); },
         "파일을 복사하지 못했습니다. (", true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteTestFile(program, "old program"));
        ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0755), 0);
        queue(1, "oravix", "VLHomeDir", "new program");
        updater::ApplyWrites writes;
        c.breakWrite(writes);
        QStringList lines;
        updater::ApplyListener listener;
        listener.addLine = [&](const QString& line) { lines << line; };

        const updater::ApplyResult result = updater::ApplyUpdateList(folders, listener, writes);
        platform::setDiskSync(nullptr);
        EXPECT_TRUE(result.updated.isEmpty()) << c.what;
        ASSERT_EQ(result.failed.size(), 1) << c.what;
        EXPECT_TRUE(result.failed[0].startsWith("oravix - " + QString::fromUtf8(c.why)))
            << c.what << ": " << result.failed[0].toStdString();
        if (c.stillListed) {
            EXPECT_EQ(queued("PG_1_NAME"), "oravix") << c.what;
            EXPECT_EQ(queued("PG_1_TGTP"), "VLHomeDir") << c.what;
            EXPECT_EQ(queued("PG_CNT"), "1") << c.what;
            EXPECT_TRUE(QFile::exists(folders.Temp + "oravix")) << c.what;
        }
        if (std::string(c.what) == "count") {
            // The copy was shown as done before the list failed: the last line takes it back.
            EXPECT_EQ(ReadTestFile(program), "new program");
            EXPECT_EQ(lines.value(lines.size() - 1), result.failed.value(0)) << c.what;
        } else {
            EXPECT_FALSE(lines.contains(QString::fromUtf8("oravix파일이 업데이트 되었습니다."))) << c.what;
        }
        if (std::string(c.what) == "sync") {
            EXPECT_EQ(ReadTestFile(program), "old program");
            EXPECT_EQ(QDir(folders.Home).entryList(QDir::Files | QDir::Hidden), QStringList{"oravix"});
        }
    }
}

TEST_F(ApplyList, UnreadableOrEmptyCountsDoNothing) {
    for (const char* count : {"0", "", "abc", "-2"}) {
        queue(1, "a.ini", "VLBaseDir", "a");
        platform::IniFile(queuePath()).writeString("UPDATE", "PG_CNT", count);
        const updater::ApplyResult result = updater::ApplyUpdateList(folders);
        EXPECT_FALSE(result.applied) << count;
        EXPECT_FALSE(QFile::exists(folders.Base + "a.ini")) << count;
        EXPECT_EQ(queued("PG_1_NAME"), "a.ini") << count;
    }
    // A huge count costs only the entries that are there.
    platform::IniFile(queuePath()).writeString("UPDATE", "PG_CNT", "2000000000");
    const updater::ApplyResult result = updater::ApplyUpdateList(folders);
    EXPECT_EQ(result.updated, QStringList{"a.ini"});
    EXPECT_EQ(queued("PG_CNT"), "0");
    EXPECT_EQ(queued("PG_2_NAME"), "<none>");
}

// Only the programs' own scratch files go; a file the user saved there (a design among them) stays.
TEST_F(ApplyList, TempLosesTheProgramsScratchFilesAndGetsThePlaceholder) {
    for (const char* scratch : {"00_003.$$$", "$.001", "$.BMP", "$.$$$"})
        ASSERT_TRUE(WriteTestFile(folders.Temp + scratch, "scratch"));
    ASSERT_TRUE(WriteTestFile(folders.Temp + "left.zip", "x"));
    ASSERT_TRUE(WriteTestFile(folders.Temp + ".hidden", "x"));
    ASSERT_TRUE(WriteTestFile(folders.Temp + "letter.dgo", "design"));
    QDir().mkpath(folders.Temp + "keep");
    ASSERT_TRUE(WriteTestFile(folders.Home + "$.$$$", ""));
    queue(1, "waiting.ini", "VLBaseDir", "w"); // still listed: its file stays for the next run
    queue(2, "../x", "VLBaseDir", QByteArray());
    updater::CleanTempFolder(folders);
    EXPECT_EQ(QDir(folders.Temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"$.$$$", ".hidden", ".oravix-owner.lock", "keep", "left.zip", "letter.dgo",
                           "waiting.ini"}));
    EXPECT_EQ(ReadTestFile(folders.Temp + "$.$$$"), QByteArray());
    EXPECT_EQ(ReadTestFile(folders.Temp + "letter.dgo"), QByteArray("design"));
}

TEST(UpdaterFolders, DataFolderOrOwnFolder) {
    QTemporaryDir root;
    common::DataFolders data;
    data.CDDir = root.filePath("data/");
    data.CDTempDir = root.filePath("temp-elsewhere/");
    data.CDTemplateDir = root.filePath("tpl/");
    data.CDHelpDir = root.filePath("help/");
    const QString own = root.filePath("own");
    updater::UpdaterFolders f = updater::ResolveUpdateFolders(data, root.filePath("nohome"), own);
    EXPECT_EQ(f.Base, own + "/");
    EXPECT_EQ(f.Temp, own + "/Temp/");
    EXPECT_EQ(f.Home, own + "/");
    QDir().mkpath(data.CDDir);
    QDir().mkpath(root.filePath("home"));
    f = updater::ResolveUpdateFolders(data, root.filePath("home"), own);
    EXPECT_EQ(f.Base, data.CDDir);
    EXPECT_EQ(f.Temp, data.CDTempDir); // the designer's Temp setting, wherever it points
    EXPECT_EQ(f.Template, data.CDTemplateDir);
    EXPECT_EQ(f.Help, data.CDHelpDir);
    EXPECT_EQ(f.Home, root.filePath("home") + "/");
}

} // namespace

namespace {

// A designer on another desktop holds the Temp folder (a process of its own) while the updater runs a
// list naming its label files, its hand-over file and its lock beside a file that waits there: nothing
// of the folder is moved, deleted or written, by the run or by the clean after it; the entries wait.
// Once that designer is gone, the next run installs the waiting file.
TEST_F(ApplyList, ATempFolderARunningProgramHoldsIsLeftAsItIs) {
    const QString lockName = QString::fromLatin1(platform::kFolderLockName);
    testsupport::LockHolder designer(platform::FolderLockPath(folders.Temp));
    ASSERT_TRUE(designer.Holding());
    for (const char* name : {"00_000.$$$", "00_001.$$$", "$.$$$"})
        ASSERT_TRUE(WriteTestFile(folders.Temp + name, QByteArray("the designer's ") + name));
    queue(1, "00_001.$$$", "VLBaseDir", QByteArray());
    queue(2, "$.$$$", "VLBaseDir", QByteArray());
    queue(3, lockName, "VLBaseDir", QByteArray());
    queue(4, "CDCode.ini", "VLBaseDir", "new catalogue");
    ASSERT_TRUE(WriteTestFile(folders.Home + "$.$$$", "the install folder's"));
    const auto tempFiles = [&] {
        QStringList files;
        for (const QFileInfo& file : QDir(folders.Temp).entryInfoList(QDir::Files | QDir::Hidden))
            files << file.fileName() + "=" + QString::fromUtf8(ReadTestFile(file.filePath()).toHex());
        return files;
    };
    const QStringList before = tempFiles();
    ASSERT_TRUE(before.contains(lockName + "="));

    const updater::ApplyResult result = updater::ApplyUpdateList(folders);
    updater::CleanTempFolder(folders);
    EXPECT_EQ(tempFiles(), before);
    EXPECT_TRUE(result.updated.isEmpty());
    EXPECT_EQ(result.failed.size(), 4) << result.failed.join('\n').toStdString();
    EXPECT_TRUE(result.failed.contains(QString::fromUtf8(
        "CDCode.ini - 실행 중인 다른 프로그램이 Temp 폴더를 쓰고 있어 다음 업데이트 때 설치합니다.")))
        << result.failed.join('\n').toStdString();
    for (const char* name : {"00_001.$$$", "$.$$$", ".oravix-owner.lock", "CDCode.ini"})
        EXPECT_FALSE(QFile::exists(folders.Base + name)) << name;
    EXPECT_EQ(queued("PG_4_NAME"), "CDCode.ini");

    // The designer ended (killed: it let go of nothing itself). The waiting file is installed.
    ASSERT_TRUE(designer.Kill());
    platform::IniFile ini(queuePath());
    for (int number : {1, 2, 3}) ASSERT_TRUE(common::ClearUpdateQueueEntry(ini, number));
    const updater::ApplyResult later = updater::ApplyUpdateList(folders);
    EXPECT_EQ(later.updated, QStringList{"CDCode.ini"}) << later.failed.join('\n').toStdString();
    EXPECT_EQ(ReadTestFile(folders.Base + "CDCode.ini"), "new catalogue");
    EXPECT_FALSE(QFile::exists(folders.Temp + "CDCode.ini"));
    EXPECT_EQ(queued("PG_CNT"), "0");
}

} // namespace
