// The main window's layout: menus, toolbar, left panel with the palette and the sheet selection,
// rulers, design surface and status strip, and the designer's events.
#include "app/mainwindow.h"

#include "app/palette.h"
#include "app/previewwindow.h"
#include "app/splash.h"
#include "app/texts.h"
#include "app/zoom.h"
#include "common/datafolders.h"
#include "common/msgtext.h"
#include "designer/designer.h"
#include "designer/pvsheet.h"
#include "designer/ruler.h"
#include "designer/rulerticks.h"
#include "designer/sheetloader.h"
#include "objects/image.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "setup/designersettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace app {
namespace {

constexpr int MinWindowWidth = 875;
constexpr int MinWindowHeight = 715;
constexpr int LeftPanelWidth = 232;
constexpr int ToolColumnWidth = 36;
constexpr int CursorInfoWidth = 120;
constexpr int RulerThickness = 20;

QString U(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TfrmMain::TfrmMain(MainSettings& settings, TFileChooser& files, QWidget* parent)
    : QMainWindow(parent), s_(settings), files_(files) {
    setObjectName(QStringLiteral("frmMain"));
    InfoIni = std::make_unique<platform::IniFile>(
        platform::joinPath({s_.CDDir, QStringLiteral("InfoORX_Kor.ini")}));
    pictures_ = std::make_unique<TToolPictures>(InfoIni.get(), s_.CDDir, s_.BaseDir);
    setMinimumSize(MinWindowWidth, MinWindowHeight);

    CDDesigner = new TVLDesigner;
    CDDesigner->setObjectName(QStringLiteral("CDDesigner"));
    CDDesigner->SetAcceptFiles(true);
    const QString ownTempFolder = CDDesigner->TempFolder;
    ApplySettingsToDesigner(*CDDesigner, s_);
    // Label files never go to a folder the close would empty unchecked, nor to the working folder.
    if (!IsUsableDataFolder(s_.CDTempDir, s_.PersonalDir)) CDDesigner->TempFolder = ownTempFolder;
    CDDesigner->SingleDrawMode = true;
    CDDesigner->DrawObjectType = otNone;
    CDDesigner->SetDesignKind(3);
    CDDesigner->ForcedDesignKind = 3;
    CDDesigner->MultiLabel = true;
    CDDesigner->FileKind = 3;

    buildActions();
    buildMenus();
    buildToolbar();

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
    CDDesigner->installEventFilter(this);
    setToolbarPictures();
    setPalettePictures();

    MRUDesign.Load();
    MRUTemplate.Load();
    rebuildRecentMenu();
    FillSheetCatalogue();
    ShowSidePage(PaperPage);

    // The memo tool has no button; the help command needs its file.
    const bool help =
        platform::fileExists(platform::joinPath({s_.CDHelpDir, QStringLiteral("Oravix_Help.chm")}));
    commands_.Action(QStringLiteral("mmHelp"))->setEnabled(help);
    commands_.Action(QStringLiteral("btnHelp"))->setEnabled(help);

    ShowNoDocumentState();
    ToolEventsEnabled = true;
    showCaption();
}

TfrmMain::~TfrmMain() = default;

QToolButton* TfrmMain::PaletteButton(int tag) const {
    if (tag == RepeatToolTag) return btnMDraw;
    const auto it = paletteButtons_.find(tag);
    return it == paletteButtons_.end() ? nullptr : it->second;
}

QString TfrmMain::CaptionText() const {
    QString caption = QStringLiteral("Velmora Ora Vix");
    if (!s_.CurrentFileName.isEmpty())
        caption += QStringLiteral(" [") + QFileInfo(s_.CurrentFileName).fileName() + QLatin1Char(']');
    return caption;
}

void TfrmMain::showCaption() {
    setWindowTitle(CaptionText());
}

// ===== Actions and menus.

QAction* TfrmMain::addCommand(const QString& name, const QString& caption, void (TfrmMain::*slot)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    commands_.Add(name, action);
    if (slot) connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return action;
}

void TfrmMain::buildActions() {
    // File.
    addCommand(QStringLiteral("mmNew"), U("새로 만들기(&N)"), &TfrmMain::btnNewClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addCommand(QStringLiteral("mmOpen"), U("열기(&O)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(Command(QStringLiteral("mmOpen")), &QAction::triggered, this, [this] { btnOpenClick(); });
    addCommand(QStringLiteral("mmClose"), U("닫기(&C)"));
    connect(Command(QStringLiteral("mmClose")), &QAction::triggered, this, [this] { mm5Click(); });
    addCommand(QStringLiteral("mmSave"), U("저장(&S)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(Command(QStringLiteral("mmSave")), &QAction::triggered, this, [this] { FileSave(); });
    addCommand(QStringLiteral("mmSaveAs"), U("다른 이름으로 저장(&A)..."));
    connect(Command(QStringLiteral("mmSaveAs")), &QAction::triggered, this, [this] { FileSaveAs(); });
    connect(addCommand(QStringLiteral("mmClipOpen"), U("클립파일 열기")), &QAction::triggered, this,
            [this] { mm8Click(); });
    connect(addCommand(QStringLiteral("mmClipSave"), U("클립파일 저장")), &QAction::triggered, this,
            [this] { mm9Click(); });
    QAction* landscape = addCommand(QStringLiteral("mmLandscape"), U("가로용지"), &TfrmMain::mm10Click);
    landscape->setCheckable(true);
    addCommand(QStringLiteral("mmSheetChange"), U("용지변경"), nullptr);
    connect(Command(QStringLiteral("mmSheetChange")), &QAction::triggered, this,
            [this] { ShowSidePage(PaperPage); });
    addCommand(QStringLiteral("mmWizard"), U("마법사"))->setVisible(false);
    addCommand(QStringLiteral("mmPreview"), U("인쇄 미리보기(&V)"));
    connect(Command(QStringLiteral("mmPreview")), &QAction::triggered, this,
            [this] { btnPreviewClick(nullptr); });
    addCommand(QStringLiteral("mmPrint"), U("인쇄(&P)..."))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(Command(QStringLiteral("mmPrint")), &QAction::triggered, this,
            [this] { btnPreviewClick(nullptr); });
    addCommand(QStringLiteral("mmOptions"), U("환경설정"));
    addCommand(QStringLiteral("mmExit"), U("끝내기(&X)"))->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    connect(Command(QStringLiteral("mmExit")), &QAction::triggered, this, &QWidget::close);

    // Edit: the designer's own commands; paste, delete, undo and select all wait while a text is
    // edited in place.
    auto edit = [this](const char* name, const char* caption, std::function<void(TVLDesigner&)> run,
                       bool whileEditing) {
        QAction* a = addCommand(QString::fromLatin1(name), U(caption));
        connect(a, &QAction::triggered, this, [this, run, whileEditing] {
            if (!whileEditing && CDDesigner->Editing) return;
            run(*CDDesigner);
        });
    };
    edit(
        "mmUndo", "취소(&U)", [](TVLDesigner& d) { d.Undo(); }, false);
    edit(
        "mmCut", "잘라내기(&T)", [](TVLDesigner& d) { d.CutSelection(); }, true);
    edit(
        "mmCopy", "복사(&C)", [](TVLDesigner& d) { d.CopySelection(); }, true);
    edit(
        "mmPaste", "붙여넣기(&P)", [](TVLDesigner& d) { d.PasteObjects(true); }, false);
    edit(
        "mmDelete", "지우기(&D)", [](TVLDesigner& d) { d.DeleteSelection(); }, false);
    edit(
        "mmSelectAll", "전체선택", [](TVLDesigner& d) { d.SelectAll(); }, false);
    addCommand(QStringLiteral("mmProperties"), U("등록정보(&G)"));

    // View.
    QAction* toolbar = addCommand(QStringLiteral("mmToolbar"), U("도구 모음"), &TfrmMain::mm78Click);
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    QAction* ruler = addCommand(QStringLiteral("mmRuler"), U("눈금자(&R)"), &TfrmMain::mm30Click);
    ruler->setCheckable(true);
    ruler->setChecked(true);
    addCommand(QStringLiteral("mmZoomOut"), U("축소하기(-30%)(&3)"), &TfrmMain::mm33Click);
    addCommand(QStringLiteral("mmZoomIn"), U("확대하기(+30%)(&0)"), &TfrmMain::mm34Click);
    addCommand(QStringLiteral("mmZoomReal"), U("실제크기(100%)(&1)"), &TfrmMain::mm35Click);

    // Insert: the drawing tools, the hidden custom string and disc layout included.
    for (const TPaletteTool& t : PaletteTools) {
        if (t.Tag == SelectToolTag || t.Tag == RepeatToolTag) continue;
        QAction* a = addCommand(QStringLiteral("insert.%1").arg(t.Tag), U(t.Hint).trimmed());
        connect(a, &QAction::triggered, this, [this, tag = t.Tag] { DrawToolSelected(tag); });
    }
    for (const THiddenTool& t : HiddenTools) {
        if (t.Tag == 76) continue; // the memo has neither button nor menu item
        QAction* a = addCommand(QStringLiteral("insert.%1").arg(t.Tag), U(t.Caption));
        connect(a, &QAction::triggered, this, [this, tag = t.Tag] { DrawToolSelected(tag); });
        if (t.Tag == 74 || t.Tag == 38) a->setVisible(false);
    }

    // Image (the picture commands come with the image editor).
    const std::pair<const char*, const char*> images[] = {
        {"image.edit", "이미지 편집(&E)..."},
        {"image.toFile", "이미지 파일로 저장(&S)..."},
        {"image.hflip", "수평 뒤집기(&Horizontal Flip)"},
        {"image.vflip", "수직 뒤집기(&Vertical Flip)"},
        {"image.rotate", "회전(&Rotate)"},
        {"image.shear", "기울이기(She&ar)..."},
        {"image.resize", "크기(Resi&ze)"},
        {"image.autotrim", "여백 잘라내기(Auto &Trim)..."},
        {"image.color", "색상보정(&C)"},
        {"image.filter1", "필터 &1(Image Processing)"},
        {"image.filter2", "필터 &2(Special Filter)"},
    };
    for (const auto& [name, caption] : images) addCommand(QString::fromLatin1(name), U(caption));
    Command(QStringLiteral("image.autotrim"))->setVisible(false);

    // Help.
    addCommand(QStringLiteral("mmHelp"), U("도움말 항목"));
    connect(Command(QStringLiteral("mmHelp")), &QAction::triggered, this, [this] {
        platform::launcher().openDocument(
            platform::joinPath({s_.CDHelpDir, QStringLiteral("Oravix_Help.chm")}));
    });
    addCommand(QStringLiteral("mmHome"), U("Velmora 홈페이지"));
    connect(Command(QStringLiteral("mmHome")), &QAction::triggered, this, [] {
        const QString address = MsgText(30034);
        if (address.startsWith(QLatin1String("https://")) || address.startsWith(QLatin1String("http://")))
            platform::launcher().openDocument(address);
    });
    addCommand(QStringLiteral("mmAbout"), U("Velmora Ora Vix 정보"));
    connect(Command(QStringLiteral("mmAbout")), &QAction::triggered, this, [this] { ShowAboutWindow(this); });

    // Toolbar buttons: actions of their own, so the states can set them apart from the menus.
    const std::pair<const char*, const char*> buttons[] = {
        {"btnNew", "새로 만들기"},
        {"btnOpen", "열기"},
        {"btnSave", "저장"},
        {"btnPrint", "인쇄"},
        {"btnPreview", "인쇄 미리보기"},
        {"btnCancel", "취소"},
        {"btnLock", "개체잠금"},
        {"btnZoomMinus", "축소하기"},
        {"btnZoomPlus", "확대하기"},
        {"btnZoomReal", "실제 크기"},
        {"btnZoom", "배율"},
        {"btnImageEdit", "이미지 편집"},
        {"btnEnvironment", "환경설정"},
        {"btnHelp", "도움말"},
    };
    for (const auto& [name, hint] : buttons) {
        QAction* a = addCommand(QString::fromLatin1(name), U(hint));
        a->setToolTip(U(hint));
    }
    auto same = [this](const char* button, const char* command) {
        connect(Command(QString::fromLatin1(button)), &QAction::triggered,
                Command(QString::fromLatin1(command)), &QAction::trigger);
    };
    same("btnNew", "mmNew");
    same("btnOpen", "mmOpen");
    same("btnSave", "mmSave");
    same("btnCancel", "mmUndo");
    same("btnZoomMinus", "mmZoomOut");
    same("btnZoomPlus", "mmZoomIn");
    same("btnZoomReal", "mmZoomReal");
    same("btnHelp", "mmHelp");
    same("btnEnvironment", "mmOptions");
    connect(Command(QStringLiteral("btnPrint")), &QAction::triggered, this,
            [this] { btnPreviewClick(Command(QStringLiteral("btnPrint"))); });
    connect(Command(QStringLiteral("btnPreview")), &QAction::triggered, this,
            [this] { btnPreviewClick(Command(QStringLiteral("btnPreview"))); });
    connect(Command(QStringLiteral("btnLock")), &QAction::triggered, this, [this] {
        const std::vector<TVLGraphic*> selected = CDDesigner->SelectedObjects();
        if (selected.empty()) return;
        CDDesigner->SetSelectionLocked(!selected.front()->Locked);
    });
}

void TfrmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(U("파일(&F)"));
    file->addAction(Command(QStringLiteral("mmNew")));
    file->addAction(Command(QStringLiteral("mmOpen")));
    mm4 = file->addMenu(U("최근 작업 파일"));
    mm4->menuAction()->setObjectName(QStringLiteral("mmRecent"));
    commands_.Add(QStringLiteral("mmRecent"), mm4->menuAction());
    file->addAction(Command(QStringLiteral("mmClose")));
    file->addSeparator();
    file->addAction(Command(QStringLiteral("mmSave")));
    file->addAction(Command(QStringLiteral("mmSaveAs")));
    file->addSeparator();
    file->addAction(Command(QStringLiteral("mmClipOpen")));
    file->addAction(Command(QStringLiteral("mmClipSave")));
    file->addSeparator();
    file->addAction(Command(QStringLiteral("mmLandscape")));
    file->addAction(Command(QStringLiteral("mmSheetChange")));
    file->addAction(Command(QStringLiteral("mmWizard")));
    file->addSeparator();
    file->addAction(Command(QStringLiteral("mmPreview")));
    file->addAction(Command(QStringLiteral("mmPrint")));
    file->addSeparator();
    file->addAction(Command(QStringLiteral("mmOptions")));
    file->addSeparator();
    file->addAction(Command(QStringLiteral("mmExit")));

    QMenu* edit = bar->addMenu(U("편집(&E)"));
    for (const char* name :
         {"mmUndo", "mmCut", "mmCopy", "mmPaste", "mmDelete", "mmSelectAll", "mmProperties"})
        edit->addAction(Command(QString::fromLatin1(name)));

    QMenu* view = bar->addMenu(U("보기(&V)"));
    for (const char* name : {"mmToolbar", "mmRuler", "mmZoomOut", "mmZoomIn", "mmZoomReal"})
        view->addAction(Command(QString::fromLatin1(name)));

    QMenu* insert = bar->addMenu(U("삽입(&I)"));
    for (const QString& name : commands_.Names(QStringLiteral("insert."))) insert->addAction(Command(name));

    QMenu* image = bar->addMenu(U("이미지(&M)"));
    for (const char* name :
         {"image.edit", "image.toFile", "image.hflip", "image.vflip", "image.rotate", "image.shear",
          "image.resize", "image.autotrim", "image.color", "image.filter1", "image.filter2"})
        image->addAction(Command(QString::fromLatin1(name)));

    QMenu* help = bar->addMenu(U("도움말(&H)"));
    help->addAction(Command(QStringLiteral("mmHelp")));
    help->addAction(Command(QStringLiteral("mmHome")));
    help->addSeparator();
    help->addAction(Command(QStringLiteral("mmAbout")));

    // The zoom presets, dropped down under the zoom button.
    ppZoom = new QMenu(this);
    auto* presets = new QActionGroup(this);
    for (const TZoomPreset& p : ZoomPresets) {
        QAction* a = ppZoom->addAction(QStringLiteral("%1%").arg(p.Zoom));
        a->setCheckable(true);
        a->setChecked(p.Zoom == 100);
        presets->addAction(a);
        zoomPresets_[p.Tag] = a;
        connect(a, &QAction::triggered, this, [this, tag = p.Tag] { pmZoomClick(tag); });
    }
    zoomSeparator_ = ppZoom->addSeparator();
    currentZoom_ = ppZoom->addAction(QString());
    currentZoom_->setCheckable(true);
    zoomSeparator_->setVisible(false);
    currentZoom_->setVisible(false);

    // The rulers' corner menu.
    ppOption = new QMenu(this);
    QMenu* draw = ppOption->addMenu(U("그리기"));
    commands_.Add(QStringLiteral("pmDraw"), draw->menuAction());
    for (const QString& name : commands_.Names(QStringLiteral("insert."))) draw->addAction(Command(name));
    QAction* leftMenu = ppOption->addAction(U("왼쪽 메뉴 모음"));
    connect(leftMenu, &QAction::triggered, this, &TfrmMain::mm78Click);
    ppOption->addAction(Command(QStringLiteral("mmRuler")));
    QMenu* unit = ppOption->addMenu(U("눈금자 단위"));
    unit->menuAction()->setVisible(false);
    QAction* mm = unit->addAction(U("밀리미터(MM)"));
    mm->setObjectName(QStringLiteral("pmMM"));
    mm->setCheckable(true);
    mm->setChecked(true);
    QAction* inch = unit->addAction(U("인치(Inch)"));
    inch->setObjectName(QStringLiteral("pmInch"));
    inch->setCheckable(true);
    commands_.Add(QStringLiteral("pmMM"), mm);
    commands_.Add(QStringLiteral("pmInch"), inch);
    connect(mm, &QAction::triggered, this, [this] { pmMMClick(156); });
    connect(inch, &QAction::triggered, this, [this] { pmMMClick(157); });
    QAction* sheet = ppOption->addAction(U("용지 선택"));
    connect(sheet, &QAction::triggered, this, [this] { ShowSidePage(PaperPage); });
    const std::pair<const char*, void (TfrmMain::*)()> zooms[] = {{"실제 크기", &TfrmMain::mm35Click},
                                                                  {"확대하기", &TfrmMain::mm34Click},
                                                                  {"축소하기", &TfrmMain::mm33Click}};
    const char* zoomNames[] = {"pmZoomReal", "pmZoomIn", "pmZoomOut"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = ppOption->addAction(U(zooms[i].first));
        commands_.Add(QString::fromLatin1(zoomNames[i]), a);
        connect(a, &QAction::triggered, this, zooms[i].second);
    }

    // The designer's menus: empty space and objects.
    ppDesigner = new QMenu(this);
    const std::pair<const char*, const char*> designerItems[] = {{"취소", "mmUndo"},
                                                                 {"붙여넣기", "mmPaste"},
                                                                 {"저장", "mmSave"},
                                                                 {"인쇄", "btnPreview"},
                                                                 {"용지변경", "mmSheetChange"},
                                                                 {"클립파일 열기", "mmClipOpen"},
                                                                 {"클립파일 저장", "mmClipSave"},
                                                                 {"눈금자", "mmRuler"}};
    for (const auto& [caption, command] : designerItems) {
        QAction* a = ppDesigner->addAction(U(caption));
        QAction* target = Command(QString::fromLatin1(command));
        a->setCheckable(target->isCheckable());
        connect(a, &QAction::triggered, target, &QAction::trigger);
        // The pop-up follows its command when it opens.
        connect(ppDesigner, &QMenu::aboutToShow, a, [a, target] {
            a->setEnabled(target->isEnabled());
            a->setChecked(target->isChecked());
        });
    }
    CDDesigner->PopupDesigner = ppDesigner;

    ppObject = new QMenu(this);
    const std::pair<const char*, const char*> objectItems[] = {
        {"popup.properties", "등록정보"},
        {"popup.stringEdit", "문자열 편집"},
        {"popup.imageEdit", "이미지 편집"},
        {"popup.imageToFile", "이미지 파일로 저장"},
        {"popup.cut", "잘라내기"},
        {"popup.copy", "복사"},
        {"popup.paste", "붙여넣기"},
        {"popup.delete", "지우기"},
        {"popup.group", "개체 묶기"},
        {"popup.ungroup", "개체 풀기"},
        {"popup.arrange", "개체 정렬"},
        {"popup.front", "맨앞으로 가져오기"},
        {"popup.back", "맨 뒤로 보내기"},
        {"popup.lock", "개체잠금 [크기/위치 고정]"},
        {"align.11", "수평 왼쪽"},
        {"align.12", "수평 가운데"},
        {"align.13", "수평 오른쪽"},
        {"align.14", "수평 균등"},
        {"align.21", "수직 위쪽"},
        {"align.22", "수직 가운데"},
        {"align.23", "수직 아래쪽"},
        {"align.24", "수직 균등"},
        {"popup.sizeToLabel", "라벨 크기에 맞춤"},
        {"popup.centerToLabel", "라벨 중심에 맞춤"},
        {"popup.clipOpen", "클립파일 열기"},
        {"popup.clipSave", "클립파일 저장"},
    };
    for (const auto& [name, caption] : objectItems) {
        QAction* a = ppObject->addAction(U(caption));
        a->setObjectName(QString::fromLatin1(name));
        commands_.Add(QString::fromLatin1(name), a);
    }
    auto run = [this](const char* name, std::function<void(TVLDesigner&)> f) {
        connect(Command(QString::fromLatin1(name)), &QAction::triggered, this, [this, f] { f(*CDDesigner); });
    };
    connect(Command(QStringLiteral("popup.clipOpen")), &QAction::triggered, this, [this] { mm8Click(); });
    connect(Command(QStringLiteral("popup.clipSave")), &QAction::triggered, this, [this] { mm9Click(); });
    run("popup.cut", [](TVLDesigner& d) { d.CutSelection(); });
    run("popup.copy", [](TVLDesigner& d) { d.CopySelection(); });
    run("popup.paste", [](TVLDesigner& d) { d.PasteObjects(true); });
    run("popup.delete", [](TVLDesigner& d) { d.DeleteSelection(); });
    run("popup.group", [](TVLDesigner& d) { d.GroupSelection(); });
    run("popup.ungroup", [](TVLDesigner& d) { d.UngroupSelection(); });
    run("popup.front", [](TVLDesigner& d) { d.BringToFront(); });
    run("popup.back", [](TVLDesigner& d) { d.SendToBack(); });
    run("popup.sizeToLabel", [](TVLDesigner& d) { d.SizeSelectionToLabel(); });
    run("popup.centerToLabel", [](TVLDesigner& d) { d.CenterSelectionToLabel(); });
    for (int code : {11, 12, 13, 14, 21, 22, 23, 24})
        run(QStringLiteral("align.%1").arg(code).toLatin1().constData(),
            [code](TVLDesigner& d) { d.AlignSelection(code); });
    connect(ppObject, &QMenu::aboutToShow, this, [this] {
        const int count = static_cast<int>(CDDesigner->Selection().size());
        for (int code : {11, 12, 13, 21, 22, 23})
            Command(QStringLiteral("align.%1").arg(code))->setEnabled(count > 1);
        for (int code : {14, 24}) Command(QStringLiteral("align.%1").arg(code))->setEnabled(count > 2);
        Command(QStringLiteral("popup.group"))->setEnabled(count > 1);
        Command(QStringLiteral("popup.ungroup"))
            ->setEnabled(count == 1 && CDDesigner->Selection().front().IsGroup());
        Command(QStringLiteral("popup.paste"))->setEnabled(Command(QStringLiteral("mmPaste"))->isEnabled());
    });
    CDDesigner->PopupObject = ppObject;
}

void TfrmMain::buildToolbar() {
    QToolBar* top = addToolBar(QStringLiteral("pnTop"));
    top->setObjectName(QStringLiteral("pnTop"));
    top->setMovable(false);
    top->setIconSize(QSize(24, 24));
    QStyle* st = style();
    Command(QStringLiteral("btnNew"))->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    Command(QStringLiteral("btnOpen"))->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    Command(QStringLiteral("btnEnvironment"))->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command(QStringLiteral("btnHelp"))->setIcon(st->standardIcon(QStyle::SP_DialogHelpButton));
    for (const char* name : {"btnNew", "btnOpen", "btnSave", "", "btnPrint", "btnPreview", "", "btnCancel",
                             "btnLock", "", "btnZoomMinus", "btnZoomPlus", "btnZoomReal", "btnZoom", "",
                             "btnImageEdit", "", "btnEnvironment", "btnHelp"}) {
        if (*name == 0) {
            top->addSeparator();
            continue;
        }
        top->addAction(Command(QString::fromLatin1(name)));
    }
    // The preset arrow drops the zoom menu down under itself.
    if (auto* zoom = qobject_cast<QToolButton*>(top->widgetForAction(Command(QStringLiteral("btnZoom"))))) {
        zoom->setArrowType(Qt::DownArrow);
        zoom->setPopupMode(QToolButton::InstantPopup);
        zoom->setMenu(ppZoom);
    }
}

void TfrmMain::setToolbarPictures() {
    const std::pair<const char*, const char*> pictures[] = {
        {"btnSave", "Save"},         {"btnPrint", "Print"},       {"btnPreview", "Preview"},
        {"btnCancel", "Cancel"},     {"btnLock", "LLock"},        {"btnZoomMinus", "ZoomMinus"},
        {"btnZoomPlus", "ZoomPlus"}, {"btnZoomReal", "ZoomReal"}, {"btnImageEdit", "ImageEdit"}};
    for (const auto& [button, key] : pictures) {
        const QString k = QString::fromLatin1(key);
        Command(QString::fromLatin1(button))->setIcon(pictures_->Icon(k, k + QStringLiteral("_G")));
    }
}

void TfrmMain::setPalettePictures() {
    for (const TPaletteTool& t : PaletteTools) {
        QToolButton* b = PaletteButton(t.Tag);
        if (b)
            b->setIcon(pictures_->Icon(QString::fromLatin1(t.Picture), QString::fromLatin1(t.GreyPicture)));
    }
}

// ===== Left panel.

QWidget* TfrmMain::buildPalette() {
    pnLTool = new QWidget;
    pnLTool->setObjectName(QStringLiteral("pnLTool"));
    pnLTool->setFixedWidth(ToolColumnWidth);
    commands_.Add(QStringLiteral("pnLTool"), pnLTool);
    auto* layout = new QVBoxLayout(pnLTool);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(1);
    palette_ = new QButtonGroup(this);
    palette_->setExclusive(true);
    for (const TPaletteTool& t : PaletteTools) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(t.Button));
        b->setToolTip(U(t.Hint).trimmed());
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(32, 32);
        commands_.Add(QStringLiteral("palette.") + QString::fromLatin1(t.Button), b);
        if (t.Tag == RepeatToolTag) {
            layout->addSpacing(8);
            btnMDraw = b;
            connect(b, &QToolButton::clicked, this, &TfrmMain::btnMDrawClick);
        } else {
            palette_->addButton(b, t.Tag);
            paletteButtons_[t.Tag] = b;
            connect(b, &QToolButton::clicked, this, [this, tag = t.Tag] { DrawToolSelected(tag); });
        }
        layout->addWidget(b);
    }
    paletteButtons_[SelectToolTag]->setChecked(true);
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
    paper->addWidget(new QLabel(U("용지")));
    cmbSheetSelect = new QComboBox;
    cmbSheetSelect->setObjectName(QStringLiteral("cmbSheetSelect"));
    paper->addWidget(cmbSheetSelect, 1);
    layout->addLayout(paper);
    layout->addWidget(new QLabel(U("제품코드")));
    lstSheetCode = new QListWidget;
    lstSheetCode->setObjectName(QStringLiteral("lstSheetCode"));
    layout->addWidget(lstSheetCode, 1);
    chkSheet = new QCheckBox(U("가로용지"));
    chkSheet->setObjectName(QStringLiteral("chkSheet"));
    layout->addWidget(chkSheet);
    shtPre = new TVLPvSheet;
    shtPre->setObjectName(QStringLiteral("shtPre"));
    shtPre->setFixedHeight(223);
    shtPre->SetColor(platform::clWhite);
    layout->addWidget(shtPre);
    btnLNext = new QPushButton(U("적용"));
    btnLNext->setObjectName(QStringLiteral("btnLNext"));
    layout->addWidget(btnLNext);

    connect(cmbSheetSelect, &QComboBox::currentIndexChanged, this, [this](int index) {
        lstSheetCode->clear();
        if (index >= 0 && index < static_cast<int>(paperTypes_.size()))
            lstSheetCode->addItems(paperTypes_[static_cast<std::size_t>(index)].Codes);
    });
    connect(lstSheetCode, &QListWidget::currentTextChanged, this, [this](const QString& code) {
        if (code.isEmpty() || SheetChanging) return;
        s_.CurrentSheetCode = code;
        LoadSheetDefinition(cmbSheetSelect->currentText(), code);
    });
    connect(lstSheetCode, &QListWidget::itemDoubleClicked, this, [this] { btnLNextClick(); });
    connect(btnLNext, &QPushButton::clicked, this, &TfrmMain::btnLNextClick);
    connect(chkSheet, &QCheckBox::toggled, this,
            [this](bool on) { Command(QStringLiteral("mmLandscape"))->setChecked(on); });
    return page;
}

QWidget* TfrmMain::buildLeftPanel() {
    pnLeft = new QWidget;
    pnLeft->setObjectName(QStringLiteral("pnLeft"));
    pnLeft->setFixedWidth(LeftPanelWidth);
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
    auto* arrange = new QLabel(U("개체를 선택하면 정렬과 색을 바꿀 수 있습니다."));
    arrange->setObjectName(QStringLiteral("pnArrange"));
    arrange->setWordWrap(true);
    arrange->setAlignment(Qt::AlignTop);
    commands_.Add(QStringLiteral("pnArrange"), arrange);
    auto* font = new QLabel(U("문자열을 선택하면 글꼴을 바꿀 수 있습니다."));
    font->setObjectName(QStringLiteral("pnFont"));
    font->setWordWrap(true);
    font->setAlignment(Qt::AlignTop);
    commands_.Add(QStringLiteral("pnFont"), font);
    auto* labels = new QLabel(MsgText(91));
    labels->setObjectName(QStringLiteral("tbPrvLabel"));
    labels->setAlignment(Qt::AlignTop);
    pgLeft->addWidget(buildSheetPage()); // 0 "용지선택"
    pgLeft->addWidget(arrange);          // 1 "정렬/색"
    pgLeft->addWidget(font);             // 2 "글꼴"
    pgLeft->addWidget(labels);           // 3 "라벨용지"
    const std::pair<const char*, int> buttons[] = {
        {"글꼴", 2}, {"용지선택", 0}, {"정렬/색", 1}, {"라벨용지", 3}};
    auto* group = new QButtonGroup(this);
    for (const auto& [caption, index] : buttons) {
        auto* b = new QToolButton;
        b->setText(U(caption));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(b, index);
        pages->addWidget(b);
        pageButtons_[U(caption)] = b;
        connect(b, &QToolButton::clicked, this, [this, index = index] { pgLeft->setCurrentIndex(index); });
    }
    menu->addLayout(pages);
    menu->addWidget(pgLeft, 1);
    auto* positions = new QHBoxLayout;
    for (QLabel*& l : lblObj) {
        l = new QLabel;
        l->setMinimumWidth(40);
        positions->addWidget(l);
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
    rrTop = new TVLRuler(main);
    rrTop->setObjectName(QStringLiteral("rrTop"));
    rrTop->setFixedHeight(RulerThickness);
    rrTop->SetAlign(alTop);
    rrLeft = new TVLRuler(main);
    rrLeft->setObjectName(QStringLiteral("rrLeft"));
    rrLeft->SetRulerKind(rkLeft);
    rrLeft->setFixedWidth(kTopRulerOffset);
    rrLeft->SetAlign(alLeft);
    // The top ruler runs over the left one: its scale starts that ruler's width left of the
    // designer's client area.
    CDDesigner->setFrameShape(QFrame::NoFrame);
    grid->addWidget(rrTop, 0, 0, 1, 2);
    grid->addWidget(rrLeft, 1, 0);
    grid->addWidget(CDDesigner, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    auto* corner = new QToolButton(main);
    corner->setObjectName(QStringLiteral("btnOption"));
    corner->setGeometry(0, 0, kTopRulerOffset, RulerThickness);
    corner->setPopupMode(QToolButton::InstantPopup);
    corner->setMenu(ppOption);
    corner->raise();
    CDDesigner->SetTopRuler(rrTop, rrTop);
    CDDesigner->SetLeftRuler(rrLeft, rrLeft);
    return main;
}

QWidget* TfrmMain::buildStatusStrip() {
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnLabelInfo"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 2, 135 - CursorInfoWidth, 2);
    lblSheetInfo = new QLabel;
    lblSheetInfo->setObjectName(QStringLiteral("lblSheetInfo"));
    lblCursorInfo = new QLabel;
    lblCursorInfo->setObjectName(QStringLiteral("lblCursorInfo"));
    lblCursorInfo->setFixedWidth(CursorInfoWidth);
    lblCursorInfo->setAlignment(Qt::AlignCenter);
    row->addWidget(lblSheetInfo, 1);
    row->addWidget(lblCursorInfo);
    return strip;
}

// ===== The designer's events.

void TfrmMain::connectDesigner() {
    TVLDesigner& d = *CDDesigner;
    d.AfterDrawObjectTypeChange = [this](TVLDesigner&, TObjectType kind) {
        CDDesignerAfterDrawObjectTypeChange(kind);
    };
    d.AfterSelectedChange = [this](TVLDesigner&, const std::vector<TDesignItem>&) {
        afterSelectionChanged();
    };
    d.AfterUndoInfoChange = [this](TVLDesigner&, int steps) {
        if (state_ == TCommandState::NoDesign) return;
        Command(QStringLiteral("btnCancel"))->setEnabled(steps > 0);
        Command(QStringLiteral("mmUndo"))->setEnabled(steps > 0);
    };
    d.ChangeClipboard = [this](TVLDesigner&) { Command(QStringLiteral("mmPaste"))->setEnabled(true); };
    d.ChangeModified = [this](TVLDesigner& designer) {
        if (state_ == TCommandState::NoDesign || !designer.Modified()) return;
        Command(QStringLiteral("mmSave"))->setEnabled(true);
        Command(QStringLiteral("btnSave"))->setEnabled(true);
    };
    d.SetRulerPosition = [this](TVLDesigner& designer, long double x, long double y) {
        const long double scale = designer.RulerUnit() == ruInch ? 25.4L : 1.0L;
        // Two decimals with thousands separators.
        QLocale locale(QLocale::English, QLocale::UnitedStates);
        locale.setNumberOptions({});
        lblCursorInfo->setText(QStringLiteral("X: %1  Y: %2")
                                   .arg(locale.toString(static_cast<double>(x / scale), 'f', 2),
                                        locale.toString(static_cast<double>(y / scale), 'f', 2)));
    };
    d.OnDropFiles = [this](TVLDesigner&, const QString& fileName) { CDDesignerDropFiles(fileName); };
}

void TfrmMain::afterSelectionChanged() {
    if (state_ == TCommandState::NoDesign) return;
    const std::vector<TDesignItem>& selection = CDDesigner->Selection();
    clearPositionLabels();
    if (selection.empty()) {
        ShowDocumentState();
        return;
    }
    const TDesignItem& first = selection.front();
    if (first.Object) {
        const TVLGraphic& o = *first.Object;
        const long double values[] = {o.ObjectLeft(), o.ObjectTop(), o.ObjectWidth(), o.ObjectHeight()};
        for (int i = 0; i < 4; ++i)
            lblObj[i]->setText(QString::number(std::nearbyint(static_cast<double>(values[i]) * 100) / 100));
    }
    const bool image =
        first.Object && (first.Object->ObjectType() == otImage || first.Object->ObjectType() == otClipArt);
    if (image)
        ShowImageSelectedState();
    else
        ShowObjectSelectedState();
    Command(QStringLiteral("btnImageEdit"))->setEnabled(image);
}

void TfrmMain::clearPositionLabels() {
    for (QLabel* l : lblObj) l->clear();
}

// ===== States.

void TfrmMain::ShowNoDocumentState() {
    state_ = TCommandState::NoDesign;
    ApplyCommandState(commands_, state_);
}

void TfrmMain::ShowDocumentState() {
    state_ = TCommandState::DesignOpen;
    ApplyCommandState(commands_, state_);
    // A modified design can still be saved after the selection was emptied.
    if (CDDesigner->Modified()) {
        Command(QStringLiteral("mmSave"))->setEnabled(true);
        Command(QStringLiteral("btnSave"))->setEnabled(true);
    }
    if (!btnMDraw->isChecked() && !paletteButtons_[SelectToolTag]->isChecked()) pressSelectionTool();
}

void TfrmMain::ShowObjectSelectedState() {
    state_ = TCommandState::ObjectsSelected;
    ApplyCommandState(commands_, state_);
    if (!btnMDraw->isChecked() && !paletteButtons_[SelectToolTag]->isChecked()) pressSelectionTool();
}

void TfrmMain::ShowImageSelectedState() {
    state_ = TCommandState::ImageSelected;
    ApplyCommandState(commands_, state_);
    if (!btnMDraw->isChecked()) pressSelectionTool();
}

void TfrmMain::pressSelectionTool() {
    const QSignalBlocker block(palette_);
    paletteButtons_[SelectToolTag]->setChecked(true);
}

// ===== Tools.

void TfrmMain::DrawToolSelected(int tag) {
    if (!ToolEventsEnabled) return;
    if (tag == ClipArtToolTag || tag == ImageToolTag)
        ShowImageSelectedState();
    else
        ShowObjectSelectedState();
    // A drawing tool with nothing selected keeps the selection's commands off.
    if (CDDesigner->Selection().empty()) ShowDocumentState();
    const int page = PageOfTool(tag);
    if (page >= 0 && sidePanelPage_ != page) ShowSidePage(page);

    TObjectType kind = KindOfTool(tag);
    if (tag == ClipArtToolTag) {
        const int message = ClipArtToolMessage(s_.ClipArtDirGubun, platform::folderExists(s_.ClipArtPath));
        if (message != 0) {
            ShowMsg(message, platform::MB_ICONINFORMATION);
            pressSelectionTool();
            return;
        }
    }
    if (QToolButton* b = PaletteButton(tag); b && tag != RepeatToolTag) {
        const QSignalBlocker block(palette_);
        b->setChecked(true);
    }
    CDDesigner->DrawObjectType = kind;
}

void TfrmMain::btnMDrawClick() {
    CDDesigner->SingleDrawMode = !btnMDraw->isChecked();
}

void TfrmMain::CDDesignerAfterDrawObjectTypeChange(TObjectType kind) {
    const int tag = ToolOfKind(kind);
    if (tag == 0) return;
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
    if (!sheet.Visible()) return;
    // Centred again in the client area as it is now; the objects follow the label.
    sheet.SetWidth(sheet.Width());
    sheet.SetHeight(sheet.Height());
    CDDesigner->ApplySheetOffset();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CDDesigner && event->type() == QEvent::Resize && !SheetChanging) reapplySheet();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::showZoom(int zoom) {
    CDDesigner->SetZoom(zoom);
    reapplySheet();
    const int tag = ZoomPresetTag(zoom);
    for (auto& [t, a] : zoomPresets_) a->setChecked(t == tag);
    zoomSeparator_->setVisible(tag == 0);
    currentZoom_->setVisible(tag == 0);
    currentZoom_->setChecked(tag == 0);
    currentZoom_->setText(QStringLiteral("%1%").arg(zoom));
}

void TfrmMain::mm33Click() {
    showZoom(ZoomedOut(CDDesigner->Zoom()));
}
void TfrmMain::mm34Click() {
    showZoom(ZoomedIn(CDDesigner->Zoom()));
}
void TfrmMain::mm35Click() {
    showZoom(100);
}

void TfrmMain::pmZoomClick(int tag) {
    for (const TZoomPreset& p : ZoomPresets)
        if (p.Tag == tag) showZoom(p.Zoom);
}

void TfrmMain::mm30Click() {
    const bool on = Command(QStringLiteral("mmRuler"))->isChecked();
    CDDesigner->SetShowRuler(on);
    rrTop->setVisible(on);
    rrLeft->setVisible(on);
}

void TfrmMain::pmMMClick(int tag) {
    const bool mm = tag == 156;
    Command(QStringLiteral("pmMM"))->setChecked(mm);
    Command(QStringLiteral("pmInch"))->setChecked(!mm);
    CDDesigner->SetRulerUnit(mm ? ruMM : ruInch);
}

void TfrmMain::mm78Click() {
    const bool show = pnLMenu->isHidden();
    pnLMenu->setVisible(show);
    pnLeft->setFixedWidth(show ? LeftPanelWidth : ToolColumnWidth);
    Command(QStringLiteral("mmToolbar"))->setChecked(show);
}

void TfrmMain::ShowSidePage(int code) {
    sidePanelPage_ = code;
    // Page code, page of the left panel and its button.
    const std::tuple<int, int, const char*> pages[] = {{FontPage, 2, "글꼴"},
                                                       {ArrangePage, 1, "정렬/색"},
                                                       {PaperPage, 0, "용지선택"},
                                                       {LabelSheetPage, 3, "라벨용지"}};
    for (const auto& [page, index, button] : pages)
        if (page == code) {
            pgLeft->setCurrentIndex(index);
            pageButtons_[U(button)]->setChecked(true);
        }
}

// ===== Sheets.

void TfrmMain::FillSheetCatalogue() {
    const platform::IniFile catalogue(platform::joinPath({s_.CDDir, QStringLiteral("CDCode.ini")}));
    paperTypes_ = ReadSheetPaperTypes(catalogue);
    const QSignalBlocker block(cmbSheetSelect);
    cmbSheetSelect->clear();
    for (const SheetPaperType& t : paperTypes_) cmbSheetSelect->addItem(t.Name);
    lstSheetCode->clear();
    if (!paperTypes_.empty()) {
        cmbSheetSelect->setCurrentIndex(0);
        lstSheetCode->addItems(paperTypes_.front().Codes);
    }
}

bool TfrmMain::LoadSheetDefinition(const QString& paperType, const QString& code) {
    TVLSheetInfo sheet = shtPre->SheetInfo();
    if (!::LoadSheetDefinition(platform::joinPath({s_.CDDir, QStringLiteral("CDCode.ini")}), code, sheet,
                               s_.CDImageDir))
        return false;
    shtPre->ResetSheet();
    shtPre->SetSheetInfo(sheet);
    lblSheetInfo->setText(::SheetInfoLine(sheet, paperType));
    return true;
}

void TfrmMain::ApplySheetToDesigner() {
    TVLSheetInfo sheet = shtPre->SheetInfo();
    const bool mixed = sheet.MixedLabelCnt > 0;
    chkSheet->setEnabled(!mixed);
    Command(QStringLiteral("mmLandscape"))->setVisible(!mixed);
    CDDesigner->SetSheetInfo(sheet);
    CDDesigner->MixLabelIndex = 1;
    names_ = {s_.CurrentSheetCode, sheet.LabelDescription, sheet.LabelName};
    ShowSheetLabel(*CDDesigner, chkSheet->isChecked() && !mixed ? 1 : 0);
    CDDesigner->ApplySheetOffset();
    Command(QStringLiteral("mmLandscape"))->setChecked(CDDesigner->Landscape != 0);
}

void TfrmMain::btnLNextClick() {
    if (s_.CurrentSheetCode.isEmpty() || lstSheetCode->currentItem() == nullptr) return;
    SheetChanging = true;
    setPalettePictures();
    const bool hadDesign = state_ != TCommandState::NoDesign;
    ApplySheetToDesigner();
    s_.SheetLoaded = true;
    if (CDDesigner->ObjectCount() > 0) ShowObjectSelectedState();
    ShowDocumentState();
    ShowSidePage(LabelSheetPage);
    // A new design is named in the design folder; applying another sheet to an open design keeps its
    // name.
    if (!hadDesign || s_.CurrentFileName.isEmpty()) s_.CurrentFileName = s_.DesignDir + MsgText(30026);
    showCaption();
    SheetChanging = false;
}

void TfrmMain::mm10Click() {
    const bool landscape = Command(QStringLiteral("mmLandscape"))->isChecked();
    {
        const QSignalBlocker block(chkSheet);
        chkSheet->setChecked(landscape);
    }
    if (state_ == TCommandState::NoDesign) return;
    ShowSheetLabel(*CDDesigner, landscape ? 1 : 0);
    CDDesigner->ApplySheetOffset();
    CDDesigner->SetModified(true);
}

// ===== Show, resize and close.

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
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
        s_.CurrentFileName.clear();
        OpenDesignFile(path);
        if (state_ != TCommandState::NoDesign) return;
    }
    if (!s_.DefaultSheetCode.isEmpty()) {
        const int type = cmbSheetSelect->findText(s_.DefaultSheetComp);
        if (type >= 0) cmbSheetSelect->setCurrentIndex(type);
        const QList<QListWidgetItem*> found = lstSheetCode->findItems(s_.DefaultSheetCode, Qt::MatchExactly);
        if (!found.isEmpty()) {
            lstSheetCode->setCurrentItem(found.front());
            btnLNextClick();
            return;
        }
    }
    resetToNoDesign();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!closing_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    closing_ = true;
    MRUDesign.Save();
    MRUTemplate.Save();
    event->accept();
}

} // namespace app

namespace app {

void TfrmMain::btnPreviewClick(QObject* sender) {
    if (state_ == TCommandState::NoDesign) return;
    TfrmPlainPreview window(this);
    auto* action = qobject_cast<QAction*>(sender);
    window.setWindowTitle(PreviewCaptionFor(action ? action->toolTip() : QString(), action != nullptr));
    if (!window.Render(*CDDesigner, s_)) return;
    window.exec();
}

} // namespace app
