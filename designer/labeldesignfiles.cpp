#include "designer/labeldesignfiles.h"

#include "designer/clipboardstream.h"
#include "designer/designmodel.h"

#include <QDir>
#include <optional>

namespace designer {

namespace {

constexpr int kCommonLayerTagBase = 1;
constexpr int kLabelLayerTagBase = 10001;

} // namespace

// ===== The files as the file code sees them.

QString TLabelDesigns::TFileStore::LabelFileName(int label) const {
    if (label < 0 || label > MaxSheetLabels || owner_.host_ == nullptr) return {};
    return owner_.host_->LabelFileName(label);
}

bool TLabelDesigns::TFileStore::LabelHasContent(int label) const {
    return owner_.model_.LabelHasContent(label);
}

void TLabelDesigns::TFileStore::SetLabelHasContent(int label, bool content) {
    owner_.model_.SetLabelHasContent(label, content);
}

int TLabelDesigns::TFileStore::LabelCount() const {
    return owner_.model_.LabelCount();
}

// ===== Reading.

files::TStreamRead TLabelReads::Objects(int label, bool withCommon) const {
    DesignModel& model = owner_.model_;
    // Objects read into a list are not on the surface: they take no zoom and no supplied picture.
    const bool live = model.Live;
    model.Live = false;
    files::TStreamReadOptions options;
    options.SheetLeft = model.Sheet().Left();
    options.SheetTop = model.Sheet().Top();
    options.Live = false;
    options.Make = [&model](TObjectType kind) { return model.CreateObject(kind); };
    files::TStreamRead read = files::ReadLabelObjects(owner_.store_, label, withCommon, options);
    model.Live = live;
    return read;
}

bool LoadLabelOntoSurface(DesignModel& model, const files::TLabelFileStore& store, int label,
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

// ===== The owner.

TLabelDesigns::TLabelDesigns(DesignModel& model) : model_(model) {}

files::TStreamWriteOptions TLabelDesigns::WriteOptions() const {
    files::TStreamWriteOptions options;
    options.SheetLeft = model_.Sheet().Left();
    options.SheetTop = model_.Sheet().Top();
    return options;
}

bool TLabelDesigns::CommitSurface(QString* error) {
    if (holding_ > 0) return true;
    const std::vector<TVLGraphic*> live = model_.Objects();
    const std::vector<const TVLGraphic*> objects(live.begin(), live.end());
    const auto groupsOf = [this](const std::vector<const TVLGraphic*>& layer) {
        return LayerGroupRecords(model_, layer);
    };
    const bool saved = files::SaveLabelTempFiles(store_, objects, model_.CurrentLabel,
                                                 model_.CommonLayerActive, groupsOf, WriteOptions(), error);
    if (host_ != nullptr && model_.CurrentLabel != 0 && model_.LabelHasContent(model_.CurrentLabel))
        host_->SurfaceCommitted();
    return saved;
}

TLabelFilesResult TLabelDesigns::NotCommitted(const QString& error) const {
    return {.Committed = false, .Ok = false, .Error = error};
}

bool TLabelDesigns::LoadCurrentLabel(QString* error) {
    const bool modified = model_.Modified();
    model_.ClearObjects();
    bool ok = true;
    if (model_.CurrentLabel != 0) {
        if (model_.CommonLayerActive)
            ok = LoadLabelOntoSurface(model_, store_, 0, kCommonLayerTagBase, error);
        ok = LoadLabelOntoSurface(model_, store_, model_.CurrentLabel, kLabelLayerTagBase, error) && ok;
    } else {
        ok = LoadLabelOntoSurface(model_, store_, 0, kCommonLayerTagBase, error);
    }
    model_.SampleLoad = false;
    model_.SetModified(modified);
    model_.Recorder().ClearUndo();
    return ok;
}

TLabelFilesResult TLabelDesigns::Switch(const std::function<void()>& change) {
    QString error;
    if (!CommitSurface(&error)) return NotCommitted(error);
    if (change) {
        const THold hold(*this);
        change();
    }
    TLabelFilesResult result;
    result.Ok = LoadCurrentLabel(&result.Error);
    return result;
}

TLabelFilesResult TLabelDesigns::ChangeSheet(const std::function<void()>& apply) {
    QString error;
    if (!CommitSurface(&error)) return NotCommitted(error);
    {
        const THold hold(*this);
        apply();
    }
    TLabelFilesResult result;
    if (model_.CurrentLabel > model_.LabelCount()) {
        model_.CurrentLabel = 1;
        model_.SetLayerTagBase(kLabelLayerTagBase);
        result.Ok = LoadCurrentLabel(&result.Error);
    }
    return result;
}

TLabelFilesResult TLabelDesigns::DeleteDesign(int label) {
    QString error;
    if (!CommitSurface(&error)) return NotCommitted(error);
    model_.SetLabelHasContent(label, false);
    TLabelFilesResult result;
    // Shown again from the files: objects left on the surface would be written back into the label.
    if (label == model_.CurrentLabel) result.Ok = LoadCurrentLabel(&result.Error);
    model_.SetModified(true);
    return result;
}

bool TLabelDesigns::CopyStored(int from, int to, bool keep, QString* error) {
    if (!files::CopyLabelContent(store_, from, to, keep, error)) return false;
    if (from == to) return true;
    const QImage thumbnail = model_.LabelThumbnail(from);
    if (!thumbnail.isNull())
        model_.SetLabelThumbnail(to, thumbnail);
    else if (host_ != nullptr)
        host_->RenderThumbnail(TLabelReads(*this), to, model_.CommonLayerActive);
    model_.SetModified(true);
    return true;
}

TLabelFilesResult TLabelDesigns::CopyDesign(int from, int to, bool keep,
                                            const std::function<void()>& thenShow) {
    QString error;
    if (!CommitSurface(&error)) return NotCommitted(error);
    TLabelFilesResult result;
    result.Ok = CopyStored(from, to, keep, &result.Error);
    if (!result.Ok || from == to) return result;
    if (thenShow) {
        const THold hold(*this);
        thenShow();
    } else if (to != model_.CurrentLabel) {
        return result;
    }
    result.Ok = LoadCurrentLabel(&result.Error);
    return result;
}

TLabelFilesResult TLabelDesigns::CopyDesignTo(int from, const std::vector<int>& labels) {
    QString error;
    if (!CommitSurface(&error)) return NotCommitted(error);
    TLabelFilesResult result;
    bool current = false;
    for (int to : labels) {
        if (!CopyStored(from, to, true, &result.Error)) {
            result.Ok = false;
            break;
        }
        current = current || (to != from && to == model_.CurrentLabel);
    }
    if (current) {
        QString loadError;
        if (!LoadCurrentLabel(&loadError)) {
            result.Ok = false;
            result.Error = loadError;
        }
    }
    return result;
}

TLabelReads TLabelDesigns::Read(QString* error) {
    CommitSurface(error);
    return TLabelReads(*this);
}

bool TLabelDesigns::CollectEntries(std::vector<files::TLabelEntry>& entries, QString* error) {
    if (!CommitSurface(error)) return false;
    return files::CollectLabelEntries(store_, model_.LabelCount(), entries, error);
}

bool TLabelDesigns::AdoptEntries(const std::vector<files::TLabelEntry>& entries, QString* error,
                                 bool* unwritable) {
    if (unwritable) *unwritable = false;
    if (!files::StoreLabelEntries(store_, entries, error)) {
        if (unwritable) *unwritable = true;
        return false;
    }
    return LoadCurrentLabel(error);
}

bool TLabelDesigns::ShowStoredLabel(QString* error) {
    return LoadCurrentLabel(error);
}

} // namespace designer
