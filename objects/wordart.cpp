/*
 * Word art's stored properties, and how they flow into the shared turned-text code. Style() packs
 * the eleven rendering values for the renderer, while ShowGuide is consumed only through
 * ShowsGuide. LoadedWordArt repairs freshly read values before the shared loader runs. AssignStyle
 * copies all twelve own values only for an exact full-style copy from another word art.
 */
#include "objects/wordart.h"

#include "common/langtext.h"

#include <cmath>

TVLWordArt::TVLWordArt(TVLObjectHost* designer) : TurnedTextLabel(designer) {
    SetObjectType(otWordArt);
    DisplayName = GetLangText(18);
}

print::TWordArtStyle TVLWordArt::Style() const {
    print::TWordArtStyle s;
    s.WordartType = WordartType;
    s.Angle = Angle;
    s.RotateAngle = RotateAngle;
    s.ArcDirection = ArcDirection;
    s.ShowShadow = ShowShadow;
    s.ShadowColor = ShadowColor;
    s.ShadowAngle = ShadowAngle;
    s.ShadowDistance = ShadowDistance;
    s.Shadow3D = Shadow3D;
    s.Shadow3DColor = Shadow3DColor;
    s.Total3DStep = Total3DStep;
    return s;
}

void TVLWordArt::LoadedWordArt() {
    // The step count is capped at the maximum; each step costs one extra drawing of the text.
    Total3DStep = objects::LimitTotal3DStep(Total3DStep);
    // A NaN or infinite distance read from a file becomes 0.
    if (!std::isfinite(ShadowDistance)) ShadowDistance = 0;
    LoadedTurnedText(WordartType, ArcDirection, Angle, RotateAngle);
}

bool TVLWordArt::AssignStyle(const TVLGraphic& source, int flags) {
    TVLCustomLabel::AssignStyle(source, flags);
    const auto* art = dynamic_cast<const TVLWordArt*>(&source);
    // Text attributes are copied in every case. The own values come across only when the source is
    // word art and the flags are exactly 0xFFFF, and true is returned either way.
    if (!art || flags != 0xFFFF) return true;
    WordartType = art->WordartType;
    Angle = art->Angle;
    RotateAngle = art->RotateAngle;
    ArcDirection = art->ArcDirection;
    ShowGuide = art->ShowGuide;
    ShowShadow = art->ShowShadow;
    ShadowColor = art->ShadowColor;
    ShadowAngle = art->ShadowAngle;
    ShadowDistance = art->ShadowDistance;
    Shadow3D = art->Shadow3D;
    Shadow3DColor = art->Shadow3DColor;
    Total3DStep = art->Total3DStep;
    StyleCopied();
    return true;
}

bool TVLWordArt::ShowDialog() {
    return Execute(kExecuteProperties);
}

void TVLWordArt::DrawCornerMarks(platform::GdiCanvas& canvas, bool blank) const {
    if (!blank) DrawTextFrame(canvas);
}
