#pragma once
// TfrmMain: the designer's main window. The menus, the picture toolbar, the left panel with the
// tool palette and the sheet selection, the rulers and the design surface, the status strip, the
// four command states, zoom, and the file commands around the ".dgo" container.
#include "app/commandstates.h"
#include "app/commandtable.h"
#include "app/designstore.h"
#include "app/filechooser.h"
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
#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class TVLDesigner;
class TVLPvSheet;
class TVLRuler;

namespace platform {
class IniFile;
}

namespace app {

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
    bool ToolEventsEnabled = false;
    bool OpenOnShow = false;
    bool UpdatePending = false;

    // The caption: "Velmora Ora Vix", and " [" + file name + "]" while a file name is set.
    QString CaptionText() const;

    // ----- Start-up (FormShow's steps after the window is shown).
    void FormShow();

    // ----- File commands. Each returns whether it did what it was asked.
    bool OpenDesign();
    // By the file's first bytes, whatever its extension (the dialog, the command line and the
    // recent files alike): a container opens, a file of another kind is left unopened.
    bool OpenDesignFile(const QString& path);
    bool OpenRecentDesign(const QString& path);
    bool FileSave();
    bool FileSaveAs();
    void NewDesign() { CloseDesign(); }
    // Closes the design after asking to save a modified one; false when the user kept it open (or
    // the save failed).
    bool CloseDesign();
    void OpenDroppedFile(const QString& fileName);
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
    void ShowPaperPage() { ShowSidePage(kPaperPage); }

    // ----- States.
    void ShowNoDocumentState();
    void ShowDocumentState();
    void ShowObjectSelectedState();
    void ShowImageSelectedState();
    // What the enable rules of the command states see now.
    TCommandFacts CommandFacts() const;
    // Whether a key is the shortcut of a command.
    static bool IsCommandKey(QKeyCombination key);

    // ----- Edit commands. Paste, delete, undo and select all wait while a text is edited in place.
    void UndoLastStep();
    void CutSelection();
    void CopySelection();
    void PasteClipboard();
    void DeleteSelection();
    void SelectAllObjects();
    void ToggleSelectionLock();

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
    // The preview window; sender is the toolbar button it was started from, if any.
    void ShowPreview(QObject* sender);
    void OpenHelp();
    void OpenHomePage();
    void ShowAbout();
    // The close question and hand-over; false when closing was refused.
    bool FormCloseQuery();
    // Before the program ends on an error: a modified design may still be saved.
    void OfferSaveBeforeEnd();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCommands();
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
    void afterLoading(const QString& path);
    void resetToNoDesign();
    void afterSelectionChanged();
    void applyEnableRules();
    void applyState(TCommandState state);
    void showZoom(int zoom);
    void reapplySheet();
    void pressSelectionTool();
    QString designFilter() const;
    bool askToSaveModified(bool withCancel, bool& cancelled);
    bool saveTo(const QString& path);
    bool adoptRead(struct TContainerRead& read, const QString& path);
    // Takes the link of a design that was read and opens its table for the data objects.
    void adoptDataLink(const TDataLink& link);
    void clearPositionLabels();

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
    bool shown_ = false;
    bool closing_ = false;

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
};

} // namespace app
