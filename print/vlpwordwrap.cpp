#include "print/vlpwordwrap.h"

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

void chopTrailingBlanks(QString& s) {
    qsizetype n = s.size();
    while (n > 0 && isBlank(s.at(n - 1))) --n;
    s.truncate(n);
}

} // namespace

void WrapPrintText(const QString& text, QStringList& lines, const platform::GdiFont& font, bool breakAtBlanks,
                   int maxWidth) {
    QString rest = text;
    while (!rest.isEmpty()) {
        qsizetype f = platform::textFitOf(font, rest, maxWidth);
        if (f == 0) {
            // Every line takes at least one character, a surrogate pair whole.
            f = (rest.size() > 1 && rest.at(0).isHighSurrogate() && rest.at(1).isLowSurrogate()) ? 2 : 1;
        } else if (breakAtBlanks && f < rest.size() && !isBlank(rest.at(f))) {
            // Back to the last blank that fits; a word ending right at the edge stays on the line.
            for (qsizetype q = f - 1; q >= 0; --q) {
                if (isBlank(rest.at(q))) {
                    f = q + 1;
                    break;
                }
            }
        }
        QString piece = rest.left(f);
        const qsizetype bar = piece.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            // "|" always ends the line and is consumed.
            piece.truncate(bar);
            f = bar + 1;
        }
        chopTrailingBlanks(piece);
        lines << piece;
        qsizetype next = f;
        while (next < rest.size() && isBlank(rest.at(next))) ++next;
        rest = rest.mid(next);
    }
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

QStringList SplitTextLines(const QString& text) {
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // As a string list reads text: no lines for no text, and no empty line after a final break.
    if (normalised.endsWith(QLatin1Char('\n'))) normalised.chop(1);
    if (normalised.isEmpty() && !text.isEmpty()) return QStringList{QString()};
    if (normalised.isEmpty()) return {};
    return normalised.split(QLatin1Char('\n'));
}
