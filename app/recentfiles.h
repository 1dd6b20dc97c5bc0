#pragma once
// The recent-file lists: the designs (nine, shown in the menu "최근 작업 파일") and the templates
// (five, only kept), stored under the current user's "Software\Velmora\Oravix" in the sections
// "DesignFiles" and "TemplateFiles", one value per entry ("1" the newest).
#include <QString>
#include <QStringList>

namespace app {

inline constexpr char kRecentFilesKey[] = "Software\\Velmora\\Oravix";

class TRecentFiles {
public:
    TRecentFiles(QString section, int capacity) : section_(std::move(section)), capacity_(capacity) {}

    const QStringList& Files() const { return files_; }
    // Puts the file first (an earlier entry of the same path goes); the oldest beyond the capacity go.
    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear() { files_.clear(); }

    // From and to the settings store; false when the key cannot be opened.
    bool Load();
    bool Save() const;

    // The menu caption of an entry: its file name.
    static QString Caption(const QString& path);

private:
    QString section_;
    int capacity_;
    QStringList files_;
};

} // namespace app
