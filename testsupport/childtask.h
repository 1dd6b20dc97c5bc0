#pragma once
// Work a test runs in a child process of its own: the test program started again with
// "--child-task <name> <args...>", so what the task does to its process (a file-size limit, a
// kill) never reaches the test runner. A task returns the child's exit code.
#include <QString>
#include <QStringList>

namespace testsupport {

using ChildTask = int (*)(const QStringList& args);

// Registers a task under name; use ORAVIX_CHILD_TASK.
bool RegisterChildTask(const char* name, ChildTask task);

struct ChildRun {
    bool Finished = false; // ended by itself (not killed, not timed out)
    int ExitCode = -1;
    QString Output; // standard output and error together
};

// Runs the registered task name with args in a new process of this program, or of program (a copy
// of this program elsewhere, so the task sees another folder beside it). Waits up to five minutes.
ChildRun RunChildTask(const char* name, const QStringList& args, const QString& program = {});

// In a child: from now on no file of this process grows beyond bytes; a write past it fails with
// EFBIG (SIGXFSZ is ignored), as a full disk refuses it. False when the limit cannot be set.
bool LimitFileSize(long long bytes);
// In a child: from now on the address space holds at most bytes more than it holds now, so a larger
// allocation fails. False when the limit cannot be set.
bool LimitAddressSpaceAbove(long long bytes);

// For main(): whether the command line asks for a child task, and running it (its exit code).
bool IsChildTaskCommandLine(int argc, char** argv);
int RunChildTaskOfCommandLine(int argc, char** argv);

} // namespace testsupport

#define ORAVIX_CHILD_TASK_CONCAT2(a, b) a##b
#define ORAVIX_CHILD_TASK_CONCAT(a, b) ORAVIX_CHILD_TASK_CONCAT2(a, b)
// ORAVIX_CHILD_TASK(SaveDesign) { ... return 0; } defines and registers a task; args is its arguments.
#define ORAVIX_CHILD_TASK(name)                                                                              \
    static int ChildTask_##name(const QStringList& args);                                                    \
    [[maybe_unused]] static const bool ORAVIX_CHILD_TASK_CONCAT(childTaskRegistered_, name) =                \
        ::testsupport::RegisterChildTask(#name, &ChildTask_##name);                                          \
    static int ChildTask_##name([[maybe_unused]] const QStringList& args)
