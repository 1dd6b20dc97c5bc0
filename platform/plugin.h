#pragma once
// Plug-ins beside the program: libraries only a few windows need, opened the first time one of them
// does and never unloaded.
#include <QString>

namespace platform {

struct TPluginSymbol {
    void* Symbol = nullptr;
    QString Error; // the loader's own text when there is no symbol
};

// The symbol of the library file at path. The file is opened under exactly that name (no prefix,
// suffix or folder tried beside it), so the loader's text names the file asked for.
TPluginSymbol LoadPluginSymbol(const QString& path, const char* symbol);

// What a window says when a plug-in cannot be loaded: a sentence naming the component and its file,
// the loader's text on the next line.
QString PluginMissingText(const QString& component, const QString& path, const QString& error);

} // namespace platform
