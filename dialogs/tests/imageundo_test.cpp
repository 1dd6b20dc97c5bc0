// The undo ring on files: numbering, wrap, trimming by count and bytes, and exact snapshots.
#include "dialogs/imageundo.h"
#include "testsupport/childtask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Fills a 2 x 2 image with one colour; the tests put a counter in the red channel and read it back
// with qRed to tell snapshots apart.
QImage Plain(QRgb colour) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Lists only files, sorted by name, so the result can be compared directly with an ordered
// QStringList.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(ImageUndo, RingOfThreeAfterFiveCommands) {
    QTemporaryDir temp;
    const QString folder = temp.path() + QLatin1Char('/');
    {
        dialogs::TImageUndoRing ring(folder, 3);
        for (int i = 1; i <= 5; ++i) ASSERT_TRUE(ring.SaveUndo(Plain(qRgb(i, 0, 0))));
        EXPECT_TRUE(ring.UndoWrapped);
        std::vector<QString> names;
        for (const auto& step : ring.Steps()) names.push_back(step->FileName);
        // With a level of 3, file numbers wrap after $.003: command 4 reused $.001 and command 5
        // reused $.002. The steps are listed oldest first.
        EXPECT_EQ(names, (std::vector<QString>{"$.003", "$.001", "$.002"}));
        EXPECT_EQ(FilesIn(folder), (QStringList{"$.001", "$.002", "$.003"}));
        // The states before commands 5, 4 and 3, then nothing.
        for (int i = 5; i >= 3; --i) {
            // Undo hands back the snapshot of the newest step and deletes its file. Red 5 is the
            // picture saved at command 5, and after three undos the folder is empty.
            const std::optional<QImage> before = ring.Undo(true);
            ASSERT_TRUE(before) << i;
            EXPECT_EQ(qRed(before->pixel(0, 0)), i);
        }
        EXPECT_FALSE(ring.Undo(true));
        EXPECT_TRUE(FilesIn(folder).isEmpty());
        // After undoing across the wrap the numbers go on from where the steps are.
        ASSERT_TRUE(ring.SaveUndo(Plain(qRgb(9, 0, 0))));
        // With all steps undone, the next save starts again at $.001 rather than going on to
        // $.003.
        EXPECT_EQ(ring.Steps().back()->FileName, "$.001");
    }
    // Leaving the scope destroys the ring, which removes the one file saved after the undos.
    EXPECT_TRUE(FilesIn(folder).isEmpty());
}

TEST(ImageUndo, DestroyingTheRingDeletesItsFiles) {
    QTemporaryDir temp;
    const QString folder = temp.path() + QLatin1Char('/');
    {
        dialogs::TImageUndoRing ring(folder, 50);
        for (int i = 0; i < 4; ++i) ring.SaveUndo(Plain(qRgb(i, i, i)));
        EXPECT_EQ(FilesIn(folder).size(), 4);
    }
    EXPECT_TRUE(FilesIn(folder).isEmpty());
}

TEST(ImageUndo, LevelBelowOneKeepsOneStep) {
    QTemporaryDir temp;
    for (int level : {0, -5}) {
        // Both rings share one folder. The first ring's files are gone when it is destroyed, so
        // the second starts from an empty folder.
        dialogs::TImageUndoRing ring(temp.path() + QLatin1Char('/'), level);
        EXPECT_EQ(ring.MaxUndoLevel(), 1);
        ASSERT_TRUE(ring.SaveUndo(Plain(qRgb(1, 0, 0))));
        ASSERT_TRUE(ring.SaveUndo(Plain(qRgb(2, 0, 0))));
        // The second save pushes out the first, so the only undo returns red 2.
        ASSERT_EQ(ring.Steps().size(), 1u);
        const std::optional<QImage> before = ring.Undo(true);
        ASSERT_TRUE(before);
        EXPECT_EQ(qRed(before->pixel(0, 0)), 2);
    }
}

TEST(ImageUndo, BytesLimitDropsTheOldestButNeverTheNewest) {
    QTemporaryDir temp;
    const QString folder = temp.path() + QLatin1Char('/');
    // Each 2 x 2 snapshot takes some 40 bytes: room for two.
    dialogs::TImageUndoRing ring(folder, 50, 100);
    for (int i = 1; i <= 4; ++i) ring.SaveUndo(Plain(qRgb(i, 0, 0)));
    ASSERT_EQ(ring.Steps().size(), 2u);
    EXPECT_EQ(FilesIn(folder), (QStringList{"$.003", "$.004"}));

    dialogs::TImageUndoRing tiny(folder + QStringLiteral("t"), 50, 1);
    // A 1-byte cap is smaller than any snapshot, yet the newest step is still kept.
    tiny.SaveUndo(Plain(qRgb(1, 0, 0)));
    EXPECT_EQ(tiny.Steps().size(), 1u);
}

TEST(ImageUndo, FailedSnapshotKeepsNoStep) {
    dialogs::TImageUndoRing ring(QStringLiteral("/nonexistent-folder/for-undo/"), 3);
    // The folder cannot be written, so the save fails and leaves no step behind, and UndoIndex
    // stays at 0.
    EXPECT_FALSE(ring.SaveUndo(Plain(qRgb(1, 2, 3))));
    EXPECT_TRUE(ring.Empty());
    EXPECT_EQ(ring.UndoIndex, 0);
}

TEST(ImageUndo, SnapshotsReadBackExactly) {
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("$.001"));
    // Alpha changes from column to column, and the loop checks that each of five formats, indexed
    // and mono included, comes back with equal pixels and the same format.
    QImage colour(7, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) colour.setPixel(x, y, qRgba(x * 30, y * 70, 5, 100 + x));
    QImage indexed = colour.convertToFormat(QImage::Format_Indexed8);
    for (const QImage& image : {colour, colour.convertToFormat(QImage::Format_RGB32),
                                colour.convertToFormat(QImage::Format_Grayscale8), indexed,
                                colour.convertToFormat(QImage::Format_Mono)}) {
        ASSERT_TRUE(dialogs::WriteSnapshot(image, path)) << image.format();
        const std::optional<QImage> back = dialogs::ReadSnapshot(path);
        ASSERT_TRUE(back) << image.format();
        EXPECT_EQ(*back, image) << image.format();
        EXPECT_EQ(back->format(), image.format());
    }
    // A cut-off or foreign file is refused.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Dropping the last byte is enough for the read to refuse the file. Bytes that merely begin
    // like another format are refused too.
    file.resize(file.size() - 1);
    file.close();
    EXPECT_FALSE(dialogs::ReadSnapshot(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("BM not a snapshot at all, just some bytes");
    file.close();
    EXPECT_FALSE(dialogs::ReadSnapshot(path));
}

// Reads the snapshot args[0]; exit code 0 when it is refused.
ORAVIX_CHILD_TASK(ReadSnapshotOfAPipe) {
    // Exit code 2 means wrong arguments and 3 means the pipe was read as a snapshot. Only 0, a
    // refusal, passes.
    if (args.size() != 1) return 2;
    return dialogs::ReadSnapshot(args[0]) ? 3 : 0;
}

// A step whose file was replaced by a named pipe is refused at once, not waited on for a writer.
TEST(ImageUndo, ASnapshotIsReadOnlyFromARegularFile) {
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("$.001"));
    // The read runs in a child task. Finished must be true, so the child has to return on its own
    // instead of waiting at the pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const testsupport::ChildRun run = testsupport::RunChildTask("ReadSnapshotOfAPipe", {path});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
}

} // namespace
