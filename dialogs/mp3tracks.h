#pragma once
// The track list of the MP3 reader without its window: the files of a folder, their ID3v1 titles
// and artists, their playing times, and the numbered lines of the list. Widths count code page
// 949 bytes, as the fixed-pitch list is laid out: a Hangul syllable takes two cells.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One track of the list.
struct TCDContent {
    QString Number;
    QString Title;
    QString Artist;
    QString Time;
    bool operator==(const TCDContent&) const = default;
};

namespace dialogs {

inline constexpr const char* kNoArtist = "Non Artist";

// The ID3v1 fields of a file's last 128 bytes; nothing found for data without "TAG" there (a
// file shorter than a tag included). Each field ends at its first zero byte.
struct TId3v1Fields {
    bool Found = false;
    QString Title;
    QString Artist;
};
TId3v1Fields ParseId3v1(const QByteArray& fileTail);
// The last 128 bytes of a file (fewer for a shorter file), read shared.
QByteArray ReadFileTail(const QString& path);

// "m:ss:xx": minutes, seconds, and the milliseconds as text, a one-digit value with a leading
// zero and a three-digit one cut to its first two digits.
QString Mp3TimeText(long long milliseconds);
// " 7. " for a one-digit number, "12. " otherwise.
QString TrackNumberColumn(const QString& number);
// The playing time of an MP3 file in milliseconds (0 when it cannot be read).
long long Mp3LengthMs(const QString& path);

// The record of track index (0-based) from its file name, its tag and its length.
TCDContent TrackRecord(int index, const QString& fileName, const TId3v1Fields& tag, long long milliseconds);
// The names of the "*.mp3" files of a folder (any case), by name: the entries that name a regular
// file among the first the folder listing reads (a broken link is no track).
struct TMp3Files {
    QStringList Names;
    bool Cut = false; // the folder holds more entries than the folder listing reads
    int Error = 0;    // errno when the folder could not be read (or read on)
};
TMp3Files Mp3FilesIn(const QString& folder);

// Which columns the list shows.
struct TTrackColumns {
    bool Title = true;
    bool Artist = true;
    bool Time = true;
};
// "MP3 Files", an empty line, the rule of "=", an empty line, then a line per record.
QStringList BuildTrackDisplay(const std::vector<TCDContent>& records, TTrackColumns columns);

// Code page 949 bytes of a text, and the text padded with blanks to width such bytes (left: on
// the right side, as %-Ns; right: on the left, as %Ns); a longer text is kept whole.
int Cp949Width(const QString& text);
QString PadRightBytes(const QString& text, int width);
QString PadLeftBytes(const QString& text, int width);

} // namespace dialogs
