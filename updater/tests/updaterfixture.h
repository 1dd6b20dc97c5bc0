#pragma once
// A data folder, a Temp folder and a designer folder in a temporary place, and the work list in it.
#include "common/updatequeue.h"
#include "platform/inifile.h"
#include "testsupport/testfiles.h"
#include "updater/updateapply.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Texts shown as text when an expectation fails.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class UpdaterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        folders.Base = root.filePath(QStringLiteral("data")) + u'/';
        folders.Temp = folders.Base + QStringLiteral("Temp/");
        folders.Template = folders.Base + QStringLiteral("Template/");
        folders.Help = folders.Base + QStringLiteral("Help/");
        folders.Home = root.filePath(QStringLiteral("home")) + u'/';
        folders.Image = folders.Base + QStringLiteral("Image/");
        for (const QString* folder : {&folders.Temp, &folders.Template, &folders.Help, &folders.Home})
            ASSERT_TRUE(QDir().mkpath(*folder));
        QDir().mkpath(folders.Base + QStringLiteral("Image"));
    }

    QString queuePath() const { return folders.Base + QString::fromLatin1(common::kUpdateQueueFileName); }

    // Queues a file waiting in Temp with the given content.
    void queue(int number, const QString& name, const QString& target, const QByteArray& content = "new") {
        platform::IniFile ini(queuePath());
        ASSERT_TRUE(common::WriteUpdateQueueEntry(
            ini, {number, name, QStringLiteral("PG/x.zip"), target, QString()}));
        if (!content.isNull()) {
            ASSERT_TRUE(testsupport::WriteTestFile(folders.Temp + name, content));
        }
    }

    QString queued(const QString& key) const {
        return platform::IniFile(queuePath())
            .readString(QStringLiteral("UPDATE"), key, QStringLiteral("<none>"));
    }

    QTemporaryDir root;
    updater::UpdaterFolders folders;
};
