#pragma once
// One page of the preview: the print objects recorded on it, in recording order. The page draws
// itself at any resolution: for the screen (every object, cut lines included) and for the printer.
#include "platform/gdicanvas.h"
#include "print/vlpobjects.h"

#include <QPoint>
#include <QSize>
#include <memory>
#include <vector>

class TVLPPreview;

class TVLPPage {
public:
    explicit TVLPPage(TVLPPreview& preview) : preview_(preview) {}
    TVLPPage(const TVLPPage&) = delete;
    TVLPPage& operator=(const TVLPPage&) = delete;

    std::vector<std::unique_ptr<TVLPBaseObject>> Objects;
    int PageNumber = 0;

    void AddPrintObject(std::unique_ptr<TVLPBaseObject> object);
    void ClearPrintObjects();

    // The page's size in pixels at dpi: its size in inches x dpi, rounded.
    QSize PixelSize(int dpi) const;
    // The screen form: every object in recording order (outline objects too), clipped when the
    // preview clips, then the visible header and footer.
    void RenderOn(platform::GdiCanvas& canvas, int dpi, QPoint origin) const;
    // The page on a printer's canvas at dpi, origin = the printer's physical offsets so page
    // coordinates count from the paper's edge. Outline objects only when the preview prints them.
    void PrintOnPrinter(platform::GdiCanvas& canvas, int dpi, QPoint origin) const;

private:
    void draw(platform::GdiCanvas& canvas, int dpi, QPoint origin, bool withOutlines) const;
    TVLPPreview& preview_;
};
