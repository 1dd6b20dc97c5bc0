#include "print/printing.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <optional>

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
    if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

QStringList print::AvailablePrinterNames() {
    std::vector<TVLPPrinterInfo> list;
    EnumeratePrinters(list);
    QStringList names;
    for (const TVLPPrinterInfo& info : list) names << info.PrinterName;
    return names;
}

void print::SelectPrinter(const QString& name) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPrinterName(name);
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
}

ScopedPrinterList::~ScopedPrinterList() {
    if (hadPrevious_)
        listOverride() = std::move(previous_);
    else
        listOverride().reset();
    printerSlot() = std::move(previousPrinter_);
}

} // namespace print
