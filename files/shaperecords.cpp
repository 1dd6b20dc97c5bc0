// The own parts of the shapes: line, rectangle, ellipse, gradient rectangle and disc outline.
#include "files/kindparts.h"
#include "objects/cddisc.h"
#include "objects/ellipse.h"
#include "objects/gradrect.h"
#include "objects/line.h"
#include "objects/rect.h"

namespace files::parts {
namespace {

// The five fields go out in this order: direction, start arrow style and size, end arrow style and
// size; ReadLine reads them in the same order. An object that is no line writes nothing and gives
// false.
bool WriteLine(TRecordOut& out, const TVLGraphic& object) {
    const auto* line = dynamic_cast<const TVLLine*>(&object);
    if (!line) return false;
    out.Out.u8(line->LineDirection);
    out.Out.u8(line->StartArrowStyle);
    out.Out.extended(line->StartArrowSize);
    out.Out.u8(line->EndArrowStyle);
    out.Out.extended(line->EndArrowSize);
    return true;
}

// All five fields are read into locals first and applied only after Check, so a record that runs
// short leaves the line unchanged.
bool ReadLine(TRecordIn& in, TVLGraphic& object) {
    TVLLine* line = ObjectAs<TVLLine>(in, object, "line");
    if (!line) return false;
    const std::uint8_t direction = in.In.u8();
    const std::uint8_t startStyle = in.In.u8();
    const long double startSize = in.In.extended();
    const std::uint8_t endStyle = in.In.u8();
    const long double endSize = in.In.extended();
    if (!in.Check("a line")) return false;
    // A byte that names no member falls back through EnumByte. A direction at or past ldNone + 1
    // becomes ldNone, and an arrow style past asEllipse becomes asNone; the arrow sizes are kept
    // as stored.
    line->LineDirection = EnumByte(direction, ldNone + 1, ldNone);
    line->StartArrowStyle = EnumByte(startStyle, asEllipse + 1, asNone);
    line->StartArrowSize = startSize;
    line->EndArrowStyle = EnumByte(endStyle, asEllipse + 1, asNone);
    line->EndArrowSize = endSize;
    return true;
}

// Corner rounding width, then height, each as an extended value.
bool WriteRect(TRecordOut& out, const TVLGraphic& object) {
    const auto* rect = dynamic_cast<const TVLRect*>(&object);
    if (!rect) return false;
    out.Out.extended(rect->RoundWidth);
    out.Out.extended(rect->RoundHeight);
    return true;
}

bool ReadRect(TRecordIn& in, TVLGraphic& object) {
    TVLRect* rect = ObjectAs<TVLRect>(in, object, "rectangle");
    if (!rect) return false;
    const long double roundWidth = in.In.extended();
    const long double roundHeight = in.In.extended();
    // As for the line, nothing is applied when the data ran out.
    if (!in.Check("a rectangle")) return false;
    rect->RoundWidth = roundWidth;
    rect->RoundHeight = roundHeight;
    return true;
}

// The ellipse has no part of its own.
bool WriteEllipse(TRecordOut&, const TVLGraphic& object) {
    // The ellipse has no bytes of its own, so success depends only on the object's kind.
    return dynamic_cast<const TVLEllipse*>(&object) != nullptr;
}

// Reads no bytes; it fails only when the object is no ellipse.
bool ReadEllipse(TRecordIn& in, TVLGraphic& object) {
    return ObjectAs<TVLEllipse>(in, object, "ellipse") != nullptr;
}

// Start and end colour as int32, the direction byte, the precision as int32, then the frame flag
// as 0 or 1.
bool WriteGradRect(TRecordOut& out, const TVLGraphic& object) {
    const auto* grad = dynamic_cast<const TVLGradRect*>(&object);
    if (!grad) return false;
    out.Out.i32(grad->StartColor());
    out.Out.i32(grad->EndColor());
    out.Out.u8(grad->Direction());
    out.Out.i32(grad->Precision());
    out.Out.u8(grad->ShowFrame() ? 1 : 0);
    return true;
}

bool ReadGradRect(TRecordIn& in, TVLGraphic& object) {
    TVLGradRect* grad = ObjectAs<TVLGradRect>(in, object, "gradient rectangle");
    if (!grad) return false;
    const std::int32_t startColor = in.In.i32();
    const std::int32_t endColor = in.In.i32();
    const std::uint8_t direction = in.In.u8();
    const std::int32_t precision = in.In.i32();
    // Any nonzero byte counts as a shown frame.
    const bool showFrame = in.In.u8() != 0;
    if (!in.Check("a gradient rectangle")) return false;
    grad->SetStartColor(startColor);
    grad->SetEndColor(endColor);
    // A direction past gdBottomToTop becomes gdLeftToRight; the colours and the precision are kept
    // as stored.
    grad->SetDirection(EnumByte(direction, gdBottomToTop + 1, gdLeftToRight));
    grad->SetPrecision(precision);
    grad->SetShowFrame(showFrame);
    return true;
}

bool WriteCDDisc(TRecordOut& out, const TVLGraphic& object) {
    const auto* disc = dynamic_cast<const TVLCDDisc*>(&object);
    if (!disc) return false;
    // Seven extended values, with height before width in this order, then the style byte. The
    // reader's v[0] to v[6] follow the same order, so both lists must change together.
    for (long double v : {disc->CDLeft(), disc->CDTop(), disc->CDHeight(), disc->CDWidth(), disc->CDRWidth(),
                          disc->CDRHeight(), disc->HoleSize()})
        out.Out.extended(v);
    out.Out.u8(disc->CDStyle());
    return true;
}

bool ReadCDDisc(TRecordIn& in, TVLGraphic& object) {
    TVLCDDisc* disc = ObjectAs<TVLCDDisc>(in, object, "disc outline");
    if (!disc) return false;
    long double v[7];
    for (long double& value : v) value = in.In.extended();
    const std::uint8_t style = in.In.u8();
    if (!in.Check("a disc outline")) return false;
    disc->SetCDLeft(v[0]);
    disc->SetCDTop(v[1]);
    disc->SetCDHeight(v[2]);
    disc->SetCDWidth(v[3]);
    disc->SetCDRWidth(v[4]);
    disc->SetCDRHeight(v[5]);
    disc->SetHoleSize(v[6]);
    // A style past cdHRoundRect falls back to cdHCircle.
    disc->SetCDStyle(EnumByte(style, cdHRoundRect + 1, cdHCircle));
    return true;
}

} // namespace

// Gives the writer and reader for each shape kind; any other kind gets a default TKindPart.
TKindPart ShapePart(TObjectType kind) {
    switch (kind) {
    case otLine:
        return {WriteLine, ReadLine};
    case otRect:
        return {WriteRect, ReadRect};
    case otEllipse:
        return {WriteEllipse, ReadEllipse};
    case otGradRect:
        return {WriteGradRect, ReadGradRect};
    case otCDDisc:
        return {WriteCDDisc, ReadCDDisc};
    default:
        return {};
    }
}

} // namespace files::parts
