/*
 * Runs registered test functions in a new process of the test program, selected by a command-line
 * option, and lets such a child cap its own file size and memory. Tasks go into a shared map,
 * usually during static initialisation through the header's macro. main() asks
 * IsChildTaskCommandLine and, if so, RunChildTaskOfCommandLine looks up argv[2] and passes it the
 * remaining arguments. The parent side, RunChildTask, starts the program with the option, name and
 * arguments, waits, and gathers the merged output.
 */
#include "testsupport/childtask.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <sys/resource.h>

namespace testsupport {
namespace {

constexpr char kChildTaskOption[] = "--child-task";

// A function-local static is built on first use, so registrations from other files' static
// initialisers find the map ready whatever the initialisation order.
std::map<std::string, ChildTask>& Tasks() {
    static std::map<std::string, ChildTask> tasks;
    return tasks;
}

} // namespace

bool RegisterChildTask(const char* name, ChildTask task) {
    // Registering a name again replaces the earlier task.
    Tasks()[name] = task;
    return true;
}

ChildRun RunChildTask(const char* name, const QStringList& args, const QString& program) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program,
                QStringList{QString::fromLatin1(kChildTaskOption), QString::fromLatin1(name)} + args);
    ChildRun run;
    // On timeout the child is killed and reaped; Finished stays false and ExitCode -1.
    if (!child.waitForFinished(5 * 60 * 1000)) {
        child.kill();
        child.waitForFinished();
        run.Output = QString::fromLocal8Bit(child.readAll());
        return run;
    }
    run.Finished = child.exitStatus() == QProcess::NormalExit;
    run.ExitCode = child.exitCode();
    run.Output = QString::fromLocal8Bit(child.readAll());
    return run;
}

bool IsChildTaskCommandLine(int argc, char** argv) {
    return argc >= 3 && std::strcmp(argv[1], kChildTaskOption) == 0;
}

int RunChildTaskOfCommandLine(int argc, char** argv) {
    const auto task = Tasks().find(argv[2]);
    if (task == Tasks().end()) {
        std::fprintf(stderr, "no child task %s\n", argv[2]);
        return 125;
    }
    QStringList args;
    for (int i = 3; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return task->second(args);
}

bool LimitFileSize(long long bytes) {
    // Ignoring SIGXFSZ makes a write past the limit return an error instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit value{};
    if (getrlimit(RLIMIT_FSIZE, &value) != 0) return false;
    // Only the soft limit changes; the hard limit stays as read.
    value.rlim_cur = static_cast<rlim_t>(bytes);
    return setrlimit(RLIMIT_FSIZE, &value) == 0;
}

bool LimitAddressSpaceAbove(long long bytes) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    long long usedKb = -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) usedKb = line.mid(7).trimmed().split(' ').front().toLongLong();
    if (usedKb <= 0) return false;
    // The limit is current use plus bytes: 123456 kB used and 1048576 allowed gives 126418944 +
    // 1048576 = 127467520 bytes.
    const rlimit limit{static_cast<rlim_t>(usedKb * 1024 + bytes), RLIM_INFINITY};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace testsupport
