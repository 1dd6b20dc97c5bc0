// Scripted mouse and keyboard sessions on a shown designer: drawing, moving and resizing a
// rectangle, clicks with a tool, double clicks, the keys, and dropped files.
#include "designer/designercanvas.h"
#include "designerfixture.h"
#include "objects/barcode.h"
#include "objects/dialogregistry.h"
#include "objects/inplaceedit.h"
#include "objects/line.h"
#include "objects/textcustomlabel.h"
#include "testsupport/waiting.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMimeData>
#include <QPointer>
#include <QToolTip>
#include <QUrl>

namespace {

// The tip over a barcode whose text its type cannot hold says why (the cross alone does not); over
// a barcode that draws, nothing.
TEST_F(DesignerTest, TheTipOverABarcodeThatCannotBeDrawnSaysWhy) {
    // AdoptObject takes the factory's object onto the surface and hands back a plain pointer; the
    // cast is checked next because it yields null for anything that is not a TVLBarcode.
    auto* barcode =
        dynamic_cast<TVLBarcode*>(designer->Model().AdoptObject(designer->Model().CreateObject(otBarcode)));
    ASSERT_NE(barcode, nullptr);
    // The bounds run from (40, 40) to (240, 140) in client pixels, so the probe point (140, 90)
    // used below is their centre: (40 + 240) / 2 and (40 + 140) / 2.
    barcode->SetBoundsFromRect({40, 40, 240, 140});
    barcode->SetVisible(true);
    // The tip is asked for by sending a ToolTip help event straight to the canvas at the local
    // point, with its global twin; the result is the shown tip's text, or an empty string when no
    // tip is up.
    const auto tipAt = [&](QPoint p) {
        // From no tip at all: a tip fades out in its own time.
        QToolTip::hideText();
        // Waiting here keeps a tip still fading from the previous probe from being read as the
        // answer to this one.
        EXPECT_TRUE(testsupport::WaitUntil([] { return !QToolTip::isVisible(); }));
        QHelpEvent help(QEvent::ToolTip, p, canvas()->mapToGlobal(p));
        QApplication::sendEvent(canvas(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Two texts: the first holds a letter, and the expected tip names the text and gives the rule
    // it breaks; the second is all digits and must give no tip at all.
    for (const auto& [text, tip] :
         {std::pair{
              QStringLiteral("97712101070A"),
              QStringLiteral(
                  "바코드를 그릴 수 없습니다: 97712101070A\n숫자 12자리(검사 숫자를 넣으면 13자리)만 쓸 수 "
                  "있습니다.")},
          std::pair{QStringLiteral("9771210107001"), QString()}}) {
        barcode->BarcodeText = text;
        // Render runs after each text change, before the probe, so the drawn state matches the
        // text being tested.
        barcode->Render();
        EXPECT_EQ(tipAt({140, 90}), tip) << text.toStdString();
    }
    // Hiding the tip keeps it from lingering into the next test.
    QToolTip::hideText();
}

TEST_F(DesignerTest, DrawMoveAndResizeARectangleWithTheMouse) {
    std::vector<TObjectType> toolChanges;
    // Each tool change is recorded in order, so the check after the drawing proves exactly one
    // change, to otNone.
    designer->AfterDrawObjectTypeChange = [&](TVLDesigner&, TObjectType t) { toolChanges.push_back(t); };
    designer->DrawObjectType = otRect;

    // Draw from (20, 30) to (100, 80).
    QTest::mousePress(canvas(), Qt::LeftButton, {}, {20, 30});
    // The intermediate moves make this a drag rather than a click, so the rectangle takes the
    // spanned size instead of the default one.
    QTest::mouseMove(canvas(), {60, 50});
    QTest::mouseMove(canvas(), {100, 80});
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {100, 80});
    // Press at (20, 30) and release at (100, 80) span 80 by 50 pixels, which the checks below
    // convert to millimetres.
    ASSERT_EQ(designer->ObjectCount(), 1);
    TVLGraphic* rect = designer->Object(0);
    EXPECT_EQ(rect->ObjectType(), otRect);
    EXPECT_EQ(rect->ObjectLeft(), designer->PxToMm(20));
    EXPECT_EQ(rect->ObjectTop(), designer->PxToMm(30));
    EXPECT_EQ(rect->ObjectWidth(), designer->PxToMm(80));
    EXPECT_EQ(rect->ObjectHeight(), designer->PxToMm(50));
    // Here the tool falls back to otNone after one object; the next test clears SingleDrawMode to
    // keep the tool instead.
    EXPECT_EQ(designer->DrawObjectType, otNone);
    EXPECT_EQ(toolChanges, std::vector<TObjectType>{otNone});
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{rect});
    EXPECT_EQ(recorder->adds, 1);
    EXPECT_TRUE(designer->Modified());

    // Move it by (20, 10).
    const long double width = rect->ObjectWidth();
    // (50, 50) lies inside the rectangle (20..100 by 30..80) and the tool is now otNone, so this
    // press starts a move, not a new drawing.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, {50, 50});
    QTest::mouseMove(canvas(), {60, 55});
    QTest::mouseMove(canvas(), {70, 60});
    // While the drag lasts, only the feedback outline follows the pointer; the object itself moves
    // on release.
    EXPECT_TRUE(rect->FeedbackOutline().has_value());
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {70, 60});
    EXPECT_FALSE(rect->FeedbackOutline().has_value());
    // The drag ran from (50, 50) to (70, 60), so the rectangle moves by (20, 10): 20 + 20 = 40
    // across and 30 + 10 = 40 down.
    EXPECT_EQ(rect->ObjectLeft(), designer->PxToMm(40));
    EXPECT_EQ(rect->ObjectTop(), designer->PxToMm(40));
    EXPECT_EQ(rect->ObjectWidth(), width);
    // The whole move is reported as one geometry step, however many mouse moves it took.
    EXPECT_EQ(recorder->geometry, 1);

    // Resize by the bottom-right handle, now at (120, 90), by (20, 10).
    ASSERT_EQ(designer->Handles().size(), 1u);
    // The handle sits at the moved rectangle's bottom right: 40 + 80 = 120 and 40 + 50 = 90.
    EXPECT_EQ(designer->Handles()[0].HandlePoint(kHandleBottomRight), QPoint(120, 90));
    // A press one pixel off the handle point still grabs it and starts a resize.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, {121, 91});
    EXPECT_TRUE(designer->IsResizing());
    QTest::mouseMove(canvas(), {131, 96});
    QTest::mouseMove(canvas(), {141, 101});
    // The release is (20, 10) beyond the press at (121, 91), so the right edge goes from 120 to
    // 140 and the bottom from 90 to 100.
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {141, 101});
    EXPECT_FALSE(designer->IsResizing());
    EXPECT_EQ(rect->ObjectLeft(), designer->PxToMm(40));
    EXPECT_EQ(rect->ObjectTop(), designer->PxToMm(40));
    // The left and top stay at 40; the bounds hold right and bottom, giving a width of 100 and a
    // height of 60 pixels.
    EXPECT_EQ(rect->BoundsRect(), (platform::GdiRect{40, 40, 140, 100}));
    // Millimetres derived from pixels may differ in the last bits, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(rect->ObjectWidth()), static_cast<double>(PxMm(100)), 1e-12);
    EXPECT_NEAR(static_cast<double>(rect->ObjectHeight()), static_cast<double>(PxMm(60)), 1e-12);
    EXPECT_EQ(designer->Handles()[0].HandlePoint(kHandleBottomRight), QPoint(140, 100));
    // The resize is the second geometry step, after the move.
    EXPECT_EQ(recorder->geometry, 2);
}

TEST_F(DesignerTest, ClickingWithAToolMakesAnObjectOfTheDefaultSize) {
    // With SingleDrawMode off, the tool stays set after each object, as the check on
    // DrawObjectType below shows.
    designer->SingleDrawMode = false;
    designer->DrawObjectType = otLine;
    // A click without a drag gives the kind's default size, set from the click point.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, {50, 60});
    ASSERT_EQ(designer->ObjectCount(), 1);
    // A line 20 mm long and 0 high.
    const TObjectRect r = designer->Object(0)->GetObjectRect();
    EXPECT_EQ(r.Left, 50);
    EXPECT_EQ(r.Top, 60);
    // 76 pixels is 20 mm at the fixture's 96 ppi: 20 / 25.4 * 96 = 75.59, rounded to 76.
    EXPECT_EQ(r.Width, 76);
    EXPECT_EQ(r.Height, 0);
    EXPECT_EQ(designer->DrawObjectType, otLine);

    // Shift snaps a drawn line: 30 across and 11 down becomes 45 degrees.
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::ShiftModifier, {100, 100});
    // Relative to the press, the pointer is at (30, 11), which SnapLineEnd turns into (11, 11): a
    // 45-degree line.
    QTest::mouseMove(canvas(), {130, 111});
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::ShiftModifier, {130, 111});
    ASSERT_EQ(designer->ObjectCount(), 2);
    auto* line = dynamic_cast<TVLLine*>(designer->Object(1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->EndPoints().first, QPoint(100, 100));
    // 100 + 11 = 111 on both axes, so the line ends on the diagonal.
    EXPECT_EQ(line->EndPoints().second, QPoint(111, 111));

    designer->DrawObjectType = otEllipse;
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, {300, 300});
    ASSERT_EQ(designer->ObjectCount(), 3);
    // The ellipse takes 76 pixels both ways, the same 20 mm as the line's length.
    EXPECT_EQ(designer->Object(2)->GetObjectRect(), (TObjectRect{300, 300, 76, 76}));
}

// Cancelling the chooser of a folder listing or track list just drawn discards the object and
// ends the tool, even in continuous drawing; a confirmed one goes on to be edited in place.
TEST_F(DesignerTest, CancellingAListingChooserDiscardsTheObjectAndEndsTheTool) {
    // confirm is captured by reference, so the dialogs registered once answer "cancel" now and
    // "confirm" after it is set true below.
    bool confirm = false;
    // Each registered dialog returns confirm, which the designer takes as the chooser's answer for
    // the object just drawn.
    for (const TObjectType kind : {otDF, otAutoCD})
        objects::RegisterPropertyDialog(kind, [&confirm](TVLGraphic&) { return confirm; });
    designer->SingleDrawMode = false;
    for (const TObjectType kind : {otDF, otAutoCD}) {
        designer->DrawObjectType = kind;
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, {50, 60});
        // A cancelled chooser leaves no object on the surface.
        EXPECT_EQ(designer->ObjectCount(), 0) << kind;
        // The tool ends on cancel even though SingleDrawMode is off.
        EXPECT_EQ(designer->DrawObjectType, otNone) << kind;
    }
    confirm = true;
    designer->DrawObjectType = otDF;
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, {50, 60});
    ASSERT_EQ(designer->ObjectCount(), 1);
    auto* listing = dynamic_cast<TVLCustomLabel*>(designer->Object(0));
    ASSERT_NE(listing, nullptr);
    EXPECT_TRUE(listing->InPlaceEditing());
    // A confirmed listing keeps the tool, as continuous drawing does.
    EXPECT_EQ(designer->DrawObjectType, otDF);
    // The editor goes with its object.
    const QPointer<TVLMemoBox> editor = listing->InPlaceEditor();
    ASSERT_FALSE(editor.isNull());
    designer->Model().ClearObjects();
    // Posted deferred deletes are flushed, so an editor removed by deleteLater is gone before the
    // check; the check also accepts a hidden editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_FALSE(designer->Editing());
    // Registering an empty function removes the dialogs, so later tests find none.
    for (const TObjectType kind : {otDF, otAutoCD}) objects::RegisterPropertyDialog(kind, {});
}

TEST_F(DesignerTest, DoubleClickOnEmptySpaceDoesNothing) {
    TVLGraphic* a = addRect(10, 10, 30, 30);
    // (300, 300) is outside the only rectangle (10..40 by 10..40).
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, {300, 300});
    EXPECT_EQ(designer->ObjectCount(), 1);
    // The next press acts as usual.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, {20, 20});
    // (20, 20) lies inside a, so the click selects it.
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{a});
    // The same double click, press and release are now driven through the designer's own entry
    // points, with no Qt events; a must stay selected afterwards.
    designer->DesignDblClick(300, 300);
    designer->DesignMouseDown(Qt::LeftButton, 300, 300, {});
    designer->DesignMouseUp(Qt::LeftButton, 300, 300, {});
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{a});
}

TEST_F(DesignerTest, ATextDrawnByAClickWrapsInItsBoxAndIsEditedInPlace) {
    designer->DrawObjectType = otLabel;
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, {40, 50});
    ASSERT_EQ(designer->ObjectCount(), 1);
    auto* text = dynamic_cast<TVLCustomLabel*>(designer->Object(0));
    ASSERT_NE(text, nullptr);
    // A text made by a click does not size itself to its content; it wraps inside a default box of
    // 40 by 8 mm.
    EXPECT_FALSE(text->AutoSize);
    EXPECT_TRUE(text->WordWrap);
    EXPECT_EQ(text->Left(), 40);
    EXPECT_EQ(text->Width(), designer->MmToPx(40));
    EXPECT_EQ(text->Height(), designer->MmToPx(8));
    // The editor is a child of the canvas over the text, and the keys of the surface rest.
    EXPECT_TRUE(designer->Editing());
    // Exactly one editor is a child of the canvas, placed at the text's top left.
    const auto editors = canvas()->findChildren<TVLMemoBox*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_TRUE(editors[0]->isVisible());
    EXPECT_EQ(editors[0]->geometry().topLeft(), QPoint(40, 50));
    // Ctrl+A is sent while editing; the selection stays at the one text, so the surface did not
    // act on it.
    QTest::keyClick(canvas(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(designer->Selection().size(), 1u);

    // A click elsewhere on the surface ends the editing.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, {400, 300});
    EXPECT_FALSE(designer->Editing());
    // The text is visible again once the editing ends.
    EXPECT_TRUE(text->Visible());

    // A double click edits a text in place and opens the dialog of any other object.
    TVLGraphic* rect = addRect(300, 50, 40, 40);
    int dialogs = 0;
    // The dialog is registered only for the double click below and checks that it is called with
    // the rectangle itself.
    objects::RegisterPropertyDialog(otRect, [&](TVLGraphic& o) {
        EXPECT_EQ(&o, rect);
        ++dialogs;
        return false;
    });
    // (320, 70) lies inside the rectangle (300..340 by 50..90), so its dialog opens instead of an
    // editor.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, {320, 70});
    objects::RegisterPropertyDialog(otRect, {});
    EXPECT_EQ(dialogs, 1);
    // (45, 55) lies inside the text at (40, 50), so this double click starts in-place editing.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, {45, 55});
    EXPECT_TRUE(designer->Editing());
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, {400, 300});
    EXPECT_FALSE(designer->Editing());
}

TEST_F(DesignerTest, EscapeEndsInPlaceEditingAndThenActsOnTheSurface) {
    // The window is made active first, because the focus checks below only hold in an active
    // window.
    designer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(designer.get(), testsupport::kPatienceMs));
    designer->DrawObjectType = otLabel;
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, {40, 50});
    auto* text = dynamic_cast<TVLCustomLabel*>(designer->Object(0));
    ASSERT_NE(text, nullptr);
    TVLMemoBox* editor = text->InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    // The new editor takes the keyboard focus as soon as the text is drawn.
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClicks(editor, QStringLiteral("Label 123"));

    // The first Escape ends the editing only: the text stays and so does the selection.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(designer->Editing());
    EXPECT_FALSE(text->InPlaceEditing());
    EXPECT_TRUE(text->Visible());
    // Escape keeps what was typed rather than going back to the previous caption.
    EXPECT_EQ(text->Caption, QStringLiteral("Label 123"));
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{text});

    // The surface has the keys again: the next Escape is the designer's own.
    ASSERT_EQ(QApplication::focusWidget(), canvas());
    // The second Escape reaches the designer and clears the selection.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(designer->Selection().empty());
}

TEST_F(DesignerTest, ATextThatLeavesTheSurfaceWhileEditedEndsTheEditingFirst) {
    // Four ways a text can leave the surface while it is being edited.
    enum Way { Freed, Deleted, Released, Cleared };
    for (const Way way : {Freed, Deleted, Released, Cleared}) {
        designer->DrawObjectType = otLabel;
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, {40, 50});
        ASSERT_EQ(designer->ObjectCount(), 1);
        auto* text = dynamic_cast<TVLCustomLabel*>(designer->Object(0));
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(designer->Editing());
        const QPointer<TVLMemoBox> editor = text->InPlaceEditor();
        ASSERT_FALSE(editor.isNull());
        // This holds ownership only in the Released case; in the others the designer disposes of
        // the text.
        std::unique_ptr<TVLGraphic> released;
        switch (way) {
        case Freed:
            designer->FreeObject(text);
            break;
        case Deleted:
            designer->DeleteSelection();
            break;
        case Released:
            // ReleaseObject hands ownership back, so the text pointer stays valid for the checks
            // below.
            released = designer->ReleaseObject(text);
            break;
        case Cleared:
            designer->ClearObjects();
            break;
        }
        ASSERT_EQ(designer->ObjectCount(), 0) << way;
        EXPECT_FALSE(designer->Editing()) << way;
        // The editor must be gone or hidden, however the text left.
        EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << way;
        if (released) {
            // A text handed back is idle and visible again.
            EXPECT_FALSE(text->InPlaceEditing());
            EXPECT_TRUE(text->Visible());
        }
        // The shortcuts of the surface work again.
        TVLGraphic* rect = addRect(300, 50, 40, 40);
        // The copy count is read first, so only the Ctrl+C below is counted.
        const int copies = recorder->copies;
        // With the text gone, Ctrl+A selects only the new rectangle.
        QTest::keyClick(canvas(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{rect}) << way;
        QTest::keyClick(canvas(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(recorder->copies, copies + 1) << way;
        // Clearing makes the next pass start empty, so its click at (40, 50) draws a fresh text.
        designer->ClearObjects();
    }
}

TEST_F(DesignerTest, KeysNudgeResizeAndUseTheLetterShortcuts) {
    TVLGraphic* a = addRect(10, 10, 30, 30);
    TVLGraphic* b = addRect(100, 10, 30, 30);
    designer->AddToSelection(a);
    // The canvas needs the focus for the key clicks to reach the designer.
    canvas()->setFocus();
    // An arrow key moves by 1 pixel: the bounds (left, top, right, bottom) go from (10, 10, 40,
    // 40) to (11, 10, 41, 40).
    QTest::keyClick(canvas(), Qt::Key_Right);
    EXPECT_EQ(a->BoundsRect(), (platform::GdiRect{11, 10, 41, 40}));
    // Ctrl with an arrow moves by 5 pixels: the top goes from 10 to 15 and the bottom from 40 to
    // 45.
    QTest::keyClick(canvas(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(a->BoundsRect(), (platform::GdiRect{11, 15, 41, 45}));
    // Shift with an arrow resizes by 1 pixel: the right edge goes from 41 to 40.
    QTest::keyClick(canvas(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(a->BoundsRect(), (platform::GdiRect{11, 15, 40, 45}));
    // Shift and Ctrl resize by 5 pixels: the bottom goes from 45 to 40.
    QTest::keyClick(canvas(), Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(a->BoundsRect(), (platform::GdiRect{11, 15, 40, 40}));
    EXPECT_EQ(a->ObjectLeft(), designer->PxToMm(11));
    // Each of the four key presses is its own geometry step.
    EXPECT_EQ(recorder->geometry, 4);
    // The handle's item rectangle holds left, top, width and height: 40 - 11 = 29 and 40 - 15 =
    // 25.
    EXPECT_EQ(designer->Handles()[0].ItemRect(), (TObjectRect{11, 15, 29, 25}));

    QTest::keyClick(canvas(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(designer->Selection().size(), 2u);
    QTest::keyClick(canvas(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(canvas(), Qt::Key_X, Qt::ControlModifier);
    // Each shortcut reaches the recorder exactly once.
    QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(recorder->copies, 1);
    EXPECT_EQ(recorder->pastes, 1);
    EXPECT_EQ(recorder->cuts, 1);
    EXPECT_EQ(recorder->undos, 1);
    // The numeric-pad and function keys behind the old key codes do nothing.
    QTest::keyClick(canvas(), Qt::Key_F11, Qt::ControlModifier);
    QTest::keyClick(canvas(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(recorder->undos, 1);
    EXPECT_EQ(recorder->cuts, 1);

    // While a text is edited in place, the shortcuts and Delete are refused.
    designer->SetEditing(true);
    // While editing is set, Ctrl+C and Delete reach neither the recorder nor the objects.
    QTest::keyClick(canvas(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas(), Qt::Key_Delete);
    EXPECT_EQ(recorder->copies, 1);
    EXPECT_EQ(designer->ObjectCount(), 2);
    designer->SetEditing(false);

    // The key handler of the main window goes first and may take the key.
    designer->OnKeyDown = [](TVLDesigner&, int& key, Qt::KeyboardModifiers) {
        // Setting the key to 0 takes it, so the designer sees no Delete.
        if (key == Qt::Key_Delete) key = 0;
    };
    QTest::keyClick(canvas(), Qt::Key_Delete);
    EXPECT_EQ(designer->ObjectCount(), 2);
    designer->OnKeyDown = nullptr;
    // Without the handler, Delete removes both selected objects.
    QTest::keyClick(canvas(), Qt::Key_Delete);
    EXPECT_EQ(designer->ObjectCount(), 0);
    (void)b;

    // Escape on the surface clears the selection.
    QTest::keyClick(canvas(), Qt::Key_Escape);
    EXPECT_TRUE(designer->Selection().empty());
}

TEST_F(DesignerTest, EscapeCancelsAMove) {
    // The press at (20, 20) lies inside the rectangle, so the drag moves it.
    TVLGraphic* a = addRect(10, 10, 30, 30);
    QTest::mousePress(canvas(), Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(canvas(), {40, 40});
    QTest::mouseMove(canvas(), {60, 60});
    ASSERT_TRUE(a->FeedbackOutline().has_value());
    // Escape in the middle of the drag drops the outline and ends the move.
    QTest::keyClick(canvas(), Qt::Key_Escape);
    EXPECT_FALSE(a->FeedbackOutline().has_value());
    EXPECT_FALSE(designer->IsMoving());
    // A release after the cancel must not apply the move.
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {60, 60});
    EXPECT_EQ(a->BoundsRect(), (platform::GdiRect{10, 10, 40, 40}));
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{a});
}

TEST_F(DesignerTest, DroppedFilesGoToTheHandlerOrTheDesignReader) {
    // Three URLs: a remote one, a local one with a space and Korean letters in its name, and a
    // second local file.
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.invalid/a.dgo")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/디자인 파일.dgo")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/second.png"))});
    // The remote URL is skipped and only the first local file is returned.
    EXPECT_EQ(FirstDroppedFile(&data), QStringLiteral("/tmp/디자인 파일.dgo"));
    QMimeData text;
    text.setText(QStringLiteral("no files"));
    EXPECT_TRUE(FirstDroppedFile(&text).isEmpty());
    // Mime data with no URLs, and a null pointer, both give an empty name.
    EXPECT_TRUE(FirstDroppedFile(nullptr).isEmpty());

    // With no OnDropFiles handler set, a dropped file goes to the design reader, which the
    // recorder logs.
    designer->DropFile(QStringLiteral("/tmp/a.dgo"));
    EXPECT_EQ(recorder->loaded, std::vector<QString>{QStringLiteral("/tmp/a.dgo")});
    QString dropped;
    // Once a handler is set, it receives the name and the reader is not called.
    designer->OnDropFiles = [&](TVLDesigner&, const QString& name) { dropped = name; };
    // A name of more than 400 characters reaches the handler whole.
    const QString longName =
        QStringLiteral("/tmp/") + QString(400, QLatin1Char('x')) + QStringLiteral(".png");
    designer->DropFile(longName);
    EXPECT_EQ(dropped, longName);
    EXPECT_EQ(recorder->loaded.size(), 1u);
}

TEST_F(DesignerTest, PictureFilesThatCannotBeLoadedCreateNothing) {
    // QTemporaryDir removes its files when it goes out of scope.
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("not-a-picture.png"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file has a picture's suffix but not a picture's bytes.
    f.write("this is not a picture");
    f.close();
    // A file that cannot be read, or does not exist, gives null and leaves no object, no add and
    // no modified flag.
    EXPECT_EQ(designer->InsertImageFile(bad, 1, 10, 10, -1, -1), nullptr);
    EXPECT_EQ(designer->InsertImageFile(dir.filePath(QStringLiteral("missing.png")), 1, 10, 10, -1, -1),
              nullptr);
    EXPECT_EQ(designer->ObjectCount(), 0);
    EXPECT_EQ(recorder->adds, 0);
    EXPECT_FALSE(designer->Modified());

    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString good = dir.filePath(QStringLiteral("good.png"));
    ASSERT_TRUE(image.save(good));
    // The position is rounded to whole pixels: 10.4 becomes 10 and 20.6 becomes 21, while the
    // width of 30 is taken in millimetres.
    TVLGraphic* o = designer->InsertImageFile(good, 2, 10.4L, 20.6L, 30, -1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Left(), 10);
    EXPECT_EQ(o->Top(), 21);
    EXPECT_EQ(o->Width(), designer->MmToPx(30));
    EXPECT_EQ(o->Height(), designer->MmToPx(50));
    EXPECT_EQ(recorder->adds, 1);
    // The inserted picture becomes the only selected object.
    EXPECT_EQ(designer->SelectedObjects(), std::vector<TVLGraphic*>{o});
}

} // namespace
