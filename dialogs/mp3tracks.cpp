#include "dialogs/mp3tracks.h"

#include "dialogs/folderlisting.h"
#include "platform/cp949.h"
#include "platform/readfile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mpegfile.h>
#include <taglib/tfilestream.h>
#include <unistd.h>
#include <vector>

namespace dialogs {
namespace {

constexpr int kTagBytes = 128;

QString TagField(const QByteArray& tail, int from, int length) {
    return platform::fromCp949Field(tail.mid(from, length));
}

// What the track list takes from TagLib is the playing time, which only the audio frames give:
// TagLib is shown the audio alone, never a tag, so no tag of any size or shape is parsed (one of
// 1.4 million tiny ID3v2 frames once cost 913 MB), nor read.
constexpr int kMaxLeadingTags = 64;        // ID3v2 tags one after another before the audio
constexpr long kMaxAudioSearch = 1L << 20; // bytes searched for the first audio frame

long ReadAt(int fd, unsigned char* into, long length, long offset) {
    const ssize_t got = ::pread(fd, into, static_cast<size_t>(length), offset);
    return got < 0 ? 0 : static_cast<long>(got);
}

// The length of an ID3v2 tag that starts at head (10 bytes), header and footer included; 0 when
// head starts none.
long Id3v2TagBytes(const unsigned char* head) {
    if (head[0] != 'I' || head[1] != 'D' || head[2] != '3') return 0;
    if (head[3] == 0xFF || head[4] == 0xFF) return 0;
    long size = 0;
    for (int i = 6; i < 10; ++i) {
        if (head[i] & 0x80) return 0; // "synchsafe": 7 bits a byte
        size = size << 7 | head[i];
    }
    return 10 + size + ((head[5] & 0x10) ? 10 : 0);
}

// The bytes of the MPEG audio frame whose header is h, 0 when h is not a frame header.
long FrameBytes(const unsigned char* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    static constexpr int kBitrates[2][3][16] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
    static constexpr int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    const int v = version == 3 ? 0 : 1;
    const int l = 3 - layer; // 0: I, 1: II, 2: III
    const int rate = kRates[version == 3 ? 0 : version == 2 ? 1 : 2][rateIndex];
    const int samples = l == 0 ? 384 : (l == 1 || v == 0) ? 1152 : 576;
    const bool padded = (h[2] & 2) != 0;
    const long bytes = static_cast<long>(samples) * kBitrates[v][l][bitrateIndex] * 125 / rate +
                       (padded ? (l == 0 ? 4 : 1) : 0);
    return bytes > 4 ? bytes : 0;
}

// Where the audio of a file starts and ends: past the ID3v2 tags before it (and anything before its
// first frame that the next frame confirms), before the ID3v1 and APE tags after it. Empty (begin
// at end) for a file in which no audio frame is found.
struct AudioWindow {
    long Begin = 0;
    long End = 0;
};
AudioWindow FindAudio(int fd, long fileBytes) {
    AudioWindow audio{0, fileBytes};
    unsigned char tail[32 + 128];
    if (fileBytes >= 128 && ReadAt(fd, tail, 3, fileBytes - 128) == 3 && std::memcmp(tail, "TAG", 3) == 0)
        audio.End -= 128;
    if (audio.End >= 32 && ReadAt(fd, tail, 32, audio.End - 32) == 32 &&
        std::memcmp(tail, "APETAGEX", 8) == 0) {
        const unsigned long size =
            static_cast<unsigned long>(tail[12]) | static_cast<unsigned long>(tail[13]) << 8 |
            static_cast<unsigned long>(tail[14]) << 16 | static_cast<unsigned long>(tail[15]) << 24;
        const bool hasHeader = (tail[23] & 0x80) != 0;
        const unsigned long whole = size + (hasHeader ? 32 : 0);
        audio.End = whole >= static_cast<unsigned long>(audio.End) ? 0 : audio.End - static_cast<long>(whole);
    }
    // Each pass passes over the ID3v2 tags before the audio, then looks for the first frame whose
    // next frame follows it where its header says; an ID3v2 tag met first is passed over in turn.
    const auto word = [](const unsigned char* b) {
        return static_cast<unsigned long>(b[0]) << 24 | static_cast<unsigned long>(b[1]) << 16 |
               static_cast<unsigned long>(b[2]) << 8 | b[3];
    };
    constexpr unsigned long kSameStream = 0xFFFE0C00; // version, layer and sample rate
    std::vector<unsigned char> buffer;
    for (int tags = 0; tags < kMaxLeadingTags && audio.Begin < audio.End; ++tags) {
        unsigned char head[10];
        if (ReadAt(fd, head, 10, audio.Begin) == 10)
            if (const long tag = Id3v2TagBytes(head)) {
                audio.Begin += tag;
                continue;
            }
        const long searched = std::min(kMaxAudioSearch, audio.End - audio.Begin);
        buffer.resize(static_cast<size_t>(searched) + 10);
        const long got = ReadAt(fd, buffer.data(), searched + 10, audio.Begin);
        long tagAt = -1;
        for (long i = 0; i + 10 <= got && i < searched; ++i) {
            const unsigned char* at = buffer.data() + i;
            if (Id3v2TagBytes(at) != 0) {
                tagAt = i;
                break;
            }
            const long frame = FrameBytes(at);
            unsigned char next[4];
            if (frame == 0 || audio.Begin + i + frame + 4 > audio.End ||
                ReadAt(fd, next, 4, audio.Begin + i + frame) != 4 ||
                (word(at) & kSameStream) != (word(next) & kSameStream))
                continue;
            audio.Begin += i;
            return audio;
        }
        if (tagAt < 0) break;
        audio.Begin += tagAt;
    }
    return {audio.End, audio.End};
}

// A file's audio window and the file from it, read-only: what TagLib sees of an MP3 file.
class AudioStream : public TagLib::IOStream {
public:
    AudioStream(int fd, AudioWindow window) : file_(fd, true), window_(window) { file_.seek(window_.Begin); }
    TagLib::FileName name() const override { return file_.name(); }
    TagLib::ByteVector readBlock(unsigned long length) override {
        const long left = std::max(0L, window_.End - file_.tell());
        return file_.readBlock(std::min(length, static_cast<unsigned long>(left)));
    }
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return file_.isOpen(); }
    void seek(long offset, Position p) override {
        const long from = p == Beginning ? window_.Begin : p == End ? window_.End : file_.tell();
        file_.seek(std::clamp(from + offset, window_.Begin, window_.End));
    }
    void clear() override { file_.clear(); }
    long tell() const override { return file_.tell() - window_.Begin; }
    long length() override { return window_.End - window_.Begin; }
    void truncate(long) override {}

private:
    TagLib::FileStream file_;
    AudioWindow window_;
};

} // namespace

TId3v1Fields ParseId3v1(const QByteArray& fileTail) {
    TId3v1Fields fields;
    if (fileTail.size() < kTagBytes) return fields;
    const QByteArray tag = fileTail.right(kTagBytes);
    if (!tag.startsWith("TAG")) return fields;
    fields.Found = true;
    fields.Title = TagField(tag, 3, 30);
    fields.Artist = TagField(tag, 33, 30);
    return fields;
}

QByteArray ReadFileTail(const QString& path) {
    QFile file;
    if (!platform::openRegularFile(file, path).Opened()) return {};
    const qint64 size = file.size();
    if (size > kTagBytes && !file.seek(size - kTagBytes)) return {};
    return file.read(kTagBytes);
}

QString Mp3TimeText(long long milliseconds) {
    const long long t = std::max(0LL, milliseconds);
    const QString minutes = QString::number(t / 60000);
    QString seconds = QString::number((t / 1000) % 60);
    if (seconds.size() == 1) seconds.prepend(QLatin1Char('0'));
    QString part = QString::number(t % 1000);
    if (part.size() == 1) part.prepend(QLatin1Char('0'));
    if (part.size() == 3) part.truncate(2);
    return minutes + QLatin1Char(':') + seconds + QLatin1Char(':') + part;
}

QString TrackNumberColumn(const QString& number) {
    return number.size() == 1 ? QStringLiteral(" ") + number + QStringLiteral(". ")
                              : number + QStringLiteral(". ");
}

long long Mp3LengthMs(const QString& path) {
    int fd = -1;
    if (!platform::openRegularDescriptor(path, fd).Opened()) return 0;
    struct stat st {};
    const long fileBytes = ::fstat(fd, &st) == 0 ? static_cast<long>(st.st_size) : 0;
    AudioStream stream(fd, FindAudio(fd, fileBytes)); // owns fd from here
    if (stream.length() <= 0) return 0;
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), true,
                            TagLib::AudioProperties::Average);
    if (!file.isValid() || file.audioProperties() == nullptr) return 0;
    return file.audioProperties()->lengthInMilliseconds();
}

TCDContent TrackRecord(int index, const QString& fileName, const TId3v1Fields& tag, long long milliseconds) {
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    const QString fileTitle = (dot < 0 ? fileName : fileName.left(dot)).trimmed();
    const QString tagTitle = tag.Found ? tag.Title : fileTitle;
    const QString tagArtist = tag.Found ? tag.Artist : QString::fromLatin1(kNoArtist);
    TCDContent record;
    record.Number = QString::number(index + 1);
    record.Title = tagTitle.trimmed().isEmpty() ? fileTitle : tagTitle.trimmed();
    record.Artist = tagArtist.trimmed().isEmpty() ? QString::fromLatin1(kNoArtist) : tagArtist.trimmed();
    record.Time = Mp3TimeText(milliseconds).trimmed();
    return record;
}

TMp3Files Mp3FilesIn(const QString& folder) {
    const TFolderRead read = ReadFolderEntries(folder);
    TMp3Files files;
    files.Cut = read.Cut;
    files.Error = read.Error;
    // Hidden files as well, and any case of the extension.
    for (const TFolderEntry& entry : read.Entries)
        if (entry.IsFile && entry.Name.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive))
            files.Names << entry.Name;
    std::sort(files.Names.begin(), files.Names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

int Cp949Width(const QString& text) {
    return static_cast<int>(platform::toCp949(text).size());
}

QString PadRightBytes(const QString& text, int width) {
    const int missing = width - Cp949Width(text);
    return missing > 0 ? text + QString(missing, QLatin1Char(' ')) : text;
}

QString PadLeftBytes(const QString& text, int width) {
    const int missing = width - Cp949Width(text);
    return missing > 0 ? QString(missing, QLatin1Char(' ')) + text : text;
}

QStringList BuildTrackDisplay(const std::vector<TCDContent>& records, TTrackColumns columns) {
    int titleWidth = 0;
    int artistWidth = 0;
    for (const TCDContent& r : records) {
        titleWidth = std::max(titleWidth, Cp949Width(r.Title.trimmed()));
        artistWidth = std::max(artistWidth, Cp949Width(r.Artist.trimmed()));
    }
    QStringList lines{QStringLiteral("MP3 Files"), QString(),
                      QString(titleWidth + artistWidth + 18, QLatin1Char('=')), QString()};
    const QString none;
    for (const TCDContent& r : records) {
        const QString number = PadLeftBytes(TrackNumberColumn(r.Number), 3);
        const QString& title = columns.Title ? r.Title : none;
        const QString& artist = columns.Artist ? r.Artist : none;
        const QString& time = columns.Time ? r.Time : none;
        const QString timeColumn = QStringLiteral(" ") + PadRightBytes(time, 8);
        if (columns.Title && columns.Artist) {
            const QString both =
                PadRightBytes(title + QStringLiteral(" / ") + artist, titleWidth + artistWidth + 3);
            lines << number + QStringLiteral(" ") + both + (columns.Time ? timeColumn : QString());
        } else if (columns.Title) {
            lines << number + QStringLiteral(" ") + PadRightBytes(title, titleWidth) +
                         (columns.Time ? timeColumn : QString());
        } else if (columns.Artist || columns.Time) {
            lines << number + QStringLiteral(" ") + PadRightBytes(artist, artistWidth) + timeColumn;
        } else {
            lines << QString();
        }
    }
    return lines;
}

} // namespace dialogs
