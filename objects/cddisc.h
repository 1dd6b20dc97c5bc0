#pragma once
// TVLCDDisc: the outline of a disc label with its centre hole. The design surface never shows it
// (only its drag outline); it prints the outline shape.
#include "objects/graphic.h"

#include <cstdint>

enum TCDLayout : std::uint8_t { cdHCircle, cdHRect, cdHRoundRect };

class TVLCDDisc : public TVLGraphic {
public:
    explicit TVLCDDisc(TVLObjectHost* designer);

    // A TCDLayout; a byte past cdHRoundRect is taken as cdHCircle.
    TCDLayout CDStyle() const { return cdStyle_; }
    void SetCDStyle(std::uint8_t style);
    // Stored and kept with the design; drawing uses the object's bounds. Each writer stores the
    // value and repaints when it changed.
    long double CDLeft() const { return cdLeft_; }
    void SetCDLeft(long double mm) { SetValue(cdLeft_, mm); }
    long double CDTop() const { return cdTop_; }
    void SetCDTop(long double mm) { SetValue(cdTop_, mm); }
    long double CDWidth() const { return cdWidth_; }
    void SetCDWidth(long double mm) { SetValue(cdWidth_, mm); }
    long double CDHeight() const { return cdHeight_; }
    void SetCDHeight(long double mm) { SetValue(cdHeight_, mm); }
    // Corner radii of cdHRoundRect.
    long double CDRWidth() const { return cdRWidth_; }
    void SetCDRWidth(long double mm) { SetValue(cdRWidth_, mm); }
    long double CDRHeight() const { return cdRHeight_; }
    void SetCDRHeight(long double mm) { SetValue(cdRHeight_, mm); }
    // Diameter of the centre hole.
    long double HoleSize() const { return holeSize_; }
    void SetHoleSize(long double mm) { SetValue(holeSize_, mm); }

    // Draws nothing: the surface shows the disc only while it is dragged.
    void Paint(platform::GdiCanvas& canvas) override;
    // Has no dialog; reports success, so a new disc outline is kept.
    bool Execute(int action) override;
    // The shape in the object's rectangle, with the corner rounding the outline shows; the hole
    // is not printed.
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    // The dotted shape and its hole, px(HoleSize) across, centred in r.
    void DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const override;

private:
    void SetValue(long double& field, long double mm);

    TCDLayout cdStyle_ = cdHCircle;
    long double cdLeft_ = 45.0L;
    long double cdTop_ = 15.0L;
    long double cdWidth_ = 118.0L;
    long double cdHeight_ = 118.0L;
    long double cdRWidth_ = 15.0L;
    long double cdRHeight_ = 28.0L;
    long double holeSize_ = 17.5L;
};
