#pragma once
// TfrmModifySheet: the maintenance window of the sheet catalogue. It shows one regular sheet code in
// edit controls with a live drawing and a summary line, and writes the edited values back into that
// code's section; every other line of the catalogue stays as it was.
#include "sheet/sheetrec.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TVLPvSheet;

namespace dialogs {
class ColorButton;
}
namespace platform {
class IniFile;
}

namespace app {

class TfrmModifySheet : public QDialog {
    Q_OBJECT
public:
    // catalogue: the "CDCode.ini" file; imageDir: where picture sheets keep their pictures.
    TfrmModifySheet(const QString& catalogue, const QString& imageDir, QWidget* parent = nullptr);
    ~TfrmModifySheet() override;

    // Reads code afresh and shows it; mode 1 also fills the paper types and the type's codes.
    void LoadSheetCode(const QString& code, int mode);
    // The codes of a paper type; the first is loaded.
    void FillCodeList(const QString& paperType);
    void UpdatePreview();
    void ShowStatus();
    // Writes the controls into the section of the code that was loaded; false, with a message, when
    // it may not or cannot be written.
    bool SaveSheet();

    // The controls as a record, and a record into the controls (no edit is marked).
    TSheetRec EditedRecord() const;
    void ShowRecord(const TSheetRec& rec);

    // Choosing another code or paper type, and closing: unsaved edits are offered for saving first,
    // under the code they were made for.
    void ChooseCode(const QString& code);
    void ChoosePaperType(const QString& paperType);
    void CloseEditor();

    QString LoadedCode() const { return loadedCode_; }
    bool EditorModified = false;
    QString StatusText() const;
    TVLPvSheet& Preview() const { return *PreviewSheet; }

private:
    void fillCodes(const QString& paperType);
    void edited();
    // Offers the unsaved edits for saving; false when they were to be saved and could not be (the
    // message then ends with afterFault: what was not done so they stay).
    bool offerSave(const QString& afterFault);
    bool saveSheet(const QString& afterFault);
    // The paper type and code of the loaded sheet shown again in their lists.
    void showLoadedChoice();
    void labelStyleChanged();
    void holeStyleChanged();

    std::unique_ptr<platform::IniFile> ini_;
    QString imageDir_;
    QString loadedCode_;
    QString loadedPaperType_;
    bool loading_ = false;

    QComboBox* dblCompName = nullptr;
    QComboBox* dblLablName = nullptr;
    QLineEdit* edLabelDesc = nullptr;
    QSpinBox* seLabelRows = nullptr;
    QSpinBox* seLabelCols = nullptr;
    dialogs::ColorButton* LabelColorPanel = nullptr;
    QCheckBox* cbColorEqual = nullptr;
    QComboBox* cbLabelStyle = nullptr;
    QCheckBox* cbImageGubun = nullptr;
    QLineEdit* feImagePath = nullptr;
    QPushButton* btnImagePath = nullptr;
    QDoubleSpinBox* position_[8] = {}; // left, right, top, bottom margin, gaps across and down, corners
    QComboBox* dblShetCode = nullptr;
    dialogs::ColorButton* SheetColorPanel = nullptr;
    QDoubleSpinBox* seSheetWidth = nullptr;
    QDoubleSpinBox* seSheetHeight = nullptr;
    QComboBox* cbHoleStyle = nullptr;
    QDoubleSpinBox* hole_[4] = {}; // left, top, width, height
    TVLPvSheet* PreviewSheet = nullptr;
    QLabel* StatusBar = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btClose = nullptr;
};

} // namespace app
