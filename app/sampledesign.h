#pragma once
// The sample-design window: the thumbnails of one sheet code's samples, a preview designer of its own
// with rulers and zoom, and "적용", which puts the chosen sample on the main designer.
#include "files/designblock.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TVLDesigner;
class TVLRuler;

namespace app {

class TfrmMain;

// One step of the preview's zoom buttons: the new zoom and which of the two buttons stay enabled.
struct TSampleZoomStep {
    int Zoom = 100;
    bool ZoomOutEnabled = true;
    bool ZoomInEnabled = true;
};
// Out: 30 less, down to 40; in: 30 more, up to 400 (from 100: 70, 40 and 130, 160, ..., 370, 400).
TSampleZoomStep SampleZoomedOut(int zoom);
TSampleZoomStep SampleZoomedIn(int zoom);

// A thumbnail picture of a sample folder and the design it shows (empty when there is none): x.bmp
// shows x.dgt, the names compared without regard to case.
struct TSampleThumbnail {
    QString Picture;
    QString Design;
};
// The ".bmp" files of the folder (readable or not), sorted by name; a design of any kind (a folder,
// a pipe, a file that cannot be read) is paired, so choosing it tells why it does not open.
std::vector<TSampleThumbnail> SampleThumbnailsIn(const QString& folder);

// The main designer's FileKind for a sample's file name: 3 when it holds ".dgo", else 2 for ".dgm",
// else 1 for ".dgn" or ".dgt" (exact case, anywhere in the name); 0 for none, which loads nothing.
int SampleFileKind(const QString& fileName);

// A sample design read whole, as the sample window and the main designer take it; nothing when it
// does not read (samples of the oldest format included). refusedText gets what the user is told
// then (empty only when the user declined a newer design).
std::optional<files::TDesignBlockRead> ReadSampleDesign(const QString& path, QString* refusedText = nullptr);

} // namespace app

class TfrmSampleDesign : public QDialog {
    Q_OBJECT
public:
    // folder: the sample folder of the code whose samples are shown.
    TfrmSampleDesign(app::TfrmMain& main, const QString& folder, QWidget* parent = nullptr);
    ~TfrmSampleDesign() override;

    void FormShow();
    void FillThumbnails();
    void ilstSampleItemSelected(int index);
    void btnZOutClick();
    void btnZInClick();
    void btnZRealClick();
    // Applies the chosen sample and closes with OK; the window stays when the user keeps what is there.
    void btnOKClick();
    // Loads FileName onto the main designer; false when nothing was loaded.
    bool ApplySample(const QString& FileName);

    const std::vector<app::TSampleThumbnail>& Thumbnails() const { return thumbnails_; }

    int SelectedSample = 0;
    QListWidget* ilstSample;
    TVLDesigner* vlSampleDesign;
    TVLRuler* TopRuler;
    TVLRuler* LeftRuler;
    QToolButton* btnZOut;
    QToolButton* btnZIn;
    QToolButton* btnZReal;
    QPushButton* btnCancel2;
    QPushButton* btnOK;
    // Kept hidden, as the window never offers them.
    QLabel* Label5;
    QLabel* Label8;
    QLineEdit* txtCode;
    QPushButton* btnSPDownload;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyZoomStep(const app::TSampleZoomStep& step);
    void scrollToOrigin();
    void vlSampleDesignResize();
    QString selectedDesign() const;

    app::TfrmMain& main_;
    QString folder_;
    std::vector<app::TSampleThumbnail> thumbnails_;
};
