/*
 * Turns the canvas's Qt events into calls on its TVLDesigner, which does the painting and the
 * editing. A left or right press on a grab handle starts a resize through the designer's handle
 * methods; any other press goes to DesignMouseDown. While IsResizing holds, moves and releases go
 * only to the handle methods. Tooltips report why a barcode under the pointer cannot be drawn, and
 * a drag is accepted only when it carries a local file, whose path goes to DropFile.
 */
#include "designer/designercanvas.h"

#include "designer/designer.h"
#include "objects/barcode.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QUrl>

TVLDesignerCanvas::TVLDesignerCanvas(TVLDesigner& designer) : QWidget(nullptr), designer_(designer) {
    // Tracking delivers moves with no button held, which the idle-mode handle cursor in
    // mouseMoveEvent depends on; with WA_OpaquePaintEvent Qt does not clear the background,
    // leaving the rect to PaintSurface.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TVLDesignerCanvas::event(QEvent* event) {
    // Returning true for every tooltip event means the base class never shows its own tooltip,
    // whether or not a barcode error is shown.
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto* barcode =
        dynamic_cast<const TVLBarcode*>(designer_.FindObjectAt(help->pos().x(), help->pos().y()));
    if (barcode && !barcode->RenderError().isEmpty())
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("바코드를 그릴 수 없습니다: %1\n%2")
                               .arg(barcode->BarcodeText, barcode->RenderError()),
                           this);
    else
        QToolTip::hideText();
    return true;
}

void TVLDesignerCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    designer_.PaintSurface(painter, event->rect());
}

namespace {

// The handle under the point, the set selected last winning (it lies on top).
bool handleAt(const TVLDesigner& designer, QPoint p, THandlePosition& position) {
    const auto& handles = designer.Handles();
    // Stops at the first set that has a handle at the point; if that set cannot size, the answer
    // is false even when a set beneath also has a handle there, so the press becomes an ordinary
    // DesignMouseDown.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        const THandlePosition hit = it->HandleAt(p.x(), p.y());
        if (hit == kHandleNone) continue;
        if (!it->SizingEnabled()) return false;
        position = hit;
        return true;
    }
    return false;
}

} // namespace

void TVLDesignerCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    THandlePosition position = kHandleNone;
    // A middle press never starts a resize, even over a handle.
    const bool sizingButton = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (sizingButton && handleAt(designer_, p, position)) {
        designer_.HandleMouseDown(position, p.x(), p.y());
        return;
    }
    designer_.DesignMouseDown(event->button(), p.x(), p.y(), event->modifiers());
}

void TVLDesignerCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // DesignMouseMove is skipped during a resize, so only the handle drag and the ruler markers
    // follow the pointer.
    if (designer_.IsResizing()) {
        designer_.UpdateRulerMarkers(p.x(), p.y());
        designer_.HandleMouseMove(p.x(), p.y());
        return;
    }
    designer_.DesignMouseMove(p.x(), p.y(), event->modifiers());
    THandlePosition position = kHandleNone;
    // The handle cursor is set only when no drag is under way.
    if (designer_.MouseMode() == designer::kMouseIdle && handleAt(designer_, p, position))
        setCursor(designer::HandleCursor(position));
}

void TVLDesignerCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (designer_.IsResizing()) {
        designer_.HandleMouseUp(p.x(), p.y());
        return;
    }
    designer_.DesignMouseUp(event->button(), p.x(), p.y(), event->modifiers());
}

void TVLDesignerCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    THandlePosition position = kHandleNone;
    // A double click with another button, or on a handle, acts as a plain press.
    if (event->button() != Qt::LeftButton || handleAt(designer_, p, position)) {
        mousePressEvent(event);
        return;
    }
    // The double click stands in for the second press: the press it sets up to skip follows.
    designer_.DesignDblClick(p.x(), p.y());
    designer_.DesignMouseDown(event->button(), p.x(), p.y(), event->modifiers());
}

void TVLDesignerCanvas::keyPressEvent(QKeyEvent* event) {
    designer_.KeyDown(event->key(), event->modifiers());
}

QString FirstDroppedFile(const QMimeData* data) {
    // Empty when there is no data, no URL, or no URL with a non-empty local path.
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile();
    return {};
}

void TVLDesignerCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstDroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TVLDesignerCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (!FirstDroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TVLDesignerCanvas::dropEvent(QDropEvent* event) {
    const QString file = FirstDroppedFile(event->mimeData());
    if (file.isEmpty()) return;
    // Only the first local file reaches the designer; any others in the drop are ignored.
    event->acceptProposedAction();
    designer_.DropFile(file);
}
