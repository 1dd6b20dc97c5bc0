#pragma once
// Drop-down lists that offer drawing styles by their pictures: brush pattern, pen dash style, pen
// width and line-end head. The item texts only carry each item's value; every item is drawn.
#include "platform/gdicanvas.h"
#include "platform/gdicolor.h"
#include "platform/gdiobjects.h"
#include "print/vlpobjects.h"

#include <QComboBox>
#include <bitset>
#include <initializer_list>

// Which end of the sample line the arrow pictures show the head at.
enum TArrowPosition : std::uint8_t { apStart, apEnd };
// A set of arrow styles, one bit per TArrowStyle ordinal.
using TArrowStyles = std::bitset<asEllipse + 1>;

namespace dialogs {

TArrowStyles ArrowStyleSet(std::initializer_list<TArrowStyle> styles);
// All six styles.
TArrowStyles AllArrowStyles();

// Pixels per inch of every pixel and millimetre conversion in the dialogs: the same pick stores
// the same millimetres on every screen.
inline constexpr int kDialogPixelsPerInch = 96;
// Millimetres of a pixel width at kDialogPixelsPerInch, and back (rounded).
long double DialogPixelsToMm(int pixels);
int DialogMmToPixels(long double mm);

// What the four pickers share: the owner-drawn items, their drawing colour and the click.
class StyleComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit StyleComboBox(QWidget* parent = nullptr);

    platform::TColor DrawColor() const { return drawColor_; }
    void SetDrawColor(platform::TColor color);
    // The picture of item index in r (-1: the picture of no item).
    virtual void DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const = 0;
    // Refills the items.
    virtual void RebuildItems() = 0;
    // The control's own colour, which the pictures are drawn on.
    platform::TColor ControlColor() const;

signals:
    // The user picked an item; the value has been taken from it.
    void Click();

protected:
    // Takes the value of the item the user picked.
    virtual void TakeItem(int index) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    platform::TColor drawColor_ = platform::clGray;
};

// A picker whose items are the style ordinals 0 to a limit; values above the limit are refused.
class LimitedStyleComboBox : public StyleComboBox {
    Q_OBJECT
public:
    LimitedStyleComboBox(std::uint8_t value, std::uint8_t max, QWidget* parent);

protected:
    std::uint8_t Value() const { return value_; }
    void SetValue(std::uint8_t value);
    std::uint8_t Max() const { return max_; }
    void SetMax(std::uint8_t max);
    // Fills the items and selects the value (the constructors of the pickers call it).
    void Start();
    void TakeItem(int index) override { value_ = static_cast<std::uint8_t>(index); }

private:
    std::uint8_t value_;
    std::uint8_t max_;
};

} // namespace dialogs

class TFillStyleComboBox : public dialogs::LimitedStyleComboBox {
    Q_OBJECT
public:
    explicit TFillStyleComboBox(QWidget* parent = nullptr);
    std::uint8_t FillStyle() const { return Value(); }
    // Ignored above MaxFillStyle.
    void SetFillStyle(std::uint8_t style) { SetValue(style); }
    std::uint8_t MaxFillStyle() const { return Max(); }
    void SetMaxFillStyle(std::uint8_t style) { SetMax(style); }
    void DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const override;
    // Always the eight brush styles, whatever the limit.
    void RebuildItems() override;
};

class TLineStyleComboBox : public dialogs::LimitedStyleComboBox {
    Q_OBJECT
public:
    explicit TLineStyleComboBox(QWidget* parent = nullptr);
    std::uint8_t LineStyle() const { return Value(); }
    // Ignored above MaxLineStyle.
    void SetLineStyle(std::uint8_t style) { SetValue(style); }
    std::uint8_t MaxLineStyle() const { return Max(); }
    void SetMaxLineStyle(std::uint8_t style) { SetMax(style); }
    void DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const override;
    void RebuildItems() override;
};

class TLineWidthComboBox : public dialogs::StyleComboBox {
    Q_OBJECT
public:
    explicit TLineWidthComboBox(QWidget* parent = nullptr);
    // Pixels; a width without an item is kept and selects nothing.
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int width);
    long double LineWidthMM() const { return dialogs::DialogPixelsToMm(lineWidth_); }
    int MaxLineWidth() const { return maxLineWidth_; }
    void SetMaxLineWidth(int width);
    void DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const override;
    void RebuildItems() override;

protected:
    void TakeItem(int index) override { lineWidth_ = index + 1; }

private:
    int lineWidth_ = 1;
    int maxLineWidth_ = 8;
};

class TArrowStyleComboBox : public dialogs::StyleComboBox {
    Q_OBJECT
public:
    explicit TArrowStyleComboBox(QWidget* parent = nullptr);
    TArrowStyle ArrowStyle() const { return arrowStyle_; }
    // A style the list does not offer changes nothing.
    void SetArrowStyle(std::uint8_t style);
    TArrowPosition ArrowPosition() const { return arrowPosition_; }
    void SetArrowPosition(TArrowPosition position);
    const TArrowStyles& ArrowStyles() const { return arrowStyles_; }
    // A current style the new set lacks gives way to the first offered one; an empty set offers
    // nothing, selects nothing and keeps the style.
    void SetArrowStyles(const TArrowStyles& styles);
    void DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const override;
    void RebuildItems() override;

protected:
    void TakeItem(int index) override;

private:
    int IndexOfStyle(TArrowStyle style) const;

    TArrowStyle arrowStyle_ = asNone;
    TArrowPosition arrowPosition_ = apEnd;
    TArrowStyles arrowStyles_;
};
