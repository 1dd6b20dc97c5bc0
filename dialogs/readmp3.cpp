/*
 * Runs the MP3 track-list dialog. FormShow resets the state and loads the remembered folder
 * setting. btnReadMP3Click takes a folder, either the remembered one or one from the browser, and
 * lists its MP3 files. ReadTracks then fills Tracks from each file's ID3v1 tag and length, while
 * it drives the progress bar and serves Cancel. BuildDisplay lays Tracks out in the read-only memo
 * by the three column boxes. On OK, OpenReadMp3 hands the memo lines, font and folder to the
 * object through ReadResultTo.
 */
#include "dialogs/readmp3.h"

#include "common/msgtext.h"
#include "dialogs/dialogframe.h"
#include "dialogs/folderlisting.h"
#include "dialogs/fontexchange.h"
#include "objects/dataobjects.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace dialogs {
namespace {

const char* const kStartText = "MP3 File의 정보를 읽습니다. 버튼을 눌러 주십시요. ";
const char* const kGettingText = "MP3 File로 부터 정보를 얻고 있습니다.";
// Files read between two looks at the window's events (its Cancel button).
constexpr int kFilesPerEventCheck = 16;

// Appends '/' unless it is already there, so that MP3Folder plus a file name forms a full path.
QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// With no wrapping, each fixed-pitch list line stays on one row, and the always-on scroll bars
// reach the parts that overflow.
QPlainTextEdit* MakeMemo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

} // namespace

TfrmReadMP3::TfrmReadMP3(QWidget* parent) : QDialog(parent) {
    PrepareDialog(*this, QString(), QSize(520, 440));
    DialogFont = MakeGdiFont(QStringLiteral("굴림체"), 12);

    btnReadMP3 = new QPushButton(QStringLiteral("MP3 File Read"), this);
    btnReadMP3->setGeometry(8, 8, 120, 28);
    lblMPInfo = new QLabel(this);
    lblMPInfo->setGeometry(136, 8, 376, 28);
    ggProcess = new QProgressBar(this);
    ggProcess->setGeometry(8, 42, 504, 14);
    ggProcess->setRange(0, 100);
    ggProcess->setTextVisible(false);
    chkTitle = new QCheckBox(QStringLiteral("Title"), this);
    chkArtist = new QCheckBox(QStringLiteral("Artist"), this);
    chkTime = new QCheckBox(QStringLiteral("Time"), this);
    int x = 8;
    for (QCheckBox* box : {chkTitle, chkArtist, chkTime}) {
        box->setChecked(true);
        box->setGeometry(x, 62, 80, 22);
        x += 84;
        // Each box passes itself to the click handler, and all three share the one handler.
        connect(box, &QCheckBox::clicked, this, [this, box] { chkTitleClick(box); });
    }
    memDsp = MakeMemo(this);
    memDsp->setGeometry(8, 88, 504, 270);
    // memDsp stays hidden; memMP3Dsp, created next at the same place, is the list the user sees
    // and the one ReadResultTo reads.
    memDsp->hide();
    memMP3Dsp = MakeMemo(this);
    memMP3Dsp->setGeometry(8, 88, 504, 270);
    memMP3Dsp->setReadOnly(true);
    memMP3Dsp->setFont(ChooserFont(DialogFont));

    pnMP3Path = new QWidget(this);
    pnMP3Path->setGeometry(8, 364, 504, 28);
    chkMP3PSave = new QCheckBox(QStringLiteral("MP3 경로저장"), pnMP3Path);
    chkMP3PSave->setGeometry(0, 3, 110, 22);
    odMP3 = new QLineEdit(pnMP3Path);
    odMP3->setReadOnly(true);
    odMP3->setGeometry(114, 3, 390, 22);

    btnFont = new QPushButton(QStringLiteral("글꼴.."), this);
    btnFont->setGeometry(8, 402, 90, 28);
    btnOK = new QPushButton(QStringLiteral("확 인"), this);
    btnOK->setGeometry(332, 402, 88, 28);
    btnCancel = new QPushButton(QStringLiteral("취 소"), this);
    btnCancel->setGeometry(424, 402, 88, 28);

    // The default browser returns an empty string when the user cancels, and btnReadMP3Click
    // treats that as no folder.
    ChooseFolder = [](QWidget* owner) {
        return QFileDialog::getExistingDirectory(owner, QStringLiteral("Choose a folder with mp3 files"));
    };
    connect(btnReadMP3, &QPushButton::clicked, this, [this] { btnReadMP3Click(); });
    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
    connect(chkMP3PSave, &QCheckBox::clicked, this, [this] { chkMP3PSaveClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Cancel while the files are read stops the reading first.
        if (reading_)
            cancelled_ = true;
        else
            reject();
    });
}

void TfrmReadMP3::ShowStartText() {
    lblMPInfo->setText(QString::fromUtf8(kStartText));
}

void TfrmReadMP3::FormShow() {
    // With ListRead false, column box clicks do nothing until a folder has been read.
    ListCreated = false;
    ListRead = false;
    ShowStartText();
    lblMPInfo->show();
    btnReadMP3->show();
    memDsp->hide();
    memMP3Dsp->show();
    pnMP3Path->show();
    const objects::TMp3FolderSetting setting = objects::ReadMp3FolderSetting();
    // The remember box is left checked only when the setting exists, asks for it and holds a
    // non-empty folder.
    if (setting.Exists) {
        chkMP3PSave->setChecked(setting.Remember);
        if (!setting.Folder.isEmpty()) {
            odMP3->setText(setting.Folder);
        } else {
            odMP3->clear();
            chkMP3PSave->setChecked(false);
        }
    } else {
        chkMP3PSave->setChecked(false);
    }
}

void TfrmReadMP3::btnReadMP3Click() {
    // A checked remember box uses the folder shown in odMP3 and never opens the browser.
    if (chkMP3PSave->isChecked()) {
        const QString remembered = odMP3->text();
        if (remembered.isEmpty()) {
            ShowInfo(this, QStringLiteral("MP3파일의 경로저장은 폴더를 선택해야 합니다.\n"
                                          "MP3파일이 있는 폴더를 선택해 주시거나,\n"
                                          "MP3 경로저장의 선택을 해제해 주십시요."));
            MP3Folder.clear();
            chkMP3PSave->setChecked(false);
            return;
        }
        // When the remembered path is no longer a directory, the remember box is unchecked and
        // MP3Folder is cleared, so the check below returns.
        if (QFileInfo(remembered).isDir()) {
            MP3Folder = WithSeparator(remembered);
        } else {
            ShowInfo(this, QStringLiteral("저장된 경로가 삭제 되었거나 이동 되었습니다.\n"
                                          "MP3파일이 있는 폴더를 다시 선택해 주십시요"));
            chkMP3PSave->setChecked(false);
            MP3Folder.clear();
        }
    } else {
        const QString chosen = ChooseFolder ? ChooseFolder(this) : QString();
        MP3Folder = chosen.isEmpty() ? QString() : WithSeparator(chosen);
    }
    // An empty MP3Folder means no folder: the browser was cancelled or the remembered one was
    // rejected.
    if (MP3Folder.isEmpty()) return;
    ListCreated = true;
    ListRead = true;
    ggProcess->setValue(0);
    lblMPInfo->setText(QStringLiteral("MP3 File을 읽고 있습니다."));
    const TMp3Files listed = Mp3FilesIn(MP3Folder);
    const QStringList& files = listed.Names;
    if (files.isEmpty()) {
        // A folder that cannot be read is not one without MP3 files.
        ShowInfo(this, listed.Error != 0 ? CannotReadFolderText(MP3Folder, listed.Error)
                                         : QStringLiteral("선택된 폴더에는 MP3파일이 존재 하지 않습니다."));
        ShowStartText();
        ggProcess->setValue(0);
        return;
    }
    // A cut listing only warns; the files that were read are still processed.
    if (listed.Cut) ShowInfo(this, FolderCutText(MP3Folder, kFolderEntryLimit));
    // Read and OK stay disabled during the reading, but Cancel stays enabled so that ReadTracks
    // can be stopped.
    btnReadMP3->setEnabled(false);
    btnOK->setEnabled(false);
    ggProcess->setValue(25);
    // On false, ReadTracks has already reset the progress and, after a cancel, the buttons.
    if (!ReadTracks(files)) return;
    BuildDisplay();
    ggProcess->setValue(100);
    lblMPInfo->setText(QStringLiteral("MP3 File 정보 Set가 끝났습니다. 확인 버튼을 눌러 주십시요."));
    btnReadMP3->setEnabled(true);
    btnOK->setEnabled(true);
    pnMP3Path->setEnabled(true);
    // Shows the folder just read, so that checking the remember box stores this one.
    odMP3->setText(MP3Folder);
}

// Tracks is rebuilt from empty on each read, so a new read never mixes in records of an earlier
// folder.
bool TfrmReadMP3::ReadTracks(const QStringList& files) {
    lblMPInfo->setText(QString::fromUtf8(kGettingText));
    Tracks.clear();
    Tracks.reserve(static_cast<std::size_t>(files.size()));
    reading_ = true;
    cancelled_ = false;
    const qsizetype count = files.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QString path = MP3Folder + files[i];
        if (!QFileInfo::exists(path)) {
            reading_ = false;
            ShowInfo(this, QStringLiteral("MP3 file \n") + path + QStringLiteral("\ndoes not exist!"));
            ggProcess->setValue(0);
            return false;
        }
        const TId3v1Fields tag = ParseId3v1(ReadFileTail(path));
        Tracks.push_back(TrackRecord(static_cast<int>(i), files[i], tag, Mp3LengthMs(path)));
        // The first 25 percent stands for the listing and the rest is shared among the files: with
        // 4 files, file 1 gives 25 + 1*75/4 = 43 and file 4 gives 100.
        ggProcess->setValue(25 + static_cast<int>((i + 1) * 75 / count));
        // Pending events, including a Cancel click, run only after every 16th file. A folder of
        // fewer than 16 files is read without a pause, and a Cancel click during it reaches the
        // handler only after reading_ is false again, so it closes the dialog.
        if ((i + 1) % kFilesPerEventCheck == 0) {
            QCoreApplication::processEvents();
            if (cancelled_) break;
        }
    }
    reading_ = false;
    if (cancelled_) {
        // Back to the start: nothing was read.
        Tracks.clear();
        ListRead = false;
        ShowStartText();
        ggProcess->setValue(0);
        btnReadMP3->setEnabled(true);
        btnOK->setEnabled(true);
        return false;
    }
    return true;
}

void TfrmReadMP3::BuildDisplay() {
    const QStringList lines =
        BuildTrackDisplay(Tracks, {chkTitle->isChecked(), chkArtist->isChecked(), chkTime->isChecked()});
    memMP3Dsp->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfrmReadMP3::chkTitleClick(QCheckBox* box) {
    (void)box;
    if (!ListRead) return;
    // At least one column must stay; the box the user just cleared is left cleared, and the list
    // is not rebuilt.
    if (!chkTitle->isChecked() && !chkArtist->isChecked() && !chkTime->isChecked()) {
        ShowInfo(this, QStringLiteral("Title, Artist, Time 중 하나는 체크 되어야 합니다."));
        return;
    }
    lblMPInfo->setText(QString::fromUtf8(kGettingText));
    BuildDisplay();
}

void TfrmReadMP3::btnFontClick() {
    const std::optional<QFont> chosen = ChooseTextFont(DialogFont, this);
    if (!chosen) return;
    // The chosen font goes to memDsp when it is visible or memMP3Dsp is hidden, otherwise to the
    // shown list; DialogFont itself is left as it was.
    QPlainTextEdit* shown = memDsp->isVisible() || memMP3Dsp->isHidden() ? memDsp : memMP3Dsp;
    shown->setFont(*chosen);
}

void TfrmReadMP3::chkMP3PSaveClick() {
    if (!MP3Folder.isEmpty() && chkMP3PSave->isChecked()) odMP3->setText(MP3Folder);
}

// The lines are taken from the memo as displayed, so they follow the column choice made last.
void TfrmReadMP3::ReadResultTo(objects::TChooserResult& result) const {
    result.Lines = MemoLines(*memMP3Dsp);
    result.Font = DialogFont;
    result.RememberFolder = chkMP3PSave->isChecked();
    result.Folder = MP3Folder;
}

// Returns false for an object that is not a track-list object, or when the dialog is closed
// without OK; only on OK is the object's ChooserResult written.
bool OpenReadMp3(TVLGraphic& object) {
    auto* list = dynamic_cast<TVLAutoCD*>(&object);
    if (list == nullptr) return false;
    TfrmReadMP3 dialog;
    dialog.setWindowTitle(ObjectDialogTitle(object));
    dialog.FormShow();
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.ReadResultTo(list->ChooserResult);
    return true;
}

} // namespace dialogs
