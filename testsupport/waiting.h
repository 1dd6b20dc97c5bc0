#pragma once
// Waiting in tests: for a fixture server, a child program, a window or an event, always by its
// readiness (a line printed, a file written, a state reached). A busy machine (a CI runner, a build
// beside the tests) can take many seconds to start a Python server or a window, so no wait here
// assumes a speed; the one upper bound, kPatienceMs, only ends a test whose fixture hung.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace testsupport {

// The bound of every wait: minutes, and still short of the time-out ctest gives a test.
inline constexpr int kPatienceMs = 180000;

// Polls done() until it holds, handling events between polls; false when the bound passed first.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kPatienceMs);

// Reads the standard output of a started process line by line until one that starts with prefix
// and gives the rest of that line, trimmed; nothing when the process ended or the bound passed first.
std::optional<QByteArray> WaitForLine(QProcess& process, const QByteArray& prefix,
                                      int timeoutMs = kPatienceMs);

// Waits for a started process to end; false when it did not within the bound.
bool WaitForExit(QProcess& process, int timeoutMs = kPatienceMs);

// Ends a fixture process: closes its input (our fixtures end on that), and kills it when it has not
// ended a few seconds later. Nothing a test checks depends on how it ended.
void StopFixture(QProcess& process);

// One run of a program to its end.
struct ProgramRun {
    bool finished = false; // ended within the bound
    int exitCode = -1;     // -1 when it crashed or did not end
    QByteArray out, err;
};
ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                      int timeoutMs = kPatienceMs);

} // namespace testsupport
