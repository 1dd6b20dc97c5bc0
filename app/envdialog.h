#pragma once
// TfrmEnv: the options dialog. A column of page labels on the left switches between eight pages
// (editing, preview and printing, design folder, clip art, print area, printer offsets, general,
// update); OK checks the clip-art choice, writes every setting and closes; Cancel writes nothing.
// The update page starts the program update and hands the sample download to SampleDownload.
#include "app/envoptions.h"

#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TVLDesigner;
class TVLPPreview;
class TVLPvSheet;

namespace dialogs {
class ColorButton;
}
namespace setup {
class EnvironmentSetup;
class EnvironmentUpdate;
} // namespace setup

namespace app {

class TMarginEdit;
struct TProfileEdits;

// A folder box: the path as text, and a button that offers the folder chooser.
class TFolderEdit : public QWidget {
    Q_OBJECT
public:
    explicit TFolderEdit(const QString& caption, QWidget* parent = nullptr);
    QString text() const { return edit_->text(); }
    void setText(const QString& text) { edit_->setText(text); }
    QLineEdit* Edit() const { return edit_; }
signals:
    void textChanged(const QString& text);
    // The chooser was opened (whatever was chosen).
    void clicked();

private:
    QLineEdit* edit_;
};

// The folders of optical discs now mounted (iso9660 and udf), sorted; they stand for the drive
// letters of the disc choice.
QStringList DiscDriveFolders();

// The page Tags of the left labels.
inline constexpr int kEditPage = 1;
inline constexpr int kPreviewPrintPage = 2;
inline constexpr int kFilePathPage = 3;
inline constexpr int kClipArtPage = 4;
inline constexpr int kPrintAreaPage = 5;
inline constexpr int kPrinterPage = 6;
inline constexpr int kNormalPage = 7;
inline constexpr int kUpdatePage = 94;

class TfrmEnv : public QDialog {
    Q_OBJECT
public:
    // settings and designer are the main window's; OK writes into them.
    TfrmEnv(setup::MainSettings& settings, TVLDesigner& designer, QWidget* owner = nullptr);
    ~TfrmEnv() override;

    // The options command's filling, and what the controls hold.
    void SetValues(const TEnvValues& values);
    TEnvValues Values() const;

    // Handlers; tests call them directly.
    void FormShow();
    void ShowPage(int tag);
    int CurrentPage() const { return page_; }
    void lblEditClick(int tag);
    void radCDClick();
    void chkDefFolderClick();
    void chkClippingClick();
    void radDefLabelClick();
    void radDefLabel2Click();
    void ShowDefaultSheet();
    void chkStrAreaClick();
    void btnDefStrClick();
    void radPR1Click();
    void seMargin11Change(const TMarginEdit& edit, const QString& text);
    void btnSetPrinterClick();
    // The test page with the checked profile's offsets; true when it printed.
    bool btnTestPrintClick();
    // OK with this store; true when the dialog closed.
    bool btnOKClick(TEnvSettingsStore& store);
    bool btnOKClick();
    void btnCancelClick();
    void btnPGUpdateClick();
    void btnSampleUpateClick();
    // Draws the text-frame marks on a paint box of the given size, and enables "기본 값으로".
    void PaintTextFramePreview(QPainter& painter, int width, int height);

    // Fields.
    bool Modified = false;
    QString DefaultSheetComp;
    QString DefaultSheetType;
    QString DefaultSheetCode;
    // The main designer's sheet, which "현재 편집중인 용지를 기본 용지로 설정" takes: its paper type, its
    // description and its code.
    QString CurrentSheetComp;
    QString CurrentSheetType;
    QString CurrentSheetCode;
    long double MarginBaseLeft = 0.0L;
    long double MarginBaseTop = 0.0L;
    // Files were queued for the updater by the update button.
    bool UpdateReady() const;
    // An update of this dialog received the designer over verified https.
    bool ProgramReceived() const;
    // The sample download of the update page: the owner, all samples or the typed codes.
    std::function<void(QWidget* owner, bool allSamples, const QString& codes)> SampleDownload;

    // The page labels by Tag, and their pages.
    QLabel* PageLabel(int tag) const;
    QWidget* Page(int tag) const;
    TVLPPreview& MarginPreview() const { return *prvMgn; }
    TVLPvSheet& PreviewSheet() const { return *previewSheet_; }

    // Controls.
    QLabel* lblInfo = nullptr;
    QLabel* lblUpdateInfo = nullptr;
    QSpinBox* txtDesign = nullptr;
    QSpinBox* txtImage = nullptr;
    QRadioButton* radDefLabel = nullptr;
    QRadioButton* radDefLabel2 = nullptr;
    QLabel* lblDefLabel = nullptr;
    QCheckBox* chkStrArea = nullptr;
    QSpinBox* txtStrSize = nullptr;
    dialogs::ColorButton* pnStrColor = nullptr;
    QPushButton* btnDefStr = nullptr;
    QWidget* pbPreviewBorder = nullptr;
    QCheckBox* chkClipping = nullptr;
    QCheckBox* chkInner = nullptr;
    QCheckBox* chkOuter = nullptr;
    QRadioButton* radDirect = nullptr;
    QRadioButton* radMulti = nullptr;
    QDoubleSpinBox* seLineWidth = nullptr;
    dialogs::ColorButton* LineColorPanel = nullptr;
    QCheckBox* chkDefFolder = nullptr;
    TFolderEdit* deDesignPath = nullptr;
    TFolderEdit* deBaseDir = nullptr;
    QRadioButton* radCD = nullptr;
    QComboBox* cbDrive = nullptr;
    QRadioButton* radHD = nullptr;
    QRadioButton* radCustom = nullptr;
    TFolderEdit* deDirectPath = nullptr;
    QSpinBox* seSheets = nullptr;
    QCheckBox* chkPA1 = nullptr;
    QCheckBox* chkPA2 = nullptr;
    QCheckBox* chkPA3 = nullptr;
    QRadioButton* radPR1 = nullptr;
    QRadioButton* radPR2 = nullptr;
    QLineEdit* edPrinter1 = nullptr;
    QLineEdit* edPrinter2 = nullptr;
    TMarginEdit* seMargin11 = nullptr;
    TMarginEdit* seMargin12 = nullptr;
    TMarginEdit* seMargin21 = nullptr;
    TMarginEdit* seMargin22 = nullptr;
    QPushButton* btnSetPrinter = nullptr;
    QPushButton* btnTestPrint = nullptr;
    QSpinBox* seNoticeInterval = nullptr;
    QPushButton* btnPGUpdate = nullptr;
    QRadioButton* radAll = nullptr;
    QRadioButton* radEach = nullptr;
    QLineEdit* txtCode = nullptr;
    QPushButton* btnSampleUpate = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEditPage();
    QWidget* buildPreviewPage();
    QWidget* buildFilePathPage();
    QWidget* buildClipArtPage();
    QWidget* buildPrintAreaPage();
    QWidget* buildPrinterPage();
    QWidget* buildNormalPage();
    QWidget* buildUpdatePage();
    void addPage(int tag, const QString& caption, QWidget* page, bool visible = true);
    void markModified() { Modified = true; }
    void fillDrives();
    TProfileEdits profileEdits() const;

    setup::MainSettings& s_;
    TVLDesigner& designer_;
    std::unique_ptr<setup::EnvironmentSetup> setup_;
    std::unique_ptr<setup::EnvironmentUpdate> update_;
    QStackedWidget* pages_ = nullptr;
    QWidget* labelColumn_ = nullptr;
    std::map<int, QLabel*> pageLabels_;
    std::map<int, QWidget*> pageWidgets_;
    TVLPPreview* prvMgn = nullptr;
    TVLPvSheet* previewSheet_ = nullptr;
    int page_ = kEditPage;
    bool shown_ = false;
};

} // namespace app
