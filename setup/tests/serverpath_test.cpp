// The one way of a server's bytes to the disk: names the run chooses, one total per run, and places
// that only name what they may.
#include "common/uitext.h"
#include "setup/serverpath.h"
#include "setup/ziparchive.h"
#include "updatefixture.h"

#include <QDirIterator>

using common::UiText;
using testsupport::ReadTestFile;
using testsupport::WriteTestFile;

namespace {

class ServerRunTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        temp = root.filePath("data/Temp/");
        ASSERT_TRUE(QDir().mkpath(temp));
    }
    QString temp;
};

// A file is written under the run's own name, whatever the address or its redirect ends in, and the
// bytes of one run together are bounded: what comes after the total is cut off.
TEST_F(ServerRunTest, FilesGetTheRunsOwnNamesAndOneTotalBoundsTheRun) {
    ASSERT_TRUE(WriteTestFile(servedPath("PG/00_001.$$$"), QByteArray(6000, 'a')));
    ASSERT_TRUE(WriteTestFile(servedPath("PG/b.zip"), QByteArray(6000, 'b')));
    server->setRoutes({{"/PG/a.zip", testsupport::redirectTo("00_001.$$$")}});
    QString stagingPath;
    {
        setup::TServerRun run(temp, {}, {}, 10000);
        ASSERT_TRUE(run.isValid());
        stagingPath = run.StagingPath();
        QString why;
        const std::optional<QString> first = run.Download(server->url("PG/a.zip"), "a", false, why);
        ASSERT_TRUE(first) << why.toStdString();
        EXPECT_TRUE(first->startsWith(stagingPath)) << first->toStdString();
        EXPECT_FALSE(first->contains("$$$")) << first->toStdString();
        EXPECT_EQ(ReadTestFile(*first), QByteArray(6000, 'a'));
        EXPECT_EQ(run.BytesLeft(), 4000);
        EXPECT_FALSE(run.Download(server->url("PG/b.zip"), "b", false, why));
        EXPECT_EQ(why, setup::NotReceivedText(UiText("파일이 %1바이트보다 큽니다").arg(4000)));
        // A file that needs https is refused before any request.
        const qsizetype before = server->requests().size();
        EXPECT_FALSE(run.Download(server->url("PG/b.zip"), "b", true, why));
        EXPECT_EQ(server->requests().size(), before);
    }
    EXPECT_FALSE(QFileInfo::exists(stagingPath));
    EXPECT_TRUE(QDir(temp).isEmpty());
}

// An unpacked archive counts towards the run's total by what it declares, before it is written.
TEST_F(ServerRunTest, UnpackedBytesCountTowardsTheTotal) {
    ASSERT_TRUE(writeZip(servedPath("PG/a.zip"), {{"a.ini", QByteArray(50000, 'x')}}));
    setup::TServerRun run(temp, {}, {}, 40000);
    QString why;
    const std::optional<QString> archive = run.Download(server->url("PG/a.zip"), "a", false, why);
    ASSERT_TRUE(archive) << why.toStdString();
    const setup::ZipExtractResult unpacked = run.Unpack(*archive, {}, {});
    EXPECT_FALSE(unpacked.ok);
    EXPECT_TRUE(unpacked.refused);
    EXPECT_FALSE(QFileInfo::exists(*archive)) << "a refused archive is kept";
    QDirIterator files(run.StagingPath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_TRUE(file.endsWith(".lock") || file.contains(".oravix-owner.lock")) << file.toStdString();
    }
}

} // namespace
