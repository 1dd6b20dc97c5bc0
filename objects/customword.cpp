/*
 * Builds the shadowless word-art style a custom word hands to its turned-text base. A style copy
 * takes its five stored values only when the copy is full.
 */
#include "objects/customword.h"

#include "common/langtext.h"

TVLCustomWord::TVLCustomWord(TVLObjectHost* designer) : TurnedTextLabel(designer) {
    SetObjectType(otCustomWord);
    DisplayName = GetLangText(19);
}

print::TWordArtStyle TVLCustomWord::Style() const {
    print::TWordArtStyle s;
    // Only ctArc gives word-art type 1; ctLine or any other byte gives 0. The arc direction is
    // mapped the same way, with only cadCCW giving 1.
    s.WordartType = CustomWordType == ctArc ? 1 : 0;
    s.Angle = Angle;
    s.RotateAngle = RotateAngle;
    s.ArcDirection = CWArcDirection == cadCCW ? 1 : 0;
    s.ShadowColor = 0;
    s.Shadow3DColor = 0;
    return s;
}

void TVLCustomWord::LoadedCustomWord() {
    LoadedTurnedText(CustomWordType, CWArcDirection, Angle, RotateAngle);
}

bool TVLCustomWord::AssignStyle(const TVLGraphic& source, int flags) {
    TVLCustomLabel::AssignStyle(source, flags);
    const auto* word = dynamic_cast<const TVLCustomWord*>(&source);
    // For a source of another kind, or any flags other than 0xFFFF, only the base text attributes
    // are copied, and the call still reports success.
    if (!word || flags != 0xFFFF) return true;
    CustomWordType = word->CustomWordType;
    Angle = word->Angle;
    RotateAngle = word->RotateAngle;
    CWArcDirection = word->CWArcDirection;
    ShowGuide = word->ShowGuide;
    StyleCopied();
    return true;
}

void TVLCustomWord::DrawCornerMarks(platform::GdiCanvas& canvas, bool) const {
    objects::DrawSilverCornerMarks(canvas, BoundsRect());
}
