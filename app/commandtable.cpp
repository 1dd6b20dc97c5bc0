/*
 * Builds the table of the main window's menu items, toolbar buttons and pop-up entries. Each row
 * gives a name, a caption, places, a shortcut, a picture, a handler run on TfrmMain, and four
 * state cells. Fixed lists and loops alternate, adding the drawing tools, the image menu, the
 * arrange page's picture buttons and the alignment items, and the vector keeps the order written
 * here. Rows with Follows carry no handler in the table and take their enabled state from another
 * row when a state is applied, while rows with Opens open a submenu. CommandTable builds the
 * vector once and returns it on every call.
 */
#include "app/commandtable.h"

#include "app/mainwindow.h"
#include "app/objectproperties.h"
#include "app/palette.h"
#include "app/picturecommands.h"
#include "app/pictureedit.h"
#include "designer/designer.h"
#include "designer/rulerticks.h"

#include <QStyle>
#include <deque>
#include <string>

namespace app {
namespace {

// Each constant is a set with one place. Rows join them with | to sit in several places; for
// example, kFile | kTool puts mmNew in the File menu and on the toolbar.
constexpr TPlaces kBar = In(TPlace::kMenuBar);
constexpr TPlaces kFile = In(TPlace::kFileMenu);
constexpr TPlaces kEdit = In(TPlace::kEditMenu);
constexpr TPlaces kView = In(TPlace::kViewMenu);
constexpr TPlaces kInsert = In(TPlace::kInsertMenu);
constexpr TPlaces kHelp = In(TPlace::kHelpMenu);
constexpr TPlaces kTool = In(TPlace::kToolbar);
constexpr TPlaces kOption = In(TPlace::kOptionPopup);
constexpr TPlaces kUnit = In(TPlace::kRulerUnitMenu);
constexpr TPlaces kSurface = In(TPlace::kDesignerPopup);
constexpr TPlaces kObject = In(TPlace::kObjectPopup);

// Cells follow enum order: no design, design open, objects selected, image selected. For example,
// kWithSelection "DDEE" keeps an item disabled until something is selected. Visible stays blank,
// so these sets never show or hide anything.
const TStateCells kAlways{"EEEE"};
const TStateCells kWithDesign{"DEEE"};
const TStateCells kWithSelection{"DDEE"};
const TStateCells kWithPicture{"DDDE"};
const TStateCells kNever{"DDDD"};
// Leaves enabling alone. The item is shown in the two selection states and hidden in the other
// two.
const TStateCells kOnSelection{"    ", "HHVV"};
const TStateCells kByCount{"  DD", "HHVV"}; // enabled by the selection's count when the pop-up opens

// These work whenever the design gives them something to work on; a selection is not needed.
const TStateCells kUndo{"D???", "    ", TEnableRule::kUndoSteps};
// With no design each is disabled. In the other three states the fact decides; for example, Paste
// is enabled while a design is open only if something was copied or cut.
const TStateCells kPaste{"D???", "    ", TEnableRule::kClipboard};
const TStateCells kSelectAll{"D???", "    ", TEnableRule::kObjects};
// A modified design can still be saved after its selection was emptied.
const TStateCells kSave{"D?EE", "    ", TEnableRule::kModified};

// The object pop-up's alignment items by their alignment code.
struct TAlignItem {
    int Code;
    const char* Caption;
};
// Each code is passed unchanged to AlignSelection and also forms the item's name, such as
// align.11.
constexpr TAlignItem kAlignItems[] = {
    {11, "수평 왼쪽"}, {12, "수평 가운데"}, {13, "수평 오른쪽"}, {14, "수평 균등"},
    {21, "수직 위쪽"}, {22, "수직 가운데"}, {23, "수직 아래쪽"}, {24, "수직 균등"},
};

// Runs once, from CommandTable's static, so every lambda and name pointer made here lasts for the
// program's life.
std::vector<TCommandRow> buildTable() {
    // Names made from Tags need a home as long as the table's.
    static std::deque<std::string> names;
    // A deque never moves its elements when one is added at the end. Each returned c_str()
    // therefore stays valid while later names are added, whereas a vector could reallocate and
    // leave earlier Name pointers dangling.
    auto named = [](const QString& name) { return names.emplace_back(name.toStdString()).c_str(); };

    // Each field left out takes TCommandRow's default. A row without States gets blank cells, so a
    // state leaves it as it was unless it follows another row. The menu-bar rows have no handler
    // and open their menu through Opens. mmToolbar and mmRuler start checked. mmPrint and
    // mmPreview both call ShowPrintPreview with nullptr, while btnPrint and btnPreview look up
    // their own action by name and pass it. mmWizard and btnZoom carry no handler here.
    std::vector<TCommandRow> rows = {
        {.Name = "menu.file", .Caption = "파일(&F)", .Places = kBar, .Opens = TPlace::kFileMenu},
        {.Name = "menu.edit", .Caption = "편집(&E)", .Places = kBar, .Opens = TPlace::kEditMenu},
        {.Name = "menu.view", .Caption = "보기(&V)", .Places = kBar, .Opens = TPlace::kViewMenu},
        {.Name = "menu.insert", .Caption = "삽입(&I)", .Places = kBar, .Opens = TPlace::kInsertMenu},
        {.Name = "menu.image", .Caption = "이미지(&M)", .Places = kBar, .Opens = TPlace::kImageMenu},
        {.Name = "menu.help", .Caption = "도움말(&H)", .Places = kBar, .Opens = TPlace::kHelpMenu},

        {.Name = "mmNew",
         .Caption = "새로 만들기(&N)",
         .Places = kFile | kTool,
         .Shortcut = Qt::CTRL | Qt::Key_N,
         .Button = "btnNew",
         .Hint = "새로 만들기",
         .StandardIcon = QStyle::SP_FileIcon,
         .Handler = &TfrmMain::NewDesign,
         .States = kAlways},
        {.Name = "mmOpen",
         .Caption = "열기(&O)",
         .Places = kFile | kTool,
         .Shortcut = Qt::CTRL | Qt::Key_O,
         .Button = "btnOpen",
         .Hint = "열기",
         .StandardIcon = QStyle::SP_DialogOpenButton,
         .Handler = &TfrmMain::OpenDesign,
         .States = kAlways},
        {.Name = "mmRecent",
         .Caption = "최근 작업 파일",
         .Places = kFile,
         .Opens = TPlace::kRecentMenu,
         .States = kAlways},
        {.Name = "mmClose",
         .Caption = "닫기(&C)",
         .Places = kFile,
         .Handler = &TfrmMain::CloseDesign,
         .States = kWithDesign},
        {.Name = "mmSave",
         .Caption = "저장(&S)",
         .Places = kFile | kTool,
         .SeparatorBefore = kFile,
         .Shortcut = Qt::CTRL | Qt::Key_S,
         .Button = "btnSave",
         .Hint = "저장",
         .Picture = "Save",
         .Handler = &TfrmMain::FileSave,
         .States = kSave},
        // Save As belongs with the commands of an open design: a design that was just opened can be
        // saved under another name before anything in it is selected.
        {.Name = "mmSaveAs",
         .Caption = "다른 이름으로 저장(&A)...",
         .Places = kFile,
         .Handler = &TfrmMain::FileSaveAs,
         .States = kWithDesign},
        {.Name = "mmClipOpen",
         .Caption = "클립파일 열기",
         .Places = kFile,
         .SeparatorBefore = kFile,
         .Handler = &TfrmMain::OpenClipFile,
         .States = kWithDesign},
        {.Name = "mmClipSave",
         .Caption = "클립파일 저장",
         .Places = kFile,
         .Handler = &TfrmMain::SaveClipFile,
         .States = kWithSelection},
        {.Name = "mmLandscape",
         .Caption = "가로용지",
         .Places = kFile,
         .SeparatorBefore = kFile,
         .Handler = &TfrmMain::ApplyLandscapeChoice,
         .Checkable = true,
         .States = kWithDesign},
        {.Name = "mmSheetChange",
         .Caption = "용지변경",
         .Places = kFile,
         .Handler = &TfrmMain::ShowPaperPage,
         .States = kWithDesign},
        {.Name = "mmWizard", .Caption = "마법사", .Places = kFile, .Hidden = true},
        {.Name = "mmPreview",
         .Caption = "인쇄 미리보기(&V)",
         .Places = kFile,
         .SeparatorBefore = kFile,
         .Handler = [](TfrmMain& w) { w.ShowPrintPreview(nullptr); },
         .States = kWithDesign},
        {.Name = "mmPrint",
         .Caption = "인쇄(&P)...",
         .Places = kFile,
         .Shortcut = Qt::CTRL | Qt::Key_P,
         .Handler = [](TfrmMain& w) { w.ShowPrintPreview(nullptr); },
         .States = kWithDesign},
        // The preview window's caption comes from the button's tip.
        {.Name = "btnPrint",
         .Caption = "인쇄",
         .Places = kTool,
         .SeparatorBefore = kTool,
         .Hint = "인쇄",
         .Picture = "Print",
         .Handler = [](TfrmMain& w) { w.ShowPrintPreview(w.Command(QStringLiteral("btnPrint"))); },
         .States = kWithDesign},
        {.Name = "btnPreview",
         .Caption = "인쇄 미리보기",
         .Places = kTool,
         .Hint = "인쇄 미리보기",
         .Picture = "Preview",
         .Handler = [](TfrmMain& w) { w.ShowPrintPreview(w.Command(QStringLiteral("btnPreview"))); },
         .States = kWithDesign},

        {.Name = "mmUndo",
         .Caption = "취소(&U)",
         .Places = kEdit | kTool,
         .SeparatorBefore = kTool,
         .Shortcut = Qt::CTRL | Qt::Key_Z,
         .Button = "btnCancel",
         .Hint = "취소",
         .Picture = "Cancel",
         .Handler = &TfrmMain::UndoLastStep,
         .States = kUndo},
        {.Name = "mmCut",
         .Caption = "잘라내기(&T)",
         .Places = kEdit,
         .Shortcut = Qt::CTRL | Qt::Key_X,
         .Handler = &TfrmMain::CutSelection,
         .States = kWithSelection},
        {.Name = "mmCopy",
         .Caption = "복사(&C)",
         .Places = kEdit,
         .Shortcut = Qt::CTRL | Qt::Key_C,
         .Handler = &TfrmMain::CopySelection,
         .States = kWithSelection},
        {.Name = "mmPaste",
         .Caption = "붙여넣기(&P)",
         .Places = kEdit,
         .Shortcut = Qt::CTRL | Qt::Key_V,
         .Handler = &TfrmMain::PasteClipboard,
         .States = kPaste},
        {.Name = "mmDelete",
         .Caption = "지우기(&D)",
         .Places = kEdit,
         .Shortcut = QKeyCombination(Qt::Key_Delete),
         .Handler = &TfrmMain::DeleteSelection,
         .States = kWithSelection},
        {.Name = "mmSelectAll",
         .Caption = "전체선택",
         .Places = kEdit,
         .Shortcut = Qt::CTRL | Qt::Key_A,
         .Handler = &TfrmMain::SelectAllObjects,
         .States = kSelectAll},
        {.Name = "mmProperties",
         .Caption = "등록정보(&G)",
         .Places = kEdit,
         .Handler = [](TfrmMain& w) { app::OpenSelectionProperties(w.Designer()); },
         .States = kWithSelection},
        {.Name = "btnLock",
         .Caption = "개체잠금",
         .Places = kTool,
         .Hint = "개체잠금",
         .Picture = "LLock",
         .Handler = [](TfrmMain& w) { w.LockSelection(w.Command(QStringLiteral("btnLock"))->isChecked()); },
         .Checkable = true,
         .States = kWithSelection},

        {.Name = "mmToolbar",
         .Caption = "도구 모음",
         .Places = kView,
         .Handler = &TfrmMain::ToggleLeftMenuPanel,
         .Checkable = true,
         .Checked = true,
         .States = kAlways},
        {.Name = "mmRuler",
         .Caption = "눈금자(&R)",
         .Places = kView,
         .Handler = &TfrmMain::ShowRulersAsTicked,
         .Checkable = true,
         .Checked = true,
         .States = kAlways},
        {.Name = "mmZoomOut",
         .Caption = "축소하기(-30%)(&3)",
         .Places = kView | kTool,
         .SeparatorBefore = kTool,
         .Button = "btnZoomMinus",
         .Hint = "축소하기",
         .Picture = "ZoomMinus",
         .Handler = &TfrmMain::ZoomOut,
         .States = kWithDesign},
        {.Name = "mmZoomIn",
         .Caption = "확대하기(+30%)(&0)",
         .Places = kView | kTool,
         .Button = "btnZoomPlus",
         .Hint = "확대하기",
         .Picture = "ZoomPlus",
         .Handler = &TfrmMain::ZoomIn,
         .States = kWithDesign},
        {.Name = "mmZoomReal",
         .Caption = "실제크기(100%)(&1)",
         .Places = kView | kTool,
         .Button = "btnZoomReal",
         .Hint = "실제 크기",
         .Picture = "ZoomReal",
         .Handler = &TfrmMain::ZoomToActualSize,
         .States = kWithDesign},
        // Drops the zoom presets down.
        {.Name = "btnZoom", .Caption = "배율", .Places = kTool, .Hint = "배율", .States = kWithDesign},
    };

    // Insert: the drawing tools, the hidden custom string and disc layout included.
    for (const TPaletteTool& t : kPaletteTools) {
        // Skipped tags get no row at all, so the registry holds no insert. name for them and no
        // state touches them.
        if (t.Tag == kSelectToolTag || t.Tag == kRepeatToolTag) continue;
        // The name is insert. followed by the tag's decimal value, kept in names so the pointer
        // outlives this loop. The handler captures the tag by value because t is gone by the time
        // it runs.
        rows.push_back({.Name = named(QStringLiteral("insert.%1").arg(t.Tag)),
                        .Caption = t.Hint,
                        .Places = kInsert,
                        .Handler = [tag = t.Tag](TfrmMain& w) { w.DrawToolSelected(tag); },
                        .States = kWithDesign});
    }
    // Hidden tools still get rows marked Hidden, so they exist by name and follow kWithDesign like
    // the visible ones.
    for (const THiddenTool& t : kHiddenTools) {
        if (t.Tag == kMemoToolTag) continue; // the memo has neither button nor menu item
        rows.push_back({.Name = named(QStringLiteral("insert.%1").arg(t.Tag)),
                        .Caption = t.Caption,
                        .Places = kInsert,
                        .Handler = [tag = t.Tag](TfrmMain& w) { w.DrawToolSelected(tag); },
                        .Hidden = true,
                        .States = kWithDesign});
    }

    // Image: each item hands its start command to the image editor; an item whose command the
    // editor lacks stays disabled.
    for (const TImageMenuItem& item : ImageMenuItems()) {
        // Name and Caption are taken from ImageMenuItems as pointers, without copying into names.
        // The cells are chosen at build time: an item whose start command EditorRunsStartCommand
        // rejects gets kNever and stays disabled in every state for the program's life.
        TCommandRow row{.Name = item.Name,
                        .Caption = item.Caption,
                        .Places = In(item.Place),
                        .Opens = item.Opens,
                        .Hidden = item.Hidden,
                        .States = EditorRunsStartCommand(item.StartCommand) ? kWithPicture : kNever};
        // Only items that open no submenu get a handler. Start command 0 saves the picture to a
        // file, and any other value opens the editor with that command. The std::function wrapper
        // gives both arms of ?: one common type, which a function pointer and a lambda lack.
        if (item.Opens == TPlace::kNone)
            row.Handler = item.StartCommand == 0
                              ? std::function<void(TfrmMain&)>(&SavePictureToFile)
                              : [start = item.StartCommand](TfrmMain& w) { EditSelectedPicture(w, start); };
        rows.push_back(row);
    }
    // The picture buttons of the arrange page run an editor command on every selected picture.
    struct TQuickCommand {
        const char* Name;
        int Tag;
        const char* Caption;
    };
    // The tags go to RotateSelectedPictures unchanged. These rows set no Places or States, so no
    // state column changes them, and the caption doubles as the tip.
    constexpr TQuickCommand quickCommands[] = {{"btnRotate1", 3035, "90도 반시계 방향"},
                                               {"btnRotate2", 3034, "90도 시계 방향"},
                                               {"btnHRotate", 3010, "수평 뒤집기"},
                                               {"btnVRotate", 3011, "수직 뒤집기"}};
    for (const TQuickCommand& q : quickCommands) {
        TCommandRow row{.Name = q.Name, .Caption = q.Caption, .Hint = q.Caption};
        row.Handler = [tag = q.Tag](TfrmMain& w) { RotateSelectedPictures(w, tag); };
        rows.push_back(row);
    }
    // Like the quick commands, this row sets no Places or States. Its handler is a free function
    // that takes TfrmMain&.
    rows.push_back({.Name = "btnFromClipboard",
                    .Caption = "클립보드 이미지 넣기",
                    .Hint = "클립보드 이미지 넣기",
                    .Handler = &InsertClipboardPicture});

    // A second list, so the image and quick-command rows sit before btnImageEdit in the table's
    // order. btnImageEdit "DDD " is disabled until an image is selected and is then left as it
    // was. mmHelp uses '?' in all four states, so it tracks the help file even with no design.
    // mmExit runs the window's close. mmHome, mmRemoteHelp and the hidden help rows set no States.
    // pmMM starts checked and pmInch does not.
    std::vector<TCommandRow> rest = {
        {.Name = "btnImageEdit",
         .Caption = "이미지 편집",
         .Places = kTool,
         .SeparatorBefore = kTool,
         .Hint = "이미지 편집",
         .Picture = "ImageEdit",
         .Handler = [](TfrmMain& w) { EditSelectedPicture(w); },
         .States = {"DDD "}},
        {.Name = "mmOptions",
         .Caption = "환경설정",
         .Places = kFile | kTool,
         .SeparatorBefore = kFile | kTool,
         .Button = "btnEnvironment",
         .Hint = "환경설정",
         .StandardIcon = QStyle::SP_FileDialogDetailedView,
         .Handler = &TfrmMain::ShowOptions,
         .States = kAlways},
        {.Name = "mmExit",
         .Caption = "끝내기(&X)",
         .Places = kFile,
         .SeparatorBefore = kFile,
         .Shortcut = Qt::ALT | Qt::Key_X,
         .Handler = &TfrmMain::close,
         .States = kAlways},
        {.Name = "mmHelp",
         .Caption = "도움말 항목",
         .Places = kHelp | kTool,
         .Button = "btnHelp",
         .Hint = "도움말",
         .StandardIcon = QStyle::SP_DialogHelpButton,
         .Handler = &TfrmMain::OpenHelp,
         .States = {"????", "    ", TEnableRule::kHelpFile}},
        {.Name = "mmHome",
         .Caption = "Velmora 홈페이지",
         .Places = kHelp,
         .Handler = &TfrmMain::OpenHomePage},
        {.Name = "mmRemoteHelp",
         .Caption = "1:1 원격 고객지원",
         .Places = kHelp,
         .Handler = &TfrmMain::ShowRemoteHelp},
        // Hidden items: reached by their names only.
        {.Name = "mmNews", .Caption = "Velmora News", .Places = kHelp, .Handler = &TfrmMain::ShowNews, .Hidden = true},
        {.Name = "mmCutLines",
         .Caption = "제품 전체 칼선 보기",
         .Places = kHelp,
         .Handler = &TfrmMain::ShowAllCutLines,
         .Hidden = true},
        {.Name = "mmQuestionSearch",
         .Caption = "홈페이지에서 질문 검색",
         .Places = kHelp,
         .Handler = &TfrmMain::ShowQuestionSearch,
         .Hidden = true},
        {.Name = "mmMaze",
         .Caption = "미로게임 만들기",
         .Places = kHelp,
         .Handler = &TfrmMain::ShowMazeMaker,
         .Hidden = true},
        {.Name = "mmAbout",
         .Caption = "Velmora Ora Vix 정보",
         .Places = kHelp,
         .SeparatorBefore = kHelp,
         .Handler = &TfrmMain::ShowAbout},

        // The rulers' corner pop-up.
        {.Name = "pmDraw",
         .Caption = "그리기",
         .Places = kOption,
         .Opens = TPlace::kInsertMenu,
         .States = kWithDesign},
        {.Name = "pmLeftMenu", .Caption = "왼쪽 메뉴 모음", .Places = kOption, .Follows = "mmToolbar"},
        {.Name = "pmRuler", .Caption = "눈금자", .Places = kOption, .Follows = "mmRuler", .Checkable = true},
        {.Name = "pmRulerUnit",
         .Caption = "눈금자 단위",
         .Places = kOption,
         .Opens = TPlace::kRulerUnitMenu,
         .Hidden = true},
        {.Name = "pmMM",
         .Caption = "밀리미터(MM)",
         .Places = kUnit,
         .Handler = [](TfrmMain& w) { w.ChooseRulerUnit(ruMM); },
         .Checkable = true,
         .Checked = true},
        {.Name = "pmInch",
         .Caption = "인치(Inch)",
         .Places = kUnit,
         .Handler = [](TfrmMain& w) { w.ChooseRulerUnit(ruInch); },
         .Checkable = true},
        {.Name = "pmSheet", .Caption = "용지 선택", .Places = kOption, .Handler = &TfrmMain::ShowPaperPage},
        {.Name = "pmZoomReal", .Caption = "실제 크기", .Places = kOption, .Follows = "mmZoomReal"},
        {.Name = "pmZoomIn", .Caption = "확대하기", .Places = kOption, .Follows = "mmZoomIn"},
        {.Name = "pmZoomOut", .Caption = "축소하기", .Places = kOption, .Follows = "mmZoomOut"},

        // The designer's pop-up on empty space.
        {.Name = "designer.undo", .Caption = "취소", .Places = kSurface, .Follows = "mmUndo"},
        {.Name = "designer.paste", .Caption = "붙여넣기", .Places = kSurface, .Follows = "mmPaste"},
        {.Name = "designer.save", .Caption = "저장", .Places = kSurface, .Follows = "mmSave"},
        {.Name = "designer.print", .Caption = "인쇄", .Places = kSurface, .Follows = "btnPreview"},
        {.Name = "designer.sheetChange",
         .Caption = "용지변경",
         .Places = kSurface,
         .Follows = "mmSheetChange"},
        {.Name = "designer.clipOpen",
         .Caption = "클립파일 열기",
         .Places = kSurface,
         .Follows = "mmClipOpen"},
        {.Name = "designer.clipSave",
         .Caption = "클립파일 저장",
         .Places = kSurface,
         .Follows = "mmClipSave"},
        {.Name = "designer.ruler",
         .Caption = "눈금자",
         .Places = kSurface,
         .Follows = "mmRuler",
         .Checkable = true},

        // The pop-up on objects.
        {.Name = "popup.properties",
         .Caption = "등록정보",
         .Places = kObject,
         .Follows = "mmProperties",
         .States = kOnSelection},
        {.Name = "popup.stringEdit",
         .Caption = "문자열 편집",
         .Places = kObject,
         .Handler = &TfrmMain::EditSelectedString,
         .States = {"    ", "HH  "}},
        {.Name = "popup.imageEdit",
         .Caption = "이미지 편집",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { EditSelectedPicture(w); },
         .States = {"    ", "HHHV"}},
        {.Name = "popup.imageToFile",
         .Caption = "이미지 파일로 저장",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { SavePictureToFile(w); },
         .States = {"    ", "HHHV"}},
        {.Name = "popup.cut",
         .Caption = "잘라내기",
         .Places = kObject,
         .Follows = "mmCut",
         .States = kOnSelection},
        {.Name = "popup.copy",
         .Caption = "복사",
         .Places = kObject,
         .Follows = "mmCopy",
         .States = kOnSelection},
        {.Name = "popup.paste",
         .Caption = "붙여넣기",
         .Places = kObject,
         .Follows = "mmPaste",
         .States = kOnSelection},
        {.Name = "popup.delete",
         .Caption = "지우기",
         .Places = kObject,
         .Follows = "mmDelete",
         .States = kOnSelection},
        {.Name = "popup.group",
         .Caption = "개체 묶기",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { w.Designer().GroupSelection(); },
         .States = kByCount},
        {.Name = "popup.ungroup",
         .Caption = "개체 풀기",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { w.Designer().UngroupSelection(); },
         .States = kByCount},
        {.Name = "popup.arrange", .Caption = "개체 정렬", .Places = kObject, .States = kOnSelection},
        {.Name = "popup.front",
         .Caption = "맨앞으로 가져오기",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { w.Designer().BringToFront(); },
         .States = kOnSelection},
        {.Name = "popup.back",
         .Caption = "맨 뒤로 보내기",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { w.Designer().SendToBack(); },
         .States = kOnSelection},
        {.Name = "popup.lock",
         .Caption = "개체잠금 [크기/위치 고정]",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { w.LockSelection(w.Command(QStringLiteral("popup.lock"))->isChecked()); },
         .Checkable = true,
         .States = kOnSelection},
    };
    // rest goes after the image rows, so its object pop-up rows come before the alignment items
    // added next. Among them, popup.stringEdit "HH  " is hidden without a selection and left as it
    // was in both selection states. popup.imageEdit and popup.imageToFile "HHHV" are shown only
    // when an image is selected. popup.group and popup.ungroup use kByCount like the alignment
    // items.
    rows.insert(rows.end(), rest.begin(), rest.end());

    // Adds eight alignment items, named align. plus their code and kept in names, each handler
    // capturing its code. kByCount shows them disabled in the two selection states and hides them
    // otherwise.
    for (const TAlignItem& a : kAlignItems)
        rows.push_back({.Name = named(QStringLiteral("align.%1").arg(a.Code)),
                        .Caption = a.Caption,
                        .Places = kObject,
                        .Handler = [code = a.Code](TfrmMain& w) { w.Designer().AlignSelection(code); },
                        .States = kByCount});

    // Appended after the alignment items, so these pop-up rows follow them in the table.
    // popup.clipOpen "VVVV" is shown in every state, unlike the other pop-up rows, which depend on
    // a selection.
    std::vector<TCommandRow> last = {
        {.Name = "popup.sizeToLabel",
         .Caption = "라벨 크기에 맞춤",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { w.Designer().SizeSelectionToLabel(); },
         .States = kOnSelection},
        {.Name = "popup.centerToLabel",
         .Caption = "라벨 중심에 맞춤",
         .Places = kObject,
         .Handler = [](TfrmMain& w) { w.Designer().CenterSelectionToLabel(); },
         .States = kOnSelection},
        {.Name = "popup.clipOpen",
         .Caption = "클립파일 열기",
         .Places = kObject,
         .Handler = &TfrmMain::OpenClipFile,
         .States = {"    ", "VVVV"}},
        {.Name = "popup.clipSave",
         .Caption = "클립파일 저장",
         .Places = kObject,
         .Handler = &TfrmMain::SaveClipFile,
         .States = kOnSelection},
    };
    rows.insert(rows.end(), last.begin(), last.end());
    return rows;
}

} // namespace

// The function-local static is built on the first call, and only once even if two threads call
// together. The Name pointers kept in names stay valid as long as the table.
const std::vector<TCommandRow>& CommandTable() {
    static const std::vector<TCommandRow> table = buildTable();
    return table;
}

} // namespace app
