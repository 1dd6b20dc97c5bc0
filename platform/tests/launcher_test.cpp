/*
 * Tests the process-wide launcher. A RecordingLauncher installed with setLauncher records program
 * starts and document opens, and answers with its result field. setLauncher(nullptr) brings back a
 * DesktopLauncher. The DesktopLauncher tests route Qt's desktop URL handlers for every scheme they
 * touch to a UrlCatcher, so accepted addresses are collected instead of opened and refused ones
 * can be shown never to reach a handler. The start test runs a real touch with a name full of
 * shell characters.
 */
#include "platform/launcher.h"
#include "testsupport/waiting.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Stands in for the desktop's handlers, so no browser or viewer is started.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL delivered through a registered scheme, in arrival order; the tests read it only
    // after all calls are made.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by name, so it must stay spelled as the "open" string
    // ScopedUrlHandlers registers.
    void open(const QUrl& url) { urls << url; }
};

// Registers the catcher for each listed scheme for this object's lifetime and unregisters them on
// destruction, so no handler outlives the catcher on the stack.
class ScopedUrlHandlers {
public:
    explicit ScopedUrlHandlers(UrlCatcher& catcher) {
        for (const char* scheme : schemes) QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    }
    ~ScopedUrlHandlers() {
        for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
    }

private:
    // Covers the schemes the tests expect refused as well as accepted; a refused one that got
    // through would be caught and recorded, failing the count check rather than starting a real
    // handler.
    static constexpr const char* schemes[] = {"http", "https",      "mailto",  "file",
                                              "smb",  "javascript", "x-oravix"};
};

TEST(RecordingLauncher, RecordsAndAnswers) {
    RecordingLauncher recording;
    setLauncher(&recording);
    // The recording only answers with its result field, true at this point, and records the call.
    EXPECT_TRUE(launcher().startProgram("/opt/oravix/OravixUpdate", {" /Rewexlun^"}, "/opt/oravix"));
    recording.result = false;
    EXPECT_FALSE(launcher().openDocument("/data/Help/Oravix_Help.chm"));
    // With the recording cleared, launcher() must fall back to the desktop launcher rather than
    // keep pointing at the local object.
    setLauncher(nullptr);
    EXPECT_NE(dynamic_cast<DesktopLauncher*>(&launcher()), nullptr);

    ASSERT_EQ(recording.started.size(), 1u);
    EXPECT_EQ(recording.started[0].program, QString("/opt/oravix/OravixUpdate"));
    EXPECT_EQ(recording.started[0].arguments, QStringList{" /Rewexlun^"});
    EXPECT_EQ(recording.started[0].workingFolder, QString("/opt/oravix"));
    EXPECT_EQ(recording.opened, QStringList{"/data/Help/Oravix_Help.chm"});
}

TEST(DesktopLauncher, OpensOnlyFilesAndWebAddresses) {
    UrlCatcher catcher;
    ScopedUrlHandlers handlers(catcher);
    DesktopLauncher desktop;
    EXPECT_TRUE(desktop.openDocument("https://example.invalid/a?b=c"));
    EXPECT_TRUE(desktop.openDocument("mailto:someone@example.invalid"));
    EXPECT_TRUE(desktop.openDocument("/tmp/some file #1.pdf"));
    EXPECT_TRUE(desktop.openDocument("relative/name.txt"));
    // The empty string is refused like the unlisted schemes.
    for (const char* refused : {"smb://host/share", "javascript:alert(1)", "x-oravix:run", ""})
        EXPECT_FALSE(desktop.openDocument(refused)) << refused;

    ASSERT_EQ(catcher.urls.size(), 4);
    EXPECT_EQ(catcher.urls[0], QUrl("https://example.invalid/a?b=c"));
    EXPECT_EQ(catcher.urls[1].scheme(), QString("mailto"));
    EXPECT_EQ(catcher.urls[2], QUrl::fromLocalFile("/tmp/some file #1.pdf")); // '#' stays part of the name
    // A relative name is made absolute against the current folder before becoming a file URL.
    EXPECT_EQ(catcher.urls[3], QUrl::fromLocalFile(QDir::current().absoluteFilePath("relative/name.txt")));
}

// The arguments reach the program as they are: nothing a shell would act on is acted on.
TEST(DesktopLauncher, StartsAProgramWithoutAShell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A name a shell would split at ';' and expand at '$' and backquotes; success means exactly
    // one file of this very name.
    const QString target = dir.filePath("made by touch; rm -rf $HOME `x`");
    DesktopLauncher desktop;
    ASSERT_TRUE(desktop.startProgram("/usr/bin/touch", {target}, dir.path()));
    // The program runs on its own, so the test waits for the file instead of checking at once.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return QFile::exists(target); }));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});

    // A program that does not exist makes startProgram answer false.
    EXPECT_FALSE(desktop.startProgram(dir.filePath("no such program"), {}, dir.path()));
    EXPECT_FALSE(desktop.startProgram("", {}, {}));
}

} // namespace

#include "launcher_test.moc"
