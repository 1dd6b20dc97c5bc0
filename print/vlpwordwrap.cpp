#include "print/vlpwordwrap.h"

#include <algorithm>

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

// Where a character next occurs in a text, asked from positions that never go back.
struct NextOf {
    QChar c;
    qsizetype at = -1;
    qsizetype from(const QString& text, qsizetype pos) {
        if (at < pos) {
            at = text.indexOf(c, pos);
            if (at < 0) at = text.size();
        }
        return at;
    }
};

// One paragraph broken into lines, front to back.
class ParagraphWrap {
public:
    ParagraphWrap(const QString& text, const print::TextFit& fitOf, bool breakAtBlanks)
        : text_(text), n_(text.size()), fit_(text, fitOf), breakAtBlanks_(breakAtBlanks) {}

    void appendTo(QStringList& lines) {
        qsizetype pos = 0;
        while (pos < n_) {
            qsizetype f = fit_.from(pos, decidingFit(pos));
            if (f == 0) {
                // Every line takes at least one character, a surrogate pair whole.
                f = (pos + 1 < n_ && text_.at(pos).isHighSurrogate() && text_.at(pos + 1).isLowSurrogate())
                        ? 2
                        : 1;
            } else if (breakAtBlanks_ && pos + f < n_ && !isBlank(text_.at(pos + f))) {
                // Back to the last blank that fits (it stays on the line); a word ending right at
                // the edge stays whole.
                for (qsizetype q = pos + f - 1; q >= pos; --q) {
                    if (isBlank(text_.at(q))) {
                        f = q - pos + 1;
                        break;
                    }
                }
            }
            qsizetype end = pos + f;
            const qsizetype bar = bars_.from(text_, pos);
            if (bar < end) {
                // "|" always ends the line and is consumed.
                end = bar;
                f = bar - pos + 1;
            }
            while (end > pos && isBlank(text_.at(end - 1))) --end;
            lines << QString(text_.constData() + pos, end - pos);
            pos += f;
            while (pos < n_ && isBlank(text_.at(pos))) ++pos;
        }
    }

private:
    // How many characters from pos may fit before the line ends the same way however many more do.
    // Past the first "|" the line ends there; but when breaking at blanks, a blank between pos and
    // the "|" may still end the line before it until the blank after the "|" fits as well.
    qsizetype decidingFit(qsizetype pos) {
        const qsizetype bar = bars_.from(text_, pos);
        if (bar == n_) return n_ - pos;
        if (!breakAtBlanks_ || lineBlanks_.from(text_, pos) > bar) return bar + 1 - pos;
        return barBlanks_.from(text_, bar + 1) - pos;
    }

    const QString& text_;
    const qsizetype n_;
    platform::WindowedFit fit_;
    const bool breakAtBlanks_;
    NextOf bars_{QLatin1Char('|')};
    NextOf lineBlanks_{QLatin1Char(' ')}; // from the start of the line
    NextOf barBlanks_{QLatin1Char(' ')};  // from just after the line's first "|"
};

} // namespace

void print::WrapPrintTextBy(const QString& text, QStringList& lines, const print::TextFit& fitOf,
                            bool breakAtBlanks) {
    ParagraphWrap(text, fitOf, breakAtBlanks).appendTo(lines);
}

void WrapPrintText(const QString& text, QStringList& lines, const platform::GdiFont& font, bool breakAtBlanks,
                   int maxWidth) {
    const print::TextFit fitOf = [&](const QString& piece) {
        return qsizetype{platform::textFitOf(font, piece, maxWidth)};
    };
    print::WrapPrintTextBy(text, lines, fitOf, breakAtBlanks);
}

void WrapPrintLines(const QStringList& source, QStringList& lines, const platform::GdiFont& font,
                    bool breakAtBlanks, int maxWidth) {
    for (const QString& line : source) {
        if (line.isEmpty())
            lines << QString();
        else
            WrapPrintText(line, lines, font, breakAtBlanks, maxWidth);
    }
}

QStringList print::SplitTextLines(const QString& text) {
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // As a string list reads text: no lines for no text, and no empty line after a final break.
    if (normalised.endsWith(QLatin1Char('\n'))) normalised.chop(1);
    if (normalised.isEmpty() && !text.isEmpty()) return QStringList{QString()};
    if (normalised.isEmpty()) return {};
    return normalised.split(QLatin1Char('\n'));
}
