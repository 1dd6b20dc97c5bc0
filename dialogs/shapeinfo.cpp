/*
 * Edits the fill brush, pen, rounded corners and arrows of a shape object in a tabbed dialog. The
 * dialog's working brush and pen live in the ShapePreview widget Shape1. OpenShapeDialog builds
 * the dialog for the object's kind, and FillShapeInfo loads the object into the dialog. FormShow
 * hides the tabs that the kind does not use, and FormActivate copies the preview's state to the
 * controls. On OK, ReadShapeInfo writes everything back. FormActivate sets Updating during its
 * copy, and most handlers return while Updating is set, so that filling the controls does not
 * change the preview.
 */
#include "dialogs/shapeinfo.h"

#include "dialogs/dialoglayout.h"

#include "common/langtext.h"
#include "objects/line.h"
#include "objects/rect.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <cmath>

namespace dialogs {

namespace {

// Rectangle and line objects supply their own caption; any other object gets the generic title.
QString titleOf(const TVLGraphic& object) {
    if (const auto* rect = dynamic_cast<const TVLRect*>(&object)) return rect->PropertyDialogCaption();
    if (const auto* line = dynamic_cast<const TVLLine*>(&object)) return line->PropertyDialogCaption();
    return ObjectDialogTitle(object);
}

} // namespace

// Unlisted kinds, rectangles included, get the full layout with the corner tab; tables share the
// ellipse layout, which has no corner or arrow tab.
ShapeDialogKind ShapeDialogKindOf(TObjectType kind) {
    switch (kind) {
    case otLine:
    case otArrow:
        return ShapeDialogKind::kLine;
    case otEllipse:
    case otTable:
        return ShapeDialogKind::kFillAndLine;
    default:
        return ShapeDialogKind::kRect;
    }
}

void ShapePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    platform::GdiCanvas canvas(painter, kDialogPixelsPerInch);
    canvas.setBrush(Brush);
    canvas.setPen(Pen.ToGdiPen());
    // The rectangle is inset by half the pen width so that a thick outline stays inside the
    // widget, and a negative width counts as 0. For example, a pen 5 wide insets a 100x36 preview
    // by 2 on each side.
    const int pw = std::max(Pen.Width, 0);
    const QRect r = rect().adjusted(pw / 2, pw / 2, -pw / 2, -pw / 2);
    // The corner is a quarter of the smaller side: 100x36 with a pen 1 wide gives 36/4 = 9. The
    // preview ignores the corner sizes typed into the spins.
    const int corner = std::min(r.width(), r.height()) / 4;
    // right()+1 and bottom()+1 are used because a QRect's right and bottom are the last pixels
    // inside it.
    if (Rounded)
        canvas.roundRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1, corner, corner);
    else
        canvas.rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

} // namespace dialogs

using dialogs::ShapeDialogKind;

TfrmShapeInfo::TfrmShapeInfo(ShapeDialogKind kind, const QString& title, QWidget* parent)
    : QDialog(parent), kind_(kind) {
    dialogs::PrepareDialog(*this, title, QSize(388, 298));
    PageControl = dialogs::Placed(new QTabWidget(this), QRect(8, 8, 372, 222));

    TabSheetColor = new QWidget;
    PageControl->addTab(TabSheetColor, GetLangText(120));
    lbFill = dialogs::PlaceHeading(TabSheetColor, GetLangText(121), 10, 8);
    lbFillColor = dialogs::PlaceLabel(TabSheetColor, GetLangText(122), 20, 34);
    cbBrushColor = dialogs::Placed(new dialogs::ColorButton(TabSheetColor), QRect(60, 28, 80, 24));
    cbBrushStyle2 = dialogs::Placed(new QCheckBox(GetLangText(87), TabSheetColor), QRect(160, 30, 150, 20));
    lbFillStyle = dialogs::PlaceLabel(TabSheetColor, GetLangText(123), 20, 62);
    cbBrushStyle = dialogs::Placed(new TFillStyleComboBox(TabSheetColor), QRect(60, 58, 120, 20));
    dialogs::PlaceHeading(TabSheetColor, GetLangText(124), 10, 90);
    dialogs::PlaceLabel(TabSheetColor, GetLangText(122), 20, 116);
    cbLineColor = dialogs::Placed(new dialogs::ColorButton(TabSheetColor), QRect(60, 110, 80, 24));
    cbMatchBrushColor =
        dialogs::Placed(new QCheckBox(GetLangText(127), TabSheetColor), QRect(160, 112, 180, 20));
    dialogs::PlaceLabel(TabSheetColor, GetLangText(125), 20, 144);
    cbLineStyle = dialogs::Placed(new TLineStyleComboBox(TabSheetColor), QRect(60, 140, 110, 20));
    dialogs::PlaceLabel(TabSheetColor, GetLangText(130), 184, 144);
    cbLineWidth = dialogs::Placed(new TLineWidthComboBox(TabSheetColor), QRect(210, 140, 90, 20));
    seLineWidth = dialogs::PlaceMmSpin(TabSheetColor, QRect(210, 166, 70, 22), 10, 0.1);
    dialogs::PlaceLabel(TabSheetColor, GetLangText(110), 286, 170);

    TabSheetRect = new QWidget;
    PageControl->addTab(TabSheetRect, GetLangText(20));
    dialogs::PlaceHeading(TabSheetRect, GetLangText(128), 10, 8);
    dialogs::PlaceLabel(TabSheetRect, GetLangText(130), 20, 36);
    seRoundWidth = dialogs::PlaceMmSpin(TabSheetRect, QRect(80, 32, 80, 22), 1000, 0.5);
    dialogs::PlaceLabel(TabSheetRect, GetLangText(129), 20, 66);
    seRoundHeight = dialogs::PlaceMmSpin(TabSheetRect, QRect(80, 62, 80, 22), 1000, 0.5);

    TabSheetArrow = new QWidget;
    PageControl->addTab(TabSheetArrow, GetLangText(131));
    dialogs::PlaceHeading(TabSheetArrow, GetLangText(131), 10, 8);
    const TArrowStyles offered = dialogs::ArrowStyleSet({asNone, asArrow, asSolidArrow, asEllipse});
    dialogs::PlaceLabel(TabSheetArrow, GetLangText(132), 20, 36);
    cbStartArrowStyle = dialogs::Placed(new TArrowStyleComboBox(TabSheetArrow), QRect(100, 32, 120, 20));
    cbStartArrowStyle->SetArrowStyles(offered);
    cbStartArrowStyle->SetArrowPosition(apStart);
    dialogs::PlaceLabel(TabSheetArrow, GetLangText(133), 20, 66);
    cbEndArrowStyle = dialogs::Placed(new TArrowStyleComboBox(TabSheetArrow), QRect(100, 62, 120, 20));
    cbEndArrowStyle->SetArrowStyles(offered);
    dialogs::PlaceLabel(TabSheetArrow, GetLangText(134), 20, 96);
    seStartArrowSize = dialogs::PlaceMmSpin(TabSheetArrow, QRect(100, 92, 80, 22), 100, 0.1);
    dialogs::PlaceLabel(TabSheetArrow, GetLangText(135), 20, 126);
    seEndArrowSize = dialogs::PlaceMmSpin(TabSheetArrow, QRect(100, 122, 80, 22), 100, 0.1);
    // The arrow controls start disabled; FillShapeInfo enables them only for a line object.
    for (QWidget* w : {static_cast<QWidget*>(cbStartArrowStyle), static_cast<QWidget*>(cbEndArrowStyle),
                       static_cast<QWidget*>(seStartArrowSize), static_cast<QWidget*>(seEndArrowSize)})
        w->setEnabled(false);

    dialogs::PlaceLabel(this, GetLangText(71), 12, 236);
    Shape1 = dialogs::Placed(new dialogs::ShapePreview(this), QRect(12, 254, 100, 36));
    dialogs::Placed(dialogs::MakeOkCancel(*this), QRect(210, 262, 170, 28));

    connect(cbLineWidth, &TLineWidthComboBox::Click, this, [this] { cbLineWidthChange(); });
    connect(seLineWidth, &QDoubleSpinBox::valueChanged, this, [this] { seLineWidthChange(); });
    connect(cbBrushColor, &dialogs::ColorButton::colorChanged, this, [this] { cbBrushColorColorChange(); });
    connect(cbBrushStyle, &TFillStyleComboBox::Click, this, [this] { cbBrushStyleChange(); });
    connect(cbBrushStyle2, &QCheckBox::clicked, this, [this] { cbBrushStyle2Click(); });
    connect(cbLineColor, &dialogs::ColorButton::colorChanged, this, [this] { cbLineColorColorChange(); });
    connect(cbLineStyle, &TLineStyleComboBox::Click, this, [this] { cbLineStyleChange(); });
    connect(cbMatchBrushColor, &QCheckBox::clicked, this, [this] { cbMatchBrushColorClick(); });
    // Both corner spins feed the same handler, because rounding depends on both values.
    connect(seRoundWidth, &QDoubleSpinBox::valueChanged, this, [this] { seRoundHeightChange(); });
    connect(seRoundHeight, &QDoubleSpinBox::valueChanged, this, [this] { seRoundHeightChange(); });
}

// These are the dialog's working values; GetBrushPen reads them back for ReadShapeInfo.
void TfrmShapeInfo::SetBrushPen(const platform::GdiBrush& brush, const TVLGraphicPen& pen) {
    Shape1->Brush = brush;
    Shape1->Pen = pen;
    Shape1->update();
}

void TfrmShapeInfo::GetBrushPen(platform::GdiBrush& brush, TVLGraphicPen& pen) const {
    brush = Shape1->Brush;
    pen = Shape1->Pen;
}

void TfrmShapeInfo::FormShow() {
    // A line has no fill, so the fill controls are disabled and the corner tab is hidden, while
    // the arrow tab stays.
    if (kind_ == ShapeDialogKind::kLine) {
        PageControl->setTabVisible(PageControl->indexOf(TabSheetRect), false);
        for (QWidget* w : {static_cast<QWidget*>(cbBrushColor), static_cast<QWidget*>(cbBrushStyle),
                           static_cast<QWidget*>(cbBrushStyle2), static_cast<QWidget*>(cbMatchBrushColor),
                           static_cast<QWidget*>(lbFill), static_cast<QWidget*>(lbFillColor),
                           static_cast<QWidget*>(lbFillStyle)})
            w->setEnabled(false);
        return;
    }
    // Every kind except a line hides the arrow tab; kFillAndLine also hides the corner tab,
    // leaving only the colour tab.
    PageControl->setTabVisible(PageControl->indexOf(TabSheetArrow), false);
    if (kind_ == ShapeDialogKind::kFillAndLine)
        PageControl->setTabVisible(PageControl->indexOf(TabSheetRect), false);
}

// Runs after FillShapeInfo, because it reads Shape1 and PenWidthMM as they were loaded there.
void TfrmShapeInfo::FormActivate() {
    Updating = true;
    const platform::GdiBrush brush = Shape1->Brush;
    const TVLGraphicPen pen = Shape1->Pen;
    cbBrushColor->setColor(brush.color);
    // The pattern box is checked for any fill other than solid, a clear one included.
    cbBrushStyle2->setChecked(brush.style != platform::bsSolid);
    cbBrushStyle->SetDrawColor(brush.color);
    cbBrushStyle->SetFillStyle(brush.style);
    cbLineColor->setColor(pen.Color);
    cbLineStyle->SetDrawColor(pen.Color);
    cbLineStyle->SetLineStyle(pen.Style);
    cbLineWidth->SetDrawColor(pen.Color);
    dialogs::SetSpinQuietly(seLineWidth, PenWidthMM);
    // The pen's pixel width is derived again from the millimetre width, replacing the width that
    // SetBrushPen copied in.
    Shape1->Pen.Width = dialogs::DialogMmToPixels(PenWidthMM);
    cbLineWidth->SetLineWidth(Shape1->Pen.Width);
    // This is called directly, not through a signal, and it does not check Updating, so Rounded
    // follows the spins that were set quietly.
    seRoundHeightChange();
    Updating = false;
}

void TfrmShapeInfo::DashRule() {
    // A pen 2 or more pixels wide is always drawn solid, so its style is forced to solid and the
    // style box is disabled; only thinner pens may be dashed.
    if (Shape1->Pen.Width < 2) {
        cbLineStyle->setEnabled(true);
    } else {
        Shape1->Pen.Style = platform::psSolid;
        cbLineStyle->SetLineStyle(platform::psSolid);
        cbLineStyle->setEnabled(false);
    }
    Shape1->update();
}

void TfrmShapeInfo::cbLineWidthChange() {
    if (Updating) return;
    // The spin shows the box's millimetre width cut to one decimal, for example 0.35 becomes
    // trunc(3.5)/10 = 0.3. The preview takes the box's own pixel width, while PenWidthMM takes the
    // cut value.
    dialogs::SetSpinQuietly(seLineWidth, std::trunc(cbLineWidth->LineWidthMM() * 10) / 10);
    Shape1->Pen.Width = cbLineWidth->LineWidth();
    PenWidthMM = seLineWidth->value();
    DashRule();
}

void TfrmShapeInfo::seLineWidthChange() {
    if (Updating) return;
    Shape1->Pen.Width = dialogs::DialogMmToPixels(seLineWidth->value());
    PenWidthMM = seLineWidth->value();
    DashRule();
}

void TfrmShapeInfo::cbBrushColorColorChange() {
    if (Updating) return;
    // A clear fill becomes solid in both the style box and the preview, so that the picked colour
    // is seen.
    if (cbBrushStyle->FillStyle() == platform::bsClear) {
        cbBrushStyle->SetFillStyle(platform::bsSolid);
        cbBrushStyle2->setChecked(false);
    }
    // Picking a fill colour fills a clear brush.
    Shape1->Brush.color = cbBrushColor->color();
    if (Shape1->Brush.style == platform::bsClear) Shape1->Brush.style = platform::bsSolid;
    cbBrushStyle->SetDrawColor(cbBrushColor->color());
    Shape1->update();
    // Lets a checked 'line follows fill' box pass the new fill colour on to the line.
    cbMatchBrushColorClick();
}

void TfrmShapeInfo::cbBrushStyleChange() {
    if (Updating) return;
    Shape1->Brush = {cbBrushColor->color(), cbBrushStyle->FillStyle()};
    cbBrushStyle2->setChecked(cbBrushStyle->FillStyle() != platform::bsSolid);
    Shape1->update();
}

void TfrmShapeInfo::cbBrushStyle2Click() {
    if (Updating) return;
    // Unchecking the box sets a solid fill, and checking it on a solid fill sets a clear one;
    // checking it while a pattern is set keeps that pattern.
    const std::uint8_t pattern = cbBrushStyle->FillStyle();
    if (!cbBrushStyle2->isChecked()) {
        cbBrushStyle->SetFillStyle(platform::bsSolid);
        Shape1->Brush = {cbBrushColor->color(), platform::bsSolid};
    } else if (pattern == platform::bsSolid) {
        cbBrushStyle->SetFillStyle(platform::bsClear);
        Shape1->Brush = {cbBrushColor->color(), platform::bsClear};
    }
    Shape1->update();
}

// The style and width boxes draw their samples in the line colour, so they are updated together
// with the preview.
void TfrmShapeInfo::SetLineColor(platform::TColor color) {
    Shape1->Pen.Color = color;
    cbLineStyle->SetDrawColor(color);
    cbLineWidth->SetDrawColor(color);
    Shape1->update();
}

void TfrmShapeInfo::cbLineColorColorChange() {
    if (Updating) return;
    SetLineColor(cbLineColor->color());
}

void TfrmShapeInfo::cbLineStyleChange() {
    if (Updating) return;
    Shape1->Pen.Style = cbLineStyle->LineStyle();
    Shape1->update();
}

void TfrmShapeInfo::cbMatchBrushColorClick() {
    // Called both on its own click and after a fill colour change; it does nothing while the box
    // is unchecked.
    if (Updating || !cbMatchBrushColor->isChecked()) return;
    cbLineColor->setColor(cbBrushColor->color());
    SetLineColor(cbBrushColor->color());
}

void TfrmShapeInfo::seRoundHeightChange() {
    // Corners are drawn only when both sizes are above zero; either one at 0 gives square corners.
    Shape1->Rounded = seRoundWidth->value() > 0 && seRoundHeight->value() > 0;
    Shape1->update();
}

namespace dialogs {

// Must run before FormActivate, which copies the values loaded here into the controls.
void FillShapeInfo(TfrmShapeInfo& dialog, const TVLGraphic& object) {
    dialog.PenWidthMM = object.PenWidth();
    dialog.SetBrushPen(object.Brush(), object.Pen());
    dialog.cbMatchBrushColor->setChecked(object.LineFollowsFill);
    // Only rectangle objects carry corner sizes, and only line objects carry arrows; other objects
    // leave those controls at their defaults.
    if (const auto* rect = dynamic_cast<const TVLRect*>(&object)) {
        SetSpinQuietly(dialog.seRoundWidth, rect->RoundWidth);
        SetSpinQuietly(dialog.seRoundHeight, rect->RoundHeight);
    }
    if (const auto* line = dynamic_cast<const TVLLine*>(&object)) {
        for (QWidget* w :
             {static_cast<QWidget*>(dialog.cbStartArrowStyle), static_cast<QWidget*>(dialog.cbEndArrowStyle),
              static_cast<QWidget*>(dialog.seStartArrowSize), static_cast<QWidget*>(dialog.seEndArrowSize)})
            w->setEnabled(true);
        dialog.cbStartArrowStyle->SetArrowStyle(line->StartArrowStyle);
        dialog.cbEndArrowStyle->SetArrowStyle(line->EndArrowStyle);
        SetSpinQuietly(dialog.seStartArrowSize, line->StartArrowSize);
        SetSpinQuietly(dialog.seEndArrowSize, line->EndArrowSize);
    }
}

void ReadShapeInfo(const TfrmShapeInfo& dialog, TVLGraphic& object) {
    platform::GdiBrush brush;
    TVLGraphicPen pen;
    dialog.GetBrushPen(brush, pen);
    object.SetBrush(brush);
    object.SetPen(pen);
    // Both the pen, with its pixel width from the preview, and the millimetre width are handed
    // over.
    object.SetPenWidth(dialog.PenWidthMM);
    object.LineFollowsFill = dialog.cbMatchBrushColor->isChecked();
    // Corner and arrow values are written only to objects of the matching type, so a cancelled or
    // unrelated tab has no effect on other objects.
    if (auto* rect = dynamic_cast<TVLRect*>(&object)) {
        rect->RoundWidth = dialog.seRoundWidth->value();
        rect->RoundHeight = dialog.seRoundHeight->value();
    }
    if (auto* line = dynamic_cast<TVLLine*>(&object))
        line->SetArrows(dialog.cbStartArrowStyle->ArrowStyle(), dialog.cbEndArrowStyle->ArrowStyle(),
                        dialog.seStartArrowSize->value(), dialog.seEndArrowSize->value());
}

bool OpenShapeDialog(TVLGraphic& object) {
    // The steps run in this order: load, hide tabs, copy to controls, run; when the dialog is
    // cancelled the object is left unchanged.
    TfrmShapeInfo dialog(ShapeDialogKindOf(object.ObjectType()), titleOf(object), DialogParentOf(object));
    FillShapeInfo(dialog, object);
    dialog.FormShow();
    dialog.FormActivate();
    if (RunModal(dialog) != QDialog::Accepted) return false;
    ReadShapeInfo(dialog, object);
    return true;
}

} // namespace dialogs
