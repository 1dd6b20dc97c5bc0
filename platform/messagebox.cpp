/*
 * Turns a Windows message-box flags word into a QMessageBox and the button pressed back into an
 * id. boxLayout reads the button set, icon and default button from the flags and picks an escape
 * button. buildMessageBox maps that layout onto Qt's standard buttons through kButtonTable, and
 * messageBoxResult maps the clicked button back the same way. messageBoxes returns the installed
 * double, or the Qt implementation while none is set.
 */
#include "platform/messagebox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>

namespace platform {

namespace {

// The order of each list is the order shown, which the MB_DEFBUTTONn index of boxLayout counts in.
std::vector<int> buttonsOf(std::uint32_t flags) {
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default: // MB_OK, and button sets this program never asks for
        return {IDOK};
    }
}

BoxIcon iconOf(std::uint32_t flags) {
    switch (flags & 0xF0) {
    case MB_ICONSTOP:
        return BoxIcon::kStop;
    case MB_ICONQUESTION:
        return BoxIcon::kQuestion;
    case MB_ICONWARNING:
        return BoxIcon::kWarning;
    case MB_ICONINFORMATION:
        return BoxIcon::kInformation;
    default:
        return BoxIcon::kNone;
    }
}

// Our button ids and Qt's standard buttons, both ways.
constexpr std::pair<int, QMessageBox::StandardButton> kButtonTable[] = {
    {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

// An id outside the table gives NoButton, which adds nothing when or-ed into a button set.
QMessageBox::StandardButton standardButton(int id) {
    for (const auto& [ours, qt] : kButtonTable)
        if (ours == id) return qt;
    return QMessageBox::NoButton;
}

// 0 marks a button that is not one of ours, such as NoButton after a box closed without a click;
// messageBoxResult relies on this.
int idOf(QMessageBox::StandardButton button) {
    for (const auto& [ours, qt] : kButtonTable)
        if (qt == button) return ours;
    return 0;
}

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::kStop:
        return QMessageBox::Critical;
    case BoxIcon::kQuestion:
        return QMessageBox::Question;
    case BoxIcon::kWarning:
        return QMessageBox::Warning;
    case BoxIcon::kInformation:
        return QMessageBox::Information;
    case BoxIcon::kNone:
        break;
    }
    return QMessageBox::NoIcon;
}

// QMessageBox picks an escape button by itself (No of a Yes/No box, for instance); a box that must be
// answered with one of its buttons swallows Escape and the window's close instead.
class NoEscapeFilter : public QObject {
public:
    using QObject::QObject;
    // Escape is swallowed both as a key press and as a shortcut override, and a Close is ignored
    // so the window stays up until a button is pressed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Cancel) || key->key() == Qt::Key_Escape) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QtMessageBoxes qtBoxes;
MessageBoxes* currentBoxes = nullptr;
// QPointer clears itself when the window is destroyed, so mainWindow then returns null instead of
// a dangling pointer.
QPointer<QWidget> currentMainWindow;

} // namespace

BoxLayout boxLayout(std::uint32_t flags) {
    BoxLayout layout;
    layout.buttons = buttonsOf(flags);
    layout.icon = iconOf(flags);
    // MB_DEFBUTTONn selects the n-th button shown; one beyond the last falls back to the first.
    const std::size_t index = (flags >> 8) & 0xF;
    layout.defaultButton = index < layout.buttons.size() ? layout.buttons[index] : layout.buttons.front();
    const auto& b = layout.buttons;
    // Cancel is the escape whenever it is shown, so a Yes/No/Cancel box closed by Escape answers
    // Cancel, not No.
    if (std::find(b.begin(), b.end(), IDCANCEL) != b.end())
        layout.escapeButton = IDCANCEL;
    else if (b.size() == 1 && b.front() == IDOK)
        layout.escapeButton = IDOK;
    else
        layout.escapeButton = 0; // Yes/No and Abort/Retry/Ignore must be answered
    return layout;
}

std::unique_ptr<QMessageBox> buildMessageBox(QWidget* owner, const QString& text, const QString& title,
                                             std::uint32_t flags) {
    const BoxLayout layout = boxLayout(flags);
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    // The system box breaks lines at CR LF and at a bare CR as well (some texts hold one); Qt only at LF.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box->setText(shown);
    box->setIcon(qtIcon(layout.icon));
    QMessageBox::StandardButtons buttons;
    // Or-ing builds the set; Qt lays the buttons out in its own order, not the order of
    // layout.buttons.
    for (int id : layout.buttons) buttons |= standardButton(id);
    box->setStandardButtons(buttons);
    box->setDefaultButton(standardButton(layout.defaultButton));
    if (layout.escapeButton != 0) {
        box->setEscapeButton(standardButton(layout.escapeButton));
    } else {
        box->setWindowFlag(Qt::WindowCloseButtonHint, false);
        // The filter is parented to the box, so it is destroyed with it.
        box->installEventFilter(new NoEscapeFilter(box.get()));
    }
    return box;
}

int messageBoxResult(const QMessageBox& box, std::uint32_t flags) {
    // When no standard button was clicked, idOf gives 0 and the layout decides: the escape button,
    // else the default, which stands in for a box that could not be closed another way.
    if (const int id = idOf(box.standardButton(box.clickedButton())); id != 0) return id;
    const BoxLayout layout = boxLayout(flags);
    return layout.escapeButton != 0 ? layout.escapeButton : layout.defaultButton;
}

int QtMessageBoxes::show(QWidget* owner, const QString& text, const QString& title, std::uint32_t flags) {
    auto box = buildMessageBox(owner, text, title, flags);
    // exec blocks until the box is answered; the box is destroyed when show returns.
    box->exec();
    return messageBoxResult(*box, flags);
}

int RecordingMessageBoxes::show(QWidget* owner, const QString& text, const QString& title,
                                std::uint32_t flags) {
    shown.push_back({owner, text, title, flags});
    // Each box takes the next scripted id in order, whether or not that id is one of its buttons.
    if (!answers.empty()) {
        const int id = answers.front();
        answers.pop_front();
        return id;
    }
    return boxLayout(flags).defaultButton;
}

MessageBoxes& messageBoxes() {
    return currentBoxes ? *currentBoxes : qtBoxes;
}

void setMessageBoxes(MessageBoxes* boxes) {
    currentBoxes = boxes;
}

QWidget* mainWindow() {
    return currentMainWindow.data();
}

void setMainWindow(QWidget* window) {
    currentMainWindow = window;
}

} // namespace platform
