// The text label's and the function label's dialogs, driven through their fill and read-back
// steps and through the objects' own Execute with the modal run answered: the alignment mapping,
// values no item shows, Cancel, the colour and transparency rule, and the placeholder picker.
#include "dialogs/fxlabelinfo.h"
#include "dialogs/labelinfo.h"
#include "dialogs/objectdialogs.h"
#include "objects/fxlabel.h"
#include "objects/placeholders.h"
#include "objects/tests/textfixture.h"
#include "objects/textlabel.h"
#include "objects/vlabel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <tuple>

using objectstest::FakeTextHost;

namespace {

// Everything the dialogs edit, to compare a label before and after.
auto Values(const TVLCustomLabel& l) {
    // RowDist is compared as a double and the rest as stored, so a single tuple equality checks
    // every edited field.
    return std::make_tuple(l.Caption, l.Alignment, l.Layout, l.Transparent, l.Color, l.WordWrap,
                           l.WordWrapGubun, l.WordWrapBase, static_cast<double>(l.RowDist), l.Font(),
                           l.ObjectWidth(), l.ObjectHeight());
}

auto FxValues(const TVLFxLabel& l) {
    // This adds the function label's numbers, token string and digits to the common fields.
    return std::tuple_cat(Values(l), std::make_tuple(l.StartNo, l.EndNo, l.StepNo, l.TokenStr, l.Digits));
}

class TextDialogs : public objectstest::TextTest {
protected:
    FakeTextHost host;
    dialogs::ScopedDialogAnswers answers;
    QString title;

    void SetUp() override {
        TextTest::SetUp();
        // Registration routes Execute to these dialogs. The fixed clock and Korean locale make the
        // placeholder examples the same on every run.
        dialogs::RegisterObjectDialogs();
        objects::SetPlaceholderClock([] { return QDateTime(QDate(2026, 9, 3), QTime(0, 5, 1)); });
        objects::SetPlaceholderLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    }
    void TearDown() override {
        // Clearing the dialogs, the clock and the locale leaves later tests with the defaults.
        for (int kind = 0; kind < kObjectTypeCount; ++kind)
            objects::RegisterPropertyDialog(TObjectType(kind), {});
        objects::SetPlaceholderClock({});
        objects::SetPlaceholderLocale(std::nullopt);
        TextTest::TearDown();
    }

    // The modal run: notes the title, lets change act on the dialog, then answers.
    template <class Dialog> void Answer(int result, std::function<void(Dialog&)> change = {}) {
        // The handler captures this so it can record the title. The cast to a reference throws
        // std::bad_cast if a different dialog shows.
        answers.Modal([this, result, change](QDialog& shown) {
            title = shown.windowTitle();
            if (change) change(dynamic_cast<Dialog&>(shown));
            return result;
        });
    }
};

TEST_F(TextDialogs, AlignmentItemsMapToTheObjectsValuesAndBack) {
    const struct {
        std::uint8_t stored;
        int item;
    } cases[] = {{taLeftJustify, 0}, {taRightJustify, 2}, {taCenter, 1}};
    for (const auto& c : cases) {
        TVLLabel label(&host);
        label.Alignment = c.stored;
        TfrmLabelInfo dialog;
        dialog.LoadFrom(label);
        EXPECT_EQ(dialog.TextLayout->rgAlignment->ItemIndex(), c.item) << int(c.stored);
        // Writing 99 before StoreTo shows that the stored value comes from the dialog, not from
        // what the label already held.
        label.Alignment = 99;
        dialog.StoreTo(label);
        EXPECT_EQ(label.Alignment, c.stored);
    }
    // Chosen in the dialog: the centre item stores 2, the right item 1.
    for (const auto& c : cases) {
        TVLLabel label(&host);
        TfrmLabelInfo dialog;
        dialog.LoadFrom(label);
        dialog.TextLayout->rgAlignment->Buttons().button(c.item)->click();
        dialog.StoreTo(label);
        EXPECT_EQ(label.Alignment, c.stored) << c.item;
    }
}

TEST_F(TextDialogs, ValuesNoItemShowsAreKeptWhenConfirmedUntouched) {
    TVLFxLabel label(&host);
    // Alignment 7, layout 5 and base 3 match no item, so each control loads with no selection
    // (-1).
    label.Alignment = 7;
    label.Layout = 5;
    label.WordWrapBase = 3;
    label.RowDist = 1.234567L; // finer than the spin box shows
    TfrmFxLabelInfo dialog;
    dialog.LoadFrom(label);
    EXPECT_EQ(dialog.TabSheet2->rgAlignment->ItemIndex(), -1);
    EXPECT_EQ(dialog.TabSheet2->rgLayout->ItemIndex(), -1);
    EXPECT_EQ(dialog.TabSheet2->cbWordWrapBase->currentIndex(), -1);
    // With no selection, StoreTo keeps the stored values. The row distance also keeps its full
    // precision because the spin box was not changed.
    dialog.StoreTo(label);
    EXPECT_EQ(label.Alignment, 7);
    EXPECT_EQ(label.Layout, 5);
    EXPECT_EQ(label.WordWrapBase, 3);
    EXPECT_EQ(label.RowDist, 1.234567L);

    // Once the controls are touched, the values come from them: layout item 2 gives tlBottom, base
    // item 1 stores 2, and the row distance takes 2.5.
    dialog.TabSheet2->rgLayout->Buttons().button(2)->click();
    dialog.TabSheet2->cbWordWrapBase->setCurrentIndex(1);
    dialog.TabSheet2->seRowDist->setValue(2.5);
    dialog.StoreTo(label);
    EXPECT_EQ(label.Layout, tlBottom);
    EXPECT_EQ(label.WordWrapBase, 2);
    EXPECT_EQ(label.RowDist, 2.5L);
}

TEST_F(TextDialogs, OkOnATextLabelTakesTheValuesAndFinishesTheEdit) {
    // Both label kinds open the same text-label dialog.
    for (TObjectType kind : {otLabel, otVLabel}) {
        std::unique_ptr<TVLLabel> label =
            kind == otLabel ? std::make_unique<TVLLabel>(&host) : std::make_unique<TVLVLabel>(&host);
        label->SetObjectBounds(10, 10, 40, 10);
        label->AutoSize = true;
        // The counters are zeroed so the checks below count only this edit.
        host.modifiedCalls = host.thumbnailUpdates = 0;
        // The font chooser is answered with a bold 14-point serif, built from the face it is
        // offered.
        answers.Font([](const QFont& current, QWidget*) {
            QFont f = current;
            f.setFamily(QStringLiteral("Liberation Serif"));
            f.setPointSize(14);
            f.setBold(true);
            return std::optional<QFont>(f);
        });
        Answer<TfrmLabelInfo>(QDialog::Accepted, [](TfrmLabelInfo& d) {
            d.TextLayout->rgLayout->Buttons().button(1)->click();
            d.TextLayout->cbWordWrapGubun->setCurrentIndex(0);
            // Base item 1 stores 2, one more than the index.
            d.TextLayout->cbWordWrapBase->setCurrentIndex(1);
            d.cbTransparency->setChecked(false);
            d.btnFont->click();
        });
        // The properties run returns false, even though OK was pressed and the values were taken.
        EXPECT_FALSE(label->Execute(kExecuteProperties));
        EXPECT_EQ(title, QStringLiteral("문자열 등록정보"));
        EXPECT_EQ(label->Layout, tlCenter);
        EXPECT_FALSE(label->WordWrapGubun);
        EXPECT_EQ(label->WordWrapBase, 2);
        EXPECT_FALSE(label->Transparent);
        EXPECT_FALSE(label->WordWrap); // the opposite of AutoSize
        EXPECT_EQ(label->Font().name, QStringLiteral("Liberation Serif"));
        EXPECT_EQ(label->Font().size(), 14);
        EXPECT_EQ(label->Font().style, platform::fsBold);
        // A confirmed edit marks the design modified once and updates its thumbnail once.
        EXPECT_EQ(host.modifiedCalls, 1);
        EXPECT_EQ(host.thumbnailUpdates, 1);
    }
}

// The chooser shows the face the stored name is drawn with; confirming it unchanged keeps the name
// the design stores ("굴림" is no face of the list, only a substitution).
TEST_F(TextDialogs, FontChooserStartsAtTheDrawnFaceAndKeepsTheStoredName) {
    TVLLabel label(&host);
    platform::GdiFont font = label.Font();
    // The font list lacks this stored name, so the chooser is offered the face Qt substitutes for
    // it.
    font.name = QStringLiteral("굴림");
    font.setSize(12);
    font.color = 0x0000FF;
    label.SetFont(font);
    QFont offered;
    answers.Font([&offered](const QFont& current, QWidget*) {
        offered = current;
        return std::optional<QFont>(current);
    });
    TfrmLabelInfo dialog;
    dialog.LoadFrom(label);
    dialog.btnFont->click();
    // The offered family is the one QFontInfo resolves for the stored name, not the name itself.
    EXPECT_EQ(offered.family(), QFontInfo(QFont(QStringLiteral("굴림"))).family());
    EXPECT_NE(offered.family(), QStringLiteral("굴림"));
    EXPECT_EQ(offered.pointSize(), 12);
    dialog.StoreTo(label);
    // Confirming the unchanged face leaves the whole stored font equal, name and colour included.
    EXPECT_EQ(label.Font(), font);
}

TEST_F(TextDialogs, CancelChangesNothing) {
    TVLLabel label(&host);
    label.SetObjectBounds(10, 10, 40, 10);
    TVLFxLabel fx(&host);
    fx.TokenStr = QStringLiteral("{SERIALNO}");
    // The caption is expanded from the token before the snapshot, so the snapshot holds the label
    // as it is shown.
    fx.UpdateCaption();
    const auto before = Values(label);
    const auto fxBefore = FxValues(fx);
    // The colour chooser answers red, so the clicks below do change the dialogs before Cancel
    // discards the change.
    answers.Color([](const QColor&, QWidget*) { return std::optional<QColor>(Qt::red); });
    Answer<TfrmLabelInfo>(QDialog::Rejected, [](TfrmLabelInfo& d) {
        d.TextLayout->rgAlignment->Buttons().button(2)->click();
        d.cmbBGColor->click();
    });
    EXPECT_FALSE(label.Execute(kExecuteProperties));
    Answer<TfrmFxLabelInfo>(QDialog::Rejected, [](TfrmFxLabelInfo& d) {
        d.edTokenStr->setText(QStringLiteral("changed"));
        d.txtW->setValue(5);
        d.Button4->click();
    });
    EXPECT_FALSE(fx.Execute(kExecuteProperties));
    EXPECT_EQ(Values(label), before);
    EXPECT_EQ(FxValues(fx), fxBefore);
    // Cancel neither marks the design modified nor updates a thumbnail.
    EXPECT_EQ(host.modifiedCalls, 0);
    EXPECT_EQ(host.thumbnailUpdates, 0);
}

TEST_F(TextDialogs, ChoosingABackgroundColourMakesItVisibleAndTransparencyStillWins) {
    answers.Color([](const QColor&, QWidget*) { return std::optional<QColor>(QColor(10, 20, 30)); });
    TVLLabel label(&host);
    TfrmLabelInfo text;
    text.LoadFrom(label);
    ASSERT_TRUE(text.cbTransparency->isChecked());
    text.cmbBGColor->click();
    // Picking a colour unticks transparency so that the colour can be seen.
    EXPECT_FALSE(text.cbTransparency->isChecked());
    text.cbTransparency->setChecked(true);
    text.StoreTo(label);
    // Ticking transparency again wins: the label stays transparent, yet the picked colour is still
    // stored.
    EXPECT_TRUE(label.Transparent);
    EXPECT_EQ(label.Color, platform::fromQColor(QColor(10, 20, 30)));

    TVLFxLabel fx(&host);
    fx.Color = 0x123456;
    TfrmFxLabelInfo dialog;
    dialog.LoadFrom(fx);
    dialog.StoreTo(fx);
    EXPECT_EQ(fx.Color, 0x123456); // untouched: kept
    // The function label's colour button follows the same rule.
    dialog.Button4->click();
    EXPECT_FALSE(dialog.cbTransparency->isChecked());
    dialog.StoreTo(fx);
    EXPECT_FALSE(fx.Transparent);
    EXPECT_EQ(fx.Color, platform::fromQColor(QColor(10, 20, 30)));

    answers.Color([](const QColor&, QWidget*) { return std::nullopt; }); // the chooser cancelled
    dialog.cbTransparency->setChecked(true);
    dialog.Button4->click();
    // A cancelled chooser leaves the transparency tick as it was.
    EXPECT_TRUE(dialog.cbTransparency->isChecked());
}

TEST_F(TextDialogs, PickerDescribesEachPlaceholderAtTheMoment) {
    const char* const descriptions[] = {
        "일련번호, 예) 1, 2, 3, ...",
        "16진수 일련번호, 예) 1, 2, 3, ...",
        "날짜, 예) 26-09-03",
        "날짜, 예) 2026-09-03",
        "날짜, 예) 2026년 9월 3일 목요일",
        "Date, 예) Thu, Septamber 3rd, 2026",
        "시간, 예) 00:05",
        "시간, 예) AM 12:05",
        "시간, 예) 00:05:01",
    };
    TfrmFxLabelInfo dialog;
    // The picker has nine placeholder items, and each item's list text holds its token and
    // pattern.
    ASSERT_EQ(dialog.cbFunctions->count(), 9);
    EXPECT_EQ(dialog.cbFunctions->itemText(5), QStringLiteral("날짜4-Eng  {DATE:4} : WEEK, MM DD, YYYY"));
    dialog.show();
    // Going from the last item down makes every step a change of index, the final step to item 0
    // included, because showing has already selected item 0.
    for (int i = 8; i >= 0; --i) {
        dialog.cbFunctions->setCurrentIndex(i);
        EXPECT_EQ(dialog.lbFuncDesc->text(), QString::fromUtf8(descriptions[i])) << i;
        // The digit box and its caption show only for the first two items. Beside them the
        // description label narrows to 248; otherwise it is 306.
        EXPECT_EQ(dialog.txtW->isVisible(), i < 2) << i;
        EXPECT_EQ(dialog.lblCap->isVisible(), i < 2) << i;
        EXPECT_EQ(dialog.lbFuncDesc->width(), i < 2 ? 248 : 306) << i;
    }
    dialog.cbFunctions->setCurrentIndex(4);
    dialog.hide();
    dialog.show(); // showing starts again at the first item
    EXPECT_EQ(dialog.cbFunctions->currentIndex(), 0);
    EXPECT_EQ(dialog.lbFuncDesc->text(), QString::fromUtf8(descriptions[0]));
}

TEST_F(TextDialogs, DigitsShowTheirExampleAndAddAppendsThePlaceholder) {
    const struct {
        int digits;
        const char* text;
    } cases[] = {
        {3, "일련번호, 예) 001, 002, 003, ..."},
        {4, "일련번호, 예) 0001, 0002, 0003, ..."},
        {1, "일련번호, 예) 1, 2, 3, ..."},
    };
    TfrmFxLabelInfo dialog;
    for (const auto& c : cases) {
        // Each digit count rewrites the serial example with that many places, padded with zeros: 3
        // gives 001.
        dialog.txtW->setValue(c.digits);
        EXPECT_EQ(dialog.lbFuncDesc->text(), QString::fromUtf8(c.text));
    }
    dialog.txtW->setValue(1000); // the box stops at its range
    // The spin box clamps 1000 to kMaxSerialDigits.
    EXPECT_EQ(dialog.txtW->value(), objects::kMaxSerialDigits);

    dialog.edTokenStr->setText(QStringLiteral("No. "));
    dialog.cbFunctions->setCurrentIndex(2);
    // Each click appends the selected item's token at the end of the text rather than replacing
    // anything, so two clicks on item 2 add {DATE:1} twice.
    dialog.btAdd->click();
    dialog.btAdd->click();
    EXPECT_EQ(dialog.edTokenStr->text(), QStringLiteral("No. {DATE:1}{DATE:1}"));
}

TEST_F(TextDialogs, OkOnAFunctionLabelTakesTheNumbersAndExpandsTheCaption) {
    TVLFxLabel label(&host);
    label.SetObjectBounds(10, 10, 50, 3.5L);
    // SpareInt is not edited by the dialog, so OK must leave it at 77.
    label.SpareInt = 77;
    Answer<TfrmFxLabelInfo>(QDialog::Accepted, [](TfrmFxLabelInfo& d) {
        d.edTokenStr->setText(QStringLiteral("No. "));
        // With the first item selected, Add appends {SERIALNO}.
        d.btAdd->click();
        d.seStartNo->setValue(7);
        d.seStepNo->setValue(5);
        d.seEndNo->setValue(99);
        d.txtW->setValue(3);
        d.TabSheet2->rgAlignment->Buttons().button(2)->click();
    });
    // Unlike the properties run, the drawn run returns true on OK.
    EXPECT_TRUE(label.Execute(kExecuteDrawn));
    EXPECT_EQ(title, QStringLiteral("사용자정의 문자열 등록정보"));
    EXPECT_EQ(label.TokenStr, QStringLiteral("No. {SERIALNO}"));
    // The caption expands the serial at the start number with the chosen digits: 7 with 3 digits
    // gives 007.
    EXPECT_EQ(label.Caption, QStringLiteral("No. 007"));
    EXPECT_EQ(label.StartNo, 7);
    EXPECT_EQ(label.StepNo, 5);
    EXPECT_EQ(label.EndNo, 99);
    EXPECT_EQ(label.Digits, 3);
    EXPECT_EQ(label.SpareInt, 77);
    EXPECT_EQ(label.Alignment, taRightJustify);
    // WordWrap ends true after OK.
    EXPECT_TRUE(label.WordWrap);
    EXPECT_EQ(host.modifiedCalls, 1);
    EXPECT_EQ(host.thumbnailUpdates, 1);

    // The alignment handler unchecks the hidden auto-size box for any item but the first.
    TfrmFxLabelInfo dialog;
    dialog.cbAutoSize->setChecked(true);
    dialog.TabSheet2->rgAlignment->Buttons().button(0)->click();
    EXPECT_TRUE(dialog.cbAutoSize->isChecked());
    dialog.TabSheet2->rgAlignment->Buttons().button(1)->click();
    EXPECT_FALSE(dialog.cbAutoSize->isChecked());
}

} // namespace
