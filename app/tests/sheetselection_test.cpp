// Sheet selection in the main window: applying a sheet builds the label buttons and binds the
// label-sheet preview; per-label designs made through the buttons and the preview survive a save;
// mixed sheets, oversized sheets and closing.
#include "app/texts.h"
#include "appfixture.h"
#include "common/uitext.h"
#include "designer/labeldesigns.h"
#include "designer/pvlabel.h"
#include "designer/pvsheet.h"
#include "files/labelfiles.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "sheet/sheetloader.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <functional>

namespace {

using app::MsgText;
using common::UiText;

class SheetSelection : public apptest::MainWindowTest {
protected:
    TVLPvLabel& preview() { return window->LabelPreview(); }

    QPoint labelCentre(int n) {
        const TVLSheetInfo& s = preview().SheetInfo();
        const platform::GdiRect r = sheet::SheetRectPx(
            preview().Placement(), sheet::LabelRectMm(s, (n - 1) % s.LabelRows, (n - 1) / s.LabelRows));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void dragLabel(int from, int to, bool ctrl) {
        const QPoint a = labelCentre(from);
        const QPoint b = labelCentre(to);
        preview().LabelMouseDown(Qt::LeftButton, a.x(), a.y());
        preview().LabelMouseMove(Qt::LeftButton, b.x(), b.y(), ctrl ? Qt::ControlModifier : Qt::NoModifier);
        preview().LabelMouseUp(Qt::LeftButton, b.x(), b.y());
    }

    // Waits for the label-button panel's animation to reach a width.
    void waitForPanelWidth(int width) {
        EXPECT_TRUE(testsupport::WaitUntil([&] { return window->LabelPanelWidth() == width; }));
    }
};

TEST_F(SheetSelection, ApplyingASheetBuildsOneButtonPerLabelAndBindsThePreview) {
    ApplySheet(QStringLiteral("7401")); // 2 x 8 labels
    ASSERT_EQ(sheet::SheetLabelCount(designer().SheetInfo()), 16);
    struct ButtonCase {
        int number;
        QRect geometry;
    };
    const ButtonCase shown[] = {
        {1, {2, 2, 21, 25}}, {2, {23, 2, 21, 25}}, {3, {2, 27, 21, 25}}, {16, {23, 177, 21, 25}}};
    for (const ButtonCase& c : shown) {
        QToolButton* b = window->LabelButton(c.number);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isHidden()) << c.number;
        EXPECT_EQ(b->text(), QString::number(c.number));
        EXPECT_EQ(b->geometry(), c.geometry) << c.number;
    }
    for (int n = 17; n <= 50; ++n) {
        EXPECT_TRUE(window->LabelButton(n)->isHidden()) << n;
        EXPECT_TRUE(window->LabelButton(n)->text().isEmpty()) << n;
    }
    EXPECT_EQ(window->LabelButton(51), nullptr);
    EXPECT_TRUE(window->LabelButton(1)->isChecked());

    EXPECT_TRUE(preview().AcceptLabelChange());
    EXPECT_EQ(preview().SheetInfo(), designer().SheetInfo());
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("lblPrvInform"))
                    ->text()
                    .endsWith(QStringLiteral(" - 7401")));
    EXPECT_EQ(designer().CurrentLabel(), 1);

    waitForPanelWidth(60);
    EXPECT_EQ(window->LabelPanelWidth(), 60);
    EXPECT_TRUE(window->LabelPanelOpen);
    window->ToggleLabelPanel();
    waitForPanelWidth(12);
    EXPECT_EQ(window->LabelPanelWidth(), 12);
    EXPECT_FALSE(window->LabelPanelOpen);
}

TEST_F(SheetSelection, PerLabelDesignsMadeByButtonsAndDragsAreSaved) {
    ApplySheet(QStringLiteral("7401"));
    AddRect(2, 2, 20, 10);
    window->LabelButton(3)->click();
    EXPECT_EQ(designer().CurrentLabel(), 3);
    EXPECT_TRUE(window->LabelButton(3)->isChecked());
    EXPECT_FALSE(window->LabelButton(1)->isChecked());
    EXPECT_EQ(designer().ObjectCount(), 0);
    EXPECT_TRUE(designer().LabelHasContent(1));
    EXPECT_FALSE(designer().LabelThumbnail(1).isNull());

    dragLabel(1, 4, true);  // copy
    dragLabel(1, 6, false); // move
    EXPECT_TRUE(designer().LabelHasContent(4));
    EXPECT_TRUE(designer().LabelHasContent(6));
    EXPECT_FALSE(designer().LabelHasContent(1));
    EXPECT_EQ(designer().CurrentLabel(), 3); // a drop does not change the label on the surface
    EXPECT_TRUE(window->LabelButton(3)->isChecked());

    const QString path = user.Path(QStringLiteral("labels.dgo"));
    ASSERT_TRUE(SaveAs(path));
    ASSERT_TRUE(window->CloseDesign());
    EXPECT_FALSE(designer().LabelHasContent(4));
    EXPECT_FALSE(preview().AcceptLabelChange());
    EXPECT_TRUE(window->LabelButton(1)->isHidden());
    ASSERT_TRUE(window->OpenDesignFile(path));
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(designer().LabelHasContent(n), n == 4 || n == 6) << n;
    EXPECT_TRUE(preview().AcceptLabelChange());
    EXPECT_FALSE(window->LabelButton(16)->isHidden());
    window->LabelButton(6)->click();
    EXPECT_EQ(designer().ObjectCount(), 1);
}

// "용지변경" and "용지 선택" show the paper page with the landscape box as the designer is and the
// selected code as the catalogue now has it; the page's own button reloads the code too.
TEST_F(SheetSelection, ThePaperPageCommandsReloadTheCodeAndTheLandscapeBox) {
    window->LandscapeBox()->setChecked(true);
    ApplySheet(QStringLiteral("7392"));
    ASSERT_NE(designer().Landscape, 0);
    const QString catalogue = user.DataDir() + QStringLiteral("CDCode.ini");
    int edits = 0;
    const auto editCatalogue = [&] {
        platform::IniFile(catalogue).writeString(QStringLiteral("7392"), QStringLiteral("LABL_DESC"),
                                                 QStringLiteral("changed %1").arg(++edits));
        return QStringLiteral("changed %1").arg(edits);
    };
    for (const char* command : {"mmSheetChange", "pmSheet"}) {
        SCOPED_TRACE(command);
        window->LandscapeBox()->setChecked(false); // unticked, never applied
        const QString description = editCatalogue();
        window->Command(QString::fromLatin1(command))->trigger();
        EXPECT_TRUE(window->LandscapeBox()->isChecked());
        EXPECT_TRUE(window->Command(QStringLiteral("mmLandscape"))->isChecked());
        EXPECT_EQ(window->SheetChooser().SheetInfo().LabelDescription, description);
    }
    const QString description = editCatalogue();
    window->PaperPageButtonClick();
    EXPECT_EQ(window->SheetChooser().SheetInfo().LabelDescription, description);
}

TEST_F(SheetSelection, ClosingShowsThePreviewsOwnSheet) {
    ApplySheet(QStringLiteral("7401"));
    ASSERT_TRUE(window->CloseDesign());
    const TVLSheetInfo& s = preview().SheetInfo();
    EXPECT_EQ(s.LabelStyle, stEllipse);
    EXPECT_EQ(s.LabelRows, 1);
    EXPECT_EQ(s.LabelCols, 2);
    EXPECT_EQ(s.HoleStyle, hsEllipse);
    EXPECT_EQ(s.HoleWidth, 40.9L);
    EXPECT_EQ(s.LabelName, QStringLiteral("7392"));
    EXPECT_EQ(s.ClipAdjustX, 2);
}

TEST_F(SheetSelection, AMixedSheetHasOneButtonPerLabelAndNoPasteToAll) {
    ApplySheet(QStringLiteral("7395")); // five mixed labels
    ASSERT_EQ(designer().SheetInfo().MixedLabelCnt, 5);
    EXPECT_FALSE(window->LabelButton(5)->isHidden());
    EXPECT_TRUE(window->LabelButton(6)->isHidden());
    EXPECT_FALSE(window->LandscapeBox()->isEnabled());
    EXPECT_EQ(preview().MixedRects().size(), 5u);

    AddRect(1, 1, 5, 5);
    window->LabelButton(2)->click();
    EXPECT_EQ(designer().MixLabelIndex(), 2);
    boxes.shown.clear();
    window->PasteToAllLabels();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, UiText("복합라벨은 전체 붙여넣기 기능을 지원하지 않습니다."));
    EXPECT_FALSE(designer().LabelHasContent(2));
}

TEST_F(SheetSelection, ASheetOfMoreLabelsThanTheDesignerKeepsIsRefused) {
    ApplySheet(QStringLiteral("7401"));
    const TVLSheetInfo before = designer().SheetInfo();
    TVLSheetInfo big = before;
    big.LabelRows = 20;
    big.LabelCols = 30;
    window->SheetChooser().SetSheetInfo(big);
    boxes.shown.clear();
    window->ApplyChosenSheet();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("600")));
    EXPECT_EQ(designer().SheetInfo(), before);
    EXPECT_FALSE(window->LabelButton(16)->isHidden());
}

// A sheet of fewer labels leaves the designs of the labels past its last out of the next save: the
// change asks first, naming how many, with 아니요 the default; 아니요 keeps the sheet and every design.
// Only labels that hold a design of their own count; a sheet of as many labels or more asks nothing.
TEST_F(SheetSelection, ASheetChangeThatLeavesDesignsOutAsksFirst) {
    struct Case {
        const char* Name;
        std::vector<int> Designed; // labels of the 6-label sheet given a design, the last one shown
        bool Unsaved;              // the last one's design is still on the surface only
        const char* To;
        std::deque<int> Answers;
        int Beyond; // labels past the new sheet's last holding a design: 0 asks nothing
        bool Changed;
    };
    const Case cases[] = {
        {"fewer labels, 아니요", {1, 3, 4, 6, 1}, false, "7392", {platform::IDNO}, 3, false},
        {"fewer labels, 예", {1, 3, 4, 6, 1}, false, "7392", {platform::IDYES}, 3, true},
        {"the label on the surface, not yet in its file", {1, 5}, true, "7392", {platform::IDNO}, 1, false},
        {"no design past the new last label", {1, 2, 1}, false, "7392", {}, 0, true},
        {"more labels", {1, 3, 6, 1}, false, "7398", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        designer().SetModified(false);
        ASSERT_TRUE(window->CloseDesign());
        ApplySheet(QStringLiteral("7396"));
        ASSERT_EQ(designer().LabelCount(), 6);
        for (std::size_t i = 0; i < c.Designed.size(); ++i) {
            window->LabelButton(c.Designed[i])->click();
            ASSERT_EQ(designer().CurrentLabel(), c.Designed[i]);
            if (designer().ObjectCount() == 0) AddRect(2, 2, 10 + c.Designed[i], 5);
        }
        if (!c.Unsaved) {
            ASSERT_TRUE(designer().LabelDesigns().CommitSurface());
        }
        const int current = designer().CurrentLabel();
        std::vector<bool> before;
        for (int n = 1; n <= 6; ++n) before.push_back(designer().LabelHasContent(n));
        boxes.shown.clear();
        boxes.answers = c.Answers;

        ApplySheet(QString::fromLatin1(c.To));

        if (c.Beyond == 0) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.contains(UiText("라벨 %1개의 디자인").arg(c.Beyond)))
                << boxes.shown[0].text.toStdString();
            EXPECT_EQ(boxes.shown[0].title, QStringLiteral("질의"));
            EXPECT_TRUE(boxes.shown[0].flags & platform::MB_DEFBUTTON2);
        }
        if (!c.Changed) {
            EXPECT_EQ(designer().LabelCount(), 6);
            EXPECT_EQ(designer().CurrentLabel(), current);
            for (int n = 1; n <= 6; ++n)
                if (n != current || !c.Unsaved) {
                    EXPECT_EQ(designer().LabelHasContent(n), before[n - 1]) << n;
                }
            // The unsaved design is still on the surface, and goes into its file at the next switch.
            EXPECT_EQ(designer().ObjectCount(), 1);
            window->LabelButton(current == 1 ? 2 : 1)->click();
            EXPECT_TRUE(designer().LabelHasContent(current));
        } else {
            EXPECT_NE(designer().LabelCount(), 6);
        }
    }
}

TEST_F(SheetSelection, ThePopupOpensOnlyOverALabelWithItsItemsByTheLabelsContent) {
    ApplySheet(QStringLiteral("7401"));
    AddRect(2, 2, 20, 10);
    designer().UpdateLabelThumbnail(); // as after every editing step
    const auto rightClick = [this](QPoint at) {
        preview().LabelMouseDown(Qt::RightButton, at.x(), at.y());
        preview().LabelMouseUp(Qt::RightButton, at.x(), at.y());
    };
    rightClick({1, 1});
    EXPECT_FALSE(window->PrepareLabelPopup());
    rightClick(labelCentre(1));
    ASSERT_TRUE(window->PrepareLabelPopup());
    std::map<QString, bool> enabled;
    for (QAction* a : window->LabelPreviewPopup()->actions()) enabled[a->text()] = a->isEnabled();
    const std::map<QString, bool> expected = {{UiText("잘라내기"), true},
                                              {UiText("복사"), true},
                                              {UiText("붙여넣기"), false},
                                              {UiText("전체 붙여넣기"), false},
                                              {UiText("지우기"), true}};
    EXPECT_EQ(enabled, expected);
    window->LabelPopupCommand(20); // copy
    rightClick(labelCentre(2));
    ASSERT_TRUE(window->PrepareLabelPopup());
    window->LabelPopupCommand(21); // paste
    EXPECT_TRUE(designer().LabelHasContent(2));
    EXPECT_EQ(designer().CurrentLabel(), 2);
    EXPECT_EQ(designer().ObjectCount(), 1);
}

// Every command that changes which label the surface shows leaves the surface on that label with
// the layer that goes with it: what is drawn next lands in that label's design, or in the common
// layer's on the common layer's own page.
TEST_F(SheetSelection, EveryPlaceCommandLeavesTheSurfaceOnTheLabelItShowsAndItsLayer) {
    ApplySheet(QStringLiteral("7401")); // 2 x 8 labels
    auto* master = window->findChild<QToolButton*>(QStringLiteral("sbMaster"));
    auto* include = window->findChild<QCheckBox*>(QStringLiteral("cbIncludeMaster"));
    ASSERT_NE(master, nullptr);
    ASSERT_NE(include, nullptr);
    const auto rightClick = [this](int n) {
        const QPoint at = labelCentre(n);
        preview().LabelMouseDown(Qt::RightButton, at.x(), at.y());
        preview().LabelMouseUp(Qt::RightButton, at.x(), at.y());
    };
    // Undo after the rectangle drawn at the end of the step before: the rectangle, then the command.
    const auto undoCommand = [this] {
        designer().Undo();
        designer().Undo();
    };
    const auto counts = [this] {
        std::vector<int> n;
        const designer::TLabelReads reads = designer().LabelDesigns().Read();
        for (int label = 0; label <= 16; ++label)
            n.push_back(static_cast<int>(reads.Objects(label, false).Stream.Objects.size()));
        return n;
    };
    struct Step {
        const char* Name;
        std::function<void()> Run;
        int Label; // shown afterwards; 0 the common layer's own page
        bool CommonUnder;
    };
    const Step steps[] = {
        {"label button 3", [this] { window->LabelButton(3)->click(); }, 3, true},
        {"공통 레이어 button down", [&] { master->click(); }, 0, true},
        {"공통 레이어 button up", [&] { master->click(); }, 3, true},
        {"common layer not under the label", [&] { include->click(); }, 3, false},
        {"common layer under the label again", [&] { include->click(); }, 3, true},
        {"the shown label dragged to label 7", [this] { dragLabel(3, 7, false); }, 7, true},
        {"that drag undone", undoCommand, 3, true},
        {"the shown label cut and pasted onto label 9",
         [&] {
             rightClick(3);
             window->LabelPopupCommand(19);
             rightClick(9);
             window->LabelPopupCommand(21);
         },
         9, true},
        {"that paste undone", undoCommand, 9, true},
        {"a drag on the common layer's page, undone",
         [&] {
             master->click();
             dragLabel(3, 11, true);
             designer().Undo();
         },
         0, true},
    };
    AddRect(2, 2, 20, 10); // label 1's own
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Run();
        ASSERT_EQ(designer().CurrentLabel(), step.Label);
        EXPECT_EQ(designer().CommonLayerActive(), step.CommonUnder);
        EXPECT_EQ(designer().LayerTagBase(), step.Label == 0 ? 1 : 10001);
        // The surface shows the label as the document holds it.
        const designer::TLabelReads reads = designer().LabelDesigns().Read();
        EXPECT_EQ(static_cast<int>(reads.Objects(step.Label, step.CommonUnder).Stream.Objects.size()),
                  designer().ObjectCount());
        std::vector<int> expected = counts();
        AddRect(4, 4, 10, 5);
        expected[static_cast<std::size_t>(step.Label)] += 1;
        EXPECT_EQ(counts(), expected);
    }
}

} // namespace

namespace {

// Another sheet under a saved design makes a new design: the next Ctrl+S asks for a name and the
// file the design came from keeps its bytes; once named, Ctrl+S saves there without asking.
TEST_F(SheetSelection, AnotherSheetUnderASavedDesignAsksForANameAtTheNextSave) {
    ApplySheet(QStringLiteral("7392"));
    AddRect(2, 2, 10, 5);
    const QString first = user.Path(QStringLiteral("a.dgo"));
    ASSERT_TRUE(SaveAs(first));
    const QByteArray saved = apptest::ReadAll(first);
    ASSERT_FALSE(saved.isEmpty());

    ApplySheet(QStringLiteral("7401"));
    EXPECT_EQ(window->Settings().CurrentFileName, user.DesignDir() + MsgText(30026));
    EXPECT_TRUE(window->windowTitle().contains(MsgText(30026))) << window->windowTitle().toStdString();

    const QString second = user.Path(QStringLiteral("b.dgo"));
    files.Requests.clear();
    files.Answers.push_back(second);
    ASSERT_TRUE(window->FileSave());
    ASSERT_EQ(files.Requests.size(), 1u);
    EXPECT_EQ(files.Requests[0].FileName, user.DesignDir() + MsgText(30026));
    EXPECT_EQ(apptest::ReadAll(first), saved);
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(window->Settings().CurrentFileName, second);

    AddRect(20, 2, 10, 5);
    ASSERT_TRUE(window->FileSave());
    EXPECT_EQ(files.Requests.size(), 1u);
    EXPECT_EQ(apptest::ReadAll(first), saved);
}

TEST_F(SheetSelection, TheChooserAndTheInformationLineFollowTheSheetAnUndoGivesBack) {
    const auto line = [this](bool inches) {
        return sheet::SheetInfoLineIn(designer().SheetInfo(), inches).toStdString();
    };
    ApplySheet(QStringLiteral("7396"));
    AddRect(2, 2, 10, 5);
    ApplySheet(QStringLiteral("7392"));
    ASSERT_EQ(designer().LabelCount(), 2);
    EXPECT_EQ(window->SheetInfoLabel()->text().toStdString(), line(false));

    designer().Undo();
    ASSERT_EQ(designer().LabelCount(), 6);
    EXPECT_EQ(window->SheetInfoLabel()->text().toStdString(), line(false));
    // The chooser shows the sheet given back, as it shows an opened design's.
    ASSERT_NE(window->SheetCodes()->currentItem(), nullptr);
    EXPECT_EQ(window->SheetCodes()->currentItem()->text(), QStringLiteral("7396"));
    EXPECT_EQ(sheet::SheetLabelCount(window->SheetChooser().SheetInfo()), 6);
    // The line speaks the rulers' unit, still of the design's sheet.
    window->ChooseRulerUnit(ruInch);
    EXPECT_EQ(window->SheetInfoLabel()->text().toStdString(), line(true));
}

} // namespace
