/*
 * Produces indented JSON two ways: JsonText and JsonMembers build whole texts in memory, members
 * sorted by key when the text is made, while JsonWriter writes to a FILE as it goes, keeping a
 * stack of open levels and whether a key waits for its value. Both indent four spaces per level; a
 * text built at level 0 is shifted right by AppendIndented when placed deeper. Strings are escaped
 * and encoded as UTF-8 here, not by QJsonDocument. JsonWriter's Begin and End calls must pair,
 * since Close pops a level it does not check for.
 */
#include "tools/jsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace tools {
namespace {

// Whole numbers within plus or minus 2^53 are written as integers; beyond that a double may not
// hold every whole number, so the 'g' form is kept.
constexpr double kLargestExactInteger = 9007199254740992.0; // 2^53

QByteArray Indentation(std::size_t depth) {
    return QByteArray(static_cast<qsizetype>(4 * depth), ' ');
}

// Text written from level 0, moved in to depth: every line after the first.
void AppendIndented(QByteArray& out, const QByteArray& text, std::size_t depth) {
    // The first line is never indented, since the caller has already placed it after indentation
    // or a key.
    if (depth == 0 || !text.contains('\n')) {
        out += text;
        return;
    }
    const QByteArray lineBreak = "\n" + Indentation(depth);
    qsizetype from = 0;
    // Every line break is followed by 4 × depth spaces: "{\n    \"a\": 1\n}" at depth 1 becomes
    // "{\n        \"a\": 1\n    }".
    for (qsizetype end; (end = text.indexOf('\n', from)) >= 0; from = end + 1) {
        out.append(text.constData() + from, end - from);
        out += lineBreak;
    }
    out.append(text.constData() + from, text.size() - from);
}

QByteArray EscapedString(const QString& value) {
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(value.size() + 2);
    out += '"';
    const char16_t* src = reinterpret_cast<const char16_t*>(value.utf16());
    const char16_t* const end = src + value.size();
    while (src != end) {
        const char16_t u = *src++;
        if (u < 0x80) {
            // Printable ASCII other than quote and backslash is copied as it is.
            if (u >= 0x20 && u != '"' && u != '\\') {
                out += static_cast<char>(u);
                continue;
            }
            out += '\\';
            switch (u) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '\b':
                out += 'b';
                break;
            case '\f':
                out += 'f';
                break;
            case '\n':
                out += 'n';
                break;
            case '\r':
                out += 'r';
                break;
            case '\t':
                out += 't';
                break;
            default:
                out += "u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            }
            continue;
        }
        char32_t code = u;
        // A high surrogate followed by a low one joins into one code point, consuming the low
        // unit.
        if (QChar::isHighSurrogate(u) && src != end && QChar::isLowSurrogate(*src)) {
            code = QChar::surrogateToUcs4(u, *src++);
        } else if (QChar::isSurrogate(u)) {
            // A lone surrogate has no UTF-8: its escape.
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 15];
            continue;
        }
        // Two-, three- or four-byte forms, each ending with the continuation byte added below:
        // U+D55C gives ED 95 9C.
        if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        }
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
    out += '"';
    return out;
}

} // namespace

JsonText::JsonText(bool value) : text(value ? "true" : "false") {}
JsonText::JsonText(int value) : text(QByteArray::number(value)) {}
JsonText::JsonText(qint64 value) : text(QByteArray::number(value)) {}
// NaN and infinities become null. 3.0 gives "3", 2.5 gives "2.5", 1e20 stays in shortest 'g' form.
JsonText::JsonText(double value) {
    if (!std::isfinite(value))
        text = "null";
    else if (value == std::trunc(value) && value >= -kLargestExactInteger && value < kLargestExactInteger)
        text = QByteArray::number(static_cast<qint64>(value));
    else
        text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}
JsonText::JsonText(const QString& value) : text(EscapedString(value)) {}
JsonText::JsonText(const char* value) : text(EscapedString(QString::fromUtf8(value))) {}
// Built at depth 0; whoever places it shifts its lines with AppendIndented.
JsonText::JsonText(const JsonMembers& members) : text(members.Text(0)) {}
// Each object starts on its own line one level in; an empty vector gives "[\n]".
JsonText::JsonText(const std::vector<JsonMembers>& items) : text("[\n") {
    const QByteArray inner = Indentation(1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += inner;
        AppendIndented(text, items[i].Text(0), 1);
        text += i + 1 < items.size() ? ",\n" : "\n";
    }
    text += ']';
}

JsonMembers::JsonMembers(std::initializer_list<std::pair<const char*, JsonText>> members) {
    for (const auto& [key, value] : members) Add(key, value);
}

void JsonMembers::Add(const char* key, JsonText value) {
    members_.emplace_back(key, std::move(value.text));
}

// Sorted by strcmp on the keys; duplicate keys are all kept, in an order std::sort does not fix.
// An empty set gives "{\n" then the closing brace at depth.
QByteArray JsonMembers::Text(std::size_t depth) const {
    std::vector<const std::pair<const char*, QByteArray>*> sorted;
    for (const auto& member : members_) sorted.push_back(&member);
    std::sort(sorted.begin(), sorted.end(),
              [](auto* a, auto* b) { return std::strcmp(a->first, b->first) < 0; });
    QByteArray out = "{\n";
    const QByteArray inner = Indentation(depth + 1);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        out += inner;
        out += '"';
        out += sorted[i]->first;
        out += "\": ";
        AppendIndented(out, sorted[i]->second, depth + 1);
        out += i + 1 < sorted.size() ? ",\n" : "\n";
    }
    out += Indentation(depth);
    out += '}';
    return out;
}

void JsonWriter::Write(const QByteArray& bytes) {
    if (!ok_) return; // the first failure is the one told
    // Cleared so the errno recorded on a short write comes from this write alone.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out_) !=
        static_cast<std::size_t>(bytes.size())) {
        ok_ = false;
        error_ = errno;
    }
}

void JsonWriter::Indent(std::size_t depth) {
    Write(Indentation(depth));
}

// An array element or an object member starts on a line of its own; after a key the value follows it.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A value with no open level needs no separator or indentation.
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) Write(",\n");
    level.empty = false;
    // Indented by the number of open levels, so members of the outer object sit four spaces in.
    Indent(levels_.size());
}

void JsonWriter::Key(const char* key) {
    BeforeValue();
    Write(QByteArray("\"") + key + "\": ");
    afterKey_ = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    Write("{\n");
    levels_.push_back({});
}

void JsonWriter::BeginArray() {
    BeforeValue();
    Write("[\n");
    levels_.push_back({});
}

void JsonWriter::Close(char bracket) {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    // An empty container closes right after its opening line, as "{\n}" at its level; a filled one
    // ends its last item's line first.
    if (!empty) Write("\n");
    Indent(levels_.size());
    Write(QByteArray(1, bracket));
    // Only the outermost bracket ends the output with a line break.
    if (levels_.empty()) Write("\n");
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Value(const QJsonValue& value) {
    BeforeValue();
    QByteArray text;
    if (value.isObject() || value.isArray()) {
        QByteArray document = value.isObject()
                                  ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented)
                                  : QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented);
        // AppendIndented then moves the document's later lines in to the current level.
        document.chop(1); // the document's final line break
        AppendIndented(text, document, levels_.size());
    } else {
        // A scalar is written alike at every level: its text inside a one-element array.
        text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // "[value]" with both brackets cut off leaves the scalar's own compact text.
        text = text.mid(1, text.size() - 2);
    }
    Write(text);
    if (levels_.empty()) Write("\n");
}

void JsonWriter::Value(const JsonMembers& members) {
    BeforeValue();
    // Given the current depth, the closing brace lines up with the member's line and the members
    // sit one level further in.
    Write(members.Text(levels_.size()));
    if (levels_.empty()) Write("\n");
}

} // namespace tools
