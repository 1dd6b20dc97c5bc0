#pragma once
// The two ends of an object record and the primitives every record uses: font, brush, pen and the
// part all objects share. Lengths are millimetres as 10-byte extended values; strings are an int32
// byte count and CP949 bytes.
#include "files/streamformat.h"
#include "objects/graphic.h"
#include "platform/binstream.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace files {

// The largest font size in points the drawing layer is asked for; larger sizes from a file are cut
// to it before any text is measured.
inline constexpr int kMaxFontPoints = 1638;

struct TRecordOut {
    platform::BinWriter& Out;
    TStreamFormat Format;
    // The label's top-left corner on the design surface: records keep positions relative to it.
    long double SheetLeft = 0;
    long double SheetTop = 0;
};

class TRecordIn {
public:
    TRecordIn(platform::BinReader& in, const TStreamFormat& format, long double sheetLeft,
              long double sheetTop, bool live)
        : In(in), Format(format), SheetLeft(sheetLeft), SheetTop(sheetTop), Live(live) {}

    platform::BinReader& In;
    TStreamFormat Format;
    long double SheetLeft = 0;
    long double SheetTop = 0;
    // Read onto a designer: group ids are kept (to be mapped); a read into a list drops them.
    bool Live = true;
    // The program's own copy of an object (an undo step): a stored AutoSize comes back for every
    // text kind, not only for those a design file keeps it for.
    bool KeepAutoSize = false;
    // The file position where the picture of an early previous-generation image record ends; the
    // record stores it before its common part.
    std::optional<std::int64_t> PictureEnd;

    bool Ok() const { return error_.isEmpty() && In.ok(); }
    // Ends the read with a message; the first message stays.
    bool Fail(const QString& message);
    // After reading something: false with a message naming it when the data ran out.
    bool Check(const char* what);
    const QString& Error() const { return error_; }

private:
    QString error_;
};

// An enumeration byte from a file: the byte when it names a member (below count), else fallback.
inline std::uint8_t EnumByte(std::uint8_t value, int count, std::uint8_t fallback) {
    return value < count ? value : fallback;
}

// Font: face name, size in points (int32 from version 300 on, one byte before), colour, style bits.
void WriteFont(TRecordOut& out, const platform::GdiFont& font);
// Reads into font (which keeps its resolution); the current layout always has an int32 size, the
// previous generation's a byte.
bool ReadFont(TRecordIn& in, platform::GdiFont& font);

// Brush: colour, style byte. Pen: colour, style byte, width in mm (the object's PenWidth).
void WriteBrush(TRecordOut& out, const platform::GdiBrush& brush);
bool ReadBrush(TRecordIn& in, TVLGraphic& object);
void WritePen(TRecordOut& out, const TVLGraphic& object);
bool ReadPen(TRecordIn& in, TVLGraphic& object);

// The part every record starts with, after its kind byte: place relative to the label, size, brush,
// pen, line-follows-fill, group id, saved integer, locked, layer tag.
void WriteCommonPart(TRecordOut& out, const TVLGraphic& object);
// The bounds are read but not applied: the caller sets them after the kind's own part, so text
// objects wrap with their final font.
struct TRecordBounds {
    long double Left = 0;
    long double Top = 0;
    long double Width = 0;
    long double Height = 0;
};
bool ReadCommonPart(TRecordIn& in, TVLGraphic& object, TRecordBounds& bounds);

} // namespace files
