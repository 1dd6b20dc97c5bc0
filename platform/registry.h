#pragma once
// The settings store that stands in for the Windows registry: one file per hive
// ("user.reg" for the current user, "machine.reg" for the local machine) in the settings folder,
// $ORAVIX_SETTINGS_DIR when set (tests), else $XDG_CONFIG_HOME/Velmora/.
// Key paths are the registry paths the programs use ("\Software\Velmora\Ora Vix"); a leading backslash
// does not matter, and key paths and value names compare without regard to ASCII case.
// Values keep their type (string, integer, binary); strings are stored as code page 949 text.
// Every write goes to disk at once, re-reading the file first, so two programs sharing a hive keep each
// other's values.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace platform {

enum class Hive { kCurrentUser, kLocalMachine };
enum class ValueType { kNone, kString, kInteger, kBinary };

QString settingsFolder();
QString hiveFilePath(Hive hive);
// Why the last failed write of the settings on this thread failed: the file and the cause, in Korean.
QString settingsWriteError();

class Registry {
public:
    explicit Registry(Hive hive);

    Hive hive() const { return hive_; }

    // Opens a key as the current key; with canCreate a missing key is created (and saved).
    // False when the key is missing and may not be created, or the hive cannot be written.
    bool openKey(const QString& key, bool canCreate);
    void closeKey() { current_.clear(); }
    const QString& currentKey() const { return current_; }
    bool keyExists(const QString& key) const;
    bool deleteKey(const QString& key); // the key, its values and every key below it

    // On the current key.
    bool valueExists(const QString& name) const;
    ValueType valueType(const QString& name) const;
    QStringList valueNames() const;
    QStringList subKeyNames() const;

    // Typed reads give nullopt (or the default) when the value is missing or of another type.
    std::optional<QString> readString(const QString& name) const;
    QString readString(const QString& name, const QString& defaultValue) const;
    std::optional<int> readInteger(const QString& name) const;
    int readInteger(const QString& name, int defaultValue) const;
    // Booleans are integers, non-zero is true.
    bool readBool(const QString& name, bool defaultValue) const;
    std::optional<QByteArray> readBinary(const QString& name) const;

    bool writeString(const QString& name, const QString& value);
    bool writeInteger(const QString& name, int value);
    bool writeBool(const QString& name, bool value) { return writeInteger(name, value ? 1 : 0); }
    bool writeBinary(const QString& name, const QByteArray& value);
    bool deleteValue(const QString& name);

    // Edits the string values of the current key in one step on the file as it is now, under the
    // lock every write takes, so no other program's write falls between the read and the write:
    // change gets the key's string values by their stored names and may edit, add and erase them.
    // Only what it changed is written; the key's other values stay. False when the hive cannot be
    // written.
    using StringValues = std::map<QString, QString>;
    bool updateStrings(const std::function<void(StringValues& values)>& change);

private:
    Hive hive_;
    QString current_; // normalised path of the open key, empty when none is open
};

} // namespace platform
