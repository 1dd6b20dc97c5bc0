#pragma once
// A program that holds a lock (platform/filelock.h) in a process of its own, as a designer on
// another desktop or a second updater would: started and holding when made, killed as "kill -9"
// kills, so it lets go of nothing by itself.
#include <QProcess>
#include <QString>

namespace testsupport {

class LockHolder {
public:
    // Holds the lock of the file path.
    explicit LockHolder(const QString& path);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // It holds the lock (false when it could not take it).
    bool Holding() const { return holding_; }
    // Kills it; true once it has ended.
    bool Kill();

private:
    QProcess process_;
    bool holding_ = false;
};

} // namespace testsupport
