#pragma once
// Design files and clip files as JSON: the sheet, the labels and the objects with their kind,
// geometry in millimetres (relative to the label's top-left corner) and texts.
#include "files/designfile.h"
#include "files/objectstream.h"

#include <QJsonObject>
#include <QString>

// Reads the file as a design file (by its header) or, failing that, as a clip file. False, with
// a message, for a file that is neither.
bool DumpFile(const QString& path, QJsonObject& json, QString& error);

QJsonObject ObjectJson(const TVLGraphic& object);
QJsonObject SheetJson(const files::TDesignHeader& header);
QJsonObject StreamJson(const files::TObjectStream& stream);
