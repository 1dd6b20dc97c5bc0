#pragma once
// The page paint box of the preview: the white page with its frame, the rendered page picture
// stretched into it, the printable-area margins and a drop shadow; and, on top, the mouse: a left
// click zooms in, Shift with a click zooms out, Ctrl with a left drag zooms to the dragged
// rectangle, a drag with the right button pans.
#include "platform/gdicolor.h"
#include "platform/gdiobjects.h"
#include "print/vlpvalue.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>

class TVLPPreview;
class TVLPPage;
class TVLPCustomPage;

// The drop shadow beside the page; Width in screen pixels.
class TVLPShadow {
public:
    explicit TVLPShadow(TVLPCustomPage* page = nullptr) : page_(page) {}
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Assign(const TVLPShadow& other);

private:
    void changed();
    TVLPCustomPage* page_;
    TColor color_ = platform::clBlack;
    int width_ = 3;
    bool visible_ = true;
};

// The printable-area rectangle drawn over the page; the header and footer are placed by it.
class TVLPMargins {
public:
    TVLPMargins();
    TVLPCustomPage* Page = nullptr; // the paint box that shows it (not owned)
    TVLPValue Bottom;
    TVLPValue Left;
    TVLPValue Right;
    TVLPValue Top;

    const platform::GdiPen& Pen() const { return pen_; }
    void SetPen(const platform::GdiPen& pen);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

private:
    void changed();
    platform::GdiPen pen_;
    bool visible_ = true;
};

class TVLPCustomPage : public QWidget {
    Q_OBJECT
public:
    // With margins, the page stores them and sets their Page back to itself.
    TVLPCustomPage(TVLPPreview* preview, TVLPMargins* margins, QWidget* parent = nullptr);

    int Border = 0;
    TColor BorderColor = platform::clBlack;
    TVLPShadow& Shadow() { return shadow_; }
    TVLPMargins* Margins() const { return margins_; }
    TVLPPreview* Preview() const { return preview_; }

    // The page shown (null: a blank page). Its picture is drawn when it is next needed.
    void SetPage(const TVLPPage* page);
    const TVLPPage* Page() const { return page_; }
    void InvalidatePicture();
    // The page's objects changed: drawn again at the next paint, which this does not ask for (so
    // recording many objects never repaints in between).
    void PageChanged() { stale_ = true; }
    // The page drawn for the screen at the screen's resolution (a multiple of it when zoomed past
    // 100 %), transparent where nothing is drawn; stretched into the white page when painted.
    const QImage& PagePicture();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Drawn last, over the page (the zoom band).
    virtual void paintOverlay(QPainter&) {}

private:
    TVLPPreview* preview_;
    TVLPShadow shadow_;
    TVLPMargins* margins_;
    const TVLPPage* page_ = nullptr;
    QImage picture_;   // empty when it must be drawn again
    QImage stretched_; // picture_ at the size last painted
    int pictureDpi_ = 0;
    bool stale_ = true;
};

// A length on the page, as the page mouse events give it.
struct TVLPUnits {
    std::int32_t Hundredths = 0;
    long double Millimeters = 0; // hundredths / 100
    long double Centimeters = 0; // hundredths / 1000
    long double Inches = 0;      // hundredths / 100 / 25.4
};
namespace print {

TVLPUnits UnitsFromHundredths(std::int32_t hundredths);

} // namespace print

class TVLPPageImage : public TVLPCustomPage {
    Q_OBJECT
public:
    enum TMode { kModeNone = 0, kModePan = 1, kModeZoomIn = 2, kModeZoomOut = 3, kModeZoomRect = 4 };

    TVLPPageImage(TVLPPreview* preview, TVLPMargins* margins, QWidget* parent = nullptr);

    TMode Mode() const { return mode_; }
    bool MouseInside() const { return mouseInside_; }
    bool RightButton() const { return rightButton_; }
    bool BandShown() const { return bandShown_; }
    QPoint BandStart() const { return bandStart_; }
    QPoint BandEnd() const { return bandEnd_; }

    // A length in page-image pixels (less the border) as a page length at the preview's zoom.
    TVLPUnits PixelsToPage(int pixels) const;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintOverlay(QPainter& painter) override;

private:
    bool inPageArea(QPoint p) const;
    void takeKeys(Qt::KeyboardModifiers mods);
    void hideBand();
    void updateCursor();
    void zoomToBand();

    bool ctrlUp_ = true;
    bool shiftUp_ = true;
    TMode mode_ = kModeNone;
    bool firstBand_ = true;
    bool bandShown_ = false;
    bool mouseInside_ = false;
    bool rightButton_ = false;
    QPoint panAnchor_;
    QPoint bandStart_;
    QPoint bandEnd_;
};
