#pragma once
// The keyed value block that print objects save themselves as:
//   int32 length L of the records, then L bytes of records, first all extended-valued ones (tag 1000),
//   then all integer ones (tag 1001), then all string ones (tag 1002), each group in the order added.
//   Every record is: int32 tag, 10-byte extended key, then the value (10-byte extended, int32, or an
//   int32 byte count and that many CP949 bytes).
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <vector>

struct TVLPBrush;
struct TVLPFont;
struct TVLPPen;

struct TVLPBaseFileRec {
    long double Key = 0;
};
struct TVLPExtFileRecord : TVLPBaseFileRec {
    long double ExtValue = 0;
};
struct TVLPIntFileRecord : TVLPBaseFileRec {
    std::int32_t IntValue = 0;
};
struct TVLPStrFileRecord : TVLPBaseFileRec {
    QString StrValue;
};

inline constexpr std::int32_t kKeyedTagExtended = 1000;
inline constexpr std::int32_t kKeyedTagInteger = 1001;
inline constexpr std::int32_t kKeyedTagString = 1002;

// The keys, one table for writers and readers so both compute the same extended values.
namespace vlpkey {
inline constexpr long double Base = 10.0L;
inline constexpr long double Kind = 10.01L;
inline constexpr long double PageNo = 10.02L;
inline constexpr long double X = 10.03L;
inline constexpr long double Y = 10.04L;
inline constexpr long double Right = 10.05L;  // X2 of a line
inline constexpr long double Bottom = 10.06L; // Y2 of a line
inline constexpr long double CornerWidth = 10.07L;
inline constexpr long double CornerHeight = 10.08L;
inline constexpr long double GraphicKind = 10.5L;
inline constexpr long double BrushColor = 20.0L;
inline constexpr long double BrushStyle = 20.01L;
inline constexpr long double FontName = 30.0L;
inline constexpr long double FontSize = 30.01L;
inline constexpr long double FontStyle = 30.02L;
inline constexpr long double FontColor = 30.03L;
inline constexpr long double PenColor = 40.0L;
inline constexpr long double PenStyle = 40.01L;
inline constexpr long double PenWidth = 40.02L;
inline constexpr long double Text = 50.0L;
inline constexpr long double Alignment = 51.0L;
} // namespace vlpkey

class TVLPExtValueList {
public:
    void AddInteger(std::int32_t value, long double key);
    void AddString(const QString& text, long double key);
    void AddBrush(const TVLPBrush& brush);
    void AddFont(const TVLPFont& font);
    void AddPen(const TVLPPen& pen);

    // Writes the block and then frees all records. False when the device refused a write.
    bool SaveValues(QIODevice& stream);
    // Reads one block written by SaveValues in place of the records held. A length or count that does
    // not fit in what remains, an unknown tag or a short read gives false, and no records.
    bool LoadValues(QIODevice& stream);
    void ClearRecords();

    // The value of the first record whose key equals key; 0 or empty when there is none.
    std::int32_t FindInteger(long double key) const;
    QString FindString(long double key) const;
    void FindBrush(TVLPBrush& brush) const;
    void FindFont(TVLPFont& font) const;
    void FindPen(TVLPPen& pen) const;

    const std::vector<TVLPExtFileRecord>& ExtRecords() const { return ext_; }
    const std::vector<TVLPIntFileRecord>& IntRecords() const { return ints_; }
    const std::vector<TVLPStrFileRecord>& StrRecords() const { return strs_; }

private:
    std::vector<TVLPExtFileRecord> ext_; // nothing in the engine adds these; read blocks may hold them
    std::vector<TVLPIntFileRecord> ints_;
    std::vector<TVLPStrFileRecord> strs_;
};

class TVLPBaseObject;

// The stream forms of the print objects.
//
// SaveToStream writes the object's block: its own keys first, then those of its ancestors, the base
// last (10, Kind, PageNo, X, Y). Word art writes what a text object writes, an arrow what a line
// writes, ellipses, rectangles, gradient rectangles, tables and postal-code barcodes what a simple
// shape writes; nothing else of them is kept (pen widths in millimetres, arrow heads, gradient
// colours, table lines, barcode texts, word-art settings, clip shapes and Outline are not in the
// block). A graphic then appends its picture: a bitmap as a BMP file (GraphicKind 1), else an int32
// byte count and the metafile's recorded picture (GraphicKind 0).
bool SaveToStream(const TVLPBaseObject& object, QIODevice& stream);

// Reads the object's fields from a filled list: PageNo, X and Y of the base (not Kind) and the keys
// each class writes; a graphic reads Right, Bottom and GraphicKind but not its picture.
void LoadFromValues(TVLPBaseObject& object, const TVLPExtValueList& values);

// The older fixed-order form. A text object holds its PageNo only from stream version 2.09 on
// (before, PageNo becomes 1). False on a short read, a bad count or a picture that does not decode.
bool LoadFromStream(TVLPBaseObject& object, QIODevice& stream, long double streamVersion = 2.09L);
