#pragma once
// The gradient dialog: start and end colour, direction, number of bands and the optional frame.
#include "dialogs/dialogframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

class TVLGraphic;

class TfrmGradRectInfo : public QDialog {
public:
    explicit TfrmGradRectInfo(const QString& title, QWidget* parent = nullptr);

    // The frame controls follow the check box (OpenGradRectDialog runs it before showing).
    void FormShow() { cbShowFrameClick(); }
    void cbShowFrameClick();

    dialogs::ColorButton* cmbStartColor = nullptr;
    dialogs::ColorButton* cmbEndColor = nullptr;
    QComboBox* cbDirection = nullptr; // item index = TGradDirection
    QSpinBox* sePrecision = nullptr;  // at least one band
    QCheckBox* cbShowFrame = nullptr;
    dialogs::ColorButton* cmbFrameColor = nullptr;
    QDoubleSpinBox* seFrameWidth = nullptr; // mm
    QLabel* lbFrameColor = nullptr;
    QLabel* lbFrameWidth = nullptr;
    QLabel* lbFrameUnit = nullptr;
};

namespace dialogs {

void FillGradRectInfo(TfrmGradRectInfo& dialog, const TVLGraphic& object);
void ReadGradRectInfo(const TfrmGradRectInfo& dialog, TVLGraphic& object);
bool OpenGradRectDialog(TVLGraphic& object);

} // namespace dialogs
