#pragma once
// Whether a window holds its whole layout: a control that reaches past the client area cannot be
// clicked where it is drawn.
#include <QWidget>
#include <string>
#include <vector>

namespace testsupport {

// The visible controls of the window, shown, that reach past its client area, by class and place.
inline std::vector<std::string> ControlsOutside(QWidget& window) {
    window.show();
    std::vector<std::string> outside;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&window) || child->isWindow()) continue;
        const QRect at(child->mapTo(&window, QPoint(0, 0)), child->size());
        if (!window.rect().contains(at))
            outside.push_back(std::string(child->metaObject()->className()) + " at " +
                              std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
                              std::to_string(at.width()) + "x" + std::to_string(at.height()) + " in " +
                              std::to_string(window.width()) + "x" + std::to_string(window.height()));
    }
    window.hide();
    return outside;
}

} // namespace testsupport
