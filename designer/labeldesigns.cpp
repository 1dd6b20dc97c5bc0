#include "designer/labeldesigns.h"

#include "designer/clipboardstream.h"
#include "designer/pvsheet.h"
#include "designer/thumbnail.h"
#include "objects/barcode.h"
#include "objects/fxlabel.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetnumber.h"

#include "objects/picture.h"
#include <QDir>
#include <QFileInfo>

#include <QImageReader>
#include <optional>

namespace {

constexpr int kCommonLayerTagBase = 1;
constexpr int kLabelLayerTagBase = 10001;

} // namespace

QString TDesignerLabelFiles::LabelFileName(int label) const {
    if (label < 0 || label > MaxSheetLabels) return {};
    return designer_.LabelFileName(label);
}

files::TStreamWriteOptions LabelFileWriteOptions(const TVLDesigner& designer) {
    files::TStreamWriteOptions options;
    options.SheetLeft = designer.Sheet().Left();
    options.SheetTop = designer.Sheet().Top();
    return options;
}

bool SaveLabelTempFiles(TVLDesigner& designer, QString* error) {
    const std::vector<TVLGraphic*> live = designer.Objects();
    const std::vector<const TVLGraphic*> objects(live.begin(), live.end());
    TDesignerLabelFiles store(designer);
    const auto groupsOf = [&designer](const std::vector<const TVLGraphic*>& layer) {
        return LayerGroupRecords(designer, layer);
    };
    const bool saved =
        files::SaveLabelTempFiles(store, objects, designer.CurrentLabel, designer.CommonLayerActive, groupsOf,
                                  LabelFileWriteOptions(designer), error);
    if (designer.CurrentLabel != 0 && designer.LabelHasContent(designer.CurrentLabel))
        UpdateLabelThumbnail(designer);
    return saved;
}

bool LoadLabelOntoSurface(designer::DesignModel& model, const files::TLabelFileStore& store, int label,
                          int layerTagBase, QString* error) {
    QString reason;
    const std::optional<QByteArray> bytes = files::ReadLabelFile(store, label, &reason);
    if (!bytes) {
        if (error) *error = reason;
        return reason.isEmpty();
    }
    const int base = model.LayerTagBase();
    model.SetLayerTagBase(layerTagBase);
    const TStreamLoad load = LoadObjectsFromStream(model, *bytes, false);
    model.SetLayerTagBase(base);
    // Where the data stops is for the developer; the user is told the file is damaged.
    if (!load.Ok) qWarning("label %d: %s", label, qPrintable(load.Error));
    if (!load.Ok && error)
        *error = QStringLiteral("라벨 %1의 임시 파일이 손상되었습니다: %2")
                     .arg(label)
                     .arg(QDir::toNativeSeparators(store.LabelFileName(label)));
    return load.Ok;
}

bool LoadLabelOntoSurface(TVLDesigner& designer, int label, int layerTagBase, QString* error) {
    return LoadLabelOntoSurface(designer.Model(), TDesignerLabelFiles(designer), label, layerTagBase, error);
}

bool LoadCurrentLabel(TVLDesigner& designer, bool clear, bool withCommon, QString* error) {
    const bool modified = designer.Modified();
    if (clear) designer.ClearObjects();
    bool ok = true;
    if (designer.CurrentLabel != 0) {
        if (withCommon) ok = LoadLabelOntoSurface(designer, 0, kCommonLayerTagBase, error);
        ok = LoadLabelOntoSurface(designer, designer.CurrentLabel, kLabelLayerTagBase, error) && ok;
    } else {
        ok = LoadLabelOntoSurface(designer, 0, kCommonLayerTagBase, error);
    }
    designer.SampleLoad = false;
    designer.SetModified(modified);
    designer.Recorder().ClearUndo();
    return ok;
}

bool CopyLabelContent(TVLDesigner& designer, int from, int to, bool keepSource, QString* error) {
    if (from == -1) from = designer.CurrentLabel;
    TDesignerLabelFiles store(designer);
    if (!files::CopyLabelContent(store, from, to, keepSource, error)) return false;
    if (from == to) return true;
    const QImage thumbnail = designer.LabelThumbnail(from);
    if (thumbnail.isNull())
        RenderLabelThumbnail(designer, to, designer.CommonLayerActive);
    else
        designer.SetLabelThumbnail(to, thumbnail);
    designer.SetModified(true);
    return true;
}

files::TStreamRead ReadLabelObjects(TVLDesigner& designer, int label, bool withCommon) {
    // Objects read into a list are not on the surface: they take no zoom and no supplied picture.
    const bool live = designer.Live;
    designer.Live = false;
    files::TStreamReadOptions options;
    options.SheetLeft = designer.Sheet().Left();
    options.SheetTop = designer.Sheet().Top();
    options.Live = false;
    options.Make = [&designer](TObjectType kind) { return designer.CreateObject(kind); };
    files::TStreamRead read =
        files::ReadLabelObjects(TDesignerLabelFiles(designer), label, withCommon, options);
    designer.Live = live;
    return read;
}

void PrepareForPrint(const std::vector<TVLGraphic*>& objects) {
    for (TVLGraphic* object : objects) {
        object->ResetSequence();
        if (auto* fx = dynamic_cast<TVLFxLabel*>(object)) fx->AutoIncrement = true;
        if (auto* barcode = dynamic_cast<TVLBarcode*>(object)) barcode->AdvanceOnPrint = true;
    }
}

namespace {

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
    if (IsMissing(m)) return false;
    const TVLLabelGeometry upright = MixedLabelValues(m);
    ApplyToSheet(designer.Sheet(), designer.Landscape ? Turned(upright) : upright);
    return true;
}

QImage ReadPicture(const QString& path) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    return objects::ReadBoundedImage(reader);
}

QString ExistingFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

void ApplyPicture(TVLDesigner& designer) {
    TVLSheet& sheet = designer.Sheet();
    const bool shaped = designer.SheetInfo().LabelStyle == stImage;
    const QString portrait = ExistingFile(designer.SheetInfo().ImagePath.trimmed());
    if (designer.Landscape) {
        const QString landscape =
            portrait.isEmpty() ? QString() : ExistingFile(TVLPvSheet::LandscapePicturePath(portrait));
        sheet.Picture_L = shaped ? ReadPicture(landscape.isEmpty() ? portrait : landscape) : QImage();
        sheet.SetPicture(sheet.Picture_L);
    } else {
        sheet.Picture_P = shaped ? ReadPicture(portrait) : QImage();
        sheet.SetPicture(sheet.Picture_P);
    }
}

} // namespace

void SetOrientation(TVLDesigner& designer, std::uint8_t landscape) {
    designer.Landscape = landscape;
    if (designer.SheetInfo().MixedLabelCnt > 0) {
        ApplyMixedLabel(designer, designer.MixLabelIndex);
    } else {
        const TVLLabelGeometry upright = GridLabel(designer.SheetInfo());
        ApplyToSheet(designer.Sheet(), landscape ? Turned(upright) : upright);
    }
    ApplyPicture(designer);
    RebuildLabelThumbnails(designer);
}

void SetMixLabelIndex(TVLDesigner& designer, int label) {
    designer.MixLabelIndex = label;
    ApplyMixedLabel(designer, label);
}

int GetMixLabelIndex(const TVLDesigner& designer) {
    return designer.MixLabelIndex;
}
