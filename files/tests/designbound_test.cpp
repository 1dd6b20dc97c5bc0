// Design, clip and label files larger than any design are refused before they are read, with a
// message and a failed result, by every reader and the dump tool; a read that runs out of memory
// is a failed read, not an abort. The large files are sparse: they cost no disk space.
#include "files/designblock.h"
#include "files/designcontainer.h"
#include "files/designfile.h"
#include "files/devicerange.h"
#include "files/labelfiles.h"
#include "files/tests/streamtesting.h"
#include "objects/picture.h"
#include "platform/binstream.h"
#include "testsupport/childtask.h"
#include "testsupport/largedesign.h"
#include "testsupport/waiting.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace filestest;

namespace {

QByteArray HeaderLine(const QByteArray& text) {
    return text + QByteArray(46 - text.size(), ' ') + "\r\n";
}

// The first bytes of each kind of design file; the rest of the file is zeros.
QByteArray Version6Head() {
    QByteArray head = HeaderLine("VELMORA LUMO CRAFT 6 DESIGN FILE");
    head += QByteArray("\xde\x00", 2); // version 222
    return head;
}

QByteArray ContainerHead() {
    QByteArray head;
    QBuffer buffer(&head);
    buffer.open(QIODevice::WriteOnly);
    platform::BinWriter w(buffer);
    w.bytes(files::ContainerHeaderLine());
    w.u16(303);
    w.string(QStringLiteral("7.0.0.1"));
    w.i32(files::kDataLinkedPartCount); // the block runs up to the trailer: all the zeros
    return head;
}

QByteArray Version5Head() {
    return "VelmoraLumoCraft 5.0 Design File";
}

QByteArray OlderHead() {
    QByteArray head = HeaderLine("VELMORA LABEL DESIGN");
    head += QByteArray("\x2c\x01", 2); // version 300
    return head;
}

QByteArray ClipHead() {
    return QByteArray("\x2f\x01", 2); // a stream of version 303
}

// A file of size bytes that starts with head, sparse past it.
QString SparseFile(const QTemporaryDir& dir, const QString& name, const QByteArray& head, qint64 size) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(head), head.size());
    EXPECT_TRUE(file.resize(size));
    return path;
}

constexpr qint64 kOverBound = files::kMaxDesignBytes + 1;
constexpr qint64 kThreeGiB = qint64(3) << 30;

bool SaysTooLarge(const QString& error) {
    return error.contains(QStringLiteral("larger than any design"));
}

TEST(DesignBound, DesignFilesOverTheBoundAreRefusedWithTheirMessage) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray head;
        qint64 size;
        files::TDesignFileFormat format;
    };
    const Case cases[] = {
        {"v6.dgn", Version6Head(), kThreeGiB, files::TDesignFileFormat::kVersion6},
        {"v6.dgo", Version6Head(), kOverBound, files::TDesignFileFormat::kVersion6},
        {"zeros.dgo", ContainerHead(), kThreeGiB, files::TDesignFileFormat::kContainer},
        {"v5.dgn", Version5Head(), kOverBound, files::TDesignFileFormat::kVersion5},
        {"older.dgn", OlderHead(), kOverBound, files::TDesignFileFormat::kOlder7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = SparseFile(dir, QString::fromLatin1(c.name), c.head, c.size);
        const files::TDesignFileRead read = files::ReadDesignFile(path, {}, {});
        EXPECT_EQ(read.Status, files::TDesignFileStatus::kFailed);
        EXPECT_EQ(read.Format, c.format);
        EXPECT_TRUE(SaysTooLarge(read.Error)) << read.Error.toStdString();
        EXPECT_FALSE(read.Block.Ok);
    }
}

TEST(DesignBound, BlocksAndStreamsFromADeviceAreRefusedOverTheBound) {
    QTemporaryDir dir;
    QFile clip(SparseFile(dir, QStringLiteral("big.clp"), ClipHead(), kOverBound));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    const files::TStreamRead stream = files::ReadObjectStream(clip, -1, {});
    EXPECT_FALSE(stream.Ok);
    EXPECT_TRUE(SaysTooLarge(stream.Error)) << stream.Error.toStdString();

    // The container's frame reads; its block, everything up to the trailer, is refused.
    QFile design(SparseFile(dir, QStringLiteral("big.dgo"), ContainerHead(), kThreeGiB));
    ASSERT_TRUE(design.open(QIODevice::ReadOnly));
    const files::TContainerFrame frame = files::ReadContainerFrame(design, {});
    ASSERT_EQ(frame.Status, files::TContainerStatus::kFound) << frame.Error.toStdString();
    design.seek(frame.BlockStart);
    files::TDesignBlockReadOptions options;
    options.Version = frame.Version;
    const files::TDesignBlockRead block = files::ReadDesignBlock(design, frame.BlockEnd, options);
    EXPECT_FALSE(block.Ok);
    EXPECT_TRUE(SaysTooLarge(block.Error)) << block.Error.toStdString();

    // Within the bound the same device still reads up to the end it is given.
    QString error;
    EXPECT_EQ(files::ReadUpTo(design, frame.BlockStart + 16, error).value_or(QByteArray()),
              QByteArray(16, 0));
}

TEST(DesignBound, ALabelFileOverTheBoundFailsTheLoadWithTheMessage) {
    QTemporaryDir dir;
    files::TLabelFolder store(dir.path(), QStringLiteral("00"), 2);
    const QString path = store.LabelFileName(1);
    SparseFile(dir, QFileInfo(path).fileName(), ClipHead(), kOverBound);
    store.SetLabelHasContent(1, true);
    QString error;
    EXPECT_FALSE(files::ReadLabelFile(store, 1, &error).has_value());
    EXPECT_TRUE(SaysTooLarge(error)) << error.toStdString();
    const files::TStreamRead read = files::LoadLabelFile(store, 1, {});
    EXPECT_FALSE(read.Ok);
    EXPECT_TRUE(SaysTooLarge(read.Error)) << read.Error.toStdString();
    // A label without a design is still no failure.
    EXPECT_TRUE(files::LoadLabelFile(store, 2, {}).Ok);
}

TEST(DesignBound, TheDumpToolRefusesAnOversizedDesignAndClip) {
    QTemporaryDir dir;
    for (const auto& [name, head] :
         {std::pair{"big.dgo", ContainerHead()}, std::pair{"big.clp", ClipHead()}}) {
        SCOPED_TRACE(name);
        const testsupport::ProgramRun run =
            testsupport::RunProgram(QStringLiteral(ORAVIX_BIN_DIR "/oravix-dump"),
                                    {SparseFile(dir, QString::fromLatin1(name), head, kThreeGiB)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(SaysTooLarge(run.err)) << run.err.toStdString();
    }
}

// Reads the design at args[0] with the address space held to 64 MB above what the child uses now;
// the file is smaller than the bound but larger than that. Exit code 0 for a failed read that says
// memory ran out.
ORAVIX_CHILD_TASK(ReadDesignInLittleMemory) {
    if (args.size() != 1 || !testsupport::LimitAddressSpaceAbove(64LL << 20)) return 2;
    const files::TDesignFileRead read = files::ReadDesignFile(args[0], {}, {});
    if (read.Status != files::TDesignFileStatus::kFailed) return 3;
    return read.Error.contains(files::OutOfMemoryMessage()) ? 0 : 4;
}

// A single design: a valid header and its object stream, which is read whole, then zeros up to
// size bytes in all.
QString SingleDesignOfZeros(const QTemporaryDir& dir, qint64 size) {
    QByteArray block;
    QBuffer buffer(&block);
    buffer.open(QIODevice::WriteOnly);
    files::TDesignBlockSource source;
    source.DesignKind = files::kSingleDesignKind;
    EXPECT_TRUE(files::WriteDesignBlock(buffer, source));
    return SparseFile(dir, QStringLiteral("single.dgo"), ContainerHead() + block, size);
}

// Labels' streams are read from the file one by one, so a block whose data fails at once costs no
// memory; a design's objects are read whole, and there memory can run out.
TEST(DesignBound, ADesignTooLargeForTheMemoryLeftIsAFailedRead) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    QTemporaryDir dir;
    const QString path = SingleDesignOfZeros(dir, qint64(256) << 20);
    const testsupport::ChildRun run = testsupport::RunChildTask("ReadDesignInLittleMemory", {path});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    // Blocks whose first bytes say they are no design are refused as they are, memory or not.
    for (const auto& [name, head] :
         {std::pair{"v6.dgn", Version6Head()}, std::pair{"zeros.dgo", ContainerHead()}}) {
        SCOPED_TRACE(name);
        const files::TDesignFileRead read = files::ReadDesignFile(
            SparseFile(dir, QString::fromLatin1(name), head, qint64(256) << 20), {}, {});
        EXPECT_EQ(read.Status, files::TDesignFileStatus::kFailed);
        EXPECT_TRUE(read.Error.contains(QStringLiteral("not a kind of design"))) << read.Error.toStdString();
    }
}

// A device never ends and a named pipe's open waits for a writer: neither is read as a design, a
// clip, a label file or a picture, and none of them holds the caller.
TEST(DesignBound, ADeviceOrANamedPipeIsNoDesignAndNoPicture) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.dgo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {QStringLiteral("/dev/zero"), pipe}) {
        SCOPED_TRACE(path.toStdString());
        const files::TDesignFileRead read = files::ReadDesignFile(path, {}, {});
        EXPECT_EQ(read.Status, files::TDesignFileStatus::kFailed);
        EXPECT_TRUE(read.Error.contains(QStringLiteral("일반 파일이 아닙니다"))) << read.Error.toStdString();
        QString error;
        EXPECT_FALSE(files::ReadDesignBytes(path, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(TVLPicture::FromFile(path, 96));
    }
}

// A design of shapes and texts (objects in one stream, or on labels of their own) with 64 bytes
// overwritten at nine tenths of the file, where an object record lies.
QString DamagedDesign(const QTemporaryDir& dir, testsupport::TLargeLayout layout, qint64 bytes,
                      bool damaged) {
    const QString path = dir.filePath(QStringLiteral("large.dgo"));
    EXPECT_TRUE(testsupport::WriteLargeDesign(path, testsupport::TLargeContent::kObjects, layout, bytes));
    if (damaged) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.seek(file.size() * 9 / 10));
        file.write(QByteArray(64, '\xff'));
    }
    return path;
}

// Reads the design at args[0], of any generation, with the address space held to twice its size
// (args[1]) above what the child uses now. Exit code 0 when it is refused for its damage, not for
// the memory. The older generations' bound test runs it too.
ORAVIX_CHILD_TASK(RefuseDamagedDesignInItsSize) {
    if (args.size() != 2 || !testsupport::LimitAddressSpaceAbove(2 * args[1].toLongLong())) return 2;
    const files::TDesignFileRead read = files::ReadDesignFile(args[0], {}, {});
    if (read.Status != files::TDesignFileStatus::kFailed) return 3;
    return read.Error.contains(files::OutOfMemoryMessage()) ? 4 : 0;
}

// A damaged design costs its bytes while it is read and refused, not the objects it would make
// (six times its size before); the same design undamaged still opens whole.
TEST(DesignBound, ADamagedDesignIsRefusedAtTheCostOfItsBytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    constexpr qint64 kBytes = 16000000;
    for (const auto layout : {testsupport::TLargeLayout::kSingleStream, testsupport::TLargeLayout::kLabels}) {
        SCOPED_TRACE(layout == testsupport::TLargeLayout::kSingleStream ? "one stream" : "labels");
        QTemporaryDir dir;
        const QString path = DamagedDesign(dir, layout, kBytes, true);
        const testsupport::ChildRun run = testsupport::RunChildTask(
            "RefuseDamagedDesignInItsSize", {path, QString::number(QFileInfo(path).size())});
        EXPECT_TRUE(run.Finished) << run.Output.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();

        const files::TDesignFileRead good =
            files::ReadDesignFile(DamagedDesign(dir, layout, kBytes, false), {}, {});
        ASSERT_EQ(good.Status, files::TDesignFileStatus::kLoaded) << good.Error.toStdString();
        if (layout == testsupport::TLargeLayout::kSingleStream)
            EXPECT_EQ(good.Block.Objects.Objects.size(),
                      std::size_t(kBytes / testsupport::designdetail::kObjectBytes));
        else
            EXPECT_EQ(good.Block.Labels.size(), std::size_t(testsupport::designdetail::kLabels));
    }
}

} // namespace
