#pragma once
// The printer-offset window: the two printer profiles (a name and a left and top offset each), the
// active one chosen by its radio button, a small page whose margins move as the offsets are typed,
// a test page to measure the offsets with, and OK that stores the profiles.
#include "app/printoptions.h"

#include <QDialog>
#include <QDoubleSpinBox>

class QLineEdit;
class QRadioButton;
class TVLDesigner;
class TVLPPreview;

namespace setup {
struct MainSettings;
}

namespace app {

// An offset box: one decimal, step 0.1, -500 to 500 mm; an empty text or a lone "-" left behind
// becomes 0.
class TMarginEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TMarginEdit(int tag, QWidget* parent = nullptr);
    int Tag() const { return tag_; }
    void fixup(QString& input) const override;
    // The text as typed: the offset it names, nothing while it names none yet.
    static std::optional<long double> TypedOffset(const QString& text);

private:
    int tag_;
};

// The Tags of the offset boxes: which margin of the preview each moves.
inline constexpr int kLeftMarginTag = 10;
inline constexpr int kTopMarginTag = 20;

// The name and offset boxes of the two profiles, as both windows that edit them have them.
struct TProfileEdits {
    QLineEdit* Name[2];
    TMarginEdit* Left[2];
    TMarginEdit* Top[2];
};
// The profiles' names and offsets into the boxes, and back with the active profile given.
void ShowProfileValues(const TProfileEdits& edits, const TPrinterProfiles& profiles);
TPrinterProfiles ProfileValues(const TProfileEdits& edits, bool printer1Active);

// The small page whose red dotted margins show the offsets, at zoom 12.
TVLPPreview* MakeMarginPreview();
// The margin of the box's Tag moves to its base plus the offset typed; a text that names no offset
// yet (empty, "-") leaves it where it is.
void ShowTypedMargin(TVLPPreview& preview, const TMarginEdit& edit, const QString& text, long double baseLeft,
                     long double baseTop);

class TfrmSetMargin : public QDialog {
    Q_OBJECT
public:
    TfrmSetMargin(setup::MainSettings& settings, TVLDesigner& designer, QWidget* owner = nullptr);

    // What the controls hold.
    TPrinterProfiles Profiles() const;
    bool Changed() const { return changed_; }
    TVLPPreview& MarginPreview() const { return *prvMgn; }
    long double BaseLeftMargin() const { return baseLeft_; }
    long double BaseTopMargin() const { return baseTop_; }

    // FormShow: the controls from the main window's settings.
    void FormShow();
    // OK: stores the profiles; false (with the reason shown) when the settings could not be written.
    bool StoreAndAccept();
    // The test page with the checked profile's offsets; true when it printed.
    bool PrintTestPage();

    QRadioButton* rbPrinter1 = nullptr;
    QRadioButton* rbPrinter2 = nullptr;
    QLineEdit* edPrinter1 = nullptr;
    QLineEdit* edPrinter2 = nullptr;
    TMarginEdit* seMargin11 = nullptr;
    TMarginEdit* seMargin12 = nullptr;
    TMarginEdit* seMargin21 = nullptr;
    TMarginEdit* seMargin22 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TProfileEdits edits() const;
    void profileChosen();
    void marginTyped(const TMarginEdit& edit, const QString& text);

    setup::MainSettings& s_;
    TVLDesigner& designer_;
    TVLPPreview* prvMgn = nullptr;
    bool changed_ = false;
    bool shown_ = false;
    long double baseLeft_ = 0.0L;
    long double baseTop_ = 0.0L;
};

} // namespace app
