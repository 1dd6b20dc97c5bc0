/*
 * Keeps a most-recent-first list of file paths under one section of the recent-files key, and
 * records each Add and Remove as a pending change. Load replaces the list with the stored one and
 * drops the pending changes. Save reads the stored list again inside updateStrings and replays the
 * pending changes on it before writing, so values stored since the last Load are kept under the
 * new changes.
 */
#include "app/recentfiles.h"

#include "common/chrometext.h"
#include "platform/registry.h"

#include <QFileInfo>

namespace app {
namespace {

QString SectionKey(const QString& section) {
    return QString::fromLatin1(kRecentFilesKey) + QLatin1Char('\\') + section;
}

// The stored list: values "1" to capacity in order, blank and repeated entries left out.
QStringList StoredList(const platform::Registry::StringValues& values, int capacity) {
    QStringList files;
    for (int i = 1; i <= capacity; ++i) {
        const auto value = values.find(QString::number(i));
        // A missing number is skipped, so gaps close up: values "1" and "3" give a list of two
        // entries.
        const QString path = value == values.end() ? QString() : value->second.trimmed();
        if (!path.isEmpty() && !files.contains(path)) files << path;
    }
    return files;
}

} // namespace

// Removing first means that adding a listed path moves it to the front without a duplicate. With
// capacity 3 and the list [a,b,c], adding c gives [c,a,b], and adding d then gives [d,c,a].
void TRecentFiles::apply(QStringList& files, const TChange& change) const {
    files.removeAll(change.Path);
    if (!change.Added) return;
    files.prepend(change.Path);
    while (files.size() > capacity_) files.removeLast();
}

void TRecentFiles::Add(const QString& path) {
    // An empty path is neither listed nor recorded; Remove has no such check.
    if (path.isEmpty()) return;
    changes_.push_back({true, path});
    apply(files_, changes_.back());
}

void TRecentFiles::Remove(const QString& path) {
    changes_.push_back({false, path});
    apply(files_, changes_.back());
}

bool TRecentFiles::Load() {
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (!registry.openKey(SectionKey(section_), true)) return false;
    platform::Registry::StringValues values;
    for (const QString& name : registry.valueNames())
        if (const auto text = registry.readString(name)) values.emplace(name, *text);
    files_ = StoredList(values, capacity_);
    // Any changes not saved before a Load are lost here.
    changes_.clear();
    return true;
}

bool TRecentFiles::Save(QString* error) {
    const auto fail = [error] {
        if (error) *error = platform::settingsWriteError();
        return false;
    };
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (!registry.openKey(SectionKey(section_), true)) return fail();
    QStringList merged;
    const bool saved = registry.updateStrings([&](platform::Registry::StringValues& values) {
        merged = StoredList(values, capacity_);
        for (const TChange& change : changes_) apply(merged, change);
        // Every slot up to capacity is either rewritten or erased, so old higher-numbered values
        // cannot outlive a shorter list.
        for (int i = 1; i <= capacity_; ++i) {
            const QString name = QString::number(i);
            if (i <= merged.size())
                values[name] = merged[i - 1];
            else
                values.erase(name);
        }
    });
    // On failure, files_ and changes_ stay as they were, so a later Save replays the same changes.
    if (!saved) return fail();
    files_ = merged;
    changes_.clear();
    return true;
}

QString TRecentFiles::Caption(const QString& path) {
    return common::PreCutText(QFileInfo(path).fileName());
}

} // namespace app
