#pragma once
// TInterLink: a label that opens a web or mail address when clicked, green and underlined while the
// mouse is over it.
#include "platform/gdicolor.h"

#include <QFont>
#include <QLabel>
#include <functional>

class TInterLink : public QLabel {
    Q_OBJECT
public:
    explicit TInterLink(QWidget* parent = nullptr);

    QString LinkAddress() const { return linkAddress_; }
    // Also the label's caption and hint.
    void SetLinkAddress(const QString& address);
    platform::TColor LinkFontColor = platform::clGreen;
    bool LinkFontUnderline = true; // the style while hovered: underlined

    // When set, a click runs it instead of opening the address.
    std::function<void()> OnClick;

    // Opens the address (LinkAddress when empty); false when it is refused or nothing opened it.
    bool OpenLink(const QString& address = QString()) const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setLook(const QColor& colour, bool underline);
    QString linkAddress_;
    QColor savedColour_;
    bool savedUnderline_ = true;
    bool hovered_ = false;
};
