#pragma once
// Object records: the kind byte (the TObjectType ordinal of the object's kind), the common part and
// the kind's own part. Only kinds an object can carry have a record; the kinds only asked of the
// factory (otArrow, otClipArt, otRoundRect, otCalClipArt), ot2DBarcode and the non-object kinds
// have none, and neither has a kind whose class does not exist yet.
#include "files/recordio.h"
#include "objects/graphic.h"
#include "objects/objecthost.h"
#include "objects/objecttype.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace files {

// Makes the object of a kind as the designer's factory does; null when the kind has no class.
using TObjectMaker = std::function<std::unique_ptr<TVLGraphic>(TObjectType kind)>;
// The object factory for objects owned by host (which may be null).
TObjectMaker FactoryMaker(TVLObjectHost* host);

// "otLabel (0)", or "unknown kind 99".
QString ObjectKindName(std::uint8_t kind);
// Whether records of the kind exist in the layout (whether or not its class does).
bool IsRecordKind(std::uint8_t kind);
// Whether a stream of format holds records of the kind: the vertical label came after version 6.
// The stream readers pass over any other byte where a record would start.
bool IsRecordKindOf(std::uint8_t kind, const TStreamFormat& format);

// The kind byte and the record. False, with a message, for an object whose kind has no record.
bool WriteObjectRecord(TRecordOut& out, const TVLGraphic& object, QString* error = nullptr);

// The record of kind, whose kind byte has been read. Null, with in's message set, for a kind
// without a record or without a class, and for data that ends or goes wrong inside the record.
std::unique_ptr<TVLGraphic> ReadObjectRecord(TRecordIn& in, std::uint8_t kind, const TObjectMaker& make);

} // namespace files
