#pragma once
// TVLGradRect: a rectangle filled with colour bands from StartColor to EndColor, with an optional
// frame in the object's pen.
#include "objects/graphic.h"
#include "print/vlpobjects.h"

class TVLGradRect : public TVLGraphic {
public:
    explicit TVLGradRect(TVLObjectHost* designer);

    // Each writer stores the value and repaints when it changed.
    platform::TColor StartColor() const { return startColor_; }
    void SetStartColor(platform::TColor color);
    platform::TColor EndColor() const { return endColor_; }
    void SetEndColor(platform::TColor color);
    // A TGradDirection; a byte past gdBottomToTop is taken as gdLeftToRight.
    TGradDirection Direction() const { return direction_; }
    void SetDirection(std::uint8_t direction);
    // The number of colour bands; painting cuts it to the rectangle's extent.
    int Precision() const { return precision_; }
    void SetPrecision(int precision);
    bool ShowFrame() const { return showFrame_; }
    void SetShowFrame(bool show);

    void Paint(platform::GdiCanvas& canvas) override;
    bool Execute(int action) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;

private:
    void Fill(platform::GdiCanvas& canvas, const platform::GdiRect& r) const;

    platform::TColor startColor_ = platform::clBlack;
    platform::TColor endColor_ = platform::clWhite;
    TGradDirection direction_ = gdLeftToRight;
    int precision_ = 100;
    bool showFrame_ = false;
};
