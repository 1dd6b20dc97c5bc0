#pragma once
// What the design-file tests share: annotated hex fixtures, a designer stand-in with its label at
// (10, 20) mm, and the stream options that go with it.
#include "files/objectstream.h"
#include "objects/objecthost.h"
#include "objects/screen.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace filestest {

// A fixture of hex byte pairs; "#" starts a comment that runs to the end of the line.
inline QByteArray HexFixture(const QString& name) {
    QFile file(QStringLiteral(ORAVIX_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QByteArray hex;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype comment = line.indexOf('#');
        hex += (comment < 0 ? line : line.left(comment)).simplified().replace(' ', "");
    }
    return QByteArray::fromHex(hex);
}

// Writes bytes into a new file at path.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Where two byte strings first differ, for failure messages.
inline std::string FirstDifference(const QByteArray& a, const QByteArray& b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "equal";
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at " + std::to_string(i) + ": " + a.mid(i, 12).toHex(' ').toStdString() +
           " / " + b.mid(i, 12).toHex(' ').toStdString();
}

class TestHost : public TVLObjectHost {
public:
    TVLFixedScreen screen{96, false};
    int layerTagBase = 10001;
    TVLLabelGeometry label{10, 20, 90, 100};

    const TVLScreen& Screen() const override { return screen; }
    int LayerTagBase() const override { return layerTagBase; }
    TVLLabelGeometry Label() const override { return label; }
};

inline files::TStreamWriteOptions WriteOptions(const TestHost& host) {
    files::TStreamWriteOptions options;
    options.SheetLeft = host.label.Left;
    options.SheetTop = host.label.Top;
    return options;
}

inline files::TStreamReadOptions ReadOptions(TestHost& host) {
    files::TStreamReadOptions options;
    options.SheetLeft = host.label.Left;
    options.SheetTop = host.label.Top;
    options.Make = files::FactoryMaker(&host);
    return options;
}

inline std::vector<const TVLGraphic*> Pointers(const std::vector<std::unique_ptr<TVLGraphic>>& objects) {
    std::vector<const TVLGraphic*> list;
    for (const auto& object : objects) list.push_back(object.get());
    return list;
}

} // namespace filestest
