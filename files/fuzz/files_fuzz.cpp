// Runs one of the design-file readers on the input: the first byte picks the reader and the
// version, the rest is the data. Every reader must give a result without crashing, hanging or
// allocating without bound.
#include "files/designblock.h"
#include "files/designcontainer.h"
#include "files/groupmap.h"
#include "files/objectstream.h"
#include "files/pictureextent.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>

namespace {

// The upper five bits of the first byte pick an entry modulo 5. For example, 0x1A >> 3 = 3 and 3 %
// 5 = 3, which selects 300.
constexpr std::uint16_t kVersions[] = {303, 302, 301, 300, 222};

// A live read tags layers from base 1, and only a successful live read goes on to group mapping,
// with a counter starting at 0.
void ReadStream(const QByteArray& data, std::uint16_t version, bool live) {
    files::TStreamReadOptions options;
    options.Format.Version = version;
    options.Live = live;
    options.LayerTagBase = live ? 1 : 0;
    files::TStreamRead read = files::ReadObjectStream(data, options);
    int counter = 0;
    if (read.Ok && live) files::MapStreamGroups(read.Stream, counter);
}

void ReadBlock(const QByteArray& data, std::uint16_t version) {
    files::TDesignBlockReadOptions options;
    options.Version = version;
    // Every entry of kVersions is at least 222, so only the default case below, which passes 150,
    // reads without a kind byte.
    options.NoKindByte = version < 200;
    files::ReadDesignBlock(data, options);
}

void ReadContainer(const QByteArray& data) {
    // QBuffer needs a non-const byte array, and data is const.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The frame reader accepts any version. Only a found frame goes on, and its block is read
    // between BlockStart and BlockEnd with the frame's own version.
    const files::TContainerFrame frame =
        files::ReadContainerFrame(buffer, [](std::uint16_t) { return true; });
    if (frame.Status != files::TContainerStatus::Found) return;
    files::TDesignBlockReadOptions options;
    options.Version = frame.Version;
    buffer.seek(frame.BlockStart);
    files::ReadDesignBlock(buffer, frame.BlockEnd, options);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // A platform that is already set is kept. The application is static, so it lasts across all
    // inputs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // An empty input has no selector byte.
    if (size < 1) return 0;
    const QByteArray data(reinterpret_cast<const char*>(bytes + 1), static_cast<qsizetype>(size - 1));
    const std::uint16_t version = kVersions[(bytes[0] >> 3) % std::size(kVersions)];
    // The low three bits pick the reader, with 6 and 7 going to the default. For example, 0x0B
    // selects case 3, the container, and ignores the version.
    switch (bytes[0] & 7) {
    case 0:
        ReadStream(data, version, true);
        break;
    case 1:
        ReadStream(data, version, false);
        break;
    case 2:
        ReadBlock(data, version);
        break;
    case 3:
        ReadContainer(data);
        break;
    case 4:
        // The whole input is given as the available length.
        files::BitmapFileLength(data, data.size());
        break;
    case 5:
        files::IconFileLength(data, data.size());
        break;
    default:
        ReadBlock(data, 150);
        break; // an older layout without a design-kind byte
    }
    return 0;
}
