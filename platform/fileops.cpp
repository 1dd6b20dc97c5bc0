#include "platform/fileops.h"

#include "platform/folders.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

QString fromPath(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// ---- wildcards ----

bool hasWildcard(QStringView name) {
    return name.contains(u'*') || name.contains(u'?');
}

char16_t foldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// '*' and '?' as the shell matches them: without regard to ASCII case, a dot is an ordinary character.
bool globMatch(QStringView pattern, QStringView name) {
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || foldAscii(pattern[p].unicode()) == foldAscii(name[n].unicode()))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

// A pattern ending in ".*" also matches names without an extension, so "*.*" matches every name.
bool wildcardMatch(QStringView pattern, QStringView name) {
    if (globMatch(pattern, name)) return true;
    return pattern.endsWith(u".*") && globMatch(pattern.chopped(2), name);
}

struct Pattern {
    QString folder;
    QString wildcard;
};

// Splits "dir/*.ini" into its folder and the wildcard of its last part; nullopt without a wildcard.
std::optional<Pattern> wildcardOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString last = path.mid(slash + 1);
    if (!hasWildcard(last)) return std::nullopt;
    QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash);
    if (folder.isEmpty()) folder = QStringLiteral("/");
    return Pattern{folder, last};
}

// The entries of the pattern's folder that match it, in name order; empty when the folder cannot be read.
std::vector<fs::path> matchesOf(const Pattern& pattern) {
    std::vector<fs::path> found;
    std::error_code ec;
    const fs::path folder = toPath(pattern.folder);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const QString name = fromPath(it->path().filename());
        if (wildcardMatch(pattern.wildcard, name)) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// ---- copying ----

bool entryExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// "name - 복사본.ext", then "name - 복사본 (2).ext", ... beside the taken name; folders keep their dots.
std::optional<fs::path> freeNameFor(const fs::path& taken, bool isFolder) {
    const QString name = fromPath(taken.filename());
    const qsizetype dot = isFolder ? -1 : name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1; n < 10000; ++n) {
        const QString suffix = n == 1 ? QStringLiteral(" - 복사본") : QStringLiteral(" - 복사본 (%1)").arg(n);
        const fs::path candidate = taken.parent_path() / toPath(base + suffix + extension);
        if (!entryExists(candidate)) return candidate;
    }
    return std::nullopt;
}

// True when `inner` is `outer` or lies inside it (after resolving what exists of both).
bool isWithin(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    // A trailing empty element ("dir/") of the outer path does not count.
    return ib == b.end() || (std::next(ib) == b.end() && ib->empty());
}

// Copies one file, replacing the target through a temporary file and a rename, so a read-only or busy
// target is replaced as well and a failed copy leaves the old file whole.
bool copyOneFile(const fs::path& source, const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    // A file replaces only a file: never a folder, a device or a pipe of the same name.
    if (!checkWriteTarget(fromPath(target)).Opened()) return false;
    if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) return false;
    fs::create_directories(target.parent_path(), ec);
    // A short name of our own, so even a target name at the length limit gets its temporary file.
    const fs::path temporary =
        target.parent_path() / toPath(QStringLiteral(".oravix-%1-%2.copying").arg(::getpid()).arg(counter++));
    if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temporary, ec);
        return false;
    }
    const auto modified = fs::last_write_time(source, ec);
    if (!ec) fs::last_write_time(temporary, modified, ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool copySymlink(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    const fs::path link = fs::read_symlink(source, ec);
    if (ec) return false;
    // A link replaces only a file or a link of the same name, never a folder, a device or a pipe.
    const auto existing = fs::symlink_status(target, ec);
    if (fs::exists(existing) && !fs::is_regular_file(existing) && !fs::is_symlink(existing)) return false;
    if (fs::exists(existing)) fs::remove(target, ec);
    fs::create_symlink(link, target, ec);
    return !ec;
}

// Copies a folder's content into `target`, merging into what is there. Links inside are copied as
// links, so a link to a parent folder cannot make the copy endless.
bool copyFolderContent(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (!fs::is_directory(target, ec)) return false;
    bool ok = true;
    fs::directory_iterator it(source, ec);
    if (ec) return false;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return false;
        const fs::path to = target / it->path().filename();
        const auto status = it->symlink_status(ec);
        if (fs::is_symlink(status))
            ok = copySymlink(it->path(), to) && ok;
        else if (fs::is_directory(status))
            ok = copyFolderContent(it->path(), to) && ok;
        else if (fs::is_regular_file(status))
            ok = copyOneFile(it->path(), to) && ok;
        else
            ok = false; // sockets, devices and pipes are not copied
    }
    return ok;
}

// Copies a file or folder onto the name `target`.
bool copyItem(const fs::path& source, fs::path target, bool renameOnCollision) {
    std::error_code ec;
    const bool isFolder = fs::is_directory(source, ec);
    if (renameOnCollision && entryExists(target)) {
        const auto free = freeNameFor(target, isFolder);
        if (!free) return false;
        target = *free;
    }
    if (isFolder) {
        if (isWithin(target, source)) return false; // into itself
        return copyFolderContent(source, target);
    }
    if (!fs::is_regular_file(source, ec)) return false;
    return copyOneFile(source, target);
}

// ---- deleting ----

bool deleteOne(const QString& path, bool toTrash) {
    const fs::path p = toPath(path);
    if (!entryExists(p)) return false;
    if (toTrash) return QFile::moveToTrash(path);
    std::error_code ec;
    fs::remove_all(p, ec);
    return !ec;
}

// The forms of a path to compare: cleaned absolute, and resolved when it exists.
QStringList formsOf(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList forms{absolute};
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != absolute) forms << canonical;
    return forms;
}

} // namespace

bool copyFiles(const QString& source, const QString& target, bool renameOnCollision) {
    try {
        if (source.isEmpty() || target.isEmpty()) return false;
        std::error_code ec;
        if (const auto pattern = wildcardOf(source)) {
            const std::vector<fs::path> matches = matchesOf(*pattern);
            if (matches.empty()) return false;
            const fs::path folder = toPath(withoutTrailingSeparator(target));
            fs::create_directories(folder, ec);
            if (!fs::is_directory(folder, ec)) return false;
            bool ok = true;
            for (const fs::path& match : matches)
                ok = copyItem(match, folder / match.filename(), renameOnCollision) && ok;
            return ok;
        }
        const fs::path from = toPath(withoutTrailingSeparator(source));
        fs::path to = toPath(withoutTrailingSeparator(target));
        if (fs::is_regular_file(from, ec)) {
            if (target.endsWith(u'/')) fs::create_directories(to, ec);
            if (fs::is_directory(to, ec)) to /= from.filename();
            return copyItem(from, to, renameOnCollision);
        }
        if (fs::is_directory(from, ec)) return copyItem(from, to, renameOnCollision);
        return false;
    } catch (...) { // allocation failures inside std::filesystem; nothing may escape
        return false;
    }
}

bool deleteFiles(const QString& path, bool toTrash) {
    try {
        const QString cleaned = withoutTrailingSeparator(path);
        if (isProtectedPath(cleaned)) return false;
        if (const auto pattern = wildcardOf(cleaned)) {
            // "*" in the root or the home folder would empty it: as bad as deleting the folder itself.
            if (isProtectedPath(pattern->folder)) return false;
            const std::vector<fs::path> matches = matchesOf(*pattern);
            if (matches.empty()) return false;
            bool ok = true;
            for (const fs::path& match : matches) {
                const QString name = fromPath(match);
                ok = !isProtectedPath(name) && deleteOne(name, toTrash) && ok;
            }
            return ok;
        }
        return deleteOne(cleaned, toTrash);
    } catch (...) {
        return false;
    }
}

bool isProtectedPath(const QString& path) {
    if (path.isEmpty()) return true;
    const QStringList homes = formsOf(QDir::homePath());
    for (const QString& form : formsOf(path)) {
        if (form == u"/") return true;
        // The home folder, and every folder above it, which holds it.
        for (const QString& home : homes)
            if (home == form || home.startsWith(form + u'/')) return true;
    }
    return false;
}

bool isSameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    struct stat first {
    }, second{};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace platform
