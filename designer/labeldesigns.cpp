/*
 * Puts one label's geometry and picture on the designer's sheet for the current orientation, and
 * readies objects for printing. Geometry comes from the sheet's grid values or, on a mixed sheet,
 * from the parsed text values of one label. Turned swaps it for landscape, and ApplyToSheet writes
 * all fields at once. SetOrientation holds the label designs while it changes the orientation
 * flag, the geometry and the picture, then rebuilds the thumbnails. The geometry and picture steps
 * read Landscape from the designer, so they have to follow the assignment of that flag.
 */
#include "designer/labeldesigns.h"

#include "designer/clipboardstream.h"
#include "designer/pvsheet.h"
#include "designer/thumbnail.h"
#include "objects/barcode.h"
#include "objects/fxlabel.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetnumber.h"

#include "objects/sheetpicture.h"
#include <QDir>
#include <QFileInfo>
#include <optional>

// Every object restarts its sequence, in the given order; only label and barcode objects also get
// their counting flag set.
void PrepareForPrint(const std::vector<TVLGraphic*>& objects) {
    for (TVLGraphic* object : objects) {
        object->ResetSequence();
        if (auto* fx = dynamic_cast<TVLFxLabel*>(object)) fx->AutoIncrement = true;
        if (auto* barcode = dynamic_cast<TVLBarcode*>(object)) barcode->AdvanceOnPrint = true;
    }
}

namespace {

// A value that does not parse becomes 0, so a blank or malformed field gives a zero size rather
// than an error.
long double MixedValue(const QString& value) {
    return sheet::ParseSheetDecimal(value).value_or(0.0L);
}

// The label on the surface turned a quarter turn, as it lies.
TVLLabelGeometry Turned(const TVLLabelGeometry& u) {
    TVLLabelGeometry t;
    t.Width = u.Height;
    t.Height = u.Width;
    t.RoundWidth = u.RoundHeight;
    t.RoundHeight = u.RoundWidth;
    // A quarter turn to the left: the hole's top edge becomes its left edge, its right edge its top.
    t.HoleLeft = u.HoleTop;
    // The new top is the distance from the hole's right edge to the label's right edge. Example: a
    // 50 × 30 label with a 10 × 6 hole at left 5, top 4 turns into a 30 × 50 label with a 6 × 10
    // hole at left 4, top 50 − 5 − 10 = 35.
    t.HoleTop = u.Width - u.HoleLeft - u.HoleWidth;
    t.HoleWidth = u.HoleHeight;
    t.HoleHeight = u.HoleWidth;
    t.HoleRoundWidth = u.HoleRoundHeight;
    t.HoleRoundHeight = u.HoleRoundWidth;
    return t;
}

TVLLabelGeometry GridLabel(const TVLSheetInfo& s) {
    return {.Width = LabelWidth(s),
            .Height = LabelHeight(s),
            .RoundWidth = s.RoundWidth,
            .RoundHeight = s.RoundHeight,
            .HoleLeft = s.HoleLeft,
            .HoleTop = s.HoleTop,
            .HoleWidth = s.HoleWidth,
            .HoleHeight = s.HoleHeight,
            .HoleRoundWidth = s.HoleRoundWidth,
            .HoleRoundHeight = s.HoleRoundHeight};
}

TVLLabelGeometry MixedLabelValues(const TVLMixLBLInfo& m) {
    return {.Width = MixedValue(m.Widths),
            .Height = MixedValue(m.Heights),
            .RoundWidth = MixedValue(m.RoundWidths),
            .RoundHeight = MixedValue(m.RoundHeights),
            .HoleLeft = MixedValue(m.HoleLefts),
            .HoleTop = MixedValue(m.HoleTops),
            .HoleWidth = MixedValue(m.HoleWidths),
            .HoleHeight = MixedValue(m.HoleHeights),
            .HoleRoundWidth = MixedValue(m.HoleRoundWidths),
            .HoleRoundHeight = MixedValue(m.HoleRoundHeights)};
}

// A label whose Lefts field holds this marker counts as absent from the sheet; none of its other
// fields are read.
bool IsMissing(const TVLMixLBLInfo& m) {
    return m.Lefts == QLatin1String("melong");
}

void ApplyToSheet(TVLSheet& sheet, const TVLLabelGeometry& l) {
    sheet.SetWidth(l.Width);
    sheet.SetHeight(l.Height);
    sheet.SetRoundWidth(l.RoundWidth);
    sheet.SetRoundHeight(l.RoundHeight);
    sheet.SetHole(l.HoleLeft, l.HoleTop, l.HoleWidth, l.HoleHeight);
    sheet.SetHoleRound(l.HoleRoundWidth, l.HoleRoundHeight);
}

// Label n of a mixed sheet in the designer's orientation; false for a label the sheet lacks.
bool ApplyMixedLabel(TVLDesigner& designer, int label) {
    const TVLMixLBLInfo m = designer.GetMixLabelInfo(label);
    // For a missing label the sheet keeps whatever geometry it already had.
    if (IsMissing(m)) return false;
    const TVLLabelGeometry upright = MixedLabelValues(m);
    ApplyToSheet(designer.Sheet(), designer.Landscape ? Turned(upright) : upright);
    return true;
}

objects::TSheetPicture ReadPicture(const QString& path) {
    return objects::TSheetPicture::Read(path);
}

QString ExistingFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void ApplyPicture(TVLDesigner& designer) {
    TVLSheet& sheet = designer.Sheet();
    // Only picture-shaped sheets load a picture; other styles get an empty one, which also
    // replaces a picture left over from an earlier style.
    const bool shaped = designer.SheetInfo().LabelStyle == stImage;
    const QString portrait = ExistingFile(designer.SheetInfo().ImagePath.trimmed());
    if (designer.Landscape) {
        const QString landscape =
            portrait.isEmpty() ? QString() : ExistingFile(TVLPvSheet::LandscapePicturePath(portrait));
        // Picture_L and Picture_P keep the two orientations' pictures apart; each branch refreshes
        // only its own before handing it to SetPicture.
        sheet.Picture_L =
            shaped ? ReadPicture(landscape.isEmpty() ? portrait : landscape) : objects::TSheetPicture();
        sheet.SetPicture(sheet.Picture_L);
    } else {
        sheet.Picture_P = shaped ? ReadPicture(portrait) : objects::TSheetPicture();
        sheet.SetPicture(sheet.Picture_P);
    }
}

} // namespace

void SetOrientation(TVLDesigner& designer, std::uint8_t landscape) {
    // The label changes under objects that have not moved with it yet: the files stay as they are.
    const designer::TLabelDesigns::THold hold(designer.LabelDesigns());
    // Landscape is set first because ApplyMixedLabel and ApplyPicture read it from the designer
    // rather than from the argument.
    designer.Landscape = landscape;
    if (designer.SheetInfo().MixedLabelCnt > 0) {
        // The result is not checked: for a missing mixed label the previous geometry stays, while
        // the picture and thumbnails are still updated.
        ApplyMixedLabel(designer, designer.MixLabelIndex());
    } else {
        const TVLLabelGeometry upright = GridLabel(designer.SheetInfo());
        ApplyToSheet(designer.Sheet(), landscape ? Turned(upright) : upright);
    }
    ApplyPicture(designer);
    RebuildLabelThumbnails(designer);
}

void ShowMixedLabelValues(TVLDesigner& designer) {
    if (designer.SheetInfo().MixedLabelCnt > 0) ApplyMixedLabel(designer, designer.MixLabelIndex());
}

designer::TLabelFilesResult SetMixLabelIndex(TVLDesigner& designer, int label) {
    // Forwards to the document; this function itself does not touch the sheet's geometry.
    return designer.LabelDesigns().ShowLabel(label);
}

int GetMixLabelIndex(const TVLDesigner& designer) {
    return designer.MixLabelIndex();
}
