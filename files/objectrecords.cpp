/*
 * Writes and reads single object records: the kind byte, the common part every kind shares, then
 * the kind's own part, chosen by PartOf from the part families. Writing refuses kinds with no
 * record or no writer and reports through the optional error string. Reading first checks the kind
 * against the stream's format. It then makes the object through the given maker and reads both
 * parts. Last, it applies the bounds and the part's optional Finish step. A failed read sets the
 * message on the TRecordIn and returns null.
 */
#include "files/objectrecords.h"

#include "files/kindparts.h"
#include "objects/factory.h"

#include <array>

namespace files {
namespace {

// Indexed directly by the kind byte in ObjectKindName, so the order must follow the TObjectType
// ordinals.
constexpr std::array<const char*, kObjectTypeCount> kKindNames = {
    "otLabel",      "otMemo",       "otLine",      "otArrow",      "otRect",      "otEllipse", "otData",
    "otBarcode",    "otZipBarcode", "otImage",     "otWordArt",    "otFxLabel",   "otClipArt", "otRoundRect",
    "otGradRect",   "otTable",      "ot2DBarcode", "otCalClipArt", "otCDDisc",    "otDF",      "otAutoCD",
    "otCustomWord", "otVLabel",     "otSheet",     "otDesigner",   "otGroupInfo", "otNone",
};

// Each family is asked in turn and the first one with a writer for the kind wins; a kind none of
// them claims falls through to ImagePart, whose result may still have no Write, which both callers
// test.
parts::TKindPart PartOf(TObjectType kind) {
    if (parts::TKindPart p = parts::ShapePart(kind); p.Write) return p;
    if (parts::TKindPart p = parts::TextPart(kind); p.Write) return p;
    if (parts::TKindPart p = parts::BarcodePart(kind); p.Write) return p;
    if (parts::TKindPart p = parts::DataPart(kind); p.Write) return p;
    if (parts::TKindPart p = parts::TablePart(kind); p.Write) return p;
    if (parts::TKindPart p = parts::TurnedTextPart(kind); p.Write) return p;
    return parts::ImagePart(kind);
}

} // namespace

TObjectMaker FactoryMaker(TVLObjectHost* host) {
    // The lambda keeps only the host pointer, so the host has to outlive any call of the returned
    // maker.
    return [host](TObjectType kind) { return objects::CreateGraphic(kind, host); };
}

QString ObjectKindName(std::uint8_t kind) {
    // The byte usually comes from stream data, so it is range-checked before it indexes the name
    // table.
    if (kind >= kObjectTypeCount) return QStringLiteral("unknown kind %1").arg(kind);
    return QStringLiteral("%1 (%2)").arg(QLatin1String(kKindNames[kind])).arg(kind);
}

bool IsRecordKind(std::uint8_t kind) {
    // Kinds not listed, among them otArrow, otRoundRect, ot2DBarcode and otGroupInfo, fall to the
    // default and have no object record.
    switch (kind) {
    case otLabel:
    case otMemo:
    case otLine:
    case otRect:
    case otEllipse:
    case otData:
    case otBarcode:
    case otZipBarcode:
    case otImage:
    case otWordArt:
    case otFxLabel:
    case otGradRect:
    case otTable:
    case otCDDisc:
    case otDF:
    case otAutoCD:
    case otCustomWord:
    case otVLabel:
        return true;
    default:
        return false;
    }
}

bool IsRecordKindOf(std::uint8_t kind, const TStreamFormat& format) {
    return IsRecordKind(kind) && !(format.Version6 && kind == otVLabel);
}

bool WriteObjectRecord(TRecordOut& out, const TVLGraphic& object, QString* error) {
    const TObjectType kind = object.ObjectType();
    // A kind without a record gets an empty part, so the single Write test below covers both that
    // case and a kind with no writer.
    const parts::TKindPart part = IsRecordKind(kind) ? PartOf(kind) : parts::TKindPart{};
    if (!part.Write) {
        if (error) *error = QStringLiteral("objects of kind %1 cannot be saved").arg(ObjectKindName(kind));
        return false;
    }
    // The kind byte and common part are already on out when the kind's writer fails, so a false
    // return from there leaves a partial record behind.
    out.Out.u8(kind);
    WriteCommonPart(out, object);
    if (!part.Write(out, object)) {
        if (error)
            *error = QStringLiteral("the object of kind %1 is not of its class").arg(ObjectKindName(kind));
        return false;
    }
    // A failure of the writer at any earlier step shows up here, as none of the writes above is
    // checked on its own.
    if (!out.Out.ok()) {
        if (error) *error = QStringLiteral("writing the record failed");
        return false;
    }
    return true;
}

std::unique_ptr<TVLGraphic> ReadObjectRecord(TRecordIn& in, std::uint8_t kind, const TObjectMaker& make) {
    // The kind byte has already been consumed, so the record starts one byte back; the offset is
    // used only in messages.
    const qint64 start = in.In.pos() - 1;
    if (!IsRecordKindOf(kind, in.Format)) {
        in.Fail(QStringLiteral("%1 at offset %2 is not an object record of a version-%3 stream")
                    .arg(ObjectKindName(kind))
                    .arg(start)
                    .arg(in.Format.Version));
        return nullptr;
    }
    const parts::TKindPart part = PartOf(static_cast<TObjectType>(kind));
    // The maker is called only when the kind has a reader and a maker was given; otherwise object
    // stays null and the message below follows.
    std::unique_ptr<TVLGraphic> object = part.Read && make ? make(static_cast<TObjectType>(kind)) : nullptr;
    if (!object) {
        in.Fail(QStringLiteral("objects of kind %1 (offset %2) cannot be read: the kind has no class yet")
                    .arg(ObjectKindName(kind))
                    .arg(start));
        return nullptr;
    }
    // Cleared for every record so an earlier image record's end never carries over to this one.
    in.PictureEnd.reset();
    // Only version-6 image records of stream version 130 or lower hold a 32-bit end position ahead
    // of the common part, kept in PictureEnd for the rest of the read.
    if (in.Format.Version6 && kind == otImage && in.Format.Version <= 130) {
        in.PictureEnd = in.In.i32();
        if (!in.Check("an image record")) return nullptr;
    }
    TRecordBounds bounds;
    if (!ReadCommonPart(in, *object, bounds) || !part.Read(in, *object) || !in.Ok()) {
        // A step may return false without a message; Check then supplies one when the reader has
        // failed.
        if (in.Error().isEmpty()) in.Check("an object record");
        return nullptr;
    }
    // The bounds already include the sheet origin added in ReadCommonPart.
    object->SetObjectBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    if (part.Finish) part.Finish(*object);
    return object;
}

} // namespace files
