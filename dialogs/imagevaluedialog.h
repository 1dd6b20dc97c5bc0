#pragma once
// The small value dialogs of the image editor's commands: one row per value (a number in a
// range, a choice or a colour), OK and Cancel. Each opening starts from the values it is given.
#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

namespace dialogs {

class ColorButton;

enum class TValueKind { kNumber, kChoice, kColor };

struct TValueField {
    QString Caption;
    TValueKind Kind = TValueKind::kNumber;
    int Min = 0;
    int Max = 0;
    int Start = 0; // a number, the index of a choice, or a colour as $BBGGRR
    QStringList Choices = {};
};

class TImageValueDialog : public QDialog {
    Q_OBJECT
public:
    TImageValueDialog(QWidget* parent, const QString& title, std::vector<TValueField> fields);
    // What the controls hold now, in the order of the fields (numbers kept within their range).
    std::vector<int> Values() const;
    // The control of field i (a QSpinBox, QComboBox or ColorButton), for tests.
    QWidget* Control(int i) const { return controls_.at(static_cast<size_t>(i)); }

private:
    std::vector<TValueField> fields_;
    std::vector<QWidget*> controls_;
};

// Shows the dialog modally (through RunModal); the values after OK, nothing after Cancel.
std::optional<std::vector<int>> AskValues(QWidget* parent, const QString& title,
                                          std::vector<TValueField> fields);

} // namespace dialogs
