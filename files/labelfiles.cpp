/*
 * Maps label numbers to temporary files and moves object streams in and out of them through a
 * TLabelFileStore, whose content flags are the only state shared between the calls. Paths come
 * from the store (TLabelFolder builds them with LabelFilePath), and WriteLabelFile sets a label's
 * flag only after its file is written. ReadLabelFile opens only flagged labels and reads at most
 * kMaxDesignBytes. The save functions cut one layer out of the surface objects and serialize it at
 * the current stream version; LoadLabelFile and ReadLabelObjects parse the files back.
 * CopyLabelContent is a read of one label followed by a write of another.
 */
#include "files/labelfiles.h"

#include "files/devicerange.h"
#include "platform/filefault.h"
#include "platform/readfile.h"
#include "platform/savefile.h"
#include "sheet/sheetinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace files {
namespace {

// Always returns false, so callers can fail with "return SetError(...)"; a null error pointer
// drops the message.
bool SetError(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

// True when LayerObjects finds at least one object of that layer among the surface objects.
bool HasTags(const std::vector<const TVLGraphic*>& objects, int layer) {
    return !LayerObjects(objects, layer).empty();
}

} // namespace

// Adds a single slash when the folder lacks one. For example, folder "/tmp/d", prefix "des" and
// label 7 give "/tmp/d/des_007.$$$", and label 0 gives "/tmp/d/des_000.$$$".
QString LabelFilePath(const QString& folder, const QString& prefix, int label) {
    if (label < 0 || label > MaxSheetLabels || folder.isEmpty() || !QDir::isAbsolutePath(folder)) return {};
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + prefix + QString::asprintf("_%.3d", label) + QStringLiteral(".$$$");
}

// content_ holds MaxSheetLabels + 1 flags, index 0 for the common layer, so every valid number has
// a flag whatever the label count is.
TLabelFolder::TLabelFolder(QString folder, QString prefix, int labelCount)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), content_(MaxSheetLabels + 1, false) {
    SetLabelCount(labelCount);
}

QString TLabelFolder::LabelFileName(int label) const {
    return LabelFilePath(folder_, prefix_, label);
}

// Numbers outside 0 .. MaxSheetLabels read false here and are ignored by the setter below.
bool TLabelFolder::LabelHasContent(int label) const {
    return label >= 0 && label <= MaxSheetLabels && content_[static_cast<std::size_t>(label)];
}

void TLabelFolder::SetLabelHasContent(int label, bool content) {
    if (label >= 0 && label <= MaxSheetLabels) content_[static_cast<std::size_t>(label)] = content;
}

// A negative count becomes 0; a count above MaxSheetLabels becomes MaxSheetLabels.
void TLabelFolder::SetLabelCount(int count) {
    labelCount_ = std::clamp(count, 0, MaxSheetLabels);
}

void TLabelFolder::ClearContent() {
    std::fill(content_.begin(), content_.end(), false);
}

// The count is capped at MaxSheetLabels even when a store reports more; label 0 is in range for
// any count of 0 or more.
bool IsStoreLabel(const TLabelFileStore& store, int label) {
    return label >= 0 && label <= std::min(store.LabelCount(), MaxSheetLabels);
}

// The flag is set only after the write succeeds, so a failed write never marks a label as holding
// a design.
bool WriteLabelFile(TLabelFileStore& store, int label, const QByteArray& stream, QString* error) {
    const QString path = IsStoreLabel(store, label) ? store.LabelFileName(label) : QString();
    if (path.isEmpty())
        return SetError(error, QStringLiteral("label %1 has no label file on this sheet").arg(label));
    // A working file, not synced to the disk; a failed write keeps the label's last content.
    // The reason names the file and the cause, as the user is told.
    if (QString reason; !platform::writeWholeFileUnsynced(path, stream, &reason))
        return SetError(error, reason);
    store.SetLabelHasContent(label, true);
    return true;
}

// Returns nothing without a message for a label that is off the sheet, unflagged or without a
// path; callers tell this apart from a failure by the empty error.
std::optional<QByteArray> ReadLabelFile(const TLabelFileStore& store, int label, QString* error) {
    if (!IsStoreLabel(store, label) || !store.LabelHasContent(label)) return std::nullopt;
    const QString path = store.LabelFileName(label);
    if (path.isEmpty()) return std::nullopt;
    QFile file;
    // A path that is not a regular file gets a fixed cause text; for other refusals the cause
    // comes from the errno the open reported.
    if (const platform::TReadOpen open = platform::openRegularFile(file, path); !open.Opened()) {
        const QString notAFile = open.Refusal == platform::TReadRefusal::kNotAFile
                                     ? QStringLiteral("일반 파일이 아닙니다.")
                                     : QString();
        SetError(error, platform::CannotReadFileText(path, platform::FileFaultText(open.Errno, notAFile)));
        return std::nullopt;
    }
    QString message;
    // errno is cleared first, so the value passed to FileFaultText comes from this read and not
    // from an earlier call.
    errno = 0;
    // An end of -1 reads to the end of the file, and a file above kMaxDesignBytes is refused
    // before anything is read.
    std::optional<QByteArray> bytes = ReadUpTo(file, -1, message);
    if (!bytes)
        SetError(error,
                 platform::CannotReadFileText(path, platform::FileFaultText(errno, message)));
    return bytes;
}

bool SaveLayerToLabelFile(TLabelFileStore& store, int label, const std::vector<const TVLGraphic*>& objects,
                          int layer, const TLayerGroupRecords& groupsOf, const TStreamWriteOptions& options,
                          QString* error) {
    // Label files are always written at the current stream version, whatever version the options
    // carry.
    TStreamWriteOptions current = options;
    current.Format.Version = kCurrentStreamVersion;
    TStreamContent content;
    content.Objects = LayerObjects(objects, layer);
    if (groupsOf) content.Groups = groupsOf(content.Objects);
    QString message;
    const QByteArray stream = ObjectStreamBytes(content, current, &message);
    // An empty stream is taken as a failed serialization and is reported with the serializer's
    // message.
    if (stream.isEmpty()) return SetError(error, message);
    return WriteLabelFile(store, label, stream, error);
}

bool SaveLayerToLabelFile(TLabelFileStore& store, int label, const std::vector<const TVLGraphic*>& objects,
                          int layer, const TStreamWriteOptions& options, QString* error) {
    return SaveLayerToLabelFile(store, label, objects, layer, {}, options, error);
}

bool SaveLabelTempFiles(TLabelFileStore& store, const std::vector<const TVLGraphic*>& objects,
                        int currentLabel, bool commonLayerActive, const TLayerGroupRecords& groupsOf,
                        const TStreamWriteOptions& options, QString* error) {
    // The flag is cleared first. An empty layer therefore leaves the label without a design while
    // its old file stays, and a failed write also leaves the flag cleared.
    auto save = [&](int label, int layer) {
        const bool content = HasTags(objects, layer);
        store.SetLabelHasContent(label, false);
        return !content || SaveLayerToLabelFile(store, label, objects, layer, groupsOf, options, error);
    };
    // Label 0 takes every object (layer 0). Otherwise the common layer (-1) goes to label 0 only
    // while it is active, then the label's own layer (-2) goes to its file; if the common save
    // fails, the label's file is not written.
    if (currentLabel == 0) return save(0, 0);
    if (commonLayerActive && !save(0, -1)) return false;
    return save(currentLabel, -2);
}

bool SaveLabelTempFiles(TLabelFileStore& store, const std::vector<const TVLGraphic*>& objects,
                        int currentLabel, bool commonLayerActive, const TStreamWriteOptions& options,
                        QString* error) {
    return SaveLabelTempFiles(store, objects, currentLabel, commonLayerActive, {}, options, error);
}

// An empty error means the label holds no design: Ok is true with no objects. A read failure gives
// Ok false with its message.
TStreamRead LoadLabelFile(const TLabelFileStore& store, int label, const TStreamReadOptions& options) {
    QString error;
    const std::optional<QByteArray> stream = ReadLabelFile(store, label, &error);
    if (!stream) {
        TStreamRead none;
        none.Ok = error.isEmpty();
        none.Error = error;
        return none;
    }
    TStreamRead read = ReadObjectStream(*stream, options);
    // Adds the label number to a parse error, for example "label 3: " before the reader's message.
    if (!read.Ok) read.Error = QStringLiteral("label %1: %2").arg(label).arg(read.Error);
    return read;
}

TStreamRead ReadLabelObjects(const TLabelFileStore& store, int label, bool withCommon,
                             const TStreamReadOptions& options) {
    // Live is forced off, so the objects come back as a list and are not placed onto a designer.
    TStreamReadOptions list = options;
    list.Live = false;
    TStreamRead result;
    result.Ok = true;
    std::vector<int> labels;
    // For label 0 only one file is read and withCommon has no effect. The first part that fails is
    // returned as is, and the objects gathered before it are dropped.
    if (label != 0 && withCommon) labels.push_back(0);
    labels.push_back(label);
    for (int n : labels) {
        TStreamRead part = LoadLabelFile(store, n, list);
        if (!part.Ok) return part;
        for (std::unique_ptr<TVLGraphic>& object : part.Stream.Objects)
            result.Stream.Objects.push_back(std::move(object));
    }
    return result;
}

bool CopyLabelContent(TLabelFileStore& store, int fromLabel, int toLabel, bool keepSource, QString* error) {
    // Only the target is checked here. An out-of-range or empty source gives no reason from
    // ReadLabelFile, so it is reported as holding no design.
    if (!IsStoreLabel(store, toLabel))
        return SetError(error, QStringLiteral("label %1 is not on this sheet").arg(toLabel));
    QString reason;
    const std::optional<QByteArray> stream = ReadLabelFile(store, fromLabel, &reason);
    if (!stream)
        return SetError(error, reason.isEmpty() ? QStringLiteral("label %1 holds no design").arg(fromLabel)
                                                : reason);
    // Copying a label onto itself succeeds once the source is known to hold a design, and nothing
    // is written.
    if (fromLabel == toLabel) return true;
    if (!WriteLabelFile(store, toLabel, *stream, error)) return false;
    // A move only clears the source's flag; its file stays on disk.
    store.SetLabelHasContent(fromLabel, keepSource);
    return true;
}

} // namespace files
