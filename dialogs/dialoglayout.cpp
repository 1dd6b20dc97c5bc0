/*
 * Creates dialog controls at fixed positions, sets a millimetre spin box without firing its
 * handlers, and finds the window that an object's dialog opens over.
 */
#include "dialogs/dialoglayout.h"

#include "objects/graphic.h"
#include "objects/texthost.h"

#include <QSignalBlocker>
#include <cmath>

namespace dialogs {

QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel* PlaceHeading(QWidget* parent, const QString& text, int x, int y) {
    QLabel* label = PlaceLabel(parent, text, x, y);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // The size is fitted again after bolding, because the bold text is wider.
    label->adjustSize();
    return label;
}

QDoubleSpinBox* PlaceMmSpin(QWidget* parent, QRect geometry, double max, double step) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setGeometry(geometry);
    spin->setDecimals(2);
    spin->setRange(0, max);
    spin->setSingleStep(step);
    return spin;
}

void SetSpinQuietly(QDoubleSpinBox* spin, long double value) {
    // The blocker silences valueChanged until the function returns; setValue still clamps the
    // value to the spin box's range.
    const QSignalBlocker block(spin);
    spin->setValue(static_cast<double>(std::isfinite(value) ? value : 0));
}

QWidget* DialogParentOf(const TVLGraphic& object) {
    const auto* host = dynamic_cast<const TVLTextHost*>(object.Designer());
    QWidget* surface = host ? host->Canvas() : nullptr;
    return surface ? surface->window() : nullptr;
}

} // namespace dialogs
