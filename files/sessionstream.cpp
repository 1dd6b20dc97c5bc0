#include "files/sessionstream.h"

#include "objects/image.h"

namespace files {
namespace {

// The places of the calendar clip-art images among these objects, in the order a stream of them
// holds.
TCalendarMarks CalendarMarksOf(const std::vector<const TVLGraphic*>& objects) {
    TCalendarMarks marks;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        const auto* image = dynamic_cast<const TVLImage*>(objects[n]);
        if (image && image->IsCalendarClipArt()) marks.push_back(static_cast<std::int32_t>(n));
    }
    return marks;
}

// Marks the images at these places as calendar clip art; a place that is no image, or lies past
// the end, is passed over.
void ApplyCalendarMarks(const TCalendarMarks& marks,
                        const std::vector<std::unique_ptr<TVLGraphic>>& objects) {
    for (const std::int32_t n : marks) {
        if (n < 0 || static_cast<std::size_t>(n) >= objects.size()) continue;
        if (auto* image = dynamic_cast<TVLImage*>(objects[static_cast<std::size_t>(n)].get()))
            image->SetKind(image->IsClipArt(), true);
    }
}

} // namespace

TSessionStream TSessionStream::Of(const TStreamContent& content, const TStreamWriteOptions& options,
                                  QString* error) {
    QByteArray bytes = ObjectStreamBytes(content, options, error);
    if (bytes.isEmpty()) return {};
    return {std::move(bytes), CalendarMarksOf(content.Objects)};
}

TSessionStream TSessionStream::FromStored(QByteArray bytes, TCalendarMarks calendar) {
    return {std::move(bytes), std::move(calendar)};
}

TStreamRead ReadSessionStream(const TSessionStream& stream, const TStreamReadOptions& options) {
    TStreamRead read = ReadObjectStream(stream.Bytes(), options);
    if (read.Ok) ApplyCalendarMarks(stream.Calendar(), read.Stream.Objects);
    return read;
}

} // namespace files
