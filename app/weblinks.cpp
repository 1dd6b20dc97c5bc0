/*
 * Turns a text into an http, https or mailto URL, or nothing. Opening an address, the text shown
 * when it did not open, and search addresses all rest on that one check in WebAddress. The shell's
 * addresses come from the current user's settings, and any value that is missing is written back
 * with its default.
 */
#include "app/weblinks.h"

#include "common/datafolders.h"
#include "common/msgtext.h"
#include "platform/launcher.h"
#include "platform/registry.h"

#include <QRegularExpression>
#include <array>

namespace app {

namespace {

bool isWebScheme(const QString& scheme) {
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

bool hasScheme(const QString& address) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(address).hasMatch();
}

} // namespace

std::optional<QUrl> WebAddress(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (!hasScheme(text)) {
        if (!text.contains(u'@') || text.contains(u'/') || text.contains(u'\\')) return std::nullopt;
        // The recursion runs once: the text now has a scheme.
        return WebAddress(QStringLiteral("mailto:") + text);
    }
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || !isWebScheme(url.scheme().toLower())) return std::nullopt;
    // http and https need a host, so "http:page" is refused; a mailto address has none to check.
    if (url.scheme().toLower() != u"mailto" && url.host().isEmpty()) return std::nullopt;
    return url;
}

std::optional<QUrl> WebPageAddress(const QString& address) {
    std::optional<QUrl> url = WebAddress(address);
    if (url && url->scheme().toLower() == u"mailto") return std::nullopt;
    return url;
}

bool OpenWebAddress(const QString& address) {
    const std::optional<QUrl> url = WebAddress(address);
    // The launcher gets the fully encoded form; false covers both a refused text and a launch that
    // failed.
    return url && platform::launcher().openDocument(url->toString(QUrl::FullyEncoded));
}

QString UnopenedAddressText(const QString& address) {
    if (!WebAddress(address))
        return QStringLiteral("열 수 있는 웹 주소가 아닙니다: %1").arg(address.trimmed());
    const QUrl url = *WebAddress(address);
    // A mail address is opened by a mail program, not a browser.
    if (url.scheme().toLower() == u"mailto")
        return QStringLiteral("메일 프로그램을 열 수 없습니다. 메일 프로그램이 설치되어 있는지 확인하시고, "
                              "다음 주소로 직접 메일을 보내 주십시오.\n%1")
            .arg(url.path());
    return QStringLiteral("웹 브라우저를 열 수 없습니다. 웹 브라우저가 설치되어 있는지 확인하시고, "
                          "다음 주소를 직접 열어 주십시오.\n%1")
        .arg(url.toString());
}

bool OpenWebAddressOrSay(QWidget* owner, const QString& address) {
    if (OpenWebAddress(address)) return true;
    ::ShowInfo(owner, UnopenedAddressText(address));
    return false;
}

std::optional<QUrl> SearchAddress(const QString& base, const QString& text) {
    const std::optional<QUrl> url = WebPageAddress(base);
    if (!url) return std::nullopt;
    // The text is appended percent-encoded as UTF-8, so "a b" becomes "a%20b". The joined text is
    // checked again by WebAddress.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed()));
    return WebAddress(url->toString(QUrl::FullyEncoded) + encoded);
}

ShellAddresses DefaultShellAddresses() {
    return {QStringLiteral("https://www.example.com/remote"),
            QStringLiteral("https://www.example.com/remote/agent"), QStringLiteral("https://www.example.com"),
            QStringLiteral("www.example.com"), QStringLiteral("1588-0000")};
}

ShellAddresses ReadShellAddresses() {
    ShellAddresses addresses = DefaultShellAddresses();
    const std::array<std::pair<const char*, QString*>, 5> values{{
        {"RemoteHelpURL", &addresses.RemoteHelpPage},
        {"RemoteAgentURL", &addresses.RemoteAgentPage},
        {"LinkURL", &addresses.LinkAddress},
        {"MakerWebAddress", &addresses.MakerWebAddress},
        {"SupportPhone", &addresses.SupportPhone},
    }};
    platform::Registry registry(platform::Hive::kCurrentUser);
    // When the settings key cannot be opened, the defaults are returned and nothing is written.
    if (!registry.openKey(common::kSettingsKey, true)) return addresses;
    for (const auto& [name, value] : values) {
        const QString key = QString::fromLatin1(name);
        // A stored value wins; a missing one is written with its default, so it can be changed
        // there afterwards.
        if (const std::optional<QString> stored = registry.readString(key))
            *value = *stored;
        else
            registry.writeString(key, *value);
    }
    return addresses;
}

} // namespace app
