#pragma once
// What oravix-render does between its command line and its output: a design file put on a
// designer as the designer's own reader puts it there, the preview set up as the print-preview
// command sets it up, the sheet rendered, and the page written as PDF or PNG.
#include "designer/designer.h"
#include "files/designfile.h"
#include "platform/gdicolor.h"
#include "print/preview.h"

#include <QString>

namespace tools {

// The program's outline colour while the user has set none (silver).
inline constexpr platform::TColor kDefaultCutLineColor = 0xC0C0C0;

// The outline colour the user set in the program ("LabelOutline_Color" of the settings), read
// without writing anything; the default when there is none.
platform::TColor CutLineColorSetting();

struct TRenderSettings {
    int Copies = 1;
    bool CutLines = false;                                // print the label outlines
    platform::TColor CutLineColor = kDefaultCutLineColor; // their colour
    bool ClipOuter = true;                                // cut objects to the label's outer shape
    bool ClipInner = true;                                // cut the hole out of them
    bool IncludeCommonLayer = true; // the common layer on every label (the designer's PrintAllLabels)
    bool ApplyOffsets = false;
    long double OffsetLeft = 0; // printer offsets, mm
    long double OffsetTop = 0;
};

// The design's sheet, orientation and objects on the designer: a single design on the surface,
// per-label designs in the designer's label files with the common layer and label 1 on the
// surface. False, with a message, when a label file cannot be written.
// The objects are taken out of read.
bool PutDesignOnDesigner(TVLDesigner& designer, files::TDesignFileRead& read, QString& error);

// Paper by the sheet's paper code (A4, A5, A6, B4, B5 exactly; Legal and Letter in any case;
// "Custom" or "사용자 정의" the sheet's own size; any other code leaves A4), orientation, clipping,
// cut lines and title from the settings; no header or footer.
void SetUpPreview(TVLPPreview& preview, const TVLDesigner& designer, const TRenderSettings& settings,
                  const QString& designPath);

// The pages as a PDF printer gives them, copies included.
bool WritePdf(TVLPPreview& preview, const QString& path, QString& error);
// The file of page (from 1) of a PNG run onto path: path itself for the first page, "name-2.png"...
QString PngPageName(const QString& path, int page);
// The page as the printer gets it, at dpi, white paper; one file for the sheet's one page, or
// name-2.png and on when there are more pages.
bool WritePng(TVLPPreview& preview, const QString& path, int dpi, QString& error);

} // namespace tools
