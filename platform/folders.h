#pragma once
// Folders of the user and of the program, and one way of joining paths.
// The programs' paths were written with backslashes; here every path uses '/'.
#include <QString>
#include <initializer_list>

namespace platform {

// The user's documents folder (XDG documents folder), without a trailing separator.
// $ORAVIX_DOCUMENTS_DIR moves it for tests.
QString documentsFolder();

// The value of a shell folder by its Windows value name: "Personal" is the documents folder,
// "Desktop" the desktop folder; any other name gives the empty text.
QString shellFolder(const QString& name);

// The folder of the running program's executable, without a trailing separator.
QString executableFolder();
QString executablePath();

// Joins parts with exactly one '/' between them; empty parts are skipped; a leading '/' of the
// first part is kept.
QString joinPath(std::initializer_list<QString> parts);
// Turns the backslashes of a Windows-style relative path into '/'.
QString fromWindowsPath(const QString& path);
// The path with exactly one trailing '/' (the empty text stays empty).
QString withTrailingSeparator(const QString& path);
QString withoutTrailingSeparator(const QString& path); // "/" stays "/"

bool folderExists(const QString& path);
bool fileExists(const QString& path);

} // namespace platform
