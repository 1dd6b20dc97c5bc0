#pragma once
// TVLSheet: the label on the design surface, the shaped and shadowed background the objects are
// drawn on. All lengths are millimetres in the design area; the InUnit views read and write the
// ruler unit of the design model that holds it. The design surface paints it (there is no widget
// of its own).
#include "objects/sheetpicture.h"
#include "platform/gdicolor.h"
#include "platform/gdiobjects.h"
#include "sheet/sheetinfo.h"

#include <QImage>

namespace designer {
class DesignModel;
}

class TVLSheet {
public:
    explicit TVLSheet(designer::DesignModel* model = nullptr);

    // --- Millimetres. Values that are not finite count as 0; sizes and radii below 0 count as 0.
    long double Left() const { return left_; }
    long double Top() const { return top_; }
    long double Width() const { return width_; }
    long double Height() const { return height_; }
    long double RoundWidth() const { return roundWidth_; }
    long double RoundHeight() const { return roundHeight_; }
    // Moves the label and, while it shows, the ruler's indent.
    void SetLeft(long double mm);
    void SetTop(long double mm);
    // Stores the size and centres the label across (down) the view's client area: the centred
    // position is (client size in mm - size) / 2, or 0 when that is negative; the shift records
    // how far the centring moved the label (old centred position less the new one).
    void SetWidth(long double mm);
    void SetHeight(long double mm);
    void SetRoundWidth(long double mm);
    void SetRoundHeight(long double mm);

    // --- The views in the model's ruler unit (inches are mm / 25.4).
    long double LeftInUnit() const;
    long double TopInUnit() const;
    long double WidthInUnit() const;
    long double HeightInUnit() const;
    long double RoundWidthInUnit() const;
    long double RoundHeightInUnit() const;
    void SetLeftInUnit(long double value);
    void SetTopInUnit(long double value);
    void SetWidthInUnit(long double value);
    void SetHeightInUnit(long double value);
    void SetRoundWidthInUnit(long double value);
    void SetRoundHeightInUnit(long double value);

    // How far the last centring moved the label, and where it put it.
    long double HorzShift() const { return horzShift_; }
    long double VertShift() const { return vertShift_; }
    long double CentredLeft() const { return centredLeft_; }
    long double CentredTop() const { return centredTop_; }

    // --- The centre hole, relative to the label's top-left corner.
    long double HoleLeft() const { return holeLeft_; }
    long double HoleTop() const { return holeTop_; }
    long double HoleWidth() const { return holeWidth_; }
    long double HoleHeight() const { return holeHeight_; }
    long double HoleRoundWidth() const { return holeRoundWidth_; }
    long double HoleRoundHeight() const { return holeRoundHeight_; }
    void SetHole(long double left, long double top, long double width, long double height);
    void SetHoleRound(long double width, long double height);

    // --- Appearance.
    const objects::TSheetPicture& Picture() const { return picture_; }
    void SetPicture(const objects::TSheetPicture& picture);
    objects::TSheetPicture Picture_P; // the portrait and landscape pictures of a picture-shaped label
    objects::TSheetPicture Picture_L;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TVLSheetStyle Style() const { return style_; }
    void SetStyle(TVLSheetStyle style);
    const platform::GdiBrush& Brush() const { return brush_; }
    void SetBrush(const platform::GdiBrush& brush);
    platform::TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(platform::TColor color);

    // A mixed sheet's label count and per-label values.
    int MixLBLCount = 0;
    TVLMixLBLInfo MixLBLInfo;

    // Takes the other sheet's width and height, each centred as SetWidth and SetHeight centre.
    void Assign(const TVLSheet& other);

private:
    void Changed();
    // The centred position of a label of this size across (or down) the client area; the last
    // centred position and the shift are brought up to date.
    long double Centre(long double size, bool across, long double& centred, long double& shift) const;
    long double toMm(long double value) const;
    long double fromMm(long double mm) const;

    designer::DesignModel* model_;
    long double left_ = 0;
    long double top_ = 0;
    long double horzShift_ = 0;
    long double vertShift_ = 0;
    long double centredLeft_ = 0;
    long double centredTop_ = 0;
    long double width_ = 90;
    long double height_ = 100;
    long double roundWidth_ = 0;
    long double roundHeight_ = 0;
    long double holeLeft_ = 0;
    long double holeTop_ = 0;
    long double holeWidth_ = 0;
    long double holeHeight_ = 0;
    long double holeRoundWidth_ = 0;
    long double holeRoundHeight_ = 0;
    objects::TSheetPicture picture_;
    bool visible_ = false;
    TVLSheetStyle style_ = stRectangle;
    platform::GdiBrush brush_;
    platform::TColor shadowColor_ = 0x555555;
};
