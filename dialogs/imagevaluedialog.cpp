/*
 * Builds a form with one control per field: a spin box for a number, a combo box for a choice and
 * a colour button for a colour. It reads those controls back as integers and runs the dialog
 * modally. The constructor keeps controls_ parallel to fields_ by index, so Values can cast each
 * control according to its field's kind. AskValues chains construction, RunModal and Values, and
 * returns values only after OK.
 */
#include "dialogs/imagevaluedialog.h"

#include "dialogs/dialogframe.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dialogs {

TImageValueDialog::TImageValueDialog(QWidget* parent, const QString& title, std::vector<TValueField> fields)
    : QDialog(parent), fields_(std::move(fields)) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    for (const TValueField& f : fields_) {
        QWidget* control = nullptr;
        switch (f.Kind) {
        case TValueKind::kNumber: {
            auto* spin = new QSpinBox(this);
            spin->setRange(f.Min, f.Max);
            spin->setValue(f.Start);
            control = spin;
            break;
        }
        case TValueKind::kChoice: {
            auto* combo = new QComboBox(this);
            combo->addItems(f.Choices);
            combo->setCurrentIndex(f.Start);
            control = combo;
            break;
        }
        case TValueKind::kColor: {
            auto* button = new ColorButton(this);
            // Start carries the colour in the $BBGGRR form the header names and is cast straight
            // to the platform colour type.
            button->setColor(static_cast<platform::TColor>(f.Start));
            control = button;
            break;
        }
        }
        form->addRow(f.Caption, control);
        // Each field gets its control at the same index, which Values and Control rely on.
        controls_.push_back(control);
    }
    layout->addWidget(MakeOkCancel(*this));
}

std::vector<int> TImageValueDialog::Values() const {
    std::vector<int> values;
    for (size_t i = 0; i < fields_.size(); ++i) {
        switch (fields_[i].Kind) {
        case TValueKind::kNumber:
            // The spin box holds its value within Min..Max, so the number read here stays in
            // range.
            values.push_back(static_cast<QSpinBox*>(controls_[i])->value());
            break;
        case TValueKind::kChoice:
            // currentIndex is -1 when the combo has no current item, for instance with an empty
            // Choices list; max turns that into 0.
            values.push_back(std::max(0, static_cast<QComboBox*>(controls_[i])->currentIndex()));
            break;
        case TValueKind::kColor:
            values.push_back(static_cast<int>(static_cast<ColorButton*>(controls_[i])->color()));
            break;
        }
    }
    return values;
}

std::optional<std::vector<int>> AskValues(QWidget* parent, const QString& title,
                                          std::vector<TValueField> fields) {
    TImageValueDialog dialog(parent, title, std::move(fields));
    // Cancel or closing the window yields nullopt. The dialog lives on the stack, so Values is
    // read before it is destroyed.
    if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Values();
}

} // namespace dialogs
