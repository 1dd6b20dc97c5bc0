#pragma once
// A user with a documents folder, a settings store and a data folder in a temporary place, and the
// update server as a fixture on 127.0.0.1 serving a version list and package archives.
#include "common/datafolders.h"
#include "common/updatequeue.h"
#include "platform/cp949.h"
#include "platform/inifile.h"
#include "setup/envsetup.h"
#include "setup/updatecheck.h"
#include "testsupport/downloadserver.h"
#include "testsupport/scopedenv.h"
#include "testsupport/testfiles.h"
#include "zipfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

// Texts shown as text when an expectation fails.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// What the progress window of a run was told, kept after the window is gone.
struct ProgressLog {
    QStringList titles, lines, counts;
    int shown = 0;
    std::function<void()> onShow;
    std::function<void(int done, int total)> onCount;
};

class RecordingProgress : public setup::UpdateProgress {
public:
    explicit RecordingProgress(std::shared_ptr<ProgressLog> log) : log_(std::move(log)) {}
    void setTitle(const QString& text) override { log_->titles << text; }
    void addLine(const QString& text) override { log_->lines << text; }
    void setCount(int done, int total) override {
        log_->counts << QStringLiteral("%1/%2").arg(done).arg(total);
        if (log_->onCount) log_->onCount(done, total);
    }
    void ShowProgress(bool visible) override {
        if (visible && log_->onShow) log_->onShow();
        log_->shown += visible ? 1 : 0;
    }

private:
    std::shared_ptr<ProgressLog> log_;
};

class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        documents = std::make_unique<testsupport::ScopedEnv>("ORAVIX_DOCUMENTS_DIR",
                                                             QFile::encodeName(root.filePath("docs")));
        settings = std::make_unique<testsupport::ScopedEnv>("ORAVIX_SETTINGS_DIR",
                                                            QFile::encodeName(root.filePath("settings")));
        QDir().mkpath(root.filePath("docs"));
        QDir().mkpath(root.filePath("served"));
        server = std::make_unique<testsupport::DownloadServer>(root.filePath("served"));
        ASSERT_TRUE(server->running());
    }

    // The folders the designer works out for this user, installed from installDir.
    common::DataFolders folders(const QString& installDir) const {
        return common::ResolveDataFolders(root.filePath("docs"), installDir, installDir);
    }

    // A data folder that needs no set-up.
    void fillDataFolder(const setup::EnvironmentSetup& setup) const {
        for (const QString& name : setup::RequiredDataFiles())
            ASSERT_TRUE(testsupport::WriteTestFile(QDir(setup.DataDir).filePath(name)));
        for (const QString& folder : {setup.HelpDir, setup.TempFolder, setup.ImageDir, setup.TemplateDir})
            QDir().mkpath(folder);
    }

    // "PG/Oravix_Ver.zip" holding the server's version list.
    void serveList(const QString& text) const {
        ASSERT_TRUE(writeZip(servedPath("PG/Oravix_Ver.zip"), {{"Oravix_Ver.ini", platform::toCp949(text)}}));
    }
    // "PG/<name before its first dot>.zip" holding the file with the given content.
    void serveEntry(const QString& name, const QByteArray& content, unsigned mode = 0100644) const {
        const QString base = name.section(u'.', 0, 0);
        ASSERT_TRUE(writeZip(servedPath("PG/" + base + ".zip"), {{name.toUtf8(), content, mode}}));
    }
    QString servedPath(const QString& path) const {
        QDir().mkpath(QFileInfo(root.filePath("served/" + path)).path());
        return root.filePath("served/" + path);
    }

    // "n=NAME" for the named entries 1 .. PG_CNT of the work list, then "CNT=PG_CNT".
    static QStringList queueOf(const QString& dataDir) {
        const platform::IniFile ini(
            QDir(dataDir).filePath(QString::fromLatin1(common::kUpdateQueueFileName)));
        QStringList listed;
        for (const common::TUpdateQueueEntry& entry : common::ReadUpdateQueue(ini).entries)
            if (!entry.Name.isEmpty()) listed << QStringLiteral("%1=%2").arg(entry.Number).arg(entry.Name);
        listed << QStringLiteral("CNT=") + ini.readString("UPDATE", "PG_CNT", "");
        return listed;
    }

    // The root of a server whose certificate verifies. These tables answer its downloads from the
    // loopback http server, and only when the update asked for verified https (the TLS fixture in
    // testsupport covers the real handshake end to end); every transport asked for is kept in
    // transports.
    static inline const QString kVerifiedRoot = QStringLiteral("https://verified.test/");
    void answerVerifiedHttps(setup::EnvironmentUpdate& update) { update.Fetch = verifiedHttpsAnswers(); }
    setup::TFetch verifiedHttpsAnswers() {
        return [this](const QString& url, const QString& path, const QString& caption, QString* error,
                      setup::Transport transport, const setup::DownloadBounds& bounds, qint64 maxBytes) {
            transports << (transport == setup::Transport::kVerifiedHttps ? "https " : "any ") + url;
            QString address = url;
            if (url.startsWith(kVerifiedRoot)) {
                if (transport != setup::Transport::kVerifiedHttps) {
                    if (error) *error = QStringLiteral("not asked as verified https");
                    return false;
                }
                address = server->url(url.mid(kVerifiedRoot.size()));
            }
            return setup::TServerRun::Downloader(address, path, caption, error,
                                                 setup::Transport::kHttpOrHttps, bounds, maxBytes);
        };
    }

    QStringList transports;
    QTemporaryDir root;
    std::unique_ptr<testsupport::ScopedEnv> documents, settings;
    std::unique_ptr<testsupport::DownloadServer> server;
};
