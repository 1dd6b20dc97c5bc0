#pragma once
// TFormMazeMaker: makes a maze of a chosen size and seed, shows it, prints it and saves it as BMP.
#include "platform/gdicolor.h"
#include "print/printing.h"

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRadioButton;
class QScrollArea;
class QSpinBox;

namespace app {
class TFileChooser;

// What a maze is made from, as the form holds it.
struct MazeSettings {
    int XCells = 50;
    int YCells = 30;
    int XPixels = 500;
    int YPixels = 300;
    std::uint32_t Seed = 0;
    bool ShowPath = true;
    int PathStyle = 0; // 0 line, 1 blocks
    bool OneColour = false;
    platform::TColor PathColour = platform::clRed;
};

// The seed typed into the form: a whole number 0 .. 4294967295, else nothing.
std::optional<std::uint32_t> ParseMazeSeed(const QString& text);

// The maze on its own picture of (XPixels + 1) x (YPixels + 1) pixels, and its path length.
struct MazePicture {
    QImage Picture;
    int Length = 0;
};
MazePicture MakeMazePicture(const MazeSettings& settings);

// Prints the maze on one landscape page with 5 % margins and the footer; false when the page could
// not be painted. makerAddress goes at the bottom right.
bool PrintMaze(QPagedPaintDevice& page, const MazeSettings& settings, const QString& makerAddress);
// The same page on an open painter, over its whole viewport.
void PaintMaze(QPainter& painter, const MazeSettings& settings, const QString& makerAddress);
// The same page as one job on printer (the printer the user chose), landscape on its paper; the
// print system's answer, as every print gets it.
print::TJobResult PrintMazeOn(QPrinter& printer, const MazeSettings& settings, const QString& makerAddress);

} // namespace app

class TFormMazeMaker : public QDialog {
    Q_OBJECT
public:
    TFormMazeMaker(app::TFileChooser& files, QWidget* owner = nullptr);

    // The form's values as BuildMaze reads them (the fallbacks for unreadable ones included).
    app::MazeSettings Settings() const;
    void BuildMaze();
    void ButtonNewMazeClick();
    // True when the print system took the maze (or its file was written).
    bool ButtonPrintClick();
    void ButtonSaveClick();
    void ShapeColorMouseDown();

    const QImage& Picture() const { return picture_; }
    QString LengthText() const;
    QLineEdit* SeedEdit() const { return EditRandSeed_; }
    QSpinBox* XCellsEdit() const { return SpinEditXCells_; }
    QSpinBox* YCellsEdit() const { return SpinEditYCells_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ValueChange();
    app::TFileChooser& files_;
    QScrollArea* ScrollBoxMaze_ = nullptr;
    QLabel* ImageMaze_ = nullptr;
    QSpinBox* SpinEditXCells_ = nullptr;
    QSpinBox* SpinEditYCells_ = nullptr;
    QSpinBox* SpinEditXPixels_ = nullptr;
    QSpinBox* SpinEditYPixels_ = nullptr;
    QRadioButton* pathLine_ = nullptr;
    QRadioButton* pathBlocks_ = nullptr;
    QRadioButton* colourRainbow_ = nullptr;
    QRadioButton* colourOne_ = nullptr;
    QLineEdit* EditRandSeed_ = nullptr;
    QLabel* LabelLength_ = nullptr;
    QCheckBox* CheckBoxShowPath_ = nullptr;
    platform::TColor shapeColour_ = platform::clRed;
    QImage picture_;
    bool building_ = false;
};

namespace app {
void ShowMazeMaker(QWidget* owner, TFileChooser& files);
}
