#pragma once
// TfrmCW: the custom-word dialog. Text, font, line or circle, the angle as one of 0, 90, 180 and
// 270 degrees, the direction on the circle, the guide, and a live preview of a sample text drawn
// by the object's own renderer.
#include "platform/gdiobjects.h"

#include <QDialog>
#include <QImage>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TVLCustomWord;
class TVLGraphic;

class TfrmCW : public QDialog {
public:
    explicit TfrmCW(const TVLGraphic& object, QWidget* parent = nullptr);

    void FillFrom(const TVLCustomWord& word);
    void ReadBack(TVLCustomWord& word) const;

    // Handlers.
    void FormShow();
    void radLineClick() { FormShow(); }
    // tag 1..4: 0, 90, 180 or 270 degrees into the angle of the checked type.
    void radDg1Click(int tag);
    void btnFontClick();
    void RefreshPreview();

    // The preview as it is drawn now.
    QImage PreviewImage() const;
    const platform::GdiFont& DialogFont() const { return font_; }

    // The angles being edited, degrees.
    int Angle = 0;
    int RotateAngle = 0;

    QLineEdit* edText;
    QPushButton* btnFont;
    QRadioButton* radLine;
    QRadioButton* radCD;
    QRadioButton* radDg[4];
    QFrame* Panel2;
    QRadioButton* radCW;
    QRadioButton* radCCW;
    QCheckBox* cbGuide;
    QLabel* imgPr;

private:
    QButtonGroup* types_;
    QButtonGroup* degrees_;
    platform::GdiFont font_;
};

namespace dialogs {

// Opens the dialog for a custom word; true after OK, with the values read back.
bool OpenCustomWordDialog(TVLGraphic& object);

} // namespace dialogs
