/*
 * Implements the test waits on top of Qt's blocking QProcess waits and QTest::qWaitFor, each
 * bounded by a timeout in milliseconds. WaitForLine and RunProgram first wait for the process to
 * start, so a program that cannot start returns at once with nothing or an unfinished run.
 * StopFixture and RunProgram kill a process that outlived its wait and then wait again for it to
 * end.
 */
#include "testsupport/waiting.h"

#include <QDeadlineTimer>
#include <QTest>

namespace testsupport {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

std::optional<QByteArray> WaitForLine(QProcess& process, const QByteArray& prefix, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // One deadline covers the start and every read that follows, so the whole wait is bounded, not
    // each step.
    if (!process.waitForStarted(int(deadline.remainingTime()))) return std::nullopt;
    for (;;) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed();
        }
        // waitForReadyRead returns false once the process has ended, so a fixture that ends
        // without the line gives nothing at its end; output left without a final line break is
        // never returned.
        if (deadline.hasExpired() || !process.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
}

bool WaitForExit(QProcess& process, int timeoutMs) {
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

void StopFixture(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.closeWriteChannel();
    if (process.waitForFinished(5000)) return;
    process.kill();
    process.waitForFinished(kPatienceMs);
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    // Each of the two waits gets the whole timeoutMs, so a run can take up to twice the bound.
    run.finished = process.waitForStarted(timeoutMs) && WaitForExit(process, timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(kPatienceMs);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace testsupport
