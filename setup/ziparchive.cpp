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

const char* const kDamagedText = "압축 파일이 손상되었거나 압축 파일이 아닙니다.";
const char* const kWriteFailedText = "압축 파일을 풀어 쓰지 못했습니다.";

struct ArchiveDeleter {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberDeleter {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDeleter>;
using MemberFile = std::unique_ptr<zip_file_t, MemberDeleter>;

struct Member {
    zip_uint64_t index = 0;
    QString name; // the plain file name it is written under
    zip_uint64_t size = 0;
    bool executable = false;
};

struct Plan {
    std::vector<Member> files;
    QString error;
    QString why; // the same for the user
};

QString tooManyText(qint64 count) {
    return UiText("압축 파일에 항목이 너무 많습니다 (%1개).").arg(count);
}

Archive openArchive(const QString& path, QString& error) {
    int code = 0;
    int fd = -1;
    if (const platform::TReadOpen open = platform::openRegularDescriptor(path, fd); !open.Opened()) {
        error = QStringLiteral("%1: %2").arg(path, platform::readRefusalText(open));
        return Archive(nullptr);
    }
    // libzip owns the descriptor once the archive opens.
    Archive archive(zip_fdopen(fd, ZIP_RDONLY, &code));
    if (!archive) ::close(fd);
    if (!archive) {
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
    return utf8.hasError() ? platform::fromCp949(bytes) : name;
}

bool isDrive(const QString& part) {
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
    if (member.executable && limits.executeBits == ZipExtractLimits::ExecuteBits::kRefuse) {
        plan.error = QStringLiteral("member with an execute bit %1").arg(member.name);
        plan.why = UiText("압축 파일의 '%1' 항목이 실행 파일입니다.").arg(member.name);
        return true;
    }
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
    if (count > kMaxZipMembers) {
        plan.error = QStringLiteral("%1 members, more than %2").arg(count).arg(kMaxZipMembers);
        plan.why = tooManyText(count);
        return plan;
    }
    qint64 total = 0, chosen = 0;
    QSet<QString> names;
    for (zip_int64_t i = 0; i < count; ++i) {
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
        const mode_t mode = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;
        if (S_ISLNK(mode)) {
            plan.error = QStringLiteral("link member %1").arg(name);
            plan.why = UiText("압축 파일의 '%1' 항목이 링크입니다.").arg(name);
            return plan;
        }
        if (isFolderName(name) || S_ISDIR(mode)) continue;
        Member member;
        member.index = zip_uint64_t(i);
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
        if (member.size > zip_uint64_t(kMaxExtractedBytes - total)) {
            plan.error = QStringLiteral("members larger than %1 bytes").arg(kMaxExtractedBytes);
            plan.why = UiText("압축 파일을 풀면 너무 커집니다.");
            return plan;
        }
        total += qint64(member.size);
        names.insert(member.name);
        const bool written = wanted.isEmpty() || wanted.contains(member.name);
        if (written && !refuseByLimits(member, limits, plan)) {
            chosen += qint64(member.size);
            if (chosen > limits.maxBytes) {
                plan.error = QStringLiteral("members to write larger than %1 bytes").arg(limits.maxBytes);
                plan.why = UiText("압축 파일을 풀면 %1바이트보다 커집니다.").arg(limits.maxBytes);
            }
        }
        if (!plan.error.isEmpty()) return plan;
        if (written && limits.executeBits == ZipExtractLimits::ExecuteBits::kDrop) member.executable = false;
        plan.files.push_back(member);
    }
    return plan;
}

// Writes one member; the read stops at the size the archive declared.
QString extractMember(zip_t* archive, const Member& member, const QString& path) {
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
        if (done > member.size) return QStringLiteral("member %1 longer than declared").arg(member.name);
        if (out.write(buffer.data(), got) != got) return out.errorString();
    }
    if (done != member.size) return QStringLiteral("member %1 shorter than declared").arg(member.name);
    if (QString reason; !platform::commitSaveFile(out, &reason)) return reason;
    auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (member.executable) permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(path, permissions);
    return {};
}

} // namespace

std::optional<qint64> DeclaredZipEntries(const QString& archivePath) {
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The end record (22 bytes and a comment of up to 64 KB) closes the file.
    const qint64 tailSize = std::min<qint64>(file.size(), 22 + 0xFFFF);
    if (tailSize < 22 || !file.seek(file.size() - tailSize)) return std::nullopt;
    const QByteArray tail = file.read(tailSize);
    const auto u16 = [](const QByteArray& b, qsizetype at) {
        return quint16(quint8(b[at])) | quint16(quint8(b[at + 1])) << 8;
    };
    const auto u32 = [&](const QByteArray& b, qsizetype at) {
        return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
    };
    const auto u64 = [&](const QByteArray& b, qsizetype at) {
        return quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
    };
    const qsizetype end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0 || end + 22 > tail.size()) return std::nullopt;
    const quint16 entries = u16(tail, end + 10);
    if (entries != 0xFFFF) return qint64(entries);
    // A zip64 archive: its locator, just before the end record, gives where the zip64 end record lies.
    const qint64 locatorAt = file.size() - tailSize + end - 20;
    if (locatorAt < 0 || !file.seek(locatorAt)) return std::nullopt;
    const QByteArray locator = file.read(20);
    if (locator.size() != 20 || !locator.startsWith(QByteArrayLiteral("PK\x06\x07"))) return std::nullopt;
    const quint64 recordAt = u64(locator, 8);
    if (recordAt > quint64(file.size()) || !file.seek(qint64(recordAt))) return std::nullopt;
    const QByteArray record = file.read(56);
    if (record.size() != 56 || !record.startsWith(QByteArrayLiteral("PK\x06\x06"))) return std::nullopt;
    const quint64 total = u64(record, 32);
    return total > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                               : qint64(total);
}

qint64 ZipFileCount(const QString& archivePath) {
    QString error;
    if (DeclaredZipEntries(archivePath).value_or(0) > kMaxZipMembers) return -1;
    const Archive archive = openArchive(archivePath, error);
    if (!archive) return -1;
    const Plan plan = planOf(archive.get());
    return plan.error.isEmpty() ? qint64(plan.files.size()) : -1;
}

ZipExtractResult ExtractZipFlat(const QString& archivePath, const QString& folder, const QStringList& members,
                                const ZipExtractLimits& limits) {
    ZipExtractResult result;
    // libzip reads the whole directory on opening: a count beyond the bound is refused before.
    if (const qint64 declared = DeclaredZipEntries(archivePath).value_or(0); declared > kMaxZipMembers) {
        result.error = QStringLiteral("%1 members declared, more than %2").arg(declared).arg(kMaxZipMembers);
        result.why = tooManyText(declared);
        result.refused = true;
        return result;
    }
    const Archive archive = openArchive(archivePath, result.error);
    if (!archive) {
        result.why = UiText(kDamagedText);
        return result;
    }
    const Plan plan = planOf(archive.get(), members, limits);
    if (!plan.error.isEmpty()) {
        result.error = plan.error;
        result.why = plan.why;
        result.refused = true;
        return result;
    }
    if (plan.files.empty()) {
        result.error = QStringLiteral("%1 holds no file").arg(archivePath);
        result.why = UiText("압축 파일에 파일이 없습니다.");
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("cannot create %1").arg(folder);
        result.why = UiText(kWriteFailedText);
        return result;
    }
    for (const Member& member : plan.files) {
        if (!members.isEmpty() && !members.contains(member.name)) continue;
        const QString path = QDir(folder).filePath(member.name);
        result.error = extractMember(archive.get(), member, path);
        if (!result.error.isEmpty()) {
            result.why = UiText(kWriteFailedText);
            return result;
        }
        result.files << path;
        result.bytes += qint64(member.size);
    }
    result.ok = true;
    return result;
}

} // namespace setup
