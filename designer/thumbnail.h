#pragma once
// Label thumbnails for the label-sheet preview: every label drawn at the size it has on the paper
// drawn into the thumbnail box. A label designed in landscape is drawn as it lies on the surface
// and turned a quarter turn clockwise, so the thumbnail shows it upright on the sheet.
#include "designer/designer.h"
#include "designer/designerrecorder.h"

#include <QImage>
#include <memory>
#include <vector>

// The source turned a quarter turn clockwise into a 24-bit image of its height by its width:
// target pixel (x, y) takes source pixel (y, H - 1 - x) of a source of height H.
namespace designer {
QImage TurnQuarterClockwise(const QImage& source);
}

// Pixels per millimetre that draw the whole paper into the thumbnail box: the paper's width in the
// box is Round(box height x paper width / paper height), but at most the box width. -1 while the
// sheet is hidden or the paper has no size.
long double GetThumbnailScale(const TVLDesigner& designer);

// Stores the box and the scale; rebuilds the thumbnails for design kinds 2 to 4, and for kind 5
// with per-label designs when the scale changed.
void SetThumbnailBox(TVLDesigner& designer, int width, int height);

// The current label's thumbnail from the objects on the surface. Nothing while thumbnails are
// suspended, for a single design (kind 1) or without per-label designs; a label without a design
// first has its label files saved, and gets a thumbnail only when it turns out to hold one.
void UpdateLabelThumbnail(TVLDesigner& designer);

// Label n's thumbnail from its label file (and the common layer's, when withCommon).
void RenderLabelThumbnail(TVLDesigner& designer, const designer::TLabelReads& reads, int label,
                          bool withCommon);

// The current label's thumbnail and those of every other label holding a design (with the common
// layer while it is active); the same conditions as UpdateLabelThumbnail.
void RebuildLabelThumbnails(TVLDesigner& designer);

// The picture of a label of width x height millimetres at scale pixels per mm: the label picture
// stretched over it on a picture-shaped sheet, else the paper colour, then every object's
// thumbnail; turned when landscape. Null for a label without a positive size.
QImage DrawLabelThumbnail(const TVLDesigner& designer, const std::vector<const TVLGraphic*>& objects,
                          long double width, long double height, long double scale, bool landscape);

// Keeps the current label's thumbnail up to date after every editing step: installed behind the
// designer's undo recorder (TVLUndoRecorder::SetNext). Design files dropped on the surface go on
// to next.
namespace designer {

class TLabelThumbnailRecorder : public TVLEditRecorder {
public:
    explicit TLabelThumbnailRecorder(TVLDesigner& designer, std::unique_ptr<TVLEditRecorder> next = nullptr)
        : designer_(designer), next_(std::move(next)) {}
    void UpdateLabelThumbnail() override { ::UpdateLabelThumbnail(designer_); }
    bool LoadDesignFile(const QString& fileName) override { return next_ && next_->LoadDesignFile(fileName); }

private:
    TVLDesigner& designer_;
    std::unique_ptr<TVLEditRecorder> next_;
};

} // namespace designer
