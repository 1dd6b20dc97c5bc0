#pragma once
// TfrmReadMP3: the track-list reader of the MP3 track-list object. The user picks a folder (or
// the remembered one); every MP3 file gives a numbered line of title, artist and playing time.
#include "dialogs/mp3tracks.h"
#include "platform/gdiobjects.h"

#include <QDialog>
#include <functional>

class TVLGraphic;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace objects {
struct TChooserResult;
}

namespace dialogs {

class TfrmReadMP3 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReadMP3(QWidget* parent = nullptr);

    // The folder browser (tests answer it): the chosen folder, or empty.
    std::function<QString(QWidget* owner)> ChooseFolder;

    // The start state, with the remembered folder of the user's settings.
    void FormShow();
    void btnReadMP3Click();
    // One of the three column boxes was clicked.
    void chkTitleClick(QCheckBox* box);
    void btnFontClick();
    void chkMP3PSaveClick();
    // What the object takes on OK.
    void ReadResultTo(objects::TChooserResult& result) const;

    // With its trailing separator; empty until a folder is chosen.
    QString MP3Folder;
    std::vector<TCDContent> Tracks;
    bool ListCreated = false;
    bool ListRead = false;
    platform::GdiFont DialogFont;

    QPushButton* btnReadMP3 = nullptr;
    QLabel* lblMPInfo = nullptr;
    QProgressBar* ggProcess = nullptr;
    QCheckBox* chkTitle = nullptr;
    QCheckBox* chkArtist = nullptr;
    QCheckBox* chkTime = nullptr;
    QPlainTextEdit* memDsp = nullptr;
    QPlainTextEdit* memMP3Dsp = nullptr;
    QPushButton* btnFont = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* pnMP3Path = nullptr;
    QCheckBox* chkMP3PSave = nullptr;
    QLineEdit* odMP3 = nullptr;

private:
    // False when the reading stopped: a file went missing, or the user cancelled.
    bool ReadTracks(const QStringList& files);
    void BuildDisplay();
    void ShowStartText();

    bool reading_ = false;
    bool cancelled_ = false;
};

// Opens the reader for a track-list object and hands it the result on OK.
bool OpenReadMp3(TVLGraphic& object);

} // namespace dialogs
