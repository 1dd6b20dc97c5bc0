#include "print/keyedstream.h"

#include "platform/binstream.h"
#include "platform/cp949.h"
#include "platform/extended.h"

#include <QBuffer>

namespace {

constexpr qint64 TagSize = 4;
constexpr qint64 KeySize = 10;

template <typename List> auto findKey(const List& list, long double key) -> const typename List::value_type* {
    for (const auto& record : list)
        if (record.Key == key) return &record;
    return nullptr;
}

} // namespace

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

bool TVLPExtValueList::SaveValues(QIODevice& stream) {
    QByteArray records;
    {
        QBuffer buffer(&records);
        buffer.open(QIODevice::WriteOnly);
        platform::BinWriter out(buffer);
        for (const TVLPExtFileRecord& r : ext_) {
            out.i32(KeyedTagExtended);
            out.extended(r.Key);
            out.extended(r.ExtValue);
        }
        for (const TVLPIntFileRecord& r : ints_) {
            out.i32(KeyedTagInteger);
            out.extended(r.Key);
            out.i32(r.IntValue);
        }
        for (const TVLPStrFileRecord& r : strs_) {
            out.i32(KeyedTagString);
            out.extended(r.Key);
            out.string(r.StrValue);
        }
    }
    ClearRecords();
    platform::BinWriter out(stream);
    out.i32(static_cast<std::int32_t>(records.size()));
    out.bytes(records);
    return out.ok();
}

bool TVLPExtValueList::LoadValues(QIODevice& stream) {
    ClearRecords();
    platform::BinReader in(stream);
    const std::int32_t length = in.i32();
    if (!in.ok() || length < 0 || length > in.remaining()) return false;
    QByteArray records = in.bytes(length);
    if (!in.ok()) return false;

    QBuffer buffer(&records);
    buffer.open(QIODevice::ReadOnly);
    platform::BinReader block(buffer);
    while (block.ok() && block.remaining() > 0) {
        if (block.remaining() < TagSize + KeySize) {
            block.fail();
            break;
        }
        const std::int32_t tag = block.i32();
        const long double key = block.extended();
        if (tag == KeyedTagExtended) {
            TVLPExtFileRecord r;
            r.Key = key;
            r.ExtValue = block.extended();
            ext_.push_back(r);
        } else if (tag == KeyedTagInteger) {
            TVLPIntFileRecord r;
            r.Key = key;
            r.IntValue = block.i32();
            ints_.push_back(r);
        } else if (tag == KeyedTagString) {
            TVLPStrFileRecord r;
            r.Key = key;
            r.StrValue = block.string(); // the count is checked against what remains
            strs_.push_back(std::move(r));
        } else {
            block.fail();
        }
    }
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

std::int32_t TVLPExtValueList::FindInteger(long double key) const {
    const TVLPIntFileRecord* r = findKey(ints_, key);
    return r ? r->IntValue : 0;
}

QString TVLPExtValueList::FindString(long double key) const {
    const TVLPStrFileRecord* r = findKey(strs_, key);
    return r ? r->StrValue : QString();
}
