/*
 * Builds the word-art property dialog at fixed positions: text, a type combo choosing between a
 * line-angle page and an arc page with rotation, direction and guide, then a shadow section and a
 * 3D-step section. FillFrom copies an object into the controls and then runs the change handlers,
 * so sliders, page and enabled states match before showing. ReadBack writes everything back,
 * keeping what the controls cannot hold: the stored type when none is selected, and the long
 * double distance when untouched. Font and alignment live in members, not controls, and go from
 * FillFrom to ReadBack unchanged except through the font button.
 */
#include "dialogs/wordartinfo.h"

#include "common/langtext.h"
#include "dialogs/dialogfont.h"
#include "objects/turnedtext.h"
#include "objects/wordart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <cmath>

namespace {

// Angles as typed: the spin edits carry no turn limit, the sliders show one turn.
constexpr int kAngleLimit = 99999;
constexpr double kShadowDistanceLimit = 1000; // mm

QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    // The label is sized to its text at the given point, so only its position needs choosing.
    l->adjustSize();
    return l;
}

template <class Widget> Widget* place(Widget* widget, int x, int y, int w, int h) {
    widget->setGeometry(x, y, w, h);
    return widget;
}

QSpinBox* angleSpin(QWidget* parent, int x, int y) {
    auto* spin = place(new QSpinBox(parent), x, y, 70, 22);
    // Spin edits take up to plus or minus 99999, while the slider shows 0..359: a typed 400 stays
    // 400 in the object.
    spin->setRange(-kAngleLimit, kAngleLimit);
    return spin;
}

QSlider* angleSlider(QWidget* parent, int x, int y) {
    auto* slider = place(new QSlider(Qt::Horizontal, parent), x, y, 210, 22);
    slider->setRange(0, 359);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(45);
    // Tick captions below the slider's two ends and its middle.
    label(parent, QStringLiteral("0"), x + 2, y + 26);
    label(parent, QStringLiteral("180"), x + 96, y + 26);
    label(parent, QStringLiteral("359"), x + 188, y + 26);
    return slider;
}

// Enabled controls are white, disabled ones silver.
void setWindowColour(QWidget* widget, bool enabled) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, enabled ? QColor(Qt::white) : platform::toQColor(platform::clSilver));
    widget->setPalette(palette);
}

} // namespace

TfrmWordArtInfo::TfrmWordArtInfo(const TVLGraphic& object, QWidget* parent) : QDialog(parent) {
    // The client size must match the 394 by 376 layout below; the test checks the dialog reports
    // this size.
    dialogs::PrepareObjectDialog(*this, object, {394, 376});

    label(this, GetLangText(43), 12, 14);
    edText = place(new QLineEdit(this), 60, 10, 322, 22);

    label(this, GetLangText(155), 12, 46);
    cbWordartType = place(new QComboBox(this), 60, 42, 150, 22);
    // The item index is stored directly as WordartType, and the page index follows it, so item
    // order must match both the type values and the page order.
    cbWordartType->addItems({QStringLiteral("일반"), QStringLiteral("원형(CD라벨)")});
    btFont = place(new QPushButton(GetLangText(72), this), 292, 41, 90, 24);

    PageControl1 = place(new QStackedWidget(this), 12, 74, 370, 100);
    auto* tsWordArtLine = new QWidget(PageControl1);
    label(tsWordArtLine, GetLangText(75), 8, 12);
    seAngle = angleSpin(tsWordArtLine, 60, 8);
    Slider1 = angleSlider(tsWordArtLine, 140, 8);
    auto* tsWordArtArc = new QWidget(PageControl1);
    label(tsWordArtArc, GetLangText(156), 8, 12);
    seRotateAngle = angleSpin(tsWordArtArc, 60, 8);
    Slider2 = angleSlider(tsWordArtArc, 140, 8);
    label(tsWordArtArc, GetLangText(76), 8, 70);
    rbCW = place(new QRadioButton(GetLangText(77), tsWordArtArc), 80, 66, 90, 22);
    rbCCW = place(new QRadioButton(GetLangText(78), tsWordArtArc), 172, 66, 100, 22);
    cbGuide = place(new QCheckBox(GetLangText(79), tsWordArtArc), 280, 66, 80, 22);
    // The line page comes first and the arc page second, matching the combo items that
    // cbWordartTypeChange uses as page indexes.
    PageControl1->addWidget(tsWordArtLine);
    PageControl1->addWidget(tsWordArtArc);

    cbShowShadow = place(new QCheckBox(GetLangText(158), this), 12, 184, 200, 22);
    Label8 = label(this, GetLangText(108), 30, 216);
    btnColor1 = place(new dialogs::ColorButton(this), 76, 211, 60, 24);
    Label6 = label(this, GetLangText(75), 156, 216);
    seShadowAngle = place(new QSpinBox(this), 196, 212, 64, 22);
    seShadowAngle->setRange(-kAngleLimit, kAngleLimit);
    Label7 = label(this, GetLangText(159), 270, 216);
    seShadowDistance = place(new QDoubleSpinBox(this), 310, 212, 72, 22);
    seShadowDistance->setRange(-kShadowDistanceLimit, kShadowDistanceLimit);
    seShadowDistance->setDecimals(2);
    seShadowDistance->setSingleStep(0.1);

    cbShadow3D = place(new QCheckBox(GetLangText(160), this), 12, 248, 200, 22);
    Label10 = label(this, GetLangText(108), 30, 280);
    btnColor2 = place(new dialogs::ColorButton(this), 76, 275, 60, 24);
    Label9 = label(this, GetLangText(161), 156, 280);
    // Every step is a copy of the text drawn at each repaint and print: the count stays bounded.
    seTotal3DStep = place(new QSpinBox(this), 216, 276, 64, 22);
    seTotal3DStep->setRange(objects::kMinTotal3DStep, objects::kMaxTotal3DStep);

    QDialogButtonBox* buttons = dialogs::MakeOkCancel(*this);
    buttons->setGeometry(194, 336, 188, 28);

    // Spin to slider: seAngleChange clears sliderSync_ around the copy, so the slider's own
    // handler does not answer it.
    connect(seAngle, &QSpinBox::valueChanged, this, [this] { seAngleChange(); });
    connect(seRotateAngle, &QSpinBox::valueChanged, this, [this] { seRotateAngleChange(); });
    // Slider to spin only when the slider moved by itself. The spin's change then sets the slider
    // to the same value it already has.
    connect(Slider1, &QSlider::valueChanged, this, [this](int v) {
        if (sliderSync_) seAngle->setValue(v);
    });
    connect(Slider2, &QSlider::valueChanged, this, [this](int v) {
        if (sliderSync_) seRotateAngle->setValue(v);
    });
    connect(cbWordartType, &QComboBox::currentIndexChanged, this, [this] { cbWordartTypeChange(); });
    connect(cbShowShadow, &QCheckBox::clicked, this, [this] { cbShowShadowClick(); });
    connect(cbShadow3D, &QCheckBox::clicked, this, [this] { cbShadow3DClick(); });
    connect(btFont, &QPushButton::clicked, this, [this] { btFontClick(); });
}

void TfrmWordArtInfo::seAngleChange() {
    // With the guard, a typed 400 leaves the slider clamped at 359 while the spin keeps 400;
    // without it, the slider would write 359 back.
    sliderSync_ = false;
    Slider1->setValue(seAngle->value());
    sliderSync_ = true;
}

void TfrmWordArtInfo::seRotateAngleChange() {
    sliderSync_ = false;
    Slider2->setValue(seRotateAngle->value());
    sliderSync_ = true;
}

void TfrmWordArtInfo::cbWordartTypeChange() {
    // With no type selected (-1), the current page stays.
    if (cbWordartType->currentIndex() >= 0) PageControl1->setCurrentIndex(cbWordartType->currentIndex());
}

void TfrmWordArtInfo::cbShowShadowClick() {
    const bool on = cbShowShadow->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, btnColor1, Label6, seShadowAngle, Label7,
                                                      seShadowDistance, cbShadow3D})
        w->setEnabled(on);
    setWindowColour(seShadowAngle, on);
    setWindowColour(seShadowDistance, on);
    // The 3D controls depend on whether cbShadow3D is enabled, which was just changed, so they are
    // recomputed here.
    cbShadow3DClick();
}

void TfrmWordArtInfo::cbShadow3DClick() {
    // Turning the shadow off disables the steps even while the 3D box stays checked.
    const bool on = cbShadow3D->isEnabled() && cbShadow3D->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, Label10, seTotal3DStep, btnColor2})
        w->setEnabled(on);
    setWindowColour(seTotal3DStep, on);
}

void TfrmWordArtInfo::btFontClick() {
    // The font member is handed to the chooser; only ReadBack passes font_ to the object.
    dialogs::ChooseTextFont(font_, this);
}

void TfrmWordArtInfo::FillFrom(const TVLWordArt& art) {
    edText->setText(art.Caption);
    // A type above wtArc selects none, and ReadBack then keeps the object's stored type.
    cbWordartType->setCurrentIndex(art.WordartType <= wtArc ? art.WordartType : -1);
    font_ = art.Font();
    // Alignment has no control here: centre and right map to 1 and 2, and anything else, including
    // unknown values, maps to 0, so ReadBack turns it into left.
    alignment_ = art.Alignment == taCenter ? 1 : art.Alignment == taRightJustify ? 2 : 0;
    seAngle->setValue(art.Angle);
    seRotateAngle->setValue(art.RotateAngle);
    (art.ArcDirection == adCCW ? rbCCW : rbCW)->setChecked(true);
    cbGuide->setChecked(art.ShowGuide);
    cbShowShadow->setChecked(art.ShowShadow);
    btnColor1->setColor(art.ShadowColor);
    seShadowAngle->setValue(art.ShadowAngle);
    shadowDistance_ = art.ShadowDistance;
    // A non-finite distance shows 0; otherwise the box rounds it to two decimals.
    seShadowDistance->setValue(std::isfinite(art.ShadowDistance) ? static_cast<double>(art.ShadowDistance)
                                                                 : 0);
    // Records the value the box really shows, so ReadBack can tell whether it was edited.
    shadowDistanceShown_ = seShadowDistance->value();
    cbShadow3D->setChecked(art.Shadow3D);
    btnColor2->setColor(art.Shadow3DColor);
    seTotal3DStep->setValue(art.Total3DStep);
    // What showing the form runs.
    seAngleChange();
    seRotateAngleChange();
    cbWordartTypeChange();
    // Runs last because it reads the shadow boxes set above and then recomputes the 3D controls.
    cbShowShadowClick();
}

void TfrmWordArtInfo::ReadBack(TVLWordArt& art) const {
    art.Caption = edText->text();
    if (cbWordartType->currentIndex() >= 0)
        art.WordartType = static_cast<std::uint8_t>(cbWordartType->currentIndex());
    art.Alignment = alignment_ == 1 ? taCenter : alignment_ == 2 ? taRightJustify : taLeftJustify;
    art.SetFont(font_);
    art.Angle = seAngle->value();
    art.RotateAngle = seRotateAngle->value();
    art.ShadowAngle = seShadowAngle->value();
    art.Total3DStep = seTotal3DStep->value();
    // The two buttons are exclusive, so anything other than clockwise reads as counter-clockwise.
    art.ArcDirection = rbCW->isChecked() ? adCW : adCCW;
    art.ShowGuide = cbGuide->isChecked();
    art.ShowShadow = cbShowShadow->isChecked();
    art.Shadow3D = cbShadow3D->isChecked();
    art.ShadowColor = btnColor1->color();
    art.Shadow3DColor = btnColor2->color();
    // An untouched distance keeps its stored digits beyond the two shown.
    art.ShadowDistance =
        seShadowDistance->value() == shadowDistanceShown_ ? shadowDistance_ : seShadowDistance->value();
}

namespace dialogs {

// Returns false for any object that is not word art, or on Cancel; the object changes only after
// OK, when ReadBack runs.
bool OpenWordArtDialog(TVLGraphic& object) {
    auto* art = dynamic_cast<TVLWordArt*>(&object);
    if (!art) return false;
    TfrmWordArtInfo dialog(*art, QApplication::activeWindow());
    dialog.FillFrom(*art);
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.ReadBack(*art);
    return true;
}

} // namespace dialogs
