/*
 * Builds the gradient rectangle dialog from widgets at fixed positions and moves values between it
 * and a TVLGradRect. OpenGradRectDialog fills the dialog from the object, brings the frame
 * controls in line with the check box, and runs the dialog modally. Only after OK does it write
 * the values back. FillGradRectInfo and ReadGradRectInfo both do nothing when the object is not a
 * TVLGradRect.
 */
#include "dialogs/gradrectinfo.h"

#include "common/langtext.h"
#include "dialogs/dialoglayout.h"
#include "objects/gradrect.h"

#include <QDialogButtonBox>
#include <cmath>
#include <limits>

using dialogs::Placed;

// The starting values (black to white, 100 bands, a black 0.1 mm frame) remain whenever
// FillGradRectInfo returns early.
TfrmGradRectInfo::TfrmGradRectInfo(const QString& title, QWidget* parent) : QDialog(parent) {
    dialogs::PrepareDialog(*this, title, QSize(355, 201));
    dialogs::PlaceHeading(this, GetLangText(73), 10, 6);
    dialogs::PlaceLabel(this, GetLangText(103), 20, 32);
    cmbStartColor = Placed(new dialogs::ColorButton(this), QRect(90, 26, 80, 24));
    cmbStartColor->setColor(platform::clBlack);
    dialogs::PlaceLabel(this, GetLangText(104), 190, 32);
    cmbEndColor = Placed(new dialogs::ColorButton(this), QRect(250, 26, 80, 24));
    cmbEndColor->setColor(platform::clWhite);
    dialogs::PlaceLabel(this, GetLangText(105), 20, 62);
    cbDirection = Placed(new QComboBox(this), QRect(90, 58, 130, 22));
    // Item order must follow TGradDirection, since the index is stored directly as the direction.
    for (const char* item : {"왼쪽에서 오른쪽", "오른쪽에서 왼쪽", "위에서 아래쪽", "아래에서 위쪽"})
        cbDirection->addItem(QString::fromUtf8(item));
    dialogs::PlaceLabel(this, GetLangText(106), 20, 90);
    sePrecision = Placed(new QSpinBox(this), QRect(90, 86, 80, 22));
    sePrecision->setRange(1, std::numeric_limits<int>::max());
    sePrecision->setValue(100);
    cbShowFrame = Placed(new QCheckBox(GetLangText(107), this), QRect(20, 116, 80, 20));
    lbFrameColor = dialogs::PlaceLabel(this, GetLangText(108), 110, 118);
    cmbFrameColor = Placed(new dialogs::ColorButton(this), QRect(160, 113, 60, 24));
    cmbFrameColor->setColor(platform::clBlack);
    lbFrameWidth = dialogs::PlaceLabel(this, GetLangText(109), 110, 146);
    seFrameWidth = dialogs::PlaceMmSpin(this, QRect(160, 142, 60, 22), 10, 0.1);
    seFrameWidth->setValue(0.1);
    lbFrameUnit = dialogs::PlaceLabel(this, GetLangText(110), 226, 146);
    Placed(dialogs::MakeOkCancel(*this), QRect(180, 170, 170, 28));
    // clicked is not emitted by setChecked, so after filling, FormShow calls the handler to bring
    // the frame controls in line.
    connect(cbShowFrame, &QCheckBox::clicked, this, [this] { cbShowFrameClick(); });
}

// The frame colour, the width and their three labels are enabled together. The width box's base
// turns grey (192, 192, 192) when off and white when on.
void TfrmGradRectInfo::cbShowFrameClick() {
    const bool on = cbShowFrame->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cmbFrameColor), static_cast<QWidget*>(seFrameWidth),
                       static_cast<QWidget*>(lbFrameColor), static_cast<QWidget*>(lbFrameWidth),
                       static_cast<QWidget*>(lbFrameUnit)})
        w->setEnabled(on);
    QPalette palette = seFrameWidth->palette();
    palette.setColor(QPalette::Base, on ? Qt::white : QColor(192, 192, 192));
    seFrameWidth->setPalette(palette);
}

namespace dialogs {

void FillGradRectInfo(TfrmGradRectInfo& dialog, const TVLGraphic& object) {
    const auto* grad = dynamic_cast<const TVLGradRect*>(&object);
    if (!grad) return;
    dialog.cmbStartColor->setColor(grad->StartColor());
    dialog.cmbEndColor->setColor(grad->EndColor());
    dialog.sePrecision->setValue(grad->Precision());
    dialog.cbShowFrame->setChecked(grad->ShowFrame());
    dialog.cmbFrameColor->setColor(grad->Pen().Color);
    SetSpinQuietly(dialog.seFrameWidth, grad->PenWidth());
    dialog.cbDirection->setCurrentIndex(grad->Direction());
}

void ReadGradRectInfo(const TfrmGradRectInfo& dialog, TVLGraphic& object) {
    auto* grad = dynamic_cast<TVLGradRect*>(&object);
    if (!grad) return;
    grad->SetStartColor(dialog.cmbStartColor->color());
    grad->SetEndColor(dialog.cmbEndColor->color());
    grad->SetPrecision(dialog.sePrecision->value());
    grad->SetShowFrame(dialog.cbShowFrame->isChecked());
    // The pen is copied and only its colour changed, so its other fields are kept when it is set
    // back.
    TVLGraphicPen pen = grad->Pen();
    pen.Color = dialog.cmbFrameColor->color();
    grad->SetPen(pen);
    // The box shows the width rounded to its decimals; a width left as shown keeps every digit.
    const double shownStep = std::pow(10.0, -dialog.seFrameWidth->decimals());
    if (std::abs(dialog.seFrameWidth->value() - static_cast<double>(grad->PenWidth())) > shownStep / 2)
        grad->SetPenWidth(dialog.seFrameWidth->value());
    // currentIndex is -1 when no item is current; the direction then stays as it was.
    if (dialog.cbDirection->currentIndex() >= 0)
        grad->SetDirection(static_cast<std::uint8_t>(dialog.cbDirection->currentIndex()));
}

// Fill, then FormShow, then the modal run. The object is changed only when the dialog is accepted.
bool OpenGradRectDialog(TVLGraphic& object) {
    TfrmGradRectInfo dialog(ObjectDialogTitle(object), DialogParentOf(object));
    FillGradRectInfo(dialog, object);
    dialog.FormShow();
    if (RunModal(dialog) != QDialog::Accepted) return false;
    ReadGradRectInfo(dialog, object);
    return true;
}

} // namespace dialogs
