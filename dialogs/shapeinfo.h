#pragma once
// The shape dialog: fill, line, corner rounding and arrow heads of rectangles, ellipses, lines and
// arrows, and the fill and line of a table. Its pages follow the kind of object it edits.
#include "dialogs/dialogframe.h"
#include "dialogs/drawcombobox.h"
#include "objects/graphic.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTabWidget>

namespace dialogs {

// Which pages the shape dialog shows.
enum class ShapeDialogKind {
    kRect,        // colour and line, corners
    kFillAndLine, // colour and line only (ellipses, tables)
    kLine,        // colour and line without the fill, arrow heads
};
ShapeDialogKind ShapeDialogKindOf(TObjectType kind);

// The preview at the bottom left: a rectangle, rounded or not, in the brush and pen the dialog
// hands back to the object.
class ShapePreview : public QWidget {
public:
    explicit ShapePreview(QWidget* parent = nullptr) : QWidget(parent) {}
    platform::GdiBrush Brush;
    TVLGraphicPen Pen;
    bool Rounded = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace dialogs

class TfrmShapeInfo : public QDialog {
public:
    TfrmShapeInfo(dialogs::ShapeDialogKind kind, const QString& title, QWidget* parent = nullptr);

    // While true, the change handlers do nothing.
    bool Updating = false;
    long double PenWidthMM = 0;

    // Copy the brush and pen into the preview, and out of it.
    void SetBrushPen(const platform::GdiBrush& brush, const TVLGraphicPen& pen);
    void GetBrushPen(platform::GdiBrush& brush, TVLGraphicPen& pen) const;

    // Before the dialog shows (OpenShapeDialog calls both): FormShow hides and disables what the
    // kind does not use; FormActivate fills the controls from the preview and PenWidthMM.
    void FormShow();
    void FormActivate();

    // The change handlers, as the controls call them.
    void cbLineWidthChange();
    void seLineWidthChange();
    void cbBrushColorColorChange();
    void cbBrushStyleChange();
    void cbBrushStyle2Click();
    void cbLineColorColorChange();
    void cbLineStyleChange();
    void cbMatchBrushColorClick();
    void seRoundHeightChange();

    dialogs::ShapeDialogKind Kind() const { return kind_; }
    QTabWidget* PageControl = nullptr;
    QWidget* TabSheetColor = nullptr;
    QWidget* TabSheetRect = nullptr;
    QWidget* TabSheetArrow = nullptr;
    dialogs::ShapePreview* Shape1 = nullptr;
    dialogs::ColorButton* cbBrushColor = nullptr;
    QCheckBox* cbBrushStyle2 = nullptr;
    TFillStyleComboBox* cbBrushStyle = nullptr;
    QLabel* lbFill = nullptr;
    QLabel* lbFillColor = nullptr;
    QLabel* lbFillStyle = nullptr;
    dialogs::ColorButton* cbLineColor = nullptr;
    QCheckBox* cbMatchBrushColor = nullptr;
    TLineStyleComboBox* cbLineStyle = nullptr;
    TLineWidthComboBox* cbLineWidth = nullptr;
    QDoubleSpinBox* seLineWidth = nullptr;
    QDoubleSpinBox* seRoundWidth = nullptr;
    QDoubleSpinBox* seRoundHeight = nullptr;
    TArrowStyleComboBox* cbStartArrowStyle = nullptr;
    TArrowStyleComboBox* cbEndArrowStyle = nullptr;
    QDoubleSpinBox* seStartArrowSize = nullptr;
    QDoubleSpinBox* seEndArrowSize = nullptr;

private:
    void DashRule();
    void SetLineColor(platform::TColor color);

    dialogs::ShapeDialogKind kind_;
};

namespace dialogs {

// The exchange with a rectangle, ellipse or line (arrow): the object's values into the dialog, and
// back after OK.
void FillShapeInfo(TfrmShapeInfo& dialog, const TVLGraphic& object);
void ReadShapeInfo(const TfrmShapeInfo& dialog, TVLGraphic& object);
// Creates, fills and shows the dialog; on OK reads it back. True on OK.
bool OpenShapeDialog(TVLGraphic& object);

} // namespace dialogs
