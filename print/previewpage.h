#pragma once
// One page of the preview: the print objects recorded on it, in recording order, and the page
// rendered for the screen.
#include "platform/gdicanvas.h"
#include "platform/gdimetafile.h"
#include "print/vlpobjects.h"

#include <QPoint>
#include <memory>
#include <vector>

class TVLPPreview;

class TVLPPage {
public:
    explicit TVLPPage(TVLPPreview& preview) : preview_(preview) {}
    TVLPPage(const TVLPPage&) = delete;
    TVLPPage& operator=(const TVLPPage&) = delete;

    platform::GdiMetafile Metafile; // the page rendered for the screen
    std::vector<std::unique_ptr<TVLPBaseObject>> Objects;
    int PageNumber = 0;

    void AddPrintObject(std::unique_ptr<TVLPBaseObject> object);
    void ClearPrintObjects();

    // The metafile's frame: the page size in inches x dpi, rounded.
    void SetMetafileSize(platform::GdiMetafile& metafile, int dpi) const;
    // Every object in recording order (outline objects too), clipped when the preview clips, then the
    // visible header and footer.
    void RenderToMetafile(platform::GdiMetafile& metafile, int dpi) const;
    // The page on a printer's canvas at dpi, origin = the printer's physical offsets so page
    // coordinates count from the paper's edge. Outline objects only when the preview prints them.
    void PrintOnPrinter(platform::GdiCanvas& canvas, int dpi, QPoint origin) const;

private:
    void drawObjects(platform::GdiCanvas& canvas, int dpi, QPoint origin, bool withOutlines) const;
    TVLPPreview& preview_;
};
