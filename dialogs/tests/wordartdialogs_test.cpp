// The word-art and custom-word dialogs: filled from an object and read back unshown, their enable
// rules, the degree buttons, the live preview, and the whole exchange through the object's Execute.
#include "dialogs/cwdialog.h"
#include "dialogs/dialogframe.h"
#include "dialogs/objectdialogs.h"
#include "dialogs/wordartinfo.h"
#include "objects/customword.h"
#include "objects/tests/textfixture.h"
#include "objects/wordart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace objectstest;

namespace {

// Each test builds its text objects on this one FakeTextHost; the Execute test reads its
// thumbnailUpdates count.
class WordArtDialogs : public TextTest {
protected:
    FakeTextHost host;
};

// Every field of a word-art object is set away from its default, pushed through FillFrom, and read
// into a fresh object, so any field that either side drops or swaps fails here.
TEST_F(WordArtDialogs, WordArtValuesGoInAndComeBack) {
    TVLWordArt art(&host);
    art.Caption = QStringLiteral("둥근 글");
    art.WordartType = wtArc;
    art.Alignment = taRightJustify;
    art.Angle = 12;
    art.RotateAngle = 200;
    art.ArcDirection = adCCW;
    art.ShowGuide = true;
    art.ShowShadow = true;
    art.ShadowColor = 0x112233;
    art.ShadowAngle = 45;
    art.ShadowDistance = 0.125L; // more digits than the spin edit shows
    art.Shadow3D = true;
    art.Shadow3DColor = 0x445566;
    art.Total3DStep = 30;
    TfrmWordArtInfo dialog(art);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("워드아트 등록정보"));
    EXPECT_EQ(dialog.size(), QSize(394, 376));
    dialog.FillFrom(art);
    // FillFrom ends by running the change handlers: the arc type selects page 1, and Slider2 takes
    // RotateAngle 200 from its spin edit.
    EXPECT_EQ(dialog.PageControl1->currentIndex(), 1);
    EXPECT_EQ(dialog.Slider2->value(), 200);
    EXPECT_TRUE(dialog.rbCCW->isChecked());

    TVLWordArt back(&host);
    dialog.ReadBack(back);
    EXPECT_EQ(back.Caption, art.Caption);
    EXPECT_EQ(back.WordartType, wtArc);
    EXPECT_EQ(back.Alignment, taRightJustify);
    EXPECT_EQ(back.Angle, 12);
    EXPECT_EQ(back.RotateAngle, 200);
    EXPECT_EQ(back.ArcDirection, adCCW);
    EXPECT_TRUE(back.ShowGuide);
    EXPECT_TRUE(back.ShowShadow);
    EXPECT_EQ(back.ShadowColor, 0x112233);
    EXPECT_EQ(back.ShadowAngle, 45);
    // Exact equality with 0.125L holds because ReadBack returns the stored long double while the
    // spin edit still shows what FillFrom put there.
    EXPECT_EQ(back.ShadowDistance, 0.125L);
    EXPECT_TRUE(back.Shadow3D);
    EXPECT_EQ(back.Shadow3DColor, 0x445566);
    EXPECT_EQ(back.Total3DStep, 30);
    EXPECT_EQ(back.Font(), art.Font());

    // Typed values are stored as entered: the angle is not brought into one turn.
    dialog.seAngle->setValue(400);
    // seAngleChange copies 400 into Slider1, which clamps it to 359; the slider's handler does not
    // write 359 back, because sliderSync_ is false during that copy.
    EXPECT_EQ(dialog.Slider1->value(), 359);
    dialog.seShadowDistance->setValue(2.5);
    dialog.seTotal3DStep->setValue(100000); // bounded
    dialog.ReadBack(back);
    EXPECT_EQ(back.Angle, 400);
    EXPECT_EQ(back.ShadowDistance, 2.5L);
    // The spin edit clamps 100000 to its maximum, objects::kMaxTotal3DStep, which this test
    // expects to be 200.
    EXPECT_EQ(back.Total3DStep, 200);

    // The slider writes into its spin edit.
    dialog.Slider1->setValue(90);
    // Outside seAngleChange, sliderSync_ is true, so moving the slider sets the spin edit.
    EXPECT_EQ(dialog.seAngle->value(), 90);
}

// The flat shadow controls follow ShowShadow alone. The step controls need both boxes, because
// cbShadow3DClick requires cbShadow3D to be enabled as well as checked: case {false, true} leaves
// them off.
TEST_F(WordArtDialogs, ShadowControlsFollowTheirCheckBoxes) {
    struct Case {
        bool shadow;
        bool shadow3D;
        bool flatEnabled;
        bool stepsEnabled;
    };
    const Case cases[] = {{false, false, false, false},
                          {false, true, false, false},
                          {true, false, true, false},
                          {true, true, true, true}};
    const QColor silver(192, 192, 192);
    for (const Case& c : cases) {
        TVLWordArt art(&host);
        art.ShowShadow = c.shadow;
        art.Shadow3D = c.shadow3D;
        TfrmWordArtInfo dialog(art);
        dialog.FillFrom(art);
        // Labels each failure with the case's two flags; for example, "01" means no shadow with 3D
        // checked.
        const std::string at = std::to_string(c.shadow) + std::to_string(c.shadow3D);
        for (QWidget* w :
             std::initializer_list<QWidget*>{dialog.btnColor1, dialog.seShadowAngle, dialog.seShadowDistance,
                                             dialog.cbShadow3D, dialog.Label6, dialog.Label7, dialog.Label8})
            EXPECT_EQ(w->isEnabled(), c.flatEnabled) << at;
        for (QWidget* w : std::initializer_list<QWidget*>{dialog.seTotal3DStep, dialog.btnColor2,
                                                          dialog.Label9, dialog.Label10})
            EXPECT_EQ(w->isEnabled(), c.stepsEnabled) << at;
        // A silver base colour marks a disabled spin edit, so colour and enabled state must agree
        // in every case.
        EXPECT_EQ(dialog.seShadowAngle->palette().color(QPalette::Base) == silver, !c.flatEnabled) << at;
        EXPECT_EQ(dialog.seTotal3DStep->palette().color(QPalette::Base) == silver, !c.stepsEnabled) << at;
    }
    // Unchecking the shadow and checking it again brings the 3D controls back only with their box.
    TVLWordArt art(&host);
    art.ShowShadow = true;
    art.Shadow3D = true;
    TfrmWordArtInfo dialog(art);
    dialog.FillFrom(art);
    // A click both toggles the box and emits clicked, which runs cbShowShadowClick. This disables
    // cbShadow3D and with it the steps; the second click brings them back because cbShadow3D is
    // still checked.
    dialog.cbShowShadow->click();
    EXPECT_FALSE(dialog.seTotal3DStep->isEnabled());
    dialog.cbShowShadow->click();
    EXPECT_TRUE(dialog.seTotal3DStep->isEnabled());
    dialog.cbShadow3D->click();
    EXPECT_FALSE(dialog.seTotal3DStep->isEnabled());
}

// Button i is expected checked when the type's angle is i times 90: Angle for a line, RotateAngle
// for an arc. An angle such as 45 checks no button.
TEST_F(WordArtDialogs, CustomWordDegreeButtonsFollowTheType) {
    struct Case {
        std::uint8_t type;
        int angle;
        int rotateAngle;
        int checked; // index of the degree button, -1 none
    };
    const Case cases[] = {{ctLine, 90, 0, 1}, {ctLine, 270, 90, 3}, {ctArc, 90, 45, -1}, {ctArc, 0, 180, 2}};
    for (const Case& c : cases) {
        TVLCustomWord word(&host);
        word.CustomWordType = c.type;
        word.Angle = c.angle;
        word.RotateAngle = c.rotateAngle;
        TfrmCW dialog(word);
        dialog.FillFrom(word);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.radDg[i]->isChecked(), i == c.checked) << c.angle << " " << i;
        // The line type has no direction and guide.
        EXPECT_EQ(dialog.radCW->isEnabled(), c.type == ctArc);
        // The guide box follows the same rule as the direction buttons: enabled only for the arc
        // type.
        EXPECT_EQ(dialog.cbGuide->isEnabled(), c.type == ctArc);
    }

    TVLCustomWord word(&host); // a line at 270, its circle text at 270
    word.RotateAngle = 90;
    TfrmCW dialog(word);
    EXPECT_EQ(dialog.size(), QSize(404, 280));
    dialog.FillFrom(word);
    // A default object is a line at 270, so button 3 is checked.
    EXPECT_TRUE(dialog.radDg[3]->isChecked());
    // Switching to the circle type makes the buttons show RotateAngle 90, which is button 1.
    // ReadBack later confirms the type became ctArc.
    dialog.radCD->click(); // the circle's angle now
    EXPECT_TRUE(dialog.radDg[1]->isChecked());
    // A degree button writes only the angle the current type uses: RotateAngle becomes 180 and
    // Angle stays 270.
    dialog.radDg[2]->click();
    EXPECT_EQ(dialog.RotateAngle, 180);
    EXPECT_EQ(dialog.Angle, 270);
    dialog.radCCW->click();
    // One click on the guide box is expected to leave ShowGuide false in the object.
    dialog.cbGuide->click();
    TVLCustomWord back(&host);
    dialog.ReadBack(back);
    EXPECT_EQ(back.CustomWordType, ctArc);
    EXPECT_EQ(back.RotateAngle, 180);
    EXPECT_EQ(back.Angle, 270);
    EXPECT_EQ(back.CWArcDirection, cadCCW);
    EXPECT_FALSE(back.ShowGuide);
}

// The ink of the preview inside its corner marks.
QRect previewInk(const TfrmCW& dialog) {
    const QImage image = dialog.PreviewImage();
    EXPECT_EQ(image.size(), QSize(143, 149));
    return InkBounds(image.copy(4, 4, 135, 141)).translated(4, 4);
}

TEST_F(WordArtDialogs, PreviewTurnsWithTheAngleAndTakesTheChosenFont) {
    TVLCustomWord word(&host);
    word.SetFont(PinnedFont("Liberation Sans", 9));
    TfrmCW dialog(word);
    dialog.FillFrom(word);
    dialog.radDg[0]->click();
    const QRect flat = previewInk(dialog);
    // At 0 degrees the text lies flat, so its ink is more than twice as wide as high; at 90
    // degrees this is reversed.
    EXPECT_GT(flat.width(), 2 * flat.height());
    dialog.radDg[1]->click();
    const QRect upright = previewInk(dialog);
    EXPECT_GT(upright.height(), 2 * upright.width());

    // A larger font widens the preview at once, and OK gives it to the object.
    dialog.radDg[0]->click();
    // The answer given here is what the font button receives: the current font raised to 12
    // points, so no one has to pick a font.
    dialogs::ScopedDialogAnswers answers;
    answers.Font([](const QFont& current, QWidget*) {
        QFont larger = current;
        larger.setPointSize(12);
        return std::optional<QFont>(larger);
    });
    dialog.btnFont->click();
    EXPECT_GT(previewInk(dialog).width(), flat.width());
    ASSERT_FALSE(dialog.imgPr->pixmap().isNull());
    // The label must show exactly the image the test measured, once both are in RGB32.
    EXPECT_EQ(dialog.imgPr->pixmap().toImage().convertToFormat(QImage::Format_RGB32), dialog.PreviewImage());
    TVLCustomWord back(&host);
    dialog.ReadBack(back);
    EXPECT_EQ(back.Font().size(), 12);
    EXPECT_EQ(back.Font().name, QStringLiteral("Liberation Sans"));
}

// Each object's Execute runs the registered dialog through the Modal answer, which types a caption
// and returns the loop's result. On Cancel both captions stay put and the host sees no thumbnail
// update; on OK both change and there are two updates, one per object.
TEST_F(WordArtDialogs, ExecuteRunsTheRegisteredDialogs) {
    dialogs::RegisterObjectDialogs();
    dialogs::ScopedDialogAnswers answers;
    for (const bool ok : {false, true}) {
        answers.Modal([&](QDialog& shown) {
            if (auto* d = dynamic_cast<TfrmWordArtInfo*>(&shown)) d->edText->setText(QStringLiteral("새 글"));
            if (auto* d = dynamic_cast<TfrmCW*>(&shown)) d->edText->setText(QStringLiteral("새 글"));
            return ok ? QDialog::Accepted : QDialog::Rejected;
        });
        TVLWordArt art(&host);
        TVLCustomWord word(&host);
        host.thumbnailUpdates = 0;
        EXPECT_EQ(art.Execute(kExecuteDrawn), ok);
        EXPECT_EQ(word.Execute(kExecuteDrawn), ok);
        EXPECT_EQ(art.Caption == QStringLiteral("새 글"), ok);
        EXPECT_EQ(word.Caption == QStringLiteral("새 글"), ok);
        EXPECT_EQ(host.thumbnailUpdates, ok ? 2 : 0);
    }
    // Registers an empty dialog for both kinds after the loop, replacing what
    // RegisterObjectDialogs set up.
    for (TObjectType kind : {otWordArt, otCustomWord}) objects::RegisterPropertyDialog(kind, {});
}

} // namespace
