/*
 * String rules for web addresses: cutting an address into its site root, its folder or its last
 * name, and turning a redirect's Location into the next address to fetch. Only the schemes http
 * and https are followed, and any other scheme is reported to the caller.
 */
#include "setup/urlutil.h"

#include <QRegularExpression>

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

// Going from the end, "get.cgi?id=f.zip" gives "f.zip"; an address with none of the four
// characters comes back whole.
QString ExtractURLFileName(const QString& url) {
    for (qsizetype i = url.size(); i > 0; --i) {
        const QChar c = url[i - 1];
        if (c == u'&' || c == u'/' || c == u'=' || c == u'\\') return url.mid(i);
    }
    return url;
}

namespace setup {

std::optional<QString> RedirectTarget(const QString& current, const QString& location,
                                      QString* refusedScheme) {
    // A scheme is a letter, then letters, digits, '+', '-' or '.', then ':' (RFC 3986).
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    if (const QRegularExpressionMatch match = scheme.match(location); match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        if (name == u"http" || name == u"https") return location;
        if (refusedScheme) *refusedScheme = name;
        return std::nullopt;
    }
    if (location.startsWith(QLatin1String("//"))) return current.section(u':', 0, 0) + u':' + location;
    if (location.startsWith(u'/')) return ExtractSiteRoot(current) + location.mid(1);
    // The folder of the address without its query: a '/' in "?file=a/b" is no folder.
    const qsizetype query = current.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return ExtractURLFolder(query < 0 ? current : current.left(query)) + location;
}

} // namespace setup
