#pragma once
// TfrmMain: the designer's main window. The menus, the picture toolbar, the left panel with the
// tool palette and the sheet selection, the rulers and the design surface, the status strip, the
// four command states, zoom, and the file commands around the ".dgo" container.
#include "app/commandstates.h"
#include "app/commandtable.h"
#include "app/designstore.h"
#include "app/filechooser.h"
#include "app/filestamp.h"
#include "app/palette.h"
#include "app/recentfiles.h"
#include "app/toolpictures.h"
#include "objects/datasource.h"
#include "objects/objecttype.h"
#include "objects/pixelunits.h"
#include "setup/settings.h"
#include "sheet/sheetcatalogue.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class TVLDesigner;
class QTimer;
class TVLPvLabel;
class TVLPvSheet;
class TVLRuler;
class TfrmSampleDesign;

namespace platform {
class IniFile;
}

namespace app {

class TArrangePage;
class TFontPage;
struct TSelectionFeedback;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // settings are read before the window is made and live as long as it; files answers the file
    // dialogs.
    TfrmMain(setup::MainSettings& settings, TFileChooser& files, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ----- What the program and the tests reach.
    TVLDesigner& Designer() const { return *CDDesigner; }
    TVLPvSheet& SheetChooser() const { return *shtPre; }
    const TCommandRegistry& Commands() const { return commands_; }
    TCommandState State() const { return state_; }
    setup::MainSettings& Settings() const { return s_; }
    const TSheetNames& SheetNames() const { return names_; }
    TRecentFiles& RecentDesigns() { return MRUDesign; }
    TRecentFiles& RecentTemplates() { return MRUTemplate; }
    QAction* Command(const QString& name) const { return commands_.Action(name); }
    QToolButton* PaletteButton(int tag) const;
    QLabel* CursorInfo() const { return lblCursorInfo; }
    QLabel* SheetInfoLabel() const { return lblSheetInfo; }
    QComboBox* PaperTypes() const { return cmbSheetSelect; }
    QListWidget* SheetCodes() const { return lstSheetCode; }
    QCheckBox* LandscapeBox() const { return chkSheet; }
    QMenu* RecentMenu() const { return mm4; }
    QMenu* DesignerPopup() const { return ppDesigner; }
    QMenu* ObjectPopup() const { return ppObject; }
    QMenu* OptionPopup() const { return ppOption; }
    QToolBar* Toolbar() const { return pnTop; }
    const TToolPictures& Pictures() const { return *pictures_; }
    TFileChooser& Files() const { return files_; }
    bool ToolEventsEnabled = false;
    bool OpenOnShow = false;
    bool UpdatePending = false;
    bool ProgramReceived = false; // an update of this run received the designer (over verified https)
    // Gives up the Temp folder once the close is done with it (before the updater, which cleans it).
    std::function<void()> ReleaseTempFolder;
    // Called once the window's close was accepted: the program ends.
    std::function<void()> OnClosing;

    // The caption: "Velmora Ora Vix", and " [" + file name + "]" while a file name is set.
    QString CaptionText() const;

    // ----- Start-up (FormShow's steps after the window is shown).
    void FormShow();

    // ----- File commands. Each returns whether it did what it was asked.
    bool OpenDesign();
    // The one way a design file opens (the dialog, the recent files, the command line, a file
    // handed over by a later start, a drop): by its first bytes, whatever its extension, read
    // whole first; then the open design is offered for saving and replaced. A file that does not
    // read is said so and leaves the open design as it was.
    bool OpenDesignFile(const QString& path);
    bool OpenRecentDesign(const QString& path);
    bool FileSave();
    bool FileSaveAs();
    void NewDesign() { CloseDesign(); }
    // Closes the design after asking to save a modified one; false when the user kept it open (or
    // the save failed).
    bool CloseDesign();
    void OpenDroppedFile(const QString& fileName);
    // A file a later start handed over: opened as by File > Open once the window is free (no
    // dialog, menu or long work under way), in the order they came.
    // taken tells the later start that handed the file over that it is being opened here.
    void OpenHandedOverFile(const QString& path, std::function<void()> taken = {});
    bool HandedOverFilesWaiting() const { return !handedOver_.isEmpty(); }
    // Clip files: objects loaded onto the design, selected; the selection saved.
    bool OpenClipFile();
    bool SaveClipFile();

    // ----- Sheets.
    void FillSheetCatalogue();
    bool LoadSheetDefinition(const QString& paperType, const QString& code);
    // Applies the sheet chosen in the left panel; on an open design that is a change to the design.
    void ApplyChosenSheet();
    void ApplySheetToDesigner();
    void ApplyLandscapeChoice();
    // "용지변경" and "용지 선택": the paper page with the landscape box as the designer is, and the
    // selected code reloaded, so the page shows what the catalogue now says.
    void ShowPaperPage();
    // The page's own button: the page and the selected code reloaded.
    void PaperPageButtonClick();

    // ----- The label-sheet preview, the label buttons and the common layer.
    TVLPvLabel& LabelPreview() const { return *PreviewLabel; }
    QMenu* LabelPreviewPopup() const { return pmEdit; }
    // The buttons of labels 1 .. 50 beside the design surface; only count of them are shown.
    void BuildLabelButtons(int count);
    QToolButton* LabelButton(int number) const;
    void CurrLabelClick(int number);
    // The preview follows the designer (after a design was opened, saved, dropped or made), with
    // one label button per label of its sheet.
    void SyncLabelPreview();
    void ShowPreviewCaption();
    // The preview's own sheet while no design is open.
    void ResetPreviewLabel();
    // Whether the preview's pop-up may open; enables its items by the preview's ContextFlags.
    bool PrepareLabelPopup();
    // A pop-up item by its Tag: 19 cut, 20 copy, 21 paste, 22 delete.
    void LabelPopupCommand(int tag);
    void PasteToAllLabels();
    // The common-layer button down shows the common layer; up, the label shown before.
    void ShowCommonLayer(bool down);
    void IncludeCommonLayer(bool include);
    bool LabelPanelOpen = false;
    int LabelPanelWidth() const;
    // The catalogue editor on the current sheet code, modally; the chooser then shows the code as
    // the catalogue now has it.
    void EditSheetCatalogue();
    QPushButton* EditLabelButton() const { return btnEditLabel; }
    // Opens the label-button panel after a load or apply; ToggleLabelPanel by its arrow.
    void OpenLabelPanel();
    void ToggleLabelPanel();

    // ----- States.
    void ShowNoDocumentState();
    void ShowDocumentState();
    void ShowObjectSelectedState();
    void ShowImageSelectedState();
    // What the enable rules of the command states see now.
    TCommandFacts CommandFacts() const;
    // Whether a key is the shortcut of a command.
    static bool IsCommandKey(QKeyCombination key);

    // ----- Edit commands. All but copy wait while a text is edited in place.
    void UndoLastStep();
    void CutSelection();
    void CopySelection();
    void PasteClipboard();
    void DeleteSelection();
    void SelectAllObjects();
    // The lock of the selection from the toolbar button, the pop-up item or the arrange page's
    // button; all three follow.
    void LockSelection(bool locked);

    // ----- The object side (mainobjects.cpp).
    TFontPage& FontPage() const { return *fontPage_; }
    TArrangePage& ArrangePage() const { return *arrangePage_; }
    QLabel* PositionLabel(int i) const { return lblObj[i]; }
    // lblObjX .. lblObjH for one selected object, else empty.
    void ShowPositionLabels();
    // The object pop-up as it opens: captions, visibility and the arrange rule.
    void PrepareObjectPopup();
    // "문자열 편집": the first selected text edited in place.
    void EditSelectedString();

    // ----- Tools, zoom, rulers.
    void DrawToolSelected(int tag);
    void ApplyContinuousDrawing();
    // The designer reports its tool: its button is pressed, nothing else changes.
    void ShowToolOfKind(TObjectType kind);
    void ZoomOut();
    void ZoomIn();
    void ZoomToActualSize();
    void ZoomToPreset(int tag);
    // The rulers follow the tick of "눈금자(&R)".
    void ShowRulersAsTicked();
    void ChooseRulerUnit(TRulerUnit unit);
    void ToggleLeftMenuPanel();
    void ShowSidePage(int code);
    int SidePanelPage() const { return sidePanelPage_; }
    // The print-preview window; sender is the toolbar button it was started from, if any.
    void ShowPrintPreview(QObject* sender);
    // The options dialog, modally; its update flag becomes UpdatePending.
    void ShowOptions();
    void OpenHelp();
    void OpenHomePage();
    void ShowRemoteHelp();
    void ShowNews();
    void ShowAllCutLines();
    void ShowQuestionSearch();
    void ShowMazeMaker();
    // A caption of section "STRINGTABLE" of the language ini (" " when missing).
    QString StringTableText(const QString& key) const;
    void ShowAbout();
    // The close question and hand-over; false when closing was refused.
    bool FormCloseQuery();
    // Before the program ends on an error: a modified design may still be saved.
    void OfferSaveBeforeEnd();

    // ----- Sample designs.
    void btnSampleDesignClick();
    void btnSPDownloadClick();
    bool DownloadSampleDesigns(const QString& Codes);
    bool DownloadFile(const QString& Address, const QString& Caption);
    // Reads a sample design and puts it on the main designer as a design of its own; its name strings,
    // or nothing when it did not read (the design is then a new one).
    std::optional<TSheetNames> LoadSampleDesign(const QString& fileName);
    // The mixed-label values of the sheet chooser and of the designer's sheet are emptied.
    void ClearMixedLabels();
    QPushButton* SampleDesignButton() const { return btnSampleDesign; }
    QString SampleCode;
    QString SampleFolderCode;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ::TfrmSampleDesign;
    void buildCommands();
    // "샘플디자인 적용" and the hidden download button, below the sheet page's "적용".
    void addSampleButtons(QBoxLayout* layout);
    void fillPlace(QWidget* container, TPlace place);
    void buildZoomMenu();
    void buildToolbar();
    void connectPopups();
    QWidget* buildLeftPanel();
    QWidget* buildPalette();
    QWidget* buildSheetPage();
    QWidget* buildCentre();
    QWidget* buildStatusStrip();
    void connectDesigner();
    void setToolbarPictures();
    void setPalettePictures();
    void showCaption();
    void rebuildRecentMenu();
    // remember: the file goes into the recent-file lists.
    void afterLoading(const QString& path, bool remember = true);
    void resetToNoDesign();
    void afterSelectionChanged();
    void showEmptyArrangePage();
    void afterModifiedChanged();
    void connectObjectPages();
    void showSelectionColors();
    void showLockState(const TSelectionFeedback& feedback);
    void applyEnableRules();
    void applyState(TCommandState state);
    void showZoom(int zoom);
    void reapplySheet();
    void pressSelectionTool();
    QString designFilter() const;
    bool askToSaveModified(bool withCancel, bool& cancelled);
    bool saveTo(const QString& path);
    // Before a save writes over path: true when it may, after asking where another file or another
    // program's change would be lost. chosen: the user picked path in the save dialog.
    bool mayWriteOver(const QString& path, bool chosen);
    // Whether path names one of the program's own files in its Temp folder, which it writes and empties.
    bool isProgramTempFile(const QString& path) const;
    bool adoptRead(struct TContainerRead& read, const QString& path);
    // The design just loaded is not what its file holds: saving it is a step of its own.
    void markLoadedDesignModified();
    // Reads a design file of any generation by its first bytes: false when it was not read or the
    // user declined it, after saying why.
    bool readDesignFile(const QString& path, struct TContainerRead& read);
    void openHandedOverFiles();
    // Takes the link of a design that was read and opens its table for the data objects.
    void adoptDataLink(const TDataLink& link);
    void clearPositionLabels();
    // The sheet's line in the status strip, in the ruler unit; a loaded sheet's paper type sets the
    // unit first.
    void showSheetInfo(const TVLSheetInfo& sheet);
    void showLoadedSheetInfo(const TVLSheetInfo& sheet, const QString& paperType);
    // The chooser, its preview, the information line and the landscape box show the design's sheet
    // (after an open, and after an undo gives a sheet back).
    void showSheetOfDesign();
    void reloadSelectedSheetCode();
    void showCursorInfo();
    QWidget* buildLabelSheetPage();
    void buildLabelButtonPanel();
    // "제품코드" and beside it the small label whose double click shows the catalogue editor's button.
    QLayout* buildSheetCodeCaption();
    // The label-button panel lies over the right edge of the design surface.
    void placeLabelPanel();
    void showLabelButtonDown(int label);
    void stepLabelPanel();
    // Before and after the chosen sheet is applied: false when it cannot be.
    // Checks the chosen sheet and asks before labels' designs no longer fit on it.
    bool prepareSheetApply();
    // The surface into its label files, then apply; false, told, when the surface cannot be saved.
    bool changeSheet(const std::function<void()>& apply);
    void finishSheetApply(int labelBefore);

    setup::MainSettings& s_;
    TFileChooser& files_;
    std::unique_ptr<platform::IniFile> InfoIni;
    std::unique_ptr<TToolPictures> pictures_;
    TCommandRegistry commands_;
    TCommandState state_ = TCommandState::kNoDesign;
    int undoSteps_ = 0;
    bool clipboardFilled_ = false;
    bool helpFileInstalled_ = false;
    TSheetNames names_;
    // The data link of the open design, written back on save, and its table where it opens.
    TDataLink dataLink_;
    objects::TMemoryDataSource dataSource_;
    TRecentFiles MRUDesign{QStringLiteral("DesignFiles"), 9};
    TRecentFiles MRUTemplate{QStringLiteral("TemplateFiles"), 5};
    std::vector<sheet::SheetPaperType> paperTypes_;
    int sidePanelPage_ = 1000;
    bool SheetChanging = false;
    bool ApplyingSheet = false;
    bool ChoosingLabelButton = false;
    int RememberedLabel = -1;
    bool shown_ = false;
    bool closing_ = false;
    // The open design is only part of its file: its first save asks for a name.
    bool saveNeedsName_ = false;
    // The file the open design was read from or last written to, as it was then.
    TFileStamp designFile_;
    struct THandedOverFile {
        QString Path;
        std::function<void()> Taken;
    };
    QList<THandedOverFile> handedOver_;
    QTimer* handOverTimer_ = nullptr;
    std::pair<long double, long double> cursorMm_; // the pointer's last place on the surface

    // Widgets.
    TVLDesigner* CDDesigner = nullptr;
    TVLRuler* rrTop = nullptr;
    TVLRuler* rrLeft = nullptr;
    TVLPvSheet* shtPre = nullptr;
    QComboBox* cmbSheetSelect = nullptr;
    QListWidget* lstSheetCode = nullptr;
    QCheckBox* chkSheet = nullptr;
    QPushButton* btnLNext = nullptr;
    QStackedWidget* pgLeft = nullptr;
    QWidget* pnLeft = nullptr;
    QWidget* pnLMenu = nullptr;
    QWidget* pnLTool = nullptr;
    QLabel* lblSheetInfo = nullptr;
    QLabel* lblCursorInfo = nullptr;
    QLabel* lblObj[4] = {};
    TFontPage* fontPage_ = nullptr;
    TArrangePage* arrangePage_ = nullptr;
    QMenu* mm4 = nullptr; // recent files
    QMenu* ppZoom = nullptr;
    QMenu* ppOption = nullptr;
    QMenu* ppDesigner = nullptr;
    QMenu* ppObject = nullptr;
    QToolBar* pnTop = nullptr;
    QButtonGroup* palette_ = nullptr;
    std::map<int, QToolButton*> paletteButtons_;
    QToolButton* btnMDraw = nullptr;
    std::map<int, QAction*> zoomPresets_;
    QAction* currentZoom_ = nullptr;
    QAction* zoomSeparator_ = nullptr;
    std::map<QString, QToolButton*> pageButtons_;
    // The label-sheet page and the label-button panel.
    TVLPvLabel* PreviewLabel = nullptr;
    QMenu* pmEdit = nullptr;
    std::map<int, QAction*> pmEditItems_; // by Tag; 0 is "전체 붙여넣기"
    QLabel* lblPrvInform = nullptr;
    QPushButton* btnPasteAll = nullptr;
    QCheckBox* cbFix = nullptr;
    QToolButton* sbMaster = nullptr;
    QCheckBox* cbIncludeMaster = nullptr;
    QCheckBox* cbAllLabel = nullptr;
    QWidget* pnMBtn = nullptr;
    QLabel* imgArrow = nullptr;
    QToolButton* btnMaster = nullptr;
    std::vector<QToolButton*> labelButtons_;
    QTimer* tmrDraw = nullptr;
    QPushButton* btnEditLabel = nullptr;
    QPushButton* btnSampleDesign = nullptr;
    QPushButton* btnSPDownload = nullptr;
};

} // namespace app
