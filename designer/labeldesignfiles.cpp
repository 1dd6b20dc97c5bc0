/*
 * Keeps each label's design (0 the common layer, 1 .. MaxSheetLabels) as one session stream in
 * streams_, and writes the surface into it through CommitSurface before any command reads or
 * changes it. Each label command runs in the same order: commit the surface, snapshot the whole
 * document into a TStep, change the streams and the place, then FinishCommand shows the label
 * again if it was touched, writes the files and pushes the step. LoadCurrentLabel fills the
 * surface from streams_ under a hold, then stores the shown layers again as the surface writes
 * them, so a later commit compares equal. saved_ holds the bytes from the last MarkSaved, and
 * DiffersFromSaved compares against it without committing. WriteFiles copies streams_ to the files
 * the host names, and written_ records which path already holds each stream.
 */
#include "designer/labeldesignfiles.h"

#include "designer/clipboardstream.h"
#include "designer/designmodel.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace designer {

namespace {

// Layer tags set on every object LoadCurrentLabel loads: the common layer's objects take 1 and the
// current label's own objects take 10001.
constexpr int kCommonLayerTagBase = 1;
constexpr int kLabelLayerTagBase = 10001;
// There is one slot per label number, so a label number is its index: 0 for the common layer, then
// every label up to MaxSheetLabels.
constexpr std::size_t kLabels = MaxSheetLabels + 1;

// It always returns false, so a caller can write `return SetError(...)`; with a null error the
// message is dropped.
bool SetError(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

// Streams shared with each other compare without reading their bytes.
bool SameStream(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    // Different sizes are unequal at once. The same data pointer (shared QByteArray storage) is
    // equal without reading the bytes. Otherwise the bytes are compared.
    return a.constData() == b.constData() || a == b;
}

// True for every valid index into streams_, label 0 included.
bool OnLabel(int label) {
    return label >= 0 && label <= MaxSheetLabels;
}

} // namespace

// ===== Reading.

files::TStreamRead TLabelReads::Objects(int label, bool withCommon) const {
    DesignModel& model = owner_.model_;
    // Objects read into a list are not on the surface: they take no zoom and no supplied picture.
    const DesignModel::NotLive notLive(model);
    files::TStreamReadOptions options;
    options.SheetLeft = model.Sheet().Left();
    options.SheetTop = model.Sheet().Top();
    options.Live = false;
    options.Make = [&model](TObjectType kind) { return model.CreateObject(kind); };
    files::TStreamRead result;
    result.Ok = true;
    // The common layer is read first so its objects come before the label's. Label 0 asked for
    // with withCommon is read only once.
    std::vector<int> labels;
    if (label != 0 && withCommon) labels.push_back(0);
    labels.push_back(label);
    for (int n : labels) {
        // A label without a design adds nothing, so a request where no label has a design returns
        // Ok with no objects.
        if (!owner_.HasDesign(n)) continue;
        files::TStreamRead part =
            files::ReadSessionStream(owner_.streams_[static_cast<std::size_t>(n)], options);
        // The first part that fails replaces the whole result, and the objects already gathered
        // from earlier parts are destroyed with it.
        if (!part.Ok) {
            part.Error = QStringLiteral("라벨 %1의 디자인을 읽지 못했습니다: %2").arg(n).arg(part.Error);
            result = std::move(part);
            break;
        }
        for (std::unique_ptr<TVLGraphic>& object : part.Stream.Objects)
            result.Stream.Objects.push_back(std::move(object));
    }
    return result;
}

// ===== The owner.

TLabelDesigns::TLabelDesigns(DesignModel& model)
    : model_(model), streams_(kLabels), saved_(kLabels), written_(kLabels) {}

void TLabelDesigns::SetHost(TLabelDesignHost* host) {
    host_ = host;
    // A new host may name other files, so a failure it meets is told again even in a folder
    // already told.
    toldFolder_.reset();
}

files::TStreamWriteOptions TLabelDesigns::WriteOptions() const {
    files::TStreamWriteOptions options;
    options.SheetLeft = model_.Sheet().Left();
    options.SheetTop = model_.Sheet().Top();
    options.Format.Version = files::kCurrentStreamVersion;
    return options;
}

bool TLabelDesigns::HasDesign(int label) const {
    return OnLabel(label) && !streams_[static_cast<std::size_t>(label)].IsEmpty();
}

bool TLabelDesigns::HoldsDesign(int label) const {
    if (HasDesign(label)) return true;
    // Only the current label looks at the surface, and only while it is not the common layer
    // alone: own-layer objects that are not yet committed count as a design.
    if (label == 0 || label != CurrentLabel()) return false;
    const std::vector<TVLGraphic*> surface = model_.Objects();
    return !files::LayerObjects({surface.begin(), surface.end()}, -2).empty();
}

QByteArray TLabelDesigns::Stream(int label) const {
    return OnLabel(label) ? streams_[static_cast<std::size_t>(label)].Bytes() : QByteArray();
}

void TLabelDesigns::SetStream(int label, files::TSessionStream stream) {
    if (!OnLabel(label)) return;
    const auto n = static_cast<std::size_t>(label);
    // The same bytes are kept as they were, shared with what compares with them; the marks may differ.
    if (SameStream(streams_[n].Bytes(), stream.Bytes())) {
        // The old bytes are kept, not the new copy, so the pointer check in SameStream keeps
        // hitting. Only the calendar marks are taken, and written_ stays, so the file is not
        // written again.
        streams_[n] = files::TSessionStream::FromStored(streams_[n].Bytes(), stream.Calendar());
        return;
    }
    streams_[n] = std::move(stream);
    // New bytes: the file no longer holds this label, so the next WriteFiles writes it.
    written_[n].clear();
}

void TLabelDesigns::Clear() {
    // Going through SetStream clears written_ for each label, so the next WriteFiles removes the
    // old files.
    for (std::size_t n = 0; n < kLabels; ++n) SetStream(static_cast<int>(n), {});
    SetPlace({.Label = 1, .CommonAlone = false, .CommonUnder = place_.CommonUnder});
    undo_.clear();
    // The undo count shown changes because undo_ was emptied, even though the recorder's count did
    // not.
    model_.DoUndoInfoChange(model_.Recorder().StepCount());
}

void TLabelDesigns::PutStream(int label, const QByteArray& stream, const files::TCalendarMarks& calendar) {
    // A label on the surface is shown again: the next commit would write the surface over it.
    const bool shown = label == CurrentLabel() || (label == 0 && CommonLayerActive());
    // Committing first keeps the other layer on the surface (the common layer under a label)
    // before the surface is emptied and loaded again. While a hold lives, neither step runs.
    if (shown && holding_ == 0) CommitSurface();
    SetStream(label, files::TSessionStream::FromStored(stream, calendar));
    WriteFiles();
    if (shown && holding_ == 0) LoadCurrentLabel(nullptr);
}

bool TLabelDesigns::PutObjects(int label, const std::vector<const TVLGraphic*>& objects, QString* error) {
    files::TStreamContent content;
    content.Objects = objects;
    files::TSessionStream stream;
    // No objects gives an empty stream, which removes the label's design and its file.
    if (!objects.empty()) {
        stream = files::TSessionStream::Of(content, WriteOptions(), error);
        if (stream.IsEmpty()) return false;
    }
    PutStream(label, stream.Bytes(), stream.Calendar());
    return true;
}

bool TLabelDesigns::SurfaceStreams(std::vector<TLayerStream>& out, QString* error) const {
    const std::vector<TVLGraphic*> live = model_.Objects();
    const std::vector<const TVLGraphic*> objects(live.begin(), live.end());
    // The layer selector follows the calls below: 0 is the whole surface while the common layer is
    // alone, -1 the common layer under a label, -2 the label's own layer.
    const auto layer = [&](int label, int which) {
        files::TStreamContent content;
        content.Objects = files::LayerObjects(objects, which);
        if (content.Objects.empty()) {
            // An empty layer still gets an entry with an empty stream, so a label whose objects
            // were all deleted loses its design when committed.
            out.push_back({label, {}});
            return true;
        }
        content.Groups = LayerGroupRecords(model_, content.Objects);
        QString message;
        files::TSessionStream stream = files::TSessionStream::Of(content, WriteOptions(), &message);
        // Entries pushed before the failure stay in out, but CommitSurface applies none of them
        // once this returns false.
        if (stream.IsEmpty()) return SetError(error, message);
        out.push_back({label, std::move(stream)});
        return true;
    };
    const int current = CurrentLabel();
    if (current == 0) return layer(0, 0);
    // For example, label 3 with the common layer under it yields two entries, {0, 3}. With the
    // common layer not under it, only label 3 is written and label 0 stays as the document holds
    // it.
    if (CommonLayerActive() && !layer(0, -1)) return false;
    return layer(current, -2);
}

bool TLabelDesigns::CommitSurface(QString* error) {
    // Under a hold the document is the design, so skipping counts as success.
    if (holding_ > 0) return true;
    // Every time, whatever changed: an edit that repainted nothing is still an edit.
    std::vector<TLayerStream> streams;
    if (!SurfaceStreams(streams, error)) return false;
    for (TLayerStream& layer : streams) SetStream(layer.Label, std::move(layer.Stream));
    WriteFiles();
    // The thumbnail comes from the surface only when the current label really has a design after
    // the commit.
    if (host_ != nullptr && CurrentLabel() != 0 && HasDesign(CurrentLabel())) host_->SurfaceCommitted();
    return true;
}

void TLabelDesigns::WriteFiles() {
    if (host_ == nullptr) return;
    QStringList failed;
    QString firstReason;
    for (std::size_t n = 0; n < kLabels; ++n) {
        const int label = static_cast<int>(n);
        const QString path = host_->LabelFileName(label);
        // Skipped: labels the host keeps no file for, and files that already hold the current
        // stream.
        if (path.isEmpty() || written_[n] == path) continue;
        const QByteArray& stream = streams_[n].Bytes();
        QString reason;
        // A label without a design keeps no file: an old one would tell a stale story.
        const bool written = stream.isEmpty() ? (!QFile::exists(path) || QFile::remove(path))
                                              : platform::writeWholeFileUnsynced(path, stream, &reason);
        if (written) {
            written_[n] = path;
            continue;
        }
        failed << QString::number(label);
        // Only the first reason is reported. When the writer gave none, the file's path in native
        // form stands in its place.
        if (firstReason.isEmpty()) firstReason = reason.isEmpty() ? QDir::toNativeSeparators(path) : reason;
    }
    if (failed.isEmpty()) {
        // After a full success the next failure is told again, even in the same folder.
        toldFolder_.reset();
        return;
    }
    // Told once for a folder until a write there succeeds again; another folder is told anew.
    const QString folder = QFileInfo(host_->LabelFileName(0)).absolutePath();
    if (toldFolder_ == folder) return;
    toldFolder_ = folder;
    host_->LabelFilesNotWritten(
        QStringLiteral("라벨 %1의 임시 파일을 쓰지 못했습니다. 디자인은 그대로 남아 있고 저장하면 "
                       "파일에 모두 들어갑니다.\n%2")
            .arg(failed.join(QStringLiteral(", ")), firstReason));
}

TLabelFilesResult TLabelDesigns::NotCommitted(const QString& error) const {
    return {.Committed = false, .Ok = false, .Error = error};
}

bool TLabelDesigns::LoadCurrentLabel(QString* error) {
    // While the surface is emptied and filled again it is no label's design: nothing may take it
    // into the document (a view asking whether the design is modified, say).
    ++holding_;
    // Clearing the surface here keeps its old objects from surviving into the label being shown.
    model_.ClearObjects();
    const auto load = [&](int label, int base) {
        if (!HasDesign(label)) return true;
        const TStreamLoad loaded =
            LoadObjectsFromStream(model_, streams_[static_cast<std::size_t>(label)], false);
        // The common layer under a label comes in the common layer's tags, whatever the surface's.
        for (TVLGraphic* object : loaded.Objects) object->LayerTag = base;
        if (!loaded.Ok)
            return SetError(
                error, QStringLiteral("라벨 %1의 디자인을 읽지 못했습니다: %2").arg(label).arg(loaded.Error));
        return true;
    };
    bool ok = true;
    if (CurrentLabel() != 0) {
        // The label's own layer is still loaded when the common layer failed, and ok turns false
        // if either load fails.
        if (CommonLayerActive()) ok = load(0, kCommonLayerTagBase);
        ok = load(CurrentLabel(), kLabelLayerTagBase) && ok;
    } else {
        ok = load(0, kCommonLayerTagBase);
    }
    --holding_;
    // The recorder's steps referred to objects that were just replaced, so they cannot be undone.
    model_.Recorder().ClearUndo();
    // The surface written again gives the shown streams as every later commit writes them (groups
    // take new numbers when they come on the surface): a label only looked at stays as saved.
    std::vector<TLayerStream> shown;
    if (ok && SurfaceStreams(shown)) {
        for (TLayerStream& layer : shown) {
            const auto n = static_cast<std::size_t>(layer.Label);
            // This is checked before SetStream. A label unchanged since saving whose bytes change
            // only by renumbered groups still counts as saved, so DiffersFromSaved does not report
            // it.
            const bool asSaved = SameStream(streams_[n].Bytes(), saved_[n]);
            SetStream(layer.Label, std::move(layer.Stream));
            if (asSaved) saved_[n] = streams_[n].Bytes();
        }
    }
    model_.DocumentChanged();
    return ok;
}

TLabelDesigns::TStep TLabelDesigns::Snapshot() const {
    TStep step;
    // This copies every stream. The sheet is kept only when SaveSheet is set.
    step.Streams = streams_;
    step.Place = place_;
    if (SaveSheet) step.Sheet = SaveSheet();
    return step;
}

void TLabelDesigns::PushStep(TStep step) {
    undo_.push_back(std::move(step));
    // The limit is at least 1, and the oldest steps go from the front: with a limit of 3 and 4
    // steps kept, one is erased.
    const std::size_t limit = static_cast<std::size_t>(std::max(1, model_.UndoLimit()));
    if (undo_.size() > limit)
        undo_.erase(undo_.begin(), undo_.begin() + static_cast<long>(undo_.size() - limit));
    model_.DoUndoInfoChange(model_.Recorder().StepCount());
}

void TLabelDesigns::ClearUndo() {
    if (undo_.empty()) return;
    undo_.clear();
    model_.DoUndoInfoChange(model_.Recorder().StepCount());
}

void TLabelDesigns::RenderThumbnails() {
    if (host_ == nullptr) return;
    const TLabelReads reads(*this);
    // A label without a design loses its thumbnail. The current label is skipped here and rendered
    // from the surface through SurfaceCommitted below.
    for (int n = 1; n <= model_.LabelCount(); ++n) {
        if (!HasDesign(n))
            model_.SetLabelThumbnail(n, QImage());
        else if (n != CurrentLabel())
            host_->RenderThumbnail(reads, n, CommonLayerActive());
    }
    if (HasDesign(CurrentLabel())) host_->SurfaceCommitted();
}

bool TLabelDesigns::UndoLastCommand(QString* error) {
    if (undo_.empty()) return false;
    TStep step = std::move(undo_.back());
    undo_.pop_back();
    // The place first: the sheet given back shows the label it had then.
    SetPlace(step.Place);
    // The sheet is given back only when the step kept one that differs from the sheet now. The
    // hold keeps the surface from being committed while the sheet changes.
    if (RestoreSheet && step.Sheet && (!SaveSheet || !(SaveSheet() == *step.Sheet))) {
        const THold hold(*this);
        RestoreSheet(*step.Sheet);
    }
    // The surface is not committed first: its contents are discarded, and the label is loaded from
    // the streams given back.
    for (std::size_t n = 0; n < kLabels; ++n) SetStream(static_cast<int>(n), std::move(step.Streams[n]));
    const bool ok = LoadCurrentLabel(error);
    WriteFiles();
    RenderThumbnails();
    model_.DoUndoInfoChange(model_.Recorder().StepCount());
    return ok;
}

void TLabelDesigns::SetPlace(const TPlace& place) {
    // This is read before place_ is overwritten. Only a change of label number tells the host;
    // CommonAlone or CommonUnder alone does not.
    const bool otherLabel = place.Label != place_.Label;
    place_ = place;
    if (otherLabel && host_ != nullptr) {
        // The sheet changes under objects about to be shown again from the document.
        const THold hold(*this);
        host_->ShownLabelChanged();
    }
}

TLabelFilesResult TLabelDesigns::Show(const TPlace& place) {
    QString error;
    // When the commit fails, the place stays as it was and no undo step is dropped.
    if (!CommitSurface(&error)) return NotCommitted(error);
    SetPlace(place);
    // The steps kept refer to labels as they were before this one came on the surface.
    ClearUndo();
    TLabelFilesResult result;
    result.Ok = LoadCurrentLabel(&result.Error);
    return result;
}

TLabelFilesResult TLabelDesigns::ShowLabel(int label) {
    if (!OnLabel(label)) return NotCommitted(QStringLiteral("라벨 %1은(는) 없습니다.").arg(label));
    TPlace place = place_;
    // For label 0, place.Label keeps the last label, so ShownLabel still names it.
    place.CommonAlone = label == 0;
    if (label != 0) place.Label = label;
    return Show(place);
}

TLabelFilesResult TLabelDesigns::SetCommonLayerUnder(bool under) {
    TPlace place = place_;
    place.CommonUnder = under;
    return Show(place);
}

TLabelFilesResult TLabelDesigns::ChangeSheet(const std::function<void()>& apply) {
    QString error;
    if (!CommitSurface(&error)) return NotCommitted(error);
    TStep before = Snapshot();
    {
        const THold hold(*this);
        apply();
    }
    // Labels the new sheet has no room for are gone: the user agreed to leave them out.
    for (int n = model_.LabelCount() + 1; n <= MaxSheetLabels; ++n) {
        SetStream(n, {});
        model_.SetLabelThumbnail(n, QImage());
    }
    const bool shownGone = CurrentLabel() > model_.LabelCount();
    if (shownGone) SetPlace({.Label = 1, .CommonAlone = false, .CommonUnder = place_.CommonUnder});
    // When the shown label survives, the surface is not loaded again; FinishCommand clears the
    // recorder's undo instead.
    return FinishCommand(std::move(before), shownGone);
}

TLabelFilesResult TLabelDesigns::DeleteDesign(int label) {
    QString error;
    if (!CommitSurface(&error)) return NotCommitted(error);
    // A label without a design gives an empty result (Committed and Ok) and adds no undo step.
    if (!HasDesign(label)) return {};
    TStep before = Snapshot();
    SetStream(label, {});
    model_.SetLabelThumbnail(label, QImage());
    // Shown again from the document: objects left on the surface would be written back into the label.
    return FinishCommand(std::move(before), label == CurrentLabel() || (label == 0 && CommonLayerActive()));
}

TLabelFilesResult TLabelDesigns::CopyDesign(int from, int to, bool keep, bool follow) {
    return CopyDesigns(from, {to}, keep, follow);
}

TLabelFilesResult TLabelDesigns::CopyDesignTo(int from, const std::vector<int>& labels) {
    return CopyDesigns(from, labels, true, false);
}

TLabelFilesResult TLabelDesigns::CopyDesigns(int from, const std::vector<int>& labels, bool keep,
                                             bool follow) {
    QString error;
    if (!CommitSurface(&error)) return NotCommitted(error);
    TLabelFilesResult result;
    const auto refuse = [&result](const QString& text) {
        result.Ok = false;
        result.Error = text;
        return result;
    };
    // Label 0 cannot be a source or a target: both must be 1 .. LabelCount.
    if (from < 1 || from > model_.LabelCount())
        return refuse(QStringLiteral("라벨 %1은(는) 이 용지에 없습니다.").arg(from));
    if (!HasDesign(from)) return refuse(QStringLiteral("라벨 %1에는 디자인이 없습니다.").arg(from));
    for (int to : labels)
        if (to < 1 || to > model_.LabelCount())
            return refuse(QStringLiteral("라벨 %1은(는) 이 용지에 없습니다.").arg(to));
    // Only itself, or an empty list (all_of is true on empty), succeeds with no step and no
    // change.
    const bool onlyItself = std::all_of(labels.begin(), labels.end(), [from](int to) { return to == from; });
    if (onlyItself) return result;

    TStep before = Snapshot();
    // The source is copied before a move empties it. Its bytes are shared, so the targets compare
    // equal through SameStream's pointer check.
    const files::TSessionStream stream = streams_[static_cast<std::size_t>(from)];
    const QImage thumbnail = model_.LabelThumbnail(from);
    bool current = false;
    for (int to : labels) {
        if (to == from) continue;
        SetStream(to, stream);
        current = current || to == CurrentLabel();
    }
    if (!keep) SetStream(from, {});
    for (int to : labels) {
        if (to == from) continue;
        // The source's thumbnail is reused when it has one. Otherwise it is rendered from the
        // document, where a move has already emptied the source.
        if (!thumbnail.isNull())
            model_.SetLabelThumbnail(to, thumbnail);
        else if (host_ != nullptr)
            host_->RenderThumbnail(TLabelReads(*this), to, CommonLayerActive());
    }
    if (!keep) model_.SetLabelThumbnail(from, QImage());
    const bool fromShown = from == CurrentLabel();
    if (follow) {
        // One label's design moved: the surface goes where it went.
        SetPlace({.Label = labels.back(), .CommonAlone = false, .CommonUnder = place_.CommonUnder});
        current = true;
    }
    // The surface shows the label again when a target is current, when the surface followed the
    // design, or when the shown label's design moved away.
    return FinishCommand(std::move(before), current || (!keep && fromShown));
}

TLabelFilesResult TLabelDesigns::FinishCommand(TStep before, bool showAgain) {
    TLabelFilesResult result;
    if (showAgain)
        result.Ok = LoadCurrentLabel(&result.Error);
    else
        model_.Recorder().ClearUndo();
    WriteFiles();
    // The step is pushed after the files are written, and it holds the document from before the
    // command.
    PushStep(std::move(before));
    model_.DocumentChanged();
    return result;
}

TLabelReads TLabelDesigns::Read(QString* error) {
    // A failed commit is only reported: the reads then see the document as last committed.
    CommitSurface(error);
    return TLabelReads(*this);
}

bool TLabelDesigns::CollectEntries(std::vector<files::TLabelEntry>& entries, QString* error) {
    entries.clear();
    if (!CommitSurface(error)) return false;
    // The loop stops at LabelCount, and also at MaxSheetLabels so the index stays in streams_.
    for (int label = 0; label <= model_.LabelCount() && label <= MaxSheetLabels; ++label)
        if (HasDesign(label))
            entries.push_back({label, Stream(label), streams_[static_cast<std::size_t>(label)].Calendar()});
    return true;
}

bool TLabelDesigns::AdoptEntries(std::vector<files::TLabelEntry> entries, QString* error) {
    for (std::size_t n = 0; n < kLabels; ++n) SetStream(static_cast<int>(n), {});
    // A later entry replaces an earlier one, as the block's reader keeps them.
    for (files::TLabelEntry& entry : entries)
        if (OnLabel(entry.Label) && entry.Label <= model_.LabelCount())
            SetStream(entry.Label,
                      files::TSessionStream::FromStored(std::move(entry.Stream), std::move(entry.Calendar)));
    entries.clear();
    undo_.clear();
    WriteFiles();
    return LoadCurrentLabel(error);
}

bool TLabelDesigns::ShowCurrentLabel(QString* error) {
    return LoadCurrentLabel(error);
}

void TLabelDesigns::MarkSaved() {
    // A failed commit is ignored, and what is marked saved is the document as last committed.
    CommitSurface();
    for (std::size_t n = 0; n < kLabels; ++n) saved_[n] = streams_[n].Bytes();
    savedSheet_.reset();
    if (SaveSheet) savedSheet_ = SaveSheet();
    savedValid_ = true;
}

void TLabelDesigns::ForgetSaved() {
    savedValid_ = false;
}

bool TLabelDesigns::DiffersFromSaved() const {
    // Until MarkSaved runs, or after ForgetSaved, the document always differs.
    if (!savedValid_) return true;
    // With SaveSheet set, a missing or different saved sheet makes the document differ.
    if (SaveSheet && !(savedSheet_ && SaveSheet() == *savedSheet_)) return true;
    // The surface is compared as it is, without taking it into the document: a question changes
    // nothing. A surface that cannot be written is compared as the document last took it.
    std::vector<TLayerStream> shown;
    if (holding_ > 0 || !SurfaceStreams(shown)) shown.clear();
    std::vector<bool> onSurface(kLabels, false);
    for (const TLayerStream& layer : shown) {
        const auto n = static_cast<std::size_t>(layer.Label);
        onSurface[n] = true;
        // A layer on the surface is compared as the surface writes it, not as the document holds
        // it.
        if (!SameStream(layer.Stream.Bytes(), saved_[n])) return true;
    }
    for (std::size_t n = 0; n < kLabels; ++n)
        if (!onSurface[n] && !SameStream(streams_[n].Bytes(), saved_[n])) return true;
    return false;
}

} // namespace designer
