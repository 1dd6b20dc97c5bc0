#include "setup/ziparchive.h"

#include "common/uitext.h"
#include "common/updatenames.h"
#include "platform/cp949.h"
#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <zip.h>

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

bool isFolderName(const QString& raw) {
    return raw.endsWith(u'/') || raw.endsWith(u'\\');
}

Plan planOf(zip_t* archive) {
    Plan plan;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > kMaxZipMembers) {
        plan.error = QStringLiteral("%1 members, more than %2").arg(count).arg(kMaxZipMembers);
        plan.why = UiText("압축 파일에 항목이 너무 많습니다 (%1개).").arg(count);
        return plan;
    }
    qint64 total = 0;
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
        member.executable = (mode & 0111) != 0;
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

qint64 ZipFileCount(const QString& archivePath) {
    QString error;
    const Archive archive = openArchive(archivePath, error);
    if (!archive) return -1;
    const Plan plan = planOf(archive.get());
    return plan.error.isEmpty() ? qint64(plan.files.size()) : -1;
}

ZipExtractResult ExtractZipFlat(const QString& archivePath, const QString& folder,
                                const QStringList& members) {
    ZipExtractResult result;
    const Archive archive = openArchive(archivePath, result.error);
    if (!archive) {
        result.why = UiText(kDamagedText);
        return result;
    }
    const Plan plan = planOf(archive.get());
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
    }
    result.ok = true;
    return result;
}

} // namespace setup
