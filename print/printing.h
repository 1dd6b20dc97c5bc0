#pragma once
// The printers of the machine and the current printer of the print engine, on Qt PrintSupport (CUPS).
// A PDF file is a printer too: QPrinter::PdfFormat with an output file name gives the same pages.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPrinter;

// One printer found on the machine. CUPS has no server name, priority or pages per minute: those
// stay empty or 0.
struct TVLPPrinterInfo {
    QString PrinterName;
    QString ServerName;
    QString PortName;   // the printer's location
    QString DriverName; // make and model
    QString Comment;    // description
    int Priority = 0;
    int Status = 0; // QPrint::DeviceState
    int AveragePPM = 0;
};

// Appends one record per printer, in the order the print system lists them. Nothing when there is none.
void EnumeratePrinters(std::vector<TVLPPrinterInfo>& list);

// The printer's physical offsets: where its printable area begins on the paper, in printer pixels.
int GetPrinterOffsetX(const QPrinter& printer);
int GetPrinterOffsetY(const QPrinter& printer);

namespace print {

// The current printer of the engine (created on first use with high resolution, on the system's
// default printer when there is one).
QPrinter& CurrentPrinter();

// The names the current printer can be switched to, in the order of EnumeratePrinters.
QStringList AvailablePrinterNames();
// Makes a fresh printer on that name the current printer, so the driver's default settings apply.
void SelectPrinter(const QString& name);
// The name of the current printer (empty for a PDF printer).
QString CurrentPrinterName();

// Gives the printer the paper of the page: width x height millimetres as the page lies, and the
// orientation. A PDF printer prints the whole paper (it has no unprintable margin).
void ApplyPageToPrinter(QPrinter& printer, long double widthMm, long double heightMm, bool landscape);

// Both offsets at once.
QPoint PrinterOffsets(const QPrinter& printer);

// True when the printer can take a job: a PDF printer with a file name, or a system printer.
bool PrinterCanPrint(const QPrinter& printer);

// Tests replace the machine's printer list (and the current printer) for the life of a scope. No
// job reaches a printer of the machine then: printers are PDF printers, printing only to a file
// the test names; the one picked from the list is known by its name alone.
class ScopedPrinterList {
public:
    explicit ScopedPrinterList(std::vector<TVLPPrinterInfo> printers);
    ~ScopedPrinterList();
    ScopedPrinterList(const ScopedPrinterList&) = delete;
    ScopedPrinterList& operator=(const ScopedPrinterList&) = delete;

private:
    std::vector<TVLPPrinterInfo> previous_;
    bool hadPrevious_ = false;
    std::unique_ptr<QPrinter> previousPrinter_;
    QString previousName_;
};

} // namespace print
