// The text part and the own parts of the text kinds: text label, vertical label and memo.
#include "files/kindparts.h"
#include "files/textpart.h"

namespace files {

void WriteTextHead(TRecordOut& out, const TVLCustomLabel& label) {
    platform::BinWriter& w = out.Out;
    w.u8(label.AutoSize ? 1 : 0);
    w.u8(label.WordWrap ? 1 : 0);
    w.u8(label.Alignment);
    w.u8(label.Transparent ? 1 : 0);
    w.i32(label.Color);
    w.u8(label.Layout);
}

TTextHead ReadTextHead(platform::BinReader& r) {
    TTextHead head;
    head.AutoSize = r.u8() != 0;
    head.WordWrap = r.u8() != 0;
    head.Alignment = r.u8();
    head.Transparent = r.u8() != 0;
    head.Color = r.i32();
    head.Layout = r.u8();
    return head;
}

void ApplyTextHead(const TTextHead& head, TVLCustomLabel& label, bool storedAutoSize) {
    label.AutoSize = storedAutoSize && head.AutoSize;
    label.WordWrap = head.WordWrap;
    label.Alignment = EnumByte(head.Alignment, taCenter + 1, taLeftJustify);
    label.Transparent = head.Transparent;
    label.Color = head.Color;
    label.Layout = EnumByte(head.Layout, tlBottom + 1, tlTop);
}

void WriteTextPart(TRecordOut& out, const TVLCustomLabel& label) {
    WriteTextHead(out, label);
    platform::BinWriter& w = out.Out;
    w.u8(label.WordWrapGubun ? 1 : 0);
    w.i32(label.WordWrapBase);
    w.extended(label.RowDist);
    WriteFont(out, label.Font());
    if (out.Format.HasFontStyleByte()) w.u8(label.VLFontStyle);
}

bool ReadTextPart(TRecordIn& in, TVLCustomLabel& label, bool storedAutoSize) {
    platform::BinReader& r = in.In;
    const TTextHead head = ReadTextHead(r);
    const bool byWord = r.u8() != 0;
    const std::int32_t base = r.i32();
    const long double rowDist = r.extended();
    if (!in.Check("a text part")) return false;
    platform::GdiFont font = label.Font();
    if (!ReadFont(in, font)) return false;
    // Only a version-303 writer wrote the style byte; a 302 stream has none, even when bytes follow.
    const std::uint8_t style = in.Format.HasFontStyleByte() ? r.u8() : label.VLFontStyle;
    if (!in.Check("a text part")) return false;
    ApplyTextHead(head, label, storedAutoSize);
    label.WordWrapGubun = byWord;
    label.WordWrapBase = base;
    label.RowDist = rowDist;
    label.SetFont(font);
    label.VLFontStyle = EnumByte(style, vlfsShade + 1, vlfsNone);
    return true;
}

namespace parts {
namespace {

// Text label and vertical label: the caption, then the text part.
bool WriteCaptionLabel(TRecordOut& out, const TVLGraphic& object) {
    const auto* label = dynamic_cast<const TVLCustomLabel*>(&object);
    if (!label) return false;
    out.Out.string(label->Caption);
    WriteTextPart(out, *label);
    return true;
}

bool ReadCaptionLabel(TRecordIn& in, TVLGraphic& object) {
    TVLCustomLabel* label = ObjectAs<TVLCustomLabel>(in, object, "text object");
    if (!label) return false;
    const QString caption = in.In.string();
    if (!in.Check("a text")) return false;
    label->Caption = caption;
    return ReadTextPart(in, *label, false);
}

void FinishText(TVLGraphic& object) {
    if (auto* label = dynamic_cast<TVLCustomLabel*>(&object)) label->Loaded();
}

// The memo keeps nothing of its own.
bool WriteMemo(TRecordOut&, const TVLGraphic& object) {
    return object.ObjectType() == otMemo;
}

bool ReadMemo(TRecordIn&, TVLGraphic&) {
    return true;
}

} // namespace

TKindPart TextPart(TObjectType kind) {
    switch (kind) {
    case otLabel:
    case otVLabel:
        return {WriteCaptionLabel, ReadCaptionLabel, FinishText};
    case otMemo:
        return {WriteMemo, ReadMemo, nullptr};
    default:
        return {};
    }
}

} // namespace parts
} // namespace files
