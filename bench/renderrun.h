#pragma once
// Running oravix-render from a benchmark, as a whole program beside the benchmark's own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace benchsupport {

// One oravix-render run: wall time, and the peak resident memory of the process in kilobytes. The
// program is started by GNU time: a child of this large process would report this process's memory
// as its own peak.
inline bool RunRender(const QStringList& arguments, const QString& statsFile, double& seconds, long& peakKb) {
    const QByteArray program =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/oravix-render")).toLocal8Bit();
    std::vector<QByteArray> args{"/usr/bin/time", "-f", "%M", "-o", statsFile.toLocal8Bit(), program};
    for (const QString& a : arguments) args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    QFile stats(statsFile);
    if (!stats.open(QIODevice::ReadOnly)) return false;
    peakKb = stats.readAll().trimmed().split('\n').last().toLong();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace benchsupport
