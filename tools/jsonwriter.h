#pragma once
// JSON written as it goes, byte for byte as QJsonDocument::toJson(Indented) writes the same
// document: four blanks a level, members in the order given (give them sorted by key, as a
// QJsonObject holds them), a line break after the last closing bracket.
#include <QByteArray>
#include <QJsonValue>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tools {

class JsonMembers;

// One value's JSON text as QJsonDocument writes it: a whole number of a double (up to 2^53) as an
// integer, other finite doubles shortest, non-finite ones as null, strings escaped as Qt escapes
// them. An object's text is written from level 0.
struct JsonText {
    JsonText(bool value);
    JsonText(int value);
    JsonText(qint64 value);
    JsonText(double value);
    JsonText(const QString& value);
    JsonText(const char* value);
    JsonText(const JsonMembers& members);
    // An array of objects.
    JsonText(const std::vector<JsonMembers>& items);
    QByteArray text;
};

// An object's members, written sorted by key as a QJsonObject holds them, without the cost of
// building one.
class JsonMembers {
public:
    JsonMembers() = default;
    JsonMembers(std::initializer_list<std::pair<const char*, JsonText>> members);
    void Add(const char* key, JsonText value);
    // The object's text with its members one level in from depth.
    QByteArray Text(std::size_t depth) const;

private:
    std::vector<std::pair<const char*, QByteArray>> members_;
};

class JsonWriter {
public:
    explicit JsonWriter(std::FILE* out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the open object.
    void Key(const char* key);
    // A whole value (scalar, object or array) at the current place.
    void Value(const QJsonValue& value);
    void Value(const JsonMembers& members);

    // False once a write to the output failed.
    bool Ok() const { return ok_; }
    // The system's cause of that failure (errno), 0 when it named none.
    int Error() const { return error_; }

private:
    struct Level {
        bool empty = true;
    };
    void BeforeValue();
    void Close(char bracket);
    void Write(const QByteArray& bytes);
    void Indent(std::size_t depth);

    std::FILE* out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
    bool ok_ = true;
    int error_ = 0;
};

} // namespace tools
