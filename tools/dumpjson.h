#pragma once
// Design files and clip files as JSON: the sheet, the labels and the objects with their kind,
// geometry in millimetres (relative to the label's top-left corner) and texts.
#include "files/designfile.h"
#include "files/objectstream.h"
#include "tools/jsonwriter.h"

#include <QJsonObject>
#include <QString>
#include <cstdio>

namespace tools {

// A file named ".dgo" or ".dgt" is read as a design file only; any other file as a design file
// when it starts with the maker's header, else as a clip file, which must start with a stream's
// version word. The JSON is written to out as it goes, once the whole file has been read. False,
// with a message and nothing written, for a file that does not read. An older design read up to a
// record the reader does not know is written as far as it was read, with "unreadFrom" its offset
// and unread saying why the rest was left.
bool DumpFile(const QString& path, std::FILE* out, QString& error, QString* unread = nullptr);

// An object's members, and the sheet of a design.
JsonMembers ObjectJson(const TVLGraphic& object);
QJsonObject SheetJson(const files::TDesignHeader& header);

} // namespace tools
