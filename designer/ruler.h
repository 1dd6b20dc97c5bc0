#pragma once
// TVLRuler: the millimetre or inch ruler above (rkTop) or left of (rkLeft) a designer. Its zero is
// the label's edge; it follows the designer's zoom and scroll position and shows a blue marker
// line where the pointer is. Bind it with TVLDesigner::SetTopRuler / SetLeftRuler (ruler, ruler).
#include "designer/designerrulerlink.h"
#include "designer/rulerticks.h"
#include "objects/screen.h"

#include <QWidget>

// How the owner lays the ruler out (turning the ruler turns a top alignment into a left one).
enum TRulerAlign : std::uint8_t {
    kAlignNone,
    kAlignTop,
    kAlignBottom,
    kAlignLeft,
    kAlignRight,
    kAlignClient
};

class TVLRuler : public QWidget, public designer::TVLRulerLink {
    Q_OBJECT

public:
    explicit TVLRuler(QWidget* parent = nullptr);

    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    TRulerKind RulerKind() const { return kind_; }
    // Turns the ruler: to rkLeft a top alignment becomes left and a ruler wider than 20 pixels
    // swaps width and height; to rkTop a left alignment becomes top and the sizes swap.
    void SetRulerKind(TRulerKind kind);
    TRulerUnit RulerUnit() const { return unit_; }
    void SetRulerUnit(TRulerUnit unit) override;
    // The label edge's pixel in the designer's client area without scrolling.
    int Indent() const { return indent_; }
    void SetIndent(int px);
    int Scroll() const { return scroll_; }
    void SetScroll(int px);
    TRulerAlign Align() const { return align_; }
    void SetAlign(TRulerAlign align) { align_ = align; }
    // The resolution the scale is drawn for (tests fix it); null goes back to the system screen.
    void SetScreen(const TVLScreen* screen);
    int PixelsPerInch() const;

    // The pointer's place in designer client pixels: -1 until it is first set. Ignored before the
    // first paint, for the current position and for negative positions.
    int Marker() const { return marker_; }
    void SetMarker(int px);
    bool Painted() const { return painted_; }

    TRulerScale Scale() const;
    // The marker line's pixels (on the top ruler the line stands 22 pixels right of the position).
    QRect MarkerRect(int px) const;

    // What the designer tells a bound ruler.
    void SetRulerZoom(int zoom) override { SetZoom(zoom); }
    void SetRulerScrollPos(int pos) override { SetScroll(pos); }
    void SetRulerIndent(int px) override { SetIndent(px); }
    void SetRulerMarker(int px) override { SetMarker(px); }
    void SetRulerVisible(bool visible) override { setVisible(visible); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int zoom_ = 100;
    TRulerKind kind_ = rkTop;
    TRulerUnit unit_ = ruMM;
    int indent_ = 0;
    int scroll_ = 0;
    TRulerAlign align_ = kAlignNone;
    const TVLScreen* screen_ = nullptr;
    int marker_ = -1;
    bool painted_ = false;
};

class QGridLayout;
class TVLDesigner;

namespace designer {

inline constexpr int kRulerThickness = 20;

struct TRulerPair {
    TVLRuler* Top = nullptr;
    TVLRuler* Left = nullptr;
};

// Lays a designer out under its top ruler and beside its left one in the grid (the top ruler spans
// the left ruler's column too, as its scale starts that ruler's width left of the surface), takes
// the spare room for the surface and binds the rulers to it.
TRulerPair PlaceWithRulers(QGridLayout& grid, TVLDesigner& designer, const QString& topName,
                           const QString& leftName);

} // namespace designer
