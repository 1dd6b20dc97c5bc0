// The own parts of word art and the custom word: their type byte and text, the short text part,
// their angles and direction, and word art's shadow.
#include "files/kindparts.h"
#include "files/textpart.h"
#include "objects/customword.h"
#include "objects/wordart.h"

namespace files::parts {
namespace {

// AutoSize, WordWrap, Alignment, Transparent, Color, Layout and the font: the text part without the
// line pitch and the style byte.
void WriteShortTextPart(TRecordOut& out, const TVLCustomLabel& label) {
    WriteTextHead(out, label);
    WriteFont(out, label.Font());
}

// Reads into a copy of the label's current font, so the font and text head reach the label only
// after both reads pass. A failed read leaves the label's text settings as they were.
bool ReadShortTextPart(TRecordIn& in, TVLCustomLabel& label) {
    const TTextHead head = ReadTextHead(in.In);
    if (!in.Check("a text part")) return false;
    platform::GdiFont font = label.Font();
    if (!ReadFont(in, font)) return false;
    ApplyTextHead(head, label, true);
    label.SetFont(font);
    return true;
}

// The head both kinds share: type byte, text, short text part, the two angles and the direction.
struct TurnedHead {
    // Holds the WordartType or the CustomWordType byte, depending on the kind.
    std::uint8_t Type = 0;
    int Angle = 0;
    int RotateAngle = 0;
    std::uint8_t Direction = 0;
    bool ShowGuide = false;
};

// Writes the type, caption, short text part, angle, rotate angle, direction and guide flag in this
// order. ReadHead reads them back in the same order, so the two must change together.
void WriteHead(TRecordOut& out, const TVLCustomLabel& label, const TurnedHead& head) {
    platform::BinWriter& w = out.Out;
    w.u8(head.Type);
    w.string(label.Caption);
    WriteShortTextPart(out, label);
    w.i32(head.Angle);
    w.i32(head.RotateAngle);
    w.u8(head.Direction);
    w.u8(head.ShowGuide ? 1 : 0);
}

// The type, angles, direction and guide flag only go into head. Callers copy them onto their
// object after their own reads pass. The caption and text part are set on the label here.
bool ReadHead(TRecordIn& in, TVLCustomLabel& label, TurnedHead& head) {
    platform::BinReader& r = in.In;
    head.Type = r.u8();
    const QString caption = r.string();
    if (!in.Check("a text")) return false;
    label.Caption = caption;
    if (!ReadShortTextPart(in, label)) return false;
    head.Angle = r.i32();
    head.RotateAngle = r.i32();
    head.Direction = r.u8();
    head.ShowGuide = r.u8() != 0;
    return in.Check("the angles of turned text");
}

// Gated on the same format flag as ReadStyleByte, so the reader and writer agree on whether the
// byte exists.
void WriteStyleByte(TRecordOut& out, const TVLCustomLabel& label) {
    if (out.Format.HasFontStyleByte()) out.Out.u8(label.VLFontStyle);
}

bool ReadStyleByte(TRecordIn& in, TVLCustomLabel& label) {
    if (!in.Format.HasFontStyleByte()) return true;
    const std::uint8_t style = in.In.u8();
    if (!in.Check("a text style")) return false;
    // vlfsShade + 1 is the bound passed to EnumByte, with vlfsNone as the value it is given for
    // the rest.
    label.VLFontStyle = EnumByte(style, vlfsShade + 1, vlfsNone);
    return true;
}

// Returns false and writes nothing when the object is not word art. The shadow fields follow the
// head, and the style byte comes last.
bool WriteWordArt(TRecordOut& out, const TVLGraphic& object) {
    const auto* art = dynamic_cast<const TVLWordArt*>(&object);
    if (!art) return false;
    WriteHead(out, *art, {art->WordartType, art->Angle, art->RotateAngle, art->ArcDirection, art->ShowGuide});
    platform::BinWriter& w = out.Out;
    w.u8(art->ShowShadow ? 1 : 0);
    w.i32(art->ShadowColor);
    w.i32(art->ShadowAngle);
    w.extended(art->ShadowDistance);
    w.u8(art->Shadow3D ? 1 : 0);
    w.i32(art->Shadow3DColor);
    w.i32(art->Total3DStep);
    WriteStyleByte(out, *art);
    return true;
}

// The shadow fields are read into locals and checked before any of them, or the head's values, are
// stored on art. A short record therefore changes none of the word-art angles or shadow settings.
bool ReadWordArt(TRecordIn& in, TVLGraphic& object) {
    TVLWordArt* art = ObjectAs<TVLWordArt>(in, object, "word art");
    if (!art) return false;
    TurnedHead head;
    if (!ReadHead(in, *art, head)) return false;
    platform::BinReader& r = in.In;
    const bool showShadow = r.u8() != 0;
    const std::int32_t shadowColor = r.i32();
    const std::int32_t shadowAngle = r.i32();
    const long double shadowDistance = r.extended();
    const bool shadow3D = r.u8() != 0;
    const std::int32_t shadow3DColor = r.i32();
    const std::int32_t steps = r.i32();
    if (!in.Check("a word-art shadow")) return false;
    art->WordartType = head.Type;
    art->Angle = head.Angle;
    art->RotateAngle = head.RotateAngle;
    art->ArcDirection = head.Direction;
    art->ShowGuide = head.ShowGuide;
    art->ShowShadow = showShadow;
    art->ShadowColor = shadowColor;
    art->ShadowAngle = shadowAngle;
    art->ShadowDistance = shadowDistance;
    art->Shadow3D = shadow3D;
    art->Shadow3DColor = shadow3DColor;
    art->Total3DStep = steps;
    return ReadStyleByte(in, *art);
}

// Uses the same head as word art, with no shadow fields, then the style byte.
bool WriteCustomWord(TRecordOut& out, const TVLGraphic& object) {
    const auto* word = dynamic_cast<const TVLCustomWord*>(&object);
    if (!word) return false;
    WriteHead(out, *word,
              {word->CustomWordType, word->Angle, word->RotateAngle, word->CWArcDirection, word->ShowGuide});
    WriteStyleByte(out, *word);
    return true;
}

// Nothing from head is stored on word unless the whole head has been read and checked.
bool ReadCustomWord(TRecordIn& in, TVLGraphic& object) {
    TVLCustomWord* word = ObjectAs<TVLCustomWord>(in, object, "custom word");
    if (!word) return false;
    TurnedHead head;
    if (!ReadHead(in, *word, head)) return false;
    word->CustomWordType = head.Type;
    word->Angle = head.Angle;
    word->RotateAngle = head.RotateAngle;
    word->CWArcDirection = head.Direction;
    word->ShowGuide = head.ShowGuide;
    return ReadStyleByte(in, *word);
}

// Does nothing on an object of another kind.
void FinishWordArt(TVLGraphic& object) {
    if (auto* art = dynamic_cast<TVLWordArt*>(&object)) art->LoadedWordArt();
}

void FinishCustomWord(TVLGraphic& object) {
    if (auto* word = dynamic_cast<TVLCustomWord*>(&object)) word->LoadedCustomWord();
}

} // namespace

// Gives the write, read and finish functions for word art and custom words. Any other kind gets an
// empty part.
TKindPart TurnedTextPart(TObjectType kind) {
    switch (kind) {
    case otWordArt:
        return {WriteWordArt, ReadWordArt, FinishWordArt};
    case otCustomWord:
        return {WriteCustomWord, ReadCustomWord, FinishCustomWord};
    default:
        return {};
    }
}

} // namespace files::parts
