#pragma once
// Folders opened where they resolve: a folder below a root is opened one name at a time, never
// following a link, so a link made inside the root (by the user or another program) cannot carry a
// write to somewhere else. The opened folder is then named by the process's own handle of it
// ("/proc/self/fd/N"), a name that keeps meaning that folder whatever is renamed or linked meanwhile;
// path-based calls (Qt's files, renames) work below it.
#include <QString>
#include <QStringList>

namespace platform {

class TOpenedFolder {
public:
    TOpenedFolder() = default;
    explicit TOpenedFolder(int fd) : fd_(fd) {}
    ~TOpenedFolder();
    TOpenedFolder(TOpenedFolder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    TOpenedFolder& operator=(TOpenedFolder&& other) noexcept;
    TOpenedFolder(const TOpenedFolder&) = delete;
    TOpenedFolder& operator=(const TOpenedFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The folder by its handle, without a trailing '/'.
    QString path() const;

private:
    int fd_ = -1;
};

struct TFolderWalk {
    TOpenedFolder Folder;
    QString Why; // when it could not be opened: which name, and why (Korean)
};

// Opens root (as it resolves: a root the user set up as a link is the user's), then each of parts
// below it, none of them a link; missing ones are made when create. A part that is a link, a file,
// "." or ".." or holds '/' fails.
TFolderWalk OpenFolderBelow(const QString& root, const QStringList& parts, bool create);

// What a name directly in folder is, not following a link.
enum class TEntryKind { kMissing, kFolder, kFile, kLink, kOther };
TEntryKind EntryKindIn(const TOpenedFolder& folder, const QString& name);

// The content of a small regular file directly in folder (not through a link), at most maxBytes;
// empty when it is not such a file.
QByteArray ReadSmallFileIn(const TOpenedFolder& folder, const QString& name, int maxBytes = 4096);

} // namespace platform
