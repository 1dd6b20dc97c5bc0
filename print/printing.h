#pragma once
// The printers of the machine and the current printer of the print engine, on Qt PrintSupport (CUPS).
// A PDF file is a printer too: QPrinter::PdfFormat with an output file name gives the same pages.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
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

// What became of a print job. A job counts as printed only when the print system took it (the
// scheduler answered that the whole document is queued) or its PDF file was written; otherwise
// Error says so in Korean, naming the printer (or file) and the cause.
struct TJobResult {
    bool Printed = false;
    int JobId = 0; // the scheduler's number of the job; 0 for a file or a job not taken
    QString Error;
};

// Paints pages into a PDF document in memory: paint gets an open painter on a device of that page
// layout and resolution (the whole paper, origin at its corner) and may call newPage. Nothing when
// painting failed or made no bytes.
std::optional<QByteArray> RenderPdf(const QPageLayout& layout, int resolution, const QString& title,
                                    const std::function<void(QPagedPaintDevice&, QPainter&)>& paint);

// The one place that decides whether a finished document was printed, for every print path: a PDF
// printer writes it into its file through the checked writer; a system printer gets it as one
// job that its scheduler must take whole (copies and sides as the printer object holds them).
TJobResult SubmitJob(const QPrinter& printer, const QString& title, const QByteArray& pdf);

// Where a job on this printer goes, for the words after a print: the queue's name, or the file.
QString JobDestinationText(const QPrinter& printer);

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
