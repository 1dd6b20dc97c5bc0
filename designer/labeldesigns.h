#pragma once
// The designer's per-label designs: its label files as the file code sees them, putting the
// surface into them, reading what a label prints into a list, the label turned for landscape use
// and the values of one label of a mixed sheet on the surface.
#include "designer/designer.h"
#include "files/labelfiles.h"
#include "files/objectstream.h"

#include <QString>
#include <cstdint>
#include <vector>

// The designer's temporary folder, file names and content flags.
class TDesignerLabelFiles final : public files::TLabelFileStore {
public:
    explicit TDesignerLabelFiles(TVLDesigner& designer) : designer_(designer) {}
    QString LabelFileName(int label) const override;
    bool LabelHasContent(int label) const override { return designer_.LabelHasContent(label); }
    void SetLabelHasContent(int label, bool content) override {
        designer_.SetLabelHasContent(label, content);
    }
    int LabelCount() const override { return designer_.LabelCount(); }

private:
    TVLDesigner& designer_;
};

// Label files measure object positions from the label on the surface.
files::TStreamWriteOptions LabelFileWriteOptions(const TVLDesigner& designer);

// Puts the design on the surface into its label files (see files::SaveLabelTempFiles) and renders
// the current label's thumbnail when it holds a design. Each file keeps the groups whose objects
// all lie in its layer. False, with a message, when a file cannot be written.
bool SaveLabelTempFiles(TVLDesigner& designer, QString* error = nullptr);

// Label n's file onto the surface, on top, in the layer of layerTagBase (1 the common layer, 10001
// a label's own), its groups as new groups. Nothing when the label holds no design or its file is
// missing. False, with a message, when the file does not read; the surface then stays as it was.
bool LoadLabelOntoSurface(TVLDesigner& designer, int label, int layerTagBase, QString* error = nullptr);
// The same onto a model, label n's file taken from the store.
bool LoadLabelOntoSurface(designer::DesignModel& model, const files::TLabelFileStore& store, int label,
                          int layerTagBase, QString* error = nullptr);

// Shows CurrentLabel from its files: with clear the surface is emptied first; a label comes with
// the common layer under it (withCommon), the common layer (0) alone. The modified flag and the
// layer tag base stay as they were and the undo list is emptied. False, with a message, when a file
// does not read; the other one still loads.
bool LoadCurrentLabel(TVLDesigner& designer, bool clear, bool withCommon, QString* error = nullptr);

// Copies (keepSource) or moves label from's design onto label to (from -1: the current label): the
// label file, the content flags and the thumbnail; the design is modified. False, with a message,
// when the source holds no design or its file is missing, a label is not on the sheet, or the file
// cannot be written; nothing changes then.
bool CopyLabelContent(TVLDesigner& designer, int from, int to, bool keepSource, QString* error = nullptr);

// The objects label n prints (with the common layer first when withCommon), read from the label
// files into a list without touching the surface: made by the designer's factory, owned by it as
// their designer, keeping their stored layer tags. A file that does not read gives a false result.
files::TStreamRead ReadLabelObjects(TVLDesigner& designer, int label, bool withCommon);

// Before a sheet prints: every object starts its serial numbers again, so they count on from
// label to label as the objects print.
void PrepareForPrint(const std::vector<TVLGraphic*>& objects);

// The label on the surface, upright (0) or turned a quarter turn (1): size, corner radii and hole
// of the grid label, or of label MixLabelIndex on a mixed sheet, and the label picture of a
// picture-shaped sheet (in landscape the picture whose name has "_" before its extension, when that
// file exists). The hole keeps its place on the turned label on regular and mixed sheets alike.
// Then the label thumbnails are rebuilt.
void SetOrientation(TVLDesigner& designer, std::uint8_t landscape);

// Shows label n of a mixed sheet on the surface in the designer's orientation; a label the sheet
// does not have only changes MixLabelIndex.
void SetMixLabelIndex(TVLDesigner& designer, int label);
int GetMixLabelIndex(const TVLDesigner& designer);
