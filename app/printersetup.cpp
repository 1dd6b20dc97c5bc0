#include "app/printersetup.h"

#include "dialogs/dialogframe.h"
#include "print/printing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace app {
namespace {

bool printsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Qt's dialog opens on the default printer even when the printer object prints to a file, and
// confirming it then would drop the file: once it is shown (its set-up chooses a printer of the
// list), its file entry (the last of its printer list) and the file name are chosen again.
void keepFileChoice(QDialog& dialog, const QString& file) {
    QTimer::singleShot(0, &dialog, [&dialog, file] {
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) name->setText(file);
    });
}

} // namespace

bool RunPrinterSetup(QWidget* owner) {
    QPrinter& printer = print::CurrentPrinter();
    // Read before the dialog is made: making it turns the printer object to the list's printer.
    const QString file = printsToFile(printer) ? printer.outputFileName() : QString();
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("프린터 설정"));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QString::fromUtf16(kPrinterSetupConfirm));
    if (!file.isEmpty()) keepFileChoice(dialog, file);
    return dialogs::RunModal(dialog) == QDialog::Accepted;
}

QString FileChoiceText() {
    const QPrinter& printer = print::CurrentPrinter();
    return printsToFile(printer) ? QStringLiteral("파일로 인쇄: %1").arg(printer.outputFileName())
                                 : QString();
}

} // namespace app
