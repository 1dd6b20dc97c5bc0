/*
 * Turns a design header's data fields into a data link and opens the linked DBF table into an
 * in-memory data source. It also keeps the one list of picture extensions that the picture
 * dialog's filter and IsPictureFileName both use. RegisterPictureChooser gives the picture objects
 * a callback that opens the file dialog through the program's file chooser.
 */
#include "app/datalink.h"

#include "app/filechooser.h"
#include "files/dbftable.h"
#include "objects/image.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace app {

TDataLink DataLinkOfHeader(const files::TDesignHeader& header) {
    TDataLink link;
    link.Caption = header.DataCaption;
    link.FileName = header.DataFileName;
    link.Int1 = header.DataInt1;
    link.Int2 = header.DataInt2;
    link.Text = header.DataText;
    return link;
}

QString DataLinkPath(const QString& fileName) {
    QString path = fileName;
    // Stored names may use backslashes; replacing them gives a path Qt opens here, so
    // "data\list.dbf" becomes "data/list.dbf".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool OpenDataLinkSource(const TDataLink& link, objects::TMemoryDataSource& source, QString* error,
                        QString* cut) {
    // The source is closed first, so every failing path below leaves it closed.
    source.Close();
    if (link.FileName.isEmpty()) {
        if (error) *error = QStringLiteral("the design links no data file");
        return false;
    }
    std::optional<files::TDbfTable> table = files::ReadDbfTable(DataLinkPath(link.FileName), error);
    if (!table) return false;
    if (cut) *cut = files::DbfCutText(*table);
    // Fields and rows are moved out of the table, which is not used after this.
    source.Open(std::move(table->Fields), std::move(table->Rows));
    return true;
}

const QStringList& PictureFileExtensions() {
    static const QStringList extensions{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("ico"),
                                        QStringLiteral("wmf"), QStringLiteral("emf")};
    return extensions;
}

bool IsPictureFileName(const QString& path) {
    return PictureFileExtensions().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

QString PictureFileFilter() {
    QStringList patterns;
    for (const QString& extension : PictureFileExtensions()) patterns << QStringLiteral("*.") + extension;
    // The filter is made of description and pattern pairs separated by pipes. The picture entry
    // shows the patterns joined by spaces ("*.bmp *.jpg ...") and matches them joined by
    // semicolons.
    return QStringLiteral("그림 파일 (%1)|%2|모든 파일 (*)|*").arg(patterns.join(u' '), patterns.join(u';'));
}

void RegisterPictureChooser(TFileChooser& files, QWidget* owner) {
    // A QPointer is captured so that a dialog opened after the owner was destroyed gets a null
    // parent. files is captured by reference and must outlive the registration.
    QPointer<QWidget> window(owner);
    objects::RegisterPictureFileChooser([&files, window](const QString& startFolder) {
        TFileDialogRequest request;
        request.Title = QStringLiteral("그림 파일 열기");
        request.Filter = PictureFileFilter();
        request.FileName = startFolder;
        return files.OpenFile(window.data(), request);
    });
}

} // namespace app
