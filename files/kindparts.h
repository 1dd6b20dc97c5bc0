#pragma once
// The own parts of the object kinds, after the common part (used by the record table only).
#include "files/recordio.h"
#include "objects/graphic.h"

namespace files::parts {

using WritePart = bool (*)(TRecordOut&, const TVLGraphic&);
using ReadPart = bool (*)(TRecordIn&, TVLGraphic&);
using FinishPart = void (*)(TVLGraphic&);

struct TKindPart {
    WritePart Write = nullptr;
    ReadPart Read = nullptr;
    // After the bounds are set (text objects lay out their text with the final font and size).
    FinishPart Finish = nullptr;
};

// The part of a kind whose class exists; an empty part otherwise.
TKindPart ShapePart(TObjectType kind);
TKindPart TextPart(TObjectType kind);
TKindPart ImagePart(TObjectType kind);
TKindPart TablePart(TObjectType kind);
TKindPart BarcodePart(TObjectType kind);
TKindPart TurnedTextPart(TObjectType kind);
TKindPart DataPart(TObjectType kind);

// The object as its class, or a failed read (write) naming what was expected.
template <class T> T* ObjectAs(TRecordIn& in, TVLGraphic& object, const char* className) {
    T* typed = dynamic_cast<T*>(&object);
    if (!typed)
        in.Fail(QStringLiteral("the factory made no %1 for this record").arg(QLatin1String(className)));
    return typed;
}

} // namespace files::parts
