// The track list of the MP3 reader: time texts, number columns, ID3v1 tags, playing times and
// the formatted lines, and the reader window driven through a folder of generated files.
#include "dialogs/folderlisting.h"
#include "dialogs/mp3tracks.h"
#include "dialogs/readmp3.h"
#include "dialogs/tests/mp3fixture.h"
#include "objects/dataobjects.h"
#include "platform/messagebox.h"
#include "testsupport/childtask.h"
#include "testsupport/scopedenv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dialogs;
using namespace dialogstest;

namespace {

TEST(Mp3Tracks, TimeText) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0:00:00"},     {5, "0:00:05"},      {50, "0:00:50"},       {345, "0:00:34"}, {999, "0:00:99"},
        {61005, "1:01:05"}, {245345, "4:05:34"}, {3600000, "60:00:00"}, {-1, "0:00:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(Mp3TimeText(ms), QString::fromLatin1(text)) << ms;
}

TEST(Mp3Tracks, NumberColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", " 1. "}, {"7", " 7. "}, {"12", "12. "}, {"100", "100. "}};
    for (const auto& [number, column] : cases)
        EXPECT_EQ(TrackNumberColumn(QString::fromLatin1(number)), QString::fromLatin1(column)) << number;
}

TEST(Mp3Tracks, Id3v1Fields) {
    struct Case {
        const char* name;
        QByteArray tail;
        bool found;
        QString title;
        QString artist;
    };
    QByteArray cut = Id3v1Tag(QStringLiteral("Song"), QStringLiteral("Band"));
    // A zero byte ends the title even with bytes after it.
    cut[3 + 4] = '\0';
    cut[3 + 5] = 'x';
    const Case cases[] = {
        {"no tag", Mp3Frames(1).left(128), false, {}, {}},
        {"100-byte file", QByteArray(100, 'T'), false, {}, {}},
        {"tag", Mp3Frames(1) + Id3v1Tag(QStringLiteral("노래"), QStringLiteral("가수")), true,
         QStringLiteral("노래"), QStringLiteral("가수")},
        {"zero-cut fields", cut, true, QStringLiteral("Song"), QStringLiteral("Band")},
        {"full 30-byte title",
         Id3v1Tag(QString(30, QLatin1Char('x')), {}),
         true,
         QString(30, QLatin1Char('x')),
         {}},
    };
    for (const Case& c : cases) {
        const TId3v1Fields f = ParseId3v1(c.tail);
        EXPECT_EQ(f.Found, c.found) << c.name;
        EXPECT_EQ(f.Title, c.title) << c.name;
        EXPECT_EQ(f.Artist, c.artist) << c.name;
    }
}

TEST(Mp3Tracks, RecordFallsBackToTheFileName) {
    const TCDContent untagged = TrackRecord(6, QStringLiteral(" My Song .part.mp3"), {}, 61005);
    EXPECT_EQ(untagged, (TCDContent{"7", "My Song", "Non Artist", "1:01:05"}));
    const TCDContent blanks = TrackRecord(0, QStringLiteral("a.b.mp3"), {true, "   ", "  "}, 0);
    EXPECT_EQ(blanks, (TCDContent{"1", "a", "Non Artist", "0:00:00"}));
    const TCDContent tagged = TrackRecord(11, QStringLiteral("x.mp3"), {true, " 제목 ", "가수 "}, 5);
    EXPECT_EQ(tagged, (TCDContent{"12", "제목", "가수", "0:00:05"}));
}

TEST(Mp3Tracks, PlayingTimeAndMissingFiles) {
    QTemporaryDir dir;
    const QString mp3 = dir.filePath(QStringLiteral("a.mp3"));
    ASSERT_TRUE(WriteBytes(mp3, Mp3Frames(100) + Id3v1Tag(QStringLiteral("t"), QStringLiteral("a"))));
    // 100 frames of 1152 samples at 44.1 kHz last 2.61 s.
    EXPECT_NEAR(Mp3LengthMs(mp3), 2612, 15);
    const QString text = dir.filePath(QStringLiteral("b.MP3"));
    ASSERT_TRUE(WriteBytes(text, "not a sound"));
    EXPECT_EQ(Mp3LengthMs(text), 0);
    EXPECT_EQ(Mp3LengthMs(dir.filePath(QStringLiteral("missing.mp3"))), 0);
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("c.txt")), "x"));
    EXPECT_EQ(Mp3FilesIn(dir.path()).Names, (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.MP3")}));
}

// An ID3v2 tag of size bytes (padding only) before the audio.
QByteArray Id3v2Head(quint32 size) {
    QByteArray head("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7) head += char(size >> shift & 0x7F);
    return head;
}

// Measures the MP3 file args[0] with the address space held to 64 MB above what the child uses:
// its ID3v2 tag of 256 MiB (4.2 s and 286 MB once) is skipped. Exit code 0 for the playing time of
// its 100 frames.
ORAVIX_CHILD_TASK(MeasureMp3WithAHugeTagInLittleMemory) {
    if (args.size() != 1 || !testsupport::LimitAddressSpaceAbove(64LL << 20)) return 2;
    const long long length = Mp3LengthMs(args[0]);
    return length > 2597 && length < 2627 ? 0 : 3;
}

TEST(Mp3Tracks, ATagLargerThanAnyRealOneIsSkipped) {
    QTemporaryDir dir;
    // A tag of ordinary size is read as before.
    const QString small = dir.filePath(QStringLiteral("small.mp3"));
    ASSERT_TRUE(WriteBytes(small, Id3v2Head(1024) + QByteArray(1024, '\0') + Mp3Frames(100)));
    EXPECT_NEAR(Mp3LengthMs(small), 2612, 15);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    // The largest size a tag can state, sparse on disk.
    const quint32 tagSize = (1u << 28) - 1;
    const QString huge = dir.filePath(QStringLiteral("huge.mp3"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Id3v2Head(tagSize));
        ASSERT_TRUE(file.seek(10 + qint64(tagSize)));
        file.write(Mp3Frames(100) + Id3v1Tag(QStringLiteral("t"), QStringLiteral("a")));
    }
    const testsupport::ChildRun run =
        testsupport::RunChildTask("MeasureMp3WithAHugeTagInLittleMemory", {huge});
    EXPECT_TRUE(run.Finished) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
}

// An ID3v2.3 tag of frames "T" + four-digit ids with one byte of text each, as many as fit in
// bytes: TagLib makes an object of every one.
QByteArray TinyFramesTag(int bytes) {
    QByteArray frames;
    frames.reserve(bytes);
    for (int i = 0; frames.size() + 11 <= bytes; ++i) {
        frames += "TX";
        frames += char('A' + i % 26);
        frames += char('A' + i / 26 % 26);
        frames += QByteArray("\x00\x00\x00\x01\x00\x00", 6);
        frames += 'x';
    }
    QByteArray head("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7) head += char(frames.size() >> shift & 0x7F);
    return head + frames;
}

// An APE tag of items with keys of their own and one-byte values, as many as fit in bytes.
QByteArray ManyItemsApeTag(int bytes) {
    QByteArray items;
    quint32 count = 0;
    const auto le = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i) b[i] = char(v >> (8 * i) & 0xFF);
        return b;
    };
    while (items.size() + 17 <= bytes) {
        items += le(1) + le(0) + QByteArray::number(100000 + count).prepend("K") + '\0' + 'x';
        ++count;
    }
    return items + "APETAGEX" + le(2000) + le(items.size() + 32) + le(count) + le(0) + QByteArray(8, '\0');
}

// Measures the MP3 file args[0] with the address space held to 64 MB above what the child uses.
// Exit code 0 for the playing time of its 100 frames.
ORAVIX_CHILD_TASK(MeasureMp3WithManyTagPartsInLittleMemory) {
    if (args.size() != 1 || !testsupport::LimitAddressSpaceAbove(64LL << 20)) return 2;
    const long long length = Mp3LengthMs(args[0]);
    return length > 2597 && length < 2627 ? 0 : 3;
}

// Only the audio gives the playing time: no tag before or after it is parsed, whatever it holds.
TEST(Mp3Tracks, TagsOfManySmallPartsCostNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit allows";
#endif
    constexpr int kBytes = 15 << 20; // under the bytes any tag may hold
    const QByteArray audio = Mp3Frames(100);
    const std::pair<const char*, QByteArray> cases[] = {
        {"ID3v2 tag of 1.4 million frames", TinyFramesTag(kBytes) + audio},
        {"the same tag after stray bytes", QByteArray("\x01\x02\x03junk", 7) + TinyFramesTag(kBytes) + audio},
        {"two tags one after another", Id3v2Head(16) + QByteArray(16, '\0') + TinyFramesTag(kBytes) + audio},
        {"APE tag of a million items",
         audio + ManyItemsApeTag(kBytes) + Id3v1Tag(QStringLiteral("t"), QStringLiteral("a"))},
    };
    QTemporaryDir dir;
    for (const auto& [name, bytes] : cases) {
        const QString path = dir.filePath(QStringLiteral("many.mp3"));
        ASSERT_TRUE(WriteBytes(path, bytes)) << name;
        const testsupport::ChildRun run =
            testsupport::RunChildTask("MeasureMp3WithManyTagPartsInLittleMemory", {path});
        EXPECT_TRUE(run.Finished) << name << run.Output.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << name << run.Output.toStdString();
    }
}

// A file as a player makes it: ID3v2 title and artist frames, then the audio, then ID3v1.
TEST(Mp3Tracks, AnOrdinaryTaggedFileKeepsItsTitleAndLength) {
    QByteArray frames;
    for (const QByteArray& text : {QByteArray("TIT2"), QByteArray("TPE1")}) {
        frames += text + QByteArray("\x00\x00\x00\x06\x00\x00", 6) + QByteArray("\x00Title", 6);
    }
    QByteArray head("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7) head += char(frames.size() >> shift & 0x7F);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(WriteBytes(path, head + frames + Mp3Frames(100) +
                                     Id3v1Tag(QStringLiteral("노래"), QStringLiteral("가수"))));
    const long long length = Mp3LengthMs(path);
    EXPECT_NEAR(length, 2612, 15);
    const TCDContent record =
        TrackRecord(0, QStringLiteral("song.mp3"), ParseId3v1(ReadFileTail(path)), length);
    EXPECT_EQ(record, (TCDContent{"1", QStringLiteral("노래"), QStringLiteral("가수"), Mp3TimeText(length)}));
}

TEST(Mp3Tracks, ADeviceOrANamedPipeIsNoTrack) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {QStringLiteral("/dev/zero"), pipe}) {
        EXPECT_EQ(Mp3LengthMs(path), 0);
        EXPECT_TRUE(ReadFileTail(path).isEmpty());
    }
}

// Two tracks, one with a Korean title: widths count code-page bytes, so the columns line up in
// the fixed-pitch list.
TEST(Mp3Tracks, DisplayForEveryColumnChoice) {
    const std::vector<TCDContent> records = {
        {"1", QStringLiteral("가나다라마"), QStringLiteral("Artist"), "4:05:34"},
        {"12", QStringLiteral("Short"), QStringLiteral("B"), "0:01:05"},
    };
    // Title width 10 (five syllables of two bytes), artist width 6.
    struct Case {
        TTrackColumns columns;
        QString first;
        QString second;
    };
    const auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    const QString one = QStringLiteral(" 1. ") + sp(1);
    const QString twelve = QStringLiteral("12. ") + sp(1);
    const Case cases[] = {
        {{true, true, true},
         one + QStringLiteral("가나다라마 / Artist 4:05:34 "),
         twelve + QStringLiteral("Short / B") + sp(11) + QStringLiteral("0:01:05 ")},
        {{true, true, false},
         one + QStringLiteral("가나다라마 / Artist"),
         twelve + QStringLiteral("Short / B") + sp(10)},
        {{true, false, true},
         one + QStringLiteral("가나다라마 4:05:34 "),
         twelve + QStringLiteral("Short") + sp(6) + QStringLiteral("0:01:05 ")},
        {{true, false, false}, one + QStringLiteral("가나다라마"), twelve + QStringLiteral("Short") + sp(5)},
        {{false, true, true},
         one + QStringLiteral("Artist 4:05:34 "),
         twelve + QStringLiteral("B") + sp(6) + QStringLiteral("0:01:05 ")},
        // The artist alone still ends in the empty time column: nine blanks.
        {{false, true, false}, one + QStringLiteral("Artist") + sp(9), twelve + QStringLiteral("B") + sp(14)},
        {{false, false, true},
         one + sp(7) + QStringLiteral("4:05:34 "),
         twelve + sp(7) + QStringLiteral("0:01:05 ")},
        {{false, false, false}, QString(), QString()},
    };
    for (const Case& c : cases) {
        const QStringList lines = BuildTrackDisplay(records, c.columns);
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[0], QStringLiteral("MP3 Files"));
        EXPECT_EQ(lines[1], QString());
        EXPECT_EQ(lines[2], QString(34, QLatin1Char('=')));
        EXPECT_EQ(lines[3], QString());
        EXPECT_EQ(lines[4], c.first) << c.columns.Title << c.columns.Artist << c.columns.Time;
        EXPECT_EQ(lines[5], c.second) << c.columns.Title << c.columns.Artist << c.columns.Time;
    }
}

class ReaderFixture : public ::testing::Test {
protected:
    QTemporaryDir settings;
    QTemporaryDir music;
    testsupport::ScopedEnv env{"ORAVIX_SETTINGS_DIR", settings.path().toLocal8Bit()};
    platform::ScopedRecordingBoxes boxes;
};

TEST_F(ReaderFixture, ReadsAFolderAndHandsTheResultOver) {
    ASSERT_TRUE(WriteBytes(music.filePath(QStringLiteral("01.mp3")),
                           Mp3Frames(100) + Id3v1Tag(QStringLiteral("노래"), QStringLiteral("가수"))));
    ASSERT_TRUE(WriteBytes(music.filePath(QStringLiteral("02 Intro.mp3")), Mp3Frames(10)));
    TfrmReadMP3 reader;
    reader.ChooseFolder = [this](QWidget*) { return music.path(); };
    reader.FormShow();
    EXPECT_FALSE(reader.chkMP3PSave->isChecked());
    reader.btnReadMP3Click();
    ASSERT_EQ(reader.Tracks.size(), 2u);
    EXPECT_EQ(reader.Tracks[0].Title, QStringLiteral("노래"));
    EXPECT_EQ(reader.Tracks[1].Title, QStringLiteral("02 Intro"));
    EXPECT_EQ(reader.Tracks[1].Artist, QStringLiteral("Non Artist"));
    EXPECT_TRUE(reader.btnOK->isEnabled());
    EXPECT_EQ(reader.odMP3->text(), music.path() + QLatin1Char('/'));
    const QStringList shown = reader.memMP3Dsp->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(shown.value(4).startsWith(QStringLiteral(" 1.  노래 / 가수")))
        << shown.value(4).toStdString();

    // Unticking every box is refused with a message; the list stays as it was.
    reader.chkTitle->setChecked(false);
    reader.chkTitleClick(reader.chkTitle);
    reader.chkArtist->setChecked(false);
    reader.chkTitleClick(reader.chkArtist);
    const QString before = reader.memMP3Dsp->toPlainText();
    reader.chkTime->setChecked(false);
    reader.chkTitleClick(reader.chkTime);
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, QStringLiteral("Title, Artist, Time 중 하나는 체크 되어야 합니다."));
    EXPECT_EQ(reader.memMP3Dsp->toPlainText(), before);

    reader.chkMP3PSave->setChecked(true);
    objects::TChooserResult result;
    reader.ReadResultTo(result);
    EXPECT_EQ(result.Lines.size(), 6);
    EXPECT_TRUE(result.RememberFolder);
    EXPECT_EQ(result.Folder, music.path() + QLatin1Char('/'));
    EXPECT_EQ(result.Font.name, QStringLiteral("굴림체"));
}

TEST_F(ReaderFixture, RememberedFolderAndItsFailures) {
    // A remembered folder is read without asking.
    ASSERT_TRUE(WriteBytes(music.filePath(QStringLiteral("a.mp3")), Mp3Frames(5)));
    ASSERT_TRUE(objects::WriteMp3FolderSetting(true, music.path()));
    TfrmReadMP3 reader;
    int asked = 0;
    reader.ChooseFolder = [&asked](QWidget*) {
        ++asked;
        return QString();
    };
    reader.FormShow();
    EXPECT_TRUE(reader.chkMP3PSave->isChecked());
    reader.btnReadMP3Click();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(reader.Tracks.size(), 1u);

    // One that is gone says so and unticks the box.
    ASSERT_TRUE(objects::WriteMp3FolderSetting(true, music.filePath(QStringLiteral("gone"))));
    reader.FormShow();
    reader.btnReadMP3Click();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.boxes.shown[0].text.startsWith(QStringLiteral("저장된 경로가 삭제 되었거나")));
    EXPECT_FALSE(reader.chkMP3PSave->isChecked());
    EXPECT_TRUE(reader.MP3Folder.isEmpty());

    // A folder without MP3 files says so.
    QTemporaryDir empty;
    reader.ChooseFolder = [&empty](QWidget*) { return empty.path(); };
    reader.btnReadMP3Click();
    ASSERT_EQ(boxes.boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.boxes.shown[1].text, QStringLiteral("선택된 폴더에는 MP3파일이 존재 하지 않습니다."));

    // One that cannot be read says why, not that it holds no MP3 file.
    const QString unreadable = empty.filePath(QStringLiteral("no-folder"));
    ASSERT_TRUE(QFile(unreadable).open(QIODevice::WriteOnly));
    reader.ChooseFolder = [&unreadable](QWidget*) { return unreadable; };
    reader.btnReadMP3Click();
    ASSERT_EQ(boxes.boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.boxes.shown[2].text,
              QStringLiteral("다음 폴더를 읽을 수 없습니다: %1/\n파일이나 폴더가 없습니다.").arg(unreadable));
}

// A link that names nothing is no track: the rest of the folder reads and can be taken.
TEST_F(ReaderFixture, ABrokenLinkIsNoTrack) {
    ASSERT_TRUE(WriteBytes(music.filePath(QStringLiteral("a.mp3")), Mp3Frames(100)));
    ASSERT_EQ(::symlink("gone.mp3", QFile::encodeName(music.filePath(QStringLiteral("b.mp3"))).constData()),
              0);
    ASSERT_EQ(::symlink("a.mp3", QFile::encodeName(music.filePath(QStringLiteral("c.mp3"))).constData()), 0);
    TfrmReadMP3 reader;
    reader.ChooseFolder = [this](QWidget*) { return music.path(); };
    reader.FormShow();
    reader.btnReadMP3Click();
    EXPECT_TRUE(boxes.boxes.shown.empty());
    ASSERT_EQ(reader.Tracks.size(), 2u);
    EXPECT_EQ(reader.Tracks[1].Title, QStringLiteral("c"));
    EXPECT_TRUE(reader.Tracks[1].Time.startsWith(QStringLiteral("0:02:6")))
        << reader.Tracks[1].Time.toStdString();
    EXPECT_TRUE(reader.btnOK->isEnabled());
    EXPECT_TRUE(reader.btnReadMP3->isEnabled());
}

// A folder of more entries than the folder listing reads is read as far as the listing's limit,
// and the reader says so.
TEST_F(ReaderFixture, AFolderOfTooManyFilesIsCutAndSaysSo) {
    const QByteArray frames = Mp3Frames(2);
    for (int i = 0; i < kFolderEntryLimit + 20; ++i)
        ASSERT_TRUE(
            WriteBytes(music.filePath(QStringLiteral("%1.mp3").arg(i, 5, 10, QLatin1Char('0'))), frames));
    const TMp3Files listed = Mp3FilesIn(music.path());
    EXPECT_TRUE(listed.Cut);
    EXPECT_EQ(listed.Names.size(), kFolderEntryLimit);
    TfrmReadMP3 reader;
    reader.ChooseFolder = [this](QWidget*) { return music.path(); };
    reader.FormShow();
    reader.btnReadMP3Click();
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.boxes.shown[0].text, FolderCutText(music.path() + QLatin1Char('/'), kFolderEntryLimit));
    EXPECT_EQ(reader.Tracks.size(), static_cast<size_t>(kFolderEntryLimit));
    EXPECT_TRUE(reader.btnOK->isEnabled());
}

} // namespace
