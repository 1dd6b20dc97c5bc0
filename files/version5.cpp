/*
 * Turns a version-5 design stream into graphic objects, a design header and nested group records.
 * ReadVersion5Design refuses oversized devices and out-of-memory failures, and for a large stream
 * first runs a checking pass that keeps no objects. Version5Reader::Read seeks to the header,
 * parses it, then loops over records that each start with four bounds and a kind; each handler
 * reads its fields, reports short data through in_, and leaves what it made in a TProduced.
 * addToOpenGroups stores those objects and counts each record towards the open group starts,
 * turning full ones into entries of groups_. At the end, groups still open are closed, objects are
 * made visible and groups are flattened into one record per top-level group.
 */
#include "files/version5.h"

#include "common/langtext.h"
#include "files/devicerange.h"
#include "files/recordio.h"
#include "objects/barcode.h"
#include "objects/barcodesymbology.h"
#include "objects/dataobjects.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "objects/textcustomlabel.h"
#include "platform/binstream.h"
#include "platform/cp949.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <optional>

namespace files {

namespace {

// Byte position where the design header begins; Read seeks here before anything is parsed.
constexpr int kHeaderOffset = 37;
// Deepest nesting of group starts that Read accepts; one more group start fails the whole read.
constexpr int kMaxOpenGroups = 10;
// Equals the bytes font() consumes: 4 for height, 12 skipped, 4 for weight, 3 flag bytes, 5
// skipped and the 32-byte face name.
constexpr int kLogFontBytes = 60;
constexpr int kFaceNameBytes = 32;
// Fixed width of the barcode text field that barcodeBody reads and decodes up to its terminator.
constexpr int kBarcodeTextBytes = 48;
// A flag byte equal to this marks a brush, text or data field as transparent; any other value
// leaves it opaque.
constexpr std::int32_t kTransparentFlag = 0x80;

// Record kinds as the fifth integer of each record's prefix stores them; a group start counts the
// records after it, and kV5Nothing is only skipped over.
enum TVersion5Kind : std::int32_t {
    kV5DataField = 1,
    kV5Text = 2,
    kV5Barcode = 3,
    kV5Polyline = 4,
    kV5Nothing = 5,
    kV5Rect = 6,
    kV5RoundRect = 7,
    kV5Ellipse = 8,
    kV5Polygon = 9,
    kV5Picture = 10,
    kV5GroupStart = 99,
};

// Marks "no group" in TProduced::Group and while addToOpenGroups walks outward.
constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

// What one record made: nothing, one object, or a group of lines (the index of its group).
struct TProduced {
    // Owned here until addToOpenGroups moves them into the reader's objects_.
    std::vector<std::unique_ptr<TVLGraphic>> Objects;
    // Index into groups_, set only when a polyline or polygon made more than one line.
    std::size_t Group = kNoGroup;
};

// A group start still collecting members. Seen counts records, including ones that made nothing,
// and a closed nested group counts as one.
struct TOpenGroup {
    std::int32_t Expected = 0;
    std::int32_t Seen = 0;
    // Ungrouped objects that will get this group's id when it closes.
    std::vector<TVLGraphic*> Objects;
    // Indexes into groups_ of groups nested directly inside this one.
    std::vector<std::size_t> Groups;
};

struct TMadeGroup {
    // Index in groups_ plus one, so 0 never names a group.
    std::int32_t Id = 0;
    // Stays 0 until newGroup makes this group a member of an enclosing one; 0 marks a top-level
    // group.
    std::int32_t ParentId = 0;
    std::vector<std::size_t> Groups; // nested groups
};

// Reads one stream in a single Read call; prefix_, objects_, groups_ and open_ are never reset, so
// each reader is meant for one Read.
class Version5Reader {
public:
    Version5Reader(platform::BinReader& r, const TStreamReadOptions& options)
        : r_(r), in_(r, options.Format, 0, 0, true), options_(options) {}

    TDesignBlockRead Read();

private:
    // When the underlying skip does not succeed, in_.Check decides, so running out of data is
    // reported under the given description.
    bool skip(qint64 n, const char* what) { return r_.skip(n) || in_.Check(what); }
    // A byte count from the file, checked against what is left.
    bool count(std::int64_t n, const char* what) {
        // An earlier failure is reported first, so this message only ever describes the current
        // count. Example: n = 100 with 40 bytes left fails with a message naming both numbers and
        // the offset.
        if (!in_.Check(what)) return false;
        if (n < 0 || n > r_.remaining())
            return in_.Fail(QStringLiteral("%1 at offset %2 claims %3 bytes; %4 are left")
                                .arg(QLatin1String(what))
                                .arg(r_.pos())
                                .arg(n)
                                .arg(r_.remaining()));
        return true;
    }

    std::optional<QString> countedString(const char* what);
    platform::TColor colour();
    // Lengths are stored as integers in tenths of a millimetre: a stored 125 reads as 12.5.
    long double length() { return r_.i32() / 10.0L; }
    bool font(platform::GdiFont& font);
    bool pen(TVLGraphic& object);
    bool brush(TVLGraphic& object);
    bool header(TDesignHeader& header);

    std::unique_ptr<TVLGraphic> make(TObjectType kind);
    void setBounds(TVLGraphic& object) const;
    bool text(TProduced& out);
    bool shape(std::int32_t kind, TProduced& out);
    bool lines(std::int32_t kind, TProduced& out);
    bool picture(TProduced& out);
    bool barcodeBody(TVersion5Barcode& barcode, bool fieldLinked, std::int32_t fieldBytes);
    bool fixedBarcode(TProduced& out);
    bool dataRecord(TProduced& out);
    std::size_t newGroup(std::vector<TVLGraphic*> objects, std::vector<std::size_t> groups);
    bool addToOpenGroups(TProduced produced);

    platform::BinReader& r_;
    TRecordIn in_; // the first error and where the data ran out
    const TStreamReadOptions& options_;
    // Rewritten at the start of every record by Read; setBounds turns it into the object's bounds.
    std::array<std::int32_t, 4> prefix_{}; // left, top, right, bottom, tenths of mm on the page
    std::vector<std::unique_ptr<TVLGraphic>> objects_;
    std::vector<TMadeGroup> groups_;
    std::vector<TOpenGroup> open_;
};

// A 32-bit length, then that many bytes whose last one is dropped as a terminator. Example: length
// 6 reads 6 bytes and decodes the first 5 as CP949. A length of 0 reads nothing and gives an empty
// string; a negative or too long length fails through count.
std::optional<QString> Version5Reader::countedString(const char* what) {
    const std::int32_t n = r_.i32();
    if (!count(n, what)) return std::nullopt;
    if (n == 0) return QString();
    const QByteArray bytes = r_.bytes(n);
    if (!in_.Check(what)) return std::nullopt;
    return platform::fromCp949(bytes.left(n - 1));
}

// Three bytes in red, green, blue order; callers skip any padding byte that follows.
platform::TColor Version5Reader::colour() {
    const int red = r_.u8(), green = r_.u8(), blue = r_.u8();
    return static_cast<platform::TColor>(platform::RGB(red, green, blue));
}

// Only the height, weight, three flag bytes and face name are used. Weight 700 sets bold, 400
// clears it, and any other weight leaves the font's style as it was; each flag byte sets its style
// bit only when it equals 1 and clears it otherwise.
bool Version5Reader::font(platform::GdiFont& font) {
    const std::int32_t height = r_.i32();
    // Results of the skips are not checked one by one; the single Check after the face name
    // catches a short read.
    r_.skip(12);
    const std::int32_t weight = r_.i32();
    const std::uint8_t italic = r_.u8(), underline = r_.u8(), strikeOut = r_.u8();
    r_.skip(5);
    const QByteArray face = r_.bytes(kFaceNameBytes);
    if (!in_.Check("a font")) return false;
    font.name = platform::fromCp949Field(face);
    font.setSize(Version5FontSize(height));
    if (weight == 700) font.style |= platform::fsBold;
    if (weight == 400) font.style &= ~platform::fsBold;
    const auto flag = [&font](std::uint8_t value, std::uint8_t bit) {
        font.style = value == 1 ? (font.style | bit) : (font.style & ~bit);
    };
    flag(italic, platform::fsItalic);
    flag(underline, platform::fsUnderline);
    flag(strikeOut, platform::fsStrikeOut);
    return true;
}

// Colour, one skipped byte and a width in tenths; the style is always set to solid whatever the
// file held.
bool Version5Reader::pen(TVLGraphic& object) {
    TVLGraphicPen pen = object.Pen();
    pen.Color = colour();
    r_.skip(1);
    const long double width = length();
    if (!in_.Check("a pen")) return false;
    pen.Style = platform::psSolid;
    object.SetPen(pen);
    object.SetPenWidth(width);
    return true;
}

// Colour, a flag byte and a pattern. The transparent flag gives a clear brush. Otherwise a
// non-zero pattern takes the pen's colour, and a pattern from 2 up to bsDiagCross also becomes the
// style, while pattern 1 keeps the style. shape calls pen before brush, so the colour taken here
// is the record's own pen colour.
bool Version5Reader::brush(TVLGraphic& object) {
    platform::GdiBrush brush = object.Brush();
    brush.color = colour();
    const std::uint8_t flag = r_.u8();
    const std::int32_t pattern = r_.i32();
    if (!in_.Check("a brush")) return false;
    if (flag == kTransparentFlag) {
        brush.style = platform::bsClear;
    } else if (pattern != 0) {
        brush.color = object.Pen().Color;
        if (pattern > 1 && pattern <= platform::bsDiagCross) brush.style = static_cast<std::uint8_t>(pattern);
    }
    object.SetBrush(brush);
    return true;
}

// The data link fields are present only when the first integer is non-zero; without them DataInt1
// and DataInt2 get 1 and 0. The sheet is always set up as a 210 by 297 rectangle sheet, with
// margins derived from the stored label sizes.
bool Version5Reader::header(TDesignHeader& h) {
    TVLSheetInfo& s = h.Info;
    const std::int32_t dataFlag = r_.i32();
    if (!in_.Check("the design header")) return false;
    if (dataFlag != 0) {
        const std::optional<QString> dataFile = countedString("the data file name");
        // The data link string is read only to move past it; its text is dropped.
        if (!dataFile || !countedString("the data link")) return false;
        if (!skip(5, "the data link")) return false;
        h.DataFileName = *dataFile;
        h.DataCaption = GetLangText(33);
    } else {
        h.DataInt1 = 1;
        h.DataInt2 = 0;
    }
    const std::optional<QString> description = countedString("the label description");
    // The name is read only when the description was read, so a single check covers both.
    const std::optional<QString> name = description ? countedString("the label name") : std::nullopt;
    if (!name) return false;
    h.SheetBrand = QStringLiteral("Velmora");
    h.SheetDescription = *description;
    h.SheetLabelName = *name;
    s.LabelName = *name;
    s.LabelRows = r_.i32();
    s.LabelCols = r_.i32();
    const long double labelWidth = length(), labelHeight = length();
    s.LeftMargin = length();
    s.TopMargin = length();
    s.DistRows = length();
    s.DistCols = length();
    s.RoundWidth = s.RoundHeight = length();
    // Each channel is stored as a full 32-bit integer, of which only the low byte is kept: a
    // stored 0x1FF gives 0xFF.
    const int red = r_.i32() & 0xFF, green = r_.i32() & 0xFF, blue = r_.i32() & 0xFF;
    s.SheetColor = s.LabelColor = static_cast<platform::TColor>(platform::RGB(red, green, blue));
    const long double hole = length();
    r_.skip(12);
    s.HoleRoundWidth = s.HoleRoundHeight = length();
    if (!in_.Check("the design header")) return false;
    const std::optional<QString> labelDescription = countedString("the label description");
    if (!labelDescription) return false;
    s.LabelDescription = *labelDescription;
    const std::int32_t landscape = r_.i32();
    if (!in_.Check("the design header")) return false;
    // The counts are checked only after every header field was read, so a short stream is reported
    // before a bad count. Negative counts or more labels than a design holds fail the read.
    if (s.LabelRows < 0 || s.LabelCols < 0 || sheet::SheetLabelCount(s) > MaxSheetLabels)
        return in_.Fail(
            QStringLiteral("the design header's sheet has %1 x %2 labels; a design holds at most %3")
                .arg(s.LabelRows)
                .arg(s.LabelCols)
                .arg(MaxSheetLabels));
    s.LabelStyle = stRectangle;
    s.SheetCode = QStringLiteral("A4");
    s.SheetWidth = 210;
    s.SheetHeight = 297;
    // Example: left margin 5, label width 60, 3 rows and a gap of 2 give 210 - 5 - 180 - 4 = 21.
    s.RightMargin = 210 - s.LeftMargin - labelWidth * s.LabelRows - (s.LabelRows - 1) * s.DistRows;
    s.BottomMargin = 297 - s.TopMargin - labelHeight * s.LabelCols - (s.LabelCols - 1) * s.DistCols;
    s.HoleStyle = hsRectangle;
    // The one stored hole value becomes the hole's position and size alike.
    s.HoleLeft = s.HoleTop = s.HoleWidth = s.HoleHeight = hole;
    s.ClipAdjustX = s.ClipAdjustY = 0;
    s.ProtectCode = QStringLiteral("0000000000");
    s.ImagePath.clear();
    h.Landscape = landscape != 0 ? 1 : 0;
    return true;
}

// Gives null when the options carry no factory; each caller either fails on null or drops the
// record.
std::unique_ptr<TVLGraphic> Version5Reader::make(TObjectType kind) {
    return options_.Make ? options_.Make(kind) : nullptr;
}

// The prefix holds left, top, right and bottom; differences are taken in long double so right
// minus left cannot overflow. Example: 100, 200, 600, 450 give bounds 10, 20, 50, 25.
void Version5Reader::setBounds(TVLGraphic& object) const {
    const auto [left, top, right, bottom] = prefix_;
    object.SetObjectBounds(left / 10.0L, top / 10.0L, (right - static_cast<long double>(left)) / 10.0L,
                           (bottom - static_cast<long double>(top)) / 10.0L);
}

// Font colour, 5 skipped bytes, the caption length, the font, background colour, transparency flag
// and alignment, then the caption bytes. Alignment 0, 2 and 16 pick left, right and centre; any
// other value keeps the label's own alignment. AutoSize, WordWrap and Layout are fixed rather than
// read.
bool Version5Reader::text(TProduced& out) {
    std::unique_ptr<TVLGraphic> object = make(otLabel);
    auto* label = dynamic_cast<TVLCustomLabel*>(object.get());
    if (!label) return in_.Fail(QStringLiteral("the factory made no text label"));
    platform::GdiFont f = label->Font();
    f.color = colour();
    r_.skip(5);
    const std::int32_t n = r_.i32();
    if (!in_.Check("a text record") || !font(f)) return false;
    const platform::TColor background = colour();
    const bool transparent = r_.u8() == kTransparentFlag;
    r_.skip(8);
    const std::int32_t alignment = r_.i32();
    r_.skip(8);
    if (!in_.Check("a text record")) return false;
    QString caption;
    // A length of 0 or less reads no caption bytes and leaves the caption empty.
    if (n >= 1) {
        // The caption and its terminator are counted in 64 bits, so a length at the top of the int
        // range cannot overflow.
        if (!count(std::int64_t(n) + 1, "a text")) return false;
        caption = platform::fromCp949(r_.bytes(n));
        r_.skip(1);
    }
    label->Caption = caption;
    label->SetFont(f);
    label->Color = background;
    label->Transparent = transparent;
    if (alignment == 0) label->Alignment = taLeftJustify;
    if (alignment == 2) label->Alignment = taRightJustify;
    if (alignment == 16) label->Alignment = taCenter;
    label->AutoSize = false;
    label->WordWrap = true;
    label->Layout = tlTop;
    setBounds(*label);
    // Called only after caption, font and bounds are all in place.
    label->Loaded();
    out.Objects.push_back(std::move(object));
    return true;
}

// Any kind other than a rectangle or rounded rectangle becomes an ellipse; Read sends only those
// three kinds here.
bool Version5Reader::shape(std::int32_t kind, TProduced& out) {
    std::unique_ptr<TVLGraphic> object = make(kind == kV5Rect        ? otRect
                                              : kind == kV5RoundRect ? otRoundRect
                                                                     : otEllipse);
    if (!object) return in_.Fail(QStringLiteral("the factory made no shape"));
    if (!pen(*object) || !brush(*object)) return false;
    if (kind == kV5RoundRect) {
        const std::int32_t width = r_.i32(), height = r_.i32();
        if (!in_.Check("a rounded rectangle")) return false;
        auto* rect = dynamic_cast<TVLRect*>(object.get());
        if (!rect) return in_.Fail(QStringLiteral("the factory made no rounded rectangle"));
        // The stored corner size is converted from tenths and halved: a stored 80 gives 4.
        rect->RoundWidth = width / 10.0L / 2;
        rect->RoundHeight = height / 10.0L / 2;
    }
    setBounds(*object);
    out.Objects.push_back(std::move(object));
    return true;
}

// Colour, 5 skipped bytes, the point count and the width, plus 8 more bytes for a polygon. At
// least one point is always read, so a count of 0 or less still needs 8 bytes. Each pair of
// neighbouring points becomes one line; fewer than two points make nothing, yet the record still
// counts towards an open group.
bool Version5Reader::lines(std::int32_t kind, TProduced& out) {
    const platform::TColor colourRead = colour();
    r_.skip(5);
    const std::int32_t n = r_.i32();
    const std::int32_t width = r_.i32();
    if (kind == kV5Polygon) r_.skip(8);
    if (!count(std::int64_t(std::max(n, 1)) * 8, "a line record")) return false;
    std::vector<QPoint> points;
    points.reserve(std::size_t(std::max(n, 1)));
    for (std::int32_t i = 0; i < std::max(n, 1); ++i) {
        const std::int32_t x = r_.i32(), y = r_.i32();
        points.emplace_back(x, y);
    }
    if (!in_.Check("a line record")) return false;
    if (points.size() < 2) return true; // no line to make
    // A polygon is closed by a last segment back to its first point.
    if (kind == kV5Polygon) points.push_back(points.front());
    std::vector<TVLGraphic*> made;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        std::unique_ptr<TVLGraphic> object = make(otLine);
        auto* line = dynamic_cast<TVLLine*>(object.get());
        if (!line) return in_.Fail(QStringLiteral("the factory made no line"));
        const QPoint a = points[i], b = points[i + 1];
        line->LineDirection = objects::DirectionOfRect({a.x(), a.y(), b.x(), b.y()});
        const int left = std::min(a.x(), b.x()), top = std::min(a.y(), b.y());
        // The differences in 64 bits: a file's points may lie at both ends of the int range.
        const long long spanX = std::abs(static_cast<long long>(b.x()) - a.x());
        const long long spanY = std::abs(static_cast<long long>(b.y()) - a.y());
        // Each line's box is padded by 5 on every side. Example: points (0, 0) and (100, 0) give
        // left -5, top -5, width 20, height 10.
        line->SetObjectBounds(left / 10.0L - 5, top / 10.0L - 5, spanX / 10.0L + 10, spanY / 10.0L + 10);
        TVLGraphicPen pen = line->Pen();
        pen.Color = colourRead;
        line->SetPen(pen);
        line->SetPenWidth(width / 10.0L);
        made.push_back(line);
        out.Objects.push_back(std::move(object));
    }
    // A single line joins no group of its own; addToOpenGroups still hands it to the innermost
    // open group.
    if (made.size() > 1) out.Group = newGroup(std::move(made), {});
    return true;
}

// A DIB's file header: its size and where its bits start, from the DIB's own header.
QByteArray BitmapFileHeader(const QByteArray& dib) {
    const auto u32 = [&dib](int at) {
        return at + 4 <= dib.size() ? qFromLittleEndian<quint32>(dib.constData() + at) : 0u;
    };
    const quint32 headerSize = u32(0);
    const int bitCount = dib.size() >= 16 ? qFromLittleEndian<quint16>(dib.constData() + 14) : 0;
    const quint32 compression = u32(16);
    quint32 colours = u32(32);
    // A palette count of 0 means the full palette for 8 bits or fewer: 4 bits give 16 entries.
    if (colours == 0 && bitCount > 0 && bitCount <= 8) colours = 1u << bitCount;
    quint32 masks = headerSize == 40 && compression == 3 ? 12 : 0; // BI_BITFIELDS after a short header
    // Core headers of 12 bytes use 3-byte palette entries, the others 4. Example: a 40-byte header
    // with 8 bits and no stored count gives 14 + 40 + 1024 = 1078.
    const quint32 offset = 14 + headerSize + masks + (headerSize == 12 ? 3 : 4) * colours;
    // The reserved bytes between the size and the offset stay zero.
    QByteArray head(14, '\0');
    head[0] = 'B';
    head[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), head.data() + 2);
    qToLittleEndian<quint32>(offset, head.data() + 10);
    return head;
}

// 4 skipped bytes, a picture code, 7 skipped bytes, the data size, 4 more skipped bytes, then the
// data. Code 102 is stored as a bitmap after a file header is put in front of it, 103 as a
// metafile; any other code keeps the image empty.
bool Version5Reader::picture(TProduced& out) {
    std::unique_ptr<TVLGraphic> object = make(otImage);
    auto* image = dynamic_cast<TVLImage*>(object.get());
    if (!image) return in_.Fail(QStringLiteral("the factory made no image"));
    r_.skip(4);
    const std::uint8_t code = r_.u8();
    r_.skip(1 + 1 + 1 + 4);
    const std::int32_t size = r_.i32();
    r_.skip(4);
    if (!count(size, "a picture")) return false;
    const QByteArray data = r_.bytes(size);
    if (!in_.Check("a picture")) return false;
    setBounds(*image);
    TVLPicture picture;
    if (code == 102) picture = TVLPicture::FromStored(kPictureBitmap, BitmapFileHeader(data) + data, {});
    if (code == 103) picture = TVLPicture::FromStored(kPictureMetafile, data, {});
    const bool known = code == 102 || code == 103;
    // Fit mode 2 for an unknown code or a picture that decoded, 0 for a known picture that did not
    // decode.
    image->FitMode = !known || picture.IsDecoded() ? 2 : 0;
    if (known) image->SetPicture(picture);
    image->SetKind(false, false);
    out.Objects.push_back(std::move(object));
    return true;
}

// ShowLabels is on when the stored integer is 0. A field-linked body then skips 116 bytes and
// reads a field name of fieldBytes bytes plus its terminator.
bool Version5Reader::barcodeBody(TVersion5Barcode& b, bool fieldLinked, std::int32_t fieldBytes) {
    b.TypeIndex = r_.i32();
    r_.skip(12);
    b.ShowLabels = r_.i32() == 0;
    r_.skip(24);
    b.LinesColor = colour();
    r_.skip(1);
    b.BackgroundColor = colour();
    r_.skip(1 + 4);
    const QByteArray text = r_.bytes(kBarcodeTextBytes);
    if (!in_.Check("a barcode record")) return false;
    b.Text = platform::fromCp949Field(text);
    if (!fieldLinked) return true;
    r_.skip(32 + 48 + 36);
    if (!count(std::int64_t(fieldBytes) + 1, "a data field name")) return false;
    const QByteArray field = r_.bytes(fieldBytes + 1);
    b.Field = platform::fromCp949Field(field);
    return in_.Check("a data field name");
}

// 8 skipped bytes, the length of a trailing block, the font, a brush colour and the body, then 96
// skipped bytes and the trailing block, which is skipped only after count has checked it. Without
// a barcode factory, or when ApplyVersion5Barcode refuses the object, the record makes nothing and
// reading goes on.
bool Version5Reader::fixedBarcode(TProduced& out) {
    TVersion5Barcode b;
    r_.skip(8);
    const std::int32_t n = r_.i32();
    if (!in_.Check("a barcode record") || !font(b.Font)) return false;
    b.BrushColor = colour();
    r_.skip(1);
    if (!barcodeBody(b, false, 0)) return false;
    r_.skip(32 + 48 + 16);
    if (!count(std::int64_t(n) + 1, "a barcode record")) return false;
    r_.skip(std::int64_t(n) + 1);
    std::unique_ptr<TVLGraphic> object = make(otBarcode);
    if (!object) return true; // no barcode class: the record produces nothing
    setBounds(*object);
    if (ApplyVersion5Barcode(*object, b)) out.Objects.push_back(std::move(object));
    return true;
}

// Font colour, 9 skipped bytes, the field name length and a sub-kind. Sub-kind 1 is a field-linked
// barcode whose name barcodeBody reads; every other sub-kind is a data field. A negative length
// fails here because length plus one bytes are read later.
bool Version5Reader::dataRecord(TProduced& out) {
    const platform::TColor fontColour = colour();
    r_.skip(1 + 4 + 4);
    const std::int32_t n = r_.i32();
    const std::int32_t subKind = r_.i32();
    if (!in_.Check("a data record")) return false;
    if (n < 0)
        return in_.Fail(
            QStringLiteral("a data record at offset %1 has a field name of %2 bytes").arg(r_.pos()).arg(n));
    if (subKind == 1) {
        TVersion5Barcode b;
        b.FieldLinked = true;
        if (!font(b.Font) || !barcodeBody(b, true, n)) return false;
        std::unique_ptr<TVLGraphic> object = make(otBarcode);
        if (!object) return true;
        setBounds(*object);
        if (ApplyVersion5Barcode(*object, b)) out.Objects.push_back(std::move(object));
        return true;
    }
    TVersion5DataField d;
    d.Font.color = fontColour;
    if (!font(d.Font)) return false;
    d.Font.color = fontColour;
    r_.skip(192);
    d.Color = colour();
    d.Transparent = r_.u8() == kTransparentFlag;
    r_.skip(8);
    const std::int32_t alignment = r_.i32();
    r_.skip(12);
    if (!count(std::int64_t(n) + 1, "a data field name")) return false;
    const QByteArray field = r_.bytes(n + 1);
    if (!in_.Check("a data field name")) return false;
    d.Field = platform::fromCp949Field(field);
    // Stored alignment 0, 11 and 12 pick left, centre and right; 10 turns AutoSize on and keeps
    // the default alignment.
    if (alignment == 0) d.Alignment = taLeftJustify;
    if (alignment == 11) d.Alignment = taCenter;
    if (alignment == 12) d.Alignment = taRightJustify;
    d.AutoSize = alignment == 10;
    std::unique_ptr<TVLGraphic> object = make(otData);
    if (!object) return true;
    // Bounds and LoadedData are applied only to an object the apply accepted; it accepts only a
    // TVLData, so the static cast refers to one.
    if (ApplyVersion5DataField(*object, d)) {
        setBounds(*object);
        static_cast<TVLData&>(*object).LoadedData();
        out.Objects.push_back(std::move(object));
    }
    return true;
}

// Example: with two groups already made, the new one gets index 2 and id 3; its members get
// GroupId 3 and each nested group gets ParentId 3.
std::size_t Version5Reader::newGroup(std::vector<TVLGraphic*> members, std::vector<std::size_t> nested) {
    const std::size_t index = groups_.size();
    const std::int32_t id = static_cast<std::int32_t>(index) + 1;
    groups_.push_back({id, 0, nested});
    for (TVLGraphic* object : members) object->GroupId = id;
    for (const std::size_t group : nested) groups_[group].ParentId = id;
    return index;
}

// Made objects move into objects_, then the record is offered to the innermost open group, either
// as its group index or as its objects that have no group yet. A group that becomes full closes
// and counts as a single member of the next group out, which may close in turn. A full group
// holding nothing makes no group but still counts outward.
bool Version5Reader::addToOpenGroups(TProduced produced) {
    std::vector<TVLGraphic*> objects;
    for (std::unique_ptr<TVLGraphic>& object : produced.Objects) {
        objects.push_back(object.get());
        objects_.push_back(std::move(object));
    }
    std::size_t group = produced.Group;
    bool member = true; // the record counts towards the innermost group, even when it made nothing
    while (!open_.empty() && member) {
        TOpenGroup& g = open_.back();
        if (group != kNoGroup)
            g.Groups.push_back(group);
        else
            for (TVLGraphic* object : objects)
                if (object->GroupId == 0) g.Objects.push_back(object);
        ++g.Seen;
        member = g.Seen >= g.Expected;
        if (!member) break;
        // Full: it becomes a group, and a member of the group around it.
        TOpenGroup full = std::move(g);
        open_.pop_back();
        objects.clear();
        group = kNoGroup;
        // An empty group gets no id, so groups_ only ever holds groups with members.
        if (!full.Objects.empty() || !full.Groups.empty()) group = newGroup(full.Objects, full.Groups);
    }
    // Only open groups point at objects: a check lets the others go.
    if (!options_.KeepObjects && open_.empty()) objects_.clear();
    return true;
}

// The record loop ends on exhausted data, an unknown kind or any error recorded in in_.
TDesignBlockRead Version5Reader::Read() {
    TDesignBlockRead read;
    read.DesignKind = kSingleDesignKind;
    if (!r_.seek(kHeaderOffset) || !header(read.Header) || !skip(8, "the design header")) {
        read.Error =
            in_.Error().isEmpty() ? QStringLiteral("the file ends before its design header") : in_.Error();
        return read;
    }
    while (r_.ok() && r_.remaining() > 0) {
        const qint64 at = r_.pos();
        // Every record kind shares this prefix: four bounds, then the kind.
        for (std::int32_t& v : prefix_) v = r_.i32();
        const std::int32_t kind = r_.i32();
        if (!in_.Check("a record's prefix")) break;
        TProduced produced;
        bool ok = true;
        switch (kind) {
        case kV5GroupStart: {
            // 8 skipped bytes, then the member count. Each break below leaves only the switch; the
            // error check after it ends the loop.
            r_.skip(8);
            const std::int32_t members = r_.i32();
            if (!in_.Check("a group start")) break;
            if (members < 0) {
                in_.Fail(QStringLiteral("the group at offset %1 has %2 members").arg(at).arg(members));
                break;
            }
            if (open_.size() >= kMaxOpenGroups) {
                in_.Fail(QStringLiteral("the group at offset %1 is nested deeper than %2 groups")
                             .arg(at)
                             .arg(kMaxOpenGroups));
                break;
            }
            open_.push_back({members, 0, {}, {}});
            // A group with no members closes at once and counts as one empty record for the groups
            // around it.
            if (members == 0) {
                open_.pop_back();
                addToOpenGroups({});
            }
            // Skips addToOpenGroups, so a group start never counts towards the group it opens.
            continue;
        }
        case kV5DataField:
            ok = dataRecord(produced);
            break;
        case kV5Text:
            ok = text(produced);
            break;
        case kV5Barcode:
            ok = fixedBarcode(produced);
            break;
        case kV5Polyline:
        case kV5Polygon:
            ok = lines(kind, produced);
            break;
        // 8 skipped bytes, a point count, then count times 8 plus 4 bytes are checked and skipped;
        // the record makes nothing but still counts towards an open group.
        case kV5Nothing: {
            r_.skip(8);
            const std::int32_t n = r_.i32();
            if (n < 0) {
                in_.Fail(QStringLiteral("the record at offset %1 has %2 points").arg(at).arg(n));
                break;
            }
            ok = count(std::int64_t(n) * 8 + 4, "an empty record") &&
                 skip(std::int64_t(n) * 8 + 4, "an empty record");
            break;
        }
        case kV5Rect:
        case kV5RoundRect:
        case kV5Ellipse:
            ok = shape(kind, produced);
            break;
        case kV5Picture:
            ok = picture(produced);
            break;
        default:
            // A record this reader does not know ends the reading; what came before it stays.
            read.UnreadFrom = at;
            read.Error = QStringLiteral("record kind %1 at offset %2 is not a record of this format; the "
                                        "rest of the file is not read")
                             .arg(kind)
                             .arg(at);
            ok = false;
        }
        // An unknown kind records no error in in_, so Read still returns Ok with everything read
        // before it, together with its message and UnreadFrom.
        if (!ok || !in_.Error().isEmpty()) break;
        addToOpenGroups(std::move(produced));
    }
    // Any failure recorded in in_ returns without objects and with UnreadFrom at -1.
    if (!in_.Error().isEmpty()) {
        read.Error = in_.Error();
        read.UnreadFrom = -1;
        return read;
    }
    // Groups the file left open keep what they hold.
    while (!open_.empty()) {
        TOpenGroup g = std::move(open_.back());
        open_.pop_back();
        // An empty open group makes nothing and passes nothing outward.
        if (g.Objects.empty() && g.Groups.empty()) continue;
        const std::size_t made = newGroup(g.Objects, g.Groups);
        if (!open_.empty()) open_.back().Groups.push_back(made);
    }
    for (std::unique_ptr<TVLGraphic>& object : objects_) object->SetVisible(true);
    read.Objects.Objects = std::move(objects_);
    // One record per top-level group: its nested groups, all levels, first, the group itself last.
    const std::function<void(std::size_t, TGroupRecord&)> collect = [&](std::size_t g, TGroupRecord& record) {
        for (const std::size_t nested : groups_[g].Groups) collect(nested, record);
        record.push_back({groups_[g].Id, groups_[g].ParentId});
    };
    // Example: group 1 nested in group 2 gives one record for group 2 holding (1, 2) then (2, 0).
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (groups_[g].ParentId != 0) continue;
        TGroupRecord record;
        collect(g, record);
        read.Objects.Groups.push_back(std::move(record));
    }
    read.Ok = true;
    return read;
}

} // namespace

// Heights below 5 or above 96 come back unchanged once capped; the others take the points of the
// first band whose limit reaches them. Example: 9 gives 7, and 40 gives 28.
int Version5FontSize(int height) {
    // The magnitude in 64 bits: -INT_MIN has no int; sizes past the bands are cut to the most the
    // drawing layer is asked for.
    const std::int64_t magnitude = height < 0 ? -static_cast<std::int64_t>(height) : height;
    const int h = static_cast<int>(std::min<std::int64_t>(magnitude, kMaxFontPoints));
    struct Band {
        int upTo;
        int points;
    };
    static constexpr std::array<Band, 20> bands{
        {{6, 4},   {7, 5},   {8, 6},   {10, 7},  {11, 8},  {12, 9},  {14, 10}, {15, 11}, {18, 12}, {20, 14},
         {23, 16}, {26, 18}, {28, 20}, {31, 22}, {34, 24}, {36, 26}, {47, 28}, {63, 36}, {95, 48}, {96, 72}}};
    if (h < 5 || h > 96) return h;
    for (const Band band : bands)
        if (h <= band.upTo) return band.points;
    return h;
}

// The stored types of that generation by the names of today's list; indexes past 38 have none.
constexpr std::array<const char*, 39> kVersion5BarcodeTypes = {"EAN 13",
                                                               "EAN 8",
                                                               "EAN 13",
                                                               "EAN 13",
                                                               "UPC-A",
                                                               "UPC-E0",
                                                               "ITF",
                                                               "ITF",
                                                               "Code 39 Standard",
                                                               "Code 128",
                                                               "UCC/EAN 128",
                                                               "2/5 Matrix",
                                                               "2/5 Coop",
                                                               "Code 39 Extended",
                                                               "Code 39 Extended",
                                                               "Code 11",
                                                               "Codebar",
                                                               "MSI/Plessey",
                                                               "Code 39 Standard",
                                                               "UPC-A",
                                                               "UPC-A",
                                                               "EAN 8",
                                                               "EAN 8",
                                                               "UPC-E0",
                                                               "UPC-E0",
                                                               "EAN 13",
                                                               "EAN 13",
                                                               "EAN 13",
                                                               "PostNet",
                                                               "PostNet",
                                                               "PostNet",
                                                               "EAN 13",
                                                               "EAN 13",
                                                               "EAN 13",
                                                               "EAN 13",
                                                               "EAN 13",
                                                               "Code 93 Standard",
                                                               "code 93 Extended",
                                                               "ISBN (Bookland)"};

// An index outside the table, or a table name missing from today's list, gives the EAN 13 type;
// otherwise the result is that name's position in today's list.
int Version5BarcodeType(int index) {
    if (index < 0 || index >= int(kVersion5BarcodeTypes.size())) return objects::kEan13Type;
    const int type =
        objects::BarcodeTypeNames().indexOf(QLatin1String(kVersion5BarcodeTypes[std::size_t(index)]));
    return type < 0 ? objects::kEan13Type : type;
}

// Fails only when the object is not a barcode. The data field is set for field-linked barcodes and
// cleared for fixed ones.
bool ApplyVersion5Barcode(TVLGraphic& object, const TVersion5Barcode& v5) {
    auto* barcode = dynamic_cast<TVLBarcode*>(&object);
    if (!barcode) return false;
    barcode->DataGubun = v5.FieldLinked ? dgField : dgFixed;
    barcode->SetDataField(v5.FieldLinked ? v5.Field : QString());
    barcode->TypBarCode = Version5BarcodeType(v5.TypeIndex);
    barcode->BarcodeText = v5.Text;
    barcode->ShowLabels = v5.ShowLabels;
    barcode->BarcodeFont = v5.Font;
    platform::GdiBrush brush = barcode->Brush();
    brush.color = v5.BrushColor;
    barcode->SetBrush(brush);
    barcode->LinesColor = v5.LinesColor;
    barcode->BackgroundColor = v5.BackgroundColor;
    // A field-linked barcode draws once its data source gives it a text.
    if (!v5.FieldLinked) barcode->Render();
    return true;
}

// Fails only when the object is not a data object; every field is copied as read.
bool ApplyVersion5DataField(TVLGraphic& object, const TVersion5DataField& v5) {
    auto* data = dynamic_cast<TVLData*>(&object);
    if (!data) return false;
    data->SetFont(v5.Font);
    data->Color = v5.Color;
    data->Transparent = v5.Transparent;
    data->Alignment = v5.Alignment;
    data->AutoSize = v5.AutoSize;
    data->SetDataField(v5.Field);
    return true;
}

// A caller without a factory gets the default one. A device over the size limit is refused before
// any read, and running out of memory anywhere in reading becomes an error result.
TDesignBlockRead ReadVersion5Design(QIODevice& device, const TStreamReadOptions& options) {
    TStreamReadOptions own = options;
    if (!own.Make) own.Make = FactoryMaker(nullptr);
    TDesignBlockRead refused;
    if (device.size() > kMaxDesignBytes) {
        refused.Error = DesignTooLargeMessage(device.size());
        return refused;
    }
    try {
        // A large file is checked first, its objects let go as they are read, so a damaged one costs
        // its records rather than all they would make.
        if (own.KeepObjects && device.size() > kCheckedFirstStreamBytes) {
            TStreamReadOptions check = own;
            check.KeepObjects = false;
            // The check pass always uses a fresh default factory, whatever the caller passed.
            check.Make = FactoryMaker(nullptr);
            platform::BinReader r(device);
            // A check that fails returns its own result, so the full pass never runs on a stream
            // it could not read.
            if (TDesignBlockRead checked = Version5Reader(r, check).Read(); !checked.Ok) return checked;
        }
        platform::BinReader r(device);
        Version5Reader reader(r, own);
        return reader.Read();
    } catch (const std::bad_alloc&) {
        refused.Error = OutOfMemoryMessage();
        return refused;
    }
}

} // namespace files
