/*
 * Fixed-width left padding: "42" at width 5 with '0' gives "00042".
 */
#include "objects/textpad.h"

QString PadLeft(const QString& s, int width, QChar ch) {
    if (width <= 0) return {};
    if (s.size() >= width) return s.left(width);
    return QString(width - s.size(), ch) + s;
}
