// The text part and the own parts of the text kinds: text label, vertical label, memo and
// function label.
#include "files/kindparts.h"
#include "files/textpart.h"
#include "objects/fxlabel.h"
#include "objects/placeholders.h"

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

void WriteTextPart(TRecordOut& out, const TVLCustomLabel& label, bool withStyleByte) {
    WriteTextHead(out, label);
    platform::BinWriter& w = out.Out;
    w.u8(label.WordWrapGubun ? 1 : 0);
    w.i32(label.WordWrapBase);
    w.extended(label.RowDist);
    WriteFont(out, label.Font());
    if (withStyleByte && out.Format.HasFontStyleByte()) w.u8(label.VLFontStyle);
}

bool ReadTextPart(TRecordIn& in, TVLCustomLabel& label, bool storedAutoSize, bool withStyleByte) {
    platform::BinReader& r = in.In;
    const TTextHead head = ReadTextHead(r);
    const bool wrapFields = in.Format.HasWrapFields();
    const bool byWord = wrapFields ? r.u8() != 0 : false;
    const std::int32_t base = wrapFields ? r.i32() : 1;
    const long double rowDist = wrapFields ? r.extended() : 0;
    if (!in.Check("a text part")) return false;
    platform::GdiFont font = label.Font();
    if (!ReadFont(in, font)) return false;
    // Only a version-303 writer wrote the style byte; a 302 stream has none, even when bytes follow.
    const std::uint8_t style = withStyleByte && in.Format.HasFontStyleByte() ? r.u8() : label.VLFontStyle;
    if (!in.Check("a text part")) return false;
    ApplyTextHead(head, label, storedAutoSize || in.KeepAutoSize);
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

// The function label: the text part without a text before it and without its style byte, the
// template, the numbers and the spare fields, then the style byte. Digits lives in the spare
// integer, which nothing else uses, so a serial keeps its zero padding through save and load.
int storedDigits(const TVLFxLabel& label) {
    // An unchanged Digits writes the spare integer as it was read, so an older file round-trips.
    return objects::SerialDigits(label.SpareInt) == label.Digits ? label.SpareInt : label.Digits;
}

bool WriteFxLabel(TRecordOut& out, const TVLGraphic& object) {
    const auto* label = dynamic_cast<const TVLFxLabel*>(&object);
    if (!label) return false;
    platform::BinWriter& w = out.Out;
    WriteTextPart(out, *label, false);
    w.string(label->TokenStr);
    w.i32(label->StartNo);
    w.i32(label->EndNo);
    w.i32(label->StepNo);
    w.i32(storedDigits(*label));
    w.u8(label->SpareFlag);
    if (out.Format.HasFontStyleByte()) w.u8(label->VLFontStyle);
    return true;
}

bool ReadFxLabel(TRecordIn& in, TVLGraphic& object) {
    TVLFxLabel* label = ObjectAs<TVLFxLabel>(in, object, "function label");
    if (!label || !ReadTextPart(in, *label, true, false)) return false;
    platform::BinReader& r = in.In;
    const QString tokens = r.string();
    const std::int32_t start = r.i32();
    const std::int32_t end = r.i32();
    const std::int32_t step = r.i32();
    const std::int32_t spare = r.i32();
    const std::uint8_t flag = r.u8();
    const std::uint8_t style = in.Format.HasFontStyleByte() ? r.u8() : label->VLFontStyle;
    if (!in.Check("a function label")) return false;
    label->TokenStr = tokens;
    label->StartNo = start;
    label->EndNo = end;
    label->StepNo = step;
    label->SpareInt = spare;
    label->Digits = objects::SerialDigits(spare); // 0 (older files) or out of range: 1
    label->SpareFlag = flag;
    label->VLFontStyle = EnumByte(style, vlfsShade + 1, vlfsNone);
    return true;
}

void FinishFxLabel(TVLGraphic& object) {
    if (auto* label = dynamic_cast<TVLFxLabel*>(&object)) {
        label->UpdateCaption();
        label->Loaded();
    }
}

} // namespace

TKindPart TextPart(TObjectType kind) {
    switch (kind) {
    case otLabel:
    case otVLabel:
        return {WriteCaptionLabel, ReadCaptionLabel, FinishText};
    case otMemo:
        return {WriteMemo, ReadMemo, nullptr};
    case otFxLabel:
        return {WriteFxLabel, ReadFxLabel, FinishFxLabel};
    default:
        return {};
    }
}

} // namespace parts
} // namespace files
