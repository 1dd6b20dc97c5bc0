#include "setup/urlutil.h"

namespace {

QString withSlash(QString text) {
    if (!text.endsWith(u'/')) text += u'/';
    return text;
}

} // namespace

QString ExtractSiteRoot(const QString& url) {
    for (qsizetype i = 0; i < url.size(); ++i) {
        if (url[i] != u'/') continue;
        if (i > 0 && (url[i - 1] == u'/' || url[i - 1] == u':')) continue;
        return url.left(i + 1);
    }
    return withSlash(url);
}

QString ExtractURLFolder(const QString& url) {
    const qsizetype slash = url.lastIndexOf(u'/');
    return withSlash(slash < 0 ? url : url.left(slash + 1));
}

QString ExtractURLFileName(const QString& url) {
    for (qsizetype i = url.size(); i > 0; --i) {
        const QChar c = url[i - 1];
        if (c == u'&' || c == u'/' || c == u'=' || c == u'\\') return url.mid(i);
    }
    return url;
}

namespace setup {

QString RedirectTarget(const QString& current, const QString& location) {
    const QString lower = location.left(8).toLower();
    if (lower.startsWith(u"http://") || lower.startsWith(u"https://")) return location;
    return ExtractURLFolder(current) + (location.startsWith(u'/') ? location.mid(1) : location);
}

} // namespace setup
