// A Qt plug-in for tests: it says "platform theme" with the key "oravixmarker", and whenever a program
// loads it (its code runs at once, before Qt asks it for anything) it writes "loaded" into the file
// that ORAVIX_MARKER_FILE names. A program that must not load plug-ins from a folder is run with it
// there and QT_QPA_PLATFORMTHEME=oravixmarker.
#include <QObject>
#include <QtPlugin>

#include <cstdio>
#include <cstdlib>

namespace {

struct LoadedMarker {
    LoadedMarker() {
        const char* path = std::getenv("ORAVIX_MARKER_FILE");
        if (!path) return;
        if (FILE* file = std::fopen(path, "a")) {
            std::fputs("loaded\n", file);
            std::fclose(file);
        }
    }
};
const LoadedMarker marker;

} // namespace

class TMarkerTheme : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE "markertheme.json")
};

#include "markertheme.moc"
