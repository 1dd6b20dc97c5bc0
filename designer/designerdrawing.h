#pragma once
// Rules of drawing a new object with the mouse: the default size of a kind when the tool is
// clicked without dragging, the snapping of a line's end while Shift is held, and the data-field
// names that make a data object twice as large.
#include "objects/objecttype.h"

#include <QPoint>
#include <QString>

namespace designer {

struct TDefaultObjectSize {
    long double Width = 0; // mm
    long double Height = 0;
};
// The size of a kind drawn by a click; 0 x 0 for kinds without a tool.
TDefaultObjectSize DefaultObjectSize(TObjectType kind);

// The end point of a line from start to p snapped to horizontal, vertical or 45 degrees.
QPoint SnapLineEnd(QPoint start, QPoint p);

// A data object drawn at its default width doubles its size when its field name ends in "주소"
// (compared as characters).
bool DataFieldWantsDoubleSize(const QString& fieldName);

} // namespace designer
