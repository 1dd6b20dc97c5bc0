#pragma once
// TVLCustomWord: the lighter sibling of word art, text along a turned line or around a circle
// without shadows, with silver corner marks of its own.
#include "objects/turnedtext.h"

enum TCustomWordType : std::uint8_t { ctLine, ctArc };
enum TCWArcDirection : std::uint8_t { cadCW, cadCCW };

class TVLCustomWord : public objects::TurnedTextLabel {
public:
    explicit TVLCustomWord(TVLObjectHost* designer);

    // --- Stored properties.
    std::uint8_t CustomWordType = ctLine; // TCustomWordType
    int Angle = 270;                      // reads downwards
    int RotateAngle = 270;                // the circle text's middle at the right
    std::uint8_t CWArcDirection = cadCW;  // TCWArcDirection
    bool ShowGuide = true;

    // --- Writers as word art's.
    void SetCustomWordType(std::uint8_t type) { StoreAndRepaint(CustomWordType, type); }
    void SetAngle(int degrees) { StoreAngle(Angle, degrees); }
    void SetRotateAngle(int degrees) { StoreAngle(RotateAngle, degrees); }
    void SetCWArcDirection(std::uint8_t direction) { StoreAndRepaint(CWArcDirection, direction); }
    void SetShowGuide(bool show) { StoreAndRepaint(ShowGuide, show); }

    void LoadedCustomWord();

    // Every shadow value off or 0.
    print::TWordArtStyle Style() const override;
    // The text attributes; with flags exactly $FFFF and a custom word as source also its five values.
    bool AssignStyle(const TVLGraphic& source, int flags) override;

private:
    bool ShowsGuide() const override { return ShowGuide; }
    bool AlwaysClipsToLabel() const override { return true; }
    void DrawCornerMarks(platform::GdiCanvas& canvas, bool blank) const override;
};
