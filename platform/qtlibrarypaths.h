#pragma once
// Where Qt looks for its plug-ins and its qt.conf. By itself Qt reads a qt.conf beside the program
// and searches the program's folder for plug-ins; the updater runs from the data folder, into which
// server files are installed, and the designer's folder takes program updates. Both programs call
// ConfineQtLibraryPaths first thing in main, before the application object exists (Qt loads the
// platform and theme plug-ins while that object is made), and embed a qt.conf of Qt's own install
// paths (oravix_embed_qt_paths in CMake), which Qt prefers to one beside the program.
#include <QString>
#include <QStringList>

namespace platform {

// Qt's plug-in folders without the program's own folder (nor any folder inside it).
void ConfineQtLibraryPaths();

// The folder of the running program as Qt names it (canonical, without a trailing '/').
QString RunningProgramFolder();

} // namespace platform
