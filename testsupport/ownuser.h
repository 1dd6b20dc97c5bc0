#pragma once
// The user a test program runs as: a home, configuration, data, cache, state and runtime folder of
// its own, made for the run and removed after it, and a print system with no printer (the CUPS
// server is a socket nobody serves), so no test reads or writes the machine's user's folders or
// settings, nor prints on their printers. Without a display of the caller's choosing (offscreen),
// no display of the machine nor its desktop's message bus is named either. A program the test
// starts (a child task, the designer) inherits this user; a test program started by another keeps
// the user it was given.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>

namespace testsupport {

inline constexpr char kOwnUserVariable[] = "ORAVIX_TEST_USER_DIR";

class OwnUser {
public:
    OwnUser() {
        if (!qEnvironmentVariableIsEmpty(kOwnUserVariable)) return;
        dir_.emplace();
        if (!dir_->isValid()) qFatal("no folder for the test's own user");
        const QDir root(dir_->path());
        const auto folder = [&root](const char* name) {
            root.mkpath(QLatin1String(name));
            return QFile::encodeName(root.filePath(QLatin1String(name)));
        };
        qputenv("HOME", folder("home"));
        qputenv("XDG_CONFIG_HOME", folder("config"));
        qputenv("XDG_DATA_HOME", folder("data"));
        qputenv("XDG_CACHE_HOME", folder("cache"));
        qputenv("XDG_STATE_HOME", folder("state"));
        const QByteArray runtime = folder("runtime");
        QFile::setPermissions(QFile::decodeName(runtime),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
        // libcups reads its server from here; lpoptions of the own home name no default.
        qputenv("CUPS_SERVER", QFile::encodeName(root.filePath(QStringLiteral("no-cups.sock"))));
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
            qunsetenv("DISPLAY");
            qunsetenv("WAYLAND_DISPLAY");
            // The desktop's message bus is the user's too (it opens their browser, their portals).
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        qputenv(kOwnUserVariable, QFile::encodeName(dir_->path()));
    }
    ~OwnUser() {
        if (dir_) qunsetenv(kOwnUserVariable);
    }
    OwnUser(const OwnUser&) = delete;
    OwnUser& operator=(const OwnUser&) = delete;

private:
    std::optional<QTemporaryDir> dir_;
};

} // namespace testsupport
