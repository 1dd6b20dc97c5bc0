// The main window's object side: the font and arrange pages wired to the object commands, what the
// pages, position labels and pop-ups show for the selection, and the designer's events about it.
#include "app/mainwindow.h"
#include "app/objectcommands.h"
#include "app/objectproperties.h"
#include "app/selectionfeedback.h"
#include "app/sidepages.h"
#include "designer/designer.h"
#include "designer/pvlabel.h"
#include "objects/textcustomlabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>

namespace app {

// Connects every control of the font and arrange pages once. Each handler reads its control's
// state when it fires and passes that state, with the designer, to an apply function, so the pages
// keep no copy of the selection's format.
void TfrmMain::connectObjectPages() {
    TFontPage& f = *fontPage_;
    // Empty text comes when the list loses its current item, and it must not be applied as a font
    // name. A real name is trimmed before use.
    connect(f.lstFont, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty()) ApplyFontName(*CDDesigner, name.trimmed());
    });
    // textActivated comes only from a user's choice, so filling the size box from the selection
    // never applies a size back to it.
    connect(f.cmbFSize, &QComboBox::textActivated, this,
            [this](const QString& text) { ApplyFontSize(*CDDesigner, text); });
    // Whichever of the three buttons is clicked, all three checked states go together, so the
    // style is set as one whole. For example, with Bold down, clicking Italic sends bold on,
    // italic on and underline off.
    for (QToolButton* b : {f.btnFBold, f.btnFItalic, f.btnFUnder})
        connect(b, &QToolButton::clicked, this, [this, &f] {
            ApplyFontStyle(*CDDesigner, f.btnFBold->isChecked(), f.btnFItalic->isChecked(),
                           f.btnFUnder->isChecked());
        });
    const std::pair<QToolButton*, std::uint8_t> alignments[] = {
        {f.btnAlignLeft, taLeftJustify}, {f.btnAlignCenter, taCenter}, {f.btnAlignRight, taRightJustify}};
    // The init-capture copies the loop's binding, so each button's handler keeps its own alignment
    // value after the loop ends.
    for (const auto& [b, a] : alignments)
        connect(b, &QToolButton::clicked, this, [this, a = a] { ApplyAlignment(*CDDesigner, a); });
    const std::pair<QToolButton*, std::uint8_t> layouts[] = {
        {f.btnVAlignTop, tlTop}, {f.btnVAlignCenter, tlCenter}, {f.btnVAlignBottom, tlBottom}};
    for (const auto& [b, l] : layouts)
        connect(b, &QToolButton::clicked, this, [this, l = l] { ApplyLayout(*CDDesigner, l); });
    connect(f.btnAutoSize, &QToolButton::clicked, this, [this](bool on) { ApplyAutoSize(*CDDesigner, on); });
    // Both buttons share one handler, and the step comes from each button's "Tag" property, read
    // at click time. toInt gives 0 where no tag is set.
    for (QToolButton* b : {f.btnRowDistDown, f.btnRowDistUp})
        connect(b, &QToolButton::clicked, this,
                [this, b] { StepLineSpacing(*CDDesigner, b->property("Tag").toInt()); });
    // One colour panel serves two targets: the checked states of the font colour and fill buttons
    // tell the apply function which of them take the chosen colour.
    connect(f.pnFontColor, &TColorPanel::OnColorChange, this, [this, &f](platform::TColor color) {
        ApplyFontPanelColor(*CDDesigner, f.btnFontColor->isChecked(), f.btnFontFill->isChecked(), color);
    });
    // The sample follows the switch.
    for (QToolButton* b : {f.btnFontColor, f.btnFontFill})
        connect(b, &QToolButton::clicked, this, [this] { showSelectionColors(); });

    TArrangePage& a = *arrangePage_;
    // Each alignment button carries its own "Tag" property, which AlignCodeOfTag turns into the
    // designer's alignment code when the button is clicked.
    for (QToolButton* b : a.AlignButtons)
        connect(b, &QToolButton::clicked, this,
                [this, b] { CDDesigner->AlignSelection(AlignCodeOfTag(b->property("Tag").toInt())); });
    connect(a.btnBringToFront, &QToolButton::clicked, this, [this] { CDDesigner->BringToFront(); });
    connect(a.btnBringToBack, &QToolButton::clicked, this, [this] { CDDesigner->SendToBack(); });
    connect(a.btnObjBinding, &QToolButton::clicked, this, [this] { CDDesigner->GroupSelection(); });
    connect(a.btnObjRelease, &QToolButton::clicked, this, [this] { CDDesigner->UngroupSelection(); });
    // The clicked signal of a checkable button carries its new checked state. LockSelection
    // applies that state and mirrors it to the lock command and the pop-up item.
    connect(a.btnObjLock, &QToolButton::clicked, this, [this](bool down) { LockSelection(down); });
    // The command moves or resizes the selection, so the position labels are read again afterwards
    // to show the new numbers.
    connect(a.btnSizeToLabel, &QToolButton::clicked, this, [this] {
        CDDesigner->SizeSelectionToLabel();
        ShowPositionLabels();
    });
    connect(a.btnCenterToLabel, &QToolButton::clicked, this, [this] {
        CDDesigner->CenterSelectionToLabel();
        ShowPositionLabels();
    });
    // The picture commands run where they exist; their buttons' enabling is the page's.
    const std::pair<QToolButton*, const char*> pictures[] = {{a.btnRotate1, "btnRotate1"},
                                                             {a.btnRotate2, "btnRotate2"},
                                                             {a.btnHRotate, "btnHRotate"},
                                                             {a.btnVRotate, "btnVRotate"},
                                                             {a.btnFromClipboard, "btnFromClipboard"}};
    // A name with no command leaves its button unconnected. The command's picture is copied only
    // when it has one; otherwise the button keeps its own.
    for (const auto& [b, name] : pictures)
        if (QAction* command = Command(QString::fromLatin1(name))) {
            if (!command->icon().isNull()) b->setIcon(command->icon());
            connect(b, &QToolButton::clicked, command, &QAction::trigger);
        }
    // Unlike the font panel, the arrange panel refreshes the samples itself right after applying,
    // so they show the colours just set.
    connect(a.pnSortColor, &TColorPanel::OnColorChange, this, [this, &a](platform::TColor color) {
        ApplyArrangePanelColor(*CDDesigner, a.btnLineColor->isChecked(), a.btnSortFill->isChecked(), color);
        showSelectionColors();
    });
    for (QToolButton* b : {a.btnLineColor, a.btnSortFill})
        connect(b, &QToolButton::clicked, this, [this] { showSelectionColors(); });
    // The arrange buttons start from the enablement computed for an empty argument, before any
    // selection event has arrived.
    a.ShowEnablement(ArrangeEnablement({}));
}

void TfrmMain::ShowPositionLabels() {
    const std::array<QString, 4> texts = PositionTexts(*CDDesigner);
    // The four texts fill the labels made in the order lblObjX, lblObjY, lblObjW, lblObjH.
    for (int i = 0; i < 4; ++i) lblObj[i]->setText(texts[static_cast<std::size_t>(i)]);
}

void TfrmMain::showSelectionColors() {
    // The second argument tells the feedback whether the font page is the one shown. Only the page
    // matching the feedback's panel kind gets new sample colours; the other kinds leave both
    // samples as they were.
    const TSelectionFeedback f = SelectionFeedback(*CDDesigner, pgLeft->currentWidget() == fontPage_);
    if (f.Panels == TFeedbackPanels::kText) fontPage_->ShowSampleColor(f.Text.FontColor, f.Text.BackColor);
    if (f.Panels == TFeedbackPanels::kShape)
        arrangePage_->ShowSampleColor(f.Shape.LineColor, f.Shape.FillColor);
}

void TfrmMain::afterSelectionChanged() {
    // With no design open, the designer's selection events change nothing on the pages or
    // commands.
    if (state_ == TCommandState::kNoDesign) return;
    ChoosingLabelButton = false;
    const TSelectionFeedback f = SelectionFeedback(*CDDesigner, pgLeft->currentWidget() == fontPage_);
    ShowPositionLabels();
    showLockState(f);

    // Page code 0 asks for no page. A page already on show, or a panel pinned with cbFix, keeps
    // the current page, so a selection never pulls the user off a pinned page.
    auto showPage = [this](int page) {
        // The page on show, whichever way it was chosen (its button or a command).
        QWidget* shown = pgLeft->currentWidget();
        const bool already =
            (page == kFontPage && shown == fontPage_) || (page == kArrangePage && shown == arrangePage_);
        if (page != 0 && !already && !cbFix->isChecked()) ShowSidePage(page);
    };
    // The rotate and flip buttons follow PictureButtons, so they work only when the feedback
    // allows picture commands.
    auto enableArrangePage = [this, &f] {
        arrangePage_->setEnabled(true);
        for (QToolButton* b : {arrangePage_->btnRotate1, arrangePage_->btnRotate2, arrangePage_->btnHRotate,
                               arrangePage_->btnVRotate})
            b->setEnabled(f.PictureButtons);
    };
    switch (f.Panels) {
    case TFeedbackPanels::kText:
        ShowObjectSelectedState();
        showPage(f.ShowPage);
        fontPage_->setEnabled(true);
        enableArrangePage();
        arrangePage_->ColorGroup->setEnabled(true);
        fontPage_->ShowText(f.Text);
        break;
    case TFeedbackPanels::kShape:
        // A picture gets the image state, which leaves the selection tool alone while the repeat
        // button is down. Any other shape gets the object state.
        if (f.Shape.Picture)
            ShowImageSelectedState();
        else
            ShowObjectSelectedState();
        enableArrangePage();
        showPage(f.ShowPage);
        // The colour group is off for a picture and on for every other shape.
        arrangePage_->ColorGroup->setEnabled(!f.Shape.Picture);
        fontPage_->ReleaseButtons();
        fontPage_->setEnabled(false);
        arrangePage_->ShowSampleColor(f.Shape.LineColor, f.Shape.FillColor);
        break;
    case TFeedbackPanels::kOther:
        ShowObjectSelectedState();
        break;
    case TFeedbackPanels::kNone:
        // No panels with nothing selected means the plain document state. A selection that has no
        // panels still counts as objects selected.
        if (f.Count == 0)
            ShowDocumentState();
        else
            ShowObjectSelectedState();
        fontPage_->ReleaseButtons();
        fontPage_->setEnabled(false);
        // The page's lock button is released whenever no panel kind applies.
        arrangePage_->btnObjLock->setChecked(false);
        // A group keeps the arrange buttons, whose ungrouping is for it alone; colours and picture
        // commands need an object.
        if (f.Count > 0) {
            enableArrangePage();
            arrangePage_->ColorGroup->setEnabled(false);
        }
        fontPage_->btnFontFill->setEnabled(true);
        break;
    }
    // The arrange buttons keep the one rule whatever the state did to the page.
    arrangePage_->ShowEnablement(f.Arrange);
    // Applied after the switch, so in every branch the image edit command follows Shape.Picture.
    Command(QStringLiteral("btnImageEdit"))->setEnabled(f.Shape.Picture);
}

// Shows the arrange page for a design with no selection: the page stays usable, rotations and
// colours are off, and the arrange buttons get the empty-argument enablement.
void TfrmMain::showEmptyArrangePage() {
    arrangePage_->setEnabled(true);
    for (QToolButton* b :
         {arrangePage_->btnRotate1, arrangePage_->btnRotate2, arrangePage_->btnHRotate, arrangePage_->btnVRotate})
        b->setEnabled(false);
    arrangePage_->ColorGroup->setEnabled(false);
    arrangePage_->ShowEnablement(ArrangeEnablement({}));
}

// Both lock controls are enabled only while something is selected. The checks are rewritten when
// the selection reports a lock value and cleared to false when nothing is selected. A selection
// that reports no value leaves all three checks as they were.
void TfrmMain::showLockState(const TSelectionFeedback& f) {
    QAction* button = Command(QStringLiteral("btnLock"));
    QAction* item = Command(QStringLiteral("popup.lock"));
    button->setEnabled(f.Count > 0);
    item->setEnabled(f.Count > 0);
    const bool locked = f.Locked.value_or(false);
    if (f.Locked || f.Count == 0) {
        button->setChecked(locked);
        item->setChecked(locked);
        arrangePage_->btnObjLock->setChecked(locked);
    }
}

// The designer changes first, then the three lock controls are set to match. setChecked emits
// neither clicked nor triggered, so this mirroring does not call the method again.
void TfrmMain::LockSelection(bool locked) {
    CDDesigner->SetSelectionLocked(locked);
    Command(QStringLiteral("btnLock"))->setChecked(locked);
    Command(QStringLiteral("popup.lock"))->setChecked(locked);
    arrangePage_->btnObjLock->setChecked(locked);
}

// Runs from the object pop-up's aboutToShow, so every entry reflects the selection at the moment
// the pop-up opens.
void TfrmMain::PrepareObjectPopup() {
    const TSelectionFeedback f = SelectionFeedback(*CDDesigner, pgLeft->currentWidget() == fontPage_);
    const TObjectPopupFeedback p = ObjectPopupFeedback(*CDDesigner);
    QAction* properties = Command(QStringLiteral("popup.properties"));
    properties->setText(p.PropertiesCaption);
    // The properties entry's visibility changes only when one object is selected. Otherwise it
    // keeps whatever it had from the last opening.
    if (f.Count == 1 && f.FirstIsObject) properties->setVisible(p.PropertiesVisible);
    Command(QStringLiteral("popup.stringEdit"))->setVisible(p.StringEditVisible);
    QAction* image = Command(QStringLiteral("popup.imageEdit"));
    image->setVisible(p.ImageEditVisible);
    image->setEnabled(p.ImageEditEnabled);
    image->setToolTip(p.ImageEditHint);
    Command(QStringLiteral("popup.imageToFile"))->setVisible(p.ImageEditVisible);
    Command(QStringLiteral("popup.imageToFile"))->setEnabled(p.ImageEditEnabled);
    Command(QStringLiteral("popup.front"))->setVisible(p.FrontVisible);
    Command(QStringLiteral("popup.back"))->setVisible(p.BackVisible);
    // Each listed code has a command named "align." followed by the code, enabled by the same
    // arrange rules as the page's buttons.
    for (int code : {11, 12, 13, 14, 21, 22, 23, 24})
        Command(QStringLiteral("align.%1").arg(code))->setEnabled(AlignCodeEnabled(f.Arrange, code));
    Command(QStringLiteral("popup.group"))->setEnabled(f.Arrange.Group);
    Command(QStringLiteral("popup.ungroup"))->setEnabled(f.Arrange.Ungroup);
    // Front and back share one rule, so they are enabled or disabled together.
    Command(QStringLiteral("popup.front"))->setEnabled(f.Arrange.FrontBack);
    Command(QStringLiteral("popup.back"))->setEnabled(f.Arrange.FrontBack);
    Command(QStringLiteral("popup.sizeToLabel"))->setEnabled(f.Arrange.ToLabel);
    Command(QStringLiteral("popup.centerToLabel"))->setEnabled(f.Arrange.ToLabel);
}

void TfrmMain::EditSelectedString() {
    // Only the first selected object is edited, and only when it is of a text kind; an empty
    // selection does nothing.
    const std::vector<TVLGraphic*> selected = CDDesigner->SelectedObjects();
    if (selected.empty() || !IsOfKinds(*selected.front(), kTextKinds)) return;
    selected.front()->Execute(kExecuteStartEdit);
}

void TfrmMain::afterModifiedChanged() {
    // The modified flag is one of the command facts, so the enable rules run again. The labels and
    // the label preview are refreshed, and the label buttons, when they exist, show the designer's
    // current label as pressed.
    applyEnableRules();
    ShowPositionLabels();
    PreviewLabel->update();
    if (!labelButtons_.empty()) showLabelButtonDown(CDDesigner->CurrentLabel());
}

} // namespace app
