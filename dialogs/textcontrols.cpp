/*
 * Builds the alignment, layout, break-unit and line-spacing controls the text dialogs share, and
 * moves their values to and from a text label object. RadioGroup numbers its buttons by position,
 * so the checked id is the item index and -1 means none. LoadFrom shows the object's values, with
 * any value no item stands for shown as nothing selected. StoreTo writes back only what a control
 * actually holds: an empty selection keeps the object's value, and so does a spacing the spin box
 * still shows as loaded.
 */
#include "dialogs/textcontrols.h"

#include "common/langtext.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <cmath>

namespace dialogs {

namespace {

// Line spacing in mm: generous either way, two decimals as the main window's steps need.
constexpr double kMinRowDist = -100;
constexpr double kMaxRowDist = 100;

// An index outside the box's items selects nothing: WordWrapBase 0 gives -1 here, so the box is
// left empty.
void selectOrNone(QComboBox& box, int index) {
    box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1);
}

} // namespace

// Each button's id is its position, and positions fill rows: with 3 columns, item 4 goes to row 1,
// column 1.
RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        buttons_.addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
}

void RadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    buttons_.setExclusive(false);
    for (QAbstractButton* button : buttons_.buttons()) button->setChecked(false);
    buttons_.setExclusive(true);
}

int AlignmentItem(std::uint8_t alignment) {
    switch (alignment) {
    case taLeftJustify:
        return 0;
    case taCenter:
        return 1;
    case taRightJustify:
        return 2;
    default:
        return -1;
    }
}

std::optional<std::uint8_t> AlignmentOfItem(int item) {
    static constexpr std::uint8_t alignments[] = {taLeftJustify, taCenter, taRightJustify};
    // Outside 0..2 there is no alignment, so StoreTo leaves the object's value alone.
    if (item < 0 || item > 2) return std::nullopt;
    return alignments[item];
}

TextLayoutControls::TextLayoutControls(const QString& centreItem, const QString& wrapCaption, QWidget* parent)
    : QWidget(parent) {
    rgAlignment = new RadioGroup(GetLangText(97), {GetLangText(82), centreItem, GetLangText(84)}, 3, this);
    rgLayout =
        new RadioGroup(GetLangText(98), {GetLangText(99), GetLangText(100), GetLangText(101)}, 3, this);
    cbWordWrapGubun = new QComboBox(this);
    cbWordWrapGubun->addItems({QStringLiteral("글자단위"), QStringLiteral("단어단위")});
    cbWordWrapBase = new QComboBox(this);
    cbWordWrapBase->addItems({QStringLiteral("최소"), QStringLiteral("고정")});
    seRowDist = new QDoubleSpinBox(this);
    seRowDist->setRange(kMinRowDist, kMaxRowDist);
    seRowDist->setDecimals(2);
    seRowDist->setSingleStep(0.5);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(rgAlignment, 0, 0, 1, 3);
    grid->addWidget(rgLayout, 1, 0, 1, 3);
    grid->addWidget(new QLabel(wrapCaption, this), 2, 0);
    grid->addWidget(cbWordWrapGubun, 2, 1);
    grid->addWidget(new QLabel(GetLangText(86), this), 3, 0);
    grid->addWidget(cbWordWrapBase, 3, 1);
    grid->addWidget(seRowDist, 3, 2);
}

void TextLayoutControls::LoadFrom(const TVLCustomLabel& label) {
    rgAlignment->SetItemIndex(AlignmentItem(label.Alignment));
    rgLayout->SetItemIndex(label.Layout);
    cbWordWrapGubun->setCurrentIndex(label.WordWrapGubun ? 1 : 0);
    // WordWrapBase values 1 and 2 map to items 0 and 1; any other value selects none.
    selectOrNone(*cbWordWrapBase, label.WordWrapBase - 1);
    loadedRowDist_ = label.RowDist;
    // A non-finite spacing shows as 0, and a value beyond plus or minus 100 is clamped by the box.
    seRowDist->setValue(std::isfinite(static_cast<double>(label.RowDist)) ? static_cast<double>(label.RowDist)
                                                                          : 0);
    // Records what the box really shows after clamping and rounding (for example, a stored 250
    // shows 100), so StoreTo can tell whether the user moved it.
    shownRowDist_ = seRowDist->value();
}

void TextLayoutControls::StoreTo(TVLCustomLabel& label) const {
    if (const std::optional<std::uint8_t> alignment = AlignmentOfItem(rgAlignment->ItemIndex()))
        label.Alignment = *alignment;
    if (rgLayout->ItemIndex() >= 0) label.Layout = static_cast<std::uint8_t>(rgLayout->ItemIndex());
    // WordWrap is not read from any control; it is always the opposite of AutoSize.
    label.WordWrap = !label.AutoSize;
    label.WordWrapGubun = cbWordWrapGubun->currentIndex() == 1;
    if (cbWordWrapBase->currentIndex() >= 0) label.WordWrapBase = cbWordWrapBase->currentIndex() + 1;
    // An unmoved spin box gives back the full long double loaded, so clamping or two-decimal
    // rounding never reaches the object by itself.
    if (seRowDist->value() != shownRowDist_)
        label.RowDist = seRowDist->value();
    else
        label.RowDist = loadedRowDist_;
}

QWidget* ActiveWindow() {
    return QApplication::activeWindow();
}

} // namespace dialogs
