/*
 * Unpacks a zip archive flat into one folder with libzip, checking it fully before anything is
 * written. openChecked opens a regular file by descriptor and refuses it when any end record in
 * its tail declares too many entries, so libzip never reads such a directory. planOf then walks
 * every member and refuses bad names, links, repeated file names, totals over the bounds, and
 * members the caller's limits forbid. Only an accepted plan reaches extractMember, which writes
 * each chosen member through QSaveFile and checks it against its declared size. Each failure gives
 * two texts: error, in English, for the log, and why, for the user.
 */
#include "setup/ziparchive.h"

#include "common/uitext.h"
#include "common/updatenames.h"
#include "platform/cp949.h"
#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <zip.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace setup {

namespace {

using common::UiText;

// Shared user texts: the first for an archive that cannot be read, the second for a member that
// could not be written.
const char* const kDamagedText = "압축 파일이 손상되었거나 압축 파일이 아닙니다.";
const char* const kWriteFailedText = "압축 파일을 풀어 쓰지 못했습니다.";

// The archive is opened read-only, so discarding on close writes nothing back.
struct ArchiveDeleter {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberDeleter {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDeleter>;
using MemberFile = std::unique_ptr<zip_file_t, MemberDeleter>;

// name is the last part of the member's path; executable comes from the Unix mode bits alone.
struct Member {
    zip_uint64_t index = 0;
    QString name; // the plain file name it is written under
    zip_uint64_t size = 0;
    bool executable = false;
};

// An empty error means the plan was accepted. files keeps archive order and holds every file
// member, written or not.
struct Plan {
    std::vector<Member> files;
    QString error;
    QString why; // the same for the user
};

QString tooManyText(qint64 count) {
    return UiText("압축 파일에 항목이 너무 많습니다 (%1개).").arg(count);
}

// libzip takes the descriptor: it is closed with the archive, or here when the archive does not open.
Archive openArchive(int fd, const QString& path, QString& error) {
    int code = 0;
    // On failure libzip leaves its error code in code, and it is turned into text through a
    // zip_error_t, which must be finalized after use.
    Archive archive(zip_fdopen(fd, ZIP_RDONLY, &code));
    if (!archive) {
        ::close(fd);
        zip_error_t detail;
        zip_error_init_with_code(&detail, code);
        error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_error_strerror(&detail)));
        zip_error_fini(&detail);
    }
    return archive;
}

// Names are UTF-8 when they decode as such; archives made on Korean Windows carry code page 949.
QString decodeName(const char* raw) {
    const QByteArray bytes(raw);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString name = utf8(bytes);
    // The decoder reports an error once it has seen the whole name; a pure ASCII name decodes the
    // same either way.
    return utf8.hasError() ? platform::fromCp949(bytes) : name;
}

bool isDrive(const QString& part) {
    // Matches a first part such as "C:" or "c:file", which would lead outside the folder on
    // Windows.
    return part.size() >= 2 && part[1] == u':' && part[0].isLetter();
}

QString leavesFolderText(const QString& name) {
    return UiText("압축 파일의 '%1' 항목이 풀 폴더 밖을 가리킵니다.").arg(name);
}
QString noFileNameText(const QString& name) {
    return UiText("압축 파일의 '%1' 항목에 올바른 파일 이름이 없습니다.").arg(name);
}

// True when a member name is refused; plan then says why.
bool refuseName(const QString& raw, Plan& plan) {
    const auto refuse = [&](const QString& error, const QString& why) {
        plan.error = error;
        plan.why = why;
        return true;
    };
    if (raw.isEmpty()) return refuse(QStringLiteral("a member without a name"), noFileNameText(raw));
    if (raw.startsWith(u'/') || raw.startsWith(u'\\'))
        return refuse(QStringLiteral("absolute member name %1").arg(raw), leavesFolderText(raw));
    // Turning '\' into '/' first means "a\..\b" is caught as well; empty parts such as those in
    // "a//b" pass.
    const QStringList parts = QString(raw).replace(u'\\', u'/').split(u'/');
    if (isDrive(parts.front()))
        return refuse(QStringLiteral("member name with a drive %1").arg(raw), leavesFolderText(raw));
    for (const QString& part : parts) {
        if (part == u"..")
            return refuse(QStringLiteral("member name leaving its folder %1").arg(raw),
                          leavesFolderText(raw));
    }
    return false;
}

// True when a member to be written breaks the limits of its archive; plan then says why.
bool refuseByLimits(const Member& member, const ZipExtractLimits& limits, Plan& plan) {
    // Called only for members that will be written, so a refused kind of member may still sit
    // unread in the archive.
    if (member.executable && limits.executeBits == ZipExtractLimits::ExecuteBits::kRefuse) {
        plan.error = QStringLiteral("member with an execute bit %1").arg(member.name);
        plan.why = UiText("압축 파일의 '%1' 항목이 실행 파일입니다.").arg(member.name);
        return true;
    }
    // Matches ".so" and versioned names such as "libx.so.1.2" at the end, in any case, but not
    // "x.sock".
    static const QRegularExpression library(QStringLiteral(R"(\.so(\.[0-9.]*)?$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (limits.refuseLibraries && library.match(member.name).hasMatch()) {
        plan.error = QStringLiteral("shared library member %1").arg(member.name);
        plan.why = UiText("압축 파일의 '%1' 항목이 프로그램 라이브러리입니다.").arg(member.name);
        return true;
    }
    return false;
}

bool isFolderName(const QString& raw) {
    return raw.endsWith(u'/') || raw.endsWith(u'\\');
}

Plan planOf(zip_t* archive, const QStringList& wanted = {}, const ZipExtractLimits& limits = {}) {
    Plan plan;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // The count is checked before the loop, so an archive that opened with too many entries costs
    // no per-member work.
    if (count > kMaxZipMembers) {
        plan.error = QStringLiteral("%1 members, more than %2").arg(count).arg(kMaxZipMembers);
        plan.why = tooManyText(count);
        return plan;
    }
    // total counts every file member against the archive's bound; chosen counts only the members
    // written, against the caller's maxBytes.
    qint64 total = 0, chosen = 0;
    QSet<QString> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        // The raw bytes let decodeName choose between UTF-8 and code page 949.
        const char* raw = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!raw) {
            plan.error = QStringLiteral("unreadable member name");
            plan.why = UiText(kDamagedText);
            return plan;
        }
        const QString name = decodeName(raw);
        if (refuseName(name, plan)) return plan;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &system, &attributes);
        // Unix keeps st_mode in the high 16 bits: attributes 0100755 << 16 gives a regular file
        // with execute bits. Any other system gives mode 0, so the member is neither a link nor
        // executable.
        const mode_t mode = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;
        if (S_ISLNK(mode)) {
            plan.error = QStringLiteral("link member %1").arg(name);
            plan.why = UiText("압축 파일의 '%1' 항목이 링크입니다.").arg(name);
            return plan;
        }
        // Folder names were checked above, but a folder is never written, since only file names
        // are kept.
        if (isFolderName(name) || S_ISDIR(mode)) continue;
        Member member;
        member.index = zip_uint64_t(i);
        // Flattening turns "bin/tool" into "tool", so "a/x" and "b/x" would clash; the repeat
        // check below refuses that.
        member.name = QString(name).replace(u'\\', u'/').section(u'/', -1);
        member.executable = S_ISREG(mode) && (mode & 0111) != 0;
        if (!common::IsPlainFileName(member.name)) {
            plan.error = QStringLiteral("member name without a file name %1").arg(name);
            plan.why = noFileNameText(name);
            return plan;
        }
        if (names.contains(member.name)) {
            plan.error = QStringLiteral("member name given twice %1").arg(member.name);
            plan.why = UiText("압축 파일에 '%1' 항목이 두 번 들어 있습니다.").arg(member.name);
            return plan;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, member.index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            plan.error = QStringLiteral("member without a size %1").arg(name);
            plan.why = UiText(kDamagedText);
            return plan;
        }
        member.size = stat.size;
        // The bound is compared with what is left instead of adding first, so the sum cannot
        // overflow. total never exceeds the bound, so the subtraction stays non-negative: with a
        // bound of 100 and total 70, a member of 40 is refused because 40 > 30.
        if (member.size > zip_uint64_t(kMaxExtractedBytes - total)) {
            plan.error = QStringLiteral("members larger than %1 bytes").arg(kMaxExtractedBytes);
            plan.why = UiText("압축 파일을 풀면 너무 커집니다.");
            return plan;
        }
        total += qint64(member.size);
        names.insert(member.name);
        // An empty wanted list writes every member.
        const bool written = wanted.isEmpty() || wanted.contains(member.name);
        // refuseByLimits fills plan.error itself; both kinds of refusal end the plan at the next
        // check.
        if (written && !refuseByLimits(member, limits, plan)) {
            chosen += qint64(member.size);
            if (chosen > limits.maxBytes) {
                plan.error = QStringLiteral("members to write larger than %1 bytes").arg(limits.maxBytes);
                plan.why = UiText("압축 파일을 풀면 %1바이트보다 커집니다.").arg(limits.maxBytes);
            }
        }
        if (!plan.error.isEmpty()) return plan;
        // With kDrop, a written member loses its execute bit and is written with plain
        // permissions.
        if (written && limits.executeBits == ZipExtractLimits::ExecuteBits::kDrop) member.executable = false;
        plan.files.push_back(member);
    }
    return plan;
}

// Writes one member; the read stops at the size the archive declared.
QString extractMember(zip_t* archive, const Member& member, const QString& path) {
    // QSaveFile replaces the target only on commit; every early return discards the partial file.
    MemberFile in(zip_fopen_index(archive, member.index, 0));
    if (!in) return QStringLiteral("cannot read member %1").arg(member.name);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return out.errorString();
    std::vector<char> buffer(64 * 1024);
    zip_uint64_t done = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
        if (got < 0) return QStringLiteral("damaged member %1").arg(member.name);
        if (got == 0) break;
        done += zip_uint64_t(got);
        // The plan's size checks bound only declared sizes, so the data read is held to the
        // declared size as well.
        if (done > member.size) return QStringLiteral("member %1 longer than declared").arg(member.name);
        if (out.write(buffer.data(), got) != got) return out.errorString();
    }
    if (done != member.size) return QStringLiteral("member %1 shorter than declared").arg(member.name);
    if (QString reason; !platform::commitSaveFile(out, &reason)) return reason;
    // The member's own mode bits are not used: files get 0644, or 0755 when executable.
    auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (member.executable) permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(path, permissions);
    return {};
}

} // namespace

namespace {

// The highest entry count any end record in the archive's tail declares. libzip looks for its end
// record among every signature in the last 64 KB (the comment may hold more than one) and may take
// any that reads as one, so the bound holds for all of them: a record planted in the comment hides
// nothing. A zip64 record counts where its locator leads.
std::optional<qint64> declaredEntries(int fd) {
    struct stat st {};
    // Only a regular file has a size that the tail offsets below can trust.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const qint64 size = st.st_size;
    const auto readAt = [fd, size](qint64 at, qint64 length) {
        QByteArray bytes;
        // A range outside the file gives an empty array and a short read gives a shorter one, so
        // every caller compares the size it got.
        if (at < 0 || length <= 0 || at + length > size) return bytes;
        bytes.resize(length);
        qint64 done = 0;
        while (done < length) {
            const ssize_t got = ::pread(fd, bytes.data() + done, size_t(length - done), off_t(at + done));
            if (got <= 0) break;
            done += got;
        }
        bytes.truncate(done);
        return bytes;
    };
    // Zip fields are little-endian.
    const auto u16 = [](const QByteArray& b, qsizetype at) {
        return quint16(quint8(b[at])) | quint16(quint8(b[at + 1])) << 8;
    };
    const auto u32 = [&](const QByteArray& b, qsizetype at) {
        return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
    };
    const auto u64 = [&](const QByteArray& b, qsizetype at) {
        return quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
    };
    // The end record (22 bytes, a comment of up to 64 KB) and the zip64 locator before it.
    constexpr qint64 kEndRecord = 22, kLocator = 20;
    // 22 + 65535 + 20 = 65577 bytes, or the whole file when it is smaller.
    const qint64 tailSize = std::min<qint64>(size, kEndRecord + 0xFFFF + kLocator);
    const qint64 tailAt = size - tailSize;
    const QByteArray tail = readAt(tailAt, tailSize);
    if (tail.size() != tailSize) return std::nullopt;
    std::optional<qint64> most;
    const QByteArray signature("PK\x05\x06", 4);
    // Every signature with 22 bytes after it is read, including those inside the comment; the
    // search goes on from the next byte.
    for (qsizetype end = tail.indexOf(signature); end >= 0 && end + kEndRecord <= tail.size();
         end = tail.indexOf(signature, end + 1)) {
        // Offsets 8 and 10 hold the entries on this disk and the total; the larger one counts.
        qint64 entries = std::max(u16(tail, end + 8), u16(tail, end + 10));
        // 0xFFFF sends the count to the zip64 record: the locator sits 20 bytes before this
        // record, holds the record's position at offset 8, and the record holds its counts at
        // offsets 24 and 32. A record whose chain does not read this way adds nothing to the
        // maximum.
        if (entries == 0xFFFF) {
            const QByteArray locator = readAt(tailAt + end - kLocator, kLocator);
            if (locator.size() != kLocator || !locator.startsWith(QByteArrayLiteral("PK\x06\x07"))) continue;
            const quint64 recordAt = u64(locator, 8);
            if (recordAt > quint64(size)) continue;
            const QByteArray record = readAt(qint64(recordAt), 56);
            if (record.size() != 56 || !record.startsWith(QByteArrayLiteral("PK\x06\x06"))) continue;
            const quint64 total = std::max(u64(record, 24), u64(record, 32));
            // A count above the range of qint64 is held at its maximum, so it still exceeds any
            // bound.
            entries = total > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                          : qint64(total);
        }
        // With no signature found, most stays empty; callers read that as 0.
        most = std::max(most.value_or(0), entries);
    }
    return most;
}

// The archive opened once, on a checked descriptor, its declared count within the bound before
// libzip reads a directory of that many entries (which costs time and memory for each).
struct CheckedArchive {
    Archive archive{nullptr};
    bool refused = false; // declares more entries than the bound
    QString error;
    QString why;
};

CheckedArchive openChecked(const QString& path) {
    CheckedArchive result;
    int fd = -1;
    if (const platform::TReadOpen open = platform::openRegularDescriptor(path, fd); !open.Opened()) {
        result.error = QStringLiteral("%1: %2").arg(path, platform::readRefusalText(open));
        result.why = UiText(kDamagedText);
        return result;
    }
    // No end record counts as 0 and is left for libzip to judge. On refusal the descriptor is
    // closed here, because libzip never took it.
    if (const qint64 declared = declaredEntries(fd).value_or(0); declared > kMaxZipMembers) {
        ::close(fd);
        result.error = QStringLiteral("%1 members declared, more than %2").arg(declared).arg(kMaxZipMembers);
        result.why = tooManyText(declared);
        result.refused = true;
        return result;
    }
    // From here libzip owns the descriptor.
    result.archive = openArchive(fd, path, result.error);
    if (!result.archive) result.why = UiText(kDamagedText);
    return result;
}

} // namespace

std::optional<qint64> DeclaredZipEntries(const QString& archivePath) {
    int fd = -1;
    // The descriptor is opened and closed here only to read the declared count.
    if (!platform::openRegularDescriptor(archivePath, fd).Opened()) return std::nullopt;
    const std::optional<qint64> declared = declaredEntries(fd);
    ::close(fd);
    return declared;
}

// -1 when the archive does not open or its plan is refused, with no wanted list and default
// limits; otherwise the number of file members.
qint64 ZipFileCount(const QString& archivePath) {
    const CheckedArchive checked = openChecked(archivePath);
    if (!checked.archive) return -1;
    const Plan plan = planOf(checked.archive.get());
    return plan.error.isEmpty() ? qint64(plan.files.size()) : -1;
}

// refused is true when the archive or a member breaks the rules; it stays false when the file does
// not open, holds no file, or cannot be written.
ZipExtractResult ExtractZipFlat(const QString& archivePath, const QString& folder, const QStringList& members,
                                const ZipExtractLimits& limits) {
    ZipExtractResult result;
    CheckedArchive checked = openChecked(archivePath);
    if (!checked.archive) {
        result.error = checked.error;
        result.why = checked.why;
        result.refused = checked.refused;
        return result;
    }
    // Moving the archive out keeps it open until the function returns, across every member read.
    const Archive archive = std::move(checked.archive);
    const Plan plan = planOf(archive.get(), members, limits);
    if (!plan.error.isEmpty()) {
        result.error = plan.error;
        result.why = plan.why;
        result.refused = true;
        return result;
    }
    // Every member was a folder.
    if (plan.files.empty()) {
        result.error = QStringLiteral("%1 holds no file").arg(archivePath);
        result.why = UiText("압축 파일에 파일이 없습니다.");
        return result;
    }
    // The folder is made only after the plan is accepted, so a refused archive leaves nothing on
    // disk.
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("cannot create %1").arg(folder);
        result.why = UiText(kWriteFailedText);
        return result;
    }
    for (const Member& member : plan.files) {
        // The plan keeps unwanted members for the name and size checks, so they are skipped again
        // here.
        if (!members.isEmpty() && !members.contains(member.name)) continue;
        const QString path = QDir(folder).filePath(member.name);
        // The first failure stops the run; members written before it stay on disk and in files,
        // with ok false.
        result.error = extractMember(archive.get(), member, path);
        if (!result.error.isEmpty()) {
            result.why = UiText(kWriteFailedText);
            return result;
        }
        result.files << path;
        // bytes adds the declared sizes, which extractMember has checked equal to what was
        // written.
        result.bytes += qint64(member.size);
    }
    result.ok = true;
    return result;
}

} // namespace setup
