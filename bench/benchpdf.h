#pragma once
// Printing in a benchmark: into a PDF file in a temporary folder, with no printers listed and no
// message box to wait on should printing fail.
#include "platform/messagebox.h"
#include "print/printing.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <vector>

namespace bench {

class PdfPrinter {
public:
    PdfPrinter() {
        print::CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
        print::CurrentPrinter().setOutputFileName(dir_.filePath(QStringLiteral("bench.pdf")));
    }

private:
    QTemporaryDir dir_;
    print::ScopedPrinterList noPrinters_{std::vector<TVLPPrinterInfo>{}};
    platform::ScopedRecordingBoxes boxes_;
};

} // namespace bench
