/*
 * Supplies the fixed rules used when a new object is drawn: a size in millimetres for each kind
 * when its tool is clicked without dragging, a line end pulled onto an axis or a 45-degree
 * diagonal, and a test of a data field's name against a suffix taken from the language texts.
 */
#include "designer/designerdrawing.h"

#include "common/langtext.h"

#include <cstdlib>

namespace designer {

TDefaultObjectSize DefaultObjectSize(TObjectType kind) {
    switch (kind) {
    case otLabel:
        return {40, 8};
    case otMemo:
        return {30, 20};
    case otLine:
    case otArrow:
        return {20, 0};
    case otRect:
    case otEllipse:
    case otRoundRect:
        return {20, 20};
    case otData:
        return {30, 4.5L};
    case otBarcode:
        return {30, 20};
    case otZipBarcode:
        return {69.22L, 4.2L};
    case otImage:
        return {50, 50};
    case otWordArt:
        return {50, 40};
    case otFxLabel:
        return {50, 3.5L};
    case otClipArt:
    case otCalClipArt:
    case ot2DBarcode:
        return {30, 20};
    case otGradRect:
        return {50, 30};
    case otTable:
        return {80, 40};
    case otCDDisc:
        return {20, 20};
    case otDF:
    case otAutoCD:
        return {50, 70};
    case otCustomWord:
        return {50, 40};
    case otVLabel:
        return {8, 40};
    case otSheet:
    case otDesigner:
    case otGroupInfo:
    case otNone:
        break;
    }
    // Reached by the kinds that have no drawing tool and by any value the switch does not list, so
    // the size is 0 x 0.
    return {};
}

QPoint SnapLineEnd(QPoint start, QPoint p) {
    const int dx = std::abs(p.x() - start.x());
    const int dy = std::abs(p.y() - start.y());
    const bool right = p.x() >= start.x();
    const bool left = p.x() <= start.x();
    const bool above = p.y() <= start.y();
    const bool below = p.y() >= start.y();
    // The rising diagonal (up right, down left) takes the ties one way, the falling one the other.
    if ((right && above) || (left && below)) {
        if (3 * dy < dx) return {p.x(), start.y()};
        if (dy >= 3 * dx) return {start.x(), p.y()};
    } else {
        if (dx >= 3 * dy) return {p.x(), start.y()};
        if (dy > 3 * dx) return {start.x(), p.y()};
    }
    // The diagonal keeps p's y and moves x by dy toward p. For example, start (0,0) and p (30,-10)
    // give (10,-10).
    return {p.x() > start.x() ? start.x() + dy : start.x() - dy, p.y()};
}

bool DataFieldWantsDoubleSize(const QString& fieldName) {
    const QString suffix = GetLangText(12);
    // Without the isEmpty check, an empty suffix would match every name, because QString::endsWith
    // returns true for an empty string.
    return !suffix.isEmpty() && fieldName.endsWith(suffix);
}

} // namespace designer
