// The main window's label-sheet page (the label-sheet preview, its pop-up, paste to all and the
// common layer) and the label-button panel beside the design surface.
#include "app/mainwindow.h"

#include "app/modifysheet.h"
#include "app/texts.h"
#include "common/msgtext.h"
#include "common/uitext.h"
#include "designer/designer.h"
#include "designer/labeldesigns.h"
#include "designer/pvlabel.h"
#include "designer/pvsheet.h"
#include "designer/thumbnail.h"
#include "designer/undorecorder.h"
#include "dialogs/dialogframe.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "sheet/sheetcatalogue.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {
using common::UiText;

namespace {

// 50 buttons in 2 columns make 25 rows of 21×25 pixels.
constexpr int kLabelButtonCount = 50;
constexpr int kLabelButtonColumns = 2;
constexpr int kLabelButtonWidth = 21;
constexpr int kLabelButtonHeight = 25;
// The panel is 12 px closed (just the arrow strip) and 60 px open. The 48 px left for buttons
// holds two 21 px columns plus a 2 px left margin.
constexpr int kClosedPanelWidth = 12;
constexpr int kOpenPanelWidth = 60;
// The fixed size of the sheet preview.
constexpr int kPreviewWidth = 184;
constexpr int kPreviewHeight = 240;

// A QLabel that tells its clicks.
class ClickLabel : public QLabel {
public:
    std::function<void()> Clicked;

protected:
    // Only a left-button release counts as a click. Other buttons, and an empty `Clicked`, do
    // nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && Clicked) Clicked();
    }
};

// A QLabel that tells its double clicks.
class DoubleClickLabel : public QLabel {
public:
    std::function<void()> DoubleClicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (DoubleClicked) DoubleClicked();
    }
};

// Keeps the current label's thumbnail up to date after every editing step, and shows it.
class PreviewThumbnailRecorder : public designer::TLabelThumbnailRecorder {
public:
    PreviewThumbnailRecorder(TVLDesigner& designer, TVLPvLabel* preview)
        : TLabelThumbnailRecorder(designer), preview_(preview) {}
    // The base class refreshes the thumbnail first, so the repaint shows the new one.
    void UpdateLabelThumbnail() override {
        TLabelThumbnailRecorder::UpdateLabelThumbnail();
        if (preview_) preview_->update();
    }

private:
    // `QPointer` becomes null if the preview widget is destroyed, so the repaint is then skipped.
    QPointer<TVLPvLabel> preview_;
};

} // namespace

// ===== The label-sheet page.

QWidget* TfrmMain::buildLabelSheetPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbPrvLabel"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    lblPrvInform = new QLabel(MsgText(91));
    lblPrvInform->setObjectName(QStringLiteral("lblPrvInform"));
    lblPrvInform->setWordWrap(true);
    layout->addWidget(lblPrvInform);

    PreviewLabel = new TVLPvLabel;
    PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    PreviewLabel->setFixedSize(kPreviewWidth, kPreviewHeight);
    PreviewLabel->SetDesigner(CDDesigner);
    // The recorder joins the undo chain only when the designer has an undo recorder. Without one,
    // thumbnails are not refreshed after edits.
    if (designer::TVLUndoRecorder* undo = designer::UndoOf(*CDDesigner))
        undo->SetNext(std::make_unique<PreviewThumbnailRecorder>(*CDDesigner, PreviewLabel));
    layout->addWidget(PreviewLabel, 0, Qt::AlignHCenter);

    btnPasteAll = new QPushButton(UiText("전체 붙여넣기"));
    btnPasteAll->setObjectName(QStringLiteral("btnPasteAll"));
    layout->addWidget(btnPasteAll);
    cbFix = new QCheckBox(UiText("라벨용지 창 고정"));
    cbFix->setObjectName(QStringLiteral("cbFix"));
    layout->addWidget(cbFix);
    // Kept for the common layer; not offered on the page.
    sbMaster = new QToolButton;
    sbMaster->setObjectName(QStringLiteral("sbMaster"));
    sbMaster->setCheckable(true);
    sbMaster->hide();
    cbIncludeMaster = new QCheckBox;
    cbIncludeMaster->setObjectName(QStringLiteral("cbIncludeMaster"));
    cbIncludeMaster->setChecked(true);
    cbIncludeMaster->hide();
    cbAllLabel = new QCheckBox;
    cbAllLabel->setObjectName(QStringLiteral("cbAllLabel"));
    cbAllLabel->hide();
    layout->addWidget(sbMaster);
    layout->addWidget(cbIncludeMaster);
    layout->addWidget(cbAllLabel);
    layout->addStretch(1);

    pmEdit = new QMenu(this);
    pmEdit->setObjectName(QStringLiteral("pmEdit"));
    // The numbers are the keys of `pmEditItems_`, which `PrepareLabelPopup` and
    // `LabelPopupCommand` use. Key 0 is paste to all.
    const std::pair<const char*, int> items[] = {
        {"잘라내기", 19}, {"복사", 20}, {"붙여넣기", 21}, {"전체 붙여넣기", 0}, {"지우기", 22}};
    for (const auto& [caption, tag] : items) {
        QAction* a = pmEdit->addAction(UiText(caption));
        pmEditItems_[tag] = a;
        // Paste to all goes to its own handler; every other item goes through `LabelPopupCommand`
        // with its key.
        if (tag == 0)
            connect(a, &QAction::triggered, this, &TfrmMain::PasteToAllLabels);
        else
            connect(a, &QAction::triggered, this, [this, tag = tag] { LabelPopupCommand(tag); });
    }

    connect(PreviewLabel, &TVLPvLabel::PopupRequested, this, [this](QPoint at) {
        // No menu appears when no label is under the pointer.
        if (PrepareLabelPopup()) pmEdit->popup(at);
    });
    connect(PreviewLabel, &TVLPvLabel::AfterLabelChange, this, [this](TVLPvLabel*, int label) {
        // The label buttons show the label on the surface, whoever chose it (none for the common
        // layer; a drop tells its target, which need not be on the surface).
        showLabelButtonDown(label == 0 ? 0 : CDDesigner->CurrentLabel());
    });
    connect(btnPasteAll, &QPushButton::clicked, this, &TfrmMain::PasteToAllLabels);
    // The hidden panel button is kept in the same state as this one before the layer switches.
    connect(sbMaster, &QToolButton::clicked, this, [this](bool down) {
        btnMaster->setChecked(down);
        ShowCommonLayer(down);
    });
    connect(cbIncludeMaster, &QCheckBox::clicked, this, &TfrmMain::IncludeCommonLayer);
    // Starts with the placeholder sheet until a real sheet is applied.
    ResetPreviewLabel();
    return page;
}

// Fills in a fixed placeholder sheet: A4-sized paper in mm, one row of two elliptical labels, each
// with a hole. Label changes are refused while it is shown.
void TfrmMain::ResetPreviewLabel() {
    TVLSheetInfo s = PreviewLabel->SheetInfo();
    s.SheetWidth = 210;
    s.SheetHeight = 297;
    s.SheetColor = s.LabelColor = platform::clWhite;
    s.LabelRows = 1;
    s.LabelCols = 2;
    s.LabelStyle = stEllipse;
    s.RoundWidth = s.RoundHeight = 2.5L;
    s.LeftMargin = s.RightMargin = 46;
    s.TopMargin = 15;
    s.BottomMargin = 16.8L;
    s.DistRows = 2.5L;
    s.DistCols = 29.5L;
    s.HoleStyle = hsEllipse;
    s.HoleLeft = s.HoleTop = 38.45L;
    s.HoleWidth = s.HoleHeight = 40.9L;
    s.HoleRoundWidth = s.HoleRoundHeight = 0;
    s.ClipAdjustX = s.ClipAdjustY = 2;
    s.ImagePath.clear();
    s.LabelGubun = QStringLiteral("Labels");
    s.LabelName = QStringLiteral("7392");
    s.ProtectCode = QStringLiteral("0000000000");
    s.MixedLabelCnt = 0;
    s.MixedLabelInfo = {};
    PreviewLabel->SetSheetInfo(s);
    // The empty picture clears anything a previous sheet left in the preview.
    PreviewLabel->SetPicture({});
    PreviewLabel->SetAcceptLabelChange(false);
}

void TfrmMain::ShowPreviewCaption() {
    QString name = PreviewLabel->SheetInfo().LabelName;
    // A name containing this marker loses its first eight characters and the surrounding blanks.
    if (name.contains(QLatin1String("VELMORA"))) name = name.mid(8).trimmed();
    // The sheet's name follows message 91 only while the sheet is shown on the surface.
    lblPrvInform->setText(CDDesigner->Sheet().Visible() ? MsgText(91) + QStringLiteral(" - ") + name
                                                        : MsgText(91));
}

void TfrmMain::SyncLabelPreview() {
    // With no sheet shown, the placeholder returns and all label buttons are hidden.
    if (!CDDesigner->Sheet().Visible()) {
        ResetPreviewLabel();
        BuildLabelButtons(0);
        ShowPreviewCaption();
        return;
    }
    PreviewLabel->SyncWithDesigner();
    // Thumbnails are drawn at the scale the preview shows the paper.
    const sheet::SheetPlacement place = PreviewLabel->Placement();
    SetThumbnailBox(*CDDesigner, place.Width, place.Height);
    PreviewLabel->update();
    ShowPreviewCaption();
    // One button per label of the sheet, with the surface's current label pressed.
    BuildLabelButtons(static_cast<int>(sheet::SheetLabelCount(CDDesigner->SheetInfo())));
    showLabelButtonDown(CDDesigner->CurrentLabel());
    // Showing a sheet opens the label panel if it was closed.
    OpenLabelPanel();
}

bool TfrmMain::PrepareLabelPopup() {
    // A context label of -1 means the menu has no label to act on.
    if (PreviewLabel->ContextLabel() == -1) return false;
    const std::uint8_t flags = PreviewLabel->ContextFlags();
    pmEditItems_[19]->setEnabled(flags & TVLPvLabel::kCanCut);
    pmEditItems_[20]->setEnabled(flags & TVLPvLabel::kCanCopy);
    pmEditItems_[21]->setEnabled(flags & TVLPvLabel::kCanPaste);
    // Paste to all follows the same flag as paste.
    pmEditItems_[0]->setEnabled(flags & TVLPvLabel::kCanPaste);
    pmEditItems_[22]->setEnabled(flags & TVLPvLabel::kCanDelete);
    return true;
}

void TfrmMain::LabelPopupCommand(int tag) {
    switch (tag) {
    // Key 0 never reaches this switch, because paste to all has its own connection.
    case 19:
        PreviewLabel->CutLabelDesign();
        break;
    case 20:
        PreviewLabel->CopyLabelDesign();
        break;
    case 21:
        PreviewLabel->PasteLabelDesign();
        break;
    case 22:
        PreviewLabel->DeleteLabelDesign();
        break;
    default:
        break;
    }
}

void TfrmMain::PasteToAllLabels() {
    // Does nothing without a sheet on the surface. Sheets with mixed labels are refused with a
    // message.
    if (!CDDesigner->Sheet().Visible()) return;
    if (PreviewLabel->MixedLabelCnt() > 0) {
        ShowInfo(this, UiText("복합라벨은 전체 붙여넣기 기능을 지원하지 않습니다."));
        return;
    }
    PreviewLabel->CopyToAllLabels(true);
}

void TfrmMain::ShowCommonLayer(bool down) {
    if (down) {
        // Remembers the label on the surface so releasing the button can return to it. Each press
        // overwrites the remembered label.
        RememberedLabel = CDDesigner->CurrentLabel();
        PreviewLabel->SelectCommonLayer();
        return;
    }
    PreviewLabel->SelectLabel(RememberedLabel);
}

void TfrmMain::IncludeCommonLayer(bool include) {
    const designer::TLabelFilesResult shown = CDDesigner->LabelDesigns().SetCommonLayerUnder(include);
    // If the current design could not be stored, the checkbox returns to its old state without
    // emitting signals, and nothing else changes.
    if (!shown.Committed) {
        const QSignalBlocker block(cbIncludeMaster);
        cbIncludeMaster->setChecked(!include);
        ShowInfo(this, UiText("지금 라벨의 디자인을 담을 수 없어 공통 레이어를 바꾸지 않았습니다.\n") +
                           shown.Error);
        return;
    }
    // A partial reload is reported, but the change still goes ahead.
    if (!shown.Ok) ShowInfo(this, UiText("라벨의 디자인을 모두 불러오지 못했습니다.\n") + shown.Error);
    RebuildLabelThumbnails(*CDDesigner);
    // Including the common layer also sets `PrintAllLabels`.
    CDDesigner->PrintAllLabels = include;
    PreviewLabel->update();
}

// ===== The label-button panel.

void TfrmMain::buildLabelButtonPanel() {
    // Inside the designer, as its child: opening and closing it leaves the designer's size, and so
    // the place of the label on the surface, alone.
    pnMBtn = new QWidget(CDDesigner);
    // Starts closed, 12 px wide, showing only the arrow strip.
    pnMBtn->setObjectName(QStringLiteral("pnMBtn"));
    pnMBtn->setAutoFillBackground(true);
    pnMBtn->setFixedWidth(kClosedPanelWidth);
    auto* row = new QHBoxLayout(pnMBtn);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* strip = new ClickLabel;
    strip->setObjectName(QStringLiteral("pnDraw"));
    strip->setFixedWidth(kClosedPanelWidth);
    strip->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    strip->setPixmap(pictures_->Picture(QStringLiteral("Arrow2_1")));
    strip->setCursor(Qt::PointingHandCursor);
    strip->Clicked = [this] { ToggleLabelPanel(); };
    imgArrow = strip;
    row->addWidget(strip);
    auto* buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("pnBtn"));
    buttons->setFixedWidth(kOpenPanelWidth - kClosedPanelWidth);
    btnMaster = new QToolButton(buttons);
    btnMaster->setObjectName(QStringLiteral("btnMaster"));
    btnMaster->setCheckable(true);
    btnMaster->hide();
    connect(btnMaster, &QToolButton::clicked, this, &TfrmMain::ShowCommonLayer);
    for (int i = 0; i < kLabelButtonCount; ++i) {
        auto* b = new QToolButton(buttons);
        b->setCheckable(true);
        // Buttons fill the grid row by row. For example, i = 3 lands in column 1, row 1, at x = 2
        // + 21 = 23 and y = 2 + 25 = 27.
        b->setGeometry(2 + (i % kLabelButtonColumns) * kLabelButtonWidth,
                       2 + (i / kLabelButtonColumns) * kLabelButtonHeight, kLabelButtonWidth,
                       kLabelButtonHeight);
        // Label numbers start at 1. `BuildLabelButtons`, `showLabelButtonDown` and `LabelButton`
        // all find buttons by this property.
        b->setProperty("label", i + 1);
        b->setCursor(Qt::PointingHandCursor);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, n = i + 1] { CurrLabelClick(n); });
        labelButtons_.push_back(b);
    }
    row->addWidget(buttons);
    pnMBtn->hide();

    tmrDraw = new QTimer(this);
    // Each tick moves the panel edge by 1 px, so opening or closing takes 48 ticks.
    tmrDraw->setInterval(1);
    connect(tmrDraw, &QTimer::timeout, this, &TfrmMain::stepLabelPanel);
}

void TfrmMain::placeLabelPanel() {
    const QRect area = CDDesigner->viewport()->geometry();
    const int width = pnMBtn->maximumWidth();
    // Sits on the right edge of the viewport at its current width. `raise` keeps it above the
    // viewport.
    pnMBtn->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
    pnMBtn->raise();
}

void TfrmMain::BuildLabelButtons(int count) {
    for (QToolButton* b : labelButtons_) {
        const int n = b->property("label").toInt();
        // A count of 0 hides every button. A count of 8 shows buttons 1 to 8, with 1 pressed.
        const bool shown = n <= count;
        b->setText(shown ? QString::number(n) : QString());
        b->setVisible(shown);
        b->setChecked(n == 1 && shown);
    }
}

QToolButton* TfrmMain::LabelButton(int number) const {
    // Returns null outside 1 to 50.
    if (number < 1 || number > static_cast<int>(labelButtons_.size())) return nullptr;
    return labelButtons_[static_cast<std::size_t>(number - 1)];
}

void TfrmMain::CurrLabelClick(int number) {
    ChoosingLabelButton = true;
    PreviewLabel->SelectLabel(number);
    // The button stays down only for the label now on the surface.
    showLabelButtonDown(CDDesigner->CurrentLabel());
}

void TfrmMain::showLabelButtonDown(int label) {
    for (QToolButton* b : labelButtons_) b->setChecked(b->property("label").toInt() == label);
}

int TfrmMain::LabelPanelWidth() const {
    // `setFixedWidth` sets the maximum width too, so this is the panel's current width.
    return pnMBtn->isHidden() ? 0 : pnMBtn->maximumWidth();
}

void TfrmMain::OpenLabelPanel() {
    if (pnMBtn->isHidden()) {
        placeLabelPanel();
        pnMBtn->show();
    }
    // Only a closed panel starts opening. An open one stays as it is.
    if (!LabelPanelOpen) tmrDraw->start();
}

void TfrmMain::ToggleLabelPanel() {
    // The timer's direction comes from `LabelPanelOpen`, so the same call opens a closed panel and
    // closes an open one.
    tmrDraw->start();
}

void TfrmMain::stepLabelPanel() {
    // The flag says which way the panel moves: an open one narrows, a closed one widens.
    const int width = pnMBtn->maximumWidth() + (LabelPanelOpen ? -1 : 1);
    pnMBtn->setFixedWidth(std::clamp(width, kClosedPanelWidth, kOpenPanelWidth));
    placeLabelPanel();
    // The check uses the unclamped width, so it still stops the timer if the width ever lands
    // outside the range.
    if (LabelPanelOpen && width <= kClosedPanelWidth) {
        imgArrow->setPixmap(pictures_->Picture(QStringLiteral("Arrow2_1")));
        tmrDraw->stop();
        LabelPanelOpen = false;
    } else if (!LabelPanelOpen && width >= kOpenPanelWidth) {
        imgArrow->setPixmap(pictures_->Picture(QStringLiteral("Arrow2_2")));
        tmrDraw->stop();
        LabelPanelOpen = true;
    }
}

// ===== The catalogue editor.

QLayout* TfrmMain::buildSheetCodeCaption() {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(UiText("제품코드")));
    auto* lblSC = new DoubleClickLabel;
    lblSC->setObjectName(QStringLiteral("lblSC"));
    lblSC->setFixedSize(14, 14);
    row->addWidget(lblSC);
    row->addStretch(1);
    btnEditLabel = new QPushButton(QStringLiteral("Edit Label"));
    btnEditLabel->setObjectName(QStringLiteral("btnEditLabel"));
    btnEditLabel->hide();
    row->addWidget(btnEditLabel);
    // Double-clicking the small label shows or hides the Edit Label button.
    lblSC->DoubleClicked = [this] { btnEditLabel->setVisible(btnEditLabel->isHidden()); };
    connect(btnEditLabel, &QPushButton::clicked, this, &TfrmMain::EditSheetCatalogue);
    return row;
}

void TfrmMain::EditSheetCatalogue() {
    // Edits `CDCode.ini` in the sheet folder, starting at the current sheet code.
    TfrmModifySheet editor(platform::joinPath({s_.CDDir, QStringLiteral("CDCode.ini")}), s_.CDImageDir, this);
    editor.LoadSheetCode(s_.CurrentSheetCode, 1);
    dialogs::RunModal(editor);
    // After editing, the current sheet is reloaded from the catalogue so any changes to it take
    // effect.
    if (!s_.CurrentSheetCode.isEmpty())
        LoadSheetDefinition(cmbSheetSelect->currentText(), s_.CurrentSheetCode);
}

// ===== Applying the chosen sheet.

bool TfrmMain::prepareSheetApply() {
    const std::int64_t count = sheet::SheetLabelCount(shtPre->SheetInfo());
    // A sheet with more labels than `MaxSheetLabels` is refused outright.
    if (count > MaxSheetLabels) {
        ShowInfo(this, UiText("라벨 수 %1은(는) %2개를 넘을 수 없습니다.").arg(count).arg(MaxSheetLabels));
        return false;
    }
    // With no design open, nothing can be lost, so no question is asked.
    if (state_ == TCommandState::kNoDesign) return true;
    // Designs of labels past the new sheet's last leave the design with the change: ask first.
    const designer::TLabelDesigns& document = CDDesigner->Model().LabelDesigns();
    int beyond = 0;
    // Counts designs that would fall off the new sheet. For example, with an 8-label sheet and
    // designs on labels 10 and 12, `beyond` is 2.
    for (int n = static_cast<int>(count) + 1; n <= MaxSheetLabels; ++n)
        if (document.HoldsDesign(n)) ++beyond;
    if (beyond == 0) return true;
    const QString text =
        UiText("새 용지에는 라벨이 %1개뿐이어서 라벨 %2개의 디자인이 들어가지 않습니다.\n"
               "용지를 바꾸면 이 디자인은 저장할 때 파일에 남지 않습니다.\n용지를 바꾸시겠습니까?")
            .arg(count)
            .arg(beyond);
    // No is the default button, so pressing Enter keeps the old sheet.
    return platform::messageBoxes().show(this, text, QStringLiteral("질의"),
                                         platform::MB_YESNO | platform::MB_ICONQUESTION |
                                             platform::MB_DEFBUTTON2) == platform::IDYES;
}

bool TfrmMain::changeSheet(const std::function<void()>& apply) {
    TVLDesigner& d = *CDDesigner;
    // The label on the surface goes into its file while it still has its place on the sheet.
    const designer::TLabelFilesResult changed = d.LabelDesigns().ChangeSheet([&] {
        d.SetDesignKind(3);
        // `FileKind` becomes 0 unless it is already 3.
        if (d.FileKind != 3) d.FileKind = 0;
        // `ApplyingSheet` stays set until `finishSheetApply` clears it.
        ApplyingSheet = true;
        apply();
    });
    // If the current design could not be stored, the sheet stays as it was and the caller must not
    // finish the apply.
    if (!changed.Committed) {
        ShowInfo(this,
                 UiText("지금 라벨의 디자인을 담을 수 없어 용지를 바꾸지 않았습니다.\n") + changed.Error);
        return false;
    }
    // A partial reload is reported, but the new sheet stays.
    if (!changed.Ok) ShowInfo(this, UiText("라벨의 디자인을 모두 불러오지 못했습니다.\n") + changed.Error);
    return true;
}

void TfrmMain::finishSheetApply(int labelBefore) {
    // The preview and buttons are rebuilt while `ApplyingSheet` is still set.
    SyncLabelPreview();
    ApplyingSheet = false;
    // A label not on the new sheet gave way to label 1.
    if (CDDesigner->CurrentLabel() != labelBefore)
        PreviewLabel->SyncWithDesigner();
    else if (CDDesigner->CurrentLabel() != 1)
        PreviewLabel->SelectLabel(1);
}

} // namespace app
