#pragma once
// The recent-file lists: the designs (nine, shown in the menu "최근 작업 파일") and the templates
// (five, only kept), stored under the current user's "Software\Velmora\Oravix" in the sections
// "DesignFiles" and "TemplateFiles", one value per entry ("1" the newest). Two programs may share the
// store: each saves its own additions and removals onto the list as stored then, so neither loses the
// other's.
#include <QString>
#include <QStringList>
#include <vector>

namespace app {

inline constexpr char kRecentFilesKey[] = "Software\\Velmora\\Oravix";

class TRecentFiles {
public:
    TRecentFiles(QString section, int capacity) : section_(std::move(section)), capacity_(capacity) {}

    const QStringList& Files() const { return files_; }
    // Puts the file first (an earlier entry of the same path goes); the oldest beyond the capacity go.
    void Add(const QString& path);
    void Remove(const QString& path);

    // From and to the settings store; false when the key cannot be opened or written. Save replays
    // what changed since the last Load or Save onto the stored list, newest first, and the list
    // becomes the stored one. error: the settings file and why it was not written.
    bool Load();
    bool Save(QString* error = nullptr);

    // The menu caption of an entry: its file name.
    static QString Caption(const QString& path);

private:
    struct TChange {
        bool Added = false; // else removed
        QString Path;
    };
    void apply(QStringList& files, const TChange& change) const;

    QString section_;
    int capacity_;
    QStringList files_;
    std::vector<TChange> changes_; // since the last Load or Save, oldest first
};

} // namespace app
