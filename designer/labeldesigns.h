#pragma once
// The designer's per-label designs around its document: the label turned for landscape use, the
// values of one label of a mixed sheet on the surface, and the objects' preparation for printing.
#include "designer/designer.h"
#include <cstdint>
#include <vector>

// Before a sheet prints: every object starts its serial numbers again, so they count on from
// label to label as the objects print.
void PrepareForPrint(const std::vector<TVLGraphic*>& objects);

// The label on the surface, upright (0) or turned a quarter turn (1): size, corner radii and hole
// of the grid label, or of label MixLabelIndex on a mixed sheet, and the label picture of a
// picture-shaped sheet (in landscape the picture whose name has "_" before its extension, when that
// file exists). The hole keeps its place on the turned label on regular and mixed sheets alike.
// Then the label thumbnails are rebuilt.
void SetOrientation(TVLDesigner& designer, std::uint8_t landscape);

// The sheet takes the values of the mixed label the surface shows (MixLabelIndex), in the
// designer's orientation; nothing on a regular sheet or for a label the sheet does not have.
void ShowMixedLabelValues(TVLDesigner& designer);
// Shows label n on the surface, as the document's ShowLabel does: the mixed label index follows
// the label shown, and a mixed sheet takes its values.
designer::TLabelFilesResult SetMixLabelIndex(TVLDesigner& designer, int label);
int GetMixLabelIndex(const TVLDesigner& designer);
