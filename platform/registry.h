#pragma once
// The settings store that stands in for the Windows registry: one file per hive
// ("user.reg" for the current user, "machine.reg" for the local machine) in the settings folder,
// $ORAVIX_SETTINGS_DIR when set (tests), else $XDG_CONFIG_HOME/Velmora/.
// Key paths are the registry paths the programs use ("\Software\Velmora\Ora Vix"); a leading backslash
// does not matter, and key paths and value names compare without regard to ASCII case.
// Values keep their type (string, integer, binary); strings are stored as code page 949 text.
// Every write goes to disk at once, re-reading the file first, so two programs sharing a hive keep each
// other's values; while a RegistryBatch is open, writes are gathered and saved together when it ends.
// A hive file that is there but cannot be read whole (larger than 64 MiB, not a regular file, a read
// error) reads as empty, so every value is its default, and is never written over.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {

enum class Hive { kCurrentUser, kLocalMachine };
enum class ValueType { kNone, kString, kInteger, kBinary };

QString settingsFolder();
QString hiveFilePath(Hive hive);
// Why the last failed write of the settings on this thread failed: the file and the cause, in Korean;
// empty when the file could not be read (it is never written then, and was named once when read).
QString settingsWriteError();

// A hive file that could not be read whole: where it is and why, in Korean.
struct HiveReadProblem {
    QString path;
    QString why;
};
// The hive files found unreadable since the last call; each (with its reason) is told once in a
// program's life.
std::vector<HiveReadProblem> takeHiveReadProblems();
// The notice for the user: the program runs on defaults and keeps the file as it is.
QString hiveReadProblemText(const HiveReadProblem& problem);

// While one lives, every write of the program is gathered and each hive it changed is saved once
// when the outermost ends (or at close): a start writes dozens of values, and a save each rewrote
// the whole file. Reads meanwhile see the gathered writes. The save applies them onto the file as it
// is then, so another program's values written meanwhile stay.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
    // Ends the batch early; false when a gathered write could not be saved.
    bool close();

private:
    bool closed_ = false;
};

// Saves what open batches gathered so far (before another program that reads the hives starts);
// the batches stay open. False when a gathered write could not be saved.
bool saveGatheredSettings();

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
