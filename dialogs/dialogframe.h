#pragma once
// What every object dialog shares: its frame (title, size, colours, font), the OK and Cancel
// buttons, the colour button, and the modal run and the font and colour choosers behind hooks
// that tests answer, so no test waits in a modal loop.
#include "platform/gdicolor.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPushButton>
#include <QSize>
#include <functional>
#include <optional>

class QDialogButtonBox;
class TVLGraphic;

namespace dialogs {

// Runs a dialog modally; gives QDialog::Accepted or QDialog::Rejected.
using ModalRunner = std::function<int(QDialog& dialog)>;
// Offers a font or colour starting from the current one; nothing when the user cancels.
using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;
using ColorChooser = std::function<std::optional<QColor>(const QColor& current, QWidget* parent)>;

// Replace the real ones (QDialog::exec, QFontDialog, QColorDialog); an empty function restores them.
void SetModalRunner(ModalRunner runner);
void SetFontChooser(FontChooser chooser);
void SetColorChooser(ColorChooser chooser);

int RunModal(QDialog& dialog);
std::optional<QFont> ChooseFont(const QFont& current, QWidget* parent);
std::optional<QColor> ChooseColor(const QColor& current, QWidget* parent);

// The light blue of the dialogs (red 204, green 218, blue 234).
inline constexpr platform::TColor kDialogColor = 15391436;

// A dialog of the program: fixed client size, the dialogs' background and Tahoma, and the title.
void PrepareDialog(QDialog& dialog, const QString& title, QSize client);
// An object's dialog, titled with the kind's display name and " 등록정보".
void PrepareObjectDialog(QDialog& dialog, const TVLGraphic& object, QSize client);
QString ObjectDialogTitle(const TVLGraphic& object);

// OK ("확인") and Cancel ("취소"), wired to accept and reject; the caller places the box.
QDialogButtonBox* MakeOkCancel(QDialog& dialog);

// The colour drop-down button: shows its colour; a click offers another through ChooseColor.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);
    platform::TColor color() const { return color_; }
    void setColor(platform::TColor color);
signals:
    // Only when the user picked a colour, not on setColor.
    void colorChanged(platform::TColor color);

private:
    void choose();
    platform::TColor color_ = platform::clWhite;
};

// Answers the hooks for a test's scope and restores the real ones after.
class ScopedDialogAnswers {
public:
    ScopedDialogAnswers() = default;
    ScopedDialogAnswers(const ScopedDialogAnswers&) = delete;
    ScopedDialogAnswers& operator=(const ScopedDialogAnswers&) = delete;
    ~ScopedDialogAnswers();
    void Modal(ModalRunner runner) { SetModalRunner(std::move(runner)); }
    void Font(FontChooser chooser) { SetFontChooser(std::move(chooser)); }
    void Color(ColorChooser chooser) { SetColorChooser(std::move(chooser)); }
};

} // namespace dialogs
