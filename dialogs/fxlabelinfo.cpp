/*
 * Supplies the function label dialog's placeholder picker texts and examples, and the dialog
 * itself. The constructor builds two tabs and wires each control to its handler. LoadFrom copies a
 * label into the controls and into the dialog-held dlgFont and dlgColor. The font and colour
 * buttons change only those two fields. StoreTo writes everything back and expands the caption. On
 * every show, FormShow resets the picker to its first item, which refreshes the description with
 * the current time. OpenFxLabelInfo hands the dialog type, the label type and a fixed size to
 * RunTextDialog.
 */
#include "dialogs/fxlabelinfo.h"

#include "common/langtext.h"
#include "objects/fxlabel.h"
#include "objects/placeholders.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <climits>

namespace dialogs {

// The picker's index is used both by FunctionDescription's switch and as an index into
// objects::kPlaceholders, so this order must match both.
QStringList FunctionItems() {
    return {
        QStringLiteral("일련번호 {SERIALNO} : 1, 2, 3, ..."),
        QStringLiteral("16진수 일련번호 {HEX-SERIALNO} : 1, 2, 3, ..."),
        QStringLiteral("날짜1      {DATE:1} : YY-MM-DD"),
        QStringLiteral("날짜2      {DATE:2} : YYYY-MM-DD"),
        QStringLiteral("날짜3      {DATE:3} : YYYY-MM-DD WEEK"),
        QStringLiteral("날짜4-Eng  {DATE:4} : WEEK, MM DD, YYYY"),
        QStringLiteral("시간1      {TIME:1} : HH:MM"),
        QStringLiteral("시간2      {TIME:2} : AM/PM HH:MM"),
        QStringLiteral("시간3      {TIME:3} : HH:MM:SS"),
    };
}

// Indices 0 and 1 give fixed serial text. Indices 2 to 8 append DateTimeText for the same index at
// now, so the example shows the current date or time in that item's format. Any other index,
// including -1 from an empty picker, gives an empty string.
QString FunctionDescription(int index, const QDateTime& now, const QLocale& locale) {
    switch (index) {
    case 0:
        return QStringLiteral("일련번호, 예) 1, 2, 3, ...");
    case 1:
        return QStringLiteral("16진수 일련번호, 예) 1, 2, 3, ...");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("날짜, 예) ") + objects::DateTimeText(index, now, locale);
    case 5:
        return QStringLiteral("Date, 예) ") + objects::DateTimeText(index, now, locale);
    case 6:
    case 7:
    case 8:
        return QStringLiteral("시간, 예) ") + objects::DateTimeText(index, now, locale);
    default:
        return {};
    }
}

// Appends SerialText for 1, 2 and 3 at the given digits, each followed by ", ", and ends with
// "...".
QString SerialExample(int digits) {
    QString text = QStringLiteral("일련번호, 예) ");
    for (int n = 1; n <= 3; ++n) text += objects::SerialText(n, digits) + QStringLiteral(", ");
    return text + QStringLiteral("...");
}

} // namespace dialogs

namespace {

// The description is narrower where the digits stand beside it.
constexpr int kNarrowDescription = 248;
constexpr int kWideDescription = 306;

// QSpinBox starts at 0 clamped into the range, so a box with minimum 1 starts at 1 until LoadFrom
// sets it.
QSpinBox* numberBox(QWidget* parent, int minimum, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

// The controls are created before the connections and layouts that refer to them. The layout page
// gets the same margins as a plain page.
TfrmFxLabelInfo::TfrmFxLabelInfo(QWidget* parent) : QDialog(parent) {
    PageControl = new QTabWidget(this);
    TabSheet1 = new QWidget(PageControl);
    cbFunctions = new QComboBox(TabSheet1);
    cbFunctions->addItems(dialogs::FunctionItems());
    // The list shows the items whole even where the box is narrower.
    cbFunctions->view()->setMinimumWidth(cbFunctions->view()->sizeHintForColumn(0) + 24);
    btAdd = new QPushButton(GetLangText(89), TabSheet1);
    lbFuncDesc = new QLabel(GetLangText(90), TabSheet1);
    lblCap = new QLabel(GetLangText(91), TabSheet1);
    txtW = numberBox(TabSheet1, 1, objects::kMaxSerialDigits);
    edTokenStr = new QLineEdit(TabSheet1);
    // The serial numbers are 32-bit and count on with wrapping, so every such value is allowed.
    seEndNo = numberBox(TabSheet1, INT_MIN, INT_MAX);
    // Though hidden, this box is still filled by LoadFrom and read by StoreTo, so EndNo passes
    // through the dialog unchanged.
    seEndNo->hide();
    seStartNo = numberBox(TabSheet1, INT_MIN, INT_MAX);
    seStepNo = numberBox(TabSheet1, INT_MIN, INT_MAX);
    cbTransparency = new QCheckBox(GetLangText(87), TabSheet1);
    cbAutoSize = new QCheckBox(QStringLiteral("자동맞춤"), TabSheet1);
    cbAutoSize->hide();
    Button3 = new QPushButton(GetLangText(72), TabSheet1);
    Button4 = new QPushButton(GetLangText(95), TabSheet1);
    TabSheet2 = new dialogs::TextLayoutControls(QStringLiteral("중간맞춤"), GetLangText(102), PageControl);
    TabSheet2->layout()->setContentsMargins(9, 9, 9, 9); // a page, not a part of the form
    PageControl->addTab(TabSheet1, GetLangText(40));
    PageControl->addTab(TabSheet2, GetLangText(96));
    // btOk and btCancel are taken as the first and second buttons of the box MakeOkCancel returns.
    QDialogButtonBox* buttons = dialogs::MakeOkCancel(*this);
    btOk = static_cast<QPushButton*>(buttons->buttons().at(0));
    btCancel = static_cast<QPushButton*>(buttons->buttons().at(1));

    // Each lambda drops the signal's arguments; the handlers read the controls' current state
    // themselves.
    connect(cbFunctions, &QComboBox::currentIndexChanged, this, [this] { cbFunctionsChange(); });
    connect(txtW, &QSpinBox::valueChanged, this, [this] { txtWChange(); });
    connect(btAdd, &QPushButton::clicked, this, [this] { btAddClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // Both radio groups of the second page lead to rgAlignmentClick, which looks only at the
    // alignment group's chosen item.
    for (QButtonGroup* group : {&TabSheet2->rgAlignment->Buttons(), &TabSheet2->rgLayout->Buttons()})
        connect(group, &QButtonGroup::idClicked, this, [this] { rgAlignmentClick(); });

    lbFuncDesc->setWordWrap(true);
    // Five columns: in row 1 the description spans columns 0 to 2, beside the digits label and box
    // in 3 and 4, which is why its fixed width changes with the picked item. Row 7 stretches to
    // keep the rows at the top, and column 1 stretches to widen the fields.
    auto* page = new QGridLayout(TabSheet1);
    page->addWidget(new QLabel(GetLangText(88), TabSheet1), 0, 0);
    page->addWidget(cbFunctions, 0, 1, 1, 3);
    page->addWidget(btAdd, 0, 4);
    page->addWidget(lbFuncDesc, 1, 0, 1, 3);
    page->addWidget(lblCap, 1, 3);
    page->addWidget(txtW, 1, 4);
    page->addWidget(new QLabel(GetLangText(92), TabSheet1), 2, 0);
    page->addWidget(edTokenStr, 2, 1, 1, 4);
    page->addWidget(new QLabel(GetLangText(93), TabSheet1), 3, 0, 1, 5);
    page->addWidget(new QLabel(GetLangText(48), TabSheet1), 4, 0);
    page->addWidget(seStartNo, 4, 1);
    page->addWidget(new QLabel(GetLangText(49), TabSheet1), 4, 2);
    page->addWidget(seStepNo, 4, 3, 1, 2);
    page->addWidget(new QLabel(GetLangText(94), TabSheet1), 5, 0, 1, 5);
    page->addWidget(cbTransparency, 6, 0, 1, 2);
    page->addWidget(Button3, 6, 2);
    page->addWidget(Button4, 6, 3, 1, 2);
    page->setRowStretch(7, 1);
    page->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(this);
    column->addWidget(PageControl);
    column->addWidget(buttons);
}

// Font and colour go to dlgFont and dlgColor rather than to widgets. The label's Digits pass
// through objects::SerialDigits before reaching the spin box.
void TfrmFxLabelInfo::LoadFrom(const TVLFxLabel& label) {
    dlgFont = label.Font();
    dlgColor = label.Color;
    TabSheet2->LoadFrom(label);
    cbTransparency->setChecked(label.Transparent);
    seStartNo->setValue(label.StartNo);
    seEndNo->setValue(label.EndNo);
    seStepNo->setValue(label.StepNo);
    edTokenStr->setText(label.TokenStr);
    txtW->setValue(objects::SerialDigits(label.Digits));
}

// UpdateCaption runs only after the numbers, template and digits are set, so the caption is
// expanded from the new values. The layout page, transparency, colour and font are written after
// it.
void TfrmFxLabelInfo::StoreTo(TVLFxLabel& label) const {
    label.StartNo = seStartNo->value();
    label.EndNo = seEndNo->value();
    label.StepNo = seStepNo->value();
    label.TokenStr = edTokenStr->text();
    label.Digits = txtW->value();
    label.UpdateCaption();
    TabSheet2->StoreTo(label);
    label.Transparent = cbTransparency->isChecked();
    label.Color = dlgColor;
    label.SetFont(dlgFont);
}

// setCurrentIndex(0) emits no change when the index is already 0, so the handler is called
// directly then. Either way the description is rebuilt on each show.
void TfrmFxLabelInfo::FormShow() {
    if (cbFunctions->currentIndex() == 0)
        cbFunctionsChange();
    else
        cbFunctions->setCurrentIndex(0);
    edTokenStr->setFocus();
}

// Indices 0 and 1 are the serial placeholders: the description narrows and the digits label and
// box appear. Other items widen it and hide them. For example, index 3 shows a date example at
// width 306 with the digits box hidden.
void TfrmFxLabelInfo::cbFunctionsChange() {
    const int index = cbFunctions->currentIndex();
    lbFuncDesc->setText(
        dialogs::FunctionDescription(index, objects::PlaceholderNow(), objects::PlaceholderLocale()));
    const bool serial = index == 0 || index == 1;
    lbFuncDesc->setFixedWidth(serial ? kNarrowDescription : kWideDescription);
    lblCap->setVisible(serial);
    txtW->setVisible(serial);
}

// Replaces the description with the serial example at the new digit count, whatever item is
// picked.
void TfrmFxLabelInfo::txtWChange() {
    lbFuncDesc->setText(dialogs::SerialExample(txtW->value()));
}

// The bounds check turns away -1 from an empty picker and any index past kPlaceholders. The token
// is appended at the end of the template, not at the cursor.
void TfrmFxLabelInfo::btAddClick() {
    const int index = cbFunctions->currentIndex();
    if (index < 0 || index >= static_cast<int>(objects::kPlaceholders.size())) return;
    edTokenStr->setText(edTokenStr->text() +
                        QLatin1String(objects::kPlaceholders[static_cast<std::size_t>(index)]));
}

// Any alignment other than item 0 clears the hidden auto-size box; item 0 leaves it as it was.
void TfrmFxLabelInfo::rgAlignmentClick() {
    if (TabSheet2->rgAlignment->ItemIndex() != 0) cbAutoSize->setChecked(false);
}

// The chosen font is kept in dlgFont and reaches the label only through StoreTo.
void TfrmFxLabelInfo::Button3Click() {
    dialogs::ChooseTextFont(dlgFont, this);
}

// Cancelling leaves the colour and transparency as they were. Picking a colour also turns
// transparency off, so the chosen background takes effect.
void TfrmFxLabelInfo::Button4Click() {
    const std::optional<QColor> chosen = dialogs::ChooseColor(platform::toQColor(dlgColor), this);
    if (!chosen) return;
    dlgColor = platform::fromQColor(*chosen);
    cbTransparency->setChecked(false);
}

// The base handler runs first, then FormShow, on every show.
void TfrmFxLabelInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

namespace dialogs {

// The dialog is given 373 by 351 as its size.
bool OpenFxLabelInfo(TVLGraphic& object) {
    return RunTextDialog<TfrmFxLabelInfo, TVLFxLabel>(object, QSize(373, 351));
}

} // namespace dialogs
