#include "app/printersetup.h"

#include "dialogs/dialogframe.h"
#include "print/printing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <utility>

namespace app {
namespace {

bool printsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Qt's dialog opens on the default printer even when the printer object prints to a file, and
// confirming it then would drop the file: once it is shown, its file entry (the last of its printer
// list) and the file name are chosen again.
class KeepFileChoice : public QObject {
public:
    KeepFileChoice(QDialog& dialog, QString file) : dialog_(dialog), file_(std::move(file)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            if (auto* printers = dialog_.findChild<QComboBox*>(QStringLiteral("printers")))
                printers->setCurrentIndex(printers->count() - 1);
            if (auto* name = dialog_.findChild<QLineEdit*>(QStringLiteral("filename"))) name->setText(file_);
        }
        return false;
    }

private:
    QDialog& dialog_;
    QString file_;
};

} // namespace

bool RunPrinterSetup(QWidget* owner) {
    QPrinter& printer = print::CurrentPrinter();
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("프린터 설정"));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QString::fromUtf16(kPrinterSetupConfirm));
    KeepFileChoice keep(dialog, printer.outputFileName());
    if (printsToFile(printer)) dialog.installEventFilter(&keep);
    return dialogs::RunModal(dialog) == QDialog::Accepted;
}

QString FileChoiceText() {
    const QPrinter& printer = print::CurrentPrinter();
    return printsToFile(printer) ? QStringLiteral("파일로 인쇄: %1").arg(printer.outputFileName())
                                 : QString();
}

} // namespace app
