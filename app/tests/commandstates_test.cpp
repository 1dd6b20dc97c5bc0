// The four command states applied to the main window, the toolbar pictures that follow them, the
// tool palette, zoom and the window's smallest size.
#include "app/palette.h"
#include "app/tests/appfixture.h"
#include "app/weblinks.h"
#include "app/zoom.h"
#include "common/msgtext.h"
#include "objects/objecttype.h"
#include "platform/inifile.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <cmath>

using namespace apptest;

namespace {

using app::TCommandState;

// The matrix as the window must show it, written out by hand: per item, one cell per state in the
// order no design, design open, objects selected, image selected. "-" leaves the item as the state
// before left it; the sequence below starts from a known value.
struct Expectation {
    const char* item;
    const char* enabled; // E/D/-
    const char* visible; // V/H/-
};
const Expectation kMatrix[] = {
    {"mmNew", "EEEE", "----"},
    {"mmOpen", "EEEE", "----"},
    {"mmRecent", "EEEE", "----"},
    {"mmExit", "EEEE", "----"},
    {"btnOpen", "EEEE", "----"},
    {"pnSheetSelect", "EEEE", "----"},
    {"mmClose", "DEEE", "----"},
    {"mmSaveAs", "DEEE", "----"},
    {"mmPreview", "DEEE", "----"},
    {"mmZoomIn", "DEEE", "----"},
    {"pmZoomOut", "DEEE", "----"},
    {"insert.41", "DEEE", "----"},
    {"btnZoomReal", "DEEE", "----"},
    {"palette.btnRect", "DEEE", "----"},
    {"palette.btnMDraw", "DEEE", "----"},
    {"pnLTool", "DEEE", "----"},
    {"pmDraw", "DEEE", "----"},
    {"mmSave", "DDEE", "----"},
    {"mmCut", "DDEE", "----"},
    // Undo, paste and select all go by their rules (below): with no step, nothing copied and no
    // object they are off in every state.
    {"btnCancel", "DDDD", "----"},
    {"mmUndo", "DDDD", "----"},
    {"mmSelectAll", "DDDD", "----"},
    {"btnLock", "DDEE", "----"},
    {"mmPaste", "DDDD", "----"},
    {"image.hflip", "DDDE", "----"},
    {"popup.front", "----", "HHVV"},
    {"popup.paste", "--DD", "HHVV"},
    {"align.14", "--DD", "HHVV"},
    {"popup.imageEdit", "----", "HHHV"},
    {"popup.stringEdit", "----", "HH--"},
    {"popup.clipOpen", "----", "VVVV"},
    {"pnArrange", "D--E", "----"},
    {"pnFont", "DD-E", "----"},
    {"btnImageEdit", "DDD-", "----"},
};

TEST_F(MainWindowTest, EveryStateSetsWhatTheMatrixSays) {
    const app::TCommandRegistry& r = window->Commands();
    for (const Expectation& e : kMatrix) ASSERT_TRUE(r.Has(QString::fromLatin1(e.item))) << e.item;
    const TCommandState states[] = {TCommandState::kNoDesign, TCommandState::kDesignOpen,
                                    TCommandState::kObjectsSelected, TCommandState::kImageSelected};
    // Items a state leaves alone start the other way round, so a state that touched them shows.
    for (const Expectation& e : kMatrix) {
        const QString name = QString::fromLatin1(e.item);
        if (QAction* a = r.Action(name)) {
            a->setVisible(true);
            a->setEnabled(true);
        }
        if (QWidget* w = r.Widget(name)) w->setEnabled(true);
    }
    for (int i = 0; i < 4; ++i) {
        std::map<std::string, std::pair<bool, bool>> before;
        for (const Expectation& e : kMatrix)
            before[e.item] = {r.IsEnabled(QString::fromLatin1(e.item)),
                              r.IsVisible(QString::fromLatin1(e.item))};
        app::ApplyCommandState(r, states[i]);
        for (const Expectation& e : kMatrix) {
            const QString name = QString::fromLatin1(e.item);
            // A hidden action reads as disabled whatever its own flag says.
            const char en = e.enabled[i];
            const bool enabled = en == '-' ? before[e.item].first : en == 'E';
            if (r.IsVisible(name) && before[e.item].second) {
                EXPECT_EQ(r.IsEnabled(name), enabled) << e.item << " in state " << i;
            }
            const char vi = e.visible[i];
            if (r.Action(name)) {
                const bool visible = vi == '-' ? before[e.item].second : vi == 'V';
                EXPECT_EQ(r.IsVisible(name), visible) << e.item << " in state " << i;
            }
        }
    }
}

// The commands that work whenever the design gives them something to work on: per state, enabled
// without and with what their rule asks for.
TEST_F(MainWindowTest, RuledCommandsFollowWhatTheyWorkOn) {
    struct Case {
        const char* item;
        const char* without;
        const char* with;
    };
    const Case cases[] = {
        {"mmUndo", "DDDD", "DEEE"},      {"btnCancel", "DDDD", "DEEE"}, {"mmPaste", "DDDD", "DEEE"},
        {"mmSelectAll", "DDDD", "DEEE"}, {"mmSave", "DDEE", "DEEE"},    {"mmHelp", "DDDD", "EEEE"},
    };
    const app::TCommandRegistry& r = window->Commands();
    for (int i = 0; i < 4; ++i)
        for (const bool holds : {false, true}) {
            app::ApplyCommandState(r, static_cast<TCommandState>(i), {holds, holds, holds, holds, holds});
            for (const Case& c : cases)
                EXPECT_EQ(r.IsEnabled(QString::fromLatin1(c.item)), (holds ? c.with : c.without)[i] == 'E')
                    << c.item << " in state " << i << (holds ? " with" : " without");
        }
}

TEST_F(MainWindowTest, TheStatesFollowTheDesignAndItsSelection) {
    EXPECT_EQ(window->State(), TCommandState::kNoDesign);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmora Ora Vix"));
    ApplySheet();
    EXPECT_EQ(window->State(), TCommandState::kDesignOpen);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmora Ora Vix [제목 없음.dgo]"));
    EXPECT_TRUE(designer().Sheet().Visible());

    TVLGraphic* rect = AddRect(10, 10, 20, 10);
    designer().AddToSelection(rect);
    EXPECT_EQ(window->State(), TCommandState::kObjectsSelected);
    EXPECT_TRUE(window->Command(QStringLiteral("mmCut"))->isEnabled());
    TVLGraphic* picture = designer().AdoptObject(designer().CreateObject(otImage));
    designer().ClearSelection();
    designer().AddToSelection(picture);
    EXPECT_EQ(window->State(), TCommandState::kImageSelected);
    EXPECT_TRUE(window->Command(QStringLiteral("btnImageEdit"))->isEnabled());

    // Back to an open design when nothing is selected; a modified design keeps Save.
    designer().ClearSelection();
    EXPECT_EQ(window->State(), TCommandState::kDesignOpen);
    EXPECT_TRUE(window->Command(QStringLiteral("mmSave"))->isEnabled());
    EXPECT_FALSE(window->Command(QStringLiteral("mmCut"))->isEnabled());
}

// The disabled look of a toolbar button is its "_G" picture from the data folder.
TEST_F(MainWindowTest, DisabledButtonsShowTheirGreyPictures) {
    // The test user's data folder has no pictures: buttons have none, and nothing fails.
    EXPECT_TRUE(window->Pictures().PicturePath(QStringLiteral("Save")).isEmpty());
    QDir().mkpath(user.DataDir() + QStringLiteral("Image"));
    QImage blue(24, 24, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QImage grey(24, 24, QImage::Format_ARGB32);
    grey.fill(Qt::gray);
    ASSERT_TRUE(blue.save(user.DataDir() + QStringLiteral("Image/save.png")));
    ASSERT_TRUE(grey.save(user.DataDir() + QStringLiteral("Image/save_g.png")));
    const QIcon icon = window->Pictures().Icon(QStringLiteral("Save"), QStringLiteral("Save_G"));
    EXPECT_EQ(icon.pixmap(24, 24, QIcon::Normal).toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(icon.pixmap(24, 24, QIcon::Disabled).toImage().pixelColor(5, 5), QColor(Qt::gray));
    // Names that would leave the data folder are not looked up.
    platform::IniFile ini(user.Path(QStringLiteral("lang.ini")));
    ini.writeString(QStringLiteral("IMAGE"), QStringLiteral("Save"), QStringLiteral("../../secret.png"));
    ASSERT_TRUE(blue.save(user.Path(QStringLiteral("secret.png"))));
    const app::TToolPictures outside(&ini, user.DataDir() + QStringLiteral("Image/"), QString());
    EXPECT_TRUE(outside.PicturePath(QStringLiteral("Save")).isEmpty());
    EXPECT_TRUE(outside.PicturePath(QStringLiteral("Missing")).isEmpty());
}

TEST(Zoom, StepsAndPresets) {
    struct Step {
        int from, out, in;
    };
    for (const Step s :
         {Step{100, 70, 130}, Step{70, 40, 100}, Step{40, 40, 70}, Step{80, 50, 110}, Step{50, 40, 80},
          Step{370, 340, 400}, Step{360, 330, 390}, Step{390, 360, 400}, Step{400, 370, 400}}) {
        EXPECT_EQ(app::ZoomedOut(s.from), s.out) << s.from;
        EXPECT_EQ(app::ZoomedIn(s.from), s.in) << s.from;
    }
    EXPECT_EQ(app::ZoomPresetTag(100), 50008);
    EXPECT_EQ(app::ZoomPresetTag(40), 50013);
    EXPECT_EQ(app::ZoomPresetTag(130), 0);
}

TEST_F(MainWindowTest, ZoomCommandsChangeTheDesignersZoom) {
    ApplySheet();
    window->ZoomOut();
    EXPECT_EQ(designer().Zoom(), 70);
    window->ZoomOut();
    window->ZoomOut();
    EXPECT_EQ(designer().Zoom(), 40);
    window->ZoomToPreset(50005);
    EXPECT_EQ(designer().Zoom(), 200);
    window->ZoomToActualSize();
    EXPECT_EQ(designer().Zoom(), 100);
}

TEST_F(MainWindowTest, ThePaletteChoosesWhatIsDrawnNext) {
    ApplySheet();
    window->DrawToolSelected(41);
    EXPECT_EQ(designer().DrawObjectType, otRect);
    EXPECT_TRUE(window->PaletteButton(41)->isChecked());
    EXPECT_EQ(window->SidePanelPage(), app::kArrangePage);
    window->DrawToolSelected(37);
    EXPECT_EQ(designer().DrawObjectType, otLabel);
    EXPECT_EQ(window->SidePanelPage(), app::kFontPage);
    // Nothing is selected: the selection's commands stay off.
    EXPECT_FALSE(window->Command(QStringLiteral("mmCut"))->isEnabled());

    // The designer reports its tool: the button follows, the state and the tool stay.
    const TCommandState state = window->State();
    window->ShowToolOfKind(otEllipse);
    EXPECT_TRUE(window->PaletteButton(73)->isChecked());
    EXPECT_EQ(window->State(), state);
    EXPECT_EQ(designer().DrawObjectType, otLabel);
    EXPECT_TRUE(window->ToolEventsEnabled);

    // Continuous drawing switches single-draw mode off.
    window->PaletteButton(app::kRepeatToolTag)->click();
    EXPECT_FALSE(designer().SingleDrawMode);
    window->PaletteButton(app::kRepeatToolTag)->click();
    EXPECT_TRUE(designer().SingleDrawMode);
}

TEST_F(MainWindowTest, TheClipArtToolNeedsItsFolder) {
    struct Case {
        int source;
        bool exists;
        int message;
    };
    for (const Case c : {Case{0, true, 30000}, Case{1, false, 30001}, Case{2, false, 30040},
                         Case{3, false, 30002}, Case{7, false, 30002}, Case{2, true, 0}, Case{3, true, 0}})
        EXPECT_EQ(app::ClipArtToolMessage(c.source, c.exists), c.message) << c.source << c.exists;

    ApplySheet();
    window->DrawToolSelected(41);
    settings.ClipArtDirGubun = 2;
    settings.ClipArtPath = user.Path(QStringLiteral("no/clip/art"));
    window->DrawToolSelected(app::kClipArtToolTag);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, GetMsgText(30040));
    EXPECT_TRUE(window->PaletteButton(app::kSelectToolTag)->isChecked());
    EXPECT_EQ(designer().DrawObjectType, otRect); // the tool keeps its kind

    QDir().mkpath(settings.ClipArtPath);
    window->DrawToolSelected(app::kClipArtToolTag);
    EXPECT_EQ(designer().DrawObjectType, otClipArt);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(MainWindowTest, TheWindowKeepsItsSmallestSize) {
    window->resize(600, 400);
    EXPECT_GE(window->width(), 875);
    EXPECT_GE(window->height(), 715);
}

TEST_F(MainWindowTest, RulersAndTheirUnit) {
    ApplySheet();
    window->Command(QStringLiteral("mmRuler"))->trigger();
    EXPECT_FALSE(designer().ShowRuler());
    window->Command(QStringLiteral("mmRuler"))->trigger();
    EXPECT_TRUE(designer().ShowRuler());
    window->ChooseRulerUnit(ruInch);
    EXPECT_EQ(designer().RulerUnit(), ruInch);
    EXPECT_TRUE(window->Command(QStringLiteral("pmInch"))->isChecked());
    EXPECT_FALSE(window->Command(QStringLiteral("pmMM"))->isChecked());
    // The pointer's place shows in the ruler unit with two decimals.
    designer().SetRulerPosition(designer(), 25.4L, 50.8L);
    EXPECT_EQ(window->CursorInfo()->text(), QStringLiteral("X: 1.00  Y: 2.00"));
    window->ChooseRulerUnit(ruMM);
    designer().SetRulerPosition(designer(), 12.346L, 1234.5L);
    EXPECT_EQ(window->CursorInfo()->text(), QStringLiteral("X: 12.35  Y: 1,234.50"));
}

} // namespace

namespace {

// Zooming and resizing centre the label again; its objects stay where they are on the label.
TEST_F(MainWindowTest, ObjectsStayOnTheirLabelWhenTheViewChanges) {
    ApplySheet();
    TVLGraphic* rect = AddRect(10, 12, 20, 10);
    // Millimetres on the label, to a millionth.
    auto onLabel = [&] {
        return std::pair(std::llround((rect->ObjectLeft() - designer().Sheet().Left()) * 1e6L),
                         std::llround((rect->ObjectTop() - designer().Sheet().Top()) * 1e6L));
    };
    const auto before = onLabel();
    EXPECT_EQ(before, std::pair(10'000'000LL, 12'000'000LL));
    window->ZoomOut();
    window->ZoomOut();
    EXPECT_EQ(onLabel(), before);
    window->resize(1400, 1000);
    QApplication::processEvents();
    EXPECT_EQ(onLabel(), before);
    window->resize(900, 760);
    QApplication::processEvents();
    window->ZoomIn();
    EXPECT_EQ(onLabel(), before);
    window->ApplyLandscapeChoice(); // landscape and back
    window->Command(QStringLiteral("mmLandscape"))->setChecked(false);
    window->ApplyLandscapeChoice();
    EXPECT_EQ(onLabel(), before);
}

} // namespace

// Help > 홈페이지 with nothing to open a web page (no browser): the user is told so, with the
// address to open by hand; with a browser the page opens and nothing is said.
TEST_F(MainWindowTest, TheHomePageWithoutABrowserSaysSoWithTheAddress) {
    const QString address = app::WebPageAddress(GetMsgText(30034))->toString();
    launcher.result = false;
    window->Command(QStringLiteral("mmHome"))->trigger();
    ASSERT_EQ(launcher.opened.size(), 1);
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("웹 브라우저를 열 수 없습니다. 웹 브라우저가 설치되어 있는지 "
                             "확인하시고, 다음 주소를 직접 열어 주십시오.\n") +
                  address);
    launcher.result = true;
    window->Command(QStringLiteral("mmHome"))->trigger();
    EXPECT_EQ(launcher.opened.size(), 2);
    EXPECT_EQ(boxes.shown.size(), 1U);
}
