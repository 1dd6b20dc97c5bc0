#pragma once
// Filling the per-user data folder from the install folder: the files the program needs are copied
// where they are missing, the Help, Temp, Image and Template folders are copied in, and the designs of
// an older release are moved into the current design folder, under a progress window that cannot be
// cancelled.
#include "common/datafolders.h"

#include <QLatin1String>
#include <QProgressDialog>
#include <QString>
#include <QStringList>

class QLabel;

namespace setup {

// What the set-up shows while it runs; the window below, or a recording double in tests.
class SetupProgress {
public:
    virtual ~SetupProgress() = default;
    virtual void start() = 0; // shown, at 0 %
    virtual void setStage(const QString& text) = 0;
    virtual void setPercent(int percent) = 0;
    virtual void finish() = 0; // closed
};

} // namespace setup

// The set-up progress window: no cancel or close button, always on top, centred on the screen. The
// set-up runs no event loop, so every change repaints the window at once.
class TfrmEnvSet : public QProgressDialog, public setup::SetupProgress {
public:
    explicit TfrmEnvSet(QWidget* parent = nullptr);

    void start() override;
    void setStage(const QString& text) override;
    void setPercent(int percent) override;
    void finish() override;

    QString stage() const { return stage_; }
    QLabel* textLabel() const { return label_; }

private:
    void showTexts();

    QLabel* label_;
    QString stage_;
};

namespace setup {

// The picture the set-up looks for in the Image folder to tell whether the shipped folders arrived:
// the picture of label sheet 7398.
inline constexpr QLatin1String kSetupMarkerFile("7398.png");

// The files the data folder must hold, in the order the set-up copies them.
QStringList RequiredDataFiles();

// Moves everything below oldDir into newDir (sub-folders kept). A file whose name is taken in newDir
// by a file of other content arrives under a new name ("name - 복사본.ext"), so no design is
// overwritten; an identical one is not copied again. oldDir is deleted only when every file and folder
// arrived. False when anything could not be copied (oldDir is then left as it is).
bool MoveOldDesigns(const QString& oldDir, const QString& newDir);

// The set-up part of the options form: its folders, the test whether set-up is needed, and the set-up.
class EnvironmentSetup {
public:
    // The folders as the form works them out when it is created; DataDir and AppDesignDir are created
    // when missing.
    explicit EnvironmentSetup(const common::DataFolders& folders);
    EnvironmentSetup(); // for this user and this program

    QString DocumentsDir;
    QString DataDir;
    QString HelpDir;
    QString TempFolder;
    QString ImageDir;
    QString TemplateDir;
    QString AppDesignDir;
    QString OldDesignDir;
    QString InstallDir;
    QString InstallHelpDir;
    QString InstallTempDir;
    QString InstallImageDir;
    QString InstallTemplateDir;

    // The test the start-up update check runs: a file of RequiredDataFiles is missing from DataDir, or
    // one of HelpDir, TempFolder, ImageDir, TemplateDir and AppDesignDir does not exist.
    bool SetupNeeded() const;
    // The test SetupEnvironment repeats: the files, the four folders, the marker picture, an existing
    // OldDesignDir or a missing AppDesignDir.
    bool FullSetupNeeded() const;

    // Runs the set-up when FullSetupNeeded; false (and nothing shown) when nothing was missing. A data
    // folder that cannot be created is reported in a message and gives false; folders still missing
    // afterwards and old designs that could not be moved are reported after the window closed.
    // Without a progress the set-up shows its own window.
    bool SetupEnvironment(SetupProgress* progress = nullptr);
};

} // namespace setup
