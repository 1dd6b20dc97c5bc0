#pragma once
// Zip archives made by the tests.
#include <QByteArray>
#include <QString>
#include <vector>

struct ZipMember {
    QByteArray name; // raw, as stored
    QByteArray data;
    unsigned mode = 0100644; // unix mode stored with the member
};

// False when the archive cannot be written.
bool writeZip(const QString& path, const std::vector<ZipMember>& members);
