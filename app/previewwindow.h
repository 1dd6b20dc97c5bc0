#pragma once
// The print-preview window: the whole sheet as it will print, with zoom, the printer menu and its
// set-up, and a left panel of print options (repeat count, cut lines with their width and colour,
// clipping, picture mode) that are applied to the settings, the main window and the designer after
// a question; the printer test page, the printer-offset window, and printing.
#include "app/printoptions.h"

#include <QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TVLDesigner;
class TVLPPreview;
struct TSheetPrintResult;

namespace dialogs {
class ColorButton;
}
namespace platform {
class IniFile;
}
namespace setup {
struct MainSettings;
}

namespace app {

// Captions of the window's own in the language ini.
inline constexpr int kClippingCaptionTag = 4001;
inline constexpr int kDirectModeCaptionTag = 4002;

class TfrmPrPreview : public QDialog {
    Q_OBJECT
public:
    TfrmPrPreview(setup::MainSettings& settings, TVLDesigner& designer, QWidget* owner = nullptr);
    ~TfrmPrPreview() override;

    TVLPPreview& Preview() const { return *VLPPreview; }
    // What the launcher may set before showing the window.
    QString InfoSuffix;
    // The controls from options (the launcher's step).
    void SetOptions(const TPreviewOptions& options);
    // What the controls hold now.
    TPreviewOptions Options() const;
    const TPreviewOptions& Snapshot() const { return snapshot_; }
    bool Touched() const { return touched_; }
    bool SettingsChanged() const { return app::SettingsChanged(touched_, Options(), snapshot_); }

    // Handlers the buttons run; tests call them directly.
    void FormShow();
    void LoadCaptions(const platform::IniFile& languageIni);
    void btnSetOkClick();
    void btnDefaultClick();
    void btCloseClick();
    void btnPrintClick();
    // The test page; true when it printed.
    bool btnTestPrintClick();
    void btnSetMarginClick();
    void btnShowHideClick();
    void PMenuClick(int index);
    void btnPrLstClick();
    void btnSetPrinterClick();

    // The printer menu's items and the printer button.
    QMenu* PrinterMenu() const { return ppPrinters; }
    QString PrinterButtonText() const;

    QLabel* lblPrvInfo = nullptr;
    QSpinBox* seSheets = nullptr;
    QCheckBox* chkPA1 = nullptr;
    QCheckBox* chkPA2 = nullptr;
    QCheckBox* chkPA3 = nullptr;
    QDoubleSpinBox* seLineWidth = nullptr;
    dialogs::ColorButton* LineColorPanel = nullptr;
    QCheckBox* chkClipping = nullptr;
    QCheckBox* chkInner = nullptr;
    QCheckBox* chkOuter = nullptr;
    QRadioButton* radDirect = nullptr;
    QRadioButton* radMulti = nullptr;
    QLabel* lblPV4 = nullptr;
    QLabel* lblPV5 = nullptr;
    QRadioButton* radPR1 = nullptr;
    QRadioButton* radPR2 = nullptr;
    QLineEdit* edPrinter1 = nullptr;
    QDoubleSpinBox* seMargin11 = nullptr;
    QDoubleSpinBox* seMargin12 = nullptr;
    QWidget* pnImgL = nullptr;

    // The window's captions that the language ini replaces, by number.
    struct TCaptioned {
        QWidget* Widget;
        int Tag;
    };
    const std::vector<TCaptioned>& Captioned() const { return captioned_; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopPanel();
    QWidget* buildOptionsPanel();
    QWidget* buildShowStrip();
    void fillPrinterMenu();
    void showPrinterName(const QString& name);
    void showPageInfo();
    void showModeDescription();
    void profileChosen();
    void profileEdited();
    void showProfile(const TPrinterProfile& profile);
    void touch() { touched_ = true; }
    // Asks whether to apply the changes and applies them on Yes; the question is answered for good
    // either way, so it is never asked twice for the same changes.
    void askAndApply();
    void apply();
    void showArrow(const char* key);
    template <class W> W* tagged(W* widget, int tag);

    setup::MainSettings& s_;
    TVLDesigner& designer_;
    std::unique_ptr<platform::IniFile> languageIni_;
    TVLPPreview* VLPPreview = nullptr;
    QToolButton* btnZoomToFit = nullptr;
    QToolButton* btnPrLst = nullptr;
    QMenu* ppPrinters = nullptr;
    QLabel* imgArrow = nullptr;
    std::vector<TCaptioned> captioned_;
    TPrinterProfiles working_;
    TPreviewOptions snapshot_;
    bool touched_ = false;
    bool filling_ = false;
    bool shown_ = false;
    bool closing_ = false;
};

// Names what the preview's pages could not draw (pictures left out by a bound, objects crossed
// out such as a barcode its type cannot hold), in one message; nothing when all was drawn.
void TellObjectsNotDrawn(QWidget* parent, TVLPPreview& preview);
// The labels a rendering left out, named in one box; nothing when none was.
void TellLabelsLeftOut(QWidget* parent, const TSheetPrintResult& result);

// Fills the window from the settings and the designer, sets the preview's paper, orientation,
// clipping and title, and renders the sheet into it; false when nothing could be rendered (the
// reason is shown).
bool PreparePrintPreview(TfrmPrPreview& window, setup::MainSettings& s, TVLDesigner& designer);

// The paper of the preview for a sheet's paper code; false when the code names none (the paper
// stays as it was).
bool SetPreviewPaper(TVLPPreview& preview, const QString& paperCode, long double width, long double height);

// The caption of a preview opened from a button: its hint up to the first "("; from a menu item: empty.
QString PreviewCaptionFor(const QString& hint, bool fromButton);

} // namespace app
