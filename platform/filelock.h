#pragma once
// Locks between programs, held by the kernel: an exclusive flock on an open lock file. A program
// lets go of its locks with its open files when it ends, however it ends, so what a lock file holds
// and how old it is say nothing: an empty one, one an older program or another host wrote, is taken
// at once when no running program holds it, and a running program's is never taken, however long it
// has held it. The file stays when the lock is let go: removing it would let a program that opened
// it a moment before lock a file no longer there while another locks a new one of the same name.
#include <QDeadlineTimer>
#include <QString>
#include <memory>

namespace platform {

class TFileLock;

// What a try to take a lock gave: the lock, or that a running program holds it, or why the lock
// file could not be used.
struct TLockClaim {
    std::unique_ptr<TFileLock> Lock;
    bool HeldByOther = false; // a running program held it for as long as the try waited
    QString Why;              // neither taken nor held: the cause, in Korean, naming the lock file
    QString Cause;            // the same cause alone, for a message that names the file it guards

    explicit operator bool() const { return Lock != nullptr; }
};

// A lock this program holds until the object is destroyed.
class TFileLock {
public:
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    const QString& Path() const { return path_; }

private:
    TFileLock(int fd, QString path);
    friend TLockClaim TakeFileLock(const QString& path, QDeadlineTimer deadline);

    int fd_;
    QString path_;
};

// Takes the lock of the file path (made when missing; a link or anything but a plain file is
// refused), waiting for a running holder until deadline; a deadline already passed means one try.
TLockClaim TakeFileLock(const QString& path, QDeadlineTimer deadline = QDeadlineTimer(0));

// Whether this program holds the lock of the file path now (by any name of that file): work done
// under a lock it took calls on writers that take the same lock, and a second take by the same
// program would wait for itself.
bool HoldsFileLock(const QString& path);

} // namespace platform
