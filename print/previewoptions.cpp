/*
 * Gives each standard paper size its portrait dimensions, and builds the texts and information
 * boxes through which the preview reports errors and failed prints.
 */
#include "print/previewoptions.h"

#include "platform/messagebox.h"

#include <QWidget>

std::optional<print::TVLPPaperDimensions> print::PaperDimensions(TVLPPaperSize size) {
    switch (size) {
    case TVLPPaperSize::A3:
        return print::TVLPPaperDimensions{1, 297.0L, 420.0L};
    case TVLPPaperSize::A4:
        return print::TVLPPaperDimensions{1, 210.0L, 297.0L};
    case TVLPPaperSize::A5:
        return print::TVLPPaperDimensions{1, 148.0L, 210.0L};
    case TVLPPaperSize::A6:
        return print::TVLPPaperDimensions{1, 105.0L, 148.0L};
    case TVLPPaperSize::B4:
        return print::TVLPPaperDimensions{1, 257.0L, 364.0L};
    case TVLPPaperSize::B5:
        return print::TVLPPaperDimensions{1, 176.0L, 250.0L};
    case TVLPPaperSize::C5:
        return print::TVLPPaperDimensions{1, 229.0L, 163.0L};
    case TVLPPaperSize::Legal:
        return print::TVLPPaperDimensions{3, 8.5L, 14.0L};
    case TVLPPaperSize::Letter:
        return print::TVLPPaperDimensions{3, 8.5L, 11.0L};
    // Custom has no fixed size and falls through to the empty result, as do values outside the
    // enumeration.
    case TVLPPaperSize::Custom:
        break;
    }
    return std::nullopt;
}

void ShowPreviewError(QWidget* preview, const QString& message) {
    // With no widget, the name falls back to TVLPPreview; otherwise it is the widget's Qt
    // meta-object class name.
    const QString className =
        preview ? QString::fromLatin1(preview->metaObject()->className()) : QStringLiteral("TVLPPreview");
    const QString text = className + QStringLiteral(" Error...\r\r") + message;
    platform::messageBoxes().show(preview, text, QStringLiteral("알림"),
                                  platform::MB_OK | platform::MB_ICONINFORMATION);
}

void ShowPrintFault(QWidget* preview, const QString& text) {
    // This is the same box as ShowPreviewError, but the text is shown as given, with no class-name
    // prefix.
    platform::messageBoxes().show(preview, text, QStringLiteral("알림"),
                                  platform::MB_OK | platform::MB_ICONINFORMATION);
}

QString PrinterRefusedText(const QString& printerName, const QString& cause) {
    // The printer's name follows the colon, and the cause goes on a line of its own.
    return QStringLiteral("프린터로 인쇄하지 못했습니다: %1\n%2").arg(printerName, cause);
}
