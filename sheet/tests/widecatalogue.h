#pragma once
// A sheet catalogue of one paper type "A4" that lists many codes ("C1" .. "C<n>") with no section of
// their own: the input on which reading a catalogue once grew with the square of its codes. Shared
// by the catalogue tests, the fuzz target's slow inputs and the readers benchmark.
#include <QByteArray>

namespace sheettest {

inline constexpr int kWideCatalogueCodes = 20000;

inline QByteArray WideCatalogue(int codes = kWideCatalogueCodes) {
    QByteArray text = "[SHEET]\r\nCnt=1\r\n1=A4\r\n\r\n[A4]\r\nCnt=" + QByteArray::number(codes) + "\r\n";
    for (int i = 1; i <= codes; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += n + "=C" + n + "\r\n";
    }
    return text;
}

} // namespace sheettest
