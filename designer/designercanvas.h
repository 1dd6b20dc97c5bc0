#pragma once
// The one widget of the design surface: the designer's viewport. It paints the surface and hands
// the mouse, the keys and dropped files to the designer; presses on a grab handle go to the
// resizing, everything else to the designer's mouse handling.
#include <QWidget>

class TVLDesigner;

class TVLDesignerCanvas : public QWidget {
    Q_OBJECT

public:
    explicit TVLDesignerCanvas(TVLDesigner& designer);

protected:
    // The tip over an object that cannot be drawn (a barcode of a text its type cannot hold) says why.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TVLDesigner& designer_;
};

class QMimeData;
// The first dropped local file of a drop, empty when there is none.
QString FirstDroppedFile(const QMimeData* data);
