#pragma once
// Where the labels of a sheet lie on the preview page when the sheet is printed, and the label
// outlines (cut lines) as figures. Millimetres on the page.
//
// Upright, a label lies where the sheet geometry puts it, moved by the printer offsets. In
// landscape the sheet lies turned a quarter turn to the left on a landscape page: the sheet's top
// edge runs along the page's left edge and its left edge along the page's bottom, so a point
// (x, y) of the upright sheet lands at (oy + y, page height - ox - x). Mixed sheets take the same
// turn as regular ones, so their labels and outlines agree in both orientations.
#include "sheet/sheetgeometry.h"
#include "sheet/sheetinfo.h"

#include <QString>
#include <optional>
#include <vector>

struct TSheetPrintLayout {
    bool Landscape = false;
    long double PageHeight = 0; // the preview page as it lies (used in landscape)
    long double OffsetX = 0;    // printer offsets, 0 when not applied
    long double OffsetY = 0;
};

// A rectangle of the upright sheet on the page.
sheet::SheetMmRect PlaceOnPage(const sheet::SheetMmRect& onSheet, const TSheetPrintLayout& layout);

// Empty when the sheet can be printed; otherwise why not: more labels than a design holds, or a
// regular sheet whose labels have no size (margins and gaps larger than the paper).
QString CheckPrintableSheet(const TVLSheetInfo& sheet);

// Labels to print: the sheet's count when CheckPrintableSheet passes, else 0.
int PrintableLabelCount(const TVLSheetInfo& sheet);

// Every label on the page, label n at index n - 1, its size as it lies; nothing for a mixed label
// without a positive size. Mixed lists shorter than the sheet repeat their last value.
std::vector<std::optional<sheet::SheetMmRect>> PrintedLabelRects(const TVLSheetInfo& sheet,
                                                                 const TSheetPrintLayout& layout);

enum class TOutlineShape { kRoundRect, kEllipse, kPicture };

struct TLabelOutline {
    TOutlineShape Shape = TOutlineShape::kRoundRect;
    sheet::SheetMmRect Rect;
    // Size of the corner ellipse of a rounded rectangle (twice the corner radii), as it lies.
    long double CornerWidth = 0;
    long double CornerHeight = 0;
    bool operator==(const TLabelOutline&) const = default;
};

// The outlines of every label in label order, each label's outline followed by its hole's.
// Regular sheets: stRectangle a rounded rectangle and stEllipse an ellipse, each with its hole
// (hsRectangle a rounded rectangle, hsEllipse an ellipse); stImage the label picture, no hole;
// other styles nothing. Mixed sheets: label type "1" or "2" a rounded rectangle, "3" an ellipse,
// the hole likewise by its type. Figures without a positive size are left out.
std::vector<TLabelOutline> LabelOutlines(const TVLSheetInfo& sheet, const TSheetPrintLayout& layout);
