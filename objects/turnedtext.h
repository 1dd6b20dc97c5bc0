#pragma once
// What word art and the custom word share: text along a straight line turned by an angle, or set
// letter by letter around a circle, drawn by the print engine's word-art renderer on the design
// surface, in thumbnails and in the dialogs' previews, and recorded as a word-art print object.
// Neither object measures its text, so automatic sizing never changes its size.
#include "objects/textcustomlabel.h"
#include "print/wordartrender.h"

#include <QPainterPath>

namespace objects {

// An angle brought into 0..359 by whole turns.
int NormalizeAngle(int degrees);

// The 3D shadow step counts the dialog offers. Each step is a copy of the text drawn at every
// repaint and print, so a loaded design keeps at most kMaxTotal3DStep (fewer than 2 draw none).
inline constexpr int kMinTotal3DStep = 2;
inline constexpr int kMaxTotal3DStep = 200;
int LimitTotal3DStep(int steps);

// The guide of circle text: the dotted circle of the box's left square and, when probe is smaller
// than its radius, the circle inset by probe; then the two dash-dot diameters at rotateAngle and
// rotateAngle + 90.
void DrawTurnedTextGuide(platform::GdiCanvas& canvas, const platform::GdiRect& box, int rotateAngle,
                         int probe);

// The silver corner marks of the custom word and of its preview, 3 pixels along each edge.
void DrawSilverCornerMarks(platform::GdiCanvas& canvas, const platform::GdiRect& box);

// The region the text covers in the rectangle r (designer client pixels): for line text the turned
// w x h block centred in r and cut to r; for circle text the ring of thickness h, narrowed to the
// text's sector when w is positive and shorter than the ring's middle circle. w 0 (a blank text)
// gives the whole rectangle or ring.
QPainterPath TurnedTextRegion(const platform::GdiRect& r, bool arc, int w, int h, int angle);

class TurnedTextLabel : public TVLCustomLabel {
public:
    explicit TurnedTextLabel(TVLObjectHost* designer);

    // The values the renderer draws with (the custom word has no shadow).
    virtual print::TWordArtStyle Style() const = 0;
    bool IsArc() const { return Style().WordartType == 1; }

    // The text's width at the zoomed font (0 for a blank text) and the height of "M": the one
    // probe of the hit test, the drag outline and the rubber band.
    int TextWidth() const;
    int TextProbeHeight() const;

    void Paint(platform::GdiCanvas& canvas) override;
    void DrawThumbnail(platform::GdiCanvas& canvas, long double scale) const override;
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    bool HitTest(int x, int y) const override;
    bool IntersectsRect(const platform::GdiRect& r, bool partial) const override;
    void DrawOutline(platform::GdiCanvas& canvas, const platform::GdiRect& r) const override;
    void FitToLabel() override;
    void CenterOnLabel() override;
    // 1 (just drawn) opens the dialog and gives its answer, so a cancelled new object is dropped;
    // 2 the dialog, true after OK; 3 and 4 nothing, false.
    bool Execute(int action) override;
    // Stores and marks modified; the size stays.
    void SetAutoSize(bool value) override;
    void AdjustBounds() override {}

protected:
    // The repaint of a writer: true when the value changed.
    template <typename T> bool StoreAndRepaint(T& field, const T& value) {
        if (field == value) return false;
        field = value;
        StyleChanged();
        return true;
    }
    // Brought into 0..359 unless it is the stored value already.
    void StoreAngle(int& field, int degrees);
    // After a reader filled the fields in: angles into 0..359, unknown enumeration bytes to their
    // defaults.
    void LoadedTurnedText(std::uint8_t& type, std::uint8_t& direction, int& angle, int& rotateAngle);
    // After AssignStyle copied the own values.
    void StyleCopied();

private:
    virtual bool ShowsGuide() const = 0;
    // The custom word cuts itself to the label whenever it sits on a designer; word art only while
    // the designer cuts objects to the label.
    virtual bool AlwaysClipsToLabel() const = 0;
    // The corner marks on the surface; blank tells whether the text is blank.
    virtual void DrawCornerMarks(platform::GdiCanvas& canvas, bool blank) const = 0;
};

} // namespace objects
