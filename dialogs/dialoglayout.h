#pragma once
// Placing the controls of the shape, gradient and table dialogs at fixed positions, as their
// fixed-size frames lay them out, and the window the dialogs open over.
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRect>
#include <QString>

class TVLGraphic;

namespace dialogs {

// A caption whose top-left corner is at (x, y); Heading in bold.
QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y);
QLabel* PlaceHeading(QWidget* parent, const QString& text, int x, int y);
// A millimetre edit from 0 to max with two decimals.
QDoubleSpinBox* PlaceMmSpin(QWidget* parent, QRect geometry, double max, double step);
// Sets the value without running the edit's change handlers (a value that is no number shows 0).
void SetSpinQuietly(QDoubleSpinBox* spin, long double value);

// The window an object's dialog opens over (centred on it): the one holding its design surface;
// null for an object without one.
QWidget* DialogParentOf(const TVLGraphic& object);

template <class Widget> Widget* Placed(Widget* widget, QRect geometry) {
    widget->setGeometry(geometry);
    return widget;
}

} // namespace dialogs
