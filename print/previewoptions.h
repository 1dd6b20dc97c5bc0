#pragma once
// Settings types of the preview control: states, paper sizes, orientation and the mouse options.
#include <QString>
#include <optional>

class QWidget;

enum TPreviewState { VLPCreating, VLPUpdating, VLPLoading, VLPSaving, VLPZooming, VLPIdle, VLPRendering };
enum TVLPOrientation { VLPPortrait, VLPLandscape };
enum TVLPPagesPerSheet { VLPOnePage, VLPTwoPage, VLPFourPage };
enum TVLPPrintColor { VLPColor, VLPMonochrome };
enum TVLPDitherType { VLPNone, VLPCourse, VLPFine, VLPLineArt, VLPGrayscale };

// Paper sizes in their published order; each sets the page size of the table (portrait).
enum class TVLPPaperSize : int { A3, A4, A5, A6, B4, B5, C5, Legal, Letter, Custom };

namespace print {

// The page size a paper size sets: a units code (1 millimetres, 3 inches) and width x height in
// portrait. Custom and values outside the enumeration have no entry.
struct TVLPPaperDimensions {
    unsigned char Units = 1;
    long double Width = 0;
    long double Height = 0;
};
std::optional<TVLPPaperDimensions> PaperDimensions(TVLPPaperSize size);

} // namespace print

// What the mouse may do on the page. PrintColor and DitherType are kept for the published form
// only: their writers ignore the value.
struct TVLPPreviewOptions {
    bool AllowPanning = true;
    bool AllowDragZoom = true;
    bool AllowMouseZoom = true;
    bool CenterOnMouseZoom = true;

    TVLPPrintColor PrintColor() const { return VLPColor; }
    void SetPrintColor(TVLPPrintColor) {}
    TVLPDitherType DitherType() const { return VLPNone; }
    void SetDitherType(TVLPDitherType) {}
};

// The engine's error box: an information box with one OK button whose text is the control's class
// name, " Error...", two CR characters and the message.
void ShowPreviewError(QWidget* preview, const QString& message);

inline const QString PageOutOfRangeMessage = QStringLiteral("Page is out of range.");
inline const QString PrinterIndexOutOfRangeMessage = QStringLiteral("Printer index is out of range.");
inline const QString CopiesOutOfRangeMessage = QStringLiteral("인쇄 매수는 1 이상이어야 합니다.");

// A print that could not be done, told in a box of its own ("알림", one OK button): no printer, a
// printer that did not take the job, a PDF file that was not written (text names the file and why).
void ShowPrintFault(QWidget* preview, const QString& text);
inline const QString NoPrinterText = QStringLiteral("설치된 프린터가 없습니다.");
// The printer (by name) could not start the job, or did not take it whole.
QString PrinterRefusedText(const QString& printerName, const QString& cause);
