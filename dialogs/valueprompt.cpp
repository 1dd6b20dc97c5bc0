/*
 * Asks for one whole number: the free functions parse the edit text, decide whether OK is enabled,
 * and filter typed keys, while TfmLeadGetValue keeps its edit box and scroll bar in step. Two
 * flags stop each side's update from echoing back to the other. The scroll bar's range, set by
 * SetRange, bounds both the syncing and OK, so it must be set before the prompt is shown. Only OK
 * with an in-range typed value sets ValueAccepted and PromptValue.
 */
#include "dialogs/valueprompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <limits>

namespace dialogs {

std::optional<int> ParsePromptValue(const QString& text) {
    if (text.isEmpty()) return 10;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    // A lone "-" has no digits and is no number.
    if (digits.isEmpty()) return std::nullopt;
    long long value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Bounded: a long run of digits is no number rather than an overflow.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    // The loop lets 2147483648 through so that "-2147483648" becomes the int minimum; without the
    // sign, the same value fails the range check that follows.
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

bool PromptOkEnabled(const QString& text) {
    return !text.isEmpty() && text != QLatin1String("-");
}

bool PromptKeyAccepted(const QString& textBefore, QChar key) {
    if (key == QChar(8)) return true;
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) return true;
    // A "-" is taken only while the edit is empty, so at most one sign appears, and only in front.
    return textBefore.isEmpty() && key == QLatin1Char('-');
}

} // namespace dialogs

using namespace dialogs;

TfmLeadGetValue::TfmLeadGetValue(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("값 설정"));
    setFixedSize(356, 181);
    GetValueType = new QLabel(QStringLiteral("GetValueType"), this);
    GetValueType->setGeometry(16, 14, 320, 18);
    GetValueBox = new QLineEdit(QStringLiteral("GetValueBox"), this);
    GetValueBox->setGeometry(16, 38, 320, 22);
    // Key presses in the edit go first to eventFilter, which drops the characters
    // PromptKeyAccepted refuses.
    GetValueBox->installEventFilter(this);
    GetValueBar = new QScrollBar(Qt::Horizontal, this);
    GetValueBar->setGeometry(16, 68, 320, 18);
    GetValueBar->setPageStep(0);
    Resize_Horz = new QCheckBox(QStringLiteral("Resize_Horz"), this);
    Resize_Horz->setGeometry(16, 94, 320, 20);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setGeometry(8, 122, 340, 4);
    OKBtn = new QPushButton(QString::fromUtf8("확인"), this);
    OKBtn->setGeometry(176, 138, 75, 28);
    JvSpeedButton1 = new QPushButton(QString::fromUtf8("취소"), this);
    JvSpeedButton1->setGeometry(261, 138, 75, 28);
    connect(GetValueBar, &QScrollBar::valueChanged, this, &TfmLeadGetValue::GetValueBarChange);
    connect(GetValueBox, &QLineEdit::textChanged, this, &TfmLeadGetValue::GetValueBoxChange);
    connect(OKBtn, &QPushButton::clicked, this, &TfmLeadGetValue::OKBtnClick);
    connect(JvSpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmLeadGetValue::SetRange(int minimum, int maximum) {
    GetValueBar->setRange(minimum, maximum);
}

void TfmLeadGetValue::GetValueBarChange(int position) {
    // A bar move caused by the box must not rewrite the text: typing "007" would otherwise become
    // "7" under the cursor.
    if (SyncingFromBox) return;
    SyncingFromBar = true;
    GetValueBox->setText(QString::number(position));
    SyncingFromBar = false;
}

void TfmLeadGetValue::GetValueBoxChange(const QString& text) {
    // Enabling OK comes before the early return, so it follows every text, including a lone "-"
    // and changes made by the bar.
    OKBtn->setEnabled(PromptOkEnabled(text));
    if (text == QLatin1String("-") || SyncingFromBar) return;
    const std::optional<int> value = ParsePromptValue(text);
    // Unparsable or out-of-range text leaves the bar where it was.
    if (!value || *value < GetValueBar->minimum() || *value > GetValueBar->maximum()) return;
    SyncingFromBox = true;
    GetValueBar->setValue(*value);
    SyncingFromBox = false;
}

void TfmLeadGetValue::OKBtnClick() {
    // The typed value decides; the bar only follows it.
    const std::optional<int> value = ParsePromptValue(GetValueBox->text());
    // An out-of-range value makes OK do nothing, and the dialog stays open. An empty edit would
    // parse as 10, but OK is disabled then.
    if (!value || *value < GetValueBar->minimum() || *value > GetValueBar->maximum()) return;
    ValueAccepted = true;
    PromptValue = *value;
    accept();
}

void TfmLeadGetValue::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the edit each time the prompt is shown, so typing starts there.
    GetValueBox->setFocus();
}

bool TfmLeadGetValue::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GetValueBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only printable characters are checked, so arrows, Delete and other control keys pass;
        // returning true drops the key.
        if (!text.isEmpty() && text.at(0).isPrint() && !PromptKeyAccepted(GetValueBox->text(), text.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
