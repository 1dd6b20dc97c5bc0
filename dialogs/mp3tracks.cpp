#include "dialogs/mp3tracks.h"

#include "platform/cp949.h"
#include "platform/readfile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <taglib/id3v2framefactory.h>
#include <taglib/mpegfile.h>
#include <taglib/tfilestream.h>
#include <unistd.h>

namespace dialogs {
namespace {

constexpr int kTagBytes = 128;

QString TagField(const QByteArray& tail, int from, int length) {
    return platform::fromCp949Field(tail.mid(from, length));
}

// TagLib reads an ID3v2 tag whole; one larger than this (those with cover pictures hold a few MB)
// is skipped unread: a 256 MiB tag once took 4.2 s and 286 MB.
constexpr long kMaxId3v2Bytes = 16L << 20;

// The bytes of the ID3v2 tag at the start of the file when it is larger than kMaxId3v2Bytes, else 0.
long OversizedTagBytes(int fd) {
    unsigned char head[10];
    if (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return 0;
    if (head[0] != 'I' || head[1] != 'D' || head[2] != '3') return 0;
    long size = 0;
    for (int i = 6; i < 10; ++i) size = size << 7 | (head[i] & 0x7F); // "synchsafe": 7 bits a byte
    const long footer = (head[5] & 0x10) ? 10 : 0;
    const long total = 10 + size + footer;
    return total > kMaxId3v2Bytes ? total : 0;
}

// The file from an offset on, read-only: what TagLib sees of a file whose oversized tag is skipped.
class SkippingStream : public TagLib::IOStream {
public:
    SkippingStream(int fd, long skip) : file_(fd, true), skip_(skip) { file_.seek(skip_); }
    long fileLength() { return file_.length(); }
    TagLib::FileName name() const override { return file_.name(); }
    TagLib::ByteVector readBlock(unsigned long length) override { return file_.readBlock(length); }
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return file_.isOpen(); }
    void seek(long offset, Position p) override {
        if (p == Beginning) offset += skip_;
        file_.seek(offset, p);
        if (file_.tell() < skip_) file_.seek(skip_);
    }
    void clear() override { file_.clear(); }
    long tell() const override { return file_.tell() - skip_; }
    long length() override { return file_.length() - skip_; }
    void truncate(long) override {}

private:
    TagLib::FileStream file_;
    long skip_;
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
    const long skip = OversizedTagBytes(fd);
    SkippingStream stream(fd, skip); // owns fd from here
    if (skip >= stream.fileLength()) return 0;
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

QStringList Mp3FilesIn(const QString& folder) {
    QDir dir(folder);
    // The search takes hidden and system files as well, and any case of the extension.
    return dir.entryList({QStringLiteral("*.mp3")}, QDir::Files | QDir::Hidden | QDir::System,
                         QDir::Name | QDir::IgnoreCase);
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
