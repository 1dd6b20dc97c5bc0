#include "app/webpages.h"

#include "common/updatenames.h"
#include "platform/folders.h"
#include "platform/plugin.h"

#include <QCoreApplication>
#include <QLabel>
#include <QOpenGLContext>
#include <QWidget>
#include <unistd.h>

// Qt's context that the web engine's contexts share (exported by Qt Gui; it makes one at start only
// when asked to before the application exists, which would cost every start).
QOpenGLContext* qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

using MakeView = QWidget* (*)(QWidget* parent);
constexpr char kMakeViewSymbol[] = "oravix_make_web_page_view";

// What the page area shows when the plug-in is missing; it reports every load as failed.
class MissingPageView : public QLabel {
    Q_OBJECT
public:
    MissingPageView(QWidget* parent, const QString& text) : QLabel(parent) {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setText(text);
    }
signals:
    void loadFinished(bool ok);
};

class LoadRelay : public QObject {
    Q_OBJECT
public:
    LoadRelay(QObject* context, std::function<void(bool)> done) : QObject(context), done_(std::move(done)) {}
public slots:
    void finished(bool ok) { done_(ok); }

private:
    std::function<void(bool)> done_;
};

// The set-up the web engine wants before its first page: no sandbox for root (it cannot start
// one), and a context its contexts can share.
void PrepareWebEngine() {
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qt_gl_global_share_context() != nullptr) return;
    // As Qt does for a program that asks at start: the context is kept even where it cannot be
    // made (the offscreen platform), and the engine then draws its pages without it.
    auto* shared = new QOpenGLContext(QCoreApplication::instance());
    shared->create();
    qt_gl_set_global_share_context(shared);
}

struct WebPagesPlugin {
    MakeView Make = nullptr;
    QString Error; // why there is none, as the windows say it
};

const WebPagesPlugin& LoadedPlugin() {
    static const WebPagesPlugin plugin = []() -> WebPagesPlugin {
        PrepareWebEngine();
        const QString path = app::WebPagesPluginPath();
        const platform::TPluginSymbol found = platform::LoadPluginSymbol(path, kMakeViewSymbol);
        if (!found.Symbol) {
            qWarning("web pages: %s", qPrintable(found.Error));
            return {nullptr, platform::PluginMissingText(QStringLiteral("웹 페이지"), path, found.Error)};
        }
        return {reinterpret_cast<MakeView>(found.Symbol), QString()};
    }();
    return plugin;
}

} // namespace

namespace app {

QString WebPagesPluginPath() {
    return platform::joinPath({platform::executableFolder(), common::kWebPagesPluginName});
}

QString WebPagesMissingText() {
    return LoadedPlugin().Error;
}

QWidget* MakeWebPageView(QWidget* parent) {
    const WebPagesPlugin& plugin = LoadedPlugin();
    if (plugin.Make)
        if (QWidget* view = plugin.Make(parent)) return view;
    return new MissingPageView(parent, plugin.Error);
}

bool IsWebPageView(const QWidget* view) {
    return view != nullptr && view->inherits("QWebEngineView");
}

void LoadWebPage(QWidget* view, const QUrl& url) {
    if (IsWebPageView(view))
        view->setProperty("url", url);
    else
        QMetaObject::invokeMethod(view, "loadFinished", Qt::QueuedConnection, Q_ARG(bool, false));
}

void StopWebPage(QWidget* view) {
    if (IsWebPageView(view)) QMetaObject::invokeMethod(view, "stop");
}

void OnWebPageLoaded(QWidget* view, QObject* context, std::function<void(bool)> done) {
    QObject::connect(view, SIGNAL(loadFinished(bool)), new LoadRelay(context, std::move(done)),
                     SLOT(finished(bool)));
}

} // namespace app

#include "webpages.moc"
