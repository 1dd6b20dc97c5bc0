#pragma once
// A sheet catalogue of one paper type "A4" that lists many codes ("C1" .. "C<n>") with no section of
// their own: the input on which reading a catalogue once grew with the square of its codes. Shared
// by the catalogue tests, the fuzz target's slow inputs and the readers benchmark.
#include <QByteArray>

namespace testsupport {

inline constexpr int kWideCatalogueCodes = 20000;

// The section of the paper type alone.
inline QByteArray WidePaperType(const QByteArray& name, int codes) {
    QByteArray text = "[" + name + "]\r\nCnt=" + QByteArray::number(codes) + "\r\n";
    for (int i = 1; i <= codes; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += n + "=C" + n + "\r\n";
    }
    return text;
}

inline QByteArray WideCatalogue(int codes = kWideCatalogueCodes) {
    return "[SHEET]\r\nCnt=1\r\n1=A4\r\n\r\n" + WidePaperType("A4", codes);
}

} // namespace testsupport
