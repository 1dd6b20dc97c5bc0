#pragma once
// The picture control of the image editor: paints the picture at the zoom on its background
// colour with the region's outline (marching while animated) and the region's content while it is
// moved; the mouse draws regions in the editor's drawing mode and moves a region's content.
#include <QColor>
#include <QPolygon>
#include <QWidget>

class QTimer;
class TfrmImage;

namespace dialogs {

class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(TfrmImage& editor, QWidget* parent = nullptr);

    // Display zoom in percent; the widget takes the picture's size at that zoom.
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }
    void SetBackground(const QColor& color);
    const QColor& Background() const { return background_; }
    // After the picture or region changed: size and outline timer follow.
    void PictureChanged();

    // Widget point to picture pixel (truncated), and back.
    QPoint ToPicture(QPoint widgetPoint) const;
    QPoint ToWidget(QPoint picturePoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double Scale() const { return zoom_ / 100.0; }

    TfrmImage& editor_;
    int zoom_ = 100;
    QColor background_ = Qt::white;
    QTimer* antsTimer_ = nullptr;
    int dashOffset_ = 0;
    bool drawing_ = false;
    QPoint drawStart_;
    QPoint drawEnd_;
    QPolygon freeHand_;
    QPoint lastMouse_;
};

} // namespace dialogs
