/*
 * Builds the printer-offset dialog and keeps its preview in step with the typed offsets. The
 * constructor creates the two profile rows, the tip box, the preview and the buttons, then
 * connects every edit. The first `showEvent` runs `FormShow`: it reads the preview's own margins
 * as the base, loads the profiles from the settings, and enables only the checked profile's
 * widgets. Each keystroke in an offset box moves the matching preview margin to that base plus the
 * typed offset. `changed_` records any edit, so OK writes to the settings only then, and Test
 * Print uses the checked profile's current box values.
 */
#include "app/setmarginwindow.h"

#include "app/testpage.h"
#include "app/texts.h"
#include "common/msgtext.h"
#include "designer/designer.h"
#include "platform/gdicolor.h"
#include "platform/messagebox.h"
#include "print/preview.h"
#include "print/printing.h"
#include "setup/settings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {
namespace {

// Also the preview's minimum zoom, so the page cannot be zoomed out below the size the dialog is
// laid out for.
constexpr int kPreviewZoom = 12;

// The colour string goes straight into a style sheet, so it must be a valid CSS colour name.
QLabel* boldLabel(const char* text, const char* colour) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(QLatin1String(colour)));
    return label;
}

// Beside each pair of tips: the value that moves one way in red, the other way in blue.
QLayout* tipValues() {
    // Zero spacing keeps the red and blue values level with the two lines of the tip text beside
    // them.
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(boldLabel("- 값", "red"));
    column->addWidget(boldLabel("+ 값", "blue"));
    return column;
}

} // namespace

TMarginEdit::TMarginEdit(int tag, QWidget* parent) : QDoubleSpinBox(parent), tag_(tag) {
    setDecimals(1);
    setSingleStep(0.1);
    // Typed or loaded values outside ±`kPrinterOffsetLimit` are clamped into that range.
    setRange(-setup::kPrinterOffsetLimit, setup::kPrinterOffsetLimit);
    setLocale(QLocale::c()); // the stored offsets and the typed ones use a decimal point
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // A box emptied with clear() is not interpreted on leaving; it becomes 0 all the same.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        // `cleanText` strips any prefix or suffix first. A text that names no offset, such as ""
        // or "-", is replaced by 0 when editing ends.
        if (!TypedOffset(cleanText())) setValue(0.0);
    });
}

// Qt calls `fixup` for input it cannot accept as it stands; text that names no offset becomes
// "0.0".
void TMarginEdit::fixup(QString& input) const {
    if (!TypedOffset(input)) input = QStringLiteral("0.0");
}

std::optional<long double> TMarginEdit::TypedOffset(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-")) return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok) return std::nullopt;
    return static_cast<long double>(value);
}

TfrmSetMargin::TfrmSetMargin(setup::MainSettings& settings, TVLDesigner& designer, QWidget* owner)
    : QDialog(owner, Qt::Tool), s_(settings), designer_(designer) {
    setObjectName(QStringLiteral("frmSetMargin"));
    setWindowTitle(QStringLiteral("프린터 여백조정"));

    rbPrinter1 = new QRadioButton(QStringLiteral("Printer 1"));
    rbPrinter2 = new QRadioButton(QStringLiteral("Printer 2"));
    // Profile 1 is the default until `FormShow` checks the active profile from the settings.
    rbPrinter1->setChecked(true);
    edPrinter1 = new QLineEdit(QStringLiteral("Printer 1"));
    edPrinter2 = new QLineEdit(QStringLiteral("Printer 2"));
    seMargin11 = new TMarginEdit(kLeftMarginTag);
    seMargin12 = new TMarginEdit(kTopMarginTag);
    seMargin21 = new TMarginEdit(kLeftMarginTag);
    seMargin22 = new TMarginEdit(kTopMarginTag);
    // The object names let other code and tests find the widgets by name.
    for (auto [name, w] : {std::pair{"rbPrinter1", static_cast<QWidget*>(rbPrinter1)},
                           {"rbPrinter2", rbPrinter2},
                           {"edPrinter1", edPrinter1},
                           {"edPrinter2", edPrinter2},
                           {"seMargin11", seMargin11},
                           {"seMargin12", seMargin12},
                           {"seMargin21", seMargin21},
                           {"seMargin22", seMargin22}})
        w->setObjectName(QLatin1String(name));

    // Builds one profile: a row with the radio button and the name edit, with a group box holding
    // the left and top offset boxes below it.
    auto profileBox = [](QRadioButton* radio, QLineEdit* name, TMarginEdit* left, TMarginEdit* top) {
        auto* row = new QGridLayout;
        row->addWidget(new QLabel(QStringLiteral("설정구분:")), 0, 0);
        row->addWidget(radio, 0, 1);
        row->addWidget(name, 0, 2);
        auto* group = new QGroupBox(QStringLiteral("여백조정 (단위: mm)"));
        auto* grid = new QGridLayout(group);
        grid->addWidget(new QLabel(QStringLiteral("왼쪽:")), 0, 0);
        grid->addWidget(left, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("위쪽:")), 0, 2);
        grid->addWidget(top, 0, 3);
        row->addWidget(group, 1, 0, 1, 3);
        return row;
    };
    auto* units = new QGroupBox(QStringLiteral("단위(밀리미터)"));
    auto* unitsColumn = new QVBoxLayout(units);
    unitsColumn->addLayout(profileBox(rbPrinter1, edPrinter1, seMargin11, seMargin12));
    unitsColumn->addLayout(profileBox(rbPrinter2, edPrinter2, seMargin21, seMargin22));

    auto* tip = new QGroupBox(QStringLiteral("여백 조정 Tip"));
    auto* tipGrid = new QGridLayout(tip);
    tipGrid->addWidget(
        new QLabel(QStringLiteral("출력 위치를 왼쪽으로 이동하려면\n출력 위치를 오른쪽으로 이동하려면")), 0,
        0);
    tipGrid->addLayout(tipValues(), 0, 1);
    tipGrid->addWidget(
        new QLabel(QStringLiteral("출력 위치를 윗쪽으로 이동하려면\n출력 위치를 아랫쪽으로 이동하려면")), 1,
        0);
    tipGrid->addLayout(tipValues(), 1, 1);

    prvMgn = MakeMarginPreview();
    auto* previewBox = new QGroupBox(QStringLiteral("미리보기"));
    (new QVBoxLayout(previewBox))->addWidget(prvMgn);

    auto* btTestPrint = new QPushButton(QStringLiteral("테스트 인쇄"));
    auto* btOK = new QPushButton(QStringLiteral("확인"));
    auto* btCancel = new QPushButton(QStringLiteral("취소"));
    btOK->setObjectName(QStringLiteral("btOK"));
    btTestPrint->setObjectName(QStringLiteral("btTestPrint"));
    connect(btTestPrint, &QPushButton::clicked, this, [this] { PrintTestPage(); });
    connect(btOK, &QPushButton::clicked, this, [this] { StoreAndAccept(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(units);
    left->addWidget(tip);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(previewBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btTestPrint);
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(buttons);

    // `clicked` fires only on user clicks. `FormShow` calls `profileChosen` itself after checking
    // a radio button in code.
    connect(rbPrinter1, &QRadioButton::clicked, this, &TfrmSetMargin::profileChosen);
    connect(rbPrinter2, &QRadioButton::clicked, this, &TfrmSetMargin::profileChosen);
    // A renamed profile shows its new name on its radio button at once.
    connect(edPrinter1, &QLineEdit::textChanged, this, [this](const QString& text) {
        rbPrinter1->setText(text);
        changed_ = true;
    });
    connect(edPrinter2, &QLineEdit::textChanged, this, [this](const QString& text) {
        rbPrinter2->setText(text);
        changed_ = true;
    });
    // `textChanged` fires on every keystroke, so the preview follows partial input as long as it
    // parses.
    for (TMarginEdit* edit : {seMargin11, seMargin12, seMargin21, seMargin22})
        connect(edit, &QDoubleSpinBox::textChanged, this,
                [this, edit](const QString& text) { marginTyped(*edit, text); });
}

void TfrmSetMargin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows leave the controls as the user left them.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TfrmSetMargin::FormShow() {
    // Set here too, so a direct call also stops the first `showEvent` from running it again.
    shown_ = true;
    // The base margins are read before any offset is loaded. Loading values fires `marginTyped`,
    // which moves the preview margins; reading afterwards would count the offset twice.
    baseLeft_ = prvMgn->Margins().Left.GetMillimeters();
    baseTop_ = prvMgn->Margins().Top.GetMillimeters();
    const TPrinterProfiles p = ProfilesFrom(s_);
    (p.Printer1Active ? rbPrinter1 : rbPrinter2)->setChecked(true);
    profileChosen();
    ShowProfileValues(edits(), p);
}

TProfileEdits TfrmSetMargin::edits() const {
    // The arrays are indexed by profile: `seMarginX1` is profile X's left offset and `seMarginX2`
    // its top offset.
    return {{edPrinter1, edPrinter2}, {seMargin11, seMargin21}, {seMargin12, seMargin22}};
}

void TfrmSetMargin::profileChosen() {
    const bool first = rbPrinter1->isChecked();
    auto enable = [](bool on, std::initializer_list<QWidget*> widgets) {
        // Disabled boxes get the button colour, enabled ones the base colour, so the inactive
        // profile looks greyed out.
        const QString colour = on ? QStringLiteral("palette(base)") : QStringLiteral("palette(button)");
        for (QWidget* w : widgets) {
            w->setEnabled(on);
            w->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
        }
    };
    enable(first, {edPrinter1, seMargin11, seMargin12});
    enable(!first, {edPrinter2, seMargin21, seMargin22});
    // Switching the active profile counts as a change even when no value was edited.
    changed_ = true;
}

void TfrmSetMargin::marginTyped(const TMarginEdit& edit, const QString& text) {
    changed_ = true;
    ShowTypedMargin(*prvMgn, edit, text, baseLeft_, baseTop_);
}

TVLPPreview* MakeMarginPreview() {
    auto* preview = new TVLPPreview;
    preview->setObjectName(QStringLiteral("prvMgn"));
    preview->ShowHeaderAndFooter(false);
    preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    preview->SetMinZoom(kPreviewZoom);
    preview->SetZoom(kPreviewZoom);
    preview->Margins().SetPen(platform::GdiPen{platform::clRed, platform::psDot, 2});
    preview->Margins().SetVisible(true);
    // The minimum size is the page image at this zoom, so the whole page stays visible with the
    // scroll bars off.
    preview->setMinimumSize(preview->PageImageSize(kPreviewZoom));
    return preview;
}

void ShowTypedMargin(TVLPPreview& preview, const TMarginEdit& edit, const QString& text, long double baseLeft,
                     long double baseTop) {
    const std::optional<long double> offset = TMarginEdit::TypedOffset(text);
    // Partial input leaves the margin where it was.
    if (!offset) return;
    const bool left = edit.Tag() == kLeftMarginTag;
    // For example, a base left margin of 10 mm with "-2.5" typed moves the left margin to 7.5 mm.
    const long double mm = offset.value() + (left ? baseLeft : baseTop);
    (left ? preview.Margins().Left : preview.Margins().Top).SetMillimeters(mm);
    preview.update();
    // Both the view and its page image are repainted, so the moved margin line shows at once.
    preview.PageImage().update();
}

TPrinterProfiles TfrmSetMargin::Profiles() const {
    // The profiles come from the boxes as they are now, which may include unsaved edits, with the
    // checked radio button as the active one.
    return ProfileValues(edits(), rbPrinter1->isChecked());
}

void ShowProfileValues(const TProfileEdits& edits, const TPrinterProfiles& profiles) {
    for (std::size_t i = 0; i < 2; ++i) {
        edits.Name[i]->setText(profiles.Profiles[i].Name);
        // `setValue` clamps to the box's range and rounds to its single decimal.
        edits.Left[i]->setValue(static_cast<double>(profiles.Profiles[i].Left));
        edits.Top[i]->setValue(static_cast<double>(profiles.Profiles[i].Top));
    }
}

TPrinterProfiles ProfileValues(const TProfileEdits& edits, bool printer1Active) {
    TPrinterProfiles p;
    p.Printer1Active = printer1Active;
    for (std::size_t i = 0; i < 2; ++i)
        p.Profiles[i] = {edits.Name[i]->text(), static_cast<long double>(edits.Left[i]->value()),
                         static_cast<long double>(edits.Top[i]->value())};
    return p;
}

bool TfrmSetMargin::StoreAndAccept() {
    // Settings are written only when something changed. If writing fails, a warning is shown and
    // the dialog stays open.
    if (changed_ && !StoreProfiles(Profiles(), s_, designer_)) {
        ShowSettingsNotWritten(kSettingsNotWrittenMessage, platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    accept();
    return true;
}

bool TfrmSetMargin::PrintTestPage() {
    // The checked profile's offsets are taken from the boxes, so a test page can be printed before
    // pressing OK.
    const TPrinterProfile active = Profiles().Active();
    // The `app::` qualification calls the free function; the unqualified name would be this
    // member.
    if (!app::PrintTestPage(this, OffsetTestPageLines(), active.Left, active.Top, designer_.OutlineWidth))
        return false;
    ShowInfo(this,
             SentToText(QStringLiteral("테스트문서가 인쇄되었습니다. 인쇄된 테스트 문서를 참고하여 여백을 "
                                       "조정 하십시요."),
                        print::CurrentPrinter()));
    return true;
}

} // namespace app
