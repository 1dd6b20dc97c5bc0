#pragma once
// TfrmImage: the image editor window. It shows a picture handed over through a file of the temp
// folder, with zoom, an undo ring of files, the accordion menu of commands, regions drawn with the
// mouse, save-as, and on close the question whether to keep the result, which it saves as
// "$." + ImageFormat in the temp folder for the main window.
#include "dialogs/imageeditmodel.h"

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TfrmPrintProg;

namespace dialogs {

class TImageView;

// An operation of a command, told how to report progress.
using TProgressOperation =
    std::function<std::optional<TImageResult>(const QImage& work, const TFilterProgress&)>;

// A toolbar picture by its key of section "IMAGE" and its grey key; a null icon when missing.
using TImagePictures = std::function<QIcon(const QString& key, const QString& greyKey)>;
// The save-as dialog: the chosen file name, or empty. filter as "Bitmaps (*.bmp)" and the like.
using TSaveFileChooser = std::function<QString(QWidget* parent, const QString& folder, const QString& filter,
                                               const QString& defaultSuffix)>;
// Replaces the file dialog (tests); an empty function restores it.
void SetSaveFileChooser(TSaveFileChooser chooser);

} // namespace dialogs

class TfrmImage : public QDialog {
    Q_OBJECT
public:
    // tempDir ends with a separator; the picture is loaded from it by LoadPicture.
    TfrmImage(QWidget* owner, QString tempDir, dialogs::TImagePictures pictures = {});
    ~TfrmImage() override;

    // ----- Set by the main window before showing it.
    QString ImageFormat = QStringLiteral("BMP");
    int StartCommand = 0;
    // The undo ring's size (50 after creation; below 1 taken as 1).
    void SetMaxUndoLevel(int level) { model_.UndoRing().SetMaxUndoLevel(level); }
    int MaxUndoLevel() const { return model_.UndoRing().MaxUndoLevel(); }
    // Loads the picture file (the hand-over file "$.$$$"); false when it does not read.
    bool LoadPicture(const QString& path);

    // ----- Read by the main window after it.
    bool Saved = false;
    QString ResultFile;

    // ----- The commands (numbers of the menu, Tag - 3000). Numbers without a command do nothing.
    void RunCommand(int number);
    // Runs StartCommand without showing the window, then saves the result into ResultFile.
    void RunStartCommand();
    // The information line, the cut and undo buttons.
    void UpdateImageInfo();
    // Whether the window may close now (asks as closing does).
    bool FormCloseQuery();

    // ----- Buttons.
    void btnSaveAsClick();
    void btnUndoClick();
    void btnZoomMinusClick();
    void btnZoomPlusClick();
    void btnZoomRealClick();
    void btnCutClick();
    // The menu entry "잘라내기": an undo step, then the cut.
    void EditAutoTrimClick();

    // ----- Used by the commands.
    dialogs::TImageEditModel& Model() { return model_; }
    const dialogs::TImageEditModel& Model() const { return model_; }
    dialogs::TRegionShape RegionShape = dialogs::TRegionShape::kRectangle;
    dialogs::TFrameStyle FrameStyle = dialogs::TFrameStyle::kAnimated;
    void SetRegionShape(dialogs::TRegionShape shape);
    void SetFrameStyle(dialogs::TFrameStyle style);
    // The selection dropped (commands 2 and 7).
    void DropSelection();
    // The common frame of a command: undo step, the operation on the region or the whole picture
    // with a progress window for long work, "Error: ..." on failure.
    bool RunOperation(const QString& caption, const dialogs::TProgressOperation& operation);
    // The repainted picture and information line after a change.
    void PictureChanged();
    void ShowError(const QString& text);
    // Tells why the last command did not run when its undo step could not be written; false when
    // there was nothing to tell.
    bool TellStepFault();

    // ----- Seen by tests.
    dialogs::TImageView* View() const { return imgBase; }
    QToolButton* UndoButton() const { return btnUndo; }
    QToolButton* CutButton() const { return btnCut; }
    QToolButton* ZoomMinusButton() const { return btnZoomMinus; }
    QToolButton* ZoomPlusButton() const { return btnZoomPlus; }
    QString InfoLine() const;
    QString LabelCaptionInfo() const;
    // The menu entries: headers and commands, by their number.
    QLabel* MenuLabel(int number) const;
    // Clicks a menu entry as the user does.
    void ClickMenuLabel(int number);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu(QVBoxLayout* layout);
    void LayoutMenu();
    void HighlightMenuLabel(QLabel* label);
    void UpdateUndoButton();
    void UpdateZoomButtons();
    void ApplyZoom();
    // The cut of both the button and the menu entry: an undo step, and the clipboard gets the cut.
    void Cut();
    // Saves the picture as format ("BMP", "JPG", ...) to path; false when it could not.
    bool SavePictureAs(const QString& path, const QString& format, QString* error = nullptr) const;
    // Writes the picture as the result the program takes; false, told, when it cannot be written.
    bool SaveResult();
    bool FilterProgress(const QString& caption, int done, int total);

    dialogs::TImageEditModel model_;
    QString tempDir_;
    dialogs::TImagePictures pictures_;
    bool shownOnce_ = false;
    bool CloseOnShow = false;
    bool closing_ = false;
    qint64 loadedFileSize_ = -1;
    // The arrow headers that are expanded.
    std::vector<int> expanded_;

    QToolButton* btnSaveAs = nullptr;
    QToolButton* btnUndo = nullptr;
    QToolButton* btnZoomMinus = nullptr;
    QToolButton* btnZoomPlus = nullptr;
    QToolButton* btnZoomReal = nullptr;
    QToolButton* btnCut = nullptr;
    QToolButton* btnClose = nullptr;
    QScrollArea* scrollBody = nullptr;
    dialogs::TImageView* imgBase = nullptr;
    QLabel* lblImgInfo = nullptr;
    QLabel* lblLabelCaptionInfo = nullptr;
    QLabel* lblImgProperty = nullptr;
    QComboBox* cmbColor = nullptr;
    std::vector<std::pair<int, QLabel*>> menuLabels_;

    // Long work: started when a command begins, shown after half a second.
    struct TProgressState;
    std::unique_ptr<TProgressState> progress_;
};
