/*
 * Turns the dialog's controls into MazeSettings and renders the maze from them in three ways. It
 * draws onto an image for the window and for saving, onto a page with margins and a caption
 * footer, and into a PDF job sent to the current printer. The dialog rebuilds the whole picture on
 * every control change. The same seed and cell counts give the same maze, so style and pixel
 * changes only redraw it until a new clock seed is set. BuildMaze keeps the last image, and saving
 * writes that image without rendering again.
 */
#include "app/mazemaker.h"

#include "app/filechooser.h"
#include "app/mazelibrary.h"
#include "app/testpage.h"
#include "app/texts.h"
#include "app/weblinks.h"
#include "common/msgtext.h"
#include "dialogs/dialogframe.h"
#include "platform/messagebox.h"
#include "platform/savefile.h"
#include "print/printing.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

constexpr std::uint32_t kFallbackSeed = 19937;

static QSpinBox* spinEdit(int min, int max, int step, int value, QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setRange(min, max);
    edit->setSingleStep(step);
    edit->setValue(value);
    return edit;
}

// Only the low 32 bits of the millisecond clock are kept, so two clicks in the same millisecond
// give the same seed.
static std::uint32_t clockSeed() {
    return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
}

// Surrounding spaces are trimmed. Empty text, non-digits or a value above 4294967295 give no seed,
// so a ten-digit entry such as 9999999999 passes the edit but is rejected here.
std::optional<std::uint32_t> ParseMazeSeed(const QString& text) {
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok);
    if (!ok || value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

MazePicture MakeMazePicture(const MazeSettings& s) {
    MazePicture result;
    // The image is one pixel larger each way because the last walls lie on the area's far edge.
    // With XPixels 500 and 50 columns the right wall is at x = 500, which needs an image 501 wide.
    result.Picture = QImage(s.XPixels + 1, s.YPixels + 1, QImage::Format_RGB32);
    result.Picture.fill(Qt::white);
    QPainter painter(&result.Picture);
    result.Length = DrawMaze(painter, s.XPixels, s.YPixels, s.XCells, s.YCells, 0, 0, s.Seed, s.ShowPath,
                             s.PathStyle, s.OneColour, s.PathColour);
    return result;
}

bool PrintMaze(QPagedPaintDevice& page, const MazeSettings& s, const QString& makerAddress) {
    // The orientation is set before the painter begins. A failed begin returns false with nothing
    // drawn; otherwise the result of ending the painter is returned.
    page.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&page)) return false;
    PaintMaze(painter, s, makerAddress);
    return painter.end();
}

print::TJobResult PrintMazeOn(QPrinter& printer, const MazeSettings& s, const QString& makerAddress) {
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    // Zero margins let the viewport cover the whole sheet, and PaintMaze adds its own five percent
    // margin.
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    const QString title = QStringLiteral("Maze %1").arg(s.Seed);
    const std::optional<QByteArray> document =
        print::RenderPdf(layout, printer.resolution(), title,
                         [&](QPagedPaintDevice&, QPainter& painter) { PaintMaze(painter, s, makerAddress); });
    return print::SubmitJob(printer, title, document.value_or(QByteArray()));
}

void PaintMaze(QPainter& painter, const MazeSettings& s, const QString& makerAddress) {
    const QRect area = painter.viewport();
    const int width = area.width(), height = area.height();
    // A 1000 by 700 viewport gives mx 50 and my 35, and the maze gets 900 by 630 at (50, 35).
    const int mx = qRound(width * 5 / 100.0), my = qRound(height * 5 / 100.0);
    DrawMaze(painter, width - 2 * mx, height - 2 * my, s.XCells, s.YCells, mx, my, s.Seed, s.ShowPath,
             s.PathStyle, s.OneColour, s.PathColour);

    // The footer is the bottom margin strip, so its text lies below the maze.
    const QRect footer(mx, height - my, width - 2 * mx, my);
    painter.setBrush(Qt::white);
    QFont font(QStringLiteral("Arial"));
    // Text sizes follow the viewport height: 2.5 percent for the two bold lines (18 pixels at
    // height 700) and 1.5 percent for the centred caption.
    font.setPixelSize(std::max(1, qRound(height * 2.5 / 100)));
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(Qt::blue);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora Korea Ltd."));
    font.setItalic(false);
    painter.setFont(font);
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, makerAddress);
    font.setBold(false);
    font.setPixelSize(std::max(1, qRound(height * 1.5 / 100)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(
        footer, Qt::AlignHCenter | Qt::AlignVCenter,
        QStringLiteral("Cells = %1 by %2     Seed = %3").arg(s.XCells).arg(s.YCells).arg(s.Seed));
}

void ShowMazeMaker(QWidget* owner, TFileChooser& files) {
    TFormMazeMaker form(files, owner);
    form.exec();
}

} // namespace app

TFormMazeMaker::TFormMazeMaker(app::TFileChooser& files, QWidget* owner) : QDialog(owner), files_(files) {
    setWindowTitle(QStringLiteral("미로게임"));
    setMinimumSize(694, 504);
    resize(742, 477);
    auto* layout = new QHBoxLayout(this);
    ScrollBoxMaze_ = new QScrollArea(this);
    ImageMaze_ = new QLabel(ScrollBoxMaze_);
    ScrollBoxMaze_->setWidget(ImageMaze_);
    layout->addWidget(ScrollBoxMaze_, 1);

    auto* panel = new QWidget(this);
    panel->setFixedWidth(200);
    auto* controls = new QVBoxLayout(panel);
    auto* sizes = new QFormLayout();
    auto pair = [panel](QSpinBox* a, QSpinBox* b) {
        auto* row = new QHBoxLayout();
        row->addWidget(a);
        row->addWidget(new QLabel(QStringLiteral("×"), panel));
        row->addWidget(b);
        return row;
    };
    // Cell counts step by 10 from 10 to kMazeMaxCells, and pixel sizes step by 50 from 100 to
    // 3000. DrawMaze still cuts counts that would leave cells under two pixels wide.
    SpinEditXCells_ = app::spinEdit(10, app::kMazeMaxCells, 10, 50, panel);
    SpinEditYCells_ = app::spinEdit(10, app::kMazeMaxCells, 10, 30, panel);
    SpinEditXPixels_ = app::spinEdit(100, 3000, 50, 500, panel);
    SpinEditYPixels_ = app::spinEdit(100, 3000, 50, 300, panel);
    sizes->addRow(QStringLiteral("판 크기:"), pair(SpinEditXCells_, SpinEditYCells_));
    sizes->addRow(QStringLiteral("픽셀 수:"), pair(SpinEditXPixels_, SpinEditYPixels_));
    controls->addLayout(sizes);

    auto radioGroup = [panel](const QString& title, const QString& first, const QString& second,
                              QRadioButton*& a, QRadioButton*& b) {
        auto* group = new QGroupBox(title, panel);
        auto* row = new QHBoxLayout(group);
        a = new QRadioButton(first, group);
        b = new QRadioButton(second, group);
        // The first option starts checked, so a new dialog shows a line path in rainbow colours.
        // This is set before any toggled connection exists, so it triggers no build.
        a->setChecked(true);
        row->addWidget(a);
        row->addWidget(b);
        return group;
    };
    controls->addWidget(radioGroup(QStringLiteral("경로형태"), QStringLiteral("선"), QStringLiteral("블록"),
                                   pathLine_, pathBlocks_));
    controls->addWidget(radioGroup(QStringLiteral("경로색"), QStringLiteral("무지개"),
                                   QStringLiteral("같은색"), colourRainbow_, colourOne_));

    // The edit stays hidden, and its text is replaced by a clock seed before the first build.
    EditRandSeed_ = new QLineEdit(QStringLiteral("0000000000"), panel);
    EditRandSeed_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), EditRandSeed_));
    EditRandSeed_->hide();
    controls->addWidget(EditRandSeed_);
    LabelLength_ = new QLabel(panel);
    controls->addWidget(LabelLength_);
    CheckBoxShowPath_ = new QCheckBox(QStringLiteral("경로보이기"), panel);
    CheckBoxShowPath_->setChecked(true);
    controls->addWidget(CheckBoxShowPath_);
    controls->addStretch(1);
    // Connections use the dialog as context, so they end with it. The bool from ButtonPrintClick
    // is dropped by the clicked signal.
    auto button = [&](const QString& caption, auto click) {
        auto* b = new QPushButton(caption, panel);
        connect(b, &QPushButton::clicked, this, click);
        controls->addWidget(b);
    };
    button(QStringLiteral("새 미로 만들기"), &TFormMazeMaker::ButtonNewMazeClick);
    button(QStringLiteral("인쇄"), &TFormMazeMaker::ButtonPrintClick);
    button(QStringLiteral("파일로 저장..."), &TFormMazeMaker::ButtonSaveClick);
    layout->addWidget(panel);

    for (QSpinBox* edit : {SpinEditXCells_, SpinEditYCells_, SpinEditXPixels_, SpinEditYPixels_})
        connect(edit, &QSpinBox::valueChanged, this, &TFormMazeMaker::ValueChange);
    connect(EditRandSeed_, &QLineEdit::textChanged, this, &TFormMazeMaker::ValueChange);
    connect(CheckBoxShowPath_, &QCheckBox::toggled, this, &TFormMazeMaker::ValueChange);
    for (QRadioButton* radio : {pathLine_, pathBlocks_, colourRainbow_, colourOne_})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ValueChange();
        });
    ButtonNewMazeClick();
}

app::MazeSettings TFormMazeMaker::Settings() const {
    app::MazeSettings s;
    s.XCells = SpinEditXCells_->value();
    s.YCells = SpinEditYCells_->value();
    s.XPixels = SpinEditXPixels_->value();
    s.YPixels = SpinEditYPixels_->value();
    s.Seed = app::ParseMazeSeed(EditRandSeed_->text()).value_or(app::kFallbackSeed);
    s.ShowPath = CheckBoxShowPath_->isChecked();
    s.PathStyle = pathBlocks_->isChecked() ? 1 : 0;
    s.OneColour = colourOne_->isChecked();
    s.PathColour = shapeColour_;
    return s;
}

void TFormMazeMaker::BuildMaze() {
    // A call arriving while a build runs returns at once. The flag clears only after the new
    // picture and length are shown.
    if (building_) return;
    building_ = true;
    setCursor(Qt::WaitCursor);
    const app::MazePicture maze = app::MakeMazePicture(Settings());
    // The image is kept so that saving writes exactly the image on screen.
    picture_ = maze.Picture;
    ImageMaze_->setPixmap(QPixmap::fromImage(picture_));
    ImageMaze_->resize(picture_.size());
    LabelLength_->setText(QStringLiteral("길이 = ") + QString::number(maze.Length));
    unsetCursor();
    building_ = false;
}

QString TFormMazeMaker::LengthText() const {
    return LabelLength_->text();
}

// Every change regenerates from Settings. With seed and cell counts unchanged the layout stays the
// same, and only its drawing changes.
void TFormMazeMaker::ValueChange() {
    BuildMaze();
}

void TFormMazeMaker::ButtonNewMazeClick() {
    // Written unsigned, so the seed can be typed back into the digits-only edit.
    const QSignalBlocker quiet(EditRandSeed_);
    // The blocker above stops textChanged from also building through ValueChange, so each click
    // builds once.
    EditRandSeed_->setText(QString::number(app::clockSeed()));
    BuildMaze();
}

void TFormMazeMaker::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Returns while the scroll area pointer is still null, which covers a resize event that
    // arrives before the constructor has created it.
    if (!ScrollBoxMaze_) return;
    const QSignalBlocker quietX(SpinEditXPixels_), quietY(SpinEditYPixels_);
    // The size is one less than the scroll area, rounded down to a multiple of 50, so widths 551
    // and 600 both give 550. The spin box clamps the result to 100..3000. The blockers turn two
    // builds through ValueChange into the single one below.
    SpinEditXPixels_->setValue((ScrollBoxMaze_->width() - 1) / 50 * 50);
    SpinEditYPixels_->setValue((ScrollBoxMaze_->height() - 1) / 50 * 50);
    BuildMaze();
}

void TFormMazeMaker::ShapeColorMouseDown() {
    const std::optional<QColor> chosen = dialogs::ChooseColor(platform::toQColor(shapeColour_), this);
    if (!chosen) return;
    shapeColour_ = platform::fromQColor(*chosen);
    BuildMaze();
}

bool TFormMazeMaker::ButtonPrintClick() {
    // The printer the user chose in the print preview or the options, as every other print.
    QPrinter& printer = print::CurrentPrinter();
    if (!print::PrinterCanPrint(printer)) {
        ShowAlert(QStringLiteral("인쇄할 프린터가 없습니다."), platform::MB_ICONWARNING);
        return false;
    }
    const print::TJobResult job =
        app::PrintMazeOn(printer, Settings(), app::ReadShellAddresses().MakerWebAddress);
    if (!job.Printed) {
        ShowAlert(job.Error, platform::MB_ICONWARNING);
        return false;
    }
    ShowAlert(app::SentToText(app::MsgText(30017), printer), platform::MB_ICONINFORMATION);
    return true;
}

void TFormMazeMaker::ButtonSaveClick() {
    // An empty path means the chooser closed without a choice. The filter offers only BMP files.
    const QString path = files_.SaveFile(
        this, {QString(), QStringLiteral("Bitmaps (*.bmp)|*.bmp"), QStringLiteral("BMP"), QString()});
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path) && !AskReplaceFile(path)) return;
    if (QString error; !platform::saveImage(picture_, path, "BMP", -1, &error))
        ShowAlert(QStringLiteral("파일을 저장하지 못했습니다.\n%1").arg(error), platform::MB_ICONWARNING);
}
