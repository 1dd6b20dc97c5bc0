#pragma once
// Toolbar and palette pictures: files of the data folder named by section "IMAGE" of the language
// ini. A button's icon holds its enabled picture and, for the disabled look, its "_G" picture.
#include <QIcon>
#include <QString>

namespace platform {
class IniFile;
}

namespace app {

class TToolPictures {
public:
    // ini is the language ini; pictures are looked up in dataDir, then (for a data folder filled by an
    // older release) in installDir.
    TToolPictures(const platform::IniFile* ini, QString dataDir, QString installDir);

    // The file a key names, or empty when the key is missing, blank, leaves the folders or names no
    // readable file.
    QString PicturePath(const QString& key) const;
    QPixmap Picture(const QString& key) const;
    // Normal and Active from key, Disabled from greyKey; a null icon when neither picture exists.
    QIcon Icon(const QString& key, const QString& greyKey) const;

private:
    const platform::IniFile* ini_;
    QString dataDir_;
    QString installDir_;
};

} // namespace app
