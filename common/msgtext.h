#pragma once
// UI texts by number from the language ini "InfoORX_Kor.ini" in the default data folder under the
// documents folder, read again whenever the file changed (and once otherwise); and the message boxes
// with their fixed titles.
#include <QString>
#include <cstdint>

class QWidget;

namespace common {

// <documents>/Velmora/Oravix/InfoORX_Kor.ini
QString LanguageIniPath();
// The same under a given documents folder; empty for an empty folder (there is no language ini then).
QString LanguageIniPathFor(const QString& documentsFolder);
// The backquote rule of GetMsgText on its own, for a value already read.
QString ExpandMsgBackquotes(const QString& value);

} // namespace common

// Empties text, then sets it to the ini text of n: trimmed, each backquote a line break (CR LF).
// A missing file, section or key gives the empty text.
void GetMsgText(int n, QString& text);
QString GetMsgText(int n);

// Title "알림", owned by the application's main window; returns the id of the button pressed.
int ShowMsgText(int n, std::uint32_t flags);
// As ShowMsgText, with the file's name above the ini text, so the box says which file it is about.
int ShowMsgTextFor(const QString& fileName, int n, std::uint32_t flags);
// The one question before a file the user chose is replaced: message 30007 naming the file, Yes/No
// with 아니요 the default, so Enter keeps the file. True when Yes was pressed.
bool AskReplaceFile(const QString& fileName);
// Title "알림", the caller's text and flags; the result is dropped.
void ShowAlert(const QString& text, std::uint32_t flags);
// Title "안내", information icon, OK.
void ShowInfo(QWidget* owner, const QString& text);
// Title "질의", question icon, Yes/No; true when Yes was pressed.
bool AskYesNo(QWidget* owner, const QString& text);
