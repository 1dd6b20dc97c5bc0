#pragma once
// Runs a helper program of ours on data it could fault or hang on, where it can neither take the
// program down nor hold it: a child process under limits of memory and processor time, killed at
// its deadline, its output bounded.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

struct TChildLimits {
    long long MemoryBytes = 0;     // its address space; 0 for no limit of its own
    int CpuSeconds = 10;           // processor time, whatever the machine's load
    int DeadlineMs = 120000;       // wall time, against a child that waits rather than works
    long long MaxOutputBytes = 0;  // more output than this: killed and refused
};

enum class TChildStatus : std::uint8_t {
    kExited,       // exited by itself; ExitCode says how
    kOutputTooLong,
    kKilled,       // by a signal: a fault, its processor limit, or its deadline
    kNotStarted,
};

struct TChildResult {
    TChildStatus Status = TChildStatus::kNotStarted;
    int ExitCode = -1;
    QByteArray Output;
};

// Runs program (an absolute path, never looked up in PATH) with arguments, input on its standard
// input, its standard output read back; its standard error goes nowhere.
TChildResult RunBoundedChild(const QString& program, const QStringList& arguments, const QByteArray& input,
                             const TChildLimits& limits);

// A helper program of ours: the file name beside the running program's executable.
QString HelperProgram(const QString& name);

} // namespace platform
