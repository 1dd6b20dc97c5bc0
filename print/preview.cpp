/*
 * Implements the preview control: pages_ owns the pages, currentPage_ points into them, and the
 * one page image child shows the current page at zoom_. The page image is sized by PageImageSize
 * and placed in the scroll area's viewport by resizePageImage, updateScrollBars and
 * placePageImage. When they succeed, SetPageSize, SetOrientation, SetShadow and SetPrinterIndex
 * call RefreshPage, directly or through RecalcPageSizes. state_ keeps RefreshPage and SetZoom from
 * running during construction, a zoom or another update. Printing draws the chosen pages through
 * printPages on a paged device, either straight into a PDF file in writePdf or into a PDF in
 * memory that goes to the print system as one job.
 */
#include "print/preview.h"

#include "common/msgtext.h"
#include "platform/filefault.h"
#include "platform/gdiscreen.h"
#include "platform/rounding.h"
#include "platform/savefile.h"
#include "print/printing.h"

#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The resolution of a high-resolution PDF printer.
constexpr int kPdfResolution = 1200;

int screenPpi() {
    return platform::screenPixelsPerInch();
}

} // namespace

TVLPPreview::TVLPPreview(QWidget* parent) : QAbstractScrollArea(parent) {
    // SetPaperSize below reaches RefreshPage through SetPageSize, which returns at once unless
    // state_ is VLPIdle, so the page image is sized only once, on the last line.
    state_ = VLPCreating;
    canvas_ = std::make_unique<TVLPCanvas>(*this);
    footer_ = std::make_unique<TVLPFooter>(*this);
    header_ = std::make_unique<TVLPHeader>(*this);
    // Created before SetPaperSize and NewPage, both of which reach pageImage_.
    pageImage_ = new TVLPPageImage(this, &margins_, viewport());
    pageImage_->Border = 20;
    pageImage_->BorderColor = platform::clBlack;
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    resize(297, 210);
    // SetPageSize reads orientation_ to decide whether to swap width and height, so it is set
    // before the paper size.
    orientation_ = VLPPortrait;
    SetPaperSize(TVLPPaperSize::A4);
    // The preview starts with one empty page, which becomes current and is shown.
    NewPage();
    state_ = VLPIdle;
    RefreshPage();
}

TVLPPreview::~TVLPPreview() {
    // The page image goes first, while this preview is whole: the events it still gets while it is
    // destroyed (a deactivate, a focus change) read the preview's state.
    pageImage_->SetPage(nullptr);
    // std::exchange nulls pageImage_ before the delete, so viewportEvent and scrollContentsBy,
    // which check for null, leave the page image alone while it is destroyed.
    delete std::exchange(pageImage_, nullptr);
}

// ---- pages ----

TVLPPage* TVLPPreview::PageByNumber(int n) {
    // Pages are stored 0-based: page n is pages_[n-1].
    if (n >= 1 && n <= PageCount()) return pages_[static_cast<std::size_t>(n - 1)].get();
    ShowPreviewError(this, PageOutOfRangeMessage);
    // The fallback is null between ClearPages and NewPage.
    return currentPage_;
}

void TVLPPreview::Clear() {
    ClearPages();
    // Clear leaves one new empty page, as after construction, before OnClear is emitted.
    NewPage();
    RefreshPage();
    emit OnClear();
}

void TVLPPreview::NewPage() {
    auto page = std::make_unique<TVLPPage>(*this);
    currentPage_ = page.get();
    pages_.push_back(std::move(page));
    // PageNumber is the page's 1-based position, set after the push so PageCount already counts
    // it; the third page appended gets 3.
    currentPage_->PageNumber = PageCount();
    // Makes the new page current and hands it to the page image; OnPageChange is emitted before
    // OnNewPage.
    GoToPage(PageCount());
    emit OnNewPage();
}

void TVLPPreview::GoToPage(int n) {
    // The number is checked before anything is kept, so a bad one changes nothing.
    if (n < 1 || n > PageCount()) {
        ShowPreviewError(this, PageOutOfRangeMessage);
        return;
    }
    currentPageNumber_ = n;
    currentPage_ = pages_[static_cast<std::size_t>(n - 1)].get();
    // SetPage only marks the picture to be drawn; it is painted later.
    pageImage_->SetPage(currentPage_);
    emit OnPageChange(n);
}

void TVLPPreview::FirstPage() {
    // Nothing happens when already on page 1.
    if (currentPageNumber_ < 2) return;
    GoToPage(1);
    emit OnPageChange(currentPageNumber_);
}

void TVLPPreview::ClearPages() {
    // The page image lets go of its page before the pages are freed, so it keeps no pointer into
    // them.
    pageImage_->SetPage(nullptr);
    for (auto& page : pages_) {
        page->ClearPrintObjects();
        emit OnCanvasChange(nullptr);
    }
    pages_.clear();
    // currentPage_ stays null, and currentPageNumber_ keeps its old value, until NewPage;
    // AddPrintObject makes a page if recording comes first.
    currentPage_ = nullptr;
}

void TVLPPreview::RefreshPage() {
    // Skipped while creating, zooming or already updating; SetZoom sizes the page image itself.
    if (state_ != VLPIdle) return;
    state_ = VLPUpdating;
    resizePageImage(PageImageSize(zoom_));
    pageImage_->SetPage(currentPage_); // drawn again at its next paint
    state_ = VLPIdle;
}

void TVLPPreview::RecalcPageSizes() {
    RefreshPage();
}

void TVLPPreview::AddPrintObject(std::unique_ptr<TVLPBaseObject> object) {
    if (!currentPage_) NewPage(); // recording between ClearPages and NewPage
    currentPage_->AddPrintObject(std::move(object));
    pageImage_->PageChanged();
}

void TVLPPreview::CanvasChanged(TVLPCanvas& sender) {
    emit OnCanvasChange(&sender);
}

// ---- page size ----

void TVLPPreview::SetPageSize(std::uint8_t units, long double width, long double height) {
    // Both lengths become hundredths of a millimetre; 210 in millimetres gives 21000.
    const std::int32_t w = UnitsToHundredths(units, width);
    const std::int32_t h = UnitsToHundredths(units, height);
    if (w <= 0 || h <= 0) return;
    // In landscape the given width becomes the height: 210 x 297 mm is kept as 29700 wide and
    // 21000 high.
    if (orientation_ == VLPPortrait) {
        pageWidth_.Value = w;
        pageHeight_.Value = h;
    } else {
        pageWidth_.Value = h;
        pageHeight_.Value = w;
    }
    // Also set when called from SetPaperSize, which then writes its own value over it.
    paperSize_ = TVLPPaperSize::Custom;
    RecalcPageSizes();
    emit OnPageSizeChange();
}

void TVLPPreview::SetPaperSize(TVLPPaperSize size) {
    if (size == TVLPPaperSize::Custom) {
        // CustomWidth and CustomHeight are millimetres; while either is 0, SetPageSize changes
        // nothing, yet the paper size below still becomes Custom.
        SetPageSize(kUnitsMillimeters, CustomWidth, CustomHeight);
    } else if (const auto paper = print::PaperDimensions(size)) {
        SetPageSize(paper->Units, paper->Width, paper->Height);
    }
    paperSize_ = size; // also a value outside the enumeration, which sets no size
}

void TVLPPreview::SetOrientation(TVLPOrientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    // The two lengths are ordered rather than swapped, so a page already in the new shape keeps
    // it; 21000 x 29700 turned to landscape is 29700 wide and 21000 high.
    const std::int32_t larger = std::max(pageWidth_.Value, pageHeight_.Value);
    const std::int32_t smaller = std::min(pageWidth_.Value, pageHeight_.Value);
    pageWidth_.Value = orientation == VLPLandscape ? larger : smaller;
    pageHeight_.Value = orientation == VLPLandscape ? smaller : larger;
    RecalcPageSizes();
}

// ---- zoom and scrolling ----

QSize TVLPPreview::PageImageSize(int zoom) const {
    // Inches times pixels per inch times zoom/100, plus 40, rounded, plus the shadow: an A4 width
    // of 21000 at 96 ppi and zoom 20 gives 8.27 * 96 * 0.2 = 158.7, plus 40 is 198.7, rounded 199,
    // plus a shadow of 3 is 202.
    const int sw = pageImage_->Shadow().Width();
    const long double ppi = screenPpi();
    const long double z = zoom / 100.0L;
    return QSize(platform::Round(HundredthsToInches(pageWidth_.Value) * ppi * z + 40.0L) + sw,
                 platform::Round(HundredthsToInches(pageHeight_.Value) * ppi * z + 40.0L) + sw);
}

int TVLPPreview::horizontalRange() const {
    return pageImage_->width();
}
int TVLPPreview::verticalRange() const {
    return pageImage_->height();
}

void TVLPPreview::updateScrollBars() {
    const QSize view = viewport()->size();
    // The range is how far the page image overflows the viewport, 0 when it fits; page steps are
    // at least 1 even for an empty viewport.
    horizontalScrollBar()->setRange(0, std::max(0, pageImage_->width() - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, pageImage_->height() - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    verticalScrollBar()->setSingleStep(20);
}

void TVLPPreview::placePageImage() {
    // A page image smaller than the control is centred on that axis.
    const QSize view = viewport()->size();
    // When it overflows, the image moves left by the scroll value: width 800 in a 500-pixel
    // viewport at value 150 is placed at x = -150.
    const int x = pageImage_->width() < view.width() ? (view.width() - pageImage_->width()) / 2
                                                     : -horizontalScrollBar()->value();
    const int y = pageImage_->height() < view.height() ? (view.height() - pageImage_->height()) / 2
                                                       : -verticalScrollBar()->value();
    pageImage_->move(x, y);
}

void TVLPPreview::resizePageImage(QSize size) {
    pageImage_->resize(size);
    updateScrollBars();
    placePageImage();
}

bool TVLPPreview::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize && pageImage_) { // none while the preview ends
        updateScrollBars();
        placePageImage();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// The distances are ignored: the page image is placed from the bars' values.
void TVLPPreview::scrollContentsBy(int, int) {
    if (pageImage_) placePageImage();
}

void TVLPPreview::SetZoom(int value) {
    if (state_ != VLPIdle) return;
    state_ = VLPZooming;
    // Clamped into minZoom_..maxZoom_: 5 with a minimum of 10 gives 10, and 150 with a maximum of
    // 100 gives 100.
    const int z = value < minZoom_ ? minZoom_ : std::min(value, maxZoom_);
    if (z == zoom_) {
        state_ = VLPIdle;
        return;
    }
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    // Old ranges and positions are read before the bars are reset and the image resized, since
    // both change them.
    const int oldHRange = horizontalRange();
    const int oldVRange = verticalRange();
    const int oldH = hbar->value();
    const int oldV = vbar->value();
    const QSize view = viewport()->size();

    hbar->setValue(0);
    vbar->setValue(0);
    resizePageImage(PageImageSize(z));

    // Keeps the relative scroll position on each axis the new page image overflows.
    auto keep = [](int newRange, int oldRange, int oldPos, int control) {
        const long double room = oldRange - (control + 0.1L);
        if (room <= 0) return 0; // the old image fitted: there was no position to keep
        // The old position as a percent of the old scrollable room, applied to the new room: with
        // old range 1000, control 500 and position 250, the room is 499.9 and the percent 50.01,
        // so a new range of 2000 gives 1500 / 100 * 50.01 = 750.
        return platform::Round((newRange - control) / 100.0L * (oldPos / room * 100.0L));
    };
    // An axis that now fits keeps value 0, and placePageImage centres it.
    if (horizontalRange() > view.width())
        hbar->setValue(keep(horizontalRange(), oldHRange, oldH, view.width()));
    if (verticalRange() > view.height())
        vbar->setValue(keep(verticalRange(), oldVRange, oldV, view.height()));
    placePageImage();

    // Emitted before zoom_ changes, so handlers still read the old Zoom.
    emit OnZoom(zoom_, z);
    zoom_ = z;
    // The page picture is only stretched to the new size.
    pageImage_->update();
    state_ = VLPIdle;
}

int TVLPPreview::GetFitZoom() const {
    // The page height in screen pixels at 100 %: 29700 (297 mm) at 96 ppi is 1122.5.
    const long double pageHeight = HundredthsToInches(pageHeight_.Value) * screenPpi();
    if (pageHeight <= 0) return zoom_;
    // The zoom that fits the viewport height less 40, cut to a whole percent: a 600-pixel viewport
    // gives 560 / 1122.5 * 100 = 49.9, so 49; SetZoom then clamps it.
    return platform::Trunc((viewport()->height() - 40) / pageHeight * 100.0L);
}

void TVLPPreview::SetShadow(const TVLPShadow& shadow) {
    // Copied into the page image's own shadow; RefreshPage resizes the image for a changed width.
    pageImage_->Shadow().Assign(shadow);
    RefreshPage();
}

void TVLPPreview::ShowHeaderAndFooter(bool show) {
    header_->SetVisible(show);
    footer_->SetVisible(show);
}

// ---- placeholders ----

QString TVLPPreview::ReplacePlaceholders(const QString& text, const TVLPPage& page) const {
    // Text without a brace is returned as it is.
    if (!text.contains(QLatin1Char('{'))) return text;
    // The clock is read once, so {DATE} and {TIME} come from the same moment.
    const QDateTime now = Clock();
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    QString result = text;
    result.replace(QStringLiteral("{DATE}"), korean.toString(now.date(), QLocale::LongFormat));
    result.replace(QStringLiteral("{TIME}"), now.time().toString(QStringLiteral("hh:mm")));
    // {PAGE} is the page's stored number; {NUMPAGES} counts every page, not the range being
    // printed.
    result.replace(QStringLiteral("{PAGE}"), QString::number(page.PageNumber));
    result.replace(QStringLiteral("{NUMPAGES}"), QString::number(PageCount()));
    return result;
}

QString TVLPPreview::ExpandPlaceholders(const QString& text, int pageNo) const {
    // An out-of-range number falls back to the current page, without PageByNumber's error box;
    // with no current page the text comes back unchanged.
    const TVLPPage* page = pageNo >= 1 && pageNo <= PageCount()
                               ? pages_[static_cast<std::size_t>(pageNo - 1)].get()
                               : currentPage_;
    return page ? ReplacePlaceholders(text, *page) : text;
}

// ---- printing ----

bool TVLPPreview::SetPrintCopies(int copies) {
    if (copies < 1) {
        ShowPreviewError(this, CopiesOutOfRangeMessage);
        return false;
    }
    printCopies_ = copies;
    return true;
}

const QStringList& TVLPPreview::GetPrinters() {
    // Queried again on each call and kept for PrinterNames.
    printerNames_ = print::AvailablePrinterNames();
    return printerNames_;
}

void TVLPPreview::SetPrinterIndex(int i) {
    // The index counts into a freshly queried list, not the one GetPrinters kept.
    const QStringList names = print::AvailablePrinterNames();
    if (i < 0 || i >= names.size()) {
        ShowPreviewError(this, PrinterIndexOutOfRangeMessage);
        return;
    }
    print::SelectPrinter(names[i]);
    emit OnChangePrinter();
    RefreshPage();
}

namespace {

// True when path may be printed into: a new name, a name the writer refuses anyway (it says why),
// or a file the user agreed to replace.
bool AskReplacePrintFile(const QString& path) {
    if (!platform::checkWriteTarget(path).Opened() || !QFileInfo::exists(path)) return true;
    return AskReplaceFile(path);
}

} // namespace

bool TVLPPreview::Print(int startPage, int endPage) {
    // Checked first, so a bad range prints nothing and emits neither BeforePrint nor AfterPrint.
    if (startPage < 1 || endPage > PageCount() || startPage > endPage) {
        ShowPreviewError(this, PageOutOfRangeMessage);
        return false;
    }
    QPrinter& printer = print::CurrentPrinter();
    if (!print::PrinterCanPrint(printer)) {
        ShowPrintFault(this, NoPrinterText);
        return false;
    }
    // A file chosen once to print into is never written over by a later print without asking.
    if (printer.outputFormat() == QPrinter::PdfFormat && !AskReplacePrintFile(printer.outputFileName()))
        return false;
    emit BeforePrint();
    // The printer takes this preview's page size and orientation before anything is drawn.
    print::ApplyPageToPrinter(printer, pageWidth_.GetMillimeters(), pageHeight_.GetMillimeters(),
                              orientation_ == VLPLandscape);
    printer.setDocName(Title);
    // A printer that prints to a file writes it as every PDF is written, so a file that did not
    // reach the disk is told and left nowhere.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QString error;
        const bool written = writePdf(printer.outputFileName(), printer.pageLayout(), printer.resolution(),
                                      startPage, endPage, &error);
        if (!written) ShowPrintFault(this, error);
        emit AfterPrint();
        return written;
    }
    // The pages go to the print system as one finished document, so whether it took the job is
    // known: the printer's own engine spools without saying.
    printingState_ = 2;
    QPageLayout layout = printer.pageLayout();
    // Zero margins put origin (0, 0) at the paper's corner, where printPages draws from.
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    const std::optional<QByteArray> document = print::RenderPdf(
        layout, printer.resolution(), Title, [&](QPagedPaintDevice& device, QPainter& painter) {
            printPages(device, painter, QPoint(0, 0), startPage, endPage);
        });
    printingState_ = 0;
    // A failed rendering hands an empty document to SubmitJob.
    const print::TJobResult job = print::SubmitJob(printer, Title, document.value_or(QByteArray()));
    if (!job.Printed) ShowPrintFault(this, job.Error);
    emit AfterPrint();
    return job.Printed;
}

bool TVLPPreview::PrintAllToPdf(const QString& path, QString* error) {
    const bool landscape = orientation_ == VLPLandscape;
    const qreal width = static_cast<qreal>(pageWidth_.GetMillimeters());
    const qreal height = static_cast<qreal>(pageHeight_.GetMillimeters());
    // In landscape the size is given with width and height swapped, and the Landscape orientation
    // turns it back, so the PDF page is pageWidth_ wide and pageHeight_ high.
    const QPageLayout layout(QPageSize(landscape ? QSizeF(height, width) : QSizeF(width, height),
                                       QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                             landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0));
    emit BeforePrint();
    // kPdfResolution is used whatever the current printer's resolution is.
    const bool written = writePdf(path, layout, kPdfResolution, 1, PageCount(), error);
    emit AfterPrint();
    return written;
}

bool TVLPPreview::writePdf(const QString& path, const QPageLayout& layout, int resolution, int startPage,
                           int endPage, QString* error) {
    // Each page goes to a file of its own beside the target as it is made, so the document is never
    // held whole in memory; that file replaces the target only when every byte reached the disk (the
    // PDF engine ignores failed writes: the file remembers them).
    QSaveFile file(path);
    // The save file is opened before any PDF is made, so an unwritable path fails with its cause
    // and nothing is drawn.
    if (QString reason; !platform::openSaveFile(file, &reason)) {
        if (error) *error = platform::CannotWriteFileText(path, reason);
        return false;
    }
    bool made = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(resolution);
        writer.setTitle(Title);
        writer.setPageLayout(layout);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        printingState_ = 2;
        QPainter painter;
        // A painter that cannot begin leaves made false.
        if (painter.begin(&writer)) {
            printPages(writer, painter, QPoint(0, 0), startPage, endPage);
            // end finishes the document; its result says whether the PDF was made.
            made = painter.end();
        }
        printingState_ = 0;
    }
    // A write the disk refused is told by the commit below with its cause.
    if (!made && file.error() == QFileDevice::NoError) {
        // The PDF failed with no file error: cancelWriting makes this commit discard the file
        // beside the target, so the target stays as it was and a fixed message gives the reason.
        file.cancelWriting();
        file.commit();
        if (error)
            *error = platform::CannotWriteFileText(path, QStringLiteral("PDF 문서를 만들지 못했습니다."));
        return false;
    }
    // Any write error the file recorded makes this commit fail, and the target is then not
    // replaced.
    if (QString reason; !platform::commitSaveFile(file, &reason)) {
        if (error) *error = platform::CannotWriteFileText(path, reason);
        return false;
    }
    return true;
}

void TVLPPreview::printPages(QPagedPaintDevice& device, QPainter& painter, QPoint origin, int startPage,
                             int endPage) {
    // Everything is drawn at the device's horizontal logical resolution.
    const int dpi = device.logicalDpiX();
    platform::GdiCanvas canvas(painter, dpi);
    // sent runs across all copies: pages 2 to 3 with 2 copies report 1 to 4, each out of
    // PageCount.
    int sent = 0;
    for (int copy = 1; copy <= printCopies_; ++copy) {
        for (int j = startPage; j <= endPage; ++j) {
            pages_[static_cast<std::size_t>(j - 1)]->PrintOnPrinter(canvas, dpi, origin);
            // New pages come only between pages and between copies, so none follows the last:
            // pages 1 to 2 twice give page, new, page, new, page, new, page.
            if (j < endPage) device.newPage();
            emit OnPrintProgress(++sent, PageCount());
        }
        if (copy < printCopies_) device.newPage();
    }
}

bool print::SetPreviewPaperByCode(TVLPPreview& preview, const QString& code, long double width,
                                  long double height) {
    // The A and B codes match only exactly, case included; Legal, Letter and Custom match in any
    // case.
    const std::pair<const char*, TVLPPaperSize> exact[] = {{"A4", TVLPPaperSize::A4},
                                                           {"A5", TVLPPaperSize::A5},
                                                           {"A6", TVLPPaperSize::A6},
                                                           {"B4", TVLPPaperSize::B4},
                                                           {"B5", TVLPPaperSize::B5}};
    for (const auto& [name, size] : exact)
        if (code == QLatin1String(name)) {
            preview.SetPaperSize(size);
            return true;
        }
    const QString upper = code.toUpper();
    if (upper == QLatin1String("LEGAL")) {
        preview.SetPaperSize(TVLPPaperSize::Legal);
        return true;
    }
    if (upper == QLatin1String("LETTER")) {
        preview.SetPaperSize(TVLPPaperSize::Letter);
        return true;
    }
    // The Korean name is compared as written, not upper-cased.
    if (upper == QLatin1String("CUSTOM") || code == QStringLiteral("사용자 정의")) {
        // Stored before SetPaperSize, which reads them through SetPageSize as millimetres.
        preview.CustomWidth = width;
        preview.CustomHeight = height;
        preview.SetPaperSize(TVLPPaperSize::Custom);
        return true;
    }
    return false;
}
