#pragma once
// Fixed Korean UI texts by number, compiled in (design library and object dialogs).
#include <QString>

// Empties text, then sets it to the entry of n; numbers without an entry leave it empty.
void GetLangText(int n, QString& text);
QString GetLangText(int n);
