// The shape and gradient dialogs: width conversions at 96 ppi, the fill and line handlers, the pages
// each kind shows, and the exchange with the objects on OK and Cancel.
#include "dialogs/gradrectinfo.h"
#include "dialogs/objectdialogs.h"
#include "dialogs/shapeinfo.h"
#include "objects/ellipse.h"
#include "objects/gradrect.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "objects/tests/fakehost.h"

#include <QDialogButtonBox>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A dialog filled from an object, as OpenShapeDialog shows it.
std::unique_ptr<TfrmShapeInfo> shownFor(const TVLGraphic& object) {
    // The dialog kind is chosen from the object's type, and the title stays empty.
    auto dialog = std::make_unique<TfrmShapeInfo>(dialogs::ShapeDialogKindOf(object.ObjectType()), QString());
    // Filling comes before FormShow and FormActivate, and callers then read and drive the controls
    // as they stand after both.
    dialogs::FillShapeInfo(*dialog, object);
    dialog->FormShow();
    dialog->FormActivate();
    return dialog;
}

TEST(ShapeDialog, PickedWidthsBecomeMillimetresAndBackAt96Ppi) {
    objectstest::FakeHost host;
    TVLRect rect(&host);
    std::unique_ptr<TfrmShapeInfo> dialog = shownFor(rect);
    for (int px = 1; px <= 8; ++px) {
        // The change handler is called by hand after SetLineWidth. From the picked pixels it must
        // set the spin box, PenWidthMM and the preview pen.
        dialog->cbLineWidth->SetLineWidth(px);
        dialog->cbLineWidthChange();
        // Expected millimetres are truncated to one decimal at 96 / 25.4 ≈ 3.78 px per mm. For
        // example, 3 px gives 0.794, times 10 is 7.94, truncated to 7, so 0.7; likewise 1 px gives
        // 0.2 and 8 px gives 2.1.
        const double mm = std::trunc(px / (96 / 25.4) * 10) / 10;
        EXPECT_DOUBLE_EQ(dialog->seLineWidth->value(), mm) << px;
        // PenWidthMM must equal the spin box value exactly, widened to long double.
        EXPECT_EQ(dialog->PenWidthMM, static_cast<long double>(dialog->seLineWidth->value())) << px;
        EXPECT_EQ(dialog->Shape1->Pen.Width, px);
        // The millimetres typed back give the same pixels.
        EXPECT_EQ(dialogs::DialogMmToPixels(mm), px) << px;
        // Wide pens are solid: the dash picker only serves one-pixel pens.
        EXPECT_EQ(dialog->cbLineStyle->isEnabled(), px < 2) << px;
        // Besides disabling the dash picker, a width of two pixels or more forces the preview pen
        // solid.
        if (px >= 2) {
            EXPECT_EQ(dialog->Shape1->Pen.Style, platform::psSolid);
        }
    }
    // Typing millimetres converts the other way: 0.8 × 3.78 ≈ 3.02, so the preview pen becomes 3
    // px.
    dialog->seLineWidth->setValue(0.8);
    EXPECT_EQ(dialog->Shape1->Pen.Width, 3);
    EXPECT_EQ(dialog->PenWidthMM, static_cast<long double>(0.8)); // as the edit holds it
}

TEST(ShapeDialog, FillHandlersFollowTheTransparentBox) {
    // Each case starts from a yellow ellipse with the given brush style and makes one move: a
    // click on the transparent box, or a red fill colour.
    struct Case {
        const char* name;
        std::uint8_t style;
        bool clickTransparent; // else pick a fill colour
        std::uint8_t expectedStyle;
        bool expectedChecked;
    };
    const Case cases[] = {
        {"solid made transparent", platform::bsSolid, true, platform::bsClear, true},
        {"clearing the box makes a hatch solid", platform::bsCross, true, platform::bsSolid, false},
        {"a colour fills a clear brush", platform::bsClear, false, platform::bsSolid, false},
        {"a colour keeps a hatch", platform::bsFDiagonal, false, platform::bsFDiagonal, true},
    };
    for (const Case& c : cases) {
        objectstest::FakeHost host;
        TVLEllipse ellipse(&host);
        ellipse.SetBrush({platform::clYellow, c.style});
        std::unique_ptr<TfrmShapeInfo> dialog = shownFor(ellipse);
        // The transparent box starts ticked for every style but solid, so a hatch shows it ticked
        // just as a clear brush does.
        EXPECT_EQ(dialog->cbBrushStyle2->isChecked(), c.style != platform::bsSolid) << c.name;
        if (c.clickTransparent) {
            // A click toggles the box: ticking it clears the brush, and unticking it makes the
            // brush solid, a hatch included.
            dialog->cbBrushStyle2->click();
        } else {
            dialog->cbBrushColor->setColor(platform::clRed);
            // A colour pick makes a clear brush solid and unticks the box, but leaves a hatch and
            // its tick alone.
            dialog->cbBrushColorColorChange();
        }
        EXPECT_EQ(dialog->cbBrushStyle->FillStyle(), c.expectedStyle) << c.name;
        // After either move, the style picker and the preview brush must agree.
        EXPECT_EQ(dialog->Shape1->Brush.style, c.expectedStyle) << c.name;
        EXPECT_EQ(dialog->cbBrushStyle2->isChecked(), c.expectedChecked) << c.name;
    }
}

TEST(ShapeDialog, LineFollowsTheFillColourWhenAsked) {
    objectstest::FakeHost host;
    TVLRect rect(&host);
    // With this flag set, the dialog starts with the match box ticked, so fill picks carry over to
    // the line.
    rect.LineFollowsFill = true;
    std::unique_ptr<TfrmShapeInfo> dialog = shownFor(rect);
    dialog->cbBrushColor->setColor(platform::clBlue);
    dialog->cbBrushColorColorChange();
    EXPECT_EQ(dialog->cbLineColor->color(), platform::clBlue);
    EXPECT_EQ(dialog->Shape1->Pen.Color, platform::clBlue);
    // The dash picker's drawing colour follows too, so its samples show the new line colour.
    EXPECT_EQ(dialog->cbLineStyle->DrawColor(), platform::clBlue);

    // Once the box is unticked, a later fill pick leaves the pen at the blue it already had.
    dialog->cbMatchBrushColor->setChecked(false);
    dialog->cbBrushColor->setColor(platform::clGreen);
    dialog->cbBrushColorColorChange();
    EXPECT_EQ(dialog->Shape1->Pen.Color, platform::clBlue);
}

TEST(ShapeDialog, PagesFollowTheKindOfObject) {
    struct Case {
        TObjectType kind;
        bool rectPage;
        bool arrowPage;
        bool fillEnabled;
    };
    // A table keeps the fill but has no rectangle page; a line gets the arrow page and its fill
    // controls are disabled.
    for (const Case& c : {Case{otRect, true, false, true}, Case{otEllipse, false, false, true},
                          Case{otTable, false, false, true}, Case{otLine, false, true, false}}) {
        // The dialog is built without an object, so FormShow alone decides from the kind which
        // pages show.
        TfrmShapeInfo dialog(dialogs::ShapeDialogKindOf(c.kind), QString());
        dialog.FormShow();
        QTabWidget* pages = dialog.PageControl;
        EXPECT_TRUE(pages->isTabVisible(pages->indexOf(dialog.TabSheetColor))) << int(c.kind);
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(dialog.TabSheetRect)), c.rectPage) << int(c.kind);
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(dialog.TabSheetArrow)), c.arrowPage) << int(c.kind);
        EXPECT_EQ(dialog.cbBrushColor->isEnabled(), c.fillEnabled) << int(c.kind);
        EXPECT_EQ(dialog.cbBrushStyle->isEnabled(), c.fillEnabled) << int(c.kind);
        EXPECT_TRUE(dialog.cbLineColor->isEnabled()) << int(c.kind);
    }
}

// Answers the modal run: changes the dialog with edit, then presses OK or Cancel.
template <class Dialog>
void answer(dialogs::ScopedDialogAnswers& answers, bool ok, std::function<void(Dialog&)> edit) {
    // ok and edit are copied into the handler because it runs later, inside the open call, after
    // answer has returned.
    answers.Modal([ok, edit](QDialog& shown) {
        // If another dialog type shows, the cast yields null: the expectation fails and the edit
        // is skipped rather than run through a null pointer.
        auto* dialog = dynamic_cast<Dialog*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog) edit(*dialog);
        return ok ? QDialog::Accepted : QDialog::Rejected;
    });
}

TEST(ShapeDialog, OkHandsTheRectangleItsNewValuesCancelKeepsThem) {
    for (const bool ok : {true, false}) {
        dialogs::ScopedDialogAnswers answers;
        objectstest::FakeHost host;
        TVLRect rect(&host);
        // A fresh rectangle has a white clear brush and a black 1 px pen; 0.2 mm gives Cancel a
        // distinct width to keep.
        rect.SetPenWidth(0.2L);
        answer<TfrmShapeInfo>(answers, ok, [](TfrmShapeInfo& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("사각형 등록정보"));
            d.cbBrushColor->setColor(platform::clRed);
            d.cbBrushColorColorChange();
            d.cbLineWidth->SetLineWidth(4);
            d.cbLineWidthChange();
            d.seRoundWidth->setValue(2);
            d.seRoundHeight->setValue(3);
            // Ticking the match box sets LineFollowsFill. On OK the pen still ends red, even
            // though the fill was picked before the tick.
            d.cbMatchBrushColor->click();
            // Non-zero round sizes switch the preview to a rounded shape.
            EXPECT_TRUE(d.Shape1->Rounded);
        });
        // OpenShapeDialog returns true only on Accepted, and only then are the values written
        // back.
        EXPECT_EQ(dialogs::OpenShapeDialog(rect), ok);
        EXPECT_EQ(rect.Brush().color, ok ? platform::clRed : platform::clWhite);
        EXPECT_EQ(rect.Brush().style, ok ? platform::bsSolid : platform::bsClear);
        EXPECT_EQ(rect.Pen().Color, ok ? platform::clRed : platform::clBlack);
        // The 4 px width converts with truncation: 4 / 3.78 ≈ 1.058, kept as 1.0 mm.
        EXPECT_EQ(rect.PenWidth(), ok ? 1.0L : 0.2L);
        EXPECT_EQ(rect.Pen().Width, ok ? 4 : 1);
        EXPECT_EQ(rect.RoundWidth, ok ? 2 : 0);
        EXPECT_EQ(rect.RoundHeight, ok ? 3 : 0);
        EXPECT_EQ(rect.LineFollowsFill, ok);
    }
}

TEST(ShapeDialog, LineHeadsComeBackThroughTheArrowPage) {
    dialogs::ScopedDialogAnswers answers;
    objectstest::FakeHost host;
    TVLLine line(&host);
    line.SetArrows(asNone, asSolidArrow, 1.0L, 1.0L);
    answer<TfrmShapeInfo>(answers, true, [](TfrmShapeInfo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("화살표 등록정보"));
        EXPECT_TRUE(d.cbStartArrowStyle->isEnabled());
        EXPECT_EQ(d.cbEndArrowStyle->ArrowStyle(), asSolidArrow);
        d.cbStartArrowStyle->SetArrowStyle(asEllipse);
        d.seEndArrowSize->setValue(2.5);
    });
    ASSERT_TRUE(dialogs::OpenShapeDialog(line));
    // Only the start style was changed, so the end style comes back as it was while the end size
    // takes 2.5.
    EXPECT_EQ(line.StartArrowStyle, asEllipse);
    EXPECT_EQ(line.EndArrowStyle, asSolidArrow);
    EXPECT_EQ(line.EndArrowSize, 2.5L);
    // A line's brush stays clear after OK.
    EXPECT_EQ(line.Brush().style, platform::bsClear);
}

TEST(GradRectDialog, FrameControlsFollowTheBoxAndOkWritesEverythingBack) {
    dialogs::ScopedDialogAnswers answers;
    objectstest::FakeHost host;
    TVLGradRect grad(&host);
    answer<TfrmGradRectInfo>(answers, true, [](TfrmGradRectInfo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("그라데이션 등록정보"));
        // A fresh gradient shows precision 100 and no frame, so the frame width starts disabled.
        EXPECT_EQ(d.sePrecision->value(), 100);
        EXPECT_FALSE(d.seFrameWidth->isEnabled());
        d.cbShowFrame->click();
        EXPECT_TRUE(d.seFrameWidth->isEnabled());
        // Ticking the frame box enables both frame controls.
        EXPECT_TRUE(d.cmbFrameColor->isEnabled());
        d.cmbStartColor->setColor(platform::clRed);
        d.cbDirection->setCurrentIndex(gdBottomToTop);
        d.sePrecision->setValue(0); // at least one band
        d.seFrameWidth->setValue(0.5);
        d.cmbFrameColor->setColor(platform::clBlue);
    });
    ASSERT_TRUE(dialogs::OpenGradRectDialog(grad));
    EXPECT_EQ(grad.StartColor(), platform::clRed);
    // The end colour was not touched, so it keeps its white.
    EXPECT_EQ(grad.EndColor(), platform::clWhite);
    EXPECT_EQ(grad.Direction(), gdBottomToTop);
    // The 0 typed comes back as 1.
    EXPECT_EQ(grad.Precision(), 1);
    EXPECT_TRUE(grad.ShowFrame());
    EXPECT_EQ(grad.Pen().Color, platform::clBlue);
    // The frame colour goes back into the pen, and the frame width goes back as the pen width in
    // millimetres.
    EXPECT_EQ(grad.PenWidth(), 0.5L);
}

} // namespace
