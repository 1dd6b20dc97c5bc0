// The commands built from the command table: the menus, toolbar and pop-ups hold what they should,
// every shortcut belongs to one action, the keys act exactly when their menu items are enabled, and
// a changed sheet is a change the close asks about.
#include "app/commandtable.h"
#include "app/tests/appfixture.h"
#include "app/texts.h"
#include "common/uitext.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <set>

using namespace apptest;
using common::UiText;

namespace {

// The visible entries of a menu or toolbar: captions (tips on the toolbar), "-" for a separator.
QStringList Entries(const QWidget* container, bool tips = false) {
    QStringList entries;
    for (const QAction* a : container->actions()) {
        if (a->isSeparator())
            entries << QStringLiteral("-");
        else if (a->isVisible())
            entries << (tips ? a->toolTip() : a->text());
    }
    return entries;
}

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << UiText(t);
    return list;
}

QMenu* MenuOf(QMenuBar* bar, const char* caption) {
    for (QAction* a : bar->actions())
        if (a->text() == UiText(caption)) return a->menu();
    return nullptr;
}

TEST_F(MainWindowTest, MenusToolbarAndPopupsHoldTheirCommands) {
    QMenuBar* bar = window->menuBar();
    EXPECT_EQ(Entries(bar),
              Texts({"파일(&F)", "편집(&E)", "보기(&V)", "삽입(&I)", "이미지(&M)", "도움말(&H)"}));
    EXPECT_EQ(Entries(MenuOf(bar, "파일(&F)")), Texts({"새로 만들기(&N)",
                                                       "열기(&O)",
                                                       "최근 작업 파일",
                                                       "닫기(&C)",
                                                       "-",
                                                       "저장(&S)",
                                                       "다른 이름으로 저장(&A)...",
                                                       "-",
                                                       "클립파일 열기",
                                                       "클립파일 저장",
                                                       "-",
                                                       "가로용지",
                                                       "용지변경",
                                                       "-",
                                                       "인쇄 미리보기(&V)",
                                                       "인쇄(&P)...",
                                                       "-",
                                                       "환경설정",
                                                       "-",
                                                       "끝내기(&X)"}));
    EXPECT_EQ(Entries(MenuOf(bar, "편집(&E)")), Texts({"취소(&U)", "잘라내기(&T)", "복사(&C)", "붙여넣기(&P)",
                                                       "지우기(&D)", "전체선택", "등록정보(&G)"}));
    EXPECT_EQ(Entries(MenuOf(bar, "보기(&V)")), Texts({"도구 모음", "눈금자(&R)", "축소하기(-30%)(&3)",
                                                       "확대하기(+30%)(&0)", "실제크기(100%)(&1)"}));
    // The palette's drawing tools in its order; the hidden custom string and disc layout are not shown.
    const QStringList insert = Entries(MenuOf(bar, "삽입(&I)"));
    ASSERT_EQ(insert.size(), 16);
    EXPECT_EQ(insert.front(), UiText("문자열"));
    EXPECT_EQ(insert[12], UiText("바코드 삽입"));
    EXPECT_EQ(insert[13], UiText("우편번호 바코드 삽입"));
    EXPECT_EQ(insert.back(), UiText("음악 CD / MP3 File 자동 읽기"));
    EXPECT_EQ(Entries(MenuOf(bar, "도움말(&H)")),
              Texts({"도움말 항목", "Velmora 홈페이지", "1:1 원격 고객지원", "-", "Velmora Ora Vix 정보"}));

    EXPECT_EQ(
        Entries(window->Toolbar(), true),
        Texts({"새로 만들기", "열기", "저장", "-", "인쇄", "인쇄 미리보기", "-", "취소", "개체잠금", "-",
               "축소하기", "확대하기", "실제 크기", "배율", "-", "이미지 편집", "-", "환경설정", "도움말"}));
    EXPECT_EQ(Entries(window->DesignerPopup()), Texts({"취소", "붙여넣기", "저장", "인쇄", "용지변경",
                                                       "클립파일 열기", "클립파일 저장", "눈금자"}));
    EXPECT_EQ(Entries(window->OptionPopup()), Texts({"그리기", "왼쪽 메뉴 모음", "눈금자", "용지 선택",
                                                     "실제 크기", "확대하기", "축소하기"}));
    // The object pop-up shows its selection items only with a selection.
    EXPECT_EQ(Entries(window->ObjectPopup()), Texts({"클립파일 열기"}));

    // A toolbar button is its menu command: one action, so the two never disagree.
    EXPECT_EQ(window->Command(QStringLiteral("btnCancel")), window->Command(QStringLiteral("mmUndo")));
    EXPECT_EQ(window->Command(QStringLiteral("btnSave")), window->Command(QStringLiteral("mmSave")));
}

// Two actions with one shortcut would leave Qt to refuse both.
TEST_F(MainWindowTest, EveryShortcutBelongsToOneAction) {
    std::map<QString, QStringList> owners;
    for (QAction* a : window->findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) owners[a->shortcut().toString()] << a->objectName();
    for (const auto& [key, names] : owners)
        EXPECT_EQ(names.size(), 1) << key.toStdString() << ": " << names.join(',').toStdString();
    const std::pair<const char*, QKeyCombination> keys[] = {
        {"mmNew", Qt::CTRL | Qt::Key_N},       {"mmOpen", Qt::CTRL | Qt::Key_O},
        {"mmSave", Qt::CTRL | Qt::Key_S},      {"mmPrint", Qt::CTRL | Qt::Key_P},
        {"mmExit", Qt::ALT | Qt::Key_X},       {"mmUndo", Qt::CTRL | Qt::Key_Z},
        {"mmCut", Qt::CTRL | Qt::Key_X},       {"mmCopy", Qt::CTRL | Qt::Key_C},
        {"mmPaste", Qt::CTRL | Qt::Key_V},     {"mmDelete", QKeyCombination(Qt::Key_Delete)},
        {"mmSelectAll", Qt::CTRL | Qt::Key_A},
    };
    for (const auto& [name, key] : keys)
        EXPECT_EQ(window->Command(QString::fromLatin1(name))->shortcut(), QKeySequence(key)) << name;
}

// The commands without a picture of the data folder show the style's own, not the desktop's icon
// theme: looking a name up in a theme searches every folder of it, thousands of files at each start.
TEST_F(MainWindowTest, CommandsWithoutAPictureShowTheStylesOwn) {
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    const QString theme = themes.filePath(QStringLiteral("painted"));
    ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/16x16/actions")));
    ASSERT_TRUE(WriteAll(theme + QStringLiteral("/index.theme"),
                         "[Icon Theme]\nName=painted\nDirectories=16x16/actions\n\n"
                         "[16x16/actions]\nSize=16\nType=Fixed\n"));
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const char* name : {"text-x-generic", "document-open", "folder-open", "view-list-details",
                             "help-contents", "help"})
        ASSERT_TRUE(red.save(theme + QStringLiteral("/16x16/actions/") + QLatin1String(name) +
                             QStringLiteral(".png")));
    const QStringList paths = QIcon::themeSearchPaths();
    const QString name = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("painted"));
    ASSERT_EQ(QIcon::fromTheme(QStringLiteral("text-x-generic")).pixmap(16).toImage().pixel(8, 8),
              qRgb(255, 0, 0)); // the theme is in use

    app::TfrmMain other(settings, files);
    for (const char* command : {"mmNew", "mmOpen", "mmOptions", "mmHelp"}) {
        const QImage shown = other.Command(QString::fromLatin1(command))->icon().pixmap(16).toImage();
        EXPECT_FALSE(shown.isNull()) << command;
        EXPECT_NE(shown.pixel(8, 8), qRgb(255, 0, 0)) << command;
    }
    QIcon::setThemeName(name);
    QIcon::setThemeSearchPaths(paths);
}

// A pop-up item that follows a command shows that command's state in every state and with every
// rule fact.
TEST_F(MainWindowTest, PopupItemsFollowTheirCommands) {
    const app::TCommandRegistry& r = window->Commands();
    for (int facts = 0; facts < 2; ++facts)
        for (const app::TCommandState state :
             {app::TCommandState::kNoDesign, app::TCommandState::kDesignOpen,
              app::TCommandState::kObjectsSelected, app::TCommandState::kImageSelected}) {
            const bool all = facts == 1;
            app::ApplyCommandState(r, state, {all, all, all, all, all});
            for (const app::TCommandRow& row : app::CommandTable()) {
                // A hidden item reads as disabled.
                if (!row.Follows || !window->Command(QString::fromLatin1(row.Name))->isVisible()) continue;
                EXPECT_EQ(window->Command(QString::fromLatin1(row.Name))->isEnabled(),
                          window->Command(QString::fromLatin1(row.Follows))->isEnabled())
                    << row.Name << " in state " << static_cast<int>(state) << " facts " << facts;
            }
        }
}

class CommandKeysTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testsupport::kPatienceMs));
        ApplySheet();
        designer().Canvas()->setFocus();
    }
    // A key as the user presses it on the surface.
    void Press(QKeyCombination key) {
        QTest::keyClick(designer().Canvas(), key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }
    // A left click on the surface where no object is.
    void ClickEmptySurface() {
        designer().DesignMouseDown(Qt::LeftButton, 3, 3, {});
        designer().DesignMouseUp(Qt::LeftButton, 3, 3, {});
    }
    bool Enabled(const char* name) { return window->Command(QString::fromLatin1(name))->isEnabled(); }
    // The Edit menu's item, the toolbar button and the pop-up items of a command, all at once.
    void ExpectEnabled(std::initializer_list<const char*> names, bool enabled, int line) {
        for (const char* name : names) EXPECT_EQ(Enabled(name), enabled) << name << " (line " << line << ")";
    }
};

// After an undo and a click on empty space, the next step can still be undone from the button, the
// menu and the key alike; with no step left all three are off.
TEST_F(CommandKeysTest, UndoFollowsTheUndoListNotTheSelection) {
    TVLGraphic* rect = AddRect(10, 10, 20, 10);
    designer().AddToSelection(rect);
    const long double left = rect->ObjectLeft();
    designer().MoveSelection(4, 0);
    designer().MoveSelection(4, 0);
    Press(Qt::CTRL | Qt::Key_Z);
    ClickEmptySurface();
    EXPECT_TRUE(designer().Selection().empty());
    ExpectEnabled({"mmUndo", "btnCancel", "designer.undo"}, true, __LINE__);
    EXPECT_NE(rect->ObjectLeft(), left);
    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(rect->ObjectLeft(), left);
    ExpectEnabled({"mmUndo", "btnCancel", "designer.undo"}, false, __LINE__);
}

// What was copied can be pasted with nothing selected, from the key, the Edit menu and both pop-ups;
// each key press pastes exactly once.
TEST_F(CommandKeysTest, PasteFollowsTheClipboard) {
    TVLGraphic* rect = AddRect(10, 10, 20, 10);
    designer().AddToSelection(rect);
    ExpectEnabled({"mmPaste", "designer.paste", "popup.paste"}, false, __LINE__);
    Press(Qt::CTRL | Qt::Key_C);
    ClickEmptySurface();
    ASSERT_TRUE(designer().Selection().empty());
    ExpectEnabled({"mmPaste", "designer.paste"}, true, __LINE__);
    Press(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(designer().ObjectCount(), 2);
    window->Command(QStringLiteral("designer.paste"))->trigger();
    EXPECT_EQ(designer().ObjectCount(), 3);
    // The object pop-up shows it with a selection.
    designer().ClearSelection();
    designer().AddToSelection(rect);
    ExpectEnabled({"popup.paste"}, true, __LINE__);
}

// Select all needs objects on the surface, not a selection.
TEST_F(CommandKeysTest, SelectAllFollowsTheObjects) {
    ExpectEnabled({"mmSelectAll"}, false, __LINE__);
    AddRect(10, 10, 20, 10);
    AddRect(40, 10, 20, 10);
    ExpectEnabled({"mmSelectAll"}, true, __LINE__);
    Press(Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(designer().Selection().size(), 2u);
    Press(QKeyCombination(Qt::Key_Delete));
    EXPECT_EQ(designer().ObjectCount(), 0);
    ExpectEnabled({"mmSelectAll", "mmDelete"}, false, __LINE__);
}

// The key of a disabled command does nothing on the surface either: there is one path.
TEST_F(CommandKeysTest, TheKeyOfADisabledCommandDoesNothing) {
    TVLGraphic* rect = AddRect(10, 10, 20, 10);
    designer().AddToSelection(rect);
    Press(Qt::CTRL | Qt::Key_C);
    window->Command(QStringLiteral("mmPaste"))->setEnabled(false);
    Press(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(designer().ObjectCount(), 1);
    window->Command(QStringLiteral("mmDelete"))->setEnabled(false);
    Press(QKeyCombination(Qt::Key_Delete));
    EXPECT_EQ(designer().ObjectCount(), 1);
    // Keys that are no command's still reach the surface.
    const long double left = rect->ObjectLeft();
    Press(QKeyCombination(Qt::Key_Right));
    EXPECT_GT(rect->ObjectLeft(), left);
}

// Applying another sheet to an open design changes the design: the close asks to save it. A new
// design made by the first apply asks nothing.
TEST_F(MainWindowTest, AnotherSheetMarksTheDesignModified) {
    ApplySheet();
    EXPECT_FALSE(designer().Modified());
    EXPECT_FALSE(window->Command(QStringLiteral("mmSave"))->isEnabled());
    ApplySheet(QStringLiteral("7391"));
    EXPECT_TRUE(designer().Modified());
    EXPECT_TRUE(window->Command(QStringLiteral("mmSave"))->isEnabled());
    boxes.answers = {platform::IDCANCEL};
    EXPECT_FALSE(window->FormCloseQuery());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, app::MsgText(30009));
}

} // namespace
