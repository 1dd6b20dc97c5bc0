// oravix-render [options] DESIGN OUTPUT: renders every label of a design file's sheet as the print
// preview does and writes the page into OUTPUT, a PDF file (through the PDF printer) or, for a name
// ending in ".png", a PNG picture. Runs without a display. Exit code 0 on success, 1 for a design
// that cannot be read or rendered, for an output that cannot be written and for one written
// without a picture it holds (with a message on standard error), 2 for a wrong command line.
#include "designer/labelprint.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "print/picturesleftout.h"
#include "setup/settings.h"
#include "tools/renderdesign.h"

#include <QApplication>
#include <QColor>
#include <QCommandLineParser>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// Enough for a long run of labels in one file; the cap keeps a mistyped number from writing for days.
constexpr int kMaxCopies = 100000;

// Messages of the print engine go to standard error; nobody is there to press a button.
class ErrorOutputBoxes : public platform::MessageBoxes {
public:
    int show(QWidget*, const QString& text, const QString& title, std::uint32_t flags) override {
        std::fprintf(stderr, "oravix-render: %s: %s\n", qPrintable(title), qPrintable(text));
        return platform::boxLayout(flags).defaultButton;
    }
};

int Fail(const QString& message) {
    std::fprintf(stderr, "oravix-render: %s\n", qPrintable(message));
    return 1;
}

int Usage(const QCommandLineParser& parser, const QString& message) {
    std::fprintf(stderr, "oravix-render: %s\n\n%s", qPrintable(message), qPrintable(parser.helpText()));
    return 2;
}

// "x,y" in millimetres, each a finite number within the printer-offset window's own bounds.
std::optional<std::pair<double, double>> OffsetPair(const QString& text) {
    const QStringList xy = text.split(u',');
    if (xy.size() != 2) return std::nullopt;
    const auto offset = [](const QString& part) -> std::optional<double> {
        bool ok = false;
        const double value = part.trimmed().toDouble(&ok);
        const double limit = static_cast<double>(setup::kPrinterOffsetLimit);
        if (!ok || !std::isfinite(value) || value < -limit || value > limit) return std::nullopt;
        return value;
    };
    const std::optional<double> x = offset(xy[0]);
    const std::optional<double> y = offset(xy[1]);
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

std::optional<int> PositiveNumber(const QString& text, int max) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > max) return std::nullopt;
    return value;
}

// Everything between the command line and the written output; the design and its rendering are
// gone when it returns (with the designer's temporary folder).
int Render(const QApplication& app) {
    ErrorOutputBoxes boxes;
    platform::setMessageBoxes(&boxes);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders every label of a design file's sheet as the print preview does and writes the page as a PDF "
        "file, or as a PNG picture when OUTPUT ends in \".png\"."));
    parser.addHelpOption();
    const QCommandLineOption dpiOption(QStringLiteral("dpi"),
                                       QStringLiteral("Resolution of a PNG (default 300)."),
                                       QStringLiteral("n"), QStringLiteral("300"));
    const QCommandLineOption copiesOption(QStringLiteral("copies"),
                                          QStringLiteral("Copies in a PDF (default 1)."), QStringLiteral("n"),
                                          QStringLiteral("1"));
    const QCommandLineOption cutOption(QStringLiteral("cut-lines"),
                                       QStringLiteral("Print the label outlines."));
    const QCommandLineOption cutColourOption(
        QStringLiteral("cut-line-color"),
        QStringLiteral(
            "Colour of the label outlines, #rrggbb (default: the outline colour set in the program)."),
        QStringLiteral("colour"));
    const QCommandLineOption clipOption(QStringLiteral("clip"),
                                        QStringLiteral("Cut objects to their labels: none, outer (the outer "
                                                       "shape), inner (the hole) or both (default)."),
                                        QStringLiteral("mode"), QStringLiteral("both"));
    const QCommandLineOption commonOption(QStringLiteral("no-common-layer"),
                                          QStringLiteral("Leave out the common layer."));
    const QCommandLineOption offsetsOption(QStringLiteral("offsets"),
                                           QStringLiteral("Printer offsets in millimetres, left and top."),
                                           QStringLiteral("x,y"));
    parser.addOptions(
        {dpiOption, copiesOption, cutOption, cutColourOption, clipOption, commonOption, offsetsOption});
    parser.addPositionalArgument(QStringLiteral("DESIGN"), QStringLiteral("The design file (.dgo)."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("The PDF or PNG file to write."));
    if (!parser.parse(app.arguments())) return Usage(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2)
        return Usage(parser, QStringLiteral("a design file and an output file are needed"));

    tools::TRenderSettings settings;
    const std::optional<int> dpi = PositiveNumber(parser.value(dpiOption), 2400);
    const std::optional<int> copies = PositiveNumber(parser.value(copiesOption), kMaxCopies);
    if (!dpi) return Usage(parser, QStringLiteral("--dpi takes a number from 1 to 2400"));
    if (!copies) return Usage(parser, QStringLiteral("--copies takes a number from 1 to %1").arg(kMaxCopies));
    settings.Copies = *copies;
    settings.CutLines = parser.isSet(cutOption);
    settings.CutLineColor = tools::CutLineColorSetting();
    if (parser.isSet(cutColourOption)) {
        const QString text = parser.value(cutColourOption);
        const QColor colour = QColor::fromString(text);
        if (!text.startsWith(u'#') || text.size() != 7 || !colour.isValid())
            return Usage(parser, QStringLiteral("--cut-line-color takes a colour #rrggbb"));
        settings.CutLineColor = platform::RGB(colour.red(), colour.green(), colour.blue());
    }
    settings.IncludeCommonLayer = !parser.isSet(commonOption);
    const QString clip = parser.value(clipOption);
    if (clip != u"none" && clip != u"outer" && clip != u"inner" && clip != u"both")
        return Usage(parser, QStringLiteral("--clip takes none, outer, inner or both"));
    settings.ClipOuter = clip == u"outer" || clip == u"both";
    settings.ClipInner = clip == u"inner" || clip == u"both";
    if (parser.isSet(offsetsOption)) {
        const std::optional<std::pair<double, double>> xy = OffsetPair(parser.value(offsetsOption));
        if (!xy)
            return Usage(parser, QStringLiteral("--offsets takes two numbers, x,y, each from -%1 to %1")
                                     .arg(static_cast<double>(setup::kPrinterOffsetLimit)));
        settings.OffsetLeft = xy->first;
        settings.OffsetTop = xy->second;
        settings.ApplyOffsets = true;
    }

    const QString& designPath = paths[0];
    const QString& outputPath = paths[1];
    files::TDesignFileRead read = files::ReadDesignFile(designPath, {}, {});
    if (read.Status != files::TDesignFileStatus::kLoaded)
        return Fail(QStringLiteral("%1: %2").arg(designPath, read.Error));
    // An older design read up to a record it does not know is drawn as far as it was read.
    if (read.Block.UnreadFrom >= 0)
        std::fprintf(stderr, "oravix-render: %s: %s\n", qPrintable(designPath), qPrintable(read.Block.Error));

    TVLDesigner designer;
    QString error;
    if (!tools::PutDesignOnDesigner(designer, read, error))
        return Fail(QStringLiteral("%1: %2").arg(designPath, error));
    designer.PrintCopies = settings.Copies;
    designer.PrintAllLabels = settings.IncludeCommonLayer;
    designer.PrinterLeftOffset = settings.OffsetLeft;
    designer.PrinterTopOffset = settings.OffsetTop;
    designer.OutlineColor = settings.CutLineColor;

    TVLPPreview preview;
    tools::SetUpPreview(preview, designer, settings, designPath);
    TSheetPrintOptions options;
    options.ApplyPrinterOffsets = settings.ApplyOffsets;
    options.ShowProgress = false; // nobody sees it
    const TSheetPrintResult result = PrintToPreview(designer, preview, options);
    for (const QString& warning : result.Warnings)
        std::fprintf(stderr, "oravix-render: %s\n", qPrintable(warning));
    if (!result.Ok) return Fail(QStringLiteral("%1: %2").arg(designPath, result.Error));

    const bool png = outputPath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    const bool written =
        png ? tools::WritePng(preview, outputPath, *dpi, error) : tools::WritePdf(preview, outputPath, error);
    platform::setMessageBoxes(nullptr);
    if (!written) return Fail(error);
    // A page written without an object it holds (a picture left out, a barcode crossed out) is no
    // success.
    const std::vector<print::TNotDrawn> notDrawn = print::ObjectsNotDrawn(preview);
    for (const print::TNotDrawn& item : notDrawn)
        std::fprintf(stderr, "oravix-render: %s: %s\n", qPrintable(designPath),
                     qPrintable(print::NotDrawnLine(item)));
    if (!notDrawn.empty()) return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    const int code = Render(app);
    // The output is written and closed: what is left (the application, its fonts, the caches) the
    // system frees faster than taking it apart would.
    std::fflush(nullptr);
    std::_Exit(code);
}
