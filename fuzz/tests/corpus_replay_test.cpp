// The fuzz corpus and the inputs that were once slow, replayed through the fuzz entry point, so a
// reader that crashes, hangs or fails a check on one of them fails the tests (under the sanitizers
// of a fuzz build, under plain ones here).
#include "dialogs/mp3tracks.h"
#include "files/dbftable.h"
#include "fuzz/fuzzreaders.h"
#include "fuzz/slowinputs.h"
#include "objects/metafileplay.h"
#include "objects/picture.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "setup/sampledownload.h"
#include "setup/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <set>

// The libFuzzer entry points are called directly, so the tests run exactly the code the fuzzer
// runs.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size);

using namespace filestest;

namespace {

// The entry point returns 0 for an input it finished; every test here expects 0.
int RunInput(const QByteArray& input) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                  static_cast<std::size_t>(input.size()));
}

QFileInfoList CorpusFiles() {
    // Only regular files, sorted by name, so inputs run and fail in a stable order.
    return QDir(QStringLiteral(ORAVIX_FUZZ_CORPUS)).entryInfoList(QDir::Files, QDir::Name);
}

TEST(FuzzCorpus, EveryInputRunsThroughTheEntryPointAndEveryReaderHasOne) {
    int argc = 0;
    char** argv = nullptr;
    // Initialisation comes before the first input, with an empty argument list.
    LLVMFuzzerInitialize(&argc, &argv);
    std::set<TFuzzReader> covered;
    const QFileInfoList files = CorpusFiles();
    // A missing or empty corpus folder would make both loops below pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        EXPECT_EQ(RunInput(input), 0);
        // The first byte selects the reader. An empty file is still run but adds no reader to the
        // covered set.
        if (!input.isEmpty()) covered.insert(FuzzReaderOf(static_cast<std::uint8_t>(input[0])));
    }
    // Each reader number from 0 to kFuzzReaderCount-1 needs at least one seed whose first byte
    // selects it.
    for (int reader = 0; reader < kFuzzReaderCount; ++reader)
        EXPECT_TRUE(covered.contains(static_cast<TFuzzReader>(reader))) << "no seed for reader " << reader;
}

QByteArray SeedData(const QString& seed) {
    QFile in(QStringLiteral(ORAVIX_FUZZ_CORPUS "/") + seed);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << seed.toStdString();
    // mid(2) drops the selector and option bytes, leaving the data the reader itself takes. If the
    // file fails to open, the expectation fails and the data comes back empty.
    return in.readAll().mid(2);
}

TEST(FuzzCorpus, ThePictureSeedsDecodeAndTheMetafileSeedsPlay) {
    // Every decoder and both players start from a picture they take whole.
    const struct {
        const char* seed;
        TPictureKind kind;
    } pictures[] = {{"picture_jpg", kPictureJpeg}, {"picture_png", kPicturePng},
                    {"picture_gif", kPictureGif},  {"picture_bmp", kPictureBitmap},
                    {"picture_ico", kPictureIcon}, {"picture_emf", kPictureMetafile},
                    {"picture_wmf", kPictureMetafile}};
    for (const auto& p : pictures) {
        const QByteArray data = SeedData(QString::fromLatin1(p.seed));
        EXPECT_EQ(objects::SniffPictureKind(data), p.kind) << p.seed;
        // The emf and wmf seeds must both sniff as a metafile, and each seed must give a picture
        // from FromData.
        EXPECT_TRUE(TVLPicture::FromData(data, 96)) << p.seed;
    }
    for (const char* seed : {"player_emf", "player_wmf"}) {
        const QByteArray data = SeedData(QString::fromLatin1(seed));
        // The player seeds are played as raw bytes, and each must end with the played status.
        EXPECT_EQ(objects::PlayMetafile(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                        static_cast<std::size_t>(data.size()), 96)
                      .Status,
                  objects::TPlayStatus::kPlayed)
            << seed;
    }
}

// The data of a seed, past its selector and option bytes, as a file.
QString SeedAsFile(const QTemporaryDir& dir, const QString& seed, const QString& name) {
    QFile in(QStringLiteral(ORAVIX_FUZZ_CORPUS "/") + seed);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << seed.toStdString();
    const QString path = dir.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    // The same two-byte strip as SeedData; the data is written under the name from the seed table
    // in the temporary folder.
    out.write(in.readAll().mid(2));
    return path;
}

TEST(FuzzCorpus, TheSeedsOfTheOutsideReadersAreFilesTheyRead) {
    // A seed the reader refuses would leave the fuzzer outside what the reader does with a file.
    QTemporaryDir dir;
    struct Seed {
        const char* name;
        const char* file;
        // The check gets the path of the written file and makes its own assertions on what the
        // reader returns.
        std::function<void(const QString& path)> check;
    };
    const Seed seeds[] = {
        {"dbf_table", "link.dbf",
         [](const QString& path) {
             const std::optional<files::TDbfTable> table = files::ReadDbfTable(path);
             ASSERT_TRUE(table);
             EXPECT_EQ(table->Fields, (QStringList{QStringLiteral("이름"), QStringLiteral("주소")}));
             EXPECT_EQ(table->Rows.size(), 2u);
         }},
        {"mp3_id3v1_cp949", "track.mp3",
         [](const QString& path) {
             const dialogs::TId3v1Fields tag = dialogs::ParseId3v1(dialogs::ReadFileTail(path));
             EXPECT_EQ(tag.Title, QStringLiteral("봄날"));
             EXPECT_EQ(tag.Artist, QStringLiteral("가수"));
             EXPECT_GT(dialogs::Mp3LengthMs(path), 0);
         }},
        {"zip_archive", "list.zip",
         [&dir](const QString& path) {
             EXPECT_EQ(setup::ZipFileCount(path), 2);
             // The dir is captured by reference, and it outlives the lambdas because the table and
             // the loop share its scope. Extraction goes to "out" inside the same folder.
             EXPECT_TRUE(setup::ExtractZipFlat(path, dir.filePath(QStringLiteral("out"))).ok);
         }},
        {"sample_list", "samples.ini",
         [](const QString& path) {
             const platform::IniFile list(path);
             EXPECT_EQ(setup::ReadSampleEntry(list, QStringLiteral("7392")).TGTP,
                       QStringLiteral("Template/"));
         }},
        {"update_list", "updates.ini",
         [](const QString& path) {
             EXPECT_EQ(platform::IniFile(path).readString(QStringLiteral("ORAVIX_PG"),
                                                          QStringLiteral("1_NAME"), {}),
                       QStringLiteral("Oravix"));
         }},
        {"settings_hive", "user.reg",
         [&dir](const QString&) {
             // This check ignores the path. It points ORAVIX_SETTINGS_DIR at the folder the seed
             // was written into before opening the current-user hive, and the variable stays set
             // for the rest of the process.
             qputenv("ORAVIX_SETTINGS_DIR", QFile::encodeName(dir.path()));
             platform::Registry hive(platform::Hive::kCurrentUser);
             ASSERT_TRUE(hive.openKey(QStringLiteral("\\Software\\Velmora\\Ora Vix"), false));
             EXPECT_EQ(hive.readInteger(QStringLiteral("UndoCount")), std::optional<int>(20));
         }},
    };
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        // Seeds are written and checked in table order, and the trace names the seed in any
        // failure.
        seed.check(SeedAsFile(dir, QString::fromLatin1(seed.name), QString::fromLatin1(seed.file)));
    }
}

TEST(FuzzCorpus, TheInputsThatWereSlowRunThroughTheEntryPoint) {
    // The slow inputs are generated anew at each call, not read from the corpus folder.
    for (const TSlowInput& slow : SlowInputs()) {
        SCOPED_TRACE(slow.Name.toStdString());
        EXPECT_EQ(RunInput(slow.Input), 0);
    }
}

} // namespace
