#include "app/recentfiles.h"

#include "platform/registry.h"

#include <QFileInfo>

namespace app {
namespace {

QString SectionKey(const QString& section) {
    return QString::fromLatin1(kRecentFilesKey) + QLatin1Char('\\') + section;
}

} // namespace

void TRecentFiles::Add(const QString& path) {
    if (path.isEmpty()) return;
    Remove(path);
    files_.prepend(path);
    while (files_.size() > capacity_) files_.removeLast();
}

void TRecentFiles::Remove(const QString& path) {
    files_.removeAll(path);
}

bool TRecentFiles::Load() {
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (!registry.openKey(SectionKey(section_), true)) return false;
    files_.clear();
    for (int i = 1; i <= capacity_; ++i) {
        const QString path = registry.readString(QString::number(i), QString()).trimmed();
        if (!path.isEmpty() && !files_.contains(path)) files_ << path;
    }
    return true;
}

bool TRecentFiles::Save() const {
    platform::Registry registry(platform::Hive::kCurrentUser);
    if (!registry.openKey(SectionKey(section_), true)) return false;
    bool ok = true;
    for (int i = 1; i <= capacity_; ++i) {
        const QString name = QString::number(i);
        if (i <= files_.size())
            ok = registry.writeString(name, files_[i - 1]) && ok;
        else if (registry.valueExists(name))
            ok = registry.deleteValue(name) && ok;
    }
    return ok;
}

QString TRecentFiles::Caption(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace app
