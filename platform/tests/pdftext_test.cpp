// Text drawn through the drawing layer onto a PDF page reads back as the characters drawn, each
// word where the whole line puts it, in the faces the project installs.
#include "platform/gdicanvas.h"
#include "platform/gdiobjects.h"
#include "testsupport/waiting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Resolution shared by the PDF writer, canvas and fonts; 254 dots per inch is ten dots a
// millimetre, and advances are turned into points at 72 per inch.
constexpr int kDpi = 254;

struct Word {
    QString text;
    // In PDF points, as pdftotext -bbox reports xMin.
    qreal left = 0; // points
};

// pdftotext's reading of the page: its lines, or with bbox its words with their left edges.
QString ReadPdf(const QString& pdf, bool bbox) {
    QStringList arguments{pdf, QStringLiteral("-")};
    // Options go before the file names, so -bbox is put in front.
    if (bbox) arguments.prepend(QStringLiteral("-bbox"));
    const testsupport::ProgramRun reader = testsupport::RunProgram(QStringLiteral("pdftotext"), arguments);
    EXPECT_TRUE(reader.finished) << "pdftotext did not finish";
    EXPECT_EQ(reader.exitCode, 0) << reader.err.toStdString();
    // '-' as output file makes pdftotext write to standard output.
    return QString::fromUtf8(reader.out);
}

std::vector<Word> WordsOf(const QString& bboxHtml) {
    // Captures each word's xMin and its text; the other box coordinates are skipped.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<Word> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(bboxHtml))
        words.push_back({m.captured(2), m.captured(1).toDouble()});
    return words;
}

} // namespace

TEST(PdfText, ReadsBackAsDrawnWithEveryWordInPlace) {
    const struct {
        const char* face;
        std::uint8_t style;
        QString text;
    } cases[] = {
        {"NanumGothic", 0, QStringLiteral("라벨 디자인 Label 123")},
        {"NanumMyeongjo", fsBold, QStringLiteral("굵은 글씨 Bold")},
        {"NanumGothic", fsUnderline | fsStrikeOut, QStringLiteral("밑줄 그은 글 line")},
        {"Liberation Sans", 0, QStringLiteral("Label 123 라벨")},
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
    // Each font is kept so its metrics can be measured after the page is closed.
    std::vector<GdiFont> fonts;
    {
        // The writer and painter end with this block, which finishes the PDF before pdftotext
        // reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(kDpi);
        QPainter painter(&writer);
        GdiCanvas canvas(painter, kDpi);
        int top = 100;
        for (const auto& c : cases) {
            GdiFont font;
            font.name = QString::fromUtf8(c.face);
            font.pixelsPerInch = kDpi;
            font.setSize(14);
            font.style = c.style;
            canvas.setFont(font);
            canvas.textOut(100, top, c.text);
            fonts.push_back(font);
            // Each case goes on its own line, 100 device pixels (10 mm) below the last.
            top += 100;
        }
    }

    QStringList lines = ReadPdf(pdf, false).split(u'\n', Qt::SkipEmptyParts);
    // pdftotext ends the page with a form feed, which the split leaves as a line of its own.
    lines.removeAll(QStringLiteral("\f"));
    ASSERT_EQ(lines.size(), std::size(cases)) << lines.join(u'|').toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines.at(static_cast<qsizetype>(i)), cases[i].text) << cases[i].face;

    // Each word starts where the advance of the text before it ends (the page's points).
    const std::vector<Word> words = WordsOf(ReadPdf(pdf, true));
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QFontMetricsF metrics(keptQFontOf(fonts[i]));
        const QStringList expected = cases[i].text.split(u' ');
        ASSERT_GE(words.size(), next + expected.size());
        // Positions are compared to the line's first word, so the left margin cancels out.
        const qreal first = words[next].left;
        qsizetype start = 0;
        for (const QString& text : expected) {
            EXPECT_EQ(words[next].text, text);
            // Advance of all text before this word, in device pixels, turned into points: an
            // advance of 254 pixels at 254 dpi is 72 points.
            const qreal advance = metrics.horizontalAdvance(cases[i].text.left(start)) * 72 / kDpi;
            EXPECT_NEAR(words[next].left - first, advance, 0.3) << cases[i].face << " " << text.toStdString();
            // One more for the single space that split removed.
            start += text.size() + 1;
            ++next;
        }
    }
}
