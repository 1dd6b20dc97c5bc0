/*
 * Builds the two selection side pages and the colour panel they share, and shows the selection's
 * state on them. Each constructor lays out buttons with object names and "Tag" properties, through
 * which the caller routes clicks to commands. The Show and Release methods only set check, enable
 * and selection state. Each page links two colour switches with MakeSwitchPair, and
 * ShowSwitchedColor shows on its TColorPanel the colour of the switch that is down. TColorPanel
 * emits OnColorChange only from Choose, never from SetColor.
 */
#include "app/sidepages.h"

#include "common/uitext.h"
#include "dialogs/dialogframe.h"
#include "platform/fonts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {
using common::UiText;

// The entries are in grid order: the four horizontal alignments fill the first row and the four
// vertical ones the second. Index i sits at row i/4, column i%4, so index 5, Tag 136, is at row 1,
// column 1. AlignButton and ShowEnablement find buttons through this table.
const TAlignButton kAlignButtons[8] = {
    {131, "수평 왼쪽", "왼쪽"},      {132, "수평 가운데", "가운데"},  {133, "수평 오른쪽", "오른쪽"},
    {134, "수평 간격 균등", "균등"}, {135, "수직 위쪽", "위쪽"},      {136, "수직 가운데", "가운데"},
    {137, "수직 아래", "아래"},      {138, "수직 간격 균등", "균등"},
};

namespace {

// The sixteen colours of the grid, in the order of the class library's colour box.
constexpr platform::TColor kGridColors[16] = {
    platform::clBlack,  platform::clMaroon,  platform::clGreen, platform::clOlive,
    platform::clNavy,   platform::clPurple,  platform::clTeal,  platform::clGray,
    platform::clSilver, platform::clRed,     platform::clLime,  platform::clYellow,
    platform::clBlue,   platform::clFuchsia, platform::clAqua,  platform::clWhite,
};

// Buttons stretch across their row but keep a fixed height. A null hint leaves the button without
// a tooltip.
QToolButton* makeButton(const char* caption, const char* hint, bool checkable, const char* name) {
    auto* b = new QToolButton;
    b->setText(UiText(caption));
    if (hint) b->setToolTip(UiText(hint));
    b->setCheckable(checkable);
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// A bold section heading for the pages' columns.
QLabel* caption(const char* text) {
    auto* l = new QLabel(UiText(text));
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

} // namespace

// ===== Colour panel.

TColorPanel::TColorPanel(QWidget* parent) : QWidget(parent) {
    // The swatches fill a 2-by-8 grid, index i at row i/8, column i%8; index 11, yellow, lands at
    // row 1, column 3. A swatch click goes through Choose, so it both sets the colour and signals
    // it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    for (int i = 0; i < 16; ++i) {
        auto* s = new QToolButton;
        s->setObjectName(QStringLiteral("swatch%1").arg(i));
        s->setFixedSize(20, 16);
        QPixmap swatch(16, 12);
        swatch.fill(platform::toQColor(kGridColors[i]));
        s->setIcon(QIcon(swatch));
        s->setIconSize(swatch.size());
        s->setAutoRaise(true);
        connect(s, &QToolButton::clicked, this, [this, i] { Choose(kGridColors[i]); });
        grid->addWidget(s, i / 8, i % 8);
        swatches_[static_cast<std::size_t>(i)] = s;
    }
    column->addLayout(grid);
    sample_ = new QPushButton;
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setToolTip(UiText("다른 색 고르기"));
    sample_->setFixedHeight(24);
    // The dialog opens on the current colour. When it returns no value, the colour stays unchanged
    // and nothing is signalled.
    connect(sample_, &QPushButton::clicked, this, [this] {
        if (const std::optional<QColor> chosen = dialogs::ChooseColor(platform::toQColor(color_), this))
            Choose(platform::fromQColor(*chosen));
    });
    column->addWidget(sample_);
    // This call must follow the creation of sample_, since SetColor writes to it. It paints the
    // sample in the default black without signalling.
    SetColor(color_);
}

// Updates only the stored colour and the sample, and never emits, so a selection's colour can be
// shown without running a command. The caption is the upper-case hex name, so red gives "#FF0000".
// It is drawn in the colour SampleCaptionColor returns for that background.
void TColorPanel::SetColor(platform::TColor color) {
    color_ = color;
    const QColor back = platform::toQColor(color);
    const QColor text = platform::toQColor(SampleCaptionColor(color));
    sample_->setText(back.name(QColor::HexRgb).toUpper());
    sample_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid gray }")
                               .arg(back.name(), text.name()));
}

// Sets the colour first, so the panel already shows it when OnColorChange reaches its listeners.
void TColorPanel::Choose(platform::TColor color) {
    SetColor(color);
    emit OnColorChange(color);
}

// Pressing one button releases the other, but releasing one does nothing, so both can be up. Each
// connection's context is the button it changes, so the link goes away with that button.
void MakeSwitchPair(QToolButton* a, QToolButton* b) {
    a->setCheckable(true);
    b->setCheckable(true);
    QObject::connect(a, &QToolButton::toggled, b, [b](bool down) {
        if (down) b->setChecked(false);
    });
    QObject::connect(b, &QToolButton::toggled, a, [a](bool down) {
        if (down) a->setChecked(false);
    });
}

// If both buttons were down, a would win. With neither down, the panel keeps the colour it had.
void ShowSwitchedColor(TColorPanel& panel, const QToolButton& a, platform::TColor aColor,
                       const QToolButton& b, platform::TColor bColor) {
    if (a.isChecked())
        panel.SetColor(aColor);
    else if (b.isChecked())
        panel.SetColor(bColor);
}

namespace {

// The two switch buttons in a row, the one given down, and their colour panel under them.
TColorPanel* addSwitchedPanel(QBoxLayout& column, QToolButton* a, QToolButton* b, QToolButton* down,
                              const char* panelName) {
    // The pair is linked before the given button is pressed, so that press already follows the
    // switch rule.
    MakeSwitchPair(a, b);
    down->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(a);
    row->addWidget(b);
    column.addLayout(row);
    // The panel is created without a parent; adding it to the layout parents it to the layout's
    // widget.
    auto* panel = new TColorPanel;
    panel->setObjectName(QString::fromLatin1(panelName));
    column.addWidget(panel);
    return panel;
}

} // namespace

// ===== Font page.

TFontPage::TFontPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnFont"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);

    column->addWidget(caption("글꼴"));
    lstFont = new QListWidget;
    lstFont->setObjectName(QStringLiteral("lstFont"));
    lstFont->setProperty("Tag", 1);
    // The installed families and the names designs use that the program substitutes ("Arial").
    QStringList families = QFontDatabase::families();
    // Substituted names are added even when they are not installed. The sort ignores case but
    // removeDuplicates matches exactly, so two names that differ only in case both stay.
    for (const auto& [face, installed] : platform::fontSubstitutionTable()) families << face;
    families.sort(Qt::CaseInsensitive);
    families.removeDuplicates();
    lstFont->addItems(families);
    // Stretch factor 1 gives the list all the spare height of the column.
    column->addWidget(lstFont, 1);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(UiText("크기")));
    cmbFSize = new QComboBox;
    cmbFSize->setObjectName(QStringLiteral("cmbFSize"));
    cmbFSize->setProperty("Tag", 2);
    // The box is editable, so any size can be typed, while NoInsert keeps typed sizes out of the
    // twenty presets.
    cmbFSize->setEditable(true);
    cmbFSize->setInsertPolicy(QComboBox::NoInsert);
    for (int size : {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cmbFSize->addItem(QString::number(size));
    sizeRow->addWidget(cmbFSize, 1);
    column->addLayout(sizeRow);

    auto* styleRow = new QHBoxLayout;
    btnFBold = makeButton("굵게", "굵게", true, "btnFBold");
    btnFItalic = makeButton("기울임", "기울임꼴", true, "btnFItalic");
    btnFUnder = makeButton("밑줄", "밑줄", true, "btnFUnder");
    for (QToolButton* b : {btnFBold, btnFItalic, btnFUnder}) styleRow->addWidget(b);
    column->addLayout(styleRow);

    AlignGroup = new QWidget;
    AlignGroup->setObjectName(QStringLiteral("AlignGroup"));
    auto* align = new QGridLayout(AlignGroup);
    align->setContentsMargins(0, 0, 0, 0);
    align->setSpacing(2);
    btnAlignLeft = makeButton("왼쪽", "왼쪽 맞춤", true, "btnAlignLeft");
    btnAlignCenter = makeButton("가운데", "가운데 맞춤", true, "btnAlignCenter");
    btnAlignRight = makeButton("오른쪽", "오른쪽 맞춤", true, "btnAlignRight");
    btnVAlignTop = makeButton("위", "위쪽 맞춤", true, "btnVAlignTop");
    btnVAlignCenter = makeButton("중간", "세로 가운데 맞춤", true, "btnVAlignCenter");
    btnVAlignBottom = makeButton("아래", "아래쪽 맞춤", true, "btnVAlignBottom");
    QToolButton* rows[2][3] = {{btnAlignLeft, btnAlignCenter, btnAlignRight},
                               {btnVAlignTop, btnVAlignCenter, btnVAlignBottom}};
    // Each row gets its own QButtonGroup, owned by the page. The groups are exclusive, so at most
    // one horizontal and one vertical alignment is down, and clicking the pressed one does not
    // release it.
    for (int r = 0; r < 2; ++r) {
        auto* group = new QButtonGroup(this);
        for (int c = 0; c < 3; ++c) {
            QToolButton* b = rows[r][c];
            group->addButton(b);
            align->addWidget(b, r, c);
        }
    }
    // The row-spacing buttons are plain actions outside any group, and their Tags differ only in
    // sign. Auto-size also sits outside the groups and toggles on its own.
    btnRowDistDown = makeButton("줄간격 -", "줄간격 축소", false, "btnRowDistDown");
    btnRowDistUp = makeButton("줄간격 +", "줄간격 확대", false, "btnRowDistUp");
    btnRowDistDown->setProperty("Tag", -50005);
    btnRowDistUp->setProperty("Tag", 50005);
    btnAutoSize = makeButton("자동 크기", "자동 크기", true, "btnAutoSize");
    align->addWidget(btnRowDistDown, 2, 0);
    align->addWidget(btnRowDistUp, 2, 1);
    align->addWidget(btnAutoSize, 2, 2);
    column->addWidget(AlignGroup);

    btnFontColor = makeButton("글자색", nullptr, true, "btnFontColor");
    btnFontFill = makeButton("채우기", nullptr, true, "btnFontFill");
    // On this page the font-colour switch starts down, so the panel first shows the font colour.
    pnFontColor = addSwitchedPanel(*column, btnFontColor, btnFontFill, btnFontColor, "pnFontColor");
}

// The list's signals are blocked while its row is set, so showing a selection emits no row-change
// signals. Every row is scanned and the last match is kept; with no match, row 0 is selected.
void TFontPage::ShowSelectionFont(const platform::GdiFont& font) {
    const QSignalBlocker blockList(lstFont);
    int row = 0;
    for (int i = 0; i < lstFont->count(); ++i)
        if (lstFont->item(i)->text().trimmed() == font.name) row = i;
    lstFont->setCurrentRow(row);
    // The size is set only when its text differs, under its own blocker. A size outside the
    // presets, such as 13, just becomes the edit text of the editable box.
    const QString size = QString::number(font.size());
    if (cmbFSize->currentText() != size) {
        const QSignalBlocker blockSize(cmbFSize);
        cmbFSize->setCurrentText(size);
    }
    // The style buttons are not blocked, so their toggled signals still fire.
    btnFBold->setChecked((font.style & platform::fsBold) != 0);
    btnFItalic->setChecked((font.style & platform::fsItalic) != 0);
    btnFUnder->setChecked((font.style & platform::fsUnderline) != 0);
}

void TFontPage::ShowText(const TFontFeedback& text) {
    ShowSelectionFont(text.Font);
    AlignGroup->setEnabled(text.AlignmentEnabled);
    btnFontFill->setVisible(text.FillVisible);
    btnFontFill->setEnabled(text.FillEnabled);
    // Pressing the font-colour switch releases the fill switch through the pair, so a disabled
    // fill is never the colour the sample follows.
    if (!text.FillEnabled) btnFontColor->setChecked(true);
    if (text.Alignment) {
        // The index order here is left, right, centre, not the on-screen left, centre, right: 2
        // checks btnAlignCenter. The exclusive group then releases the other two buttons.
        QToolButton* h[] = {btnAlignLeft, btnAlignRight, btnAlignCenter};
        h[*text.Alignment]->setChecked(true);
    }
    if (text.Layout) {
        // Layout maps 0 to top, 1 to centre and 2 to bottom, matching the on-screen order.
        QToolButton* v[] = {btnVAlignTop, btnVAlignCenter, btnVAlignBottom};
        v[*text.Layout]->setChecked(true);
    }
    // When AutoSize has no value, the button keeps its current state.
    if (text.AutoSize) btnAutoSize->setChecked(*text.AutoSize);
    // This call comes last, so the sample follows the switch state set just above.
    ShowSampleColor(text.FontColor, text.BackColor);
}

void TFontPage::ReleaseButtons() {
    for (QToolButton* b :
         {btnAlignLeft, btnAlignCenter, btnAlignRight, btnVAlignTop, btnVAlignCenter, btnVAlignBottom}) {
        // An exclusive group keeps one button down; it lets go for a moment.
        QButtonGroup* group = b->group();
        if (group) group->setExclusive(false);
        b->setChecked(false);
        if (group) group->setExclusive(true);
    }
    // The auto-size and style buttons are in no group and are released directly.
    btnAutoSize->setChecked(false);
    for (QToolButton* b : {btnFBold, btnFItalic, btnFUnder}) b->setChecked(false);
    // A page without a text shows no font and no size either.
    const QSignalBlocker blockList(lstFont);
    lstFont->setCurrentRow(-1);
    lstFont->clearSelection();
    const QSignalBlocker blockSize(cmbFSize);
    // Both blockers stay in force to the end of the method, so clearing the list and the size
    // emits no change signals.
    cmbFSize->setCurrentIndex(-1);
    cmbFSize->setEditText(QString());
}

void TFontPage::ShowSampleColor(platform::TColor fontColor, platform::TColor fillColor) {
    ShowSwitchedColor(*pnFontColor, *btnFontColor, fontColor, *btnFontFill, fillColor);
}

// ===== Arrange page.

TArrangePage::TArrangePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnArrange"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);

    column->addWidget(caption("정렬"));
    auto* align = new QGridLayout;
    align->setSpacing(2);
    // Each button's name is built from its Tag, such as btnAlign131, replacing the empty name
    // given to makeButton.
    for (int i = 0; i < 8; ++i) {
        const TAlignButton& a = kAlignButtons[i];
        QToolButton* b = makeButton(a.Caption, a.Hint, false, "");
        b->setObjectName(QStringLiteral("btnAlign%1").arg(a.Tag));
        b->setProperty("Tag", a.Tag);
        align->addWidget(b, i / 4, i % 4);
        AlignButtons[static_cast<std::size_t>(i)] = b;
    }
    column->addLayout(align);

    column->addWidget(caption("배치"));
    auto* order = new QGridLayout;
    order->setSpacing(2);
    btnBringToFront = makeButton("맨 앞으로", "맨 앞으로 가져오기", false, "btnBringToFront");
    btnBringToBack = makeButton("맨 뒤로", "맨 뒤로 보내기", false, "btnBringToBack");
    btnObjBinding = makeButton("묶기", "개체 묶기", false, "btnObjBinding");
    btnObjRelease = makeButton("풀기", "개체 풀기", false, "btnObjRelease");
    btnObjLock = makeButton("개체잠금", "개체잠금 [크기/위치 고정]", true, "btnObjLock");
    btnSizeToLabel = makeButton("라벨 크기", "개체를 라벨 크기에 맞추기", false, "btnSizeToLabel");
    btnCenterToLabel = makeButton("라벨 중앙", "개체를 라벨 중앙에 맞추기", false, "btnCenterToLabel");
    order->addWidget(btnBringToFront, 0, 0);
    order->addWidget(btnBringToBack, 0, 1);
    order->addWidget(btnObjBinding, 1, 0);
    order->addWidget(btnObjRelease, 1, 1);
    order->addWidget(btnSizeToLabel, 2, 0);
    order->addWidget(btnCenterToLabel, 2, 1);
    // The lock button spans both columns of the last row.
    order->addWidget(btnObjLock, 3, 0, 1, 2);
    column->addLayout(order);

    column->addWidget(caption("그림"));
    auto* picture = new QGridLayout;
    picture->setSpacing(2);
    btnRotate1 = makeButton("왼쪽 90°", "90도 반시계 방향", false, "btnRotate1");
    btnRotate2 = makeButton("오른쪽 90°", "90도 시계 방향", false, "btnRotate2");
    btnHRotate = makeButton("좌우 뒤집기", "수평 뒤집기", false, "btnHRotate");
    btnVRotate = makeButton("상하 뒤집기", "수직 뒤집기", false, "btnVRotate");
    btnFromClipboard = makeButton("클립보드 이미지 넣기", "클립보드 이미지 넣기", false, "btnFromClipboard");
    // The Tags name the commands these buttons run. The left rotation carries 3035 and the right
    // one 3034.
    btnRotate1->setProperty("Tag", 3035);
    btnRotate2->setProperty("Tag", 3034);
    btnHRotate->setProperty("Tag", 3010);
    btnVRotate->setProperty("Tag", 3011);
    picture->addWidget(btnRotate1, 0, 0);
    picture->addWidget(btnRotate2, 0, 1);
    picture->addWidget(btnHRotate, 1, 0);
    picture->addWidget(btnVRotate, 1, 1);
    picture->addWidget(btnFromClipboard, 2, 0, 1, 2);
    column->addLayout(picture);

    ColorGroup = new QWidget;
    ColorGroup->setObjectName(QStringLiteral("ColorGroup"));
    auto* colors = new QVBoxLayout(ColorGroup);
    colors->setContentsMargins(0, 0, 0, 0);
    colors->setSpacing(2);
    colors->addWidget(caption("색"));
    btnLineColor = makeButton("선", nullptr, true, "btnLineColor");
    btnSortFill = makeButton("채우기", nullptr, true, "btnSortFill");
    // Here the fill switch starts down, unlike the font page, so the panel first shows the fill
    // colour.
    pnSortColor = addSwitchedPanel(*colors, btnLineColor, btnSortFill, btnSortFill, "pnSortColor");
    column->addWidget(ColorGroup);
    column->addStretch(1);
}

// Searches the table in order. A tag outside 131 to 138 gives nullptr, which callers must check.
QToolButton* TArrangePage::AlignButton(int tag) const {
    for (int i = 0; i < 8; ++i)
        if (kAlignButtons[i].Tag == tag) return AlignButtons[static_cast<std::size_t>(i)];
    return nullptr;
}

// Each alignment button's Tag is converted to an alignment code, and AlignCodeEnabled decides
// whether it is enabled. Front and back share one flag, as do the two label-fit buttons. The
// picture buttons and the colour group are not changed here.
void TArrangePage::ShowEnablement(const TArrangeEnablement& e) {
    for (int i = 0; i < 8; ++i)
        AlignButtons[static_cast<std::size_t>(i)]->setEnabled(
            AlignCodeEnabled(e, AlignCodeOfTag(kAlignButtons[i].Tag)));
    btnBringToFront->setEnabled(e.FrontBack);
    btnBringToBack->setEnabled(e.FrontBack);
    btnObjBinding->setEnabled(e.Group);
    btnObjRelease->setEnabled(e.Ungroup);
    btnObjLock->setEnabled(e.Lock);
    btnSizeToLabel->setEnabled(e.ToLabel);
    btnCenterToLabel->setEnabled(e.ToLabel);
}

void TArrangePage::ShowSampleColor(platform::TColor lineColor, platform::TColor fillColor) {
    ShowSwitchedColor(*pnSortColor, *btnLineColor, lineColor, *btnSortFill, fillColor);
}

} // namespace app
