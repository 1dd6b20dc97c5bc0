// oravix-render [options] DESIGN OUTPUT: renders every label of a design file's sheet as the print
// preview does and writes the page into OUTPUT, a PDF file (through the PDF printer) or, for a name
// ending in ".png", a PNG picture. Runs without a display. Exit code 0 on success, 1 for a design
// that cannot be read or rendered, for an output that cannot be written and for one written
// without a picture it holds (with a message on standard error), 2 for a wrong command line (an
// output that is the design itself among them). Every message is Korean.
#include "designer/labelprint.h"
#include "platform/fileops.h"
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

// The help in Korean (Qt's own help and errors are English).
QString HelpText(const QString& description, const QList<QCommandLineOption>& options) {
    QString text =
        QStringLiteral("사용법: oravix-render [옵션] DESIGN OUTPUT\n%1\n\n옵션:\n").arg(description);
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString head = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty()) head += QStringLiteral(" <%1>").arg(option.valueName());
        text += QStringLiteral("  %1\n      %2\n").arg(head, option.description());
    }
    text += QStringLiteral("\n인수:\n  DESIGN  디자인 파일(.dgo).\n  OUTPUT  쓸 PDF 또는 PNG 파일.\n");
    return text;
}

int Usage(const QString& help, const QString& message) {
    std::fprintf(stderr, "oravix-render: %s\n\n%s", qPrintable(message), qPrintable(help));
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

// Why the command line did not parse, in Korean.
QString ParseFaultText(const QCommandLineParser& parser) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
        return QStringLiteral("알 수 없는 옵션입니다: %1").arg(unknown.join(QStringLiteral(", ")));
    return QStringLiteral("옵션에 값이 없습니다.");
}

QString OutputIsInputText(const QString& output) {
    return QStringLiteral("출력 파일 %1은(는) 읽는 디자인 파일과 같은 파일입니다. 다른 이름을 주십시오.")
        .arg(output);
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
    const QString description =
        QStringLiteral("디자인 파일의 라벨 용지를 인쇄 미리보기처럼 그려 PDF 파일로, 출력 이름이 \".png\"로 "
                       "끝나면 PNG 그림으로 씁니다.");
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("이 도움말을 보여 줍니다."));
    const QCommandLineOption dpiOption(QStringLiteral("dpi"),
                                       QStringLiteral("PNG 그림의 해상도(기본값 300)."), QStringLiteral("n"),
                                       QStringLiteral("300"));
    const QCommandLineOption copiesOption(QStringLiteral("copies"),
                                          QStringLiteral("PDF에 넣을 매수(기본값 1)."), QStringLiteral("n"),
                                          QStringLiteral("1"));
    const QCommandLineOption cutOption(QStringLiteral("cut-lines"),
                                       QStringLiteral("라벨 외곽선을 인쇄합니다."));
    const QCommandLineOption cutColourOption(
        QStringLiteral("cut-line-color"),
        QStringLiteral("라벨 외곽선의 색, #rrggbb(기본값: 프로그램에 설정된 외곽선 색)."),
        QStringLiteral("colour"));
    const QCommandLineOption clipOption(QStringLiteral("clip"),
                                        QStringLiteral("개체를 라벨에 맞게 자릅니다: none(자르지 않음), "
                                                       "outer(바깥 모양), inner(구멍) 또는 both(기본값)."),
                                        QStringLiteral("mode"), QStringLiteral("both"));
    const QCommandLineOption commonOption(QStringLiteral("no-common-layer"),
                                          QStringLiteral("공통 레이어를 빼고 인쇄합니다."));
    const QCommandLineOption offsetsOption(QStringLiteral("offsets"),
                                           QStringLiteral("프린터 여백 보정값(밀리미터), 왼쪽,위쪽."),
                                           QStringLiteral("x,y"));
    const QList<QCommandLineOption> commandOptions{helpOption,      dpiOption,  copiesOption, cutOption,
                                                   cutColourOption, clipOption, commonOption, offsetsOption};
    parser.addOptions(commandOptions);
    parser.addPositionalArgument(QStringLiteral("DESIGN"), QStringLiteral("디자인 파일(.dgo)."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT"), QStringLiteral("쓸 PDF 또는 PNG 파일."));
    const QString help = HelpText(description, commandOptions);
    if (!parser.parse(app.arguments())) return Usage(help, ParseFaultText(parser));
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2) return Usage(help, QStringLiteral("디자인 파일과 출력 파일을 하나씩 주십시오."));

    tools::TRenderSettings settings;
    const std::optional<int> dpi = PositiveNumber(parser.value(dpiOption), 2400);
    const std::optional<int> copies = PositiveNumber(parser.value(copiesOption), kMaxCopies);
    if (!dpi) return Usage(help, QStringLiteral("--dpi에는 1에서 2400까지의 수를 주십시오."));
    if (!copies)
        return Usage(help, QStringLiteral("--copies에는 1에서 %1까지의 수를 주십시오.").arg(kMaxCopies));
    settings.Copies = *copies;
    settings.CutLines = parser.isSet(cutOption);
    settings.CutLineColor = tools::CutLineColorSetting();
    if (parser.isSet(cutColourOption)) {
        const QString text = parser.value(cutColourOption);
        const QColor colour = QColor::fromString(text);
        if (!text.startsWith(u'#') || text.size() != 7 || !colour.isValid())
            return Usage(help, QStringLiteral("--cut-line-color에는 #rrggbb 형식의 색을 주십시오."));
        settings.CutLineColor = platform::RGB(colour.red(), colour.green(), colour.blue());
    }
    settings.IncludeCommonLayer = !parser.isSet(commonOption);
    const QString clip = parser.value(clipOption);
    if (clip != u"none" && clip != u"outer" && clip != u"inner" && clip != u"both")
        return Usage(help, QStringLiteral("--clip에는 none, outer, inner, both 중 하나를 주십시오."));
    settings.ClipOuter = clip == u"outer" || clip == u"both";
    settings.ClipInner = clip == u"inner" || clip == u"both";
    if (parser.isSet(offsetsOption)) {
        const std::optional<std::pair<double, double>> xy = OffsetPair(parser.value(offsetsOption));
        if (!xy)
            return Usage(help, QStringLiteral("--offsets에는 x,y 형식의 수 두 개를 -%1에서 %1까지 주십시오.")
                                   .arg(static_cast<double>(setup::kPrinterOffsetLimit)));
        settings.OffsetLeft = xy->first;
        settings.OffsetTop = xy->second;
        settings.ApplyOffsets = true;
    }

    const QString& designPath = paths[0];
    const QString& outputPath = paths[1];
    // The design is never written over by its own rendering.
    if (platform::isSameFile(designPath, outputPath)) return Usage(help, OutputIsInputText(outputPath));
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
    // A sheet with a label left out is no success.
    if (!result.Ok) return Fail(QStringLiteral("%1: %2").arg(designPath, result.Error));

    const bool png = outputPath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    for (int page = 2; png && page <= preview.PageCount(); ++page)
        if (platform::isSameFile(designPath, tools::PngPageName(outputPath, page)))
            return Usage(help, OutputIsInputText(tools::PngPageName(outputPath, page)));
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
