#include "app/designstore.h"

#include "designer/clipboardstream.h"
#include "designer/designer.h"
#include "designer/labeldesigns.h"

#include <QImage>

namespace app {
namespace {

constexpr int kLabelLayerTagBase = 10001;

bool SetError(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

} // namespace

files::TDesignHeader DesignHeaderOf(const TVLDesigner& designer, const TSheetNames& names,
                                    const TDataLink& link) {
    files::TDesignHeader header;
    header.SheetBrand = names.Code;
    header.SheetDescription = names.Description;
    header.SheetLabelName = names.LabelName;
    header.Info = designer.SheetInfo();
    header.Info.LabelName = names.LabelName;
    header.Landscape = designer.Landscape;
    header.DataCaption = link.Caption;
    header.DataFileName = link.FileName;
    header.DataInt1 = link.Int1;
    header.DataInt2 = link.Int2;
    header.DataText = link.Text;
    return header;
}

bool DesignBlockSourceOf(TVLDesigner& designer, const TSheetNames& names, const TDataLink& link,
                         files::TDesignBlockSource& source, QString* error) {
    source = {};
    source.Header = DesignHeaderOf(designer, names, link);
    source.DesignKind = files::SavedDesignKind(source.Header, designer.DesignKind());
    source.ObjectOptions = designer.LabelDesigns().WriteOptions();
    if (source.DesignKind == files::kSingleDesignKind) {
        for (const TVLGraphic* o : designer.Objects()) source.Objects.Objects.push_back(o);
        source.Objects.Groups = LayerGroupRecords(designer, source.Objects.Objects);
        return true;
    }
    return designer.LabelDesigns().CollectEntries(source.Labels, error);
}

void NewDesign(TVLDesigner& designer) {
    designer.ClearSelection();
    designer.ClearObjects();
    designer.Sheet().MixLBLCount = 0;
    designer.Sheet().MixLBLInfo = {};
    designer.Sheet().SetVisible(false);
    designer.Recorder().ClearUndo();
    designer.CurrentLabel = 1;
    designer.SetLayerTagBase(kLabelLayerTagBase);
    for (int label = 0; label <= MaxSheetLabels; ++label) {
        designer.SetLabelHasContent(label, false);
        designer.SetLabelThumbnail(label, QImage());
    }
}

void ShowSheetLabel(TVLDesigner& designer, std::uint8_t landscape) {
    const TVLSheetInfo& s = designer.SheetInfo();
    TVLSheet& sheet = designer.Sheet();
    sheet.SetStyle(s.LabelStyle);
    sheet.MixLBLCount = s.MixedLabelCnt;
    sheet.MixLBLInfo = s.MixedLabelInfo;
    sheet.SetBrush({s.LabelColor, platform::bsSolid});
    sheet.SetVisible(true);
    designer.SetShowSheet(true);
    SetOrientation(designer, landscape ? 1 : 0);
}

bool AdoptDesignBlock(TVLDesigner& designer, files::TDesignBlockRead& read, TSheetNames& names,
                      QString* error, bool* unwritable) {
    if (unwritable) *unwritable = false;
    NewDesign(designer);
    names = {read.Header.SheetBrand, read.Header.SheetDescription, read.Header.SheetLabelName};
    TVLSheetInfo info = read.Header.Info;
    info.LabelName = read.Header.SheetLabelName;
    designer.SetSheetInfo(info);
    designer.MixLabelIndex = 1;
    ShowSheetLabel(designer, read.Header.Landscape);

    // Which labels' streams hold today's kind codes: after the block was read, every converted one.
    designer.LabelKindsCurrent = read.LabelKindsCurrent;
    bool ok = true;
    if (read.DesignKind == files::kSingleDesignKind) {
        designer.SetDesignKind(designer.ForcedDesignKind ? designer.ForcedDesignKind : 1);
        // The objects go on the surface the way every stream does, groups and all.
        files::TStreamContent content;
        for (const auto& o : read.Objects.Objects) content.Objects.push_back(o.get());
        content.Groups = read.Objects.Groups;
        const QByteArray bytes = files::ObjectStreamBytes(content, {}, error);
        // The read objects go before the surface's are made: both at once would take their memory twice.
        content = {};
        read.Objects = {};
        designer.SetLayerTagBase(kLabelLayerTagBase);
        const TStreamLoad load = LoadObjectsFromStream(designer, bytes, false);
        ok = !bytes.isEmpty() && (load.Ok || SetError(error, load.Error));
    } else {
        designer.SetDesignKind(designer.ForcedDesignKind ? designer.ForcedDesignKind : 2);
        ok = designer.LabelDesigns().AdoptEntries(read.Labels, error, unwritable);
    }
    designer.SetLayerTagBase(kLabelLayerTagBase);
    if (!ok) {
        NewDesign(designer);
        return false;
    }
    designer.ClearSelection();
    designer.Recorder().ClearUndo();
    designer.Recorder().UpdateLabelThumbnail();
    designer.SetModified(false);
    if (designer.AfterLoadFromFile) designer.AfterLoadFromFile(designer);
    return true;
}

} // namespace app
