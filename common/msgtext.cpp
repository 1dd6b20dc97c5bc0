#include "common/msgtext.h"

#include "common/common.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/readfile.h"

#include <memory>
#include <mutex>

#include <QDir>

namespace common {
namespace {

const QChar kBackquote(u'`');
const QString kLineBreak = QStringLiteral("\r\n");

// Blanks and every control character count as blank at either end.
QString trimmedValue(const QString& value) {
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && value.at(first).unicode() <= 0x20) ++first;
    while (last > first && value.at(last - 1).unicode() <= 0x20) --last;
    return value.mid(first, last - first);
}

} // namespace

QString LanguageIniPath() {
    return LanguageIniPathFor(GetShellFolder(QStringLiteral("Personal")));
}

QString LanguageIniPathFor(const QString& documentsFolder) {
    // Without a documents folder there is no language ini; never look for one at the file-system root.
    if (documentsFolder.isEmpty()) return {};
    return documentsFolder + QStringLiteral("/Velmora/Oravix/InfoORX_Kor.ini");
}

QString ExpandMsgBackquotes(const QString& value) {
    QString rest = trimmedValue(value);
    if (!rest.contains(kBackquote)) return rest;

    // Each backquote is a line break; a value ending in one is padded with line breaks up to five in
    // all (or one per backquote when it has more), which the texts written for it expect.
    QString result;
    int passes = 0;
    do {
        ++passes;
        const qsizetype quote = rest.indexOf(kBackquote);
        if (quote < 0) {
            result += rest + kLineBreak;
            rest.clear();
        } else {
            result += rest.left(quote) + kLineBreak;
            rest.remove(0, quote + 1);
        }
        if (!rest.isEmpty() && !rest.contains(kBackquote)) {
            result += rest;
            break;
        }
    } while (passes < 5 || rest.contains(kBackquote));
    return result;
}

} // namespace common

namespace {

// The language ini as last read, kept while its file stays the same: a message looked up parses no
// file, and one replaced or changed while the program runs is read again.
struct LanguageIniCache {
    QString path;
    platform::TFileIdentity identity;
    bool reusable = false; // settled when it was read, so a later change shows in its identity
    std::shared_ptr<const platform::IniFile> ini;
};

std::mutex languageIniMutex;

std::shared_ptr<const platform::IniFile> LanguageIni(const QString& path) {
    static LanguageIniCache cache;
    const platform::TFileIdentity identity = platform::fileIdentity(path);
    const std::lock_guard lock(languageIniMutex);
    if (!cache.ini || !cache.reusable || cache.path != path || !(cache.identity == identity)) {
        cache.ini = std::make_shared<const platform::IniFile>(path);
        cache.path = path;
        cache.identity = identity;
        cache.reusable = identity.Settled;
    }
    return cache.ini;
}

} // namespace

void GetMsgText(int n, QString& text) {
    text.clear();
    const QString path = common::LanguageIniPath();
    if (path.isEmpty()) return;
    const std::shared_ptr<const platform::IniFile> ini = LanguageIni(path);
    text = common::ExpandMsgBackquotes(
        ini->readString(QStringLiteral("STRINGTABLE"), QString::number(n), QStringLiteral(" ")));
}

QString GetMsgText(int n) {
    QString text;
    GetMsgText(n, text);
    return text;
}

int ShowMsgText(int n, std::uint32_t flags) {
    return platform::messageBoxes().show(platform::mainWindow(), GetMsgText(n), QStringLiteral("알림"),
                                         flags);
}

int ShowMsgTextFor(const QString& fileName, int n, std::uint32_t flags) {
    QString text = GetMsgText(n);
    // A question must still say what it asks when the language ini lacks it.
    if (text.isEmpty() && n == 30007)
        text = QStringLiteral("같은 이름의 파일이 이미 있습니다.\r\n바꾸시겠습니까?");
    const QString shown =
        fileName.isEmpty() ? text : QDir::toNativeSeparators(fileName) + QStringLiteral("\r\n\r\n") + text;
    return platform::messageBoxes().show(platform::mainWindow(), shown, QStringLiteral("알림"), flags);
}

bool AskReplaceFile(const QString& fileName) {
    return ShowMsgTextFor(fileName, 30007,
                          platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) ==
           platform::IDYES;
}

void ShowAlert(const QString& text, std::uint32_t flags) {
    platform::messageBoxes().show(platform::mainWindow(), text, QStringLiteral("알림"), flags);
}

void ShowInfo(QWidget* owner, const QString& text) {
    platform::messageBoxes().show(owner, text, QStringLiteral("안내"),
                                  platform::MB_ICONINFORMATION | platform::MB_OK);
}

bool AskYesNo(QWidget* owner, const QString& text) {
    return platform::messageBoxes().show(owner, text, QStringLiteral("질의"),
                                         platform::MB_ICONQUESTION | platform::MB_YESNO) == platform::IDYES;
}
