#pragma once
// The printer set-up dialog of the print-preview window and the options dialog: it chooses the
// printer (or a PDF file) and its settings for the prints that follow, and prints nothing itself.
#include <QString>

class QWidget;

namespace app {

// The caption of the dialog's confirming button: it confirms a choice, it does not print.
inline constexpr char16_t kPrinterSetupConfirm[] = u"확인";

// Shows the dialog on the current printer; true when the choice was confirmed. A PDF file chosen
// earlier in the run stays chosen when the dialog opens again.
bool RunPrinterSetup(QWidget* owner);

// The current printer as a printer button shows it when it prints to a file: "파일로 인쇄" and the
// file; empty for a printer of the machine (the button shows its name from the printer list).
QString FileChoiceText();

} // namespace app
