// A design's data link is outside data: its table is read only from a regular file, within bounds
// that come from what a real table holds, and running out of memory is a failed read.
#include "files/dbftable.h"
#include "files/tests/dbftesting.h"
#include "testsupport/childtask.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using filestest::DbfHeader;

namespace {

// A table of count records of recordSize bytes after the header, every byte fill.
QByteArray TableOf(const std::vector<int>& widths, int recordSize, quint32 count, char fill = ' ') {
    return DbfHeader(widths, recordSize, count) + QByteArray(qsizetype(recordSize) * count, fill);
}

// Tables no real table is: a 1 MB table of 2,040 fields of no width and one-byte records (3.2 GB
// once), one zero-width field in 10 MB, more fields than dBASE allows, more values than the bound.
struct Refused {
    const char* why;
    QByteArray table;
};
std::vector<Refused> RefusedTables() {
    const int valueRecords = int(files::kMaxDbfValues / 100) + 1;
    return {
        {"2,040 fields of no width", TableOf(std::vector<int>(2040, 0), 1, 1'000'000)},
        {"one field of no width", TableOf({0}, 1, 10'000'000)},
        {"a field of no width among others", TableOf({4, 0, 4}, 9, 10)},
        {"256 fields", TableOf(std::vector<int>(256, 1), 257, 10)},
        {"more values than the bound", TableOf(std::vector<int>(100, 1), 101, quint32(valueRecords))},
    };
}

QString Written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

TEST(DbfBound, TablesNoRealTableHoldsAreRefusedWithAReason) {
    QTemporaryDir dir;
    for (const Refused& c : RefusedTables()) {
        SCOPED_TRACE(c.why);
        QString parsed, read;
        EXPECT_FALSE(files::ParseDbfTable(c.table, &parsed));
        EXPECT_FALSE(files::ReadDbfTable(Written(dir, QStringLiteral("t.dbf"), c.table), &read));
        EXPECT_FALSE(parsed.isEmpty());
        EXPECT_EQ(read, parsed);
    }
    // As many fields as dBASE allows, one-byte values, still read.
    const std::optional<files::TDbfTable> widest =
        files::ReadDbfTable(Written(dir, QStringLiteral("w.dbf"), TableOf(std::vector<int>(255, 1), 256, 3)));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->Fields.size(), 255);
    EXPECT_EQ(widest->Rows.size(), 3u);
}

TEST(DbfBound, ADeviceAFolderOrANamedPipeIsRefusedUnread) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.dbf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A pipe nobody writes to would hold an open for ever; /dev/zero never ends.
    for (const QString& path : {QStringLiteral("/dev/zero"), pipe, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(files::ReadDbfTable(path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("일반 파일이 아닙니다"))) << error.toStdString();
    }
    QString error;
    EXPECT_FALSE(files::ReadDbfTable(dir.filePath(QStringLiteral("missing.dbf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("열 수 없습니다"))) << error.toStdString();
}

// Reads each table of args with the address space held to 64 MB above what the child uses now:
// every refused table is refused, and a table within the bounds whose values need more memory
// than that is a failed read that says so. Exit code 0 when all came out so.
ORAVIX_CHILD_TASK(ReadDbfTablesInLittleMemory) {
    if (args.size() < 2 || !testsupport::LimitAddressSpaceAbove(64LL << 20)) return 2;
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        QString error;
        if (files::ReadDbfTable(args[i], &error) || error.isEmpty()) return 3;
    }
    QString error;
    if (files::ReadDbfTable(args.back(), &error)) return 4;
    return error.contains(QStringLiteral("메모리")) ? 0 : 5;
}

TEST(DbfBound, TheMemoryATableTakesIsBoundedAndRunningOutIsAFailedRead) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    QTemporaryDir dir;
    QStringList paths;
    for (const Refused& c : RefusedTables()) paths << Written(dir, QString::number(paths.size()), c.table);
    // Two million one-byte values: within the bounds, more than 64 MB in memory.
    const quint32 records = quint32(files::kMaxDbfValues / 250);
    paths << Written(dir, QStringLiteral("full.dbf"), TableOf(std::vector<int>(250, 1), 251, records, 'x'));
    const testsupport::ChildRun run = testsupport::RunChildTask("ReadDbfTablesInLittleMemory", paths);
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
}

} // namespace
