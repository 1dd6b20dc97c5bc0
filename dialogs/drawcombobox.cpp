/*
 * StyleComboBox paints both its closed field and each row of the open list through the virtual
 * DrawItem, so each picker only says how one picture looks. When the user activates a row,
 * TakeItem copies that row's value into the picker and Click follows. The limited pickers and the
 * width picker read the value from the row number. The arrow picker lists only the styles in its
 * set and finds its rows by their text. Pixel and millimetre conversions use the fixed
 * kDialogPixelsPerInch.
 */
#include "dialogs/drawcombobox.h"

#include "platform/rounding.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace dialogs {

namespace {

constexpr int kItemHeight = 14;
constexpr int kControlHeight = 20;

// Paints each list item as its picture on the selection or window background.
class PictureDelegate : public QStyledItemDelegate {
public:
    explicit PictureDelegate(StyleComboBox& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        platform::GdiCanvas canvas(*painter, kDialogPixelsPerInch);
        const QRect r = option.rect;
        // QRect's right and bottom are the last pixels inside it, so one is added to each to give
        // the outer edges.
        combo_.DrawItem(canvas, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, index.row());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }

private:
    StyleComboBox& combo_;
};

// The outlined frame each line picture sits in, in the control's colour.
void drawFrame(platform::GdiCanvas& canvas, const platform::GdiRect& r, platform::TColor controlColor) {
    canvas.setPen({platform::clGray, platform::psSolid, 0});
    canvas.setBrush({controlColor, platform::bsSolid});
    canvas.rectangle(r.left + 2, r.top + 1, r.right - 2, r.bottom - 1);
}

} // namespace

TArrowStyles ArrowStyleSet(std::initializer_list<TArrowStyle> styles) {
    TArrowStyles set;
    for (const TArrowStyle style : styles) set.set(style);
    return set;
}

TArrowStyles AllArrowStyles() {
    return TArrowStyles().set();
}

long double DialogPixelsToMm(int pixels) {
    // At 96 pixels per inch, one pixel is 25.4 / 96 mm, so 4 pixels give about 1.06 mm; the
    // inverse below turns 1 mm (about 3.78 pixels) into 4.
    return pixels / (kDialogPixelsPerInch / 25.4L);
}

int DialogMmToPixels(long double mm) {
    return platform::Round(kDialogPixelsPerInch / 25.4L * mm);
}

StyleComboBox::StyleComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new PictureDelegate(*this));
    setFixedHeight(kControlHeight);
    // activated fires only on a user pick, even of the current row. A setCurrentIndex call from
    // code therefore never takes a value or emits Click.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        TakeItem(index);
        emit Click();
    });
}

void StyleComboBox::SetDrawColor(platform::TColor color) {
    if (color == drawColor_) return;
    drawColor_ = color;
    update();
}

platform::TColor StyleComboBox::ControlColor() const {
    return platform::fromQColor(palette().color(QPalette::Base));
}

void StyleComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the frame and the button. The edit field
    // is then covered with the base colour and the current item's picture, and DrawItem gets -1
    // when no row is current.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, palette().base());
    platform::GdiCanvas canvas(painter, kDialogPixelsPerInch);
    DrawItem(canvas, {field.left(), field.top(), field.right() + 1, field.bottom() + 1}, currentIndex());
}

LimitedStyleComboBox::LimitedStyleComboBox(std::uint8_t value, std::uint8_t max, QWidget* parent)
    : StyleComboBox(parent), value_(value), max_(max) {}

void LimitedStyleComboBox::SetValue(std::uint8_t value) {
    // The value doubles as the row, since the rows are the ordinals in order. A value above the
    // limit leaves the value and the selection as they were.
    if (value > max_) return;
    value_ = value;
    setCurrentIndex(value);
}

void LimitedStyleComboBox::SetMax(std::uint8_t max) {
    max_ = max;
    RebuildItems();
    SetValue(value_);
}

void LimitedStyleComboBox::Start() {
    // Each picker's constructor calls this rather than the base constructor, because a virtual
    // RebuildItems called from the base constructor would not reach the picker's override.
    RebuildItems();
    SetValue(value_);
}

} // namespace dialogs

// --- Fill styles

TFillStyleComboBox::TFillStyleComboBox(QWidget* parent)
    : LimitedStyleComboBox(platform::bsSolid, platform::bsDiagCross, parent) {
    Start();
}

void TFillStyleComboBox::RebuildItems() {
    clear();
    // The list always has bsDiagCross + 1 rows, whatever the limit; the limit only bounds what
    // SetValue accepts.
    for (int i = 1; i <= platform::bsDiagCross + 1; ++i) addItem(QString::number(i));
}

void TFillStyleComboBox::DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const {
    if (index < 0) return;
    const platform::TColor control = ControlColor();
    const platform::GdiRect sample{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
    canvas.setPen({DrawColor(), platform::psSolid, 1});
    canvas.setBrush({control, platform::bsSolid});
    canvas.rectangle(sample.left, sample.top, sample.right, sample.bottom);
    // The hatch is too fine at this height to show two rules, so a band outlines them; the cross
    // is that band under a vertical hatch.
    if (index == platform::bsHorizontal || index == platform::bsCross) {
        // For a 14-pixel row, b is (14 - 2) / 3 = 4, so the band runs from top + 5 to top + 10.
        const int b = (r.bottom - r.top - 2) / 3;
        canvas.rectangle(sample.left, r.top + b + 1, sample.right, r.top + 2 * b + 2);
        if (index == platform::bsHorizontal) return;
    }
    const std::uint8_t style =
        index == platform::bsCross ? std::uint8_t(platform::bsVertical) : static_cast<std::uint8_t>(index);
    canvas.setBrush({DrawColor(), style});
    canvas.rectangle(sample.left, sample.top, sample.right, sample.bottom);
}

// --- Line styles

TLineStyleComboBox::TLineStyleComboBox(QWidget* parent)
    : LimitedStyleComboBox(platform::psDot, platform::psDashDotDot, parent) {
    Start();
}

void TLineStyleComboBox::RebuildItems() {
    clear();
    for (int i = 1; i <= Max() + 1; ++i) addItem(QStringLiteral("Ancho %1").arg(i));
}

void TLineStyleComboBox::DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const {
    if (index < 0) return;
    dialogs::drawFrame(canvas, r, ControlColor());
    // The row number is used as the pen style ordinal.
    canvas.setPen({DrawColor(), static_cast<std::uint8_t>(index), 1});
    const int y = r.top + (r.bottom - r.top) / 2;
    canvas.moveTo(r.left + 5, y);
    canvas.lineTo(r.right - 5, y);
}

// --- Line widths

TLineWidthComboBox::TLineWidthComboBox(QWidget* parent) : StyleComboBox(parent) {
    RebuildItems();
    SetLineWidth(lineWidth_);
}

void TLineWidthComboBox::SetLineWidth(int width) {
    lineWidth_ = width;
    // Width n is row n - 1. A width of 0, a negative width or one above the row count selects
    // nothing, but LineWidth still returns it.
    setCurrentIndex(width >= 1 && width <= count() ? width - 1 : -1);
}

void TLineWidthComboBox::SetMaxLineWidth(int width) {
    maxLineWidth_ = width;
    RebuildItems();
    SetLineWidth(lineWidth_);
}

void TLineWidthComboBox::RebuildItems() {
    clear();
    for (int i = 1; i <= maxLineWidth_; ++i) addItem(QStringLiteral("Ancho %1").arg(i));
}

void TLineWidthComboBox::DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const {
    if (index < 0) return;
    dialogs::drawFrame(canvas, r, ControlColor());
    // For row 2, w is 3: y is the middle minus 1, and a filled bar three pixels high is drawn from
    // y to y + 3.
    const int w = index + 1;
    canvas.setPen({DrawColor(), platform::psSolid, 1});
    canvas.setBrush({DrawColor(), platform::bsSolid});
    const int y = r.top + (r.bottom - r.top) / 2 - w / 2;
    canvas.rectangle(r.left + 4, y, r.right - 4, y + w);
}

// --- Arrow heads

TArrowStyleComboBox::TArrowStyleComboBox(QWidget* parent)
    : StyleComboBox(parent), arrowStyles_(dialogs::AllArrowStyles()) {
    RebuildItems();
    setCurrentIndex(IndexOfStyle(arrowStyle_));
}

int TArrowStyleComboBox::IndexOfStyle(TArrowStyle style) const {
    // Rows hold style ordinals as text, so a style missing from the set gives -1.
    return findText(QString::number(static_cast<int>(style)));
}

void TArrowStyleComboBox::SetArrowStyle(std::uint8_t style) {
    if (style > asEllipse) return;
    const int index = IndexOfStyle(static_cast<TArrowStyle>(style));
    if (index < 0) return;
    arrowStyle_ = static_cast<TArrowStyle>(style);
    setCurrentIndex(index);
}

void TArrowStyleComboBox::SetArrowStyles(const TArrowStyles& styles) {
    if (styles == arrowStyles_) return;
    arrowStyles_ = styles;
    RebuildItems();
    if (count() == 0) return;
    const int index = IndexOfStyle(arrowStyle_);
    if (index >= 0) {
        setCurrentIndex(index);
        return;
    }
    // The current style is no longer offered, so the first row is selected and TakeItem copies its
    // style. Click is not emitted here.
    setCurrentIndex(0);
    TakeItem(0);
}

void TArrowStyleComboBox::SetArrowPosition(TArrowPosition position) {
    if (position == arrowPosition_) return;
    arrowPosition_ = position;
    RebuildItems();
    setCurrentIndex(IndexOfStyle(arrowStyle_));
}

void TArrowStyleComboBox::RebuildItems() {
    clear();
    for (int style = asNone; style <= asEllipse; ++style)
        if (arrowStyles_.test(static_cast<std::size_t>(style))) addItem(QString::number(style));
}

void TArrowStyleComboBox::TakeItem(int index) {
    arrowStyle_ = static_cast<TArrowStyle>(itemText(index).toInt());
}

void TArrowStyleComboBox::DrawItem(platform::GdiCanvas& canvas, const platform::GdiRect& r, int index) const {
    canvas.setPen({DrawColor(), platform::psSolid, 1});
    canvas.setBrush({DrawColor(), platform::bsSolid});
    // The bare line is drawn before the index check, so -1 or an out-of-range row shows a line
    // with no head.
    const int y = r.top + (r.bottom - r.top) / 2;
    canvas.moveTo(r.left + 7, y);
    canvas.lineTo(r.right - 7, y);
    if (index < 0 || index >= count()) return;
    const bool atEnd = arrowPosition_ == apEnd;
    // e is where the head sits and k points back along the line. With r.right = 100 at apEnd, e is
    // 93 and the barbs reach back to x = 83.
    const int e = atEnd ? r.right - 7 : r.left + 7;
    const int k = atEnd ? -1 : 1;
    switch (itemText(index).toInt()) {
    case asArrow:
        canvas.moveTo(e + 10 * k, y - 5);
        canvas.lineTo(e, y);
        canvas.lineTo(e + 10 * k, y + 5);
        break;
    case asSolidArrow:
        canvas.polygon(QPolygon({QPoint(e, y), QPoint(e + 10 * k, y + 5), QPoint(e + 10 * k, y - 5)}));
        break;
    case asSolidArrow2:
        canvas.polygon(QPolygon(
            {QPoint(e, y), QPoint(e + 10 * k, y + 5), QPoint(e + 7 * k, y), QPoint(e + 10 * k, y - 5)}));
        break;
    case asDiamond:
        canvas.polygon(QPolygon(
            {QPoint(e, y), QPoint(e + 5 * k, y + 5), QPoint(e + 10 * k, y), QPoint(e + 5 * k, y - 5)}));
        break;
    case asEllipse:
        if (atEnd)
            canvas.ellipse(e - 10, y - 5, e, y + 5);
        else
            canvas.ellipse(e, y - 5, e + 10, y + 5);
        break;
    default:
        break;
    }
}
