#pragma once
// Texts and measures for the tests of the line breaks that measure through a window (the canvas's
// word break and the text boxes' word wrap).
#include "platform/gdiobjects.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>

namespace testsupport {

inline platform::GdiFont fontOf(const char* face) {
    platform::GdiFont f;
    f.name = QString::fromUtf8(face);
    f.height = -12;
    return f;
}

inline QString repeated(const QString& unit, qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) text += unit;
    text.truncate(length);
    return text;
}

// Words of 1 to 40 characters, Latin, Hangul and characters outside the basic plane, each followed
// by one of joints, all picked from seed: lines end inside windows, at their edges and past them.
inline QString mixedText(int length, const QStringList& joints, unsigned seed) {
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("W"), QString::fromUtf8("한"),
                              QString::fromUcs4(U"\U0001F600"), QStringLiteral("i")};
    QString text;
    const auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    while (text.size() < length) {
        const unsigned word = 1 + next(40);
        for (unsigned i = 0; i < word; ++i) text += pieces[next(5)];
        text += joints[next(static_cast<unsigned>(joints.size()))];
    }
    return text;
}

// Lines joined, so that a difference reads as text.
inline std::string joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n')).toStdString();
}

// A measure of monospaced cells that counts the characters handed to it: the fit of a font measures
// the whole piece before it looks for the count that fits.
struct CountingFit {
    qsizetype cells;
    qsizetype measured = 0;
    qsizetype calls = 0;
    platform::TextFit fit() {
        return [this](const QString& piece) {
            ++calls;
            measured += piece.size();
            return std::min(piece.size(), cells);
        };
    }
};

} // namespace testsupport
