/*
 * Checks how setup registers the program's file type with the desktop. It covers how a program
 * path is quoted for the entry's Exec line, which entry, type and icon files land under
 * XDG_DATA_HOME, and when the two database tools found on PATH are started through the recording
 * launcher. The fixture points XDG_DATA_HOME and PATH into one temporary folder and installs the
 * recording launcher for its lifetime. Every test so starts from an empty user data folder, and
 * sees only the tools it makes itself.
 */
#include "platform/launcher.h"
#include "setup/fileassoc.h"
#include "testsupport/scopedenv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ScopedEnv;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison
// instead of stopping the test.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What a desktop reads back from an Exec value: the string escapes first, then the quoting of the
// first argument.
QString firstExecArgument(const QString& value) {
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next;
        } else {
            unescaped += value[i];
        }
    }
    QString argument;
    qsizetype i = 0;
    // Second pass: inside quotes a backslash makes the next character literal and the first
    // unescaped quote ends the argument, so the trace above ends as /opt/$HOME/x. An unquoted
    // argument runs up to the first space.
    if (unescaped.startsWith(u'"')) {
        for (i = 1; i < unescaped.size() && unescaped[i] != u'"'; ++i) {
            if (unescaped[i] == u'\\' && i + 1 < unescaped.size()) ++i;
            argument += unescaped[i];
        }
    } else {
        for (; i < unescaped.size() && unescaped[i] != u' '; ++i) argument += unescaped[i];
    }
    // Doubled percent signs are halved last, after unquoting: "/opt/100%%/x" reads back as
    // /opt/100%/x. The " %f" after the argument is never read.
    argument.replace(QLatin1String("%%"), QLatin1String("%"));
    return argument;
}

// Writes a shell script that exits 0, readable, writable and executable by the owner only, so a
// tool found on PATH runs and succeeds. ASSERT_TRUE in this void helper returns from the helper,
// not from the test.
void makeExecutable(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(FileAssociation, ExecArgumentIsQuotedAsDesktopEntriesRequire) {
    // Each case pins the exact Exec text and also reads it back with a " %f" field code appended,
    // so the quoting must survive both passes. A backslash in the path is doubled by the quoting
    // and doubled again by the string escaping, which is why the "/opt/a\\b" case shows four.
    const struct {
        QString path;
        QString exec; // as written into the file
    } cases[] = {
        {"/opt/oravix/oravix", "\"/opt/oravix/oravix\""},
        {"/home/u/my apps/oravix", "\"/home/u/my apps/oravix\""},
        {"/opt/$HOME/oravix", "\"/opt/\\\\$HOME/oravix\""},
        {"/opt/a\"b/oravix", "\"/opt/a\\\\\"b/oravix\""},
        {"/opt/a`b/oravix", "\"/opt/a\\\\`b/oravix\""},
        {"/opt/a\\b/oravix", "\"/opt/a\\\\\\\\b/oravix\""},
        {"/opt/100%/oravix", "\"/opt/100%%/oravix\""},
        {"/opt/오라빅스/oravix", "\"/opt/오라빅스/oravix\""},
    };
    for (const auto& c : cases) {
        const auto exec = setup::QuotedExecArgument(c.path);
        ASSERT_TRUE(exec.has_value()) << c.path.toStdString();
        EXPECT_EQ(*exec, c.exec) << c.path.toStdString();
        EXPECT_EQ(firstExecArgument(*exec + " %f"), c.path) << c.path.toStdString();
    }
    // An empty path, or one holding a newline or tab, gets no Exec argument at all; a carriage
    // return makes DesktopEntryText refuse the whole entry.
    EXPECT_FALSE(setup::QuotedExecArgument("").has_value());
    EXPECT_FALSE(setup::QuotedExecArgument("/opt/a\nb").has_value());
    EXPECT_FALSE(setup::QuotedExecArgument("/opt/a\tb").has_value());
    EXPECT_FALSE(setup::DesktopEntryText("/opt/a\rb").has_value());
}

class FileAssociationFiles : public ::testing::Test {
protected:
    // root_ is declared before data_ and path_, so it is built first and its paths are valid in
    // their initializers; reordering the members would break that. PATH names only root/bin, so a
    // database tool is found only where a test makes one.
    FileAssociationFiles()
        : data_("XDG_DATA_HOME", QFile::encodeName(root_.filePath("share"))),
          path_("PATH", QFile::encodeName(root_.filePath("bin"))) {
        // The bin folder must exist before makeExecutable can write into it.
        QDir().mkpath(root_.filePath("bin"));
        platform::setLauncher(&launcher_);
    }
    // The destructor body runs before the members are destroyed, so the launcher is unset while
    // launcher_ still exists.
    ~FileAssociationFiles() override { platform::setLauncher(nullptr); }

    QString entryPath() const { return root_.filePath("share/applications/velmora-oravix.desktop"); }
    QString mimePath() const { return root_.filePath("share/mime/packages/velmora-oravix.xml"); }

    QTemporaryDir root_;
    ScopedEnv data_;
    ScopedEnv path_;
    // started records each program start, in order, with its program and arguments; nothing is
    // actually run.
    platform::RecordingLauncher launcher_;
};

TEST_F(FileAssociationFiles, WritesTheEntryAndTheTypeWithoutTools) {
    const QString program = "/opt/velmora apps/oravix";
    // The path holds a space: TryExec carries it as it is, while Exec quotes it and adds the %f
    // field code.
    EXPECT_TRUE(setup::WriteFileAssociation(program));
    EXPECT_EQ(readText(entryPath()), "[Desktop Entry]\n"
                                     "Type=Application\n"
                                     "Version=1.5\n"
                                     "Name=Velmora Ora Vix\n"
                                     "Name[ko]=벨모라 오라빅스\n"
                                     "Comment=Velmora Design File\n"
                                     "TryExec=/opt/velmora apps/oravix\n"
                                     "Exec=\"/opt/velmora apps/oravix\" %f\n"
                                     "Icon=velmora-oravix\n"
                                     "MimeType=application/x-velmora-oravix;\n"
                                     "Terminal=false\n"
                                     "Categories=Graphics;\n");
    EXPECT_EQ(readText(mimePath()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-velmora-oravix\">\n"
              "    <comment>Velmora Ora Vix</comment>\n"
              "    <glob pattern=\"*.dgo\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // The icon the entry names, in the user's theme, as a picture a desktop can draw at any size.
    const QImage icon(root_.filePath("share/icons/hicolor/scalable/apps/velmora-oravix.svg"));
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    // Neither database tool is installed: nothing is started, and that is no failure.
    EXPECT_TRUE(launcher_.started.empty());
}

TEST_F(FileAssociationFiles, UpdatesTheDatabasesOnlyWhenSomethingChanged) {
    // Both tools are found through the fixture's PATH. The mime database is updated first, then
    // the desktop database, each given its own folder under the data home.
    makeExecutable(root_.filePath("bin/update-mime-database"));
    makeExecutable(root_.filePath("bin/update-desktop-database"));
    EXPECT_TRUE(setup::WriteFileAssociation("/opt/oravix/oravix"));
    ASSERT_EQ(launcher_.started.size(), 2u);
    EXPECT_EQ(launcher_.started[0].program, root_.filePath("bin/update-mime-database"));
    EXPECT_EQ(launcher_.started[0].arguments, QStringList{root_.filePath("share/mime")});
    EXPECT_EQ(launcher_.started[1].program, root_.filePath("bin/update-desktop-database"));
    EXPECT_EQ(launcher_.started[1].arguments, QStringList{root_.filePath("share/applications")});

    // Every start writes the association; unchanged files are left alone.
    const QDateTime written = QFileInfo(entryPath()).lastModified();
    // The same program path gives the same texts, so no file is rewritten and no tool is started;
    // an unchanged modification time proves the entry was left alone.
    EXPECT_TRUE(setup::WriteFileAssociation("/opt/oravix/oravix"));
    EXPECT_EQ(launcher_.started.size(), 2u);
    EXPECT_EQ(QFileInfo(entryPath()).lastModified(), written);

    // A moved program rewrites the entry only.
    EXPECT_TRUE(setup::WriteFileAssociation("/usr/local/oravix/oravix"));
    // Only the entry depends on the program path, so the type file stays as it was and just the
    // desktop database tool is started, the third start in all.
    ASSERT_EQ(launcher_.started.size(), 3u);
    EXPECT_EQ(launcher_.started[2].program, root_.filePath("bin/update-desktop-database"));
    EXPECT_TRUE(readText(entryPath()).contains("Exec=\"/usr/local/oravix/oravix\" %f\n"));
}

TEST_F(FileAssociationFiles, FailuresChangeNothingAndSayNothing) {
    // A plain file stands where a folder is needed, so every write below blocker/share fails. The
    // inner ScopedEnv overrides the fixture's data home for this test only.
    QFile blocker(root_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScopedEnv blocked("XDG_DATA_HOME", QFile::encodeName(root_.filePath("blocker/share")));
    EXPECT_FALSE(setup::WriteFileAssociation("/opt/oravix/oravix"));
    // A path with a newline is refused as well, and neither failure starts a tool.
    EXPECT_FALSE(setup::WriteFileAssociation("/opt/a\nb/oravix"));
    EXPECT_TRUE(launcher_.started.empty());
}

TEST(FileAssociation, DataHomeFollowsTheXdgRules) {
    {
        // Trailing slashes are dropped: "/srv/data//" gives "/srv/data".
        ScopedEnv set("XDG_DATA_HOME", "/srv/data//");
        EXPECT_EQ(setup::XdgDataHome(), "/srv/data");
    }
    // A relative or empty XDG_DATA_HOME is ignored in favour of the cleaned HOME followed by
    // /.local/share.
    const QString fallback = QDir::cleanPath(qEnvironmentVariable("HOME")) + "/.local/share";
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/share");
        EXPECT_EQ(setup::XdgDataHome(), fallback);
    }
    {
        ScopedEnv empty("XDG_DATA_HOME", "");
        EXPECT_EQ(setup::XdgDataHome(), fallback);
    }
}

} // namespace
