// The main window's layout: menus, toolbar, left panel with the palette and the sheet selection,
// rulers, design surface and status strip, and the designer's events.
#include "app/mainwindow.h"

#include "app/designerstart.h"
#include "app/helpsearch.h"
#include "app/inform.h"
#include "app/mazemaker.h"
#include "app/objectcommands.h"
#include "app/palette.h"
#include "app/picturecommands.h"
#include "app/remotehelp.h"
#include "app/sidepages.h"
#include "app/splash.h"
#include "app/texts.h"
#include "app/weblinks.h"
#include "app/zoom.h"
#include "common/chrometext.h"
#include "common/datafolders.h"
#include "common/msgtext.h"
#include "common/uitext.h"
#include "designer/designer.h"
#include "designer/pvsheet.h"
#include "designer/ruler.h"
#include "designer/rulerticks.h"
#include "objects/image.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "sheet/sheetloader.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace app {
using common::UiText;

namespace {

// Fixed sizes in pixels for the window's floor, the left panel, the palette column and the cursor
// readout.
constexpr int kMinWindowWidth = 875;
constexpr int kMinWindowHeight = 715;
constexpr int kLeftPanelWidth = 232;
// The palette column's width is also the whole left panel's width while its menu part is hidden.
constexpr int kToolColumnWidth = 36;
// The status strip's right margin is 135 minus this width, for example 135 − 120 = 15 pixels, so
// the readout and the margin together take 135.
constexpr int kCursorInfoWidth = 120;
// The modifiers a command's shortcut can hold.
constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

// The style's own picture for a command without one in the data folder. Asked with the desktop's
// settings in mind, the style first searches the icon theme, file by file in every theme folder
// (thousands of lookups at each start); the toolbar's other pictures are the program's own anyway.
QIcon BuiltInStandardIcon(const QStyle& style, int picture) {
    // The desktop-aware flag is process-wide, so it is switched off only for this one lookup and
    // set back to its former value straight after.
    const bool aware = QGuiApplication::desktopSettingsAware();
    QGuiApplication::setDesktopSettingsAware(false);
    QIcon icon = style.standardIcon(static_cast<QStyle::StandardPixmap>(picture));
    QGuiApplication::setDesktopSettingsAware(aware);
    return icon;
}

} // namespace

// The build order matters. The designer exists before the commands, which hand it the pop-ups, and
// the commands come before the centre, whose corner button opens the option pop-up. The pages
// exist before connectObjectPages wires them, and the palette buttons before their pictures are
// set.
TfrmMain::TfrmMain(setup::MainSettings& settings, TFileChooser& files, QWidget* parent)
    : QMainWindow(parent), s_(settings), files_(files) {
    setObjectName(QStringLiteral("frmMain"));
    // The info file is opened first because the tool pictures read through it.
    InfoIni = std::make_unique<platform::IniFile>(
        platform::joinPath({s_.CDDir, QStringLiteral("InfoORX_Kor.ini")}));
    pictures_ = std::make_unique<TToolPictures>(InfoIni.get(), s_.CDDir, s_.BaseDir);
    setMinimumSize(kMinWindowWidth, kMinWindowHeight);

    CDDesigner = new TVLDesigner;
    CDDesigner->Model().SetDataSource(&dataSource_);
    CDDesigner->setObjectName(QStringLiteral("CDDesigner"));
    CDDesigner->SetAcceptFiles(true);
    // The designer's own temporary folder is kept before the settings overwrite it, as the
    // fallback below.
    const QString ownTempFolder = CDDesigner->TempFolder;
    ApplySettingsToDesigner(*CDDesigner, s_);
    // Label files never go to a folder the close would empty unchecked, nor to the working folder.
    if (!common::IsUsableDataFolder(s_.CDTempDir, s_.PersonalDir)) CDDesigner->TempFolder = ownTempFolder;
    // The designer starts in single-draw mode with no drawing tool, matching the palette, where
    // the selection tool is checked and the repeat button is up.
    CDDesigner->SingleDrawMode = true;
    CDDesigner->DrawObjectType = otNone;
    CDDesigner->SetDesignKind(3);
    CDDesigner->ForcedDesignKind = 3;
    CDDesigner->MultiLabel = true;
    CDDesigner->FileKind = 3;

    buildCommands();

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(buildLeftPanel());
    row->addWidget(buildCentre(), 1);
    column->addLayout(row, 1);
    column->addWidget(buildStatusStrip());
    setCentralWidget(central);

    connectDesigner();
    connectObjectPages();
    // The filter sees the designer's resize events, which place the label panel and centre the
    // sheet again.
    CDDesigner->installEventFilter(this);
    setToolbarPictures();
    setPalettePictures();

    // The timer is single-shot, so each start opens the handed-over files once, from the event
    // loop.
    handOverTimer_ = new QTimer(this);
    handOverTimer_->setSingleShot(true);
    connect(handOverTimer_, &QTimer::timeout, this, &TfrmMain::openHandedOverFiles);

    // The recent lists are loaded before the recent menu is rebuilt; fillPlace has already set mm4
    // to that menu.
    MRUDesign.Load();
    MRUTemplate.Load();
    rebuildRecentMenu();
    // The catalogue fills the paper box and the code list before the paper page is shown.
    FillSheetCatalogue();
    ShowSidePage(kPaperPage);

    // Whether the help file exists is read once here and reaches the command rules through
    // CommandFacts.
    helpFileInstalled_ =
        platform::fileExists(platform::joinPath({s_.CDHelpDir, QStringLiteral("Oravix_Help.chm")}));

    ShowNoDocumentState();
    // Palette clicks reach DrawToolSelected only from here on, once every part of the window
    // exists.
    ToolEventsEnabled = true;
    showCaption();
}

TfrmMain::~TfrmMain() {
    // The designer outlives the source it was handed.
    if (CDDesigner) CDDesigner->Model().SetDataSource(nullptr);
}

// The repeat button lives outside the map and the exclusive group, so it is answered first. An
// unknown tag gives nullptr.
QToolButton* TfrmMain::PaletteButton(int tag) const {
    if (tag == kRepeatToolTag) return btnMDraw;
    const auto it = paletteButtons_.find(tag);
    return it == paletteButtons_.end() ? nullptr : it->second;
}

// The title carries only the file's name, shortened by PreCutText. It has no bracketed part when
// no file is current.
QString TfrmMain::CaptionText() const {
    QString caption = QStringLiteral("Velmora Ora Vix");
    if (!s_.CurrentFileName.isEmpty())
        caption += QStringLiteral(" [") + common::PreCutText(QFileInfo(s_.CurrentFileName).fileName()) +
                   QLatin1Char(']');
    return caption;
}

void TfrmMain::showCaption() {
    setWindowTitle(CaptionText());
}

// ===== Commands, menus, toolbar and pop-ups, all from the command table.

void TfrmMain::buildCommands() {
    QStyle* st = style();
    // The first pass makes one action per command row. Rows that open submenus are skipped, since
    // fillPlace makes their menus where they are placed.
    for (const TCommandRow& row : CommandTable()) {
        if (row.Opens != TPlace::kNone) continue; // submenus are made where they are placed
        const QString name = QString::fromLatin1(row.Name);
        auto* action = new QAction(UiText(row.Caption).trimmed(), this);
        action->setObjectName(name);
        action->setIconVisibleInMenu(false);
        commands_.Add(name, action);
        // A row with a button name registers the same action under that second name, so a lookup
        // by either name reaches the one action.
        if (row.Button) commands_.Add(QString::fromLatin1(row.Button), action);
        if (row.Hint) {
            action->setToolTip(UiText(row.Hint));
            action->setIconText(UiText(row.Hint));
        }
        // A shortcut that combines to 0 means the row has none.
        if (row.Shortcut.toCombined() != 0) action->setShortcut(QKeySequence(row.Shortcut));
        if (row.StandardIcon >= 0) action->setIcon(BuiltInStandardIcon(*st, row.StandardIcon));
        action->setCheckable(row.Checkable);
        action->setChecked(row.Checked);
        if (row.Hidden) action->setVisible(false);
        // The handler is copied into the connection, so each action runs its own row's handler on
        // the window.
        if (row.Handler)
            connect(action, &QAction::triggered, this, [this, run = row.Handler] { run(*this); });
    }
    // An item that follows a command runs it and shows its enabled and checked state at all times.
    for (const TCommandRow& row : CommandTable()) {
        if (!row.Follows) continue;
        QAction* item = Command(QString::fromLatin1(row.Name));
        QAction* target = Command(QString::fromLatin1(row.Follows));
        // This second pass runs after every action exists, so Command finds both the item and its
        // target whatever their order in the table.
        auto follow = [item, target] {
            item->setEnabled(target->isEnabled());
            if (item->isCheckable()) item->setChecked(target->isChecked());
        };
        follow();
        // QAction::changed fires on enabled and checked changes, so the item keeps following. For
        // example, clicking a checkable item toggles it and triggers the target; the target's
        // changed signal then sets the item to the target's check.
        connect(target, &QAction::changed, item, follow);
        connect(item, &QAction::triggered, target, &QAction::trigger);
    }

    // The zoom menu must exist before the toolbar, whose zoom button is given it.
    buildZoomMenu();
    // The menu bar and the three pop-ups are filled from the table by place. The designer and
    // object pop-ups are then handed to the designer.
    fillPlace(menuBar(), TPlace::kMenuBar);
    ppOption = new QMenu(this);
    fillPlace(ppOption, TPlace::kOptionPopup);
    ppDesigner = new QMenu(this);
    fillPlace(ppDesigner, TPlace::kDesignerPopup);
    ppObject = new QMenu(this);
    fillPlace(ppObject, TPlace::kObjectPopup);
    CDDesigner->PopupDesigner = ppDesigner;
    CDDesigner->PopupObject = ppObject;
    buildToolbar();
    connectPopups();
}

// Adds each table row placed here, in table order. Places and SeparatorBefore are bit sets tested
// with In(place).
void TfrmMain::fillPlace(QWidget* container, TPlace place) {
    for (const TCommandRow& row : CommandTable()) {
        if (!(row.Places & In(place))) continue;
        if (row.SeparatorBefore & In(place)) {
            auto* separator = new QAction(container);
            separator->setSeparator(true);
            container->addAction(separator);
        }
        // A plain command adds the one action made in buildCommands, so the same QAction can
        // appear in several places.
        if (row.Opens == TPlace::kNone) {
            container->addAction(Command(QString::fromLatin1(row.Name)));
            continue;
        }
        // A submenu row makes a menu whose opener is registered under the row's name. The menu is
        // then filled recursively with the rows placed in the place it opens.
        auto* menu = new QMenu(UiText(row.Caption), container);
        QAction* opener = menu->menuAction();
        opener->setObjectName(QString::fromLatin1(row.Name));
        if (row.Hidden) opener->setVisible(false);
        commands_.Add(QString::fromLatin1(row.Name), opener);
        // The recent menu is kept in mm4 for rebuilding the list of recent files.
        if (row.Opens == TPlace::kRecentMenu) mm4 = menu;
        fillPlace(menu, row.Opens);
        container->addAction(opener);
    }
}

void TfrmMain::buildZoomMenu() {
    // The zoom presets, dropped down under the zoom button.
    ppZoom = new QMenu(this);
    // The action group makes the presets exclusive; 100% starts checked.
    auto* presets = new QActionGroup(this);
    for (const TZoomPreset& p : kZoomPresets) {
        QAction* a = ppZoom->addAction(QStringLiteral("%1%").arg(p.Zoom));
        a->setCheckable(true);
        a->setChecked(p.Zoom == 100);
        presets->addAction(a);
        zoomPresets_[p.Tag] = a;
        connect(a, &QAction::triggered, this, [this, tag = p.Tag] { ZoomToPreset(tag); });
    }
    // The separator and the current-zoom entry stay hidden until showZoom meets a zoom that is no
    // preset.
    zoomSeparator_ = ppZoom->addSeparator();
    currentZoom_ = ppZoom->addAction(QString());
    currentZoom_->setCheckable(true);
    zoomSeparator_->setVisible(false);
    currentZoom_->setVisible(false);
}

void TfrmMain::buildToolbar() {
    pnTop = addToolBar(QStringLiteral("pnTop"));
    pnTop->setObjectName(QStringLiteral("pnTop"));
    pnTop->setMovable(false);
    pnTop->setIconSize(QSize(24, 24));
    fillPlace(pnTop, TPlace::kToolbar);
    // The preset arrow drops the zoom menu down under itself.
    if (auto* zoom = qobject_cast<QToolButton*>(pnTop->widgetForAction(Command(QStringLiteral("btnZoom"))))) {
        zoom->setArrowType(Qt::DownArrow);
        zoom->setPopupMode(QToolButton::InstantPopup);
        zoom->setMenu(ppZoom);
    }
}

void TfrmMain::connectPopups() {
    connect(ppObject, &QMenu::aboutToShow, this, &TfrmMain::PrepareObjectPopup);
    ConnectImageMenu(*this);
}

void TfrmMain::setToolbarPictures() {
    for (const TCommandRow& row : CommandTable()) {
        // Each row with a picture key gets its icon from the tool pictures, which are asked with
        // the key and with the key plus "_G".
        if (!row.Picture) continue;
        const QString key = QString::fromLatin1(row.Picture);
        Command(QString::fromLatin1(row.Name))->setIcon(pictures_->Icon(key, key + QStringLiteral("_G")));
    }
}

void TfrmMain::setPalettePictures() {
    for (const TPaletteTool& t : kPaletteTools) {
        // Tools without a button are skipped.
        QToolButton* b = PaletteButton(t.Tag);
        if (b)
            b->setIcon(pictures_->Icon(QString::fromLatin1(t.Picture), QString::fromLatin1(t.GreyPicture)));
    }
}

// ===== Left panel.

QWidget* TfrmMain::buildPalette() {
    pnLTool = new QWidget;
    pnLTool->setObjectName(QStringLiteral("pnLTool"));
    pnLTool->setFixedWidth(kToolColumnWidth);
    commands_.Add(QStringLiteral("pnLTool"), pnLTool);
    auto* layout = new QVBoxLayout(pnLTool);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(1);
    palette_ = new QButtonGroup(this);
    // Exclusive, so only one drawing tool is checked at a time. The repeat button stays out of the
    // group so it toggles on its own.
    palette_->setExclusive(true);
    for (const TPaletteTool& t : kPaletteTools) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(t.Button));
        b->setToolTip(UiText(t.Hint).trimmed());
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(32, 32);
        commands_.Add(QStringLiteral("palette.") + QString::fromLatin1(t.Button), b);
        // The repeat button sits 8 pixels below the tools, switches continuous drawing and is
        // never entered in paletteButtons_.
        if (t.Tag == kRepeatToolTag) {
            layout->addSpacing(8);
            btnMDraw = b;
            connect(b, &QToolButton::clicked, this, &TfrmMain::ApplyContinuousDrawing);
        } else {
            palette_->addButton(b, t.Tag);
            paletteButtons_[t.Tag] = b;
            connect(b, &QToolButton::clicked, this, [this, tag = t.Tag] { DrawToolSelected(tag); });
        }
        layout->addWidget(b);
    }
    // The selection tool is checked at the start, matching the designer's otNone drawing type.
    paletteButtons_[kSelectToolTag]->setChecked(true);
    layout->addStretch(1);
    return pnLTool;
}

QWidget* TfrmMain::buildSheetPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pnSheetSelect"));
    commands_.Add(QStringLiteral("pnSheetSelect"), page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* paper = new QHBoxLayout;
    paper->addWidget(new QLabel(UiText("용지")));
    cmbSheetSelect = new QComboBox;
    cmbSheetSelect->setObjectName(QStringLiteral("cmbSheetSelect"));
    paper->addWidget(cmbSheetSelect, 1);
    layout->addLayout(paper);
    layout->addLayout(buildSheetCodeCaption());
    lstSheetCode = new QListWidget;
    lstSheetCode->setObjectName(QStringLiteral("lstSheetCode"));
    layout->addWidget(lstSheetCode, 1);
    chkSheet = new QCheckBox(UiText("가로용지"));
    chkSheet->setObjectName(QStringLiteral("chkSheet"));
    layout->addWidget(chkSheet);
    shtPre = new TVLPvSheet;
    shtPre->setObjectName(QStringLiteral("shtPre"));
    shtPre->setFixedHeight(223);
    shtPre->SetColor(platform::clWhite);
    layout->addWidget(shtPre);
    btnLNext = new QPushButton(UiText("적용"));
    btnLNext->setObjectName(QStringLiteral("btnLNext"));
    layout->addWidget(btnLNext);
    addSampleButtons(layout);

    // A new paper type lists its codes. An index outside paperTypes_, such as -1 when the box is
    // cleared, leaves the list empty.
    connect(cmbSheetSelect, &QComboBox::currentIndexChanged, this, [this](int index) {
        lstSheetCode->clear();
        if (index >= 0 && index < static_cast<int>(paperTypes_.size()))
            lstSheetCode->addItems(paperTypes_[static_cast<std::size_t>(index)].Codes);
    });
    // Picking a code loads its sheet into the preview. Empty text, and changes made while
    // SheetChanging is set, are ignored, so code changes made during a sheet restore do not reload
    // the preview.
    connect(lstSheetCode, &QListWidget::currentTextChanged, this, [this](const QString& code) {
        if (code.isEmpty() || SheetChanging) return;
        s_.CurrentSheetCode = code;
        LoadSheetDefinition(cmbSheetSelect->currentText(), code);
    });
    // A double-click on a code and the apply button run the same apply.
    connect(lstSheetCode, &QListWidget::itemDoubleClicked, this, [this] { ApplyChosenSheet(); });
    connect(btnLNext, &QPushButton::clicked, this, &TfrmMain::ApplyChosenSheet);
    // The landscape box only sets the menu command's check. In the other direction,
    // ApplyLandscapeChoice sets the box with its signals blocked, so the two cannot echo each
    // other.
    connect(chkSheet, &QCheckBox::toggled, this,
            [this](bool on) { Command(QStringLiteral("mmLandscape"))->setChecked(on); });
    return page;
}

QWidget* TfrmMain::buildLeftPanel() {
    pnLeft = new QWidget;
    pnLeft->setObjectName(QStringLiteral("pnLeft"));
    pnLeft->setFixedWidth(kLeftPanelWidth);
    auto* row = new QHBoxLayout(pnLeft);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    pnLMenu = new QWidget;
    pnLMenu->setObjectName(QStringLiteral("pnLMenu"));
    auto* menu = new QVBoxLayout(pnLMenu);
    menu->setContentsMargins(0, 0, 0, 0);
    menu->setSpacing(0);
    auto* pages = new QHBoxLayout;
    pages->setSpacing(0);
    pgLeft = new QStackedWidget;
    pgLeft->setObjectName(QStringLiteral("pgLeft"));
    arrangePage_ = new TArrangePage;
    commands_.Add(QStringLiteral("pnArrange"), arrangePage_);
    fontPage_ = new TFontPage;
    commands_.Add(QStringLiteral("pnFont"), fontPage_);
    // These stack indices are the ones ShowSidePage and the page buttons use.
    pgLeft->addWidget(buildSheetPage());      // 0 "용지선택"
    pgLeft->addWidget(arrangePage_);          // 1 "정렬/색"
    pgLeft->addWidget(fontPage_);             // 2 "글꼴"
    pgLeft->addWidget(buildLabelSheetPage()); // 3 "라벨용지"
    // The buttons are listed in display order, each with its page index, which also becomes its id
    // in the group.
    const std::pair<const char*, int> buttons[] = {
        {"글꼴", 2}, {"용지선택", 0}, {"정렬/색", 1}, {"라벨용지", 3}};
    auto* group = new QButtonGroup(this);
    for (const auto& [caption, index] : buttons) {
        auto* b = new QToolButton;
        b->setText(UiText(caption));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(b, index);
        pages->addWidget(b);
        // Buttons are found later by translated caption, the same key ShowSidePage uses.
        pageButtons_[UiText(caption)] = b;
        connect(b, &QToolButton::clicked, this, [this, index = index] {
            // The paper button also loads the selected code again, so the preview and status line
            // show it. The other buttons only switch the page.
            if (index == 0)
                PaperPageButtonClick();
            else
                pgLeft->setCurrentIndex(index);
        });
    }
    menu->addLayout(pages);
    menu->addWidget(pgLeft, 1);
    auto* positions = new QHBoxLayout;
    const char* positionNames[] = {"lblObjX", "lblObjY", "lblObjW", "lblObjH"};
    // Four readouts for the selection's position and size, filled by ShowPositionLabels.
    for (int i = 0; i < 4; ++i) {
        lblObj[i] = new QLabel;
        lblObj[i]->setObjectName(QString::fromLatin1(positionNames[i]));
        lblObj[i]->setMinimumWidth(40);
        positions->addWidget(lblObj[i]);
    }
    menu->addLayout(positions);

    row->addWidget(pnLMenu, 1);
    row->addWidget(buildPalette());
    return pnLeft;
}

QWidget* TfrmMain::buildCentre() {
    auto* main = new QWidget;
    main->setObjectName(QStringLiteral("pnMain"));
    auto* grid = new QGridLayout(main);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The designer goes into the grid with its two rulers, which are kept so they can be shown and
    // hidden.
    const designer::TRulerPair rulers =
        designer::PlaceWithRulers(*grid, *CDDesigner, QStringLiteral("rrTop"), QStringLiteral("rrLeft"));
    rrTop = rulers.Top;
    rrLeft = rulers.Left;
    buildLabelButtonPanel();
    // The corner button covers the square where the two rulers meet, is raised above them and
    // drops down the option pop-up.
    auto* corner = new QToolButton(main);
    corner->setObjectName(QStringLiteral("btnOption"));
    corner->setGeometry(0, 0, kTopRulerOffset, designer::kRulerThickness);
    corner->setPopupMode(QToolButton::InstantPopup);
    corner->setMenu(ppOption);
    corner->raise();
    return main;
}

QWidget* TfrmMain::buildStatusStrip() {
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnLabelInfo"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 2, 135 - kCursorInfoWidth, 2);
    lblSheetInfo = new QLabel;
    lblSheetInfo->setObjectName(QStringLiteral("lblSheetInfo"));
    lblCursorInfo = new QLabel;
    lblCursorInfo->setObjectName(QStringLiteral("lblCursorInfo"));
    lblCursorInfo->setFixedWidth(kCursorInfoWidth);
    lblCursorInfo->setAlignment(Qt::AlignCenter);
    row->addWidget(lblSheetInfo, 1);
    row->addWidget(lblCursorInfo);
    return strip;
}

// ===== The designer's events.

void TfrmMain::connectDesigner() {
    // The designer reports through function members, and each one is replaced here with a call
    // into the window.
    TVLDesigner& d = *CDDesigner;
    d.AfterDrawObjectTypeChange = [this](TVLDesigner&, TObjectType kind) { ShowToolOfKind(kind); };
    d.AfterSelectedChange = [this](TVLDesigner&, const std::vector<TDesignItem>&) {
        afterSelectionChanged();
    };
    // Undo steps and the clipboard are command facts, so each change reruns the enable rules. The
    // clipboard flag is only ever set, here.
    d.AfterUndoInfoChange = [this](TVLDesigner&, int steps) {
        undoSteps_ = steps;
        applyEnableRules();
    };
    d.ChangeClipboard = [this](TVLDesigner&) {
        clipboardFilled_ = true;
        applyEnableRules();
    };
    d.ChangeModified = [this](TVLDesigner&) { afterModifiedChanged(); };
    // The commands' shortcuts are the one way these keys act: an enabled command takes its key
    // before the surface sees it, and the surface leaves alone the key of a disabled one.
    d.OnKeyDown = [this](TVLDesigner&, int& key, Qt::KeyboardModifiers modifiers) {
        // The key is masked to the four command modifiers, so extra flags such as the keypad's do
        // not stop a match. A match sets the key to 0.
        if (IsCommandKey(QKeyCombination(modifiers & kCommandModifiers, static_cast<Qt::Key>(key)))) key = 0;
    };
    d.SetRulerPosition = [this](TVLDesigner&, long double x, long double y) {
        // The position arrives in millimetres and is kept so a unit change can show it again.
        cursorMm_ = {x, y};
        showCursorInfo();
    };
    d.OnDropFiles = [this](TVLDesigner&, const QString& fileName) { OpenDroppedFile(fileName); };
    // The sheet's names belong to the sheet the document's saved state and undo steps keep.
    d.LabelDesigns().SaveSheet = [this] {
        designer::TLabelDesigns::TSheetState state = CDDesigner->SheetState();
        state.Names = {names_.Code, names_.Description, names_.LabelName};
        return state;
    };
    d.LabelDesigns().RestoreSheet = [this](const designer::TLabelDesigns::TSheetState& state) {
        CDDesigner->RestoreSheetState(state);
        // The names are taken back only when all three were stored.
        if (state.Names.size() == 3) names_ = {state.Names[0], state.Names[1], state.Names[2]};
        SyncLabelPreview();
        showCaption();
        // SheetChanging is set while the sheet page follows the design, so the code list's change
        // handler loads nothing. Its previous value is restored after.
        const bool wasChanging = SheetChanging;
        SheetChanging = true;
        showSheetOfDesign();
        SheetChanging = wasChanging;
    };
}

void TfrmMain::clearPositionLabels() {
    for (QLabel* l : lblObj) l->clear();
}

// ===== States.

TCommandFacts TfrmMain::CommandFacts() const {
    // The facts the command rules read besides the state.
    return {.UndoSteps = undoSteps_ > 0,
            .Clipboard = clipboardFilled_,
            .Objects = CDDesigner->ObjectCount() > 0,
            .Modified = CDDesigner->Modified(),
            .HelpFile = helpFileInstalled_};
}

// applyState changes the state and applies its rules; applyEnableRules keeps the state and applies
// its rules with fresh facts.
void TfrmMain::applyState(TCommandState state) {
    state_ = state;
    ApplyCommandState(commands_, state_, CommandFacts());
}

void TfrmMain::applyEnableRules() {
    ApplyEnableRules(commands_, state_, CommandFacts());
}

void TfrmMain::ShowNoDocumentState() {
    applyState(TCommandState::kNoDesign);
}

void TfrmMain::ShowDocumentState() {
    applyState(TCommandState::kDesignOpen);
    // Of the arrange page only the clipboard picture works without a selection: it becomes a new
    // object.
    if (CDDesigner->Selection().empty()) showEmptyArrangePage();
    // A drawing tool left checked is swapped for the selection tool. With the repeat button down,
    // or the selection tool already checked, the palette is left as it is.
    if (!btnMDraw->isChecked() && !paletteButtons_[kSelectToolTag]->isChecked()) pressSelectionTool();
}

void TfrmMain::ShowObjectSelectedState() {
    applyState(TCommandState::kObjectsSelected);
    if (!btnMDraw->isChecked() && !paletteButtons_[kSelectToolTag]->isChecked()) pressSelectionTool();
}

void TfrmMain::ShowImageSelectedState() {
    applyState(TCommandState::kImageSelected);
    // An image selection presses the selection tool unless continuous drawing is on.
    if (!btnMDraw->isChecked()) pressSelectionTool();
}

void TfrmMain::pressSelectionTool() {
    // Only the button's check changes. The group's signals are blocked and setChecked emits no
    // clicked, so DrawToolSelected does not run and the designer's drawing type stays as it was.
    const QSignalBlocker block(palette_);
    paletteButtons_[kSelectToolTag]->setChecked(true);
}

// ===== Edit commands.

bool TfrmMain::IsCommandKey(QKeyCombination key) {
    // Every row's shortcut counts, whether or not its command is enabled or visible.
    for (const TCommandRow& row : CommandTable())
        if (row.Shortcut.toCombined() != 0 && row.Shortcut == key) return true;
    return false;
}

void TfrmMain::UndoLastStep() {
    // The edit commands all go through RunEditCommand with the designer.
    RunEditCommand(*CDDesigner, TEditCommand::kUndo);
}

void TfrmMain::CutSelection() {
    RunEditCommand(*CDDesigner, TEditCommand::kCut);
}

void TfrmMain::CopySelection() {
    RunEditCommand(*CDDesigner, TEditCommand::kCopy);
}

void TfrmMain::PasteClipboard() {
    RunEditCommand(*CDDesigner, TEditCommand::kPaste);
}

void TfrmMain::DeleteSelection() {
    RunEditCommand(*CDDesigner, TEditCommand::kDelete);
}

void TfrmMain::SelectAllObjects() {
    RunEditCommand(*CDDesigner, TEditCommand::kSelectAll);
}

// ===== Help.

void TfrmMain::OpenHelp() {
    const QString help = platform::joinPath({s_.CDHelpDir, QStringLiteral("Oravix_Help.chm")});
    // A missing file is named in the message with native separators. A file that exists but cannot
    // be opened gets a message of its own.
    if (!QFileInfo(help).isFile()) {
        ::ShowInfo(this, UiText("도움말 파일이 없습니다.\n%1").arg(QDir::toNativeSeparators(help)));
        return;
    }
    if (!platform::launcher().openDocument(help))
        ::ShowInfo(this, UiText("도움말을 열 수 없습니다. 도움말 파일을 여는 프로그램이 설치되어 있는지 "
                                "확인해 주십시오.\n%1")
                             .arg(QDir::toNativeSeparators(help)));
}

void TfrmMain::OpenHomePage() {
    // The address comes from a message text and must pass as a web address before it is opened.
    const QString address = MsgText(30034);
    if (!WebPageAddress(address)) {
        ::ShowInfo(this, UnopenedAddressText(address));
        return;
    }
    OpenWebAddressOrSay(this, address);
}

void TfrmMain::ShowAbout() {
    ShowAboutWindow(this);
}

void TfrmMain::ShowRemoteHelp() {
    app::ShowRemoteHelp(this);
}

QString TfrmMain::StringTableText(const QString& key) const {
    // A single space is the fallback both when no info file is open and when the key is missing.
    return InfoIni ? InfoIni->readString(QStringLiteral("STRINGTABLE"), key, QStringLiteral(" "))
                   : QStringLiteral(" ");
}

void TfrmMain::ShowNews() {
    app::ShowInformWindow(this, s_, MsgText(30035), {485, 365}, StringTableText(QStringLiteral("68")), false);
}

void TfrmMain::ShowAllCutLines() {
    // Click mode is set in the shared settings before the window opens.
    s_.InformClickMode = true;
    app::ShowInformWindow(this, s_, MsgText(30036), {780, 730}, StringTableText(QStringLiteral("168")), true);
}

void TfrmMain::ShowQuestionSearch() {
    app::ShowQuestionSearch(this);
}

void TfrmMain::ShowMazeMaker() {
    app::ShowMazeMaker(this, files_);
}

// ===== Tools.

void TfrmMain::DrawToolSelected(int tag) {
    // Ignored while ToolEventsEnabled is off.
    if (!ToolEventsEnabled) return;
    // Clicking a tool checks it first. The state call then presses the selection tool, which
    // unchecks the clicked tool in the exclusive group, so the clicked tool is checked again
    // further down.
    if (tag == kClipArtToolTag || tag == kImageToolTag)
        ShowImageSelectedState();
    else
        ShowObjectSelectedState();
    // A drawing tool with nothing selected keeps the selection's commands off.
    if (CDDesigner->Selection().empty()) ShowDocumentState();
    const int page = PageOfTool(tag);
    // The tool's side page opens unless it is already shown or the panel is pinned. A PageOfTool
    // value below 0 means the tool has no page.
    if (page >= 0 && sidePanelPage_ != page && !cbFix->isChecked()) ShowSidePage(page);

    TObjectType kind = KindOfTool(tag);
    if (tag == kClipArtToolTag) {
        // A nonzero message refuses the clip-art tool: the message shows, the selection tool is
        // pressed and the designer's drawing type stays as it was.
        const int message = ClipArtToolMessage(s_.ClipArtDirGubun, platform::folderExists(s_.ClipArtPath));
        if (message != 0) {
            ShowMsg(message, platform::MB_ICONINFORMATION);
            pressSelectionTool();
            return;
        }
    }
    // The button is re-checked with the group's signals blocked; the repeat button is never
    // checked from here.
    if (QToolButton* b = PaletteButton(tag); b && tag != kRepeatToolTag) {
        const QSignalBlocker block(palette_);
        b->setChecked(true);
    }
    CDDesigner->DrawObjectType = kind;
}

void TfrmMain::ApplyContinuousDrawing() {
    // Repeat down means continuous drawing, so single-draw mode is set to its opposite.
    CDDesigner->SingleDrawMode = !btnMDraw->isChecked();
}

void TfrmMain::ShowToolOfKind(TObjectType kind) {
    // Called when the designer changes its drawing type. Tag 0 means no palette tool, so the
    // palette stays as it is.
    const int tag = ToolOfKind(kind);
    if (tag == 0) return;
    // ToolEventsEnabled is off while the button is checked, so DrawToolSelected cannot hand the
    // type back to the designer.
    ToolEventsEnabled = false;
    if (QToolButton* b = PaletteButton(tag)) {
        const QSignalBlocker block(palette_);
        b->setChecked(true);
    }
    ToolEventsEnabled = true;
}

// ===== Zoom and rulers.

void TfrmMain::reapplySheet() {
    TVLSheet& sheet = CDDesigner->Sheet();
    // A hidden sheet is left in place.
    if (!sheet.Visible()) return;
    // Centred again in the client area as it is now; the objects follow the label.
    sheet.SetWidth(sheet.Width());
    sheet.SetHeight(sheet.Height());
    CDDesigner->ApplySheetOffset();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Every designer resize places the label panel, but the sheet is centred again only outside a
    // sheet change. The base filter's result is returned, so the event still goes on to the
    // designer.
    if (watched == CDDesigner && event->type() == QEvent::Resize) placeLabelPanel();
    if (watched == CDDesigner && event->type() == QEvent::Resize && !SheetChanging) reapplySheet();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::showZoom(int zoom) {
    CDDesigner->SetZoom(zoom);
    reapplySheet();
    // Tag 0 means the zoom is no preset: all presets are unchecked and the extra entry shows and
    // checks the zoom, for example "137%" for a zoom of 137. A preset zoom hides the extra entry.
    const int tag = ZoomPresetTag(zoom);
    for (auto& [t, a] : zoomPresets_) a->setChecked(t == tag);
    zoomSeparator_->setVisible(tag == 0);
    currentZoom_->setVisible(tag == 0);
    currentZoom_->setChecked(tag == 0);
    currentZoom_->setText(QStringLiteral("%1%").arg(zoom));
}

void TfrmMain::ZoomOut() {
    showZoom(ZoomedOut(CDDesigner->Zoom()));
}
void TfrmMain::ZoomIn() {
    showZoom(ZoomedIn(CDDesigner->Zoom()));
}
void TfrmMain::ZoomToActualSize() {
    showZoom(100);
}

void TfrmMain::ZoomToPreset(int tag) {
    // An unknown tag changes nothing.
    for (const TZoomPreset& p : kZoomPresets)
        if (p.Tag == tag) showZoom(p.Zoom);
}

void TfrmMain::ShowRulersAsTicked() {
    // The designer's ruler flag and both ruler widgets follow the command's check.
    const bool on = Command(QStringLiteral("mmRuler"))->isChecked();
    CDDesigner->SetShowRuler(on);
    rrTop->setVisible(on);
    rrLeft->setVisible(on);
}

void TfrmMain::ChooseRulerUnit(TRulerUnit unit) {
    // The chosen unit's command is checked and the other unchecked before the designer takes the
    // unit.
    Command(QStringLiteral("pmMM"))->setChecked(unit == ruMM);
    Command(QStringLiteral("pmInch"))->setChecked(unit == ruInch);
    CDDesigner->SetRulerUnit(unit);
    // The status line speaks the rulers' unit.
    if (!lblSheetInfo->text().isEmpty()) showSheetInfo(shtPre->SheetInfo());
    // Only readouts that already show text are rewritten, so an empty status line stays empty.
    if (!lblCursorInfo->text().isEmpty()) showCursorInfo();
}

void TfrmMain::showSheetInfo(const TVLSheetInfo& sheet) {
    // No wider than the screen: a line of a design's names that long would widen the window past it.
    const int room = screen() ? screen()->availableGeometry().width() : 4096;
    lblSheetInfo->setText(common::FittedText(sheet::SheetInfoLineIn(sheet, CDDesigner->RulerUnit() == ruInch),
                                             lblSheetInfo->fontMetrics(), room));
}

void TfrmMain::showLoadedSheetInfo(const TVLSheetInfo& sheet, const QString& paperType) {
    // A loaded sheet brings the unit of its paper.
    ChooseRulerUnit(sheet::PaperTypeInInches(paperType) ? ruInch : ruMM);
    showSheetInfo(sheet);
}

void TfrmMain::showCursorInfo() {
    // The stored millimetres are divided by 25.4 for inches, so 50.8 mm shows as "2.00".
    const long double scale = CDDesigner->RulerUnit() == ruInch ? 25.4L : 1.0L;
    // Two decimals with thousands separators.
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    // A fixed locale with no number options keeps group separators, so 1234.5 shows as "1,234.50"
    // whatever the system locale.
    locale.setNumberOptions({});
    lblCursorInfo->setText(QStringLiteral("X: %1  Y: %2")
                               .arg(locale.toString(static_cast<double>(cursorMm_.first / scale), 'f', 2),
                                    locale.toString(static_cast<double>(cursorMm_.second / scale), 'f', 2)));
}

void TfrmMain::ToggleLeftMenuPanel() {
    // A hidden menu part is shown and a shown one hidden. While hidden, the panel shrinks to the
    // palette column, and the toolbar command's check follows.
    const bool show = pnLMenu->isHidden();
    pnLMenu->setVisible(show);
    pnLeft->setFixedWidth(show ? kLeftPanelWidth : kToolColumnWidth);
    Command(QStringLiteral("mmToolbar"))->setChecked(show);
}

void TfrmMain::ShowSidePage(int code) {
    // The code is stored even when it matches no page; then neither the stack nor the buttons
    // change.
    sidePanelPage_ = code;
    // Page code, page of the left panel and its button.
    const std::tuple<int, int, const char*> pages[] = {{kFontPage, 2, "글꼴"},
                                                       {kArrangePage, 1, "정렬/색"},
                                                       {kPaperPage, 0, "용지선택"},
                                                       {kLabelSheetPage, 3, "라벨용지"}};
    for (const auto& [page, index, button] : pages)
        if (page == code) {
            pgLeft->setCurrentIndex(index);
            pageButtons_[UiText(button)]->setChecked(true);
        }
}

// ===== Sheets.

void TfrmMain::ShowPaperPage() {
    ShowSidePage(kPaperPage);
    // The landscape box takes the designer's orientation before the selected code is loaded again.
    chkSheet->setChecked(CDDesigner->Landscape != 0);
    reloadSelectedSheetCode();
}

void TfrmMain::PaperPageButtonClick() {
    // Switches the stack directly, so sidePanelPage_ keeps the page code it had.
    pgLeft->setCurrentIndex(0);
    reloadSelectedSheetCode();
}

void TfrmMain::reloadSelectedSheetCode() {
    const QListWidgetItem* item = lstSheetCode->currentItem();
    // A missing or empty current code leaves the settings and the preview alone.
    if (item == nullptr || item->text().isEmpty()) return;
    s_.CurrentSheetCode = item->text();
    LoadSheetDefinition(cmbSheetSelect->currentText(), item->text());
}

void TfrmMain::FillSheetCatalogue() {
    const platform::IniFile catalogue(platform::joinPath({s_.CDDir, QStringLiteral("CDCode.ini")}));
    paperTypes_ = sheet::ReadSheetPaperTypes(catalogue);
    // Signals are blocked while the box is filled, so the code list is filled here with the first
    // type's codes rather than by the index handler.
    const QSignalBlocker block(cmbSheetSelect);
    cmbSheetSelect->clear();
    for (const sheet::SheetPaperType& t : paperTypes_) cmbSheetSelect->addItem(t.Name);
    lstSheetCode->clear();
    if (!paperTypes_.empty()) {
        cmbSheetSelect->setCurrentIndex(0);
        lstSheetCode->addItems(paperTypes_.front().Codes);
    }
}

bool TfrmMain::LoadSheetDefinition(const QString& paperType, const QString& code) {
    TVLSheetInfo sheet = shtPre->SheetInfo();
    // The loader fills a copy of the preview's current info, so a failed load leaves the preview
    // and the status line untouched.
    if (!::LoadSheetDefinition(platform::joinPath({s_.CDDir, QStringLiteral("CDCode.ini")}), code, sheet,
                               s_.CDImageDir))
        return false;
    shtPre->ResetSheet();
    shtPre->SetSheetInfo(sheet);
    showLoadedSheetInfo(sheet, paperType);
    return true;
}

void TfrmMain::ApplySheetToDesigner() {
    TVLSheetInfo sheet = shtPre->SheetInfo();
    // A sheet with mixed labels (MixedLabelCnt above 0) offers no landscape choice: the box is
    // disabled and the menu command hidden.
    const bool mixed = sheet.MixedLabelCnt > 0;
    chkSheet->setEnabled(!mixed);
    Command(QStringLiteral("mmLandscape"))->setVisible(!mixed);
    CDDesigner->SetSheetInfo(sheet);
    // The code comes from the settings, the other two names from the sheet. SaveSheet stores these
    // names with the sheet state.
    names_ = {s_.CurrentSheetCode, sheet.LabelDescription, sheet.LabelName};
    // Orientation 1 is used only when the box is checked and the sheet is not mixed; otherwise 0.
    ShowSheetLabel(*CDDesigner, chkSheet->isChecked() && !mixed ? 1 : 0);
    CDDesigner->ApplySheetOffset();
    Command(QStringLiteral("mmLandscape"))->setChecked(CDDesigner->Landscape != 0);
}

void TfrmMain::ApplyChosenSheet() {
    if (s_.CurrentSheetCode.isEmpty() || lstSheetCode->currentItem() == nullptr) return;
    // Whether a design was open before decides the modified flag and the undo clearing below.
    const bool hadDesign = state_ != TCommandState::kNoDesign;
    if (!prepareSheetApply()) return;
    const int labelBefore = CDDesigner->CurrentLabel();
    // If changeSheet reports no change, nothing after it runs.
    const bool changed = changeSheet([this] {
        SheetChanging = true;
        setPalettePictures();
        ApplySheetToDesigner();
    });
    if (!changed) return;
    // Another sheet under an open design is a change the document shows; a new design on its first
    // sheet holds nothing to save yet.
    CDDesigner->SetModified(hadDesign);
    // The first sheet of a new design is no step to take back.
    if (!hadDesign) CDDesigner->LabelDesigns().ClearUndo();
    s_.SheetLoaded = true;
    if (CDDesigner->ObjectCount() > 0) ShowObjectSelectedState();
    ShowDocumentState();
    // After the apply, the label sheet page is shown.
    ShowSidePage(kLabelSheetPage);
    // The design on another sheet is a new one: the next save asks for its name, so the file it came
    // from is never written over with the other sheet unasked.
    s_.CurrentFileName = s_.DesignDir + MsgText(30026);
    showCaption();
    // The label that was current before the change is passed on.
    finishSheetApply(labelBefore);
    // SheetChanging, set inside the lambda, is cleared only once everything above has run, so
    // resize and code-list events during the apply neither recentre nor reload.
    SheetChanging = false;
}

void TfrmMain::ApplyLandscapeChoice() {
    // The menu command is the source. The box is set with its signals blocked, so its toggled
    // handler does not set the command back.
    const bool landscape = Command(QStringLiteral("mmLandscape"))->isChecked();
    {
        const QSignalBlocker block(chkSheet);
        chkSheet->setChecked(landscape);
    }
    // With no design open, only the controls change.
    if (state_ == TCommandState::kNoDesign) return;
    ShowSheetLabel(*CDDesigner, landscape ? 1 : 0);
    CDDesigner->ApplySheetOffset();
    CDDesigner->SetModified(true);
    SyncLabelPreview();
}

// ===== Show, resize and close.

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events can come more than once, but FormShow runs only on the first.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TfrmMain::FormShow() {
    clearPositionLabels();
    Command(QStringLiteral("mmLandscape"))->setChecked(CDDesigner->Landscape != 0);
    Command(QStringLiteral("pmMM"))->setChecked(CDDesigner->RulerUnit() == ruMM);
    Command(QStringLiteral("pmInch"))->setChecked(CDDesigner->RulerUnit() == ruInch);
    if (OpenOnShow) {
        OpenOnShow = false;
        const QString path = s_.CurrentFileName;
        // The file name is cleared before opening, so a failed open leaves no current file. A
        // design that opens ends the start here.
        s_.CurrentFileName.clear();
        OpenDesignFile(path);
        if (state_ != TCommandState::kNoDesign) return;
    }
    if (!s_.DefaultSheetCode.isEmpty()) {
        // Setting the paper type fires the box's index handler, which refills the code list, so
        // the default code is then searched among that type's codes.
        const int type = cmbSheetSelect->findText(s_.DefaultSheetComp);
        if (type >= 0) cmbSheetSelect->setCurrentIndex(type);
        const QList<QListWidgetItem*> found = lstSheetCode->findItems(s_.DefaultSheetCode, Qt::MatchExactly);
        if (!found.isEmpty()) {
            lstSheetCode->setCurrentItem(found.front());
            // A default code that is found is applied as if the user had chosen it.
            ApplyChosenSheet();
            return;
        }
    }
    // When no default sheet is found, the window stays without a design.
    resetToNoDesign();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Once closing_ is set, a later close event is accepted without asking again.
    if (!closing_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    closing_ = true;
    // Both lists live in one settings file: a failure is told once. A settings file that could not
    // be read is never written and was named at the start: no cause, no second box.
    QString designs, templates;
    const bool saved = MRUDesign.Save(&designs);
    // If the design list saves but the template list fails with a reason, the template reason is
    // shown. If both fail, the design reason is shown, and failures that give no reason text show
    // nothing.
    if ((!MRUTemplate.Save(&templates) || !saved) && !(designs.isEmpty() && templates.isEmpty()))
        ShowInfo(this, UiText("최근 작업 파일 목록을 저장하지 못했습니다.\n%1")
                           .arg(designs.isEmpty() ? templates : designs));
    event->accept();
    // The owner's callback runs only after the event is accepted.
    if (OnClosing) OnClosing();
}

} // namespace app
