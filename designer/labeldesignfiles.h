#pragma once
// The label files of a design model: while a design is open, the designs of the labels that are
// not on the surface and the common layer (label 0) wait in files, one object stream each. This
// class alone reads and writes them for the model, and it writes the surface into them before any
// command reads, copies, clears or replaces them, so what the surface shows is never read stale
// nor lost. Where the files live and the label thumbnails are the view's (TLabelDesignHost).
#include "files/designblock.h"
#include "files/labelfiles.h"
#include "files/objectstream.h"

#include <QString>
#include <functional>
#include <vector>

namespace designer {

class DesignModel;

class TLabelReads;

// What the label files ask of the one showing the model.
class TLabelDesignHost {
public:
    virtual ~TLabelDesignHost() = default;
    // The file of label n (0 the common layer); empty for a number it keeps no file for.
    virtual QString LabelFileName(int label) const = 0;
    // The current label's thumbnail from the surface, once the surface is in its files.
    virtual void SurfaceCommitted() {}
    // Label n's thumbnail from its files (with the common layer's when withCommon).
    virtual void RenderThumbnail(const TLabelReads& reads, int label, bool withCommon) {
        (void)reads;
        (void)label;
        (void)withCommon;
    }
};

// What a command that writes the surface first did.
struct TLabelFilesResult {
    // The surface went into its files, so the command went ahead; false: nothing changed.
    bool Committed = true;
    // The command, and the showing of the label after it, succeeded.
    bool Ok = true;
    QString Error;
};

class TLabelDesigns;

// The label files as they are after the surface was written into them: only TLabelDesigns::Read
// makes one, so nothing reads the files before the surface is in them.
class TLabelReads {
public:
    // The objects label n prints (the common layer first when withCommon), read into a list without
    // touching the surface: made by the model's factory, owned by the model as their designer,
    // keeping their stored layer tags. A file that does not read gives a false result.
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

    // Null: no files (every read finds nothing, every write fails).
    void SetHost(TLabelDesignHost* host) { host_ = host; }
    // The files as the file code sees them: the host's names, the model's content flags.
    const files::TLabelFileStore& Store() const { return store_; }
    // Label files measure object positions from the label on the surface.
    files::TStreamWriteOptions WriteOptions() const;

    // While a hold lives the files are the design and the surface is not written into them: between
    // a command's write and its showing of a label, and while the sheet changes under objects not
    // yet moved with it.
    class [[nodiscard]] THold {
    public:
        explicit THold(TLabelDesigns& owner) : owner_(owner) { ++owner_.holding_; }
        ~THold() { --owner_.holding_; }
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TLabelDesigns& owner_;
    };

    // Puts the design on the surface into its label files (see files::SaveLabelTempFiles), each
    // file with the groups whose objects all lie in its layer, then the current label's thumbnail.
    // False, with a message, when a file cannot be written. Nothing while a hold lives.
    bool CommitSurface(QString* error = nullptr);

    // The surface into its files, then change (which label or layer the surface shows, or whether
    // the common layer is under it), then CurrentLabel shown from its files: a label comes with the
    // common layer under it while CommonLayerActive, the common layer (0) alone. The modified flag
    // and the layer tag base stay as change left them and the undo list is emptied. Nothing changes
    // when the surface cannot be written; a file that does not read is told and the other loads.
    TLabelFilesResult Switch(const std::function<void()>& change = {});

    // The surface into its files, then the sheet changed by apply; a current label no longer on the
    // sheet gives way to label 1, shown from its files (its own design stays in its file).
    TLabelFilesResult ChangeSheet(const std::function<void()>& apply);

    // Label n's design cleared (its file stays until written again); the surface shows what is
    // left when n is the current label. The design is modified.
    TLabelFilesResult DeleteDesign(int label);

    // Copies (keep) or moves label from's design onto label to: the file, the content flags and the
    // thumbnail, the design modified. Then thenShow, when given, makes another label current (the
    // design moved off the surface to its new label) and CurrentLabel is shown from its files;
    // without it to is shown when it is the current label. False, with a message, when the source
    // holds no design or its file is missing, a label is not on the sheet, or the file cannot be
    // written; the files stay as they were then.
    TLabelFilesResult CopyDesign(int from, int to, bool keep, const std::function<void()>& thenShow = {});
    // The same onto each of the labels, the surface written once; stops at the first failure.
    TLabelFilesResult CopyDesignTo(int from, const std::vector<int>& labels);

    // The surface into its files; the files to read from. A failed write is in error; the files
    // then hold what they held before.
    TLabelReads Read(QString* error = nullptr);

    // Every label's design (0 .. LabelCount) as the design block keeps them, the surface first
    // written into its files. False, with a message, when a file cannot be written or read.
    bool CollectEntries(std::vector<files::TLabelEntry>& entries, QString* error = nullptr);

    // A design being opened: the block's label designs replace every label file (the surface holds
    // nothing of a design yet), then CurrentLabel is shown as Switch shows it. False, with a message,
    // when a file cannot be written (unwritable set) or read.
    bool AdoptEntries(const std::vector<files::TLabelEntry>& entries, QString* error = nullptr,
                      bool* unwritable = nullptr);

    // CurrentLabel shown from its files as they are, the surface emptied first and not written: for
    // files put there from elsewhere (a test's fixture, a benchmark). Commands use Switch.
    bool ShowStoredLabel(QString* error = nullptr);

private:
    friend class TLabelReads;

    class TFileStore final : public files::TLabelFileStore {
    public:
        explicit TFileStore(TLabelDesigns& owner) : owner_(owner) {}
        QString LabelFileName(int label) const override;
        bool LabelHasContent(int label) const override;
        void SetLabelHasContent(int label, bool content) override;
        int LabelCount() const override;

    private:
        TLabelDesigns& owner_;
    };

    bool LoadCurrentLabel(QString* error);
    bool CopyStored(int from, int to, bool keep, QString* error);
    TLabelFilesResult NotCommitted(const QString& error) const;

    DesignModel& model_;
    TLabelDesignHost* host_ = nullptr;
    int holding_ = 0;
    TFileStore store_{*this};
};

// Label n's file onto a model, on top, in the layer of layerTagBase (1 the common layer, 10001 a
// label's own), its groups as new groups. Nothing when the label holds no design or its file is
// missing. False, with a message, when the file does not read; the model then stays as it was.
bool LoadLabelOntoSurface(DesignModel& model, const files::TLabelFileStore& store, int label,
                          int layerTagBase, QString* error = nullptr);

} // namespace designer
