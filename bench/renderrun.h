#pragma once
// Running a program of ours from a benchmark, as a whole program beside the benchmark's own: its
// wall time and its own peak memory.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace benchsupport {

struct TChildRun {
    bool Ok = false;   // started, and ended with exit code 0
    int ExitCode = -1; // when it ended by itself
    double Seconds = 0;
    long PeakKb = 0; // the peak resident memory of the program itself
};

// One run of program (beside this benchmark) with arguments, its standard output into outputFile.
// The program is started by GNU time, which reports the program's own peak: the accounting of this
// process's children holds the largest child of all runs so far, and a child spawned by this large
// process starts its count from this process's memory.
inline TChildRun RunProgram(const QString& program, const QStringList& arguments, const QString& statsFile,
                            const QString& outputFile = QStringLiteral("/dev/null")) {
    TChildRun run;
    const QByteArray path = (QCoreApplication::applicationDirPath() + u'/' + program).toLocal8Bit();
    std::vector<QByteArray> args{"/usr/bin/time", "-f", "%M", "-o", statsFile.toLocal8Bit(), path};
    for (const QString& a : arguments) args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray output = outputFile.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, 1, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return run;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return run;
    run.Seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    QFile stats(statsFile);
    if (!stats.open(QIODevice::ReadOnly)) return run;
    run.PeakKb = stats.readAll().trimmed().split('\n').last().toLong();
    if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
    run.Ok = run.ExitCode == 0;
    return run;
}

// One oravix-render run.
inline bool RunRender(const QStringList& arguments, const QString& statsFile, double& seconds, long& peakKb) {
    const TChildRun run = RunProgram(QStringLiteral("oravix-render"), arguments, statsFile);
    seconds = run.Seconds;
    peakKb = run.PeakKb;
    return run.Ok;
}

// The middle of some values (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace benchsupport
