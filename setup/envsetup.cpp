/*
 * EnvironmentSetup::SetupEnvironment drives the set-up through a SetupProgress. When the caller
 * passes none, that is a TfrmEnvSet it creates and owns for the call. It copies the missing data
 * files, then the four shipped folders, then moves old designs with MoveOldDesigns, raising the
 * percentage at fixed marks. Problems are gathered in a list and shown only after the progress
 * window has closed, which a guard object ensures even when a step throws. The window runs no
 * event loop, so each change rebuilds its rich-text label and repaints at once.
 */
#include "setup/envsetup.h"

#include "common/common.h"
#include "common/msgtext.h"
#include "common/uitext.h"
#include "platform/folders.h"
#include "platform/readfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <memory>

using common::UiText;

namespace {

const char* const kInformText = "실행을 위한 Directory, File 구조 설정 중...\n\n"
                                "시스템에 따라 수초 ~ 수분이 소요될 수 있습니다.\n\n"
                                "잠시만 기다려 주십시오.";

bool ensureFolder(const QString& path) {
    // An existing folder gives true without touching the disk; a missing empty path gives false
    // instead of reaching mkpath.
    return platform::folderExists(path) || (!path.isEmpty() && QDir().mkpath(path));
}

QString inFolder(const QString& folder, const QString& name) {
    return platform::joinPath({folder, name});
}

// Two links match only when they point at the same target; a link and a plain file never match.
bool sameContent(const QFileInfo& a, const QFileInfo& b) {
    if (a.isSymLink() || b.isSymLink())
        return a.isSymLink() && b.isSymLink() && a.symLinkTarget() == b.symLinkTarget();
    if (!a.isFile() || !b.isFile() || a.size() != b.size()) return false;
    QFile fa, fb;
    if (!platform::openRegularFile(fa, a.filePath()).Opened() ||
        !platform::openRegularFile(fb, b.filePath()).Opened())
        return false;
    // Equal sizes let the loop test only one file's end. A 150000-byte pair is compared in three
    // reads: 65536, 65536 and 18928 bytes.
    constexpr qint64 chunk = 1 << 16;
    while (!fa.atEnd()) {
        if (fa.read(chunk) != fb.read(chunk)) return false;
    }
    return true;
}

bool existsOrIsLink(const QFileInfo& info) {
    // QFileInfo::exists follows links, so a link whose target is gone reports false; isSymLink
    // still counts it as taken.
    return info.exists() || info.isSymLink();
}

} // namespace

// ---- progress window ----

TfrmEnvSet::TfrmEnvSet(QWidget* parent)
    : QProgressDialog(parent,
                      Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      label_(new QLabel) {
    setWindowTitle(UiText("실행을 위한 환경설정 중"));
    // setValue would run the event loop for a modal dialog; this one must not let anything run.
    setWindowModality(Qt::NonModal);
    // With no cancel button and no close button in the window flags, the user cannot stop the
    // set-up.
    setCancelButton(nullptr);
    // Reaching the maximum neither hides nor resets the dialog. The window stays up at 100 % until
    // finish() closes it.
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    setRange(0, 100);

    label_->setAlignment(Qt::AlignCenter);
    // Rich text is needed because showTexts builds HTML for bold and red text.
    label_->setTextFormat(Qt::RichText);
    setLabel(label_);

    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    bar->setStyleSheet(UiText("QProgressBar { border: 1px solid #9a9a9a; background: white; height: 14px; }"
                              "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                              " stop:0 #D2EDCB, stop:1 #3C7D2B); }"));
    setBar(bar);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setMinimumWidth(420);
    // Only start() shows the window: the dialog's own show-after-a-delay timer is stopped.
    reset();
    // The label is filled before the first show, so the window is sized to its real text.
    showTexts();
}

void TfrmEnvSet::showTexts() {
    // Escaping comes before the newline replacement, so the inserted <br> tags survive while a '<'
    // in a stage text prints literally.
    QString inform = UiText(kInformText).toHtmlEscaped();
    inform.replace(u'\n', UiText("<br>"));
    label_->setText(UiText("<b>%1</b><br><br>%2<br><br><b><font color=\"#ff0000\">%3%</font></b>")
                        .arg(inform, stage_.toHtmlEscaped(), QString::number(value() < 0 ? 0 : value())));
}

void TfrmEnvSet::start() {
    // forceShow shows the window at once, whatever the minimum duration. The move puts its centre
    // on the centre of the primary screen's usable area; with no primary screen it stays where it
    // is.
    setValue(0);
    showTexts();
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    forceShow();
    // repaint draws synchronously; update would wait for an event loop that never runs during the
    // set-up.
    repaint();
}

void TfrmEnvSet::setStage(const QString& text) {
    stage_ = text;
    showTexts();
    repaint();
}

void TfrmEnvSet::setPercent(int percent) {
    setValue(percent);
    showTexts();
    repaint();
}

void TfrmEnvSet::finish() {
    close();
}

// ---- files and old designs ----

namespace setup {

// SetupEnvironment indexes its five progress marks by position in this list, so the list and that
// array must keep the same length.
QStringList RequiredDataFiles() {
    return {common::kUpdaterFileName, UiText("Oravix_Ver.ini"), UiText("Oravix_Env.ini"),
            UiText("CDCode.ini"), UiText("InfoORX_Kor.ini")};
}

bool MoveOldDesigns(const QString& oldDir, const QString& newDir) {
    if (!ensureFolder(newDir)) return false;
    // A missing old folder is nothing to move, and counts as success once newDir exists.
    if (!platform::folderExists(oldDir)) return true;
    const QDir source(oldDir);
    bool ok = true;
    QDirIterator it(oldDir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // Every entry is still tried after a failure: the assignment calls the operation first and
    // only then combines it with ok.
    while (it.hasNext()) {
        const QFileInfo from(it.next());
        const QString to = inFolder(newDir, source.relativeFilePath(from.filePath()));
        // Real folders are recreated rather than copied, so their contents arrive entry by entry.
        // A link to a folder is copied as an entry.
        if (from.isDir() && !from.isSymLink()) {
            ok = ensureFolder(to) && ok;
            continue;
        }
        const QFileInfo target(to);
        // A target with the same content is skipped and still counts as arrived, so a second run
        // after a partial move can finish.
        if (existsOrIsLink(target) && sameContent(from, target)) continue;
        // A name already taken gets a new one rather than replacing the newer design.
        ok = ShellCopyFiles(from.filePath(), to, true) && ok;
    }
    // The old folder goes only when every entry arrived; otherwise it stays for the message and
    // for a later run.
    if (ok) ShellDeleteFiles(oldDir, false);
    return ok;
}

// ---- set-up ----

EnvironmentSetup::EnvironmentSetup(const common::DataFolders& folders)
    : DocumentsDir(folders.PersonalDir), DataDir(folders.CDDir), HelpDir(folders.CDHelpDir),
      TempFolder(folders.CDTempDir), ImageDir(folders.CDImageDir), TemplateDir(folders.CDTemplateDir),
      AppDesignDir(folders.AppDesignDir), OldDesignDir(folders.OldDesignDir), InstallDir(folders.InstallDir) {
    // Only these two folders are created here; the others are left missing so that SetupNeeded
    // reports them.
    if (!DataDir.isEmpty()) ensureFolder(DataDir);
    if (!AppDesignDir.isEmpty()) ensureFolder(AppDesignDir);
    // These keep a trailing separator; SetupEnvironment strips it before handing them to
    // ShellCopyFiles.
    InstallHelpDir = inFolder(InstallDir, UiText("Help/"));
    InstallTempDir = inFolder(InstallDir, UiText("Temp/"));
    InstallImageDir = inFolder(InstallDir, UiText("Image/"));
    InstallTemplateDir = inFolder(InstallDir, UiText("Template/"));
}

EnvironmentSetup::EnvironmentSetup() : EnvironmentSetup(common::ResolveDataFolders()) {}

bool EnvironmentSetup::SetupNeeded() const {
    for (const QString& name : RequiredDataFiles())
        if (!platform::fileExists(inFolder(DataDir, name))) return true;
    for (const QString* folder : {&HelpDir, &TempFolder, &ImageDir, &TemplateDir, &AppDesignDir})
        if (!platform::folderExists(*folder)) return true;
    return false;
}

bool EnvironmentSetup::FullSetupNeeded() const {
    // Beyond SetupNeeded, a missing marker picture means the shipped folders must be copied again,
    // and a remaining old design folder must still be moved.
    return SetupNeeded() || !platform::fileExists(inFolder(ImageDir, kSetupMarkerFile)) ||
           platform::folderExists(OldDesignDir);
}

bool EnvironmentSetup::SetupEnvironment(SetupProgress* progress) {
    if (!FullSetupNeeded()) return false;
    // This is read before anything is copied. When the marker is absent, all four folders are
    // recopied even where they already exist.
    const bool markerMissing = !platform::fileExists(inFolder(ImageDir, kSetupMarkerFile));
    if (!ensureFolder(DataDir)) {
        ShowInfo(
            nullptr,
            UiText(
                "Oravix의 데이터 폴더를 만들 수 없습니다.\n%1\n\n문서 폴더에 쓸 수 있는지 확인해 주십시오.")
                .arg(DataDir));
        return false;
    }

    // The window is destroyed on return, after the guard below has closed it.
    std::unique_ptr<TfrmEnvSet> window;
    if (!progress) {
        window = std::make_unique<TfrmEnvSet>();
        progress = window.get();
    }
    QStringList problems;
    {
        // The window reaches 100 % and closes also when a step raises.
        struct Finish {
            SetupProgress* progress;
            ~Finish() {
                progress->setPercent(100);
                progress->finish();
            }
        } finish{progress};
        progress->start();
        progress->setPercent(0);

        progress->setStage(UiText("Oravix 실행에 필요한 파일 구성 중..."));
        const QStringList files = RequiredDataFiles();
        // Each file moves the bar to its own mark: after the fifth file it reads 25 %.
        const int filePercents[] = {6, 12, 15, 20, 25};
        QStringList notCopied;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString target = inFolder(DataDir, files[i]);
            const QString source = inFolder(InstallDir, files[i]);
            // A full disk must not leave the data folder without the updater or a list unnoticed.
            if (!platform::fileExists(target) && platform::fileExists(source) &&
                !ShellCopyFiles(source, target, false))
                notCopied << target;
            progress->setPercent(filePercents[i]);
        }
        if (!notCopied.isEmpty())
            problems << UiText("다음 파일을 데이터 폴더에 복사하지 못했습니다. 디스크에 빈 공간이 있는지 "
                               "확인하십시오.\n%1")
                            .arg(notCopied.join(u'\n'));

        progress->setStage(UiText("Oravix 실행에 필요한 디렉토리 구성 중..."));
        // The members are bound by reference; each pair reaches its percent whether or not
        // anything was copied.
        const struct {
            const QString& from;
            const QString& to;
            int percent;
        } folders[] = {{InstallHelpDir, HelpDir, 40},
                       {InstallTempDir, TempFolder, 50},
                       {InstallImageDir, ImageDir, 60},
                       {InstallTemplateDir, TemplateDir, 70}};
        for (const auto& folder : folders) {
            if (markerMissing || !platform::folderExists(folder.to)) {
                ShellCopyFiles(platform::withoutTrailingSeparator(folder.from),
                               platform::withoutTrailingSeparator(folder.to), false);
                // An install folder without it still leaves the folder the program needs.
                ensureFolder(folder.to);
            }
            progress->setPercent(folder.percent);
        }

        progress->setStage(UiText("Oravix 실행 시 사용되는 디렉토리 구성 중..."));
        progress->setPercent(80);
        // With no old folder but a missing design folder, MoveOldDesigns only creates the new
        // folder.
        if (platform::folderExists(OldDesignDir) || !platform::folderExists(AppDesignDir)) {
            if (!MoveOldDesigns(OldDesignDir, AppDesignDir))
                problems << UiText("이전 디자인 폴더의 파일을 모두 옮기지 못했습니다.\n%1 → %2\n\n"
                                   "이전 폴더는 지우지 않고 그대로 두었습니다.")
                                .arg(OldDesignDir, AppDesignDir);
        }
        progress->setPercent(90);
    }

    // This check runs after the copies, so it reports only folders that every step failed to
    // create.
    QStringList missing;
    for (const QString* folder : {&HelpDir, &TempFolder, &ImageDir, &TemplateDir, &AppDesignDir})
        if (!platform::folderExists(*folder)) missing << *folder;
    if (!missing.isEmpty()) problems << UiText("다음 폴더를 만들 수 없습니다.\n%1").arg(missing.join(u'\n'));
    for (const QString& problem : problems) ShowInfo(nullptr, problem);
    // True means the set-up ran, even when problems were reported.
    return true;
}

} // namespace setup
