#pragma once
// Web pages in the notice and remote-support windows. The web engine is a large library whose
// loading and set-up (an OpenGL context among it) would cost every start of the program, though
// only these windows show a page: it sits in a plug-in beside the program ("liboravix-webpages.so")
// that is loaded the first time a window makes a page view.
#include <QString>
#include <QUrl>
#include <functional>

class QObject;
class QWidget;

namespace app {

// The plug-in's file: beside the program.
QString WebPagesPluginPath();

// Why the plug-in cannot be loaded, as the windows say it: a sentence naming its file, the
// loader's text after it. Empty when it is loaded (the first call loads it).
QString WebPagesMissingText();

// A page view as a child of parent, made by the plug-in; when the plug-in cannot be loaded, a
// plain label with WebPagesMissingText (its loads then report failure).
QWidget* MakeWebPageView(QWidget* parent);
// Whether view is a page view of the plug-in (not the label that stands in for one).
bool IsWebPageView(const QWidget* view);

// Loads an address into the view; a label standing in reports a failed load at once.
void LoadWebPage(QWidget* view, const QUrl& url);
void StopWebPage(QWidget* view);
// done(ok) runs after each load of the view has finished, while context lives.
void OnWebPageLoaded(QWidget* view, QObject* context, std::function<void(bool)> done);

} // namespace app
