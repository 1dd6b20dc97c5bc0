/*
 * Opens a plug-in library by its absolute name with dlopen and looks up one symbol, giving either
 * its address or the loader's dlerror text, and builds the Korean message shown when that fails.
 */
#include "platform/plugin.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace platform {
namespace {

QString LoaderText() {
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace

TPluginSymbol LoadPluginSymbol(const QString& path, const char* symbol) {
    // An absolute name: the loader searches no library path for it.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    void* library = dlopen(name.constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) return {nullptr, LoaderText()};
    // Clearing dlerror here means the text read after a failed dlsym is that call's own, not one
    // left from earlier.
    dlerror();
    void* found = dlsym(library, symbol);
    if (!found) return {nullptr, LoaderText()};
    return {found, QString()};
}

QString PluginMissingText(const QString& component, const QString& path, const QString& error) {
    return QStringLiteral("%1 구성 요소 파일(%2)을 불러올 수 없습니다.\n%3")
        .arg(component, QFileInfo(path).fileName(), error);
}

} // namespace platform
