#pragma once
// What the program's tests share: a user of their own (settings and documents folders in a
// temporary folder, the shipped data in its data folder), a main window on that user with file
// dialogs and message boxes the test answers, and small helpers for design files.
#include "app/filechooser.h"
#include "app/mainwindow.h"
#include "designer/designer.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "setup/settings.h"
#include "testsupport/waiting.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace apptest {

inline QString SourcePath(const QString& relative) {
    return QDir(QStringLiteral(ORAVIX_SOURCE_DIR)).filePath(relative);
}

// A fixture of hex byte pairs; "#" starts a comment that runs to the end of the line.
inline QByteArray HexFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QByteArray hex;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        const qsizetype comment = line.indexOf('#');
        hex += (comment < 0 ? line : line.left(comment)).simplified().replace(' ', "");
    }
    return QByteArray::fromHex(hex);
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A user of the tests: the settings store and the documents folder live in a temporary folder, and
// the data folder holds the shipped catalogue and language ini.
class TestUser {
public:
    TestUser() {
        qputenv("ORAVIX_SETTINGS_DIR", QDir(root.path()).filePath(QStringLiteral("settings")).toUtf8());
        qputenv("ORAVIX_DOCUMENTS_DIR", Documents().toUtf8());
        QDir().mkpath(DataDir() + QStringLiteral("Temp"));
        QDir().mkpath(DesignDir());
        for (const char* name : {"CDCode.ini", "InfoORX_Kor.ini", "$.$$$"})
            QFile::copy(SourcePath(QStringLiteral("data/") + QString::fromLatin1(name)),
                        DataDir() + QString::fromLatin1(name));
        QFile::copy(SourcePath(QStringLiteral("data/$.$$$")), BaseDir() + QStringLiteral("$.$$$"));
    }
    ~TestUser() {
        qunsetenv("ORAVIX_SETTINGS_DIR");
        qunsetenv("ORAVIX_DOCUMENTS_DIR");
    }
    QString Path(const QString& name) const { return QDir(root.path()).filePath(name); }
    QString Documents() const { return Path(QStringLiteral("docs")); }
    QString DataDir() const { return Documents() + QStringLiteral("/Velmora/Oravix/"); }
    QString TempDir() const { return DataDir() + QStringLiteral("Temp/"); }
    QString DesignDir() const { return Documents() + QStringLiteral("/Velmora/AppData/Design/"); }
    QString BaseDir() const {
        QDir().mkpath(Path(QStringLiteral("install")));
        return Path(QStringLiteral("install")) + QLatin1Char('/');
    }

    setup::MainSettings Settings() const {
        setup::MainSettings s;
        s.BaseDir = BaseDir();
        s.PersonalDir = Documents() + QLatin1Char('/');
        s.MakerDir = Path(QStringLiteral("")) + QLatin1Char('/');
        s.CDDir = DataDir();
        s.CDTempDir = TempDir();
        s.CDHelpDir = DataDir() + QStringLiteral("Help/");
        s.CDImageDir = DataDir() + QStringLiteral("Image/");
        s.CDTemplateDir = DataDir() + QStringLiteral("Template/");
        s.DesignDir = DesignDir();
        s.ClipArtDirGubun = 2;
        s.LabelOutline_Width = 0.1L;
        s.MaxUndoLevel = 100;
        return s;
    }

    QTemporaryDir root;
};

// The main window on a test user, shown offscreen, with answered dialogs and boxes.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(user.root.isValid());
        settings = user.Settings();
        platform::setMessageBoxes(&boxes);
        platform::setLauncher(&launcher);
        window = std::make_unique<app::TfrmMain>(settings, files);
        window->resize(1000, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), testsupport::kPatienceMs));
    }
    void TearDown() override {
        window.reset();
        platform::setMessageBoxes(nullptr);
        platform::setLauncher(nullptr);
    }

    TVLDesigner& designer() { return window->Designer(); }

    // Chooses a sheet code of the shown paper type and applies it.
    void ApplySheet(const QString& code = QStringLiteral("7392"));
    // A rectangle on the surface, as drawn.
    TVLGraphic* AddRect(long double left, long double top, long double width, long double height);
    // Saves the design under path through Save As (the dialog answers path).
    bool SaveAs(const QString& path) {
        files.Answers.push_back(path);
        return window->FileSaveAs();
    }

    TestUser user;
    setup::MainSettings settings;
    app::TScriptedFileChooser files;
    platform::RecordingMessageBoxes boxes;
    platform::RecordingLauncher launcher;
    std::unique_ptr<app::TfrmMain> window;
};

inline void MainWindowTest::ApplySheet(const QString& code) {
    const QList<QListWidgetItem*> items = window->SheetCodes()->findItems(code, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << code.toStdString();
    window->SheetCodes()->setCurrentItem(items.front());
    window->ApplyChosenSheet();
}

inline TVLGraphic* MainWindowTest::AddRect(long double left, long double top, long double width,
                                           long double height) {
    TVLGraphic* o = designer().AdoptObject(designer().CreateObject(otRect));
    o->SetObjectBounds(designer().Sheet().Left() + left, designer().Sheet().Top() + top, width, height);
    o->SetVisible(true);
    designer().SetModified(true);
    return o;
}

} // namespace apptest
