/*
 * Reads and writes the update work list. The list is an ini section with a PG_CNT count and, for
 * each entry n, the keys PG_n_NAME, _SRCP, _TGTP and _INFO. ReadUpdateQueue collects the entries
 * numbered up to the count and skips cleared ones; WaitingUpdateFiles and NextUpdateQueueNumber
 * build on it. WriteUpdateQueueEntry and ClearUpdateQueueEntry change single entries, and
 * UpdateQueueLock takes the list's lock file in the data folder before a deadline.
 * UpdateTargetKind and ResolveUpdateFolders turn target paths into kinds and concrete folders.
 */
#include "common/updatequeue.h"

#include "common/reservednames.h"
#include "common/updatenames.h"
#include "platform/folders.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace common {
namespace {

// The four keys of one entry, all emptied together by ClearUpdateQueueEntry.
constexpr const char* kSuffixes[] = {"_NAME", "_SRCP", "_TGTP", "_INFO"};

QString section() {
    return QString::fromLatin1(kUpdateQueueSection);
}

// The entry numbers that have any key in the section, at most last, in order.
std::vector<int> listedNumbers(const platform::IniFile& ini, int last) {
    // At most nine digits keeps toInt within int. Case is ignored, so PG_12_tgtp yields 12. PG_CNT
    // does not match and counts as 0, so it is dropped along with PG_0_NAME.
    static const QRegularExpression pattern(QStringLiteral("^PG_(\\d{1,9})_(NAME|SRCP|TGTP|INFO)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<int> numbers;
    for (const QString& key : ini.keys(section())) {
        const auto match = pattern.match(key);
        const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (number >= 1 && number <= last) numbers.push_back(number);
    }
    // An entry's number appears once per key, up to four times. Sorting and unique leave it once,
    // in ascending order.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

} // namespace

QString UpdateQueueKey(int number, const char* suffix) {
    return QStringLiteral("PG_") + QString::number(number) + QString::fromLatin1(suffix);
}

TUpdateQueue ReadUpdateQueue(const platform::IniFile& ini) {
    TUpdateQueue queue;
    const QString countText =
        ini.readString(section(), QStringLiteral("PG_CNT"), QStringLiteral(" ")).trimmed();
    if (countText.isEmpty() || countText == u"0") return queue;
    bool isNumber = false;
    const int count = countText.toInt(&isNumber);
    // A count such as "abc" or "-1" marks the list kBad, which differs from an empty list.
    if (!isNumber || count < 0) {
        queue.state = TUpdateQueue::State::kBad;
        return queue;
    }
    queue.state = TUpdateQueue::State::kListed;
    // Only numbers present as keys are visited, so a count of 100000 with three entries reads
    // three. Entries above the count are ignored.
    for (const int i : listedNumbers(ini, count)) {
        const auto read = [&](const char* suffix) {
            return ini.readString(section(), UpdateQueueKey(i, suffix), QStringLiteral(" ")).trimmed();
        };
        TUpdateQueueEntry entry{i, read("_NAME"), read("_SRCP"), read("_TGTP"), read("_INFO")};
        // Keys written empty are an entry cleared: no entry.
        if (!entry.Name.isEmpty() || !entry.SrcPath.isEmpty() || !entry.TgtPath.isEmpty() ||
            !entry.Info.isEmpty())
            queue.entries.push_back(entry);
    }
    return queue;
}

QSet<QString> WaitingUpdateFiles(const platform::IniFile& ini) {
    QSet<QString> names;
    for (const TUpdateQueueEntry& entry : ReadUpdateQueue(ini).entries)
        if (IsPlainFileName(entry.Name)) names.insert(entry.Name);
    return names;
}

QSet<QString> WaitingUpdateFiles(const QString& dataDir) {
    // An empty data folder gives an empty set without opening any file.
    if (dataDir.isEmpty()) return {};
    return WaitingUpdateFiles(
        platform::IniFile(platform::joinPath({dataDir, QString::fromLatin1(kUpdateQueueFileName)})));
}

bool WriteUpdateQueueCount(platform::IniFile& ini, int count) {
    return ini.writeString(section(), QStringLiteral("PG_CNT"), QString::number(count));
}

bool WriteUpdateQueueEntry(platform::IniFile& ini, const TUpdateQueueEntry& entry) {
    const int n = entry.Number;
    // A missing PG_CNT reads as 0. Writing entry n raises the count to n when it is lower and
    // never lowers it: with a count of 3, writing 5 sets it to 5, while writing 2 leaves it at 3.
    // The chain stops at the first failed write.
    const int count =
        ini.readString(section(), QStringLiteral("PG_CNT"), QStringLiteral(" ")).trimmed().toInt();
    return ini.writeString(section(), UpdateQueueKey(n, "_NAME"), entry.Name) &&
           ini.writeString(section(), UpdateQueueKey(n, "_SRCP"), entry.SrcPath) &&
           ini.writeString(section(), UpdateQueueKey(n, "_TGTP"), entry.TgtPath) &&
           ini.writeString(section(), UpdateQueueKey(n, "_INFO"), entry.Info) &&
           (count >= n || WriteUpdateQueueCount(ini, n));
}

int NextUpdateQueueNumber(const platform::IniFile& ini) {
    int highest = 0;
    for (const TUpdateQueueEntry& entry : ReadUpdateQueue(ini).entries)
        if (!entry.Name.isEmpty()) highest = entry.Number;
    return highest + 1;
}

QString UpdateQueueBusyText() {
    return QStringLiteral("다른 프로그램이 업데이트 작업 목록을 쓰고 있어 기다리지 못했습니다.");
}

std::unique_ptr<platform::TFileLock> UpdateQueueLock(const QString& dataDir, int waitMs) {
    // Converts milliseconds into a deadline and asks for no reason, so a failure's text is
    // dropped.
    return UpdateQueueLock(dataDir, QDeadlineTimer(waitMs));
}

std::unique_ptr<platform::TFileLock> UpdateQueueLock(const QString& dataDir, QDeadlineTimer deadline,
                                                     QString* why) {
    platform::TLockClaim claim = platform::TakeFileLock(
        platform::joinPath({dataDir, QString::fromLatin1(kUpdateQueueLockName)}), deadline);
    // Why is filled only on failure and only when asked for: a lock held by another program gives
    // the busy text, and other failures give the claim's own reason.
    if (!claim && why) *why = claim.HeldByOther ? UpdateQueueBusyText() : claim.Why;
    return std::move(claim.Lock);
}

bool ClearUpdateQueueEntry(platform::IniFile& ini, int number) {
    bool ok = true;
    for (const char* suffix : kSuffixes)
        ok = ini.writeString(section(), UpdateQueueKey(number, suffix), QString()) && ok;
    return ok;
}

TUpdateTargetKind UpdateTargetKind(const QString& tgtPath) {
    // A leading ".." takes precedence over every token. Otherwise tokens are looked for anywhere
    // in the path, in table order, so a path holding both VLHomeDir and VLBaseDir is kProgram.
    if (tgtPath.startsWith(QLatin1String(".."))) return TUpdateTargetKind::kBelowData;
    const std::pair<const char*, TUpdateTargetKind> tokens[] = {
        {"VLHomeDir", TUpdateTargetKind::kProgram}, {"VLBaseDir", TUpdateTargetKind::kData},
        {"VLTempDir", TUpdateTargetKind::kTemp},    {"VLTemplateDir", TUpdateTargetKind::kTemplate},
        {"VLHelpDir", TUpdateTargetKind::kHelp},
    };
    for (const auto& [token, kind] : tokens)
        if (tgtPath.contains(QLatin1String(token))) return kind;
    return TUpdateTargetKind::kRefused;
}

TUpdateFolders ResolveUpdateFolders(const DataFolders& folders, const QString& homePath,
                                    const QString& ownFolder) {
    const auto folderOf = [](const QString& path) {
        // Cleans the path and adds a trailing separator: "/opt/x/../y" becomes "/opt/y/".
        return platform::withTrailingSeparator(QDir::cleanPath(path));
    };
    TUpdateFolders f;
    const QString own = folderOf(ownFolder);
    // When the configured data folder exists, its folders are used as given. Otherwise all of them
    // derive from the program's own folder, so "/p/" gives "/p/Temp/" for Temp.
    if (!folders.CDDir.isEmpty() && platform::folderExists(folders.CDDir)) {
        f.Base = folders.CDDir;
        f.Temp = folders.CDTempDir;
        f.Template = folders.CDTemplateDir;
        f.Help = folders.CDHelpDir;
        f.Image = folders.CDImageDir;
    } else {
        f.Base = own;
        f.Temp = own + QStringLiteral("Temp/");
        f.Template = own + QStringLiteral("Template/");
        f.Help = own + QStringLiteral("Help/");
        f.Image = own + QStringLiteral("Image/");
    }
    // Home falls back to the program's own folder when homePath is empty or does not exist.
    f.Home = !homePath.isEmpty() && platform::folderExists(homePath) ? folderOf(homePath) : own;
    return f;
}

} // namespace common
