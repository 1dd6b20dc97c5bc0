#pragma once
// Where the buttons of the program's windows are drawn, for the end-to-end scripts: they click a
// button at its drawn centre whatever the style or the font, rather than at a guessed offset. The
// program only appends to the file it is given and reads nothing back.
#include <QObject>
#include <QString>

#include <memory>

class QApplication;

namespace app {

// The environment variable that names the file; without it nothing is written.
inline constexpr char kButtonGeometryVariable[] = "ORAVIX_BUTTON_GEOMETRY";

// While the writer lives, each time a window is shown or resized, appends one line for each of its
// visible buttons, its fields separated by tabs: the window's id, its width x height, the button's
// object name, its text without mnemonic marks, and "x y width height" of the button inside the
// window, all in the window's own pixels (on a screen Qt scales they differ from the screen's).
std::unique_ptr<QObject> WriteButtonGeometry(QApplication& application, const QString& file);
// Such a writer when the environment variable names a file; none otherwise.
std::unique_ptr<QObject> WriteButtonGeometryWhenAsked(QApplication& application);

} // namespace app
