#pragma once
// A print scheduler of the test's own: cupsd started for the test on a loopback port of its own,
// with its own configuration, spool, cache, state and log folders in a temporary folder, serving
// only the queues the test makes. While it lives, libcups (and so Qt's printer list and the
// program's print jobs) talks to it alone; when it ends, the test's print system has no printer
// again. Its queues never print: one that takes jobs is stopped, so the jobs stay in its spool for
// the test to read. Header only: whoever includes it links print (libcups).
#include "testsupport/waiting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

class TestPrintScheduler {
public:
    struct Job {
        int Id = 0;
        QString Title;
        int SizeKb = 0;
    };

    TestPrintScheduler() {
        if (!root_.isValid()) return;
        port_ = freeLoopbackPort();
        if (port_ == 0) return;
        const QDir root(root_.path());
        for (const char* folder : {"etc/ppd", "spool/tmp", "cache", "state", "log"})
            root.mkpath(QLatin1String(folder));
        const QString r = root_.path();
        if (!write(
                QStringLiteral("etc/cupsd.conf"),
                QStringLiteral("LogLevel warn\nListen 127.0.0.1:%1\nBrowsing No\nBrowseLocalProtocols none\n"
                               "DefaultAuthType None\nDefaultEncryption Never\nWebInterface No\n"
                               "PreserveJobHistory Yes\n<Location />\n  Order allow,deny\n  Allow all\n"
                               "</Location>\n<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                               "    Allow all\n  </Limit>\n</Policy>\n")
                    .arg(port_)) ||
            !write(QStringLiteral("etc/cups-files.conf"),
                   QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                  "CacheDir %1/cache\nStateDir %1/state\nDataDir /usr/share/cups\n"
                                  "ServerBin /usr/lib/cups\nDocumentRoot /usr/share/cups/doc-root\n"
                                  "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                  "PageLog %1/log/page_log\nPrintcap %1/printcap\n%2")
                       .arg(r, geteuid() == 0 ? QStringLiteral("User lp\nGroup lp\nSystemGroup root\n")
                                              : QString())))
            return;
        daemon_.setProgram(QStringLiteral("/usr/sbin/cupsd"));
        daemon_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"),
                              r + QStringLiteral("/etc/cupsd.conf"), QStringLiteral("-s"),
                              r + QStringLiteral("/etc/cups-files.conf")});
        daemon_.setProcessChannelMode(QProcess::ForwardedChannels);
        daemon_.start();
        if (!daemon_.waitForStarted()) return;
        server_ = QStringLiteral("127.0.0.1:%1").arg(port_).toLatin1();
        qputenv("CUPS_SERVER", server_);
        cupsSetServer(server_.constData());
        ready_ = WaitUntil([this] {
                     if (daemon_.state() != QProcess::Running) return true;
                     return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains("is running");
                 }) &&
                 daemon_.state() == QProcess::Running;
    }

    ~TestPrintScheduler() {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(kPatienceMs)) daemon_.kill();
            daemon_.waitForFinished();
        }
        if (!server_.isEmpty()) {
            qputenv("CUPS_SERVER", previousServer_);
            cupsSetServer(nullptr);
        }
    }
    TestPrintScheduler(const TestPrintScheduler&) = delete;
    TestPrintScheduler& operator=(const TestPrintScheduler&) = delete;

    bool Ready() const { return ready_; }
    // What went wrong, for a test that cannot go on.
    QString Log() const {
        QFile log(QDir(root_.path()).filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    // A queue that takes jobs and holds them (stopped), or one that refuses every job.
    bool AddQueue(const QString& name, bool takesJobs) {
        QStringList arguments{QStringLiteral("-p"), name,
                              QStringLiteral("-v"), QStringLiteral("socket://127.0.0.1:9"),
                              QStringLiteral("-m"), QStringLiteral("raw")};
        if (takesJobs) arguments << QStringLiteral("-E");
        if (!runOk(QStringLiteral("lpadmin"), arguments)) return false;
        return !takesJobs || runOk(QStringLiteral("cupsdisable"), {name});
    }
    bool RemoveQueue(const QString& name) {
        return runOk(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }

    // Every job the queue was given, finished ones too.
    std::vector<Job> Jobs(const QString& queue) const {
        std::vector<Job> found;
        cups_job_t* jobs = nullptr;
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < count; ++i)
            found.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].size});
        cupsFreeJobs(count, jobs);
        return found;
    }

private:
    static int freeLoopbackPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(s);
        return port;
    }
    bool write(const QString& name, const QString& text) const {
        QFile file(QDir(root_.path()).filePath(name));
        if (!file.open(QIODevice::WriteOnly)) return false;
        return file.write(text.toUtf8()) >= 0;
    }
    QByteArray run(const QString& program, QStringList arguments) const {
        arguments.prepend(QString::fromLatin1(server_));
        arguments.prepend(QStringLiteral("-h"));
        return RunProgram(program, arguments).out;
    }
    bool runOk(const QString& program, QStringList arguments) const {
        arguments.prepend(QString::fromLatin1(server_));
        arguments.prepend(QStringLiteral("-h"));
        const ProgramRun done = RunProgram(program, arguments);
        return done.finished && done.exitCode == 0;
    }

    QTemporaryDir root_;
    QProcess daemon_;
    int port_ = 0;
    QByteArray server_;
    QByteArray previousServer_ = qgetenv("CUPS_SERVER");
    bool ready_ = false;
};

} // namespace testsupport
