// make_peer_twin DIR: writes the same sheet for Oravix and for gLabels, to measure one against the
// other (bench/peer_print.py, bench/peer_startup.py): DIR/peer.dgo, DIR/peer.glabels and the
// picture both print, DIR/peer-logo.png. An A4 sheet of 3 x 10 address labels of 70 x 29.7 mm with
// rounded corners; every label holds a filled frame, the logo and three lines of text (a bold
// name, two address lines), all on the common layer, as gLabels prints one design on every label.
#include "bench/benchlogo.h"
#include "bench/benchshape.h"
#include "objects/image.h"
#include "objects/textlabel.h"
#include "testsupport/renderdesignfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Writes one A4 sheet of address labels in two formats, this program's .dgo design and a second
// program's XML document, so both print the same thing. Both writers read the same constants and
// text table, so a size or position changed here changes both files together. main makes the
// directory, then writes the logo PNG, the design (which embeds the same PNG bytes) and the XML
// (which points to the PNG by file name), stopping at the first write that fails.
constexpr int kAcross = 3;
constexpr int kDown = 10;
constexpr long double kLabelWidth = 70.0L;  // 210 / 3
constexpr long double kLabelHeight = 29.7L; // 297 / 10
constexpr long double kRound = 2.5L;
constexpr int kLogoPixels = 256;
// The same frame fill is given twice: as a colour value for the design and as an RGBA hex string
// for the XML. Changing one without the other makes the two sheets differ.
constexpr platform::TColor kFrameColor = 0xE0F0FF; // 0x00BBGGRR: a pale orange
const char* const kFrameRgba = "0xfff0e0ff";

struct TwinText {
    const char* text;
    long double left, top, width, height; // mm from the label's corner
    int points;
    bool bold;
};

// The lines stack at tops 3, 11 and 17.5 mm; the last one ends at 23.5 mm, inside the 29.7 mm
// label. Each line runs from 26 to 68 mm, so it stays clear of the logo, which ends at 23 mm.
const TwinText kTexts[] = {
    {"Oravix Label Co.", 26, 3, 42, 7, 12, true},
    {"12 Harbour Road", 26, 11, 42, 6, 10, false},
    {"Springfield 4021", 26, 17.5L, 42, 6, 10, false},
};
// The frame is {left, top, width, height} and leaves 1 mm on every side: 1 + 68 = 69 of 70 mm and
// 1 + 27.7 = 28.7 of 29.7 mm. The logo top of 4.85 is (29.7 - 20) / 2, so the logo sits centred
// vertically.
constexpr long double kFrame[] = {1, 1, 68, 27.7L};
constexpr long double kLogo[] = {3, 4.85L, 20, 20};

TVLSheetInfo Sheet() {
    TVLSheetInfo s;
    s.LabelName = QStringLiteral("PEER-3x10");
    s.LabelDescription = QStringLiteral("A4 3 x 10 address labels");
    s.LabelRows = kAcross;
    s.LabelCols = kDown;
    // With no margins and no gaps, 3 x 70 mm and 10 x 29.7 mm fill the page exactly. This matches
    // the XML layout, which starts at 0 mm and steps by exactly one label.
    s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 0;
    s.DistRows = s.DistCols = 0;
    s.RoundWidth = s.RoundHeight = kRound;
    return s;
}

bool WriteOravix(const QString& path, const QByteArray& logoPng) {
    // Every object goes into one entry numbered 0; there are no per-label designs.
    testsupport::TRenderDesignLabel common{0, {}};
    common.Objects.push_back(BenchShape(otRect, kFrameColor, kFrame[0], kFrame[1], kFrame[2], kFrame[3]));
    auto logo = std::make_unique<TVLImage>(nullptr);
    logo->SetPicture(*TVLPicture::FromData(logoPng));
    logo->SetObjectBounds(kLogo[0], kLogo[1], kLogo[2], kLogo[3]);
    common.Objects.push_back(std::move(logo));
    for (const TwinText& t : kTexts) {
        auto text = std::make_unique<TVLLabel>(nullptr);
        text->Caption = QString::fromUtf8(t.text);
        // Starting from the text's own font keeps every field except name, size and style at its
        // default.
        platform::GdiFont font = text->Font();
        font.name = QStringLiteral("Liberation Sans");
        font.setSize(t.points);
        font.style = t.bold ? platform::fsBold : 0;
        text->SetFont(font);
        text->SetObjectBounds(t.left, t.top, t.width, t.height);
        common.Objects.push_back(std::move(text));
    }
    // This runs after the loop, so the tag also reaches the frame and the logo added above.
    for (auto& object : common.Objects) object->LayerTag = 1;
    std::vector<testsupport::TRenderDesignLabel> labels;
    labels.push_back(std::move(common));
    return testsupport::WriteRenderDesign(path, Sheet(), labels);
}

// Always two decimals: 29.7 becomes "29.70mm" and 2.5 becomes "2.50mm".
QString Mm(long double v) {
    return QString::number(static_cast<double>(v), 'f', 2) + QStringLiteral("mm");
}

QString Position(long double l, long double t, long double w, long double h) {
    return QStringLiteral(
               "x=\"%1\" y=\"%2\" w=\"%3\" h=\"%4\" a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" a5=\"0\"")
        .arg(Mm(l), Mm(t), Mm(w), Mm(h));
}

QByteArray GlabelsXml() {
    QString xml;
    xml += QStringLiteral(
        "<?xml version=\"1.0\"?>\n<Glabels-document xmlns=\"http://glabels.org/xmlns/3.0/\">\n");
    // The first arg fills %1 to %3, and %1 appears twice, so dx equals the width. The next two
    // args fill %4 and %5.
    xml += QStringLiteral("  <Template brand=\"Oravix\" part=\"PEER-3x10\" size=\"A4\" "
                          "description=\"A4 3 x 10 address labels\">\n"
                          "    <Meta category=\"label\"/>\n"
                          "    <Label-rectangle id=\"0\" width=\"%1\" height=\"%2\" round=\"%3\" "
                          "x_waste=\"0mm\" y_waste=\"0mm\">\n"
                          "      <Markup-margin size=\"1mm\"/>\n"
                          "      <Layout nx=\"%4\" ny=\"%5\" x0=\"0mm\" y0=\"0mm\" dx=\"%1\" dy=\"%2\"/>\n"
                          "    </Label-rectangle>\n  </Template>\n")
               .arg(Mm(kLabelWidth), Mm(kLabelHeight), Mm(kRound))
               .arg(kAcross)
               .arg(kDown);
    xml += QStringLiteral("  <Objects id=\"0\" rotate=\"False\">\n");
    xml += QStringLiteral(
               "    <Object-box %1 line_width=\"0.25mm\" line_color=\"0x000000ff\" fill_color=\"%2\"/>\n")
               .arg(Position(kFrame[0], kFrame[1], kFrame[2], kFrame[3]), QLatin1String(kFrameRgba));
    xml += QStringLiteral("    <Object-image %1 src=\"peer-logo.png\"/>\n")
               .arg(Position(kLogo[0], kLogo[1], kLogo[2], kLogo[3]));
    // The caption is escaped so characters such as & or < cannot break the XML.
    for (const TwinText& t : kTexts)
        xml +=
            QStringLiteral("    <Object-text %1 justify=\"Left\" valign=\"Top\" auto_shrink=\"False\">\n"
                           "      <Span font_family=\"Liberation Sans\" font_size=\"%2\" font_weight=\"%3\" "
                           "font_italic=\"False\" color=\"0x000000ff\" line_spacing=\"1\">%4</Span>\n"
                           "    </Object-text>\n")
                .arg(Position(t.left, t.top, t.width, t.height))
                .arg(t.points)
                .arg(t.bold ? QStringLiteral("Bold") : QStringLiteral("Regular"),
                     QString::fromUtf8(t.text).toHtmlEscaped());
    xml += QStringLiteral("  </Objects>\n  <Data/>\n</Glabels-document>\n");
    return xml.toUtf8();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // This is true only when the open, the complete write and the flush all succeed.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_peer_twin DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QByteArray logo = BenchLogoPng(kLogoPixels);
    // The || chain stops at the first failure, and files written before it stay on disk.
    // mkpath(".") creates DIR itself along with any missing parents.
    if (!dir.mkpath(QStringLiteral(".")) || !WriteFile(dir.filePath(QStringLiteral("peer-logo.png")), logo) ||
        !WriteOravix(dir.filePath(QStringLiteral("peer.dgo")), logo) ||
        !WriteFile(dir.filePath(QStringLiteral("peer.glabels")), GlabelsXml())) {
        std::fprintf(stderr, "make_peer_twin: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
