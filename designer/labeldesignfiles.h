#pragma once
// The sheet's document: the common layer (label 0) and every label's design, held in memory as one
// object stream each, while the surface edits one of them (or the common layer) in place. Every
// label-sheet command, printing, thumbnails and saving work on it; the surface is written into it
// before any of them reads it. The label files in the view's temporary folder are written from the
// document as it changes, and nothing reads them back: a file that cannot be written loses nothing
// (the document still holds the label) and is told once.
#include "designer/countedhold.h"
#include "files/calendarmarks.h"
#include "files/designblock.h"
#include "files/objectstream.h"
#include "files/sessionstream.h"
#include "sheet/sheetinfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace designer {

class DesignModel;

class TLabelReads;

// What the document asks of the one showing the model.
class TLabelDesignHost {
public:
    virtual ~TLabelDesignHost() = default;
    // The file of label n (0 the common layer); empty for a number it keeps no file for.
    virtual QString LabelFileName(int label) const = 0;
    // The current label's thumbnail from the surface, once the surface is in the document.
    virtual void SurfaceCommitted() {}
    // Label n's thumbnail from the document (with the common layer's when withCommon).
    virtual void RenderThumbnail(const TLabelReads& reads, int label, bool withCommon) {
        (void)reads;
        (void)label;
        (void)withCommon;
    }
    // Label files could not be written; told once until a write succeeds again. Nothing is lost:
    // the document holds every label.
    virtual void LabelFilesNotWritten(const QString& message) { (void)message; }
    // The surface is about to show another label: a mixed sheet takes that label's values.
    virtual void ShownLabelChanged() {}
};

// What a label-sheet command did.
struct TLabelFilesResult {
    // The surface went into the document, so the command went ahead; false: nothing changed.
    bool Committed = true;
    // The command, and the showing of the label after it, succeeded.
    bool Ok = true;
    QString Error;
};

class TLabelDesigns;

// The document as it is after the surface was written into it: only TLabelDesigns::Read makes one.
class TLabelReads {
public:
    // The objects label n prints (the common layer first when withCommon), read into a list without
    // touching the surface: made by the model's factory, owned by the model as their designer,
    // keeping their stored layer tags.
    files::TStreamRead Objects(int label, bool withCommon) const;

private:
    friend class TLabelDesigns;
    explicit TLabelReads(TLabelDesigns& owner) : owner_(owner) {}
    TLabelDesigns& owner_;
};

class TLabelDesigns final {
public:
    explicit TLabelDesigns(DesignModel& model);
    TLabelDesigns(const TLabelDesigns&) = delete;
    TLabelDesigns& operator=(const TLabelDesigns&) = delete;

    // Null: no label files are written.
    void SetHost(TLabelDesignHost* host);
    // Streams measure object positions from the label on the surface.
    files::TStreamWriteOptions WriteOptions() const;

    // While a hold lives the document is the design and the surface is not written into it: between
    // a command's change and its showing of a label, and while the sheet changes under objects not
    // yet moved with it.
    class [[nodiscard]] THold : TCountedHold {
    public:
        explicit THold(TLabelDesigns& owner) : TCountedHold(owner.holding_) {}
    };

    // ===== The document.
    // Whether label n (0 the common layer) holds a design in the document; false outside 0 .. 500.
    bool HasDesign(int label) const;
    // The same, or for the label on the surface objects of its own layer not yet written into the
    // document: what a command that would overwrite or drop label n asks about.
    bool HoldsDesign(int label) const;
    // Label n's stream as the document holds it; empty for none.
    QByteArray Stream(int label) const;
    // Every label without a design, no undo steps, nothing saved yet, label 1 on the surface: a new
    // design. The surface is not written.
    void Clear();
    // Label n's design is this stream (empty: none); its file is written, and a label on the
    // surface is shown again from it. For fixtures and benchmarks that build a design without a
    // surface; commands use the commands below. calendar: which of its objects are calendar clip art.
    void PutStream(int label, const QByteArray& stream, const files::TCalendarMarks& calendar = {});
    // The same for these objects, written as a label's stream without groups; false, with a
    // message, when one cannot be written.
    bool PutObjects(int label, const std::vector<const TVLGraphic*>& objects, QString* error = nullptr);

    // Puts the design on the surface into the document (the common layer, and the current label's
    // own layer, each with the groups whose objects all lie in it), writes the files of what changed
    // and renders the current label's thumbnail. False, with a message, only when an object cannot
    // be written into a stream; then the document stays as it was. Nothing while a hold lives.
    bool CommitSurface(QString* error = nullptr);

    // ===== Which label the surface shows: the document's alone; its commands change it.
    // The label on the surface; 0 while the common layer is alone on it.
    int CurrentLabel() const { return place_.CommonAlone ? 0 : place_.Label; }
    // The common layer lies under a label on the surface (and is written with it).
    bool CommonLayerActive() const { return place_.CommonUnder; }
    // The label shown, or the last one shown while the common layer is alone on the surface: the
    // label of a mixed sheet whose values the sheet takes.
    int ShownLabel() const { return place_.Label; }

    // The surface into the document, then label n (1 .. 500; 0 the common layer alone) shown from
    // it, with the common layer under it while CommonLayerActive. Every undo step goes: they refer
    // to labels as they were before this one came on the surface. Nothing changes when the surface
    // cannot be written or n is no label.
    TLabelFilesResult ShowLabel(int label);
    // The same for the common layer under the label, or not.
    TLabelFilesResult SetCommonLayerUnder(bool under);

    // The surface into the document, then the sheet changed by apply; the labels the new sheet has
    // no room for leave the document (the user agreed to drop them) and a current label no longer on
    // the sheet gives way to label 1. One undo step.
    TLabelFilesResult ChangeSheet(const std::function<void()>& apply);

    // Label n's design cleared; the surface shows what is left when n is the current label. One
    // undo step.
    TLabelFilesResult DeleteDesign(int label);

    // Copies (keep) or moves label from's design onto label to, with its thumbnail. With follow the
    // surface shows to afterwards (the design on it moved to its new label); without it to is shown
    // again when it is the current label. False, with a message, when the source holds no design or
    // a label is not on the sheet; the document stays as it was then. One undo step, which gives
    // back the place too.
    TLabelFilesResult CopyDesign(int from, int to, bool keep, bool follow = false);
    // The same onto each of the labels, as one undo step; nothing changes when a label is not on
    // the sheet or the source holds no design.
    TLabelFilesResult CopyDesignTo(int from, const std::vector<int>& labels);

    // The surface into the document; the document to read from. A failed write is in error.
    TLabelReads Read(QString* error = nullptr);

    // Every label's design (0 .. LabelCount) as the design block keeps them, the surface first
    // written into the document. False, with a message, when the surface cannot be written.
    bool CollectEntries(std::vector<files::TLabelEntry>& entries, QString* error = nullptr);

    // A design being opened: the block's label designs become the document (the surface holds
    // nothing of a design yet), their files are written, then CurrentLabel is shown as ShowLabel
    // shows it. False, with a message, when a stream does not read.
    bool AdoptEntries(std::vector<files::TLabelEntry> entries, QString* error = nullptr);

    // CurrentLabel shown from the document as it is, the surface emptied first and not written.
    bool ShowCurrentLabel(QString* error = nullptr);

    // ===== Saved state and undo.
    // The document as it is now is what the design file holds (just opened or saved).
    void MarkSaved();
    // The design file does not hold this document (a sample, a file read in part): it differs
    // until it is saved.
    void ForgetSaved();
    // The document, with the surface as it is, differs from what was opened or saved.
    bool DiffersFromSaved() const;
    // Label-sheet commands kept for undo, the last first; each takes the whole document back.
    int UndoStepCount() const { return static_cast<int>(undo_.size()); }
    // Takes the last label-sheet command back whole: the document, the label shown and the sheet
    // as they were before it. False when there is none.
    bool UndoLastCommand(QString* error = nullptr);
    void ClearUndo();
    // The sheet under the labels: saved with the document's state and given back by its undo.
    struct TSheetState {
        TVLSheetInfo Info;
        std::uint8_t Landscape = 0;
        // The sheet's names as the one showing the design keeps them.
        QStringList Names;
        bool operator==(const TSheetState&) const = default;
    };
    std::function<TSheetState()> SaveSheet;
    std::function<void(const TSheetState&)> RestoreSheet;

private:
    friend class TLabelReads;

    struct TPlace {
        int Label = 1;            // 1 .. 500: the label shown, or last shown
        bool CommonAlone = false; // the common layer alone is on the surface
        bool CommonUnder = true;  // the common layer lies under a label shown
        bool operator==(const TPlace&) const = default;
    };
    struct TStep {
        std::vector<files::TSessionStream> Streams;
        TPlace Place;
        std::optional<TSheetState> Sheet;
    };

    // The one writer of the place; the host hears of another label before it is shown.
    void SetPlace(const TPlace& place);
    // The surface into the document, then the place, then the label shown from the document.
    TLabelFilesResult Show(const TPlace& place);
    bool LoadCurrentLabel(QString* error);
    TLabelFilesResult CopyDesigns(int from, const std::vector<int>& labels, bool keep, bool follow);
    TLabelFilesResult NotCommitted(const QString& error) const;
    struct TLayerStream {
        int Label = 0;
        files::TSessionStream Stream;
    };
    // The surface's layers as streams (label 0 and the current label).
    bool SurfaceStreams(std::vector<TLayerStream>& out, QString* error = nullptr) const;
    void SetStream(int label, files::TSessionStream stream);
    // Writes every label file that differs from the document; told once when one cannot be.
    void WriteFiles();
    TStep Snapshot() const;
    void PushStep(TStep step);
    // The end of a label command: the shown label again from the document (or the surface's steps
    // dropped), the files written, the step kept.
    TLabelFilesResult FinishCommand(TStep before, bool showAgain);
    void RenderThumbnails();

    DesignModel& model_;
    TLabelDesignHost* host_ = nullptr;
    TPlace place_;
    int holding_ = 0;
    // Each with the calendar clip art among its objects, which no stream layout of today holds, so
    // a label read from an older design keeps the flag all session.
    std::vector<files::TSessionStream> streams_;
    std::vector<QByteArray> saved_;
    std::optional<TSheetState> savedSheet_;
    bool savedValid_ = false;
    // The file each label's stream was last written to; empty: its file does not hold it.
    std::vector<QString> written_;
    std::optional<QString> toldFolder_;
    std::vector<TStep> undo_;
};

} // namespace designer
