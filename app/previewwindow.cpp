/*
 * The print preview dialog has three parts: a top bar for zoom, printer choice, print and close; a
 * fixed-width options panel that a narrow strip can hide; and the preview itself. SetOptions fills
 * the option widgets from a TPreviewOptions and Options reads them back. Every edit calls touch(),
 * and touched_ decides whether the apply button, closing or printing first asks to store the
 * settings. The two printer profiles live in working_ and are edited through hidden controls
 * guarded by filling_. snapshot_ keeps the options as last shown or applied, for the default
 * button. Free functions prepare the preview before it is shown and report labels or objects left
 * out.
 */
#include "app/previewwindow.h"

#include "app/printersetup.h"
#include "app/setmarginwindow.h"
#include "app/testpage.h"
#include "app/texts.h"
#include "common/msgtext.h"
#include "common/uitext.h"
#include "designer/designer.h"
#include "designer/labelprint.h"
#include "dialogs/dialogframe.h"
#include "objects/picture.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "print/picturesleftout.h"
#include "print/preview.h"
#include "print/printing.h"
#include "setup/settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {
namespace {

// The dialog's minimum size in pixels. The options panel keeps the fixed width below.
constexpr int kMinWidth = 800;
constexpr int kMinHeight = 715;
constexpr int kOptionsWidth = 232;
// Six blanks follow the printer's name on its button.
const QString kPrinterNameGap = QStringLiteral("      ");

// Names are compared trimmed and upper-cased, so " hp laser" and "HP LASER" count as the same
// printer.
QString normalisedPrinterName(const QString& name) {
    return name.trimmed().toUpper();
}

QLabel* wrappedLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Remembers the widget with its string-table tag so LoadCaptions can replace its text later. The
// widget itself is returned so creation can stay inline.
template <class W> W* TfrmPrPreview::tagged(W* widget, int tag) {
    captioned_.push_back({widget, tag});
    return widget;
}

// Builds every widget first, then applies the saved image print mode, fits the zoom and fills the
// printer menu. The language ini is opened here but read only from FormShow onwards and by the
// test print.
TfrmPrPreview::TfrmPrPreview(setup::MainSettings& settings, TVLDesigner& designer, QWidget* owner)
    : QDialog(owner), s_(settings), designer_(designer),
      languageIni_(std::make_unique<platform::IniFile>(
          platform::joinPath({settings.CDDir, QStringLiteral("InfoORX_Kor.ini")}))) {
    setObjectName(QStringLiteral("frmPrPreview"));
    setWindowTitle(QStringLiteral("인쇄 미리보기"));
    setMinimumSize(kMinWidth, kMinHeight);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    VLPPreview = new TVLPPreview;
    VLPPreview->setObjectName(QStringLiteral("VLPPreview"));
    VLPPreview->setFrameStyle(QFrame::NoFrame);
    // Zoom is kept between 20 and 400.
    VLPPreview->SetMinZoom(20);
    VLPPreview->SetMaxZoom(400);
    VLPPreview->ShowHeaderAndFooter(false);
    VLPPreview->Header().SetCaption(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    VLPPreview->Footer().SetCaption(QStringLiteral("Page {PAGE} of {NUMPAGES} - {DATE}  {TIME}"));
    // The margin lines are set to a silver dotted pen but stay hidden.
    VLPPreview->Margins().SetPen(platform::GdiPen{platform::clSilver, platform::psDot, 1});
    VLPPreview->Margins().SetVisible(false);
    VLPPreview->Title = QStringLiteral("Velmora Design CD");

    lblPrvInfo = new QLabel;
    lblPrvInfo->setObjectName(QStringLiteral("lblPrvInfo"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblPrvInfo, 1);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    // Left to right: the options panel, the show/hide strip, then the preview, which takes all the
    // remaining width.
    QWidget* options = buildOptionsPanel();
    middle->addWidget(options);
    middle->addWidget(buildShowStrip());
    middle->addWidget(VLPPreview, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildTopPanel());
    column->addLayout(middle, 1);
    column->addLayout(bottom);

    // FormCreate.
    VLPPreview->SetImagePrintMode(s_.ImagePrintMode);
    VLPPreview->ZoomToFit();
    fillPrinterMenu();
}

TfrmPrPreview::~TfrmPrPreview() = default;

QWidget* TfrmPrPreview::buildTopPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnTop"));
    auto* row = new QHBoxLayout(panel);
    // The lambda adds each button to the row as it is made, so the row's order follows the order
    // of the calls below.
    auto speed = [&](const char* name, const char* hint, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    btnZoomToFit = speed("btnZoomToFit", "실제크기", QStyle::SP_TitleBarNormalButton);
    btnZoomToFit->setText(QStringLiteral("실제크기"));
    btnZoomToFit->setCheckable(true);
    btnZoomToFit->setChecked(true);
    QToolButton* minus = speed("btnZoomMinus", "축소", QStyle::SP_ArrowDown);
    minus->setText(QStringLiteral("-"));
    QToolButton* plus = speed("btnZoomPlus", "확대", QStyle::SP_ArrowUp);
    plus->setText(QStringLiteral("+"));
    for (QToolButton* b : {btnZoomToFit, minus, plus}) b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Clicking a checked checkable button unchecks it, so the handler checks it again. Zooming in
    // or out clears the check, so the check shows only whether the fit zoom is in use.
    connect(btnZoomToFit, &QToolButton::clicked, this, [this] {
        VLPPreview->ZoomToFit();
        btnZoomToFit->setChecked(true);
    });
    connect(minus, &QToolButton::clicked, this, [this] {
        VLPPreview->ZoomOut();
        btnZoomToFit->setChecked(false);
    });
    connect(plus, &QToolButton::clicked, this, [this] {
        VLPPreview->ZoomIn();
        btnZoomToFit->setChecked(false);
    });

    // The printer button has no hint. Its text comes only from showPrinterName.
    btnPrLst = speed("btnPrLst", "", QStyle::SP_ComputerIcon);
    btnPrLst->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnPrLst->setArrowType(Qt::NoArrow);
    ppPrinters = new QMenu(this);
    ppPrinters->setObjectName(QStringLiteral("ppPrinters"));
    // The menu is popped up by btnPrLstClick rather than attached to the button, so an empty
    // printer list can give a message instead.
    connect(btnPrLst, &QToolButton::clicked, this, &TfrmPrPreview::btnPrLstClick);
    row->addStretch(1);
    QToolButton* print = speed("btnPrint", "인쇄", QStyle::SP_DialogSaveButton);
    print->setText(QStringLiteral("인쇄"));
    print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(print, &QToolButton::clicked, this, &TfrmPrPreview::btnPrintClick);
    QToolButton* close = speed("btClose", "닫기", QStyle::SP_DialogCloseButton);
    close->setText(QStringLiteral("닫기"));
    close->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(close, &QToolButton::clicked, this, &TfrmPrPreview::btCloseClick);
    return panel;
}

QWidget* TfrmPrPreview::buildOptionsPanel() {
    pnImgL = new QWidget;
    pnImgL->setObjectName(QStringLiteral("pnImgL"));
    pnImgL->setFixedWidth(kOptionsWidth);
    auto* column = new QVBoxLayout(pnImgL);

    auto* repeat = new QHBoxLayout;
    // The Korean captions hold only until LoadCaptions replaces every tagged text from the ini's
    // STRINGTABLE. A tag missing there leaves a single blank.
    repeat->addWidget(tagged(new QLabel(QStringLiteral("반복 인쇄")), 52));
    seSheets = new QSpinBox;
    seSheets->setObjectName(QStringLiteral("seSheets"));
    // Repeat count from 1 to 99999 sheets.
    seSheets->setRange(1, 99999);
    repeat->addWidget(tagged(new QLabel(QStringLiteral("용지단위")), 53));
    repeat->addWidget(seSheets);
    repeat->addWidget(tagged(new QLabel(QStringLiteral("장")), 54));
    column->addLayout(repeat);

    column->addWidget(tagged(new QLabel(QStringLiteral("부가 옵션")), 55));
    chkPA1 = tagged(new QCheckBox(QStringLiteral("칼선 인쇄")), 56);
    column->addWidget(chkPA1);
    auto* width = new QHBoxLayout;
    width->addWidget(tagged(new QLabel(QStringLiteral("선 폭 :")), 35));
    seLineWidth = new QDoubleSpinBox;
    seLineWidth->setObjectName(QStringLiteral("seLineWidth"));
    // Line width from 0 to 10 mm in steps of 0.1. The C locale keeps the decimal point a dot
    // whatever the system locale. The field is disabled until cut lines are checked.
    seLineWidth->setRange(0, 10);
    seLineWidth->setSingleStep(0.1);
    seLineWidth->setDecimals(1);
    seLineWidth->setLocale(QLocale::c());
    seLineWidth->setEnabled(false);
    width->addWidget(seLineWidth);
    width->addWidget(tagged(new QLabel(QStringLiteral("(mm)")), 36));
    width->addWidget(tagged(new QLabel(QStringLiteral("색상 :")), 37));
    LineColorPanel = new dialogs::ColorButton;
    LineColorPanel->setObjectName(QStringLiteral("LineColorPanel"));
    LineColorPanel->setColor(platform::clWhite);
    LineColorPanel->setEnabled(false);
    width->addWidget(LineColorPanel);
    column->addLayout(width);

    // These two checkboxes are hidden but checked. Their state still travels through SetOptions
    // and Options, and their click handlers write straight to the designer and the settings.
    chkPA2 = tagged(new QCheckBox(QStringLiteral("모든라벨이 마스터 출력")), 57);
    chkPA2->setChecked(true);
    chkPA2->hide();
    chkPA3 = tagged(new QCheckBox, 59);
    chkPA3->setChecked(true);
    chkPA3->hide();
    column->addWidget(chkPA2);
    column->addWidget(chkPA3);

    chkClipping = tagged(new QCheckBox(QStringLiteral("클리핑(Clpping) 처리")), kClippingCaptionTag);
    chkInner = tagged(new QCheckBox(QStringLiteral("안쪽 영역")), 25);
    chkOuter = tagged(new QCheckBox(QStringLiteral("바깥 영역")), 26);
    column->addWidget(chkClipping);
    auto* sides = new QHBoxLayout;
    sides->addWidget(chkInner);
    sides->addWidget(chkOuter);
    column->addLayout(sides);
    column->addWidget(
        tagged(wrappedLabel(QStringLiteral(
                   "라벨 영역을 벗어나는 객체(문자열, 도형, 그림등)의 경우, 벗어나는 부분을 인쇄에서 "
                   "제외할지 여부를 결정합니다. (잉크절약)")),
               27));
    column->addWidget(
        tagged(wrappedLabel(QStringLiteral(
                   "인쇄속도가 비정상적으로 오래걸린다면 클리핑처리를 해제하신 후 인쇄하여 보세요")),
               28));

    column->addWidget(tagged(new QLabel(QStringLiteral("그림 인쇄")), 29));
    radDirect = tagged(new QRadioButton(QStringLiteral("직접 출력 모드")), 30);
    radMulti = tagged(new QRadioButton(QStringLiteral("호환 모드")), 32);
    radDirect->setChecked(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(radDirect);
    modes->addButton(radMulti);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(radDirect);
    modeRow->addWidget(radMulti);
    column->addLayout(modeRow);
    // Starts empty; its text comes only from the ini tag.
    lblPV4 = tagged(wrappedLabel(QString()), kDirectModeCaptionTag);
    lblPV5 =
        tagged(wrappedLabel(QStringLiteral("그림 인쇄시 출력물에 특별한 문제점이 없을때 사용하며 "
                                           "호환성모드보다 출력시간과 화질에서 다소 유리할 수 있습니다.")),
               33);
    column->addWidget(lblPV4);
    column->addWidget(lblPV5);

    auto* setMargin = new QPushButton(QStringLiteral("프린터 여백조정  ▶"));
    setMargin->setObjectName(QStringLiteral("btnSetMargin"));
    connect(setMargin, &QPushButton::clicked, this, &TfrmPrPreview::btnSetMarginClick);
    column->addWidget(setMargin);

    // The profile controls: hidden, kept for the working copies of both profiles.
    auto* profiles = new QWidget;
    profiles->setObjectName(QStringLiteral("pnProfiles"));
    auto* grid = new QGridLayout(profiles);
    radPR1 = tagged(new QRadioButton(QStringLiteral("Printer 1")), 61);
    radPR2 = tagged(new QRadioButton(QStringLiteral("Printer 2")), 66);
    radPR1->setChecked(true);
    auto* profileGroup = new QButtonGroup(this);
    profileGroup->addButton(radPR1);
    profileGroup->addButton(radPR2);
    edPrinter1 = new QLineEdit(QStringLiteral("Printer 1"));
    // seMargin11 shows the active profile's left offset and seMargin12 its top offset (see
    // showProfile).
    seMargin11 = new TMarginEdit(10);
    seMargin12 = new TMarginEdit(20);
    grid->addWidget(tagged(new QLabel, 36), 0, 0);
    grid->addWidget(radPR1, 0, 1);
    grid->addWidget(radPR2, 0, 2);
    grid->addWidget(tagged(new QLabel, 62), 1, 0);
    grid->addWidget(edPrinter1, 1, 1, 1, 2);
    grid->addWidget(tagged(new QLabel, 63), 2, 0);
    grid->addWidget(seMargin11, 2, 1);
    grid->addWidget(tagged(new QLabel, 64), 3, 0);
    grid->addWidget(seMargin12, 3, 1);
    grid->addWidget(tagged(new QLabel, 65), 4, 0);
    grid->addWidget(tagged(new QLabel, 36), 4, 1);
    profiles->hide();
    column->addWidget(profiles);

    column->addStretch(1);
    auto* buttons = new QGridLayout;
    // The handler may be a lambda or a member pointer; connect accepts both forms.
    auto button = [&](const char* name, const char* caption, int row, int col, auto handler) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b, row, col);
    };
    button("btnTestPrint", "테스트 인쇄", 0, 0, [this] { btnTestPrintClick(); });
    button("btnSetPrinter", "프린터 설정", 0, 1, &TfrmPrPreview::btnSetPrinterClick);
    button("btnDefault", "기본 값", 1, 0, &TfrmPrPreview::btnDefaultClick);
    button("btnSetOk", "변경값 적용", 1, 1, &TfrmPrPreview::btnSetOkClick);
    column->addLayout(buttons);

    // Handlers of the options.
    connect(seSheets, &QSpinBox::valueChanged, this, [this] { touch(); });
    // Each option change calls touch(), so a later apply, close or print asks about storing the
    // settings.
    connect(seLineWidth, &QDoubleSpinBox::valueChanged, this, [this] { touch(); });
    connect(chkInner, &QCheckBox::clicked, this, [this] { touch(); });
    connect(chkOuter, &QCheckBox::clicked, this, [this] { touch(); });
    // Cut lines switch the line width and colour editing on and off.
    connect(chkPA1, &QCheckBox::clicked, this, [this] {
        touch();
        seLineWidth->setEnabled(chkPA1->isChecked());
        LineColorPanel->setEnabled(chkPA1->isChecked());
    });
    connect(chkPA2, &QCheckBox::clicked, this, [this] {
        touch();
        // Written to the designer at once, not only when the settings are applied.
        designer_.PrintAllLabels = chkPA2->isChecked();
    });
    connect(chkPA3, &QCheckBox::clicked, this, [this] {
        touch();
        // Written to the settings at once, like PrintAllLabels above.
        s_.PrintAreaOption = chkPA3->isChecked();
    });
    connect(chkClipping, &QCheckBox::clicked, this, [this] {
        touch();
        // The inner and outer switches are editable only while clipping is checked.
        chkInner->setEnabled(chkClipping->isChecked());
        chkOuter->setEnabled(chkClipping->isChecked());
    });
    connect(LineColorPanel, &dialogs::ColorButton::colorChanged, this, [this] { touch(); });
    for (QRadioButton* r : {radDirect, radMulti})
        connect(r, &QRadioButton::clicked, this, [this] {
            showModeDescription();
            touch();
        });
    for (QRadioButton* r : {radPR1, radPR2})
        connect(r, &QRadioButton::clicked, this, &TfrmPrPreview::profileChosen);
    // These signals fire on programmatic changes too, so profileEdited ignores them while filling_
    // is set.
    connect(edPrinter1, &QLineEdit::textChanged, this, &TfrmPrPreview::profileEdited);
    connect(seMargin11, &QDoubleSpinBox::valueChanged, this, &TfrmPrPreview::profileEdited);
    connect(seMargin12, &QDoubleSpinBox::valueChanged, this, &TfrmPrPreview::profileEdited);
    // Sets the first description from the initially checked direct mode.
    showModeDescription();
    return pnImgL;
}

QWidget* TfrmPrPreview::buildShowStrip() {
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnShow"));
    // A 14-pixel strip whose whole height is the show/hide button.
    strip->setFixedWidth(14);
    auto* button = new QToolButton(strip);
    button->setObjectName(QStringLiteral("btnShowHide"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setAutoRaise(true);
    // The label inside the button shows the arrow picture set by showArrow.
    imgArrow = new QLabel(button);
    imgArrow->setAlignment(Qt::AlignCenter);
    auto* buttonColumn = new QVBoxLayout(button);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->addWidget(imgArrow);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(button);
    connect(button, &QToolButton::clicked, this, &TfrmPrPreview::btnShowHideClick);
    return strip;
}

// ----- Printers.

void TfrmPrPreview::fillPrinterMenu() {
    // Each action captures its index, which PMenuClick uses both for the action list and for
    // SetPrinterIndex. The menu order must therefore match GetPrinters. The menu is cleared first
    // so refilling does not double it.
    ppPrinters->clear();
    const QStringList& names = VLPPreview->GetPrinters();
    const QString current = normalisedPrinterName(print::CurrentPrinterName());
    for (int i = 0; i < names.size(); ++i) {
        QAction* item = ppPrinters->addAction(names[i]);
        connect(item, &QAction::triggered, this, [this, i] { PMenuClick(i); });
        // The current printer's name goes on the button. If several names match, the last one
        // wins.
        if (!current.isEmpty() && normalisedPrinterName(names[i]) == current) showPrinterName(names[i]);
    }
    // A file chosen earlier in the run is still where prints go.
    if (const QString file = FileChoiceText(); !file.isEmpty()) showPrinterName(file);
}

void TfrmPrPreview::showPrinterName(const QString& name) {
    // An empty name clears the button. Any other name gets the six-blank gap.
    btnPrLst->setText(name.isEmpty() ? QString() : name + kPrinterNameGap);
}

QString TfrmPrPreview::PrinterButtonText() const {
    return btnPrLst->text();
}

void TfrmPrPreview::btnPrLstClick() {
    // With no printers a message is shown instead of an empty menu.
    if (ppPrinters->isEmpty()) {
        ShowMsg(kNoPrintersMessage, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // The menu opens 5 pixels in from the button's left edge, just below it.
    ppPrinters->popup(btnPrLst->mapToGlobal(QPoint(5, btnPrLst->height())));
}

void TfrmPrPreview::PMenuClick(int index) {
    const QList<QAction*> items = ppPrinters->actions();
    // An index outside the current actions is ignored.
    if (index < 0 || index >= items.size()) return;
    showPrinterName(items[index]->text());
    VLPPreview->SetPrinterIndex(index);
}

void TfrmPrPreview::btnSetPrinterClick() {
    // Nothing changes unless the setup dialog reports success.
    if (!RunPrinterSetup(this)) return;
    // The button is cleared first, so no stale name stays when the newly chosen printer is not in
    // the menu. A chosen file still overrides a matching printer.
    showPrinterName(QString());
    const QString current = normalisedPrinterName(print::CurrentPrinterName());
    for (QAction* item : ppPrinters->actions())
        if (normalisedPrinterName(item->text()) == current) showPrinterName(item->text());
    if (const QString file = FileChoiceText(); !file.isEmpty()) showPrinterName(file);
}

// ----- Options.

void TfrmPrPreview::SetOptions(const TPreviewOptions& o) {
    // filling_ is raised so profileEdited ignores the value signals below. setChecked does not
    // emit clicked, so the enabled states that the click handlers normally keep are set by hand
    // here.
    filling_ = true;
    chkClipping->setChecked(o.Clipping);
    chkInner->setChecked(o.ClipInner);
    chkOuter->setChecked(o.ClipOuter);
    radDirect->setChecked(o.ImagePrintMode == 0);
    radMulti->setChecked(o.ImagePrintMode == 1);
    seLineWidth->setValue(static_cast<double>(o.OutlineWidth));
    LineColorPanel->setColor(o.OutlineColor);
    chkPA3->setChecked(o.PrintAreaOption);
    chkPA2->setChecked(o.MasterOnEveryLabel);
    chkPA1->setChecked(o.PrintCutLines);
    seLineWidth->setEnabled(o.PrintCutLines);
    LineColorPanel->setEnabled(o.PrintCutLines);
    chkInner->setEnabled(o.Clipping);
    chkOuter->setEnabled(o.Clipping);
    seSheets->setValue(o.Sheets);
    // The profiles are copied, then the radio matching Printer1Active is checked and its profile
    // shown.
    working_ = o.Printers;
    (o.Printers.Printer1Active ? radPR1 : radPR2)->setChecked(true);
    showProfile(o.Printers.Active());
    showModeDescription();
    filling_ = false;
}

// working_ carries both profiles. Only the active flag is read from the radios, and image print
// mode is 1 only when compatibility mode is checked.
TPreviewOptions TfrmPrPreview::Options() const {
    TPreviewOptions o;
    o.Printers = working_;
    o.Printers.Printer1Active = radPR1->isChecked();
    o.ImagePrintMode = radMulti->isChecked() ? 1 : 0;
    o.OutlineWidth = static_cast<long double>(seLineWidth->value());
    o.OutlineColor = LineColorPanel->color();
    o.PrintCutLines = chkPA1->isChecked();
    o.MasterOnEveryLabel = chkPA2->isChecked();
    o.PrintAreaOption = chkPA3->isChecked();
    o.Clipping = chkClipping->isChecked();
    o.ClipInner = chkInner->isChecked();
    o.ClipOuter = chkOuter->isChecked();
    o.Sheets = seSheets->value();
    return o;
}

void TfrmPrPreview::showModeDescription() {
    // Exactly one of the two mode descriptions is visible.
    lblPV4->setVisible(radDirect->isChecked());
    lblPV5->setVisible(!radDirect->isChecked());
}

void TfrmPrPreview::showProfile(const TPrinterProfile& profile) {
    // The previous flag is restored rather than cleared, so a call from inside SetOptions or
    // FormShow does not end their filling early.
    const bool wasFilling = filling_;
    filling_ = true;
    edPrinter1->setText(profile.Name);
    (radPR1->isChecked() ? radPR1 : radPR2)->setText(profile.Name);
    seMargin11->setValue(static_cast<double>(profile.Left));
    seMargin12->setValue(static_cast<double>(profile.Top));
    filling_ = wasFilling;
}

void TfrmPrPreview::profileChosen() {
    // The profile edits now show the newly chosen profile. Their signals are ignored because
    // showProfile raises filling_.
    working_.Printer1Active = radPR1->isChecked();
    showProfile(working_.Active());
    touch();
}

void TfrmPrPreview::profileEdited() {
    // Programmatic fills are skipped. A user edit replaces the active profile's name, left and top
    // offsets as a whole.
    if (filling_) return;
    working_.Printer1Active = radPR1->isChecked();
    working_.Active() = {edPrinter1->text(), static_cast<long double>(seMargin11->value()),
                         static_cast<long double>(seMargin12->value())};
    touch();
}

// ----- Showing.

void TfrmPrPreview::LoadCaptions(const platform::IniFile& ini) {
    // Each tag is read as a STRINGTABLE key with a single blank as default. Labels lose every
    // backtick, buttons take the text as it is, and other widget kinds are skipped.
    for (const TCaptioned& c : captioned_) {
        const QString text =
            ini.readString(QStringLiteral("STRINGTABLE"), QString::number(c.Tag), QStringLiteral(" "));
        if (auto* label = qobject_cast<QLabel*>(c.Widget))
            label->setText(QString(text).remove(QLatin1Char('`')));
        else if (auto* button = qobject_cast<QAbstractButton*>(c.Widget))
            button->setText(text);
    }
}

void TfrmPrPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show runs FormShow. Later shows keep the state the user left.
    if (!shown_) FormShow();
}

// Captions are loaded first so the ini texts replace the built-in ones. Profiles and copies are
// then filled under filling_. snapshot_ is taken after the fill so the default button returns to
// this state, and touched_ is cleared last because the fills may have touched.
void TfrmPrPreview::FormShow() {
    shown_ = true;
    LoadCaptions(*languageIni_);
    filling_ = true;
    working_ = ProfilesFrom(s_);
    (working_.Printer1Active ? radPR1 : radPR2)->setChecked(true);
    radPR1->setText(working_.Profiles[0].Name);
    radPR2->setText(working_.Profiles[1].Name);
    showProfile(working_.Active());
    seSheets->setValue(designer_.PrintCopies);
    filling_ = false;
    snapshot_ = Options();
    // Without a window manager the maximised state does nothing: take the screen's space as well.
    if (QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
    // Also asks for the maximised state for window managers that honour it.
    setWindowState(windowState() | Qt::WindowMaximized);
    VLPPreview->ZoomToFit();
    btnZoomToFit->setChecked(true);
    VLPPreview->setFocus();
    showPageInfo();
    chkInner->setEnabled(chkClipping->isChecked());
    chkOuter->setEnabled(chkClipping->isChecked());
    touched_ = false;
    // The arrow matches the panel: Arrow2 when it is hidden, Arrow1 when it is shown.
    showArrow(pnImgL->isHidden() ? "Arrow2" : "Arrow1");
    VLPPreview->RefreshPage();
}

void TfrmPrPreview::showPageInfo() {
    // For example page 2 of 5 with suffix S reads "페이지: 2 of 5 [S]". Without a suffix there are no
    // brackets.
    QString info =
        QStringLiteral("페이지: %1 of %2").arg(VLPPreview->CurrentPageNumber()).arg(VLPPreview->PageCount());
    if (!InfoSuffix.isEmpty()) info += QStringLiteral(" [") + InfoSuffix + QLatin1Char(']');
    lblPrvInfo->setText(info);
}

void TfrmPrPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The zoom is refitted on every resize, whatever zoom was chosen before.
    VLPPreview->ZoomToFit();
}

void TfrmPrPreview::showArrow(const char* key) {
    // The picture file named under the ini's IMAGE key is appended directly to CDDir.
    const QString file =
        languageIni_->readString(QStringLiteral("IMAGE"), QLatin1String(key), QStringLiteral(" "));
    imgArrow->setPixmap(QPixmap::fromImage(objects::ReadBoundedPictureFile(s_.CDDir + file)));
}

void TfrmPrPreview::btnShowHideClick() {
    if (pnImgL->isVisible()) {
        pnImgL->hide();
        showArrow("Arrow2");
    } else {
        pnImgL->show();
        showArrow("Arrow1");
    }
    VLPPreview->RefreshPage();
}

// ----- Applying and closing.

void TfrmPrPreview::apply() {
    // On failure only a warning is shown. snapshot_ keeps the earlier values, so the default
    // button still returns to them.
    if (!ApplySettings(Options(), s_, designer_, *VLPPreview)) {
        ShowSettingsNotWritten(kSettingsNotWrittenMessage, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    snapshot_ = Options();
    showPageInfo();
}

void TfrmPrPreview::askAndApply() {
    // touched_ is cleared before asking, so answering No also drops the question until the next
    // edit.
    touched_ = false;
    if (ShowMsg(kPrintSettingsChangedMessage, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
        platform::IDYES)
        apply();
}

void TfrmPrPreview::btnSetOkClick() {
    // touched_ is cleared again because no question is asked when nothing was touched.
    if (touched_) askAndApply();
    touched_ = false;
    VLPPreview->RefreshPage();
}

void TfrmPrPreview::btnDefaultClick() {
    // The default is the last shown or applied state with the repeat count reset to 1. It is then
    // forced through the same apply question.
    TPreviewOptions o = snapshot_;
    o.Sheets = 1;
    SetOptions(o);
    touch();
    btnSetOkClick();
}

void TfrmPrPreview::btCloseClick() {
    // Asks only when touched and SettingsChanged also reports a change. askAndApply clears
    // touched_, so the done call that reject makes does not ask a second time.
    if (touched_ && SettingsChanged()) askAndApply();
    reject();
}

void TfrmPrPreview::done(int result) {
    // closing_ lets a close through done ask at most once, even if done runs again.
    if (!closing_) {
        closing_ = true;
        if (touched_) askAndApply();
    }
    QDialog::done(result);
}

void TfrmPrPreview::btnPrintClick() {
    if (touched_) askAndApply();
    // The dialog is hidden before the sheet is rendered again and printed.
    hide();
    // The clipping switches stay as the preview shows them, so the printout clips as previewed.
    const TSheetPrintResult result = PrintToPreview(designer_, *VLPPreview, true, false, true);
    TellLabelsLeftOut(this, result);
    // The main window is brought forward before printing starts.
    if (QWidget* main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
    VLPPreview->PrintAll();
    // touched_ was already cleared above, so reject closes without a further question.
    reject();
}

bool TfrmPrPreview::btnTestPrintClick() {
    // Uses the offsets now in the widgets, applied or not.
    const TPrinterProfile active = Options().Printers.Active();
    if (!PrintTestPage(this, PreviewTestPageLines(*languageIni_), active.Left, active.Top, 0.0L))
        return false;
    ShowAlert(SentToText(MsgText(kTestPagePrintedMessage), print::CurrentPrinter()),
              platform::MB_OK | platform::MB_ICONINFORMATION);
    return true;
}

void TfrmPrPreview::btnSetMarginClick() {
    TfrmSetMargin window(s_, designer_, this);
    const bool stored = dialogs::RunModal(window) == QDialog::Accepted;
    if (!stored) return;
    // The offsets just stored replace the working copies, so a later apply keeps them.
    const TPrinterProfiles profiles = ProfilesFrom(s_);
    working_ = profiles;
    // snapshot_ takes the new profiles too, so the default button does not bring back the old
    // offsets.
    snapshot_.Printers = profiles;
    // Raised so the profile widgets' signals do not write the shown values back through
    // profileEdited.
    filling_ = true;
    (profiles.Printer1Active ? radPR1 : radPR2)->setChecked(true);
    radPR1->setText(profiles.Profiles[0].Name);
    radPR2->setText(profiles.Profiles[1].Name);
    showProfile(profiles.Active());
    filling_ = false;
}

// ----- The launcher's step.

bool PreparePrintPreview(TfrmPrPreview& window, setup::MainSettings& s, TVLDesigner& designer) {
    // The options are filled from the settings and the design. Then paper, orientation, clipping
    // and title are set and the sheet is rendered. The result is false when nothing rendered, with
    // the error shown if there is one.
    window.SetOptions(PreviewOptionsFrom(s, designer));
    TVLPPreview& p = window.Preview();
    const TVLSheetInfo& sheet = designer.SheetInfo();
    SetPreviewPaper(p, sheet.SheetCode, sheet.SheetWidth, sheet.SheetHeight);
    const bool landscape = designer.Landscape != 0;
    p.SetOrientation(landscape ? VLPLandscape : VLPPortrait);
    // The suffix is the label's current text followed by the orientation text. With an empty label
    // it is just the orientation, shown later in brackets by showPageInfo.
    window.InfoSuffix = window.lblPrvInfo->text() + MsgText(landscape ? kLandscapeMessage : kPortraitMessage);
    SetPreviewClipping(p, s, designer);
    p.Title = QStringLiteral("Velmora Design File [%1]").arg(QFileInfo(s.CurrentFileName).fileName());
    const TSheetPrintResult result = PrintToPreview(designer, p, true, s.PrintAreaOption, false);
    if (!result.Rendered) {
        if (!result.Error.isEmpty()) ShowInfo(&window, result.Error);
        return false;
    }
    TellLabelsLeftOut(&window, result);
    TellObjectsNotDrawn(&window, p);
    return true;
}

void TellLabelsLeftOut(QWidget* parent, const TSheetPrintResult& result) {
    // Reports only a render that produced pages but was not fully Ok: the error line first, then
    // each warning.
    if (result.Ok || !result.Rendered) return;
    QStringList lines{result.Error};
    lines << result.Warnings;
    ShowInfo(parent, lines.join(u'\n'));
}

void TellObjectsNotDrawn(QWidget* parent, TVLPPreview& preview) {
    using common::UiText;
    // Every entry is counted, but at most ten places are listed.
    const std::vector<print::TNotDrawn> notDrawn = print::ObjectsNotDrawn(preview);
    if (notDrawn.empty()) return;
    QStringList lines;
    qsizetype pictures = 0;
    for (const print::TNotDrawn& item : notDrawn) {
        // Counted before the ten-line cap, so the totals include entries that are not listed.
        pictures += item.IsPicture() ? 1 : 0;
        // A few lines say enough; the counts say the rest.
        if (lines.size() == 10) continue;
        const QString place =
            UiText("%1쪽, 가로 %2 mm, 세로 %3 mm 위치")
                .arg(item.Page)
                .arg(QString::number(item.Left / 100.0, 'f', 1), QString::number(item.Top / 100.0, 'f', 1));
        if (!item.IsPicture())
            lines << place + UiText(": ") + item.Reason;
        else
            lines << place + UiText("의 그림: ") +
                         (item.PictureWhy == TVLPImageSource::TLeftOut::kTooLarge
                              ? UiText("그림의 화소가 너무 많습니다.")
                          : item.PictureWhy == TVLPImageSource::TLeftOut::kTooComplex
                              ? UiText("그림이 너무 복잡합니다.")
                              : UiText("그림을 펼칠 메모리가 부족합니다."));
    }
    QStringList heads;
    // Separate totals for pictures left out and other objects marked with an X. Either line is
    // omitted when its count is zero.
    if (pictures > 0) heads << UiText("그림 %1개를 인쇄할 수 없어 빼고 인쇄합니다.").arg(pictures);
    if (const qsizetype others = static_cast<qsizetype>(notDrawn.size()) - pictures; others > 0)
        heads << UiText("객체 %1개를 그릴 수 없어 그 자리에 X 표시를 인쇄합니다.").arg(others);
    ShowInfo(parent, heads.join(QLatin1Char('\n')) + UiText("\n\n") + lines.join(QLatin1Char('\n')));
}

bool SetPreviewPaper(TVLPPreview& preview, const QString& code, long double width, long double height) {
    // Returns whether the paper code could be set on the preview.
    return print::SetPreviewPaperByCode(preview, code, width, height);
}

QString PreviewCaptionFor(const QString& hint, bool fromButton) {
    // Only a caption that comes from a button is used. Text from the first '(' on is dropped, so
    // "Print (Ctrl+P)" becomes "Print " with the blank kept. A hint without '(' is returned whole.
    if (!fromButton) return {};
    const qsizetype bracket = hint.indexOf(QLatin1Char('('));
    return bracket < 0 ? hint : hint.left(bracket);
}

} // namespace app
