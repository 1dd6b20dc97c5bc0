/*
 * The custom-word dialog sets a caption, a font, a line or arc layout, a right-angle turn, an arc
 * direction and a guide, with a preview image redrawn after each change. FillFrom copies the
 * object into the controls and into the members font_, Angle and RotateAngle, then calls FormShow
 * to set what is enabled and which degree button is checked. Angle belongs to the line layout and
 * RotateAngle to the arc, and the degree buttons write to whichever the checked type selects.
 * ReadBack copies everything back, and OpenCustomWordDialog calls it only after OK.
 */
#include "dialogs/cwdialog.h"

#include "common/langtext.h"
#include "dialogs/dialogfont.h"
#include "dialogs/dialogframe.h"
#include "objects/customword.h"
#include "objects/turnedtext.h"
#include "print/wordartrender.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

using namespace platform;

namespace {

// Both the preview image and its label use this size; the sunken frame around them is four pixels
// larger, two on each side.
constexpr QSize kPreviewSize(143, 149);

QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QRadioButton* radio(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* r = new QRadioButton(text, parent);
    r->setGeometry(x, y, w, 22);
    return r;
}

// Unchecks every button of an exclusive group.
void uncheckAll(QButtonGroup& group) {
    group.setExclusive(false);
    for (QAbstractButton* b : group.buttons()) b->setChecked(false);
    group.setExclusive(true);
}

} // namespace

// Every control is placed by absolute coordinates inside this 404 by 280 client area.
TfrmCW::TfrmCW(const TVLGraphic& object, QWidget* parent) : QDialog(parent) {
    dialogs::PrepareObjectDialog(*this, object, {404, 280});

    label(this, GetLangText(43), 12, 14);
    edText = new QLineEdit(this);
    edText->setGeometry(60, 10, 332, 22);
    btnFont = new QPushButton(GetLangText(72), this);
    btnFont->setGeometry(12, 42, 90, 24);

    radLine = radio(this, GetLangText(73), 12, 76, 80);
    radCD = radio(this, GetLangText(74), 100, 76, 120);
    types_ = new QButtonGroup(this);
    types_->addButton(radLine);
    types_->addButton(radCD);

    label(this, GetLangText(75), 12, 108);
    degrees_ = new QButtonGroup(this);
    const char* degreeTexts[] = {"0°", "90°", "180°", "270°"};
    for (int i = 0; i < 4; ++i) {
        radDg[i] = radio(this, QString::fromUtf8(degreeTexts[i]), 12 + i * 54, 126, 54);
        // The ids run from 1 to 4, and radDg1Click maps them back to 0, 90, 180 and 270 degrees.
        degrees_->addButton(radDg[i], i + 1);
    }

    label(this, GetLangText(76), 12, 158);
    // The direction radios get their own parent, so they are exclusive only with each other, apart
    // from the type and degree groups.
    Panel2 = new QFrame(this);
    Panel2->setGeometry(12, 174, 220, 28);
    radCW = radio(Panel2, GetLangText(77), 4, 3, 90);
    radCCW = radio(Panel2, GetLangText(78), 100, 3, 110);
    cbGuide = new QCheckBox(GetLangText(79), this);
    cbGuide->setGeometry(12, 208, 120, 22);

    auto* previewPanel = new QFrame(this);
    previewPanel->setGeometry(246, 46, kPreviewSize.width() + 4, kPreviewSize.height() + 4);
    previewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    previewPanel->setAutoFillBackground(true);
    QPalette white = previewPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    previewPanel->setPalette(white);
    imgPr = new QLabel(previewPanel);
    imgPr->setGeometry(2, 2, kPreviewSize.width(), kPreviewSize.height());

    QDialogButtonBox* buttons = dialogs::MakeOkCancel(*this);
    buttons->setGeometry(204, 244, 188, 28);

    connect(radLine, &QRadioButton::clicked, this, [this] { radLineClick(); });
    connect(radCD, &QRadioButton::clicked, this, [this] { radLineClick(); });
    connect(degrees_, &QButtonGroup::idClicked, this, [this](int tag) { radDg1Click(tag); });
    connect(radCW, &QRadioButton::clicked, this, [this] { RefreshPreview(); });
    connect(radCCW, &QRadioButton::clicked, this, [this] { RefreshPreview(); });
    connect(cbGuide, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
}

void TfrmCW::FormShow() {
    int a = 0;
    const bool line = radLine->isChecked();
    // The direction and the guide only matter for the arc, so they are disabled for the line.
    for (QWidget* w : std::initializer_list<QWidget*>{cbGuide, radCW, radCCW, Panel2}) w->setEnabled(!line);
    // When neither type is checked, a stays 0 and the 0° button is checked.
    if (line)
        a = Angle;
    else if (radCD->isChecked())
        a = RotateAngle;
    uncheckAll(*degrees_);
    // Only 0, 90, 180 or 270 selects a button: an Angle of 270 checks radDg[3], while 45 leaves
    // all four unchecked.
    if (a % 90 == 0 && a >= 0 && a <= 270) radDg[a / 90]->setChecked(true);
    RefreshPreview();
}

void TfrmCW::radDg1Click(int tag) {
    if (tag < 1 || tag > 4) return;
    const int degrees = (tag - 1) * 90;
    // When neither type is checked, the angle goes to RotateAngle.
    if (radLine->isChecked())
        Angle = degrees;
    else
        RotateAngle = degrees;
    RefreshPreview();
}

void TfrmCW::btnFontClick() {
    dialogs::ChooseTextFont(font_, this);
    RefreshPreview();
}

QImage TfrmCW::PreviewImage() const {
    QImage image(kPreviewSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The canvas uses the font's own pixels per inch.
    GdiCanvas canvas(painter, font_.pixelsPerInch);
    const GdiRect box{0, 0, kPreviewSize.width(), kPreviewSize.height()};
    GdiFont font = font_;
    // The turn comes from the style's angle, not from the font.
    font.escapement = 0;
    print::TWordArtStyle style;
    if (radLine->isChecked()) {
        style.Angle = Angle;
        // The line sample is drawn in black, whatever the font's colour.
        font.color = clBlack;
    } else if (radCD->isChecked()) {
        style.WordartType = 1;
        style.RotateAngle = RotateAngle;
        style.ArcDirection = radCW->isChecked() ? 0 : 1;
        // The guide is drawn before the text, so the text lies over it. The guide is sized by the
        // height of "J".
        if (cbGuide->isChecked())
            objects::DrawTurnedTextGuide(canvas, box, RotateAngle,
                                         textExtentOf(font, QStringLiteral("J")).height());
    }
    // With neither type checked, only the corner marks appear on white.
    if (radLine->isChecked() || radCD->isChecked()) {
        canvas.setBrush({clWhite, bsClear});
        canvas.setFont(font);
        // The preview always shows this fixed sample, not the caption.
        print::DrawWordArt(canvas, QStringLiteral("가나다AaBbCc"), style, box,
                           [](long double) { return 0.0L; });
    }
    objects::DrawSilverCornerMarks(canvas, box);
    painter.end();
    return image;
}

void TfrmCW::RefreshPreview() {
    imgPr->setPixmap(QPixmap::fromImage(PreviewImage()));
}

void TfrmCW::FillFrom(const TVLCustomWord& word) {
    edText->setText(word.Caption);
    // Both type radios are cleared first, so a type other than line or arc shows neither.
    uncheckAll(*types_);
    if (word.CustomWordType == ctLine) radLine->setChecked(true);
    if (word.CustomWordType == ctArc) radCD->setChecked(true);
    font_ = word.Font();
    Angle = word.Angle;
    RotateAngle = word.RotateAngle;
    (word.CWArcDirection == cadCCW ? radCCW : radCW)->setChecked(true);
    cbGuide->setChecked(word.ShowGuide);
    // This runs last because FormShow reads the checked type and both angles set above.
    FormShow();
}

void TfrmCW::ReadBack(TVLCustomWord& word) const {
    word.Caption = edText->text();
    // With neither type checked, the object keeps its old type.
    if (radLine->isChecked()) word.CustomWordType = ctLine;
    if (radCD->isChecked()) word.CustomWordType = ctArc;
    word.SetFont(font_);
    word.Angle = Angle;
    word.RotateAngle = RotateAngle;
    word.CWArcDirection = radCW->isChecked() ? cadCW : cadCCW;
    word.ShowGuide = cbGuide->isChecked();
}

namespace dialogs {

bool OpenCustomWordDialog(TVLGraphic& object) {
    auto* word = dynamic_cast<TVLCustomWord*>(&object);
    if (!word) return false;
    // The dialog needs the object in its constructor to prepare its frame, so it is built here by
    // hand.
    TfrmCW dialog(*word, QApplication::activeWindow());
    dialog.FillFrom(*word);
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.ReadBack(*word);
    return true;
}

} // namespace dialogs
