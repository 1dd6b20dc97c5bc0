#pragma once
// The three text objects whose text comes from outside the design: TVLData shows a field of the
// designer's data source, TVLDF a folder listing built in the folder-listing chooser, TVLAutoCD a
// numbered track list read from MP3 files. They keep the text base's properties, painting and
// style copy, and print as text boxes.
#include "objects/datasource.h"
#include "objects/objecthost.h"
#include "objects/textcustomlabel.h"

#include <QString>
#include <QStringList>
#include <memory>

class TVLData : public TVLCustomLabel {
public:
    explicit TVLData(TVLObjectHost* designer);

    const QString& DataField() const { return dataField_; }
    // Stores the name, then binds the link again and takes the field's text.
    void SetDataField(const QString& name);
    const TVLDataLink& DataLink() const { return link_; }
    // The designer's source changed (or the object came to another designer): attach to the
    // source it has now and take the text again.
    void DataSourceChanged();

    // The action the property dialog runs for: it preselects DataField only for 2.
    int DialogAction() const { return dialogAction_; }

    // Any action: nothing without an open dataset (false); else the data-field dialog. Cancel
    // gives false for a just drawn object (the designer discards it), true otherwise.
    bool Execute(int action) override;
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    // The text base's steps after a read, then the field's text, in the stored bounds.
    void LoadedData();

private:
    void ActiveChange();
    void DataChange();
    // Caption without marking the design modified: the text follows the data, not the user.
    void ShowText(const QString& text);

    QString dataField_;
    TVLDataLink link_;
    int dialogAction_ = 0;
    bool keepBounds_ = false; // while a read shows the field's text
};

namespace objects {

// What a chooser hands its object on OK: the lines of its result, the font of its font dialog,
// and for the track list whether and which MP3 folder is remembered.
struct TChooserResult {
    QStringList Lines;
    platform::GdiFont Font;
    bool RememberFolder = false;
    QString Folder;
};

// The object text of a result: every line followed by CR LF, the last one too.
QString ChooserText(const QStringList& lines);

// The folder listing and the track list: a chooser gives the text, in-place editing changes it.
class TListingLabel : public TVLCustomLabel {
public:
    // Filled by the chooser's dialog on OK, before Execute applies it.
    TChooserResult ChooserResult;

    // 1 and 2 the chooser (Cancel false: a just drawn object is discarded), 3 in-place editing
    // (false), 4 ends it (false); others false.
    bool Execute(int action) override;
    void PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop, long double clipAdjustX,
                 long double clipAdjustY) override;
    // Takes a confirmed result: the text, left and top aligned, transparent, wrapped by words in
    // a fixed box, in the chooser's font.
    void ApplyChooserResult(const TChooserResult& result);

protected:
    TListingLabel(TVLObjectHost* designer, TObjectType kind);
    // After OK, before the result is applied.
    virtual void ChooserConfirmed(const TChooserResult& result) { (void)result; }
};

// Where the track-list reader remembers its folder (the current user's settings, which a user can
// always write): "MP3PathSave" and "MP3Path" under "\Software\Velmora\Ora Vix".
inline constexpr const char* kMp3SettingsKey = "\\Software\\Velmora\\Ora Vix";
struct TMp3FolderSetting {
    bool Exists = false; // "MP3PathSave" is stored
    bool Remember = false;
    QString Folder;
};
TMp3FolderSetting ReadMp3FolderSetting();
// Remembered: the folder and true; not: an empty folder and false. False when the settings
// cannot be written.
bool WriteMp3FolderSetting(bool remember, const QString& folder);

std::unique_ptr<TVLGraphic> MakeData(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeDF(TVLObjectHost* designer);
std::unique_ptr<TVLGraphic> MakeAutoCD(TVLObjectHost* designer);

} // namespace objects

class TVLDF : public objects::TListingLabel {
public:
    explicit TVLDF(TVLObjectHost* designer);
};

class TVLAutoCD : public objects::TListingLabel {
public:
    explicit TVLAutoCD(TVLObjectHost* designer);

protected:
    // Remembers the MP3 folder (or forgets it) as the reader's check box says.
    void ChooserConfirmed(const objects::TChooserResult& result) override;
};
