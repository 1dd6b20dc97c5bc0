/*
 * Builds a fixed-layout properties dialog for a data object and moves its values both ways.
 * FillFrom copies the object's field, alignment, wrapping, row distance, colour, transparency and
 * font into the controls, and ReadBackTo writes them back. OpenFieldInfo runs the sequence: cast
 * to TVLData, fill, run modally, and read back only on acceptance. DialogFont carries the font
 * from FillFrom, through the font button, to ReadBackTo.
 */
#include "dialogs/fieldinfo.h"

#include "common/langtext.h"
#include "dialogs/fontexchange.h"
#include "objects/dataobjects.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace dialogs {
namespace {

// Alignment list index by TTextAlignment, and back.
int AlignmentIndex(std::uint8_t alignment) {
    // Maps the object's alignment to a radio id: centre is 1, right is 2, and every other value,
    // left included, is 0.
    if (alignment == taCenter) return 1;
    if (alignment == taRightJustify) return 2;
    return 0;
}

// The inverse, used by ReadBackTo. An id of -1, which checkedId gives when no radio is checked,
// also falls to left.
std::uint8_t AlignmentOfIndex(int index) {
    if (index == 1) return taCenter;
    if (index == 2) return taRightJustify;
    return taLeftJustify;
}

} // namespace

TfrmFieldInfo::TfrmFieldInfo(QWidget* parent) : QDialog(parent) {
    PrepareDialog(*this, QStringLiteral("필드 등록정보"), QSize(319, 286));
    QFont face(QStringLiteral("굴림"));
    face.setPixelSize(12);
    setFont(face);

    auto* fieldLabel = new QLabel(GetLangText(80), this);
    fieldLabel->setGeometry(12, 14, 40, 20);
    cbFields = new QComboBox(this);
    cbFields->setGeometry(56, 12, 250, 22);

    auto* alignBox = new QGroupBox(GetLangText(81), this);
    alignBox->setGeometry(12, 42, 295, 48);
    rgAlignment = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(GetLangText(82 + i), alignBox);
        radio->setGeometry(10 + i * 95, 20, 92, 20);
        // Ids 0, 1 and 2 follow the creation order, which is the order AlignmentIndex and
        // AlignmentOfIndex assume.
        rgAlignment->addButton(radio, i);
    }

    auto* wrapBox = new QGroupBox(GetLangText(85), this);
    wrapBox->setGeometry(12, 96, 295, 80);
    cbWordWrapGubun = new QComboBox(wrapBox);
    cbWordWrapGubun->addItems({QStringLiteral("글자단위"), QStringLiteral("단어단위")});
    cbWordWrapGubun->setGeometry(10, 20, 130, 22);
    cbWordWrapBase = new QComboBox(wrapBox);
    // Item index i stands for WordWrapBase i + 1 in both FillFrom and ReadBackTo.
    cbWordWrapBase->addItems({QStringLiteral("최소"), QStringLiteral("고정")});
    cbWordWrapBase->setGeometry(150, 20, 135, 22);
    auto* rowLabel = new QLabel(GetLangText(86), wrapBox);
    rowLabel->setGeometry(10, 50, 140, 20);
    seRowDist = new QDoubleSpinBox(wrapBox);
    // When FillFrom sets a row distance outside -1000..1000, the spin box clamps it, and it keeps
    // two decimals.
    seRowDist->setRange(-1000, 1000);
    seRowDist->setDecimals(2);
    seRowDist->setSingleStep(0.5);
    seRowDist->setGeometry(150, 48, 135, 22);

    lblBackColor = new QLabel(QStringLiteral("배경색:"), this);
    lblBackColor->setGeometry(12, 188, 60, 20);
    cmbBackColor = new ColorButton(this);
    cmbBackColor->setGeometry(76, 186, 90, 24);
    cbTransparency = new QCheckBox(QStringLiteral("투명배경"), this);
    cbTransparency->setGeometry(180, 188, 120, 20);
    btnFont = new QPushButton(GetLangText(72), this);
    btnFont->setGeometry(12, 220, 90, 26);

    QDialogButtonBox* buttons = MakeOkCancel(*this);
    buttons->setGeometry(139, 252, 170, 28);

    // A chosen background colour makes the background opaque.
    connect(cmbBackColor, &ColorButton::colorChanged, this, [this] { cbTransparency->setChecked(false); });
    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
}

void TfrmFieldInfo::FillFrom(const TVLData& object) {
    cbFields->clear();
    if (const TVLDataSource* source = object.DataLink().DataSource())
        cbFields->addItems(objects::OfferedFieldNames(source->FieldNames()));
    // DataField is looked for only under the properties action. When findText gives -1, the name
    // being absent, std::max turns it into index 0, the first offered field.
    const QString preselect = object.DialogAction() == kExecuteProperties ? object.DataField() : QString();
    cbFields->setCurrentIndex(std::max(0, cbFields->findText(preselect)));
    DialogFont = object.Font();
    cmbBackColor->setColor(object.Color);
    if (QAbstractButton* b = rgAlignment->button(AlignmentIndex(object.EffectiveAlignment())))
        b->setChecked(true);
    cbTransparency->setChecked(object.Transparent);
    cbWordWrapGubun->setCurrentIndex(object.WordWrapGubun ? 1 : 0);
    // WordWrapBase 1 and 2 select items 0 and 1. Values below 1 clamp to item 0 and values above 2
    // clamp to item 1, so 5 shows item 1 and is read back as 2.
    cbWordWrapBase->setCurrentIndex(std::clamp(object.WordWrapBase - 1, 0, 1));
    seRowDist->setValue(static_cast<double>(object.RowDist));
}

void TfrmFieldInfo::ReadBackTo(TVLData& object) const {
    object.SetDataField(cbFields->currentText());
    object.Alignment = AlignmentOfIndex(rgAlignment->checkedId());
    object.Transparent = cbTransparency->isChecked();
    // WordWrap has no control of its own. It is the inverse of AutoSize, so an auto-sized object
    // comes back without word wrap.
    object.WordWrap = !object.AutoSize;
    object.WordWrapGubun = cbWordWrapGubun->currentIndex() == 1;
    object.WordWrapBase = cbWordWrapBase->currentIndex() + 1;
    object.RowDist = seRowDist->value();
    object.Color = cmbBackColor->color();
    // The font is set last, from DialogFont as the font button left it.
    object.SetFont(DialogFont);
}

void TfrmFieldInfo::btnFontClick() {
    // The return value is dropped; ReadBackTo takes the font from DialogFont alone.
    ChooseTextFont(DialogFont, this);
}

bool OpenFieldInfo(TVLGraphic& object) {
    auto* data = dynamic_cast<TVLData*>(&object);
    // Objects other than TVLData get no dialog and report false.
    if (data == nullptr) return false;
    TfrmFieldInfo dialog;
    dialog.FillFrom(*data);
    // On cancel the object is left as it was; nothing is written before acceptance.
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.ReadBackTo(*data);
    return true;
}

} // namespace dialogs
