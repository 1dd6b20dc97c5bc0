/*
 * Turns print objects into the keyed block and back, and reads the older fixed-order form.
 * SaveToStream gathers the object's own keys through addKeys and then the base keys through
 * addBase into a TVLPExtValueList, writes it and, for a graphic, appends the picture.
 * LoadFromValues copies values from an already loaded list into the object's fields, while
 * LoadFromStream reads fields directly in a sequence fixed by the object's class. The class is
 * found by dynamic_cast chains in which a derived class must be tested before its base.
 */
#include "platform/binstream.h"
#include "print/keyedstream.h"
#include "print/vlpobjects.h"
#include "print/vlptextobjects.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <memory>

namespace {

void addBase(const TVLPBaseObject& o, TVLPExtValueList& v) {
    // The literal 10 is stored under the Base key ahead of the object's Kind, page and position.
    v.AddInteger(10, vlpkey::Base);
    v.AddInteger(o.Kind, vlpkey::Kind);
    v.AddInteger(o.PageNo, vlpkey::PageNo);
    v.AddInteger(o.X, vlpkey::X);
    v.AddInteger(o.Y, vlpkey::Y);
}

void addText(const TVLPTextObject& o, TVLPExtValueList& v) {
    v.AddBrush(o.Brush);
    v.AddFont(o.Font);
    v.AddString(o.Text, vlpkey::Text);
}

void addSimpleShape(const TVLPSimpleShape& o, TVLPExtValueList& v) {
    v.AddInteger(o.Right, vlpkey::Right);
    v.AddInteger(o.Bottom, vlpkey::Bottom);
    v.AddBrush(o.Brush);
    v.AddPen(o.Pen);
}

// The own keys of the object's class and of its ancestors below the base.
void addKeys(const TVLPBaseObject& object, TVLPExtValueList& v) {
    // The text box is tested before the text object and the rounded rectangle before the simple
    // shape, because each is also of that base type and would otherwise write only the base type's
    // keys. An object of none of these classes adds no keys of its own here.
    if (auto* box = dynamic_cast<const TVLPTextBoxObject*>(&object)) {
        v.AddInteger(box->Right, vlpkey::Right);
        v.AddInteger(box->Bottom, vlpkey::Bottom);
        v.AddPen(box->Pen);
        v.AddInteger(box->Alignment, vlpkey::Alignment);
        addText(*box, v);
    } else if (auto* text = dynamic_cast<const TVLPTextObject*>(&object)) {
        addText(*text, v);
    } else if (auto* line = dynamic_cast<const TVLPLineObject*>(&object)) {
        v.AddInteger(line->X2, vlpkey::Right);
        v.AddInteger(line->Y2, vlpkey::Bottom);
        v.AddPen(line->Pen);
    } else if (auto* round = dynamic_cast<const TVLPRoundRectShape*>(&object)) {
        v.AddInteger(round->CornerWidth, vlpkey::CornerWidth);
        v.AddInteger(round->CornerHeight, vlpkey::CornerHeight);
        addSimpleShape(*round, v);
    } else if (auto* shape = dynamic_cast<const TVLPSimpleShape*>(&object)) {
        addSimpleShape(*shape, v);
    } else if (auto* graphic = dynamic_cast<const TVLPGraphicObject*>(&object)) {
        v.AddInteger(graphic->Right, vlpkey::Right);
        v.AddInteger(graphic->Bottom, vlpkey::Bottom);
        // GraphicKind tells readers which picture form writePicture appends after the block: 1 for
        // a bitmap, 0 for a metafile.
        v.AddInteger(graphic->HasBitmap() ? 1 : 0, vlpkey::GraphicKind);
    }
}

bool writePicture(const TVLPGraphicObject& graphic, QIODevice& stream) {
    platform::BinWriter out(stream);
    // The bitmap goes out as a whole BMP file with no count in front; its file header carries its
    // size, which is how readBitmap finds its end. A failed encode writes nothing and returns
    // false.
    if (graphic.HasBitmap()) {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        if (!graphic.BitmapFor({}).save(&buffer, "BMP")) return false;
        out.bytes(bmp);
        return out.ok();
    }
    // An absent or empty metafile writes a count of 0 and no bytes.
    const QByteArray data =
        graphic.Metafile && !graphic.Metafile->isEmpty()
            ? QByteArray(graphic.Metafile->picture().data(), graphic.Metafile->picture().size())
            : QByteArray();
    out.i32(static_cast<std::int32_t>(data.size()));
    out.bytes(data);
    return out.ok();
}

// ---- the older fixed-order form ----

void readBrush(platform::BinReader& in, TVLPBrush& brush) {
    brush.Color = in.i32();
    brush.Style = in.u8();
}

void readPen(platform::BinReader& in, TVLPPen& pen) {
    pen.Color = in.i32();
    pen.Style = in.u8();
    pen.Width = in.i32();
}

void readFont(platform::BinReader& in, TVLPFont& font) {
    // In this form the font's colour comes before its style byte, the reverse of their key order
    // in the keyed block.
    font.Name = in.string();
    font.Size = in.i32();
    font.Color = in.i32();
    font.Style = in.u8();
}

// A bitmap in its file form: the file header's size says how many bytes it takes.
bool readBitmap(platform::BinReader& in, QImage& image) {
    // The 14-byte bitmap file header starts with "BM" and holds the whole file's size as a
    // little-endian 32-bit number in bytes 2 to 5.
    constexpr qint64 fileHeaderSize = 14;
    if (in.remaining() < fileHeaderSize) return false;
    const QByteArray header = in.bytes(fileHeaderSize);
    if (!in.ok() || !header.startsWith("BM")) return false;
    const auto* h = reinterpret_cast<const unsigned char*>(header.constData());
    // For example header bytes 36 00 01 00 give 0x00010036, 65590 bytes in all, so 65576 more are
    // read after the header.
    const qint64 size = static_cast<qint64>(h[2]) | (static_cast<qint64>(h[3]) << 8) |
                        (static_cast<qint64>(h[4]) << 16) | (static_cast<qint64>(h[5]) << 24);
    // A size smaller than the header itself, or one reaching past the end of the stream, fails
    // before anything more is read.
    if (size < fileHeaderSize || size - fileHeaderSize > in.remaining()) return false;
    const QByteArray rest = in.bytes(size - fileHeaderSize);
    if (!in.ok()) return false;
    // Header and rest are decoded together, since the decoder needs the whole file.
    image = QImage::fromData(header + rest, "BMP");
    return !image.isNull();
}

bool readMetafile(platform::BinReader& in, std::shared_ptr<const platform::GdiMetafile>& metafile) {
    const std::int32_t count = in.i32();
    // As in LoadValues, a negative count or one larger than what remains fails before reading.
    if (!in.ok() || count < 0 || count > in.remaining()) return false;
    const QByteArray data = in.bytes(count);
    if (!in.ok()) return false;
    // The old picture is dropped before the checks below, so a failed read leaves no metafile.
    metafile.reset();
    // A count of 0 is how writePicture stores an absent or empty metafile.
    if (count == 0) return true;
    if (!data.startsWith("QPIC")) return false; // not a recorded picture
    auto picture = std::make_shared<platform::GdiMetafile>();
    picture->picture().setData(data.constData(), static_cast<uint>(data.size()));
    // Only a picture whose format and checksum are sound plays.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    const bool sound = picture->picture().play(&painter);
    painter.end();
    if (!sound) return false;
    const QRect frame = picture->picture().boundingRect();
    // The size reaches from the origin to the far edge of the drawn area: a bounding rectangle
    // whose right and bottom are 99 and 49 gives 100 by 50.
    picture->setSize(frame.right() + 1, frame.bottom() + 1);
    metafile = std::move(picture);
    return true;
}

} // namespace

bool SaveToStream(const TVLPBaseObject& object, QIODevice& stream) {
    TVLPExtValueList values;
    addKeys(object, values);
    // Own keys are added before the base keys, so within each value group of the block they come
    // first.
    addBase(object, values);
    // SaveValues empties the list whatever its result; a failed block write skips the picture.
    if (!values.SaveValues(stream)) return false;
    if (auto* graphic = dynamic_cast<const TVLPGraphicObject*>(&object))
        return writePicture(*graphic, stream);
    return true;
}

// Kind is not read back. Keys absent from the list set their fields to 0 or empty.
void LoadFromValues(TVLPBaseObject& object, const TVLPExtValueList& v) {
    object.PageNo = v.FindInteger(vlpkey::PageNo);
    object.X = v.FindInteger(vlpkey::X);
    object.Y = v.FindInteger(vlpkey::Y);
    // This test is not chained to the ones below, so a text box takes brush, font and text here
    // and its own fields in the next branch.
    if (auto* text = dynamic_cast<TVLPTextObject*>(&object)) {
        v.FindBrush(text->Brush);
        v.FindFont(text->Font);
        text->Text = v.FindString(vlpkey::Text);
    }
    if (auto* box = dynamic_cast<TVLPTextBoxObject*>(&object)) {
        box->Right = v.FindInteger(vlpkey::Right);
        box->Bottom = v.FindInteger(vlpkey::Bottom);
        v.FindPen(box->Pen);
        box->Alignment = static_cast<std::uint8_t>(v.FindInteger(vlpkey::Alignment));
    } else if (auto* line = dynamic_cast<TVLPLineObject*>(&object)) {
        line->X2 = v.FindInteger(vlpkey::Right);
        line->Y2 = v.FindInteger(vlpkey::Bottom);
        v.FindPen(line->Pen);
    } else if (auto* shape = dynamic_cast<TVLPSimpleShape*>(&object)) {
        shape->Right = v.FindInteger(vlpkey::Right);
        shape->Bottom = v.FindInteger(vlpkey::Bottom);
        v.FindBrush(shape->Brush);
        v.FindPen(shape->Pen);
        // Nested in the simple shape branch, so a rounded rectangle also gets right, bottom, brush
        // and pen.
        if (auto* round = dynamic_cast<TVLPRoundRectShape*>(&object)) {
            round->CornerWidth = v.FindInteger(vlpkey::CornerWidth);
            round->CornerHeight = v.FindInteger(vlpkey::CornerHeight);
        }
    } else if (auto* graphic = dynamic_cast<TVLPGraphicObject*>(&object)) {
        graphic->Right = v.FindInteger(vlpkey::Right);
        graphic->Bottom = v.FindInteger(vlpkey::Bottom);
        // The picture is not read here; in the stream it follows the block.
        graphic->GraphicKind = static_cast<std::uint8_t>(v.FindInteger(vlpkey::GraphicKind));
    }
}

bool LoadFromStream(TVLPBaseObject& object, QIODevice& stream, long double streamVersion) {
    // No tags or lengths: the object's class alone decides how the bytes are split into fields,
    // starting with X and Y for every class.
    platform::BinReader in(stream);
    object.X = in.i32();
    object.Y = in.i32();
    if (auto* box = dynamic_cast<TVLPTextBoxObject*>(&object)) {
        box->Right = in.i32();
        box->Bottom = in.i32();
        readBrush(in, box->Brush);
        readFont(in, box->Font);
        readPen(in, box->Pen);
        box->Text = in.string();
        // A text box always holds its PageNo in this form, whatever the stream version.
        box->PageNo = in.i32();
    } else if (auto* text = dynamic_cast<TVLPTextObject*>(&object)) {
        readBrush(in, text->Brush);
        readFont(in, text->Font);
        text->Text = in.string();
        // Example: a stream of version 2.08 carries no page number here, so the text lands on page
        // 1.
        text->PageNo = streamVersion >= 2.09L ? in.i32() : 1;
    } else if (auto* line = dynamic_cast<TVLPLineObject*>(&object)) {
        // Lines, simple shapes and graphics read no PageNo in this form, so theirs keeps the value
        // it had; a rounded rectangle reads as a simple shape, without its corner sizes.
        line->X2 = in.i32();
        line->Y2 = in.i32();
        readPen(in, line->Pen);
    } else if (auto* shape = dynamic_cast<TVLPSimpleShape*>(&object)) {
        shape->Right = in.i32();
        shape->Bottom = in.i32();
        readBrush(in, shape->Brush);
        readPen(in, shape->Pen);
    } else if (auto* graphic = dynamic_cast<TVLPGraphicObject*>(&object)) {
        graphic->Right = in.i32();
        graphic->Bottom = in.i32();
        graphic->GraphicKind = in.u8();
        // The header fields must have been read in full before the picture is parsed.
        if (!in.ok()) return false;
        // Only one picture form is kept: loading a bitmap clears the metafile and the other way
        // round.
        if (graphic->GraphicKind == 1) {
            graphic->Metafile.reset();
            return readBitmap(in, graphic->Bitmap);
        }
        graphic->Bitmap = QImage();
        return readMetafile(in, graphic->Metafile);
    }
    // For a class with no branch above only X and Y are read.
    return in.ok();
}
