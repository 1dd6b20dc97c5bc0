#pragma once
// The header and footer lines of the preview's pages: a caption with the placeholders {DATE},
// {TIME}, {PAGE} and {NUMPAGES}, aligned between the left and right margins, with an optional rule.
// Both are visible with a rule by default; label sheets turn them off (a rule across a sheet of
// labels would print on the labels).
#include "platform/gdicanvas.h"
#include "platform/gdiobjects.h"
#include "print/vlpvalue.h"

#include <QPoint>
#include <QString>

class TVLPPreview;
class TVLPPage;

enum TVLPAlignment : std::uint8_t { kLeftJustify, kRightJustify, kCenter };

class TVLPHeaderFooter {
public:
    explicit TVLPHeaderFooter(TVLPPreview& preview);
    virtual ~TVLPHeaderFooter() = default;
    TVLPHeaderFooter(const TVLPHeaderFooter&) = delete;
    TVLPHeaderFooter& operator=(const TVLPHeaderFooter&) = delete;

    TVLPAlignment Alignment() const { return alignment_; }
    void SetAlignment(TVLPAlignment alignment);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    const TVLPFont& Font() const { return font_; } // "Arial" 12 points
    void SetFont(const TVLPFont& font);
    const platform::GdiPen& Pen() const { return pen_; }
    void SetPen(const platform::GdiPen& pen);
    bool ShowLine() const { return showLine_; }
    void SetShowLine(bool show);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    virtual void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin, const TVLPPage& page) const = 0;

protected:
    // The text's left edge (device pixels, origin subtracted) and the rule's ends, by the margins.
    struct Placement {
        int textLeft = 0;
        int lineLeft = 0;
        int lineRight = 0;
        int blankHeight = 0;
        QString text;
    };
    Placement prepare(platform::GdiCanvas& canvas, int dpi, QPoint origin, const TVLPPage& page) const;
    void drawAt(platform::GdiCanvas& canvas, const Placement& placement, int textTop, int lineY) const;

    TVLPPreview& preview_;

private:
    void changed();
    TVLPAlignment alignment_ = kLeftJustify;
    QString caption_;
    TVLPFont font_;
    platform::GdiPen pen_;
    bool showLine_ = true;
    bool visible_ = true;
};

class TVLPHeader : public TVLPHeaderFooter {
public:
    using TVLPHeaderFooter::TVLPHeaderFooter;
    // The text's top on the top margin, the rule one blank's height below it.
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin, const TVLPPage& page) const override;
};

class TVLPFooter : public TVLPHeaderFooter {
public:
    using TVLPHeaderFooter::TVLPHeaderFooter;
    // The text's bottom on the bottom margin, the rule along the text's top.
    void Draw(platform::GdiCanvas& canvas, int dpi, QPoint origin, const TVLPPage& page) const override;
};
