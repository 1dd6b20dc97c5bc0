/*
 * Looks up picture files by key in the language ini's "IMAGE" section and loads them. A key gives
 * a file name, which is looked for below the data folder first and the install folder second.
 * Picture loads whatever PicturePath finds, and Icon calls Picture for the enabled key and the
 * grey key.
 */
#include "app/toolpictures.h"

#include "platform/inifile.h"
#include "objects/picture.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

namespace app {
namespace {

// A picture name is a file below the folder; anything that would leave it is not looked up.
QString FileBelow(const QString& folder, const QString& name) {
    // Absolute names are refused. cleanPath folds the ".." steps first, so "x/../../y" becomes
    // "../y" and is refused, while "x/../y" becomes "y" and is looked up.
    if (folder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name)) return {};
    const QString clean = QDir::cleanPath(name);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../"))) return {};
    const QString path = QDir(folder).filePath(clean);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

TToolPictures::TToolPictures(const platform::IniFile* ini, QString dataDir, QString installDir)
    : ini_(ini), dataDir_(std::move(dataDir)), installDir_(std::move(installDir)) {}

QString TToolPictures::PicturePath(const QString& key) const {
    if (!ini_) return {};
    // The default " " trims to empty, so a missing key and a blank value both end here with no
    // path.
    const QString name = ini_->readString(QStringLiteral("IMAGE"), key, QStringLiteral(" ")).trimmed();
    if (name.isEmpty()) return {};
    const QString inData = FileBelow(dataDir_, name);
    return inData.isEmpty() ? FileBelow(installDir_, name) : inData;
}

QPixmap TToolPictures::Picture(const QString& key) const {
    const QString path = PicturePath(key);
    return path.isEmpty() ? QPixmap() : QPixmap::fromImage(objects::ReadBoundedPictureFile(path));
}

QIcon TToolPictures::Icon(const QString& key, const QString& greyKey) const {
    const QPixmap normal = Picture(key);
    // When both keys are the same, the pixmap already read is reused, so the file is read only
    // once.
    const QPixmap grey = greyKey == key ? normal : Picture(greyKey);
    QIcon icon;
    if (!normal.isNull()) {
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(normal, QIcon::Active);
    }
    if (!grey.isNull()) icon.addPixmap(grey, QIcon::Disabled);
    return icon;
}

} // namespace app
