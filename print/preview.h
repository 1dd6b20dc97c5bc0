#pragma once
// The preview control: pages of recorded print objects in hundredths of a millimetre, the current
// page shown at a zoom factor on a white page with shadow and margins, zoom and pan by the mouse,
// and printing of the pages on the current printer (or into a PDF file). The resolution is chosen
// only when drawing: the screen's for the preview, the printer's for printing.
#include "print/pageimage.h"
#include "print/previewheader.h"
#include "print/previewoptions.h"
#include "print/previewpage.h"
#include "print/vlpcanvas.h"
#include "print/vlpvalue.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;

class TVLPPreview : public QAbstractScrollArea, public TVLPCanvasTarget, public TVLPDrawContext {
    Q_OBJECT
public:
    explicit TVLPPreview(QWidget* parent = nullptr);
    ~TVLPPreview() override;

    TVLPCanvas& Canvas() { return *canvas_; }

    // Pages.
    TVLPPage* CurrentPage() const { return currentPage_; }
    int CurrentPageNumber() const override { return currentPageNumber_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Page n (1-based); a number outside the pages shows "Page is out of range." and gives the
    // current page.
    TVLPPage* PageByNumber(int n);
    void Clear();
    void NewPage();
    // Page n becomes current and is shown; a number outside the pages shows "Page is out of range."
    // and changes nothing.
    void GoToPage(int n);
    void FirstPage();
    void ClearPages();
    // Sizes and centres the page image at the zoom; the current page is drawn again when painted.
    void RefreshPage();
    void RecalcPageSizes();

    // Page size.
    TVLPValue& PageWidth() { return pageWidth_; }
    TVLPValue& PageHeight() { return pageHeight_; }
    const TVLPValue& PageWidth() const { return pageWidth_; }
    const TVLPValue& PageHeight() const { return pageHeight_; }
    // Width and height in the units code, swapped in landscape; the paper size becomes Custom.
    // A size that is not above zero changes nothing.
    void SetPageSize(std::uint8_t units, long double width, long double height);
    TVLPPaperSize PaperSize() const { return paperSize_; }
    void SetPaperSize(TVLPPaperSize size);
    TVLPOrientation Orientation() const { return orientation_; }
    void SetOrientation(TVLPOrientation orientation);
    long double CustomWidth = 0; // millimetres, for the paper size Custom
    long double CustomHeight = 0;

    // Zoom, percent.
    int Zoom() const { return zoom_; }
    void SetZoom(int value);
    int ZoomIncrement() const { return zoomIncrement_; }
    void SetZoomIncrement(int value) { zoomIncrement_ = value; }
    int MinZoom() const { return minZoom_; }
    void SetMinZoom(int value) { minZoom_ = value; }
    int MaxZoom() const { return maxZoom_; }
    void SetMaxZoom(int value) { maxZoom_ = value; }
    void ZoomIn() { SetZoom(zoom_ + zoomIncrement_); }
    void ZoomOut() { SetZoom(zoom_ - zoomIncrement_); }
    int GetFitZoom() const;
    void ZoomToFit() { SetZoom(GetFitZoom()); }

    TPreviewState PreviewState() const { return state_; }
    TVLPPreviewOptions& Options() { return options_; }
    TVLPMargins& Margins() { return margins_; }
    TVLPHeader& Header() { return *header_; }
    TVLPFooter& Footer() { return *footer_; }
    const TVLPHeader& Header() const { return *header_; }
    const TVLPFooter& Footer() const { return *footer_; }
    // Label sheets print without header and footer.
    void ShowHeaderAndFooter(bool show);
    TVLPPageImage& PageImage() { return *pageImage_; }
    TVLPShadow& Shadow() { return pageImage_->Shadow(); }
    void SetShadow(const TVLPShadow& shadow);
    TVLPPagesPerSheet PagesPerSheet = VLPOnePage; // stored only

    // Clip objects to their label shapes at all; cut out the hole; clip to the outer shape; print
    // outline objects (cut lines).
    bool ClippingEnabled = true;
    bool ClipInner = false;
    bool ClipOuter = false;
    bool PrintOutlines = false;
    // Not 0: bitmaps are printed through their device-independent bits.
    void SetImagePrintMode(int mode) { imagePrintMode_ = mode; }

    // Printing.
    QString Title; // the print job's name
    int PrintCopies() const { return printCopies_; }
    // A count below 1 shows "Number of copies is out of range." and changes nothing.
    bool SetPrintCopies(int copies);
    // Pages start to end, PrintCopies times, on the current printer with this page size and
    // orientation. False (with the reason in a box) when the range is not within the pages, there
    // is no printer to print on, the printer did not take the job or its PDF file was not written.
    bool Print(int startPage, int endPage);
    bool PrintAll() { return Print(1, PageCount()); }
    // Every page, PrintCopies times, into a PDF file of this page size and orientation, the whole
    // paper printable: the pages a PDF printer would give, without the print system. False when the
    // file cannot be written, with nothing left at path (an old file stays) and error naming the
    // file and the cause.
    bool PrintAllToPdf(const QString& path, QString* error = nullptr);
    int PrintingState() const override { return printingState_; }
    const QStringList& GetPrinters();
    const QStringList& PrinterNames() const { return printerNames_; }
    // Switches the current printer to printer i of the machine, with the driver's defaults.
    void SetPrinterIndex(int i);

    // {DATE} (long date), {TIME} ("hh:mm"), {PAGE} and {NUMPAGES}.
    QString ReplacePlaceholders(const QString& text, const TVLPPage& page) const;
    // The clock of {DATE} and {TIME}; tests fix it.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    // TVLPCanvasTarget.
    void AddPrintObject(std::unique_ptr<TVLPBaseObject> object) override;
    void CanvasChanged(TVLPCanvas& sender) override;
    // TVLPDrawContext.
    int ImagePrintMode() const override { return imagePrintMode_; }
    QString ExpandPlaceholders(const QString& text, int pageNo) const override;

    // Page-image size at a zoom: the page at the screen's resolution, plus 40 and the shadow width.
    QSize PageImageSize(int zoom) const;

signals:
    // After each recording (the canvas given) and once per page freed by ClearPages (null canvas).
    void OnCanvasChange(TVLPCanvas* canvas);
    void OnClear();
    void OnNewPage();
    void OnPageChange(int pageNumber);
    void OnPageSizeChange();
    // Before Zoom changes.
    void OnZoom(int oldZoom, int newZoom);
    void OnChangePrinter();
    void BeforePrint();
    void AfterPrint();
    // After each page sent to the printer: pages sent so far in this job, and the page count.
    void OnPrintProgress(int printed, int total);
    // Page-image pixels less the border.
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    // Page lengths.
    void OnPageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, TVLPUnits x, TVLPUnits y);
    void OnPageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, TVLPUnits x, TVLPUnits y);
    void OnPageMouseMove(Qt::KeyboardModifiers modifiers, TVLPUnits x, TVLPUnits y);

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Pages start to end, PrintCopies times, on an open painter of device.
    void printPages(QPagedPaintDevice& device, QPainter& painter, QPoint origin, int startPage, int endPage);
    // Pages start to end into the PDF file path, as PrintAllToPdf says.
    bool writePdf(const QString& path, const QPageLayout& layout, int resolution, int startPage, int endPage,
                  QString* error);
    friend class TVLPPageImage;
    void resizePageImage(QSize size);
    void updateScrollBars();
    void placePageImage();
    void resizePicturesAndRefresh();
    // Scroll positions as a scrolling control keeps them: range = the page image's size.
    int horizontalRange() const;
    int verticalRange() const;

    std::unique_ptr<TVLPCanvas> canvas_;
    TVLPPreviewOptions options_;
    std::vector<std::unique_ptr<TVLPPage>> pages_;
    TVLPPage* currentPage_ = nullptr;
    int currentPageNumber_ = 1;
    TVLPMargins margins_;
    std::unique_ptr<TVLPFooter> footer_;
    std::unique_ptr<TVLPHeader> header_;
    TVLPValue pageHeight_;
    TVLPValue pageWidth_;
    TVLPPageImage* pageImage_ = nullptr; // child of the viewport
    QStringList printerNames_;
    TPreviewState state_ = VLPCreating;
    TVLPOrientation orientation_ = VLPPortrait;
    TVLPPaperSize paperSize_ = TVLPPaperSize::A4;
    int zoom_ = 20;
    int zoomIncrement_ = 10;
    int maxZoom_ = 100;
    int minZoom_ = 10;
    int printCopies_ = 1;
    int printingState_ = 0;
    int imagePrintMode_ = 0;
};

namespace print {

// Sets the paper from a sheet's paper code ("A4", "A5", "A6", "B4", "B5", "Legal", "Letter", or "Custom" /
// "사용자 정의" with the sheet's own size in millimetres); false for a code it does not know, which leaves
// the paper as it was.
bool SetPreviewPaperByCode(TVLPPreview& preview, const QString& code, long double width, long double height);

} // namespace print
