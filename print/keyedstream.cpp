/*
 * Builds, writes, reads and queries the keyed value block of a print object. The Add calls append
 * records to one of three lists chosen by value type. SaveValues writes the lists group by group
 * behind a length prefix and then empties them; LoadValues refills them from such a block, and the
 * Find calls look values up by key. Brushes, fonts and pens are spread over several records under
 * fixed vlpkey keys and gathered back the same way, so the Add and Find helpers of each must use
 * the same keys.
 */
#include "print/keyedstream.h"

#include "platform/binstream.h"
#include "print/vlpobjects.h"

#include <QBuffer>

namespace {

// The smallest record head is an int32 tag plus a 10-byte extended key; LoadValues fails the block
// when fewer than their sum, 14 bytes, remain before a record.
constexpr qint64 kTagSize = 4;
constexpr qint64 kKeySize = 10;

// Linear scan with exact long double equality, returning the first match, so when a key was added
// twice the earlier record wins.
template <typename List> auto findKey(const List& list, long double key) -> const typename List::value_type* {
    for (const auto& record : list)
        if (record.Key == key) return &record;
    return nullptr;
}

} // namespace

// Appends without checking for an existing key; a second value under the same key is saved but
// never found, since lookups return the first.
void TVLPExtValueList::AddInteger(std::int32_t value, long double key) {
    TVLPIntFileRecord record;
    record.Key = key;
    record.IntValue = value;
    ints_.push_back(record);
}

void TVLPExtValueList::AddString(const QString& text, long double key) {
    TVLPStrFileRecord record;
    record.Key = key;
    record.StrValue = text;
    strs_.push_back(std::move(record));
}

void TVLPExtValueList::AddBrush(const TVLPBrush& brush) {
    AddInteger(brush.Color, vlpkey::BrushColor);
    AddInteger(brush.Style, vlpkey::BrushStyle);
}

// The style flags become letters in the fixed order B, I, U, S; for example bold with underline
// gives "BU", and no flags give an empty string that is still written.
void TVLPExtValueList::AddFont(const TVLPFont& font) {
    QString style;
    if (font.Style & platform::fsBold) style += QLatin1Char('B');
    if (font.Style & platform::fsItalic) style += QLatin1Char('I');
    if (font.Style & platform::fsUnderline) style += QLatin1Char('U');
    if (font.Style & platform::fsStrikeOut) style += QLatin1Char('S');
    AddString(font.Name, vlpkey::FontName);
    AddInteger(font.Size, vlpkey::FontSize);
    AddString(style, vlpkey::FontStyle);
    AddInteger(font.Color, vlpkey::FontColor);
}

void TVLPExtValueList::AddPen(const TVLPPen& pen) {
    AddInteger(pen.Color, vlpkey::PenColor);
    AddInteger(pen.Style, vlpkey::PenStyle);
    AddInteger(pen.Width, vlpkey::PenWidth);
}

// The records are first written into a memory array so their total size is known and can go ahead
// of them as the length prefix.
bool TVLPExtValueList::SaveValues(QIODevice& stream) {
    QByteArray records;
    {
        QBuffer buffer(&records);
        buffer.open(QIODevice::WriteOnly);
        platform::BinWriter out(buffer);
        // Groups go out by value type, not by the order of the Add calls: every extended record,
        // then every integer one, then every string one.
        for (const TVLPExtFileRecord& r : ext_) {
            out.i32(kKeyedTagExtended);
            out.extended(r.Key);
            out.extended(r.ExtValue);
        }
        for (const TVLPIntFileRecord& r : ints_) {
            out.i32(kKeyedTagInteger);
            out.extended(r.Key);
            out.i32(r.IntValue);
        }
        for (const TVLPStrFileRecord& r : strs_) {
            out.i32(kKeyedTagString);
            out.extended(r.Key);
            out.string(r.StrValue);
        }
    }
    // The lists are emptied before the device write, so the records are gone even when writing to
    // stream fails and false is returned.
    ClearRecords();
    platform::BinWriter out(stream);
    out.i32(static_cast<std::int32_t>(records.size()));
    out.bytes(records);
    return out.ok();
}

bool TVLPExtValueList::LoadValues(QIODevice& stream) {
    // Clearing first means a failed load never leaves records from an earlier load or Add.
    ClearRecords();
    platform::BinReader in(stream);
    const std::int32_t length = in.i32();
    // A negative length, or one longer than the device still holds, is rejected before that many
    // bytes are read.
    if (!in.ok() || length < 0 || length > in.remaining()) return false;
    QByteArray records = in.bytes(length);
    if (!in.ok()) return false;

    // The records are parsed from their own buffer, so a damaged record can never read past the
    // block into the data that follows it in stream.
    QBuffer buffer(&records);
    buffer.open(QIODevice::ReadOnly);
    platform::BinReader block(buffer);
    while (block.ok() && block.remaining() > 0) {
        // With 1 to 13 bytes left no whole tag and key fit, so the block counts as truncated and
        // fails.
        if (block.remaining() < kTagSize + kKeySize) {
            block.fail();
            break;
        }
        const std::int32_t tag = block.i32();
        const long double key = block.extended();
        if (tag == kKeyedTagExtended) {
            TVLPExtFileRecord r;
            r.Key = key;
            r.ExtValue = block.extended();
            ext_.push_back(r);
        } else if (tag == kKeyedTagInteger) {
            TVLPIntFileRecord r;
            r.Key = key;
            r.IntValue = block.i32();
            ints_.push_back(r);
        } else if (tag == kKeyedTagString) {
            TVLPStrFileRecord r;
            r.Key = key;
            r.StrValue = block.string(); // the count is checked against what remains
            strs_.push_back(std::move(r));
        } else {
            block.fail();
        }
    }
    // Any failure discards everything parsed so far, leaving no partial records.
    if (!block.ok()) {
        ClearRecords();
        return false;
    }
    return true;
}

void TVLPExtValueList::ClearRecords() {
    ext_.clear();
    ints_.clear();
    strs_.clear();
}

// A missing key and a stored 0 give the same result.
std::int32_t TVLPExtValueList::FindInteger(long double key) const {
    const TVLPIntFileRecord* r = findKey(ints_, key);
    return r ? r->IntValue : 0;
}

QString TVLPExtValueList::FindString(long double key) const {
    const TVLPStrFileRecord* r = findKey(strs_, key);
    return r ? r->StrValue : QString();
}

void TVLPExtValueList::FindBrush(TVLPBrush& brush) const {
    brush.Color = FindInteger(vlpkey::BrushColor);
    // Only the low byte of the stored value is kept; for example 257 becomes 1.
    brush.Style = static_cast<std::uint8_t>(FindInteger(vlpkey::BrushStyle));
}

void TVLPExtValueList::FindFont(TVLPFont& font) const {
    font.Name = FindString(vlpkey::FontName);
    font.Size = FindInteger(vlpkey::FontSize);
    // A style letter anywhere in the string sets its style.
    const QString style = FindString(vlpkey::FontStyle);
    // Reset first, so a missing style key gives no style at all.
    font.Style = 0;
    if (style.contains(QLatin1Char('B'))) font.Style |= platform::fsBold;
    if (style.contains(QLatin1Char('I'))) font.Style |= platform::fsItalic;
    if (style.contains(QLatin1Char('U'))) font.Style |= platform::fsUnderline;
    if (style.contains(QLatin1Char('S'))) font.Style |= platform::fsStrikeOut;
    font.Color = FindInteger(vlpkey::FontColor);
}

void TVLPExtValueList::FindPen(TVLPPen& pen) const {
    pen.Color = FindInteger(vlpkey::PenColor);
    pen.Style = static_cast<std::uint8_t>(FindInteger(vlpkey::PenStyle));
    pen.Width = FindInteger(vlpkey::PenWidth);
}
