#include "print/printing.h"

#include "platform/filefault.h"
#include "platform/savefile.h"
#include "print/previewoptions.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <cups/cups.h>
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

const QString kNoSuchQueueText =
    QStringLiteral("인쇄 시스템에 이 프린터가 없습니다. 지워졌거나 이름이 바뀌었습니다.");

// The scheduler's answer in the user's words. The statuses a user can act on are named; any other
// is given as the scheduler said it.
QString cupsCause() {
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("프린터가 인쇄 작업을 받지 않도록 설정되어 있습니다.");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return kNoSuchQueueText;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("인쇄 시스템(CUPS)에 연결할 수 없습니다.");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return QStringLiteral("이 프린터에 인쇄할 권한이 없습니다.");
    default:
        return QStringLiteral("인쇄 시스템이 작업을 받지 않았습니다: %1")
            .arg(QString::fromLocal8Bit(cupsLastErrorString()));
    }
}

// The job options the printer object holds that the scheduler needs to hear. The page lies in the
// document as it prints; the scheduler turns it onto the paper.
int jobOptions(const QPrinter& printer, cups_option_t** options) {
    int count = 0;
    const QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    if (const pwg_media_t* media =
            pwgMediaForSize(roundToInt(paper.width() * 100), roundToInt(paper.height() * 100)))
        count = cupsAddOption("media", media->pwg, count, options);
    if (printer.copyCount() > 1) {
        count = cupsAddOption("copies", QByteArray::number(printer.copyCount()).constData(), count, options);
        count = cupsAddOption("multiple-document-handling",
                              printer.collateCopies() ? "separate-documents-collated-copies"
                                                      : "separate-documents-uncollated-copies",
                              count, options);
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        count = cupsAddOption("sides", "one-sided", count, options);
        break;
    case QPrinter::DuplexLongSide:
        count = cupsAddOption("sides", "two-sided-long-edge", count, options);
        break;
    case QPrinter::DuplexShortSide:
        count = cupsAddOption("sides", "two-sided-short-edge", count, options);
        break;
    case QPrinter::DuplexAuto:
        break; // the queue's own default
    }
    if (printer.colorMode() == QPrinter::GrayScale)
        count = cupsAddOption("print-color-mode", "monochrome", count, options);
    return count;
}

// One job of the whole document on the queue, taken only when the scheduler says every step went.
print::TJobResult sendToQueue(const QPrinter& printer, const QString& title, const QByteArray& pdf) {
    const QString name = printer.printerName();
    const auto refused = [&name] {
        return print::TJobResult{false, 0, PrinterRefusedText(name, cupsCause())};
    };
    const QByteArray queue = name.toLocal8Bit();
    const QByteArray jobTitle = title.toUtf8();
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (http == nullptr)
        return {false, 0,
                PrinterRefusedText(name, QStringLiteral("인쇄 시스템(CUPS)에 연결할 수 없습니다."))};
    // A queue removed after it was chosen: the scheduler knows no such destination.
    if (cups_dest_t* dest = cupsGetNamedDest(http, queue.constData(), nullptr)) {
        cupsFreeDests(1, dest);
    } else {
        const bool reached = cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        httpClose(http);
        return {false, 0,
                PrinterRefusedText(name, reached
                                             ? kNoSuchQueueText
                                             : QStringLiteral("인쇄 시스템(CUPS)에 연결할 수 없습니다."))};
    }
    cups_option_t* options = nullptr;
    const int optionCount = jobOptions(printer, &options);
    print::TJobResult result;
    const int jobId = cupsCreateJob(http, queue.constData(), jobTitle.constData(), optionCount, options);
    if (jobId <= 0) {
        result = refused();
    } else if (cupsStartDocument(http, queue.constData(), jobId, jobTitle.constData(), CUPS_FORMAT_PDF, 1) !=
               HTTP_STATUS_CONTINUE) {
        result = refused();
        cupsCancelJob2(http, queue.constData(), jobId, 0);
    } else {
        bool written = true;
        constexpr qsizetype kPiece = 64 * 1024;
        for (qsizetype at = 0; written && at < pdf.size(); at += kPiece)
            written = cupsWriteRequestData(http, pdf.constData() + at,
                                           static_cast<size_t>(std::min(kPiece, pdf.size() - at))) ==
                      HTTP_STATUS_CONTINUE;
        // The document is queued only when the scheduler's answer to its end says so.
        const ipp_status_t finished = cupsFinishDocument(http, queue.constData());
        if (written && finished <= IPP_STATUS_OK_EVENTS_COMPLETE) {
            result = {true, jobId, QString()};
        } else {
            result = refused();
            cupsCancelJob2(http, queue.constData(), jobId, 0);
        }
    }
    cupsFreeOptions(optionCount, options);
    httpClose(http);
    return result;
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

std::optional<QByteArray> print::RenderPdf(const QPageLayout& layout, int resolution, const QString& title,
                                           const std::function<void(QPagedPaintDevice&, QPainter&)>& paint) {
    QByteArray bytes;
    bool made = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        writer.setTitle(title);
        writer.setPageLayout(layout);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (painter.begin(&writer)) {
            paint(writer, painter);
            made = painter.end();
        }
    }
    if (!made || bytes.isEmpty()) return std::nullopt;
    return bytes;
}

print::TJobResult print::SubmitJob(const QPrinter& printer, const QString& title, const QByteArray& pdf) {
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    // An empty document is never sent: a job of no bytes prints nothing and would be told as printed.
    if (pdf.isEmpty())
        return {false, 0,
                toFile ? platform::CannotWriteFileText(printer.outputFileName(),
                                                       QStringLiteral("PDF 문서를 만들지 못했습니다."))
                       : PrinterRefusedText(printer.printerName(),
                                            QStringLiteral("인쇄할 문서를 만들지 못해 보내지 않았습니다."))};
    if (toFile) {
        TJobResult result;
        result.Printed = platform::writeWholeFile(printer.outputFileName(), pdf, &result.Error);
        return result;
    }
    return sendToQueue(printer, title, pdf);
}

QString print::JobDestinationText(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("파일 %1").arg(printer.outputFileName());
    return QStringLiteral("프린터 %1").arg(printer.printerName());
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
