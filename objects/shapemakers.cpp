/*
 * Builds one new object for each drawing kind the factory offers, each tied to the given designer
 * and owned by the returned pointer. Most makers only construct their class. The arrow and the
 * rounded rectangle set fields after construction, and the three picture makers pass a picture
 * kind to the TVLImage constructor.
 */
#include "objects/shapemakers.h"

#include "objects/cddisc.h"
#include "objects/ellipse.h"
#include "objects/gradrect.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "objects/table.h"

namespace objects {

std::unique_ptr<TVLGraphic> MakeLine(TVLObjectHost* designer) {
    return std::make_unique<TVLLine>(designer);
}

std::unique_ptr<TVLGraphic> MakeArrow(TVLObjectHost* designer) {
    // The arrow is an ordinary TVLLine. Only its head styles differ from MakeLine's line: no head
    // at the start and a solid one at the end.
    auto line = std::make_unique<TVLLine>(designer);
    line->StartArrowStyle = asNone;
    line->EndArrowStyle = asSolidArrow;
    return line;
}

std::unique_ptr<TVLGraphic> MakeRect(TVLObjectHost* designer) {
    return std::make_unique<TVLRect>(designer);
}

std::unique_ptr<TVLGraphic> MakeRoundRect(TVLObjectHost* designer) {
    auto rect = std::make_unique<TVLRect>(designer);
    // Both corner radii are set. A rectangle from MakeRect keeps whatever radii the class gives
    // it.
    rect->RoundWidth = 2.0L;
    rect->RoundHeight = 2.0L;
    return rect;
}

std::unique_ptr<TVLGraphic> MakeEllipse(TVLObjectHost* designer) {
    return std::make_unique<TVLEllipse>(designer);
}

std::unique_ptr<TVLGraphic> MakeGradRect(TVLObjectHost* designer) {
    return std::make_unique<TVLGradRect>(designer);
}

std::unique_ptr<TVLGraphic> MakeTable(TVLObjectHost* designer) {
    return std::make_unique<TVLTable>(designer);
}

std::unique_ptr<TVLGraphic> MakeCDDisc(TVLObjectHost* designer) {
    return std::make_unique<TVLCDDisc>(designer);
}

std::unique_ptr<TVLGraphic> MakeImage(TVLObjectHost* designer) {
    // The three picture makers differ only in the TImageKind passed to the constructor.
    return std::make_unique<TVLImage>(designer, TImageKind::kPicture);
}

std::unique_ptr<TVLGraphic> MakeClipArt(TVLObjectHost* designer) {
    return std::make_unique<TVLImage>(designer, TImageKind::kClipArt);
}

std::unique_ptr<TVLGraphic> MakeCalClipArt(TVLObjectHost* designer) {
    return std::make_unique<TVLImage>(designer, TImageKind::kCalendarClipArt);
}

} // namespace objects
