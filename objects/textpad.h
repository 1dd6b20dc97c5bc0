#pragma once
#include <QChar>
#include <QString>

// s left-padded with ch to width characters; a longer s is cut to its first width characters.
QString PadLeft(const QString& s, int width, QChar ch);
