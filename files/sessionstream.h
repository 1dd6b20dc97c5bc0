#pragma once
// An object stream the session keeps (a label's design, an undo step, the clipboard): the bytes in
// today's layout and the calendar marks beside them, which that layout has no byte for. It is made
// only from objects by Of, or from stored bytes with the marks their reader found, and read only by
// ReadSessionStream, so whatever the session reads back has the flag it was written with.
#include "files/calendarmarks.h"
#include "files/objectstream.h"

#include <QByteArray>
#include <QString>

namespace files {

class TSessionStream {
public:
    // No objects.
    TSessionStream() = default;

    // The objects (and groups) as a stream with their marks. Empty, with a message, when an object
    // cannot be written.
    static TSessionStream Of(const TStreamContent& content, const TStreamWriteOptions& options,
                             QString* error = nullptr);
    // Bytes stored outside the session (a file, a design block's label), with the marks their
    // reader found where it wrote them again in today's layout; none where the bytes hold every flag.
    static TSessionStream FromStored(QByteArray bytes, TCalendarMarks calendar = {});

    // What a file of the stream holds: files never hold the marks.
    const QByteArray& Bytes() const { return bytes_; }
    const TCalendarMarks& Calendar() const { return calendar_; }
    bool IsEmpty() const { return bytes_.isEmpty(); }
    bool operator==(const TSessionStream&) const = default;

private:
    TSessionStream(QByteArray bytes, TCalendarMarks calendar)
        : bytes_(std::move(bytes)), calendar_(std::move(calendar)) {}

    QByteArray bytes_;
    TCalendarMarks calendar_;
};

// Reads the stream as ReadObjectStream does and gives the marked images their kind back.
TStreamRead ReadSessionStream(const TSessionStream& stream, const TStreamReadOptions& options);

} // namespace files
