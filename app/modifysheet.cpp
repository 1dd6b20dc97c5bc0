/*
 * Edits one sheet code of an ini catalogue. LoadSheetCode reads the code's record, and ShowRecord
 * puts it into the controls with loading_ set, so the controls' change signals during that fill
 * are not taken as edits. After that, each control change runs edited(), which rebuilds the record
 * with EditedRecord, redraws the preview, rewrites the status line and marks the form modified.
 * SaveSheet writes that record back under loadedCode_. Choosing another code or paper type, or
 * closing, first goes through offerSave, so unsaved edits can be written to the code they were
 * made on. Lists are refilled under signal blockers, so refilling never looks like a user's
 * choice.
 */
#include "app/modifysheet.h"

#include "common/uitext.h"
#include "designer/pvsheet.h"
#include "dialogs/dialogframe.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "sheet/sheetgeometry.h"
#include "sheet/sheetnumber.h"
#include "sheet/sheetrec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {
using common::UiText;

namespace {

// Index order matters: label style index i is stored as LabelType i + 1, and hole style index i is
// stored as HoleType i, in both ShowRecord and EditedRecord.
const char* const kLabelStyles[] = {"사각형", "원", "그림파일"};
const char* const kHoleStyles[] = {"없슴", "사각형", "원"};
const char* const kPaperCodes[] = {"사용자 정의", "A4", "A5", "A6", "B4", "B5", "Legal", "Letter"};
const char* const kPositionCaptions[] = {"왼쪽여백", "오른쪽여백", "상단여백", "하단여백",
                                         "가로간격", "세로간격",   "모서리폭", "모서리높이"};
// These tables run in parallel: entry i of kPositionCaptions, kPositionNames and kPositionMembers
// all describe position_[i]. The constructor, ShowRecord and EditedRecord index them together, so
// reordering one table means reordering all of them.
const char* const kPositionNames[] = {"seLeftMargin", "seRightMargin", "seTopMargin",  "seBottomMargin",
                                      "seDistRows",   "seDistCols",    "seRoundWidth", "seRoundHeight"};
// Pointers to members let the loops read and write record fields by index, through
// r.*kPositionMembers[i].
long double TSheetRec::*const kPositionMembers[] = {
    &TSheetRec::LeftMargin, &TSheetRec::RightMargin, &TSheetRec::TopMargin,  &TSheetRec::BottomMargin,
    &TSheetRec::DistRows,   &TSheetRec::DistCols,    &TSheetRec::RoundWidth, &TSheetRec::RoundHeight};
const char* const kHoleCaptions[] = {"왼쪽:", "상단:", "폭:", "높이:"};
long double TSheetRec::*const kHoleMembers[] = {&TSheetRec::HoleLeft, &TSheetRec::HoleTop,
                                                &TSheetRec::HoleWidth, &TSheetRec::HoleHeight};

// A length editor from 0 to sheet::kMaxEditorLength. Positions and sheet size use 6 decimals;
// holes use 4.
QDoubleSpinBox* LengthEdit(int decimals) {
    auto* e = new QDoubleSpinBox;
    e->setRange(0, static_cast<double>(sheet::kMaxEditorLength));
    e->setDecimals(decimals);
    return e;
}

// Catalogue colours are stored as integer text. Text that ParseSheetInteger cannot read gives
// clWhite, so a blank colour shows as white.
platform::TColor ColourOf(const QString& text) {
    return static_cast<platform::TColor>(sheet::ParseSheetInteger(text).value_or(platform::clWhite));
}

// Returns the message box's button code, which offerSave compares with IDYES.
int Ask(QWidget* owner, const QString& text, std::uint32_t flags) {
    return platform::messageBoxes().show(owner, text, QStringLiteral("알림"), flags);
}

} // namespace

// The form owns the ini file, opened once for the catalogue. Signals are connected only at the
// end, after every control exists, so no handler runs against a half-built form.
TfrmModifySheet::TfrmModifySheet(const QString& catalogue, const QString& imageDir, QWidget* parent)
    : QDialog(parent), ini_(std::make_unique<platform::IniFile>(catalogue)), imageDir_(imageDir) {
    setObjectName(QStringLiteral("frmModifySheet"));
    setWindowTitle(UiText("라벨 용지 정보 수정"));
    setFixedSize(581, 475);
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::toQColor(dialogs::kDialogColor));
    setPalette(p);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout;
    // Places a caption in column c and its control in column c + 1, so each grid row holds two
    // pairs, in columns 0–1 and 2–3.
    const auto row = [grid](int r, int c, const char* caption, QWidget* w) {
        grid->addWidget(new QLabel(UiText(caption)), r, c);
        grid->addWidget(w, r, c + 1);
    };
    dblCompName = new QComboBox;
    dblCompName->setObjectName(QStringLiteral("dblCompName"));
    dblLablName = new QComboBox;
    dblLablName->setObjectName(QStringLiteral("dblLablName"));
    dblLablName->setEditable(true);
    edLabelDesc = new QLineEdit;
    row(0, 0, "제품 구분", dblCompName);
    row(0, 2, "제품 코드", dblLablName);
    row(1, 0, "제품 설명", edLabelDesc);
    grid->addWidget(new QLabel(UiText("제품 유형 :   미디어용 라벨                단위 : MM")), 2, 0, 1, 4);
    seLabelRows = new QSpinBox;
    seLabelCols = new QSpinBox;
    seLabelRows->setObjectName(QStringLiteral("seLabelRows"));
    seLabelCols->setObjectName(QStringLiteral("seLabelCols"));
    edLabelDesc->setObjectName(QStringLiteral("edLabelDesc"));
    for (QSpinBox* s : {seLabelRows, seLabelCols}) s->setRange(1, sheet::kMaxEditorLabelCount);
    row(3, 0, "가로 개수", seLabelRows);
    row(3, 2, "세로 개수", seLabelCols);
    LabelColorPanel = new dialogs::ColorButton;
    cbColorEqual = new QCheckBox(UiText("라벨색과 용지색이 동일"));
    // Starts checked, so at first a label colour change also colours the sheet.
    cbColorEqual->setChecked(true);
    row(4, 0, "라벨 색상", LabelColorPanel);
    grid->addWidget(cbColorEqual, 4, 2, 1, 2);
    cbLabelStyle = new QComboBox;
    for (const char* s : kLabelStyles) cbLabelStyle->addItem(UiText(s));
    row(5, 0, "라벨 모양", cbLabelStyle);
    cbImageGubun = new QCheckBox(UiText("외부파일로 존재"));
    cbImageGubun->setChecked(true);
    // Checked and locked. UpdatePreview passes the image path to the drawing only while this box
    // is checked.
    cbImageGubun->setEnabled(false);
    grid->addWidget(cbImageGubun, 5, 2, 1, 2);
    feImagePath = new QLineEdit;
    btnImagePath = new QPushButton(QStringLiteral("..."));
    auto* file = new QHBoxLayout;
    file->addWidget(feImagePath, 1);
    file->addWidget(btnImagePath);
    grid->addLayout(file, 6, 0, 1, 4);

    auto* position = new QGroupBox(UiText("위치"));
    auto* positionGrid = new QGridLayout(position);
    // Two pairs per row: for example i = 5 gives row 2, caption in column 2 and editor in column
    // 3.
    for (int i = 0; i < 8; ++i) {
        position_[i] = LengthEdit(6);
        position_[i]->setObjectName(QLatin1String(kPositionNames[i]));
        positionGrid->addWidget(new QLabel(UiText(kPositionCaptions[i])), i / 2, (i % 2) * 2);
        positionGrid->addWidget(position_[i], i / 2, (i % 2) * 2 + 1);
    }
    grid->addWidget(position, 7, 0, 1, 4);

    auto* paper = new QGroupBox(UiText("용지"));
    auto* paperGrid = new QGridLayout(paper);
    dblShetCode = new QComboBox;
    for (const char* c : kPaperCodes) dblShetCode->addItem(UiText(c));
    SheetColorPanel = new dialogs::ColorButton;
    seSheetWidth = LengthEdit(6);
    seSheetHeight = LengthEdit(6);
    // Starting values only; the first ShowRecord replaces them.
    seSheetWidth->setValue(210);
    seSheetHeight->setValue(297);
    paperGrid->addWidget(new QLabel(UiText("용지구분")), 0, 0);
    paperGrid->addWidget(dblShetCode, 0, 1);
    paperGrid->addWidget(new QLabel(UiText("용지 색상")), 0, 2);
    paperGrid->addWidget(SheetColorPanel, 0, 3);
    paperGrid->addWidget(new QLabel(UiText("너비:")), 1, 0);
    paperGrid->addWidget(seSheetWidth, 1, 1);
    paperGrid->addWidget(new QLabel(UiText("높이:")), 1, 2);
    paperGrid->addWidget(seSheetHeight, 1, 3);
    grid->addWidget(paper, 8, 0, 1, 4);
    grid->setRowStretch(9, 1);

    auto* holeBox = new QGroupBox(UiText("라벨구멍"));
    auto* holeGrid = new QGridLayout(holeBox);
    cbHoleStyle = new QComboBox;
    for (const char* s : kHoleStyles) cbHoleStyle->addItem(UiText(s));
    holeGrid->addWidget(new QLabel(UiText("모양:")), 0, 0);
    holeGrid->addWidget(cbHoleStyle, 0, 1);
    for (int i = 0; i < 4; ++i) {
        hole_[i] = LengthEdit(4);
        holeGrid->addWidget(new QLabel(UiText(kHoleCaptions[i])), i + 1, 0);
        holeGrid->addWidget(hole_[i], i + 1, 1);
    }

    PreviewSheet = new TVLPvSheet;
    PreviewSheet->setFixedSize(153, 209);
    PreviewSheet->SetColor(dialogs::kDialogColor);
    StatusBar = new QLabel;
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    btSave = new QPushButton(UiText("저장"));
    btSave->setObjectName(QStringLiteral("btSave"));
    // Save starts disabled. ShowStatus enables it, while ShowRecord and a successful save disable
    // it again.
    btSave->setEnabled(false);
    btClose = new QPushButton(UiText("닫기"));

    auto* side = new QVBoxLayout;
    side->addWidget(PreviewSheet, 0, Qt::AlignHCenter);
    side->addWidget(holeBox);
    side->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btSave);
    buttons->addWidget(btClose);
    side->addLayout(buttons);
    auto* columns = new QHBoxLayout;
    columns->addLayout(grid, 1);
    columns->addLayout(side);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 2);
    page->addLayout(columns, 1);
    page->addWidget(StatusBar);

    // Every edit shows in the drawing and the summary and offers saving.
    const auto onEdit = [this] { edited(); };
    connect(edLabelDesc, &QLineEdit::textChanged, this, onEdit);
    connect(feImagePath, &QLineEdit::textChanged, this, onEdit);
    for (QSpinBox* s : {seLabelRows, seLabelCols}) connect(s, &QSpinBox::valueChanged, this, onEdit);
    for (QDoubleSpinBox* s : position_) connect(s, &QDoubleSpinBox::valueChanged, this, onEdit);
    for (QDoubleSpinBox* s : hole_) connect(s, &QDoubleSpinBox::valueChanged, this, onEdit);
    for (QDoubleSpinBox* s : {seSheetWidth, seSheetHeight})
        connect(s, &QDoubleSpinBox::valueChanged, this, onEdit);
    connect(dblShetCode, &QComboBox::currentIndexChanged, this, onEdit);
    // The enabled state is updated first and the change then counts as an edit. During loading,
    // edited() returns at once, but the enabling still happens.
    connect(cbLabelStyle, &QComboBox::currentIndexChanged, this, [this] {
        labelStyleChanged();
        edited();
    });
    connect(cbHoleStyle, &QComboBox::currentIndexChanged, this, [this] {
        holeStyleChanged();
        edited();
    });
    // While the equal box is checked, each colour panel carries the other one along, whichever was
    // changed.
    connect(LabelColorPanel, &dialogs::ColorButton::colorChanged, this, [this](platform::TColor c) {
        if (cbColorEqual->isChecked()) SheetColorPanel->setColor(c);
        edited();
    });
    connect(SheetColorPanel, &dialogs::ColorButton::colorChanged, this, [this](platform::TColor c) {
        if (cbColorEqual->isChecked()) LabelColorPanel->setColor(c);
        edited();
    });
    // Only checking the box copies the label colour to the sheet; unchecking leaves both colours
    // as they are.
    connect(cbColorEqual, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) return;
        SheetColorPanel->setColor(LabelColorPanel->color());
        edited();
    });
    connect(btnImagePath, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getOpenFileName(this, UiText("그림파일 선택"), imageDir_,
                                         QStringLiteral("Image File(*.bmp *.emf *.wmf *.png);;All Files(*)"));
        // A cancelled dialog returns an empty name, which leaves the path untouched.
        if (!chosen.isEmpty()) feImagePath->setText(chosen);
    });
    // textActivated fires on user picks from the list, so the setCurrentText calls in this form do
    // not start a switch.
    connect(dblLablName, &QComboBox::textActivated, this, &TfrmModifySheet::ChooseCode);
    connect(dblCompName, &QComboBox::textActivated, this, &TfrmModifySheet::ChoosePaperType);
    connect(btSave, &QPushButton::clicked, this, &TfrmModifySheet::SaveSheet);
    connect(btClose, &QPushButton::clicked, this, &TfrmModifySheet::CloseEditor);
}

TfrmModifySheet::~TfrmModifySheet() = default;

// ===== Loading and showing.

void TfrmModifySheet::LoadSheetCode(const QString& code, int mode) {
    // Problems collected while reading are shown only at the end, once the record is already in
    // the controls.
    const sheet::SheetRecRead read = sheet::ReadSheetRec(*ini_, code, imageDir_);
    // The trimmed code is the section that saveSheet later writes to.
    loadedCode_ = code.trimmed();
    // Mode 1 reads the paper types from the SHEET section: Cnt entries under keys "1" to "Cnt",
    // where a missing Cnt reads as 0 and gives an empty list. It then lists the codes of the
    // record's paper type. Other modes leave both lists as they are.
    if (mode == 1) {
        const QSignalBlocker block(dblCompName);
        dblCompName->clear();
        const int types = ini_->readInteger(QStringLiteral("SHEET"), QStringLiteral("Cnt"), 0);
        for (int i = 1; i <= types; ++i)
            dblCompName->addItem(ini_->readString(QStringLiteral("SHEET"), QString::number(i), {}).trimmed());
        fillCodes(read.Rec.SheetCode);
    }
    ShowRecord(read.Rec);
    {
        // The code text is set after ShowRecord, under a blocker, so the list's own signals stay
        // quiet.
        const QSignalBlocker block(dblLablName);
        dblLablName->setCurrentText(loadedCode_);
    }
    if (!read.Problems.isEmpty())
        Ask(this, read.Problems.join(u'\n'), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void TfrmModifySheet::ShowRecord(const TSheetRec& r) {
    // loading_ makes edited() ignore each change signal, so the whole record goes in without
    // marking an edit or redrawing once per field.
    loading_ = true;
    edLabelDesc->setText(r.LabelDescription);
    {
        const QSignalBlocker block(dblCompName);
        dblCompName->setCurrentText(r.SheetCode);
    }
    seLabelRows->setValue(r.LabelRows);
    seLabelCols->setValue(r.LabelCols);
    LabelColorPanel->setColor(ColourOf(r.LabelColor));
    cbColorEqual->setChecked(r.LabelColor == r.SheetColor);
    // LabelType 1 to 3 maps to indexes 0 to 2, and values out of range clamp: 0 gives the
    // rectangle index 0, and 7 gives index 2, the picture style.
    cbLabelStyle->setCurrentIndex(std::clamp(r.LabelType - 1, 0, 2));
    cbImageGubun->setChecked(true);
    feImagePath->setText(r.ImagePath);
    for (int i = 0; i < 8; ++i) position_[i]->setValue(static_cast<double>(r.*kPositionMembers[i]));
    cbHoleStyle->setCurrentIndex(std::clamp(r.HoleType, 0, 2));
    for (int i = 0; i < 4; ++i) hole_[i]->setValue(static_cast<double>(r.*kHoleMembers[i]));
    const int paper = dblShetCode->findText(r.SheetCode);
    // A sheet code that is not in the paper list selects the first entry.
    dblShetCode->setCurrentIndex(paper >= 0 ? paper : 0);
    SheetColorPanel->setColor(ColourOf(r.SheetColor));
    seSheetWidth->setValue(static_cast<double>(r.SheetWidth));
    seSheetHeight->setValue(static_cast<double>(r.SheetHeight));
    // Called directly because setCurrentIndex does not signal when the index stays the same, yet
    // the enabled editors must match the new record either way.
    labelStyleChanged();
    holeStyleChanged();
    loading_ = false;
    // The preview and status line are drawn once, from the complete record, after loading_ is
    // cleared.
    UpdatePreview();
    ShowStatus();
    // ShowStatus has just enabled Save; a freshly shown record has nothing to save.
    EditorModified = false;
    btSave->setEnabled(false);
}

TSheetRec TfrmModifySheet::EditedRecord() const {
    TSheetRec r;
    // The name is the loaded code, not the editable list's text, so typing in that list does not
    // change the section this record belongs to.
    r.LabelName = loadedCode_;
    r.LabelDescription = edLabelDesc->text();
    r.SheetCode = dblShetCode->currentText();
    // Colours go back as decimal text, the same form ColourOf reads.
    r.SheetColor = QString::number(SheetColorPanel->color());
    r.SheetWidth = seSheetWidth->value();
    r.SheetHeight = seSheetHeight->value();
    // Reverses the index mapping used in ShowRecord.
    r.LabelType = cbLabelStyle->currentIndex() + 1;
    r.LabelColor = QString::number(LabelColorPanel->color());
    r.LabelRows = seLabelRows->value();
    r.LabelCols = seLabelCols->value();
    for (int i = 0; i < 8; ++i) r.*kPositionMembers[i] = position_[i]->value();
    r.ImagePath = feImagePath->text().trimmed();
    r.HoleType = cbHoleStyle->currentIndex();
    for (int i = 0; i < 4; ++i) r.*kHoleMembers[i] = hole_[i]->value();
    return r;
}

void TfrmModifySheet::labelStyleChanged() {
    const int style = cbLabelStyle->currentIndex();
    // The corner width and height (entries 6 and 7) apply only to rectangle labels, and the
    // picture path only to picture labels.
    for (int i = 6; i < 8; ++i) position_[i]->setEnabled(style == 0);
    feImagePath->setEnabled(style == 2);
    btnImagePath->setEnabled(style == 2);
}

void TfrmModifySheet::holeStyleChanged() {
    // Index 0 means no hole, so the hole editors are off for it.
    for (QDoubleSpinBox* e : hole_) e->setEnabled(cbHoleStyle->currentIndex() != 0);
}

void TfrmModifySheet::UpdatePreview() {
    // Starts from the preview's current info, so any field not set here keeps its value.
    const TSheetRec r = EditedRecord();
    TVLSheetInfo s = PreviewSheet->SheetInfo();
    s.LabelDescription = r.LabelDescription;
    s.SheetCode = r.SheetCode;
    // The drawing names the code list's text, which can differ from loadedCode_ while the user is
    // typing in it.
    s.LabelName = dblLablName->currentText();
    sheet::CopySheetGeometry(r, s);
    s.LabelColor = LabelColorPanel->color();
    // LabelType 2 draws an ellipse, 3 an image, and any other value a rectangle. HoleType 1 is a
    // rectangle, 2 an ellipse, and any other value no hole.
    s.LabelStyle = r.LabelType == 2 ? stEllipse : r.LabelType == 3 ? stImage : stRectangle;
    s.ImagePath = cbImageGubun->isChecked() ? r.ImagePath : QString();
    s.RoundWidth = r.RoundWidth;
    s.RoundHeight = r.RoundHeight;
    s.HoleStyle = r.HoleType == 1 ? hsRectangle : r.HoleType == 2 ? hsEllipse : hsNone;
    s.HoleLeft = r.HoleLeft;
    s.HoleTop = r.HoleTop;
    s.HoleWidth = r.HoleWidth;
    s.HoleHeight = r.HoleHeight;
    s.SheetColor = SheetColorPanel->color();
    PreviewSheet->SetSheetInfo(s);
}

QString TfrmModifySheet::StatusText() const {
    return StatusBar->text();
}

void TfrmModifySheet::ShowStatus() {
    // Sizes come from the preview's info, so UpdatePreview must run first, as it does in edited()
    // and ShowRecord.
    const TVLSheetInfo& s = PreviewSheet->SheetInfo();
    // The label count is multiplied as long long, so large row and column counts cannot overflow;
    // 3 rows by 8 columns gives 24.
    StatusBar->setText(
        UiText("%1 (용지: %2 [%3 x %4 ㎜], 라벨: %5 x %6 ㎜,  라벨수: %7개)")
            .arg(edLabelDesc->text(), dblCompName->currentText(), sheet::FormatSheetNumber(s.SheetWidth, 1),
                 sheet::FormatSheetNumber(s.SheetHeight, 1), sheet::FormatSheetNumber(LabelWidth(s), 2),
                 sheet::FormatSheetNumber(LabelHeight(s), 2))
            .arg(static_cast<long long>(s.LabelRows) * s.LabelCols));
    // Every status update offers saving; callers that must not offer it disable the button
    // afterwards.
    btSave->setEnabled(true);
}

void TfrmModifySheet::edited() {
    // Set while ShowRecord fills the controls.
    if (loading_) return;
    UpdatePreview();
    ShowStatus();
    EditorModified = true;
}

// ===== Saving, switching and closing.

bool TfrmModifySheet::SaveSheet() {
    return saveSheet({});
}

bool TfrmModifySheet::saveSheet(const QString& afterFault) {
    QString error;
    // Writes to the loaded code's section. On failure, WriteSheetRec's error is shown, followed
    // after a blank line by afterFault, and the edits and the modified flag stay as they are.
    if (!sheet::WriteSheetRec(*ini_, loadedCode_, EditedRecord(), imageDir_, &error)) {
        Ask(this, afterFault.isEmpty() ? error : error + QStringLiteral("\r\n\r\n") + afterFault,
            platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    // The status is refreshed first; this re-enables Save, which the lines after the message turn
    // off again.
    ShowStatus();
    Ask(this, UiText("수정된 값이 저장되었습니다."), platform::MB_OK | platform::MB_ICONINFORMATION);
    EditorModified = false;
    btSave->setEnabled(false);
    return true;
}

bool TfrmModifySheet::offerSave(const QString& afterFault) {
    // The question is asked only when Save is enabled and an edit was made. "Yes" with a failed
    // save returns false. "No" drops the edits: Save is disabled and true is returned, so the
    // caller goes ahead and the next load replaces the controls.
    if (btSave->isEnabled() && EditorModified &&
        Ask(this, UiText("수정된 값이 저장되지 않았습니다. 저장하시겠습니까?"),
            platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES &&
        !saveSheet(afterFault))
        return false; // the edits stay, to be mended or saved again
    btSave->setEnabled(false);
    return true;
}

void TfrmModifySheet::ChooseCode(const QString& code) {
    // The edits belong to the code that was loaded: they are saved there before the other loads.
    if (!offerSave(UiText("수정한 값을 그대로 두고 다른 라벨 용지를 열지 않았습니다."))) {
        // The user's pick is already showing in the lists, so the loaded paper type and code are
        // put back.
        showLoadedChoice();
        return;
    }
    LoadSheetCode(code, 2);
    btSave->setEnabled(false);
}

void TfrmModifySheet::ChoosePaperType(const QString& paperType) {
    if (!offerSave(UiText("수정한 값을 그대로 두고 다른 용지 종류를 열지 않았습니다."))) {
        showLoadedChoice();
        return;
    }
    // Loads the first code of the new paper type.
    FillCodeList(paperType);
    btSave->setEnabled(false);
}

void TfrmModifySheet::showLoadedChoice() {
    // Refilling also sets the paper-type list back to loadedPaperType_.
    fillCodes(loadedPaperType_);
    const QSignalBlocker block(dblLablName);
    dblLablName->setCurrentText(loadedCode_);
}

void TfrmModifySheet::FillCodeList(const QString& paperType) {
    fillCodes(paperType);
    // With no codes for the paper type, nothing is loaded and the controls keep the earlier
    // record.
    if (dblLablName->count() > 0) LoadSheetCode(dblLablName->itemText(0), 2);
}

void TfrmModifySheet::fillCodes(const QString& paperType) {
    // Recorded before reading, so showLoadedChoice can return to this paper type.
    loadedPaperType_ = paperType;
    const QSignalBlocker block(dblLablName);
    dblLablName->clear();
    // The section is named by the paper type, with Cnt entries under keys "1" to "Cnt". A missing
    // Cnt reads as 0 and leaves the list empty.
    const int count = ini_->readInteger(paperType, QStringLiteral("Cnt"), 0);
    for (int i = 1; i <= count; ++i)
        dblLablName->addItem(ini_->readString(paperType, QString::number(i), {}).trimmed());
    {
        const QSignalBlocker blockType(dblCompName);
        dblCompName->setCurrentText(paperType);
    }
}

void TfrmModifySheet::CloseEditor() {
    // The dialog stays open when a save was wanted and failed.
    if (!offerSave(UiText("수정한 값을 잃지 않도록 창을 닫지 않았습니다."))) return;
    accept();
}

} // namespace app
