#pragma once
// TfmLeadGetValue: a small modal prompt for one whole number within a range, typed into an edit
// box or set with a scroll bar; the two follow each other.
#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QLabel;

namespace dialogs {

// The edit's text as a number: digits with an optional leading "-", within the int range; nothing
// for anything else (an empty text counts as 10, as the prompt always took it).
std::optional<int> ParsePromptValue(const QString& text);
// OK may be pressed unless the edit is empty or a lone "-".
bool PromptOkEnabled(const QString& text);
// Whether a typed character is taken: digits and backspace, and "-" at the start of an empty edit.
bool PromptKeyAccepted(const QString& textBefore, QChar key);

} // namespace dialogs

class TfmLeadGetValue : public QDialog {
    Q_OBJECT
public:
    explicit TfmLeadGetValue(QWidget* parent = nullptr);

    // The allowed range: the scroll bar's minimum and maximum.
    void SetRange(int minimum, int maximum);

    QLabel* GetValueType = nullptr;
    QLineEdit* GetValueBox = nullptr;
    QScrollBar* GetValueBar = nullptr;
    QCheckBox* Resize_Horz = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* JvSpeedButton1 = nullptr;

    // The result: set by OK with a value inside the range.
    bool ValueAccepted = false;
    int PromptValue = 0;

    void GetValueBarChange(int position);
    void GetValueBoxChange(const QString& text);
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SyncingFromBar = false;
    bool SyncingFromBox = false;
};
