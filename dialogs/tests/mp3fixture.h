#pragma once
// Small MP3 files made on the spot: constant-bitrate MPEG-1 layer III frames (128 kbit/s,
// 44.1 kHz, 417 bytes, 1152 samples each) with an optional ID3v1 tag after them.
#include "platform/cp949.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace dialogstest {

inline QByteArray Id3v1Tag(const QString& title, const QString& artist) {
    QByteArray tag("TAG");
    tag += platform::toCp949(title).leftJustified(30, '\0', true);
    tag += platform::toCp949(artist).leftJustified(30, '\0', true);
    tag += QByteArray(128 - tag.size(), '\0');
    return tag;
}

inline QByteArray Mp3Frames(int frames) {
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    return frame.repeated(frames);
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace dialogstest
