/*
 * Checks the URL helpers against a table of addresses and their expected results, with each
 * failure message naming the helper and the address. A second test resolves redirect locations
 * against a current address that carries a port and a path. It checks root-relative,
 * folder-relative, scheme-relative and absolute http or https locations. Any other scheme gives no
 * target and reports its scheme, lowercased, through the out-parameter.
 */
#include "setup/urlutil.h"

#include <gtest/gtest.h>

namespace {

// One row: the helper to call, the address it gets, and the exact string expected back.
struct UrlCase {
    QString (*function)(const QString&);
    // Only labels the failure message.
    const char* name;
    const char* address;
    const char* expected;
};

TEST(UrlHelpers, Table) {
    const UrlCase cases[] = {
        {ExtractSiteRoot, "root", "http://host/path/a.zip", "http://host/"},
        {ExtractSiteRoot, "root", "https://host:8080/a/b/c", "https://host:8080/"},
        {ExtractSiteRoot, "root", "http://host", "http://host/"},
        {ExtractSiteRoot, "root", "http://host/", "http://host/"},
        {ExtractSiteRoot, "root", "host/x/y", "host/"},
        {ExtractSiteRoot, "root", "", "/"},
        {ExtractURLFolder, "folder", "http://h/p/a.zip", "http://h/p/"},
        {ExtractURLFolder, "folder", "http://h/p/", "http://h/p/"},
        {ExtractURLFolder, "folder", "a.zip", "a.zip/"},
        {ExtractURLFileName, "file", "http://h/get?file=a.zip", "a.zip"},
        {ExtractURLFileName, "file", "http://h/p/", ""},
        {ExtractURLFileName, "file", "http://h/a&b=c.zip", "c.zip"},
        {ExtractURLFileName, "file", "http://h/x&y.zip", "y.zip"},
        {ExtractURLFileName, "file", "http://h/x\\y.zip", "y.zip"},
        {ExtractURLFileName, "file", "plain.zip", "plain.zip"},
    };
    for (const UrlCase& c : cases)
        EXPECT_EQ(c.function(QString::fromUtf8(c.address)), QString::fromUtf8(c.expected))
            << c.name << " of " << c.address;
}

TEST(UrlHelpers, RedirectTargets) {
    // The port and the folder "F" let the root-relative and folder-relative rows show which parts
    // of this address are kept.
    const QString current = QStringLiteral("http://h:8080/F/a.zip");
    const std::pair<const char*, const char*> cases[] = {
        {"/x/a.zip", "http://h:8080/x/a.zip"}, // below the server's root, its port kept
        {"x/a.zip", "http://h:8080/F/x/a.zip"},
        {"//o/b.zip", "http://o/b.zip"},
        {"http://o/b.zip", "http://o/b.zip"},
        {"HTTPS://o/b.zip", "HTTPS://o/b.zip"}, // the secure scheme is an absolute address too
    };
    for (const auto& [location, expected] : cases)
        EXPECT_EQ(setup::RedirectTarget(current, QString::fromUtf8(location)), QString::fromUtf8(expected))
            << location;
    // A '/' in the query is no folder.
    EXPECT_EQ(setup::RedirectTarget(QStringLiteral("http://h/get?f=a/b.zip"), QStringLiteral("c.zip")),
              QStringLiteral("http://h/c.zip"));
    // Any other scheme leads nowhere, and is named.
    for (const char* location : {"ftp://o/b.zip", "FILE:///etc/passwd", "gopher://o/", "data:,x"}) {
        QString refused;
        EXPECT_EQ(setup::RedirectTarget(current, QString::fromUtf8(location), &refused), std::nullopt)
            << location;
        EXPECT_EQ(refused, QString::fromUtf8(location).section(u':', 0, 0).toLower()) << location;
    }
}

} // namespace
