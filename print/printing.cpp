#include "print/printing.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <optional>
#include <utility>

namespace {

std::unique_ptr<QPrinter>& printerSlot() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// Set by tests in place of the machine's printers.
std::optional<std::vector<TVLPPrinterInfo>>& listOverride() {
    static std::optional<std::vector<TVLPPrinterInfo>> list;
    return list;
}

// The name chosen from a replaced list: such a printer is no printer of the machine, so the
// printer object cannot hold its name.
QString& overrideName() {
    static QString name;
    return name;
}

// While the list is replaced, a printer never reaches the machine's: a PDF printer without a file
// until the test gives it one.
std::unique_ptr<QPrinter> newPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (listOverride()) printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
}

TVLPPrinterInfo infoOf(const QPrinterInfo& printer) {
    TVLPPrinterInfo info;
    info.PrinterName = printer.printerName();
    info.PortName = printer.location();
    info.DriverName = printer.makeAndModel();
    info.Comment = printer.description();
    info.Status = static_cast<int>(printer.state());
    return info;
}

int roundToInt(qreal v) {
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

void EnumeratePrinters(std::vector<TVLPPrinterInfo>& list) {
    if (listOverride()) {
        list.insert(list.end(), listOverride()->begin(), listOverride()->end());
        return;
    }
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters()) list.push_back(infoOf(printer));
}

QPrinter& print::CurrentPrinter() {
    auto& printer = printerSlot();
    if (!printer) printer = newPrinter();
    return *printer;
}

QStringList print::AvailablePrinterNames() {
    std::vector<TVLPPrinterInfo> list;
    EnumeratePrinters(list);
    QStringList names;
    for (const TVLPPrinterInfo& info : list) names << info.PrinterName;
    return names;
}

QString print::CurrentPrinterName() {
    if (listOverride()) return overrideName();
    return CurrentPrinter().printerName();
}

void print::SelectPrinter(const QString& name) {
    auto printer = newPrinter();
    if (listOverride()) {
        overrideName() = name;
    } else {
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(name);
    }
    printerSlot() = std::move(printer);
}

void print::ApplyPageToPrinter(QPrinter& printer, long double widthMm, long double heightMm, bool landscape) {
    // The page size is given upright; the orientation turns it into the page as it lies.
    const QSizeF upright = landscape ? QSizeF(static_cast<qreal>(heightMm), static_cast<qreal>(widthMm))
                                     : QSizeF(static_cast<qreal>(widthMm), static_cast<qreal>(heightMm));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setFullPage(true);
}

int GetPrinterOffsetX(const QPrinter& printer) {
    return print::PrinterOffsets(printer).x();
}
int GetPrinterOffsetY(const QPrinter& printer) {
    return print::PrinterOffsets(printer).y();
}

QPoint print::PrinterOffsets(const QPrinter& printer) {
    if (printer.fullPage()) return {};
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    return {roundToInt(page.left() - paper.left()), roundToInt(page.top() - paper.top())};
}

bool print::PrinterCanPrint(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    // A replaced list has no printer of the machine behind it (a file name cleared turns a PDF
    // printer back into the machine's default one).
    if (listOverride()) return false;
    return !printer.printerName().isEmpty();
}

namespace print {

ScopedPrinterList::ScopedPrinterList(std::vector<TVLPPrinterInfo> printers) {
    if (listOverride()) {
        previous_ = *listOverride();
        hadPrevious_ = true;
    }
    listOverride() = std::move(printers);
    previousPrinter_ = std::move(printerSlot());
    previousName_ = std::exchange(overrideName(), QString());
}

ScopedPrinterList::~ScopedPrinterList() {
    if (hadPrevious_)
        listOverride() = std::move(previous_);
    else
        listOverride().reset();
    printerSlot() = std::move(previousPrinter_);
    overrideName() = std::move(previousName_);
}

} // namespace print
