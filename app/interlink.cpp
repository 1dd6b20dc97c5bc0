/*
 * A label that shows one address as its text and tooltip and opens it on a left click, unless
 * OnClick replaces that. The constructor gives it an underlined blue 9-point font and the shell's
 * link address. Hovering swaps in LinkFontColor and LinkFontUnderline, and leaving restores the
 * look saved on entry.
 */
#include "app/interlink.h"

#include "app/weblinks.h"
#include "common/msgtext.h"

#include <QMouseEvent>

TInterLink::TInterLink(QWidget* parent) : QLabel(parent) {
    QFont font(QStringLiteral("굴림"), 9);
    font.setUnderline(true);
    setFont(font);
    setLook(Qt::blue, true);
    setCursor(Qt::PointingHandCursor);
    SetLinkAddress(app::ReadShellAddresses().LinkAddress);
}

void TInterLink::SetLinkAddress(const QString& address) {
    linkAddress_ = address;
    setText(address);
    setToolTip(address);
}

bool TInterLink::OpenLink(const QString& address) const {
    return app::OpenWebAddress(address.isEmpty() ? linkAddress_ : address);
}

void TInterLink::setLook(const QColor& colour, bool underline) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void TInterLink::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    // An enter without a leave would otherwise save the hover look as the normal one.
    if (hovered_) return;
    hovered_ = true;
    savedColour_ = palette().color(QPalette::WindowText);
    savedUnderline_ = font().underline();
    setLook(platform::toQColor(LinkFontColor), LinkFontUnderline);
}

void TInterLink::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (!hovered_) return;
    hovered_ = false;
    setLook(savedColour_, savedUnderline_);
}

void TInterLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, as after dragging off it, does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (OnClick)
        OnClick();
    else if (!OpenLink())
        ::ShowInfo(window(), app::UnopenedAddressText(linkAddress_));
}
