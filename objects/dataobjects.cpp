/*
 * Implements three kinds of label. A data label shows a field of the host's data source through
 * link_, whose callbacks are ActiveChange and DataChange. Listing labels (the folder listing and
 * the track list) take their text from a chooser dialog or from in-place editing. The track list
 * also stores the remembered MP3 folder in the current user's registry.
 */
#include "objects/dataobjects.h"

#include "common/langtext.h"
#include "objects/dialogregistry.h"
#include "platform/registry.h"

#include <QTimer>

namespace {

// A designer that is not a TVLDataHost, or a null designer, gives no source.
TVLDataSource* SourceOf(TVLObjectHost* designer) {
    const auto* host = dynamic_cast<const TVLDataHost*>(designer);
    return host ? host->DataSource() : nullptr;
}

} // namespace

// ===== TVLData

TVLData::TVLData(TVLObjectHost* designer)
    : TVLCustomLabel(designer), link_({[this] { ActiveChange(); }, [this] { DataChange(); }}) {
    SetObjectType(otData);
    DisplayName = GetLangText(30);
    link_.SetDataSource(SourceOf(designer));
}

void TVLData::SetDataField(const QString& name) {
    dataField_ = name;
    // The binding is settled before the text is read, so DataChange reads the newly named field.
    ActiveChange();
    DataChange();
}

void TVLData::DataSourceChanged() {
    link_.SetDataSource(SourceOf(Designer()));
    ActiveChange();
    DataChange();
}

void TVLData::ShowText(const QString& text) {
    // Unchanged text skips resizing, wrapping and the repaint.
    if (text == Caption) return;
    Caption = text;
    // keepBounds_ is set only while LoadedData runs, so a loaded label keeps the bounds its file
    // stored.
    if (!keepBounds_) AdjustBounds();
    WrapText();
    StyleChanged();
}

void TVLData::ActiveChange() {
    if (link_.Active()) {
        // With the link active and the field present, the field is bound and DataChange supplies
        // its text. A missing field "Price" shows "[Price] ERROR !!", and an inactive link shows
        // "[Price]".
        if (link_.DataSource()->HasField(dataField_)) {
            link_.Bind(dataField_);
            return;
        }
        link_.Unbind();
        ShowText(QStringLiteral("[") + dataField_ + QStringLiteral("] ERROR !!"));
        return;
    }
    link_.Unbind();
    ShowText(QStringLiteral("[") + dataField_ + QStringLiteral("]"));
}

void TVLData::DataChange() {
    // When the link gives no text, Caption keeps the placeholder that ActiveChange set. The
    // handles are updated either way when AutoSize is on.
    if (const std::optional<QString> text = link_.FieldText()) ShowText(*text);
    if (AutoSize) UpdateHandles();
}

void TVLData::LoadedData() {
    Loaded();
    // The field's text as it is now, in the bounds the file stored.
    keepBounds_ = true;
    DataChange();
    keepBounds_ = false;
}

bool TVLData::Execute(int action) {
    // There is no dialog without an active link.
    if (!link_.Active()) return false;
    dialogAction_ = action;
    const bool confirmed = RunPropertyDialog();
    dialogAction_ = 0;
    // The call fails only when the dialog is cancelled for a freshly drawn object; for any other
    // action, cancelling still reports success.
    return confirmed || action != kExecuteDrawn;
}

void TVLData::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                      long double clipAdjustX, long double clipAdjustY) {
    PrintTextBox(canvas, Caption, labelLeft, labelTop, clipAdjustX, clipAdjustY);
}

// ===== The folder listing and the track list

namespace objects {

QString ChooserText(const QStringList& lines) {
    QString text;
    // Every line, the last included, ends in CRLF: {"a","b"} gives "a\r\nb\r\n", and an empty list
    // gives an empty string.
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

TListingLabel::TListingLabel(TVLObjectHost* designer, TObjectType kind) : TVLCustomLabel(designer) {
    SetObjectType(kind);
}

bool TListingLabel::Execute(int action) {
    switch (action) {
    case kExecuteDrawn:
    case kExecuteProperties: {
        // The result is cleared before the dialog fills it, so a result left from an earlier run
        // cannot be applied.
        ChooserResult = {};
        if (!objects::OpenPropertyDialog(*this)) {
            // A cancelled chooser ends the designer's drawing tool when the designer is a data
            // host.
            if (auto* host = dynamic_cast<TVLDataHost*>(Designer())) host->EndDrawingTool();
            return false;
        }
        const TChooserResult result = ChooserResult;
        ChooserConfirmed(result);
        // Closed without a listing: the object keeps the one it has, and all that goes with it.
        if (action == kExecuteProperties && result.Lines.isEmpty()) return true;
        ApplyChooserResult(result);
        return true;
    }
    case kExecuteStartEdit:
        // A second start while an edit is open is refused.
        if (InPlaceEditing()) return false;
        StartInPlaceEdit();
        // The whole text is selected, whatever it is, and opening the editor counts as a change.
        if (TVLMemoBox* editor = InPlaceEditor()) {
            editor->selectAll();
            // Editing follows the chooser, whose window has just closed: the editor takes the focus
            // once the main window is active again, so that leaving it ends the edit.
            QTimer::singleShot(0, editor, [editor] {
                editor->activateWindow();
                editor->setFocus(Qt::OtherFocusReason);
            });
        }
        MarkModified();
        if (TVLTextHost* host = TextHost()) host->UpdateLabelThumbnail();
        return false;
    case kExecuteEndEdit:
        // The designer ends editing before the object leaves the surface; the editor must not
        // outlive that.
        EndInPlaceEdit();
        AdjustBounds();
        WrapText();
        return false;
    default:
        return false;
    }
}

void TListingLabel::ApplyChooserResult(const TChooserResult& result) {
    // Applying forces a transparent, top-left, word-wrapped layout without auto-size, so the
    // listing's bounds come from AdjustBounds after wrapping.
    MarkModified();
    Transparent = true;
    Alignment = taLeftJustify;
    Layout = tlTop;
    AutoSize = false;
    WordWrapGubun = true;
    WordWrapBase = 1;
    SetFont(result.Font);
    Caption = ChooserText(result.Lines);
    WrapText();
    AdjustBounds();
    StyleChanged();
    UpdateHandles();
    MarkModified();
    if (TVLTextHost* host = TextHost()) host->UpdateLabelThumbnail();
}

void TListingLabel::PrintTo(TVLPCanvas& canvas, long double labelLeft, long double labelTop,
                            long double clipAdjustX, long double clipAdjustY) {
    PrintTextBox(canvas, Caption, labelLeft, labelTop, clipAdjustX, clipAdjustY);
}

TMp3FolderSetting ReadMp3FolderSetting() {
    TMp3FolderSetting setting;
    platform::Registry registry(platform::Hive::kCurrentUser);
    // A missing key leaves the defaults. Exists tells whether MP3PathSave is stored at all, apart
    // from its value.
    if (!registry.openKey(QString::fromLatin1(kMp3SettingsKey), false)) return setting;
    setting.Exists = registry.valueExists(QStringLiteral("MP3PathSave"));
    setting.Remember = registry.readBool(QStringLiteral("MP3PathSave"), false);
    setting.Folder = registry.readString(QStringLiteral("MP3Path"), QString());
    return setting;
}

bool WriteMp3FolderSetting(bool remember, const QString& folder) {
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (!registry.openKey(QString::fromLatin1(kMp3SettingsKey), true)) return false;
    // Forgetting the folder writes an empty path, which erases the one stored before. The result
    // is true only when both writes succeed.
    const bool path = registry.writeString(QStringLiteral("MP3Path"), remember ? folder : QString());
    const bool flag = registry.writeBool(QStringLiteral("MP3PathSave"), remember);
    return path && flag;
}

std::unique_ptr<TVLGraphic> MakeData(TVLObjectHost* designer) {
    return std::make_unique<TVLData>(designer);
}

std::unique_ptr<TVLGraphic> MakeDF(TVLObjectHost* designer) {
    return std::make_unique<TVLDF>(designer);
}

std::unique_ptr<TVLGraphic> MakeAutoCD(TVLObjectHost* designer) {
    return std::make_unique<TVLAutoCD>(designer);
}

} // namespace objects

TVLDF::TVLDF(TVLObjectHost* designer) : TListingLabel(designer, otDF) {
    DisplayName = GetLangText(31);
    // The folder listing starts with a clear brush and keeps its brush colour.
    SetBrush({Brush().color, platform::bsClear});
}

TVLAutoCD::TVLAutoCD(TVLObjectHost* designer) : TListingLabel(designer, otAutoCD) {
    DisplayName = GetLangText(32);
}

void TVLAutoCD::ChooserConfirmed(const objects::TChooserResult& result) {
    // A store that cannot be written is skipped without a message.
    objects::WriteMp3FolderSetting(result.RememberFolder, result.Folder);
}
