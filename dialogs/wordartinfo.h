#pragma once
// TfrmWordArtInfo: the word-art dialog. Text, type (line or circle, one page each), font, the line
// angle or the circle's turn, direction and guide, and the flat or stepped shadow. Filling it from
// an object and reading it back after OK are plain functions, so tests run them unshown.
#include "dialogs/dialogframe.h"
#include "platform/gdiobjects.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class TVLGraphic;
class TVLWordArt;

class TfrmWordArtInfo : public QDialog {
public:
    explicit TfrmWordArtInfo(const TVLGraphic& object, QWidget* parent = nullptr);

    // Writes the object's values into the controls, then sets pages and enabled states.
    void FillFrom(const TVLWordArt& art);
    // Reads the controls back into the object (angles as entered, not brought into 0..359).
    void ReadBack(TVLWordArt& art) const;

    // Handlers.
    void seAngleChange();
    void seRotateAngleChange();
    void cbWordartTypeChange();
    void cbShowShadowClick();
    void cbShadow3DClick();
    void btFontClick();

    const platform::GdiFont& DialogFont() const { return font_; }

    QLineEdit* edText;
    QComboBox* cbWordartType;
    QPushButton* btFont;
    QStackedWidget* PageControl1;
    QSpinBox* seAngle;
    QSlider* Slider1;
    QSpinBox* seRotateAngle;
    QSlider* Slider2;
    QRadioButton* rbCW;
    QRadioButton* rbCCW;
    QCheckBox* cbGuide;
    QCheckBox* cbShowShadow;
    QLabel* Label8;
    dialogs::ColorButton* btnColor1;
    QLabel* Label6;
    QSpinBox* seShadowAngle;
    QLabel* Label7;
    QDoubleSpinBox* seShadowDistance;
    QCheckBox* cbShadow3D;
    QLabel* Label10;
    dialogs::ColorButton* btnColor2;
    QLabel* Label9;
    QSpinBox* seTotal3DStep;

private:
    platform::GdiFont font_;
    int alignment_ = 0; // the hidden alignment group: 0 left, 1 centre, 2 right
    bool sliderSync_ = true;
    long double shadowDistance_ = 0;
    double shadowDistanceShown_ = 0;
};

namespace dialogs {

// Opens the dialog for a word art; true after OK, with the values read back.
bool OpenWordArtDialog(TVLGraphic& object);

} // namespace dialogs
