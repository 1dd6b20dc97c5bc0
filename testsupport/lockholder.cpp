#include "testsupport/lockholder.h"

#include "platform/filelock.h"
#include "testsupport/childtask.h"
#include "testsupport/waiting.h"

#include <QCoreApplication>

#include <cstdio>

// args: a lock file. Holds its lock, says so, and keeps it until its input closes or it is killed.
ORAVIX_CHILD_TASK(HoldFileLock) {
    if (args.size() != 1) return 2;
    const platform::TLockClaim claim = platform::TakeFileLock(args[0]);
    if (!claim) return 3;
    std::printf("held\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

namespace testsupport {

LockHolder::LockHolder(const QString& path) {
    process_.start(QCoreApplication::applicationFilePath(), {"--child-task", "HoldFileLock", path});
    holding_ = WaitForLine(process_, "held").has_value();
}

LockHolder::~LockHolder() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
}

bool LockHolder::Kill() {
    process_.kill();
    return WaitForExit(process_);
}

} // namespace testsupport
