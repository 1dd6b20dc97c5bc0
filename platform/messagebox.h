#pragma once
// Message boxes: the programs pass text, title and the Windows message-box flags and get back the id of
// the button that was pressed. A QMessageBox implementation serves the programs; tests install a
// recording double that answers from a script.
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

namespace platform {

// Buttons (low four bits of the flags).
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_RETRYCANCEL = 0x5;
// Icons (bits 4 to 7).
inline constexpr std::uint32_t MB_ICONSTOP = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONWARNING = 0x30;
inline constexpr std::uint32_t MB_ICONINFORMATION = 0x40;
// Default button (bits 8 to 11).
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr std::uint32_t MB_DEFBUTTON3 = 0x200;

// Button ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class BoxIcon { kNone, kStop, kQuestion, kWarning, kInformation };

struct BoxLayout {
    std::vector<int> buttons; // ids in the order shown
    BoxIcon icon = BoxIcon::kNone;
    int defaultButton = IDOK; // id
    int escapeButton = 0;     // id given when the box is closed without a button (0: cannot be)
};
// What a flags word asks for.
BoxLayout boxLayout(std::uint32_t flags);

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box; returns the id of the button pressed.
    virtual int show(QWidget* owner, const QString& text, const QString& title, std::uint32_t flags) = 0;
};

// The QMessageBox implementation.
class QtMessageBoxes : public MessageBoxes {
public:
    int show(QWidget* owner, const QString& text, const QString& title, std::uint32_t flags) override;
};

// The box QtMessageBoxes shows, not yet shown: Qt's standard buttons, default and escape button of the
// flags; a box without an escape button ignores Escape and has no close button.
std::unique_ptr<QMessageBox> buildMessageBox(QWidget* owner, const QString& text, const QString& title,
                                             std::uint32_t flags);
// The id a finished box answers: its clicked button, or the escape button when it was closed without one.
int messageBoxResult(const QMessageBox& box, std::uint32_t flags);

// Test double: records every box and answers with the next scripted id, else with the box's default button.
class RecordingMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        QWidget* owner;
        QString text;
        QString title;
        std::uint32_t flags;
    };
    int show(QWidget* owner, const QString& text, const QString& title, std::uint32_t flags) override;
    std::vector<Shown> shown;
    std::deque<int> answers;
};

// The boxes in use: the Qt one unless a test installed another (nullptr restores the Qt one).
MessageBoxes& messageBoxes();
void setMessageBoxes(MessageBoxes* boxes);

// The application's main window, the owner of boxes "owned by the application" (may be null).
QWidget* mainWindow();
void setMainWindow(QWidget* window);

// Installs a recording double for the life of a scope.
class ScopedRecordingBoxes {
public:
    ScopedRecordingBoxes() { setMessageBoxes(&boxes); }
    ~ScopedRecordingBoxes() { setMessageBoxes(nullptr); }
    RecordingMessageBoxes boxes;
};

} // namespace platform
