// Runs one of the readers of outside data on the input (see fuzzreaders.h). Every reader must give
// a result without crashing, hanging or allocating without bound. The normal tests replay the
// corpus through the same entry point.
#include "designer/clipboardstream.h"
#include "designer/designmodel.h"
#include "designer/labeldesigns.h"
#include "dialogs/mp3tracks.h"
#include "files/dbftable.h"
#include "files/designblock.h"
#include "files/designcontainer.h"
#include "files/designfile.h"
#include "files/groupmap.h"
#include "files/labelfiles.h"
#include "files/objectstream.h"
#include "files/pictureextent.h"
#include "fuzz/fuzzreaders.h"
#include "objects/metafile.h"
#include "objects/metafileplay.h"
#include "objects/picture.h"
#include "platform/cp949.h"
#include "platform/extended.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "setup/sampledownload.h"
#include "setup/updatecheck.h"
#include "setup/ziparchive.h"
#include "sheet/sheetcatalogue.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

namespace filestest {

TFuzzReader FuzzReaderOf(std::uint8_t selector) {
    return static_cast<TFuzzReader>(selector % kFuzzReaderCount);
}

QByteArray FuzzInput(TFuzzReader reader, std::uint8_t option, const QByteArray& data) {
    QByteArray input;
    input.append(static_cast<char>(reader));
    input.append(static_cast<char>(option));
    return input + data;
}

} // namespace filestest

namespace {

// The versions the option's low four bits choose: every gate of the readers on either side.
constexpr std::uint16_t kVersions[] = {303, 302, 301, 300, 299, 250, 222, 221,
                                       220, 200, 199, 150, 100, 99,  304, 1000};
// How many sections the ini reader is asked for keys, and keys of each for values (every lookup
// reads the lines): the list of sections is taken whole.
constexpr int kValuesLooked = 16;

std::uint16_t VersionOf(std::uint8_t option) {
    return kVersions[option & 15];
}

const QString& Folder() {
    static QTemporaryDir dir;
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

QString WriteInput(const QString& name, const QByteArray& data) {
    const QString path = Folder() + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(data);
    return path;
}

files::TStreamReadOptions StreamOptions(std::uint8_t option, bool live) {
    files::TStreamReadOptions options;
    options.Format.Version = VersionOf(option);
    options.Format.FileKind = (option & 16) ? 1 : files::kDgoFileKind;
    options.Format.LoadedDesignVersion = (option & 32) ? 222 : 0;
    options.Live = live;
    options.LayerTagBase = live ? 1 : 0;
    return options;
}

void ReadStream(const QByteArray& data, std::uint8_t option, bool live) {
    files::TStreamRead read = files::ReadObjectStream(data, StreamOptions(option, live));
    int counter = 0;
    if (read.Ok && live) files::MapStreamGroups(read.Stream, counter);
}

void ReadStreamFromDevice(const QByteArray& data, std::uint8_t option) {
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The top bits choose where the stream starts and ends, including past the data.
    const qint64 start = (option >> 6) == 1 ? data.size() / 4 : 0;
    const qint64 end = (option >> 6) == 2 ? data.size() / 2 : (option >> 6) == 3 ? data.size() + 8 : -1;
    buffer.seek(start);
    files::ReadObjectStream(buffer, end, StreamOptions(option, true));
}

void ReadBlock(const QByteArray& data, std::uint8_t option) {
    files::TDesignBlockReadOptions options;
    options.Version = VersionOf(option);
    options.NoKindByte = option & 16;
    options.SkipBeforeLabels = option & 32;
    options.Objects.Live = option & 64;
    files::ReadDesignBlock(data, options);
}

void ReadContainer(const QByteArray& data, std::uint8_t option) {
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const bool open = option & 1;
    const files::TContainerFrame frame =
        files::ReadContainerFrame(buffer, [open](std::uint16_t) { return open; });
    if (frame.Status != files::TContainerStatus::kFound) return;
    files::TDesignBlockReadOptions options;
    options.Version = frame.Version;
    buffer.seek(frame.BlockStart);
    files::ReadDesignBlock(buffer, frame.BlockEnd, options);
}

void ReadDesign(const QByteArray& data, std::uint8_t option) {
    const char* names[] = {"design.dgo", "design.dgt", "design.clp", "design"};
    const QString path = WriteInput(QString::fromLatin1(names[option & 3]), data);
    files::TDesignBlockReadOptions options;
    options.Objects.Live = option & 4;
    const bool open = option & 8;
    const files::TDesignFileRead read =
        files::ReadDesignFile(path, options, [open](std::uint16_t) { return open; });
    if (read.Status != files::TDesignFileStatus::kLoaded) return;
    // The label designs are read as a design's labels print.
    files::TStreamReadOptions list;
    list.Live = false;
    list.Format.Version = read.Version;
    for (const files::TLabelEntry& entry : read.Block.Labels) files::ReadObjectStream(entry.Stream, list);
}

// The data cut in two at the option's share of it.
std::pair<QByteArray, QByteArray> Halves(const QByteArray& data, std::uint8_t option) {
    const qsizetype cut = data.size() * option / 255;
    return {data.left(cut), data.mid(cut)};
}

void ReadLabelFiles(const QByteArray& data, std::uint8_t option) {
    const auto [common, label] = Halves(data, option);
    files::TLabelFolder store(Folder(), QStringLiteral("fuzz"), 2);
    WriteInput(QFileInfo(store.LabelFileName(0)).fileName(), common);
    WriteInput(QFileInfo(store.LabelFileName(1)).fileName(), label);
    store.SetLabelHasContent(0, true);
    store.SetLabelHasContent(1, true);
    files::ReadLabelFile(store, 1);
    files::TStreamReadOptions onto = StreamOptions(0, true);
    onto.LayerTagBase = 10001;
    files::LoadLabelFile(store, 1, onto);
    files::ReadLabelObjects(store, 1, true, StreamOptions(0, false));
    files::CopyLabelContent(store, 1, 2, true);
    files::ReadLabelObjects(store, 2, false, StreamOptions(0, false));
}

// Loading onto the surface, through the calls the program makes. An unshown designer stands for
// the design model until the model has a class of its own.
// Onto a design model shown nowhere, through the loads the program uses.
void LoadOntoSurface(const QByteArray& data, std::uint8_t option, bool labelFile) {
    designer::DesignModel model;
    if (!labelFile) {
        LoadObjectsFromFile(model, WriteInput(QStringLiteral("surface.clp"), data), option & 1);
        return;
    }
    // A label's stream as the document holds it, shown as a label switch shows it.
    const int label = (option & 1) ? 1 : 0;
    model.LabelDesigns().ShowLabel(label);
    model.LabelDesigns().PutStream(label, data);
    model.LabelDesigns().ShowCurrentLabel();
}

void ReadIni(const QByteArray& data) {
    const platform::IniFile ini(WriteInput(QStringLiteral("fuzz.ini"), data));
    const QStringList sections = ini.sections();
    for (int s = 0; s < sections.size() && s < kValuesLooked; ++s) {
        const QStringList keys = ini.keys(sections[s]);
        for (int k = 0; k < keys.size() && k < kValuesLooked; ++k) {
            ini.readString(sections[s], keys[k], {});
            ini.readInteger(sections[s], keys[k], 0);
        }
    }
}

void ReadCatalogue(const QByteArray& data) {
    const QString path = WriteInput(QStringLiteral("CDCode.ini"), data);
    const platform::IniFile catalogue(path);
    const QString imageDir = sheet::DefaultSheetImageDir(path);
    TVLSheetInfo base;
    // A code listed again reads the same; a paper type listed again shares its list of codes.
    QSet<QString> read;
    QSet<const QString*> lists;
    for (const sheet::SheetPaperType& type : sheet::ReadSheetPaperTypes(catalogue)) {
        if (lists.contains(type.Codes.constData())) continue;
        lists.insert(type.Codes.constData());
        for (const QString& code : type.Codes) {
            if (read.contains(code)) continue;
            read.insert(code);
            sheet::ReadSheetDefinition(catalogue, code, imageDir, base);
            sheet::ReadMixedLabelInfo(catalogue, code);
        }
    }
}

void ReadExtended(const QByteArray& data) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    for (qsizetype at = 0; at + 10 <= data.size(); at += 10) {
        const long double value = platform::decodeExtended(bytes + at);
        // Every value read must come back from its own bytes; NaN has no value to compare.
        if (!std::isnan(value) && platform::decodeExtended(platform::encodeExtended(value)) != value)
            std::abort();
    }
}

// The table as bytes and as the design's data file.
void ReadDbfTable(const QByteArray& data, std::uint8_t) {
    files::ParseDbfTable(data);
    files::ReadDbfTable(WriteInput(QStringLiteral("link.dbf"), data));
}

void ReadMp3(const QByteArray& data) {
    const QString path = WriteInput(QStringLiteral("fuzz.mp3"), data);
    const dialogs::TId3v1Fields tag = dialogs::ParseId3v1(dialogs::ReadFileTail(path));
    const TCDContent record =
        dialogs::TrackRecord(0, QStringLiteral("fuzz.mp3"), tag, dialogs::Mp3LengthMs(path));
    dialogs::BuildTrackDisplay({record}, {});
}

// The keys of the hive and the values of each (a few of each), as the programs read them.
void ReadSettings(const QByteArray& data) {
    constexpr int kSettingsLooked = 4;
    const QString folder = Folder() + QStringLiteral("settings");
    QDir().mkpath(folder);
    qputenv("ORAVIX_SETTINGS_DIR", QFile::encodeName(folder));
    QFile file(WriteInput(QStringLiteral("settings/user.reg"), data));
    // A settled file, as the programs meet it at start: the store parses it once, not at every call.
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    file.close();
    platform::Registry hive(platform::Hive::kCurrentUser);
    QStringList keys{QString()};
    for (int k = 0; k < keys.size() && k < kSettingsLooked; ++k) {
        if (!keys[k].isEmpty() && !hive.openKey(keys[k], false)) continue;
        for (const QString& below : hive.subKeyNames()) keys << keys[k] + QLatin1Char('\\') + below;
        const QStringList names = hive.valueNames();
        for (int v = 0; v < names.size() && v < kSettingsLooked; ++v) {
            hive.valueType(names[v]);
            hive.readString(names[v]);
            hive.readInteger(names[v]);
            hive.readBinary(names[v]);
        }
    }
}

void ReadZip(const QByteArray& data) {
    const QString archive = WriteInput(QStringLiteral("fuzz.zip"), data);
    const QString folder = Folder() + QStringLiteral("unzipped/");
    setup::ZipFileCount(archive);
    setup::ExtractZipFlat(archive, folder);
    QDir(folder).removeRecursively();
}

// The version list as the update check walks it: the packages of "DGNF_ENV", each one's entries.
void ReadUpdateList(const QByteArray& data) {
    const platform::IniFile list(WriteInput(QStringLiteral("Oravix_Ver.ini"), data));
    const QString env = QStringLiteral("DGNF_ENV");
    setup::ReadVersionValue(list, env, QStringLiteral("PG_UPDATE"));
    const int packages = setup::ReadVersionCount(list, env, QStringLiteral("PG_CNT")).value_or(0);
    for (int i = 1; i <= packages && i <= kValuesLooked; ++i) {
        const QString section = setup::ReadVersionValue(list, env, QStringLiteral("PG_%1").arg(i));
        const int entries = setup::ReadVersionCount(list, section, QStringLiteral("CNT")).value_or(0);
        for (int k = 1; k <= entries && k <= kValuesLooked; ++k) {
            const auto value = [&](const char* field) {
                return setup::ReadVersionValue(list, section, QString::number(k) + QLatin1String(field));
            };
            setup::IsProgramFileName(value("_NAME"));
            setup::CompareVersions(value("_VERX"), value("_DATE"));
            value("_SRCP");
            value("_TGTP");
            value("_INFO");
        }
    }
}

// The sample designs a version list offers: the codes of its list and of a typed list, each
// code's entry and the folder it would unpack into.
void ReadSampleList(const QByteArray& data) {
    const platform::IniFile list(WriteInput(QStringLiteral("Oravix_Ver.ini"), data));
    const QString all = QStringLiteral("ORAVIX_KOR_SAMPLE_ALL");
    const int count = setup::ReadVersionCount(list, all, QStringLiteral("CNT")).value_or(0);
    QStringList listed;
    for (int j = 1; j <= count && j <= kValuesLooked; ++j)
        listed << setup::ReadVersionValue(list, all, QString::number(j) + QStringLiteral("_NAME"));
    QStringList codes = setup::SplitSampleCodes(listed.join(QLatin1Char(','))).codes;
    codes += setup::SplitSampleCodes(platform::fromCp949(data.left(256))).codes;
    for (int c = 0; c < codes.size() && c < kValuesLooked; ++c) {
        if (!setup::IsSampleCode(codes[c])) continue;
        const QString data = Folder();
        setup::SampleFolderOf({data, data + QStringLiteral("Temp/"), data + QStringLiteral("Template/"),
                               data + QStringLiteral("Image/"), data + QStringLiteral("Help/"), data},
                              setup::ReadSampleEntry(list, codes[c]));
    }
}

// A picture as a design holds it, of the kind its content says: every raster decoder (JPEG, PNG,
// GIF, BMP, ICO) at a size the option chooses and whole; a metafile through its check (the players
// run in the next reader, here they would run in the helper).
void ReadPicture(const QByteArray& data, std::uint8_t option) {
    const TPictureKind kind = objects::SniffPictureKind(data);
    if (kind == kPictureNone) return;
    if (kind == kPictureMetafile) {
        objects::CheckMetafileData(data, 24 + (option & 127), kPictureMaxSide);
        return;
    }
    objects::TJpegOptions jpeg;
    jpeg.Scale = option & 3;
    jpeg.Grayscale = option & 4;
    const TVLPicture picture = TVLPicture::FromStored(kind, data, jpeg, 96);
    picture.ImageFor(QSize(1 + (option >> 3), 1 + (option >> 3)));
    if (option & 128) picture.Image();
}

// Both metafile players on what the check passed, and their SVG recorded, as the program records
// what the helper gives it.
void PlayMetafile(const QByteArray& data, std::uint8_t option) {
    const objects::TPlayResult played =
        objects::PlayMetafile(reinterpret_cast<const std::uint8_t*>(data.constData()),
                              static_cast<std::size_t>(data.size()), 24 + (option & 127));
    if (played.Status != objects::TPlayStatus::kPlayed) return;
    objects::RecordPlayedMetafile(QByteArray::fromStdString(played.Played.Svg), played.Played);
}

using TReaderRun = void (*)(const QByteArray& data, std::uint8_t option);

// The readers in the order of TFuzzReader.
constexpr TReaderRun kReaders[] = {
    [](const QByteArray& data, std::uint8_t option) { ReadStream(data, option, true); },
    [](const QByteArray& data, std::uint8_t option) { ReadStream(data, option, false); },
    ReadStreamFromDevice,
    ReadBlock,
    ReadContainer,
    ReadDesign,
    [](const QByteArray& data, std::uint8_t) { files::BitmapFileLength(data, data.size()); },
    [](const QByteArray& data, std::uint8_t) { files::IconFileLength(data, data.size()); },
    ReadLabelFiles,
    [](const QByteArray& data, std::uint8_t option) { LoadOntoSurface(data, option, false); },
    [](const QByteArray& data, std::uint8_t option) { LoadOntoSurface(data, option, true); },
    [](const QByteArray& data, std::uint8_t) { ReadIni(data); },
    [](const QByteArray& data, std::uint8_t) { ReadCatalogue(data); },
    [](const QByteArray& data, std::uint8_t) { platform::toCp949(platform::fromCp949(data)); },
    [](const QByteArray& data, std::uint8_t) { ReadExtended(data); },
    ReadDbfTable,
    [](const QByteArray& data, std::uint8_t) { ReadMp3(data); },
    [](const QByteArray& data, std::uint8_t) { ReadSettings(data); },
    [](const QByteArray& data, std::uint8_t) { ReadZip(data); },
    [](const QByteArray& data, std::uint8_t) { ReadUpdateList(data); },
    [](const QByteArray& data, std::uint8_t) { ReadSampleList(data); },
    ReadPicture,
    PlayMetafile,
};
static_assert(std::size(kReaders) == filestest::kFuzzReaderCount);

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance()) {
        static QGuiApplication app(*argc, *argv);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t option = bytes[1];
    const QByteArray data(reinterpret_cast<const char*>(bytes + 2), static_cast<qsizetype>(size - 2));
    kReaders[static_cast<std::size_t>(filestest::FuzzReaderOf(bytes[0]))](data, option);
    return 0;
}
