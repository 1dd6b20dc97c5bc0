// The web-pages plug-in (see webpages.h): the one function the program looks up in it.
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* oravix_make_web_page_view(QWidget* parent) {
    auto* view = new QWebEngineView(parent);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    return view;
}
