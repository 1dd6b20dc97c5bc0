// The table dialog edits a copy: Cancel leaves the table as it was to the byte, OK hands back the
// counts, the rows and columns and the fill and line.
#include "designer/designmodel.h"
#include "dialogs/objectdialogs.h"
#include "dialogs/shapeinfo.h"
#include "dialogs/tableinfo.h"
#include "files/objectstream.h"
#include "objects/table.h"
#include "objects/tests/fakehost.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

QByteArray streamOf(const TVLGraphic& object) {
    QString error;
    // The object is streamed alone with default options, so comparing these bytes catches any
    // field that Cancel might have touched.
    const QByteArray bytes = files::ObjectStreamBytes({{&object}, {}}, files::TStreamWriteOptions{}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return bytes;
}

// Five rows of distinct fixed heights and colours.
void fiveRows(TVLTable& table) {
    table.SetRowCount(5);
    // Row i gets height 4 + i and colour 0x101010 × (i + 1). So row 0 holds 4.0 with 0x101010, and
    // row 4 holds 8.0 with 0x505050.
    for (int i = 0; i < 5; ++i) table.TableList().Row(i) = {true, 4.0L + i, false, 0x101010 * (i + 1)};
}

void enterPage(TfrmTableInfo& dialog, QWidget* page) {
    // Switching the page is what runs the dialog's page handlers, such as the row-count cut on the
    // copy.
    dialog.PageControl1->setCurrentWidget(page);
}

TEST(TableDialog, CancelLeavesTheTableByteForByte) {
    dialogs::ScopedDialogAnswers answers;
    objectstest::FakeHost host;
    TVLTable table(&host);
    table.SetObjectBounds(10, 10, 40, 30);
    fiveRows(table);
    const QByteArray before = streamOf(table);
    answers.Modal([](QDialog& shown) {
        auto& d = dynamic_cast<TfrmTableInfo&>(shown);
        EXPECT_EQ(d.seRows->value(), 5);
        d.seRows->setValue(2); // cuts three rows off the copy when the row page opens
        enterPage(d, d.TabSheetRow);
        EXPECT_EQ(d.TableList.RowCount(), 2);
        d.seRowHeight->setValue(20);
        d.cmbRowColor->setColor(platform::clRed);
        // The change signal is emitted by hand so that the row-colour handler also writes into the
        // copy.
        emit d.cmbRowColor->colorChanged(platform::clRed);
        d.seCols->setValue(7);
        enterPage(d, d.TabSheetCol);
        d.cbColWidth->click();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(dialogs::OpenTableDialog(table));
    // Despite every edit made on the copy, the streamed table equals its earlier bytes exactly.
    EXPECT_EQ(streamOf(table), before);
}

TEST(TableDialog, OkHandsBackCountsItemsAndNewRowsWithDefaults) {
    dialogs::ScopedDialogAnswers answers;
    objectstest::FakeHost host;
    TVLTable table(&host);
    fiveRows(table);
    // Cutting the count to three drops rows 3 and 4. Raising the count in the dialog then brings
    // them back with default values, not as they were.
    table.SetRowCount(3);
    answers.Modal([](QDialog& shown) {
        auto& d = dynamic_cast<TfrmTableInfo&>(shown);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("표 등록정보"));
        d.seRows->setValue(5);
        enterPage(d, d.TabSheetRow);
        EXPECT_EQ(d.lbRow->text(), QStringLiteral("행 1:"));
        EXPECT_TRUE(d.cbRowHeight->isChecked());
        EXPECT_TRUE(d.seRowHeight->isEnabled());
        // Rows are counted from 1, and going back from row 1 wraps to the last row, 5.
        d.btPrevRowClick(); // from row 1 round to the last
        EXPECT_EQ(d.CurrentRow, 5);
        EXPECT_EQ(d.lbRow->text(), QStringLiteral("행 5:"));
        EXPECT_FALSE(d.cbRowHeight->isChecked()); // a new row: automatic, transparent, white
        EXPECT_FALSE(d.seRowHeight->isEnabled());
        EXPECT_TRUE(d.cbRowTran->isChecked());
        // Ticking the height box enables the height edit, and the new row then keeps a fixed
        // height of 12.5.
        d.cbRowHeight->click();
        d.seRowHeight->setValue(12.5);
        d.btNextRowClick(); // from the last round to row 1
        EXPECT_EQ(d.CurrentRow, 1);
        d.seCols->setValue(2);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dialogs::OpenTableDialog(table));
    ASSERT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.ColCount(), 2); // counts come back even without visiting their page
    EXPECT_EQ(table.TableList().Row(0), (TVLTableItem{true, 4.0L, false, 0x101010}));
    // Row index 3 (shown as row 4) was never visited, so it comes back with defaults. Index 4
    // carries the edits made to the row shown as 5.
    EXPECT_EQ(table.TableList().Row(3), TVLTableItem{});
    EXPECT_EQ(table.TableList().Row(4), (TVLTableItem{true, 12.5L, true, platform::clWhite}));
}

TEST(TableDialog, ApplyToAllAndFillAndLineThroughTheShapeDialog) {
    dialogs::ScopedDialogAnswers answers;
    objectstest::FakeHost host;
    TVLTable table(&host);
    // One handler answers both dialogs: first the table dialog, then the shape dialog it opens
    // from the fill-and-line button.
    answers.Modal([](QDialog& shown) {
        // The shape dialog opened from the table's shows only its colour and line page.
        if (auto* shape = dynamic_cast<TfrmShapeInfo*>(&shown)) {
            EXPECT_EQ(shape->windowTitle(), QStringLiteral("표 등록정보"));
            EXPECT_FALSE(shape->PageControl->isTabVisible(shape->PageControl->indexOf(shape->TabSheetRect)));
            shape->cbBrushColor->setColor(platform::clYellow);
            shape->cbBrushColorColorChange();
            shape->cbLineWidth->SetLineWidth(2);
            shape->cbLineWidthChange();
            return int(QDialog::Accepted);
        }
        auto& d = dynamic_cast<TfrmTableInfo&>(shown);
        enterPage(d, d.TabSheetCol);
        // Ticking the width box gives a fixed width of 8, and the apply-all button copies that
        // column to each of the three default columns.
        d.cbColWidth->click();
        d.seColWidth->setValue(8);
        d.btAllColApplyClick();
        d.btBrushPen->click();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dialogs::OpenTableDialog(table));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.TableList().Col(i), (TVLTableItem{true, 8, true, platform::clWhite}));
    // Applying to the columns leaves the rows at their defaults.
    EXPECT_EQ(table.TableList().Row(0), TVLTableItem{});
    EXPECT_EQ(table.Brush().color, platform::clYellow);
    EXPECT_EQ(table.Brush().style, platform::bsSolid);
    // The 2 px width is truncated to millimetres: 2 / 3.78 ≈ 0.529, kept as 0.5.
    EXPECT_EQ(table.PenWidth(), 0.5L);
}

TEST(TableDialog, DrawnTableOpensItsDialogAndCancelDiscardsIt) {
    dialogs::ScopedDialogAnswers answers;
    // Registration lets Execute find the table dialog.
    dialogs::RegisterObjectDialogs();
    objectstest::FakeHost host;
    TVLTable table(&host);
    answers.Modal([](QDialog& shown) {
        EXPECT_NE(dynamic_cast<TfrmTableInfo*>(&shown), nullptr);
        return int(QDialog::Rejected);
    });
    // Cancel on a drawn table returns false; OK returns true and keeps the count set in the
    // dialog.
    EXPECT_FALSE(table.Execute(kExecuteDrawn));
    answers.Modal([](QDialog& shown) {
        auto& d = dynamic_cast<TfrmTableInfo&>(shown);
        d.seRows->setValue(4);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(table.Execute(kExecuteDrawn));
    EXPECT_EQ(table.RowCount(), 4);
    // The registrations are cleared so that later tests start without dialogs.
    for (int kind = 0; kind < kObjectTypeCount; ++kind)
        objects::RegisterPropertyDialog(TObjectType(kind), {});
}

} // namespace

namespace {

// On the design model: a table drawn and cancelled in its dialog is gone; one confirmed stays
// with what the dialog set, and its design is modified.
TEST(TableDialog, DrawingATableOnTheDesignRunsItsDialog) {
    dialogs::ScopedDialogAnswers answers;
    dialogs::RegisterObjectDialogs();
    // The model is given a fixed screen of 96 before any object is added.
    TVLFixedScreen screen(96, false);
    designer::DesignModel model;
    model.SetScreen(&screen);
    answers.Modal([](QDialog&) { return int(QDialog::Rejected); });
    // A cancelled dialog makes AddObject return null, and no object is kept.
    EXPECT_EQ(model.AddObject(otTable, {10, 10, 200, 120}), nullptr);
    EXPECT_EQ(model.ObjectCount(), 0);

    answers.Modal([](QDialog& shown) {
        dynamic_cast<TfrmTableInfo&>(shown).seCols->setValue(5);
        return int(QDialog::Accepted);
    });
    auto* table = dynamic_cast<TVLTable*>(model.AddObject(otTable, {10, 10, 200, 120}));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(model.ObjectCount(), 1);
    EXPECT_EQ(table->ColCount(), 5);
    // The expected width reads the rectangle as two corners: 200 − 10 = 190.
    EXPECT_EQ(table->Width(), 190);
    EXPECT_TRUE(model.Modified());
    for (int kind = 0; kind < kObjectTypeCount; ++kind)
        objects::RegisterPropertyDialog(TObjectType(kind), {});
}

} // namespace
