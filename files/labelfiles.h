#pragma once
// Label files: while a design is open, the designs of the labels that are not on the design
// surface, and the common layer (label 0), wait in files of the designer's temporary folder, one
// object stream each, always written in the current layout. The designer keeps the folder, the
// names and which labels hold a design; it hands them over as a TLabelFileStore.
#include "files/objectstream.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace files {

class TLabelFileStore {
public:
    virtual ~TLabelFileStore() = default;
    // The file of label n (0 the common layer); empty for a number it keeps no file for.
    virtual QString LabelFileName(int label) const = 0;
    virtual bool LabelHasContent(int label) const = 0;
    virtual void SetLabelHasContent(int label, bool content) = 0;
    // Labels of the sheet, at most MaxSheetLabels.
    virtual int LabelCount() const = 0;
};

// The file of label n in folder: prefix + "_%.3d" + ".$$$". Empty for a number outside 0 ..
// MaxSheetLabels and for a folder that is empty or not absolute.
QString LabelFilePath(const QString& folder, const QString& prefix, int label);

// A store of its own: a folder, a prefix and the content flags (the tools and tests use it).
class TLabelFolder : public TLabelFileStore {
public:
    TLabelFolder(QString folder, QString prefix, int labelCount);
    QString LabelFileName(int label) const override;
    bool LabelHasContent(int label) const override;
    void SetLabelHasContent(int label, bool content) override;
    int LabelCount() const override { return labelCount_; }
    void SetLabelCount(int count);
    // Every label without a design (the files stay until they are written again).
    void ClearContent();

private:
    QString folder_;
    QString prefix_;
    int labelCount_ = 0;
    std::vector<bool> content_;
};

// Whether the label may hold a design on this sheet: 0 .. LabelCount().
bool IsStoreLabel(const TLabelFileStore& store, int label);

// Writes the stream into the label's file and marks the label as holding a design. False, with a
// message, for a label outside the sheet and a file that cannot be written.
bool WriteLabelFile(TLabelFileStore& store, int label, const QByteArray& stream, QString* error = nullptr);
// The file of a label that holds a design and whose file exists; nothing otherwise, with a message in
// error when the file exists but is too large to be a design or cannot be read.
std::optional<QByteArray> ReadLabelFile(const TLabelFileStore& store, int label, QString* error = nullptr);

// The group records that go into a label file with the objects of its layer (given in z-order).
using TLayerGroupRecords =
    std::function<std::vector<TGroupRecord>(const std::vector<const TVLGraphic*>& layerObjects)>;

// Writes one layer of the objects (-2 the label's own, -1 the common layer, 0 all) into the file of
// label, followed by the group records groupsOf gives for them (none without it). The label holds
// a design afterwards.
bool SaveLayerToLabelFile(TLabelFileStore& store, int label, const std::vector<const TVLGraphic*>& objects,
                          int layer, const TLayerGroupRecords& groupsOf, const TStreamWriteOptions& options,
                          QString* error = nullptr);
bool SaveLayerToLabelFile(TLabelFileStore& store, int label, const std::vector<const TVLGraphic*>& objects,
                          int layer, const TStreamWriteOptions& options, QString* error = nullptr);

// Puts the design on the surface into its label files before the label changes or the design is
// saved. On a label: the common layer into the common file (while the common layer is active) and
// the label's own layer into its file; on the common layer (label 0) every object into the common
// file. A layer without objects only loses its content flag (its old file stays). False, with a
// message, when a file cannot be written. Each file takes the group records groupsOf gives for its
// layer (none without it).
bool SaveLabelTempFiles(TLabelFileStore& store, const std::vector<const TVLGraphic*>& objects,
                        int currentLabel, bool commonLayerActive, const TLayerGroupRecords& groupsOf,
                        const TStreamWriteOptions& options, QString* error = nullptr);
bool SaveLabelTempFiles(TLabelFileStore& store, const std::vector<const TVLGraphic*>& objects,
                        int currentLabel, bool commonLayerActive, const TStreamWriteOptions& options,
                        QString* error = nullptr);

// The objects of a label's file read onto a designer (with the layer tag base and group records of
// options); an empty stream when the label holds no design or its file is missing.
TStreamRead LoadLabelFile(const TLabelFileStore& store, int label, const TStreamReadOptions& options);

// The objects a label prints, into a list, without touching the design surface: for a label, the
// common file first (withCommon) and then the label's file; for label 0 the common file.
TStreamRead ReadLabelObjects(const TLabelFileStore& store, int label, bool withCommon,
                             const TStreamReadOptions& options);

// Copies (or, without keepSource, moves) a label's design to another label. False when the source
// holds no design, a number is outside the sheet or the copy fails.
bool CopyLabelContent(TLabelFileStore& store, int fromLabel, int toLabel, bool keepSource,
                      QString* error = nullptr);

} // namespace files
