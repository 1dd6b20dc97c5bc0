#pragma once
// TVLWordArt: text along a line turned by an angle or around a circle (the printable ring of a disc
// label), with a flat drop shadow or a stepped 3D shadow blended between two colours.
#include "objects/turnedtext.h"

enum TWordArtType : std::uint8_t { wtLine, wtArc };
enum TArcDirection : std::uint8_t { adCW, adCCW };

class TVLWordArt : public objects::TurnedTextLabel {
public:
    explicit TVLWordArt(TVLObjectHost* designer);

    // --- Stored properties (readers and the dialog write them directly).
    std::uint8_t WordartType = wtLine; // TWordArtType
    int Angle = 30;                    // degrees, counter-clockwise
    int RotateAngle = 0;               // degrees; the circle text's middle lies at RotateAngle + 90
    std::uint8_t ArcDirection = adCW;  // TArcDirection
    bool ShowGuide = false;
    bool ShowShadow = false;
    platform::TColor ShadowColor = 12632256;
    int ShadowAngle = 315;             // degrees, relative to the text direction; kept as given
    long double ShadowDistance = 1.0L; // mm
    bool Shadow3D = false;
    platform::TColor Shadow3DColor = 0;
    int Total3DStep = 100;

    // --- Writers: store and repaint when the value changed; the two angles first come into 0..359.
    void SetWordartType(std::uint8_t type) { StoreAndRepaint(WordartType, type); }
    void SetAngle(int degrees) { StoreAngle(Angle, degrees); }
    void SetRotateAngle(int degrees) { StoreAngle(RotateAngle, degrees); }
    void SetArcDirection(std::uint8_t direction) { StoreAndRepaint(ArcDirection, direction); }
    void SetShowGuide(bool show) { StoreAndRepaint(ShowGuide, show); }
    void SetShowShadow(bool show) { StoreAndRepaint(ShowShadow, show); }
    void SetShadowColor(platform::TColor color) { StoreAndRepaint(ShadowColor, color); }
    void SetShadowAngle(int degrees) { StoreAndRepaint(ShadowAngle, degrees); }
    void SetShadowDistance(long double mm) { StoreAndRepaint(ShadowDistance, mm); }
    void SetShadow3D(bool on) { StoreAndRepaint(Shadow3D, on); }
    void SetShadow3DColor(platform::TColor color) { StoreAndRepaint(Shadow3DColor, color); }
    void SetTotal3DStep(int steps) { StoreAndRepaint(Total3DStep, steps); }

    // After a reader filled the fields in.
    void LoadedWordArt();

    print::TWordArtStyle Style() const override;
    // The text attributes; with flags exactly $FFFF and a word art as source also its twelve own values.
    bool AssignStyle(const TVLGraphic& source, int flags) override;
    // The property dialog, as Execute(2).
    bool ShowDialog() override;

private:
    bool ShowsGuide() const override { return ShowGuide; }
    bool AlwaysClipsToLabel() const override { return false; }
    void DrawCornerMarks(platform::GdiCanvas& canvas, bool blank) const override;
};
