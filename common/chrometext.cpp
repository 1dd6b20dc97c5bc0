#include "common/chrometext.h"

#include <algorithm>

namespace common {

QString PreCutText(const QString& text, qsizetype maxChars) {
    if (text.size() <= maxChars) return text;
    qsizetype cut = std::max<qsizetype>(maxChars, 1);
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut) + QChar(0x2026);
}

QString FittedText(const QString& text, const QFontMetrics& metrics, int width) {
    // The widest line holds fewer characters than its width in pixels; the cut keeps the shaping cheap.
    const qsizetype room = std::clamp<qsizetype>(width, 16, kChromeTextChars);
    return metrics.elidedText(PreCutText(text, room), Qt::ElideRight, std::max(width, 1));
}

} // namespace common
