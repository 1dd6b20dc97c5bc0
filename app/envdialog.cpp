/*
 * Builds and runs the options dialog. A column of clickable labels on the left selects pages of a
 * stacked widget. Each label carries its page tag in a "Tag" property, and the dialog's event
 * filter turns a mouse release on an enabled label into lblEditClick. SetValues fills the controls
 * from a TEnvValues and Values reads them back. FormShow, run on the first show only, applies the
 * enabled and visible states that depend on the designer's sheet and the checked radios. OK hands
 * the values, Modified, a settings store, the settings and the designer to EnvOk, which decides
 * the message and whether to close.
 */
#include "app/envdialog.h"

#include "app/printersetup.h"
#include "app/printoptions.h"
#include "app/setmarginwindow.h"
#include "app/testpage.h"
#include "app/texts.h"
#include "common/chrometext.h"
#include "common/datafolders.h"
#include "common/msgtext.h"
#include "designer/designer.h"
#include "designer/pvsheet.h"
#include "dialogs/dialogframe.h"
#include "platform/folders.h"
#include "platform/gdicanvas.h"
#include "platform/messagebox.h"
#include "print/preview.h"
#include "print/printing.h"
#include "setup/envsetup.h"
#include "setup/settings.h"
#include "setup/updatecheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {
namespace {

// The dialog's client size and the width of the page label column, in pixels.
constexpr int kClientWidth = 412;
constexpr int kClientHeight = 334;
constexpr int kLabelColumnWidth = 100;
// Shown in the default-sheet label whenever no default sheet is set.
const QString kNoDefaultSheet = QStringLiteral("지정 안함");

// A paint box: its picture comes from its owner.
class TPaintBox : public QWidget {
public:
    // The owner's function is called on every repaint with the box's current width and height, so
    // the owner draws to fit the box.
    explicit TPaintBox(std::function<void(QPainter&, int, int)> paint) : paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, width(), height());
    }

private:
    std::function<void(QPainter&, int, int)> paint_;
};

// Window colour for a box that takes input, button face for one that does not.
void showEnabled(QWidget* w, bool on, const QString& offColour = QStringLiteral("palette(button)")) {
    // Besides enabling, the background is set by style sheet. On, it uses the palette's base
    // colour. Off, it uses offColour: button face unless a caller passes another, such as silver
    // for the text frame length.
    w->setEnabled(on);
    w->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(on ? QStringLiteral("palette(base)") : offColour));
}

QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Sets the object name and returns the same pointer, so creation and naming fit in one expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// ===== The folder box.

TFolderEdit::TFolderEdit(const QString& caption, QWidget* parent) : QWidget(parent), edit_(new QLineEdit) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    row->addWidget(edit_, 1);
    row->addWidget(browse);
    connect(edit_, &QLineEdit::textChanged, this, &TFolderEdit::textChanged);
    // clicked is emitted before the folder dialog opens, so listeners see the click even when the
    // user cancels.
    connect(browse, &QToolButton::clicked, this, [this, caption] {
        emit clicked();
        const QString folder = QFileDialog::getExistingDirectory(this, caption, edit_->text());
        // A cancelled dialog returns an empty string and leaves the text as it was. A chosen
        // folder gets a trailing separator, and setting it emits textChanged.
        if (!folder.isEmpty()) edit_->setText(platform::withTrailingSeparator(folder));
    });
}

// Collects the root paths of valid, ready volumes whose file system is ISO 9660 or UDF, sorted so
// the drive list has a stable order.
QStringList DiscDriveFolders() {
    QStringList folders;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The type is lowered so that a volume reported as "UDF" or "ISO9660" matches too.
        const QByteArray type = volume.fileSystemType().toLower();
        if (volume.isValid() && volume.isReady() && (type == "iso9660" || type == "udf"))
            folders << volume.rootPath();
    }
    folders.sort();
    return folders;
}

// ===== The dialog.

TfrmEnv::TfrmEnv(setup::MainSettings& settings, TVLDesigner& designer, QWidget* owner)
    : QDialog(owner), s_(settings), designer_(designer) {
    setObjectName(QStringLiteral("frmEnv"));
    dialogs::PrepareDialog(*this, QStringLiteral("환경설정"), QSize(kClientWidth, kClientHeight));

    // The label column has a fixed width; each addPage appends one label to its layout.
    labelColumn_ = new QWidget;
    labelColumn_->setFixedWidth(kLabelColumnWidth);
    auto* labels = new QVBoxLayout(labelColumn_);
    labels->setContentsMargins(8, 12, 4, 4);
    labels->setSpacing(8);
    pages_ = new QStackedWidget;

    // The order of the addPage calls is the order of the labels in the left column.
    addPage(kEditPage, QStringLiteral("편집"), buildEditPage());
    addPage(kPreviewPrintPage, QStringLiteral("미리보기 / 인쇄"), buildPreviewPage());
    addPage(kFilePathPage, QStringLiteral("파일 경로"), buildFilePathPage());
    addPage(kClipArtPage, QStringLiteral("클립아트 경로"), buildClipArtPage());
    addPage(kPrintAreaPage, QStringLiteral("인쇄 범위 설정"), buildPrintAreaPage());
    addPage(kPrinterPage, QStringLiteral("여백 조정"), buildPrinterPage());
    // The general page is added with its label hidden, so no click reaches it; ShowPage could
    // still show it by tag.
    addPage(kNormalPage, QStringLiteral("일반"), buildNormalPage(), false);
    addPage(kUpdatePage, QStringLiteral("업데이트"), buildUpdatePage());
    // The stretch after the last label keeps the labels packed at the top.
    labels->addStretch(1);

    lblInfo = named(new QLabel, "lblInfo");
    lblInfo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblUpdateInfo =
        named(new QLabel(QStringLiteral("인터넷이 연결된 상태에서만 사용이 가능합니다.")), "lblUpdateInfo");
    lblUpdateInfo->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    // Shown only while the update page is current (see ShowPage).
    lblUpdateInfo->hide();
    btnOK = named(new QPushButton(QStringLiteral("확인")), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("취소")), "btnCancel");
    // autoDefault is off for both buttons, so neither becomes the dialog's default button when it
    // takes focus.
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setFlat(true);
        b->setAutoDefault(false);
    }
    // The lambda calls the overload that makes its own registry store.
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEnv::btnCancelClick);

    auto* right = new QVBoxLayout;
    right->addWidget(pages_, 1);
    right->addWidget(lblUpdateInfo);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(labelColumn_);
    top->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    bottom->addSpacing(8);
    bottom->addWidget(lblInfo, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 8, 6);
    column->addLayout(top, 1);
    column->addLayout(bottom);
    // The disc drive list is filled once, at construction, so SetValues can select the saved drive
    // in it.
    fillDrives();
}

TfrmEnv::~TfrmEnv() = default;

// Records the label and the page under the tag in two maps. It also appends the label to the
// column and the page to the stack.
void TfrmEnv::addPage(int tag, const QString& caption, QWidget* page, bool visible) {
    auto* label = new QLabel(caption);
    // The tag is kept on the label as a property; the event filter reads it back to know which
    // page to show.
    label->setProperty("Tag", tag);
    label->setCursor(Qt::PointingHandCursor);
    // The dialog filters the label's events, which is what makes the label clickable.
    label->installEventFilter(this);
    label->setVisible(visible);
    static_cast<QVBoxLayout*>(labelColumn_->layout())->addWidget(label);
    pageLabels_[tag] = label;
    pageWidgets_[tag] = page;
    pages_->addWidget(page);
}

bool TfrmEnv::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        // Only enabled labels that carry a Tag react, so the print area label cannot be clicked
        // while it is disabled. The release is consumed, so nothing else handles it.
        if (label != nullptr && label->isEnabled() && label->property("Tag").isValid()) {
            lblEditClick(label->property("Tag").toInt());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns null for a tag that was never added.
QLabel* TfrmEnv::PageLabel(int tag) const {
    const auto it = pageLabels_.find(tag);
    return it == pageLabels_.end() ? nullptr : it->second;
}

QWidget* TfrmEnv::Page(int tag) const {
    const auto it = pageWidgets_.find(tag);
    return it == pageWidgets_.end() ? nullptr : it->second;
}

// ----- Pages.

QWidget* TfrmEnv::buildEditPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(4);

    auto* undo = new QGroupBox(QStringLiteral("실행 취소 단계"));
    auto* undoGrid = new QGridLayout(undo);
    txtDesign = named(new QSpinBox, "txtDesign");
    // The ranges come from the settings limits. 100 is only the starting value until SetValues
    // runs.
    txtDesign->setRange(0, setup::kMaxUndoLevelLimit);
    txtDesign->setValue(100);
    txtImage = named(new QSpinBox, "txtImage");
    txtImage->setRange(0, setup::kMaxImageUndoLevelLimit);
    undoGrid->addWidget(new QLabel(QStringLiteral("디자인:")), 0, 0);
    undoGrid->addWidget(txtDesign, 0, 1);
    undoGrid->addWidget(new QLabel(QStringLiteral("이미지:")), 0, 2);
    undoGrid->addWidget(txtImage, 0, 3);
    column->addWidget(undo);

    auto* sheet = new QGroupBox(QStringLiteral("기본 라벨 용지"));
    auto* sheetColumn = new QVBoxLayout(sheet);
    radDefLabel = named(new QRadioButton(QStringLiteral("지정안함")), "radDefLabel");
    radDefLabel2 =
        named(new QRadioButton(QStringLiteral("현재 편집중인 용지를 기본 용지로 설정")), "radDefLabel2");
    // "No default sheet" is the starting choice; SetValues checks the second radio when a sheet
    // code is set.
    radDefLabel->setChecked(true);
    lblDefLabel = named(new QLabel(kNoDefaultSheet), "lblDefLabel");
    lblDefLabel->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    auto* first = new QHBoxLayout;
    first->addWidget(radDefLabel);
    first->addWidget(lblDefLabel, 1);
    sheetColumn->addLayout(first);
    sheetColumn->addWidget(radDefLabel2);
    column->addWidget(sheet);

    auto* frame = new QGroupBox(QStringLiteral("문자열 영역"));
    auto* frameGrid = new QGridLayout(frame);
    chkStrArea = named(new QCheckBox(QStringLiteral("문자열 영역 표시")), "chkStrArea");
    txtStrSize = named(new QSpinBox, "txtStrSize");
    txtStrSize->setRange(setup::kTextBorderLengthMin, setup::kTextBorderLengthMax);
    txtStrSize->setValue(kDefaultTextBorderLength);
    pnStrColor = named(new dialogs::ColorButton, "pnStrColor");
    btnDefStr = named(new QPushButton(QStringLiteral("기본 값으로")), "btnDefStr");
    // The preview box calls back into the dialog, so the drawing reads the current check, length
    // and colour.
    pbPreviewBorder =
        named(new TPaintBox([this](QPainter& p, int w, int h) { PaintTextFramePreview(p, w, h); }),
              "pbPreviewBorder");
    pbPreviewBorder->setFixedSize(60, 40);
    pbPreviewBorder->setAutoFillBackground(true);
    pbPreviewBorder->setStyleSheet(QStringLiteral("background-color: white;"));
    frameGrid->addWidget(chkStrArea, 0, 0, 1, 2);
    frameGrid->addWidget(new QLabel(QStringLiteral("길이:")), 1, 0);
    frameGrid->addWidget(txtStrSize, 1, 1);
    frameGrid->addWidget(new QLabel(QStringLiteral("색상:")), 2, 0);
    frameGrid->addWidget(pnStrColor, 2, 1);
    frameGrid->addWidget(pbPreviewBorder, 0, 2, 2, 1, Qt::AlignCenter);
    frameGrid->addWidget(btnDefStr, 2, 2);
    frameGrid->setColumnStretch(1, 1);
    column->addWidget(frame);
    column->addStretch(1);

    // Changes to the length and the colour repaint the preview as well as marking the options
    // changed.
    connect(txtDesign, &QSpinBox::valueChanged, this, [this] { markModified(); });
    connect(txtImage, &QSpinBox::valueChanged, this, [this] { markModified(); });
    connect(radDefLabel, &QRadioButton::clicked, this, &TfrmEnv::radDefLabelClick);
    connect(radDefLabel2, &QRadioButton::clicked, this, &TfrmEnv::radDefLabel2Click);
    connect(chkStrArea, &QCheckBox::clicked, this, &TfrmEnv::chkStrAreaClick);
    connect(txtStrSize, &QSpinBox::valueChanged, this, [this] {
        pbPreviewBorder->update();
        markModified();
    });
    connect(pnStrColor, &dialogs::ColorButton::colorChanged, this, [this] {
        pbPreviewBorder->update();
        markModified();
    });
    connect(btnDefStr, &QPushButton::clicked, this, &TfrmEnv::btnDefStrClick);
    return page;
}

QWidget* TfrmEnv::buildPreviewPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* clipping = new QGroupBox(QStringLiteral("클리핑"));
    auto* clipColumn = new QVBoxLayout(clipping);
    chkClipping = named(new QCheckBox(QStringLiteral("클리핑(Clipping) 처리")), "chkClipping");
    chkInner = named(new QCheckBox(QStringLiteral("안쪽 영역")), "chkInner");
    chkOuter = named(new QCheckBox(QStringLiteral("바깥 영역")), "chkOuter");
    auto* inOut = new QHBoxLayout;
    inOut->addSpacing(16);
    inOut->addWidget(chkInner);
    inOut->addWidget(chkOuter);
    clipColumn->addWidget(chkClipping);
    clipColumn->addLayout(inOut);
    column->addWidget(clipping);

    auto* pictures = new QGroupBox(QStringLiteral("그림 인쇄"));
    auto* pictureRow = new QHBoxLayout(pictures);
    radDirect = named(new QRadioButton(QStringLiteral("직접 출력 모드")), "radDirect");
    radMulti = named(new QRadioButton(QStringLiteral("호환 모드")), "radMulti");
    radMulti->setChecked(true);
    pictureRow->addWidget(radDirect);
    pictureRow->addWidget(radMulti);
    column->addWidget(pictures);

    auto* outline = new QGroupBox(QStringLiteral("칼선"));
    auto* outlineGrid = new QGridLayout(outline);
    seLineWidth = named(new QDoubleSpinBox, "seLineWidth");
    // The C locale keeps the decimal point a dot whatever the system locale. Width is entered in
    // millimetres, with one decimal, in steps of 0.1.
    seLineWidth->setLocale(QLocale::c());
    seLineWidth->setDecimals(1);
    seLineWidth->setSingleStep(0.1);
    seLineWidth->setRange(0.0, static_cast<double>(setup::kOutlineWidthMax));
    LineColorPanel = named(new dialogs::ColorButton, "LineColorPanel");
    outlineGrid->addWidget(new QLabel(QStringLiteral("선 폭 :")), 0, 0);
    outlineGrid->addWidget(seLineWidth, 0, 1);
    outlineGrid->addWidget(new QLabel(QStringLiteral("(mm)")), 0, 2);
    outlineGrid->addWidget(new QLabel(QStringLiteral("색상 :")), 1, 0);
    outlineGrid->addWidget(LineColorPanel, 1, 1);
    column->addWidget(outline);
    column->addStretch(1);

    // The clipping box also enables or disables the inner and outer boxes (see chkClippingClick).
    connect(chkClipping, &QCheckBox::clicked, this, &TfrmEnv::chkClippingClick);
    for (QCheckBox* box : {chkInner, chkOuter})
        connect(box, &QCheckBox::clicked, this, [this] { markModified(); });
    for (QRadioButton* radio : {radDirect, radMulti})
        connect(radio, &QRadioButton::clicked, this, [this] { markModified(); });
    connect(seLineWidth, &QDoubleSpinBox::valueChanged, this, [this] { markModified(); });
    connect(LineColorPanel, &dialogs::ColorButton::colorChanged, this, [this] { markModified(); });
    return page;
}

QWidget* TfrmEnv::buildFilePathPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    chkDefFolder = named(new QCheckBox(QStringLiteral("내 문서 폴더에 저장(기본 설정)")), "chkDefFolder");
    deDesignPath = named(new TFolderEdit(QStringLiteral("디자인 파일 경로:")), "deDesignPath");
    deBaseDir = named(new TFolderEdit(QStringLiteral("기본 경로:")), "deBaseDir");
    column->addWidget(chkDefFolder);
    column->addWidget(new QLabel(QStringLiteral("디자인 파일 경로:")));
    column->addWidget(deDesignPath);
    // The install folder box is kept but not shown.
    deBaseDir->hide();
    column->addWidget(deBaseDir);
    column->addStretch(1);
    // Checking this box fills the design folder box with the default folder (see
    // chkDefFolderClick).
    connect(chkDefFolder, &QCheckBox::clicked, this, &TfrmEnv::chkDefFolderClick);
    for (TFolderEdit* edit : {deDesignPath, deBaseDir})
        connect(edit, &TFolderEdit::textChanged, this, [this] { markModified(); });
    return page;
}

QWidget* TfrmEnv::buildClipArtPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    radCD = named(new QRadioButton(QStringLiteral("벨모라 오라빅스 설치 CD(CDROM)")), "radCD");
    cbDrive = named(new QComboBox, "cbDrive");
    radHD = named(new QRadioButton(QStringLiteral("프로그램이 설치된 드라이브(Hard Disk)")), "radHD");
    radCustom = named(new QRadioButton(QStringLiteral("직접 지정")), "radCustom");
    deDirectPath = named(new TFolderEdit(QStringLiteral("클립아트 경로:")), "deDirectPath");
    radHD->setChecked(true);
    auto* drive = new QHBoxLayout;
    drive->addSpacing(16);
    drive->addWidget(cbDrive, 1);
    column->addWidget(radCD);
    column->addLayout(drive);
    column->addWidget(radHD);
    column->addWidget(radCustom);
    auto* folder = new QHBoxLayout;
    folder->addSpacing(16);
    folder->addWidget(new QLabel(QStringLiteral("클립아트 경로:")));
    folder->addWidget(deDirectPath, 1);
    column->addLayout(folder);
    column->addStretch(1);
    // All three radios share one handler, which enables the drive list or the folder box to match
    // the checked radio.
    for (QRadioButton* radio : {radCD, radHD, radCustom})
        connect(radio, &QRadioButton::clicked, this, &TfrmEnv::radCDClick);
    // A click on the browse button marks the options changed even when its dialog is cancelled.
    connect(deDirectPath, &TFolderEdit::clicked, this, [this] { markModified(); });
    connect(deDirectPath, &TFolderEdit::textChanged, this, [this] { markModified(); });
    return page;
}

QWidget* TfrmEnv::buildPrintAreaPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    seSheets = named(new QSpinBox, "seSheets");
    // At least one sheet and at most 99999.
    seSheets->setRange(1, 99999);
    chkPA1 = named(new QCheckBox(QStringLiteral("칼선 인쇄")), "chkPA1");
    chkPA2 = named(new QCheckBox(QStringLiteral("모든 라벨에 마스터 출력")), "chkPA2");
    chkPA3 = named(new QCheckBox, "chkPA3");
    // The master option and the third box stay hidden. chkPA3's value is still written by
    // SetValues and read by Values.
    chkPA2->hide();
    chkPA3->hide();
    previewSheet_ = named(new TVLPvSheet, "PreviewSheet");
    previewSheet_->setFixedSize(140, 198);
    grid->addWidget(new QLabel(QStringLiteral("반복 인쇄")), 0, 0);
    grid->addWidget(seSheets, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("장")), 0, 2);
    grid->addWidget(chkPA1, 1, 0, 1, 3);
    grid->addWidget(chkPA2, 2, 0, 1, 3);
    grid->addWidget(chkPA3, 3, 0, 1, 3);
    grid->addWidget(previewSheet_, 0, 3, 5, 1, Qt::AlignTop);
    grid->setRowStretch(4, 1);
    for (QCheckBox* box : {chkPA1, chkPA2, chkPA3})
        connect(box, &QCheckBox::clicked, this, [this] { markModified(); });
    return page;
}

QWidget* TfrmEnv::buildPrinterPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    radPR1 = named(new QRadioButton(QStringLiteral("Printer 1")), "radPR1");
    radPR2 = named(new QRadioButton(QStringLiteral("Printer 2")), "radPR2");
    radPR1->setChecked(true);
    edPrinter1 = named(new QLineEdit(QStringLiteral("Printer 1")), "edPrinter1");
    edPrinter2 = named(new QLineEdit(QStringLiteral("Printer 2")), "edPrinter2");
    // Each profile has a left margin edit and a top margin edit. The tag tells which margin a
    // typed value moves in the preview.
    seMargin11 = named(new TMarginEdit(kLeftMarginTag), "seMargin11");
    seMargin12 = named(new TMarginEdit(kTopMarginTag), "seMargin12");
    seMargin21 = named(new TMarginEdit(kLeftMarginTag), "seMargin21");
    seMargin22 = named(new TMarginEdit(kTopMarginTag), "seMargin22");
    prvMgn = MakeMarginPreview();
    // The base is the page's own margins, taken before any offset moved them.
    MarginBaseLeft = prvMgn->Margins().Left.GetMillimeters();
    MarginBaseTop = prvMgn->Margins().Top.GetMillimeters();
    btnSetPrinter = named(new QPushButton(QStringLiteral("프린터 설정")), "btnSetPrinter");
    btnTestPrint = named(new QPushButton(QStringLiteral("테스트 인쇄")), "btnTestPrint");

    auto* radios = new QHBoxLayout;
    radios->addWidget(radPR1);
    radios->addWidget(radPR2);
    grid->addLayout(radios, 0, 0, 1, 2);
    // The two profiles share their places: only the checked one is shown.
    grid->addWidget(new QLabel(QStringLiteral("이름:")), 1, 0);
    grid->addWidget(edPrinter1, 1, 1);
    grid->addWidget(edPrinter2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("왼쪽(mm):")), 2, 0);
    grid->addWidget(seMargin11, 2, 1);
    grid->addWidget(seMargin21, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("위쪽(mm):")), 3, 0);
    grid->addWidget(seMargin12, 3, 1);
    grid->addWidget(seMargin22, 3, 1);
    grid->addWidget(btnSetPrinter, 4, 0, 1, 2);
    grid->addWidget(btnTestPrint, 5, 0, 1, 2);
    grid->addWidget(prvMgn, 0, 2, 7, 1, Qt::AlignTop);
    grid->setRowStretch(6, 1);

    for (QRadioButton* radio : {radPR1, radPR2})
        connect(radio, &QRadioButton::clicked, this, &TfrmEnv::radPR1Click);
    // The radio's caption follows the profile name as it is typed.
    connect(edPrinter1, &QLineEdit::textChanged, this, [this](const QString& text) {
        radPR1->setText(text);
        markModified();
    });
    connect(edPrinter2, &QLineEdit::textChanged, this, [this](const QString& text) {
        radPR2->setText(text);
        markModified();
    });
    // All four margin edits share seMargin11Change and pass themselves, so the preview knows which
    // margin and which profile the text belongs to.
    for (TMarginEdit* edit : {seMargin11, seMargin12, seMargin21, seMargin22})
        connect(edit, &QDoubleSpinBox::textChanged, this,
                [this, edit](const QString& text) { seMargin11Change(*edit, text); });
    connect(btnSetPrinter, &QPushButton::clicked, this, &TfrmEnv::btnSetPrinterClick);
    connect(btnTestPrint, &QPushButton::clicked, this, [this] { btnTestPrintClick(); });
    return page;
}

QWidget* TfrmEnv::buildNormalPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    seNoticeInterval = named(new QSpinBox, "seNoticeInterval");
    seNoticeInterval->setRange(setup::kNoticeIntervalMin, setup::kNoticeIntervalMax);
    grid->addWidget(new QLabel(QStringLiteral("알림 간격(일):")), 0, 0);
    grid->addWidget(seNoticeInterval, 0, 1);
    grid->setRowStretch(1, 1);
    connect(seNoticeInterval, &QSpinBox::valueChanged, this, [this] { markModified(); });
    return page;
}

QWidget* TfrmEnv::buildUpdatePage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* program = new QGroupBox(QStringLiteral("프로그램 업데이트"));
    btnPGUpdate = named(new QPushButton(QStringLiteral("Oravix Update")), "btnPGUpdate");
    (new QVBoxLayout(program))->addWidget(btnPGUpdate);
    column->addWidget(program);

    auto* samples = new QGroupBox(QStringLiteral("샘플 디자인"));
    auto* sampleColumn = new QVBoxLayout(samples);
    radAll = named(new QRadioButton(QStringLiteral("전체 샘플 디자인")), "radAll");
    radEach = named(new QRadioButton(QStringLiteral("해당 코드의 샘플 디자인")), "radEach");
    radEach->setChecked(true);
    txtCode = named(new QLineEdit, "txtCode");
    btnSampleUpate = named(new QPushButton(QStringLiteral("Sample Download")), "btnSampleUpate");
    sampleColumn->addWidget(radAll);
    sampleColumn->addWidget(radEach);
    sampleColumn->addWidget(txtCode);
    sampleColumn->addWidget(note(QStringLiteral(" (복수 입력시 ','로 구분. 공백사용 금지)")));
    sampleColumn->addWidget(note(QStringLiteral("(예. 7392 또는 7398,7422,7392A)")));
    sampleColumn->addWidget(btnSampleUpate);
    column->addWidget(samples);
    column->addStretch(1);
    connect(btnPGUpdate, &QPushButton::clicked, this, &TfrmEnv::btnPGUpdateClick);
    connect(btnSampleUpate, &QPushButton::clicked, this, &TfrmEnv::btnSampleUpateClick);
    return page;
}

void TfrmEnv::fillDrives() {
    // The list is cleared first, so a second call does not repeat the drives.
    cbDrive->clear();
    cbDrive->addItems(DiscDriveFolders());
}

// ----- Values.

void TfrmEnv::SetValues(const TEnvValues& v) {
    // setChecked does not emit clicked, so the click handlers do not run while values are filled.
    // FormShow and the direct calls below apply the enabled states instead.
    txtDesign->setValue(v.DesignUndo);
    txtImage->setValue(v.ImageUndo);
    DefaultSheetComp = v.DefaultSheetComp;
    DefaultSheetType = v.DefaultSheetType;
    DefaultSheetCode = v.DefaultSheetCode;
    (v.DefaultSheetCode.isEmpty() ? radDefLabel : radDefLabel2)->setChecked(true);
    chkStrArea->setChecked(v.ShowTextBorder);
    txtStrSize->setValue(v.TextBorderLength);
    pnStrColor->setColor(v.TextBorderColor);
    // The text frame controls get their enabled look here directly, because checking the box does
    // not run chkStrAreaClick.
    showEnabled(txtStrSize, v.ShowTextBorder, QStringLiteral("silver"));
    pnStrColor->setEnabled(v.ShowTextBorder);
    chkClipping->setChecked(v.Clipping);
    chkInner->setChecked(v.ClipInner);
    chkOuter->setChecked(v.ClipOuter);
    (v.ImagePrintMode == 0 ? radDirect : radMulti)->setChecked(true);
    seLineWidth->setValue(static_cast<double>(v.OutlineWidth));
    LineColorPanel->setColor(v.OutlineColor);
    deDesignPath->setText(v.DesignPath);
    deBaseDir->setText(v.BaseDirectory);
    switch (v.ClipArtSource) {
    case TClipArtSource::kDisc:
        radCD->setChecked(true);
        // A saved drive that is not in the current disc list leaves the selection as it was;
        // FormShow then picks the first drive.
        if (const int i = cbDrive->findText(v.ClipArtDrive); i >= 0) cbDrive->setCurrentIndex(i);
        break;
    case TClipArtSource::kProgramDrive:
        radHD->setChecked(true);
        break;
    case TClipArtSource::kCustom:
        radCustom->setChecked(true);
        // The custom folder is filled only when that source is chosen; otherwise the folder box
        // keeps its text.
        deDirectPath->setText(v.ClipArtFolder);
        break;
    }
    seSheets->setValue(v.Sheets);
    chkPA1->setChecked(v.PrintCutLines);
    chkPA3->setChecked(v.PrintAreaOption);
    seNoticeInterval->setValue(v.NoticeInterval);
    ShowProfileValues(profileEdits(), v.Printers);
    (v.Printers.Printer1Active ? radPR1 : radPR2)->setChecked(true);
}

TEnvValues TfrmEnv::Values() const {
    TEnvValues v;
    v.DesignUndo = txtDesign->value();
    v.ImageUndo = txtImage->value();
    v.DefaultSheetComp = DefaultSheetComp;
    v.DefaultSheetType = DefaultSheetType;
    v.DefaultSheetCode = DefaultSheetCode;
    v.ShowTextBorder = chkStrArea->isChecked();
    v.TextBorderLength = txtStrSize->value();
    v.TextBorderColor = pnStrColor->color();
    v.Clipping = chkClipping->isChecked();
    v.ClipInner = chkInner->isChecked();
    v.ClipOuter = chkOuter->isChecked();
    v.ImagePrintMode = radDirect->isChecked() ? 0 : 1;
    v.OutlineWidth = static_cast<long double>(seLineWidth->value());
    v.OutlineColor = LineColorPanel->color();
    v.DesignPath = deDesignPath->text();
    v.BaseDirectory = deBaseDir->text();
    // The program drive is the fallback when neither the disc radio nor the custom radio is
    // checked.
    v.ClipArtSource = radCD->isChecked()       ? TClipArtSource::kDisc
                      : radCustom->isChecked() ? TClipArtSource::kCustom
                                               : TClipArtSource::kProgramDrive;
    // The drive and the folder are read whatever the source, so the values always carry both.
    v.ClipArtDrive = cbDrive->currentText();
    v.ClipArtFolder = deDirectPath->text();
    v.Sheets = seSheets->value();
    v.PrintCutLines = chkPA1->isChecked();
    v.PrintAreaOption = chkPA3->isChecked();
    v.NoticeInterval = seNoticeInterval->value();
    // The printer names and margins come back through the same edit groups that SetValues filled,
    // together with which profile is active.
    v.Printers = ProfileValues(profileEdits(), radPR1->isChecked());
    return v;
}

TProfileEdits TfrmEnv::profileEdits() const {
    // Grouped by kind: the two name edits, the two left margins, then the two top margins, with
    // the first profile first in each pair.
    return {{edPrinter1, edPrinter2}, {seMargin11, seMargin21}, {seMargin12, seMargin22}};
}

// ----- Showing.

void TfrmEnv::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs only on the first show. Showing the dialog again keeps the page and the states
    // the user left.
    if (shown_) return;
    FormShow();
}

void TfrmEnv::FormShow() {
    shown_ = true;
    ShowPage(kEditPage);
    lblInfo->setText(PageLabel(kEditPage)->text());
    // The current-sheet choice is offered only while the designer shows a sheet; otherwise its
    // tooltip gives the reason.
    const bool sheetShown = designer_.Sheet().Visible();
    radDefLabel2->setEnabled(sheetShown);
    radDefLabel2->setToolTip(sheetShown ? QString() : MsgText(kOptionsNoSheetHintMessage));
    if (radDefLabel->isChecked())
        lblDefLabel->setText(kNoDefaultSheet);
    else
        ShowDefaultSheet();
    // When no saved drive was selected, the first disc drive found is picked.
    if (cbDrive->currentIndex() < 0 && cbDrive->count() > 0) cbDrive->setCurrentIndex(0);
    // Both handlers run here to apply the enabled and visible states that SetValues set only by
    // checking radios. Both also call markModified.
    radCDClick();
    radPR1Click();
    // The checked profile's offsets move the margins from the start.
    for (TMarginEdit* edit : {seMargin11, seMargin12, seMargin21, seMargin22})
        if (edit->isEnabled()) ShowTypedMargin(*prvMgn, *edit, edit->text(), MarginBaseLeft, MarginBaseTop);
    // The print area page can be opened only when a sheet is loaded; the event filter ignores the
    // disabled label.
    PageLabel(kPrintAreaPage)->setEnabled(s_.SheetLoaded);
    chkInner->setEnabled(chkClipping->isChecked());
    chkOuter->setEnabled(chkClipping->isChecked());
}

void TfrmEnv::ShowPage(int tag) {
    // An unknown tag changes nothing, not even the current page.
    if (Page(tag) == nullptr) return;
    page_ = tag;
    pages_->setCurrentWidget(Page(tag));
    // Every label's style is rewritten: blue for the current page, black for the rest.
    for (const auto& [t, label] : pageLabels_)
        // A colour set for the label would hide that it is disabled: a disabled label is grey.
        label->setStyleSheet(
            QStringLiteral("QLabel { font-size: 9pt; color: %1; } QLabel:disabled { color: gray; }")
                .arg(t == tag ? u"blue" : u"black"));
    lblUpdateInfo->setVisible(tag == kUpdatePage);
}

void TfrmEnv::lblEditClick(int tag) {
    ShowPage(tag);
    if (QLabel* label = PageLabel(tag)) lblInfo->setText(label->text());
}

// ----- Handlers.

void TfrmEnv::radCDClick() {
    markModified();
    showEnabled(cbDrive, radCD->isChecked());
    // The folder's line edit gets the coloured look, and the whole box, browse button included,
    // gets the enabled state.
    showEnabled(deDirectPath->Edit(), radCustom->isChecked());
    deDirectPath->setEnabled(radCustom->isChecked());
}

void TfrmEnv::chkDefFolderClick() {
    markModified();
    // Unchecking keeps whatever folder the box holds.
    if (!chkDefFolder->isChecked()) return;
    // The default design folder under the user's documents, made where it is missing.
    const QString folder =
        platform::withTrailingSeparator(platform::joinPath({s_.PersonalDir, common::kAppDesignFolderName}));
    // mkpath makes every missing folder along the path. The path is put in the box either way.
    QDir().mkpath(folder);
    deDesignPath->setText(folder);
}

void TfrmEnv::chkClippingClick() {
    markModified();
    chkInner->setEnabled(chkClipping->isChecked());
    chkOuter->setEnabled(chkClipping->isChecked());
}

void TfrmEnv::radDefLabelClick() {
    // The check makes the handler act only when this choice is the one turned on.
    if (!radDefLabel->isChecked()) return;
    DefaultSheetComp.clear();
    DefaultSheetType.clear();
    DefaultSheetCode.clear();
    ShowDefaultSheet();
}

void TfrmEnv::radDefLabel2Click() {
    if (!radDefLabel2->isChecked()) return;
    // Copies the current sheet's three fields into the default ones.
    DefaultSheetComp = CurrentSheetComp;
    DefaultSheetType = CurrentSheetType;
    DefaultSheetCode = CurrentSheetCode;
    ShowDefaultSheet();
}

void TfrmEnv::ShowDefaultSheet() {
    // The code comes from the settings store, whose values may be long.
    lblDefLabel->setText(DefaultSheetComp.isEmpty() ? kNoDefaultSheet : common::PreCutText(DefaultSheetCode));
}

void TfrmEnv::chkStrAreaClick() {
    const bool on = chkStrArea->isChecked();
    showEnabled(txtStrSize, on, QStringLiteral("silver"));
    pnStrColor->setEnabled(on);
    pbPreviewBorder->update();
    markModified();
}

void TfrmEnv::btnDefStrClick() {
    chkStrArea->setChecked(true);
    pnStrColor->setColor(kDefaultTextBorderColor);
    txtStrSize->setValue(kDefaultTextBorderLength);
    // Setting the check does not emit clicked, so the handler is called directly to refresh the
    // enabled states and the preview.
    chkStrAreaClick();
}

void TfrmEnv::PaintTextFramePreview(QPainter& painter, int w, int h) {
    if (chkStrArea->isChecked()) {
        platform::GdiCanvas canvas(painter);
        canvas.setPen(platform::GdiPen{pnStrColor->color(), platform::psSolid, 1});
        const int l = txtStrSize->value();
        // Each corner mark is l pixels long, cut to the box. In the 60 by 40 box, l = 10 draws
        // 10-pixel marks. l = 50 gives x = 50 but y = 39, the full height. l = 999 always means
        // the full side.
        const int x = l < w && l != 999 ? l : w - 1;
        const int y = l < h && l != 999 ? l : h - 1;
        const auto stroke = [&canvas](int x0, int y0, int x1, int y1) {
            canvas.moveTo(x0, y0);
            canvas.lineTo(x1, y1);
        };
        // Two strokes go out from each corner point, in the order top left, top right, bottom
        // left, bottom right.
        stroke(0, 0, x, 0);
        stroke(0, 0, 0, y);
        stroke(w - 1, 0, w - x - 1, 0);
        stroke(w - 1, 0, w - 1, y);
        stroke(0, h - 1, x, h - 1);
        stroke(0, h - 1, 0, h - y - 1);
        stroke(w - 1, h - 1, w - x - 1, h - 1);
        stroke(w - 1, h - 1, w - 1, h - y - 1);
    }
    // The default button stays enabled only while the frame differs from the default, and this is
    // checked on every repaint.
    btnDefStr->setEnabled(
        !IsDefaultTextFrame(chkStrArea->isChecked(), txtStrSize->value(), pnStrColor->color()));
}

void TfrmEnv::radPR1Click() {
    // Both profiles' edits share grid cells, so hiding the unchecked profile's edits leaves the
    // checked ones in view.
    const bool first = radPR1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edPrinter1, seMargin11, seMargin12}) {
        showEnabled(w, first);
        w->setVisible(first);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{edPrinter2, seMargin21, seMargin22}) {
        showEnabled(w, !first);
        w->setVisible(!first);
    }
    markModified();
}

void TfrmEnv::seMargin11Change(const TMarginEdit& edit, const QString& text) {
    markModified();
    // The preview's margins move from the base margins, taken at construction, by the typed
    // offset.
    ShowTypedMargin(*prvMgn, edit, text, MarginBaseLeft, MarginBaseTop);
}

void TfrmEnv::btnSetPrinterClick() {
    RunPrinterSetup(this);
}

bool TfrmEnv::btnTestPrintClick() {
    // Values() is read so that the test uses the edits as typed, not the saved settings.
    const TPrinterProfile active = Values().Printers.Active();
    // A page the printer did not take has been reported by the print engine: no "printed" then.
    if (!PrintTestPage(this, OptionsTestPageLines(), active.Left, active.Top, designer_.OutlineWidth))
        return false;
    ShowAlert(SentToText(MsgText(kTestPagePrintedMessage), print::CurrentPrinter()),
              platform::MB_OK | platform::MB_ICONINFORMATION);
    return true;
}

bool TfrmEnv::btnOKClick(TEnvSettingsStore& store) {
    // EnvOk decides, from Modified and the values, what to store, which message to show and
    // whether to close.
    const TEnvOkResult result = EnvOk(Modified, Values(), store, s_, designer_);
    if (result.Message) {
        // The not-written message has its own display with a warning icon; every other message is
        // shown as information.
        if (*result.Message == kOptionsNotWrittenMessage)
            ShowSettingsNotWritten(*result.Message, platform::MB_OK | platform::MB_ICONWARNING);
        else
            ShowMsg(*result.Message, platform::MB_OK | platform::MB_ICONINFORMATION);
    }
    // When EnvOk keeps the dialog open, the result is false and the dialog stays.
    if (!result.Close) return false;
    accept();
    return true;
}

bool TfrmEnv::btnOKClick() {
    // The store is local to this call and ends when the call returns.
    TRegistryEnvStore store;
    return btnOKClick(store);
}

void TfrmEnv::btnCancelClick() {
    reject();
}

void TfrmEnv::btnPGUpdateClick() {
    // The setup and update objects are made on the first click and kept, so later clicks,
    // UpdateReady and ProgramReceived share one update state. setup_ is made first because update_
    // is built from it.
    if (!update_) {
        setup_ = std::make_unique<setup::EnvironmentSetup>();
        update_ = std::make_unique<setup::EnvironmentUpdate>(*setup_);
        // An empty CD temp folder leaves the update object's own temp folder in place.
        if (!s_.CDTempDir.isEmpty()) update_->TempDir = s_.CDTempDir;
    }
    update_->UpdateProgram(btnPGUpdate);
}

void TfrmEnv::btnSampleUpateClick() {
    // Nothing happens when no download function was set.
    if (!SampleDownload) return;
    // busy is held for the length of the download call.
    const setup::RunGuard busy(btnSampleUpate);
    SampleDownload(this, radAll->isChecked(), txtCode->text());
}

bool TfrmEnv::UpdateReady() const {
    // False until the program update has been started once.
    return update_ && update_->UpdateReady;
}

bool TfrmEnv::ProgramReceived() const {
    return update_ && update_->ProgramReceived;
}

} // namespace app
