/*
 * Reads and writes the pieces every object record shares, namely font, brush, pen and the common
 * part, and holds TRecordIn's error handling. Each reader reads its fields into locals and calls
 * Check. Only when Check passes does it store them into the object, so a piece that ends early
 * leaves that piece unchanged. Gates on the stream's format decide which fields a record holds.
 */
#include "files/recordio.h"

#include "platform/gdistyles.h"

#include <algorithm>

namespace files {
bool TRecordIn::Fail(const QString& message) {
    // The first message wins. The reader is also marked failed, so later reads and Checks fail
    // too.
    if (error_.isEmpty()) error_ = message;
    In.fail();
    return false;
}

bool TRecordIn::Check(const char* what) {
    // Once a message is set, Check fails even while the stream itself is still fine.
    if (!error_.isEmpty()) return false;
    if (In.ok()) return true;
    return Fail(QStringLiteral("the data ends inside %1 (offset %2)").arg(QLatin1String(what)).arg(In.pos()));
}

void WriteFont(TRecordOut& out, const platform::GdiFont& font) {
    out.Out.string(font.name);
    // In the one-byte form the size is clamped to 0..255, so a negative size is written as 0.
    if (out.Format.FontSizeIsInt32())
        out.Out.i32(font.size());
    else
        out.Out.u8(static_cast<std::uint8_t>(std::clamp(font.size(), 0, 255)));
    out.Out.i32(font.color);
    out.Out.u8(font.style & 0x0F);
}

bool ReadFont(TRecordIn& in, platform::GdiFont& font) {
    const QString name = in.In.string();
    // Version-6 data stores the size in one byte, whatever the format's FontSizeIsInt32 says when
    // writing.
    const std::int32_t size = in.Format.Version6 ? in.In.u8() : in.In.i32();
    const std::int32_t color = in.In.i32();
    const std::uint8_t style = in.In.u8();
    if (!in.Check("a font")) return false;
    font.name = name;
    font.setSize(std::clamp<std::int32_t>(size, -kMaxFontPoints, kMaxFontPoints));
    font.color = color;
    font.style = style & 0x0F;
    return true;
}

void WriteBrush(TRecordOut& out, const platform::GdiBrush& brush) {
    out.Out.i32(brush.color);
    out.Out.u8(brush.style);
}

bool ReadBrush(TRecordIn& in, TVLGraphic& object) {
    // The record's values are laid over the object's current brush, so its other fields are kept.
    platform::GdiBrush brush = object.Brush();
    brush.color = in.In.i32();
    brush.style = EnumByte(in.In.u8(), platform::kBrushStyleCount, brush.style);
    if (!in.Check("a brush")) return false;
    object.SetBrush(brush);
    return true;
}

void WritePen(TRecordOut& out, const TVLGraphic& object) {
    out.Out.i32(object.Pen().Color);
    out.Out.u8(object.Pen().Style);
    out.Out.extended(object.PenWidth());
}

bool ReadPen(TRecordIn& in, TVLGraphic& object) {
    TVLGraphicPen pen = object.Pen();
    pen.Color = in.In.i32();
    pen.Style = EnumByte(in.In.u8(), platform::kPenStyleCount, pen.Style);
    const long double width = in.In.extended();
    if (!in.Check("a pen")) return false;
    object.SetPen(pen);
    object.SetPenWidth(width);
    return true;
}

void WriteCommonPart(TRecordOut& out, const TVLGraphic& object) {
    platform::BinWriter& w = out.Out;
    // Positions are stored relative to the sheet origin, and ReadCommonPart adds that origin back.
    w.extended(object.ObjectLeft() - out.SheetLeft);
    w.extended(object.ObjectTop() - out.SheetTop);
    w.extended(object.ObjectWidth());
    w.extended(object.ObjectHeight());
    WriteBrush(out, object.Brush());
    WritePen(out, object);
    w.u8(object.LineFollowsFill ? 1 : 0);
    w.i32(object.GroupId);
    w.i32(object.SavedInt);
    w.u8(object.Locked ? 1 : 0);
    w.i32(object.LayerTag);
}

bool ReadCommonPart(TRecordIn& in, TVLGraphic& object, TRecordBounds& bounds) {
    platform::BinReader& r = in.In;
    const long double leftOffset = r.extended();
    const long double topOffset = r.extended();
    bounds.Width = r.extended();
    bounds.Height = r.extended();
    if (!in.Check("the object's bounds")) return false;
    bounds.Left = in.SheetLeft + leftOffset;
    bounds.Top = in.SheetTop + topOffset;
    if (!ReadBrush(in, object) || !ReadPen(in, object)) return false;
    const bool followsFill = r.u8() != 0;
    const std::int32_t groupId = r.i32();
    // Formats without these fields keep the object's current saved value and lock state.
    const bool savedAndLock = in.Format.HasSavedIntAndLock();
    const std::int32_t savedInt = savedAndLock ? r.i32() : object.SavedInt;
    const bool locked = savedAndLock ? r.u8() != 0 : object.Locked;
    const std::int32_t layerTag = in.Format.HasLayerTag() ? r.i32() : 0;
    if (!in.Check("the object's common part")) return false;
    object.LineFollowsFill = followsFill;
    // Group ids are kept only when reading onto a designer; in a list they are cleared.
    object.GroupId = in.Live ? groupId : 0;
    object.SavedInt = savedInt;
    object.Locked = locked;
    // A stored tag of 0, or a format without tags, leaves the object's current tag as it is.
    if (layerTag != 0) object.LayerTag = layerTag;
    return true;
}

} // namespace files
