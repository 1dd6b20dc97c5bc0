#pragma once
// The data link a design brings in its header: kept by the main window while the design is open,
// written back when it is saved, and opened as the designer's data source where its file can be
// read here.
#include "app/designstore.h"
#include "files/designheader.h"
#include "objects/datasource.h"

namespace app {

TDataLink DataLinkOfHeader(const files::TDesignHeader& header);
// The linked file as a path of this system (the stored name may use backslashes).
QString DataLinkPath(const QString& fileName);
// Opens the link's table into source (closing what it held before). False, with a message, for
// a link without a file or a file that cannot be read; the source is then closed.
// cut: what the user is told when the file ends before its last record (empty when whole).
bool OpenDataLinkSource(const TDataLink& link, objects::TMemoryDataSource& source, QString* error = nullptr,
                        QString* cut = nullptr);

// Registers the program's picture-file chooser with the picture objects: the file dialog for the
// picture kinds a design holds, starting in the given folder.
class TFileChooser;
void RegisterPictureChooser(TFileChooser& files, QWidget* owner);
// The filter of that dialog.
// The extensions (lower case, without the dot) of the pictures that can be inserted: the one list the
// picture chooser's filter and dropped files go by.
const QStringList& PictureFileExtensions();
bool IsPictureFileName(const QString& path);
QString PictureFileFilter();

} // namespace app
