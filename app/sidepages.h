#pragma once
// The two side pages of the left panel that act on the selection: the font page ("글꼴") and the
// arrange/colour page ("정렬/색"), with the colour panel both use. They are views: the main window
// connects their controls to the object commands and shows the selection on them.
#include "app/selectionfeedback.h"
#include "platform/gdicolor.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace app {

// A colour panel: a grid of colours and a sample of the current one (its caption in the inverse
// colour); the sample offers any other colour. OnColorChange only when the user chose a colour.
class TColorPanel : public QWidget {
    Q_OBJECT
public:
    explicit TColorPanel(QWidget* parent = nullptr);
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor color);
    QPushButton* Sample() const { return sample_; }
    // The grid's swatch of index i (16 of them), for tests and keys.
    QToolButton* Swatch(int i) const { return swatches_[static_cast<std::size_t>(i)]; }
    // As a user's choice.
    void Choose(platform::TColor color);
signals:
    void OnColorChange(platform::TColor color);

private:
    platform::TColor color_ = platform::clBlack;
    QPushButton* sample_ = nullptr;
    std::array<QToolButton*, 16> swatches_{};
};

// Two switch buttons of which at most one is down; both may be up.
void MakeSwitchPair(QToolButton* a, QToolButton* b);
// The panel shows the colour of the switch that is down; with both up it stays as it was.
void ShowSwitchedColor(TColorPanel& panel, const QToolButton& a, platform::TColor aColor,
                       const QToolButton& b, platform::TColor bColor);

class TFontPage : public QWidget {
    Q_OBJECT
public:
    explicit TFontPage(QWidget* parent = nullptr);

    // The font list's row whose trimmed text is the name (the last such row, row 0 when none), the
    // size when it differs, and the three style buttons; no command runs.
    void ShowSelectionFont(const platform::GdiFont& font);
    // What a selected text shows on the page.
    void ShowText(const TFontFeedback& text);
    // Releases the alignment, auto-size and style buttons and shows no font and no size.
    void ReleaseButtons();
    // The colour sample: the font colour while "글자색" is down, the fill colour while "채우기" is.
    void ShowSampleColor(platform::TColor fontColor, platform::TColor fillColor);

    QListWidget* lstFont = nullptr; // Tag 1
    QComboBox* cmbFSize = nullptr;  // Tag 2, "4" .. "72"
    QToolButton* btnFBold = nullptr;
    QToolButton* btnFItalic = nullptr;
    QToolButton* btnFUnder = nullptr;
    QWidget* AlignGroup = nullptr;
    QToolButton* btnAlignLeft = nullptr;
    QToolButton* btnAlignCenter = nullptr;
    QToolButton* btnAlignRight = nullptr;
    QToolButton* btnVAlignTop = nullptr;
    QToolButton* btnVAlignCenter = nullptr;
    QToolButton* btnVAlignBottom = nullptr;
    QToolButton* btnRowDistDown = nullptr; // Tag -50005
    QToolButton* btnRowDistUp = nullptr;   // Tag 50005
    QToolButton* btnAutoSize = nullptr;
    QToolButton* btnFontColor = nullptr; // "글자색"
    QToolButton* btnFontFill = nullptr;  // "채우기"
    TColorPanel* pnFontColor = nullptr;
};

class TArrangePage : public QWidget {
    Q_OBJECT
public:
    explicit TArrangePage(QWidget* parent = nullptr);

    // The buttons of the arrange rule (alignment, front, back, group, ungroup, lock, to label).
    void ShowEnablement(const TArrangeEnablement& e);
    // The colour sample: the line colour while "선" is down, the fill colour while "채우기" is.
    void ShowSampleColor(platform::TColor lineColor, platform::TColor fillColor);
    QToolButton* AlignButton(int tag) const; // 131 .. 138

    std::array<QToolButton*, 8> AlignButtons{};
    QToolButton* btnBringToFront = nullptr;
    QToolButton* btnBringToBack = nullptr;
    QToolButton* btnObjBinding = nullptr;
    QToolButton* btnObjRelease = nullptr;
    QToolButton* btnObjLock = nullptr;
    QToolButton* btnSizeToLabel = nullptr;
    QToolButton* btnCenterToLabel = nullptr;
    // The picture buttons, by the names of their commands.
    QToolButton* btnRotate1 = nullptr; // Tag 3035
    QToolButton* btnRotate2 = nullptr; // Tag 3034
    QToolButton* btnHRotate = nullptr; // Tag 3010
    QToolButton* btnVRotate = nullptr; // Tag 3011
    QToolButton* btnFromClipboard = nullptr;
    QWidget* ColorGroup = nullptr;       // the object-colour group
    QToolButton* btnLineColor = nullptr; // "선"
    QToolButton* btnSortFill = nullptr;  // "채우기"
    TColorPanel* pnSortColor = nullptr;
};

// The alignment buttons' Tags with their hints, in button order.
struct TAlignButton {
    int Tag;
    const char* Hint;
    const char* Caption;
};
extern const TAlignButton kAlignButtons[8];

} // namespace app
