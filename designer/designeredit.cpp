// Editing with the mouse: drawing new objects, selecting by click and rubber band, moving, and
// resizing through the grab handles, each turned into operations of the model.
#include "designer/designer.h"
#include "designer/designercanvas.h"
#include "designer/designerdrawing.h"
#include "platform/rounding.h"

#include <QMenu>

namespace {

// These kinds go straight into in-place text editing after they are drawn, and on a double-click.
bool isTextKind(TObjectType kind) {
    return kind == otLabel || kind == otDF || kind == otAutoCD || kind == otVLabel;
}

// What a rubber band or a shape being drawn from a to b covers, its pen included.
platform::GdiRect bandArea(QPoint a, QPoint b) {
    // Grows the box by 1 px to the left and top and 2 px to the right and bottom. For example, a
    // (10,10) and b (5,20) give (4,9,12,22).
    return {std::min(a.x(), b.x()) - 1, std::min(a.y(), b.y()) - 1, std::max(a.x(), b.x()) + 2,
            std::max(a.y(), b.y()) + 2};
}

} // namespace

void TVLDesigner::FocusCanvas() {
    canvas_->setFocus(Qt::OtherFocusReason);
}

// Only the line and arrow tools snap, and only while Shift is held; every other point passes
// through unchanged.
QPoint TVLDesigner::SnappedPoint(int x, int y, Qt::KeyboardModifiers modifiers) const {
    if ((DrawObjectType == otLine || DrawObjectType == otArrow) && modifiers.testFlag(Qt::ShiftModifier))
        return designer::SnapLineEnd(startPoint_, {x, y});
    return {x, y};
}

void TVLDesigner::UpdateCursor(int x, int y, Qt::KeyboardModifiers modifiers) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (DrawObjectType != otNone) {
        shape = Qt::CrossCursor;
    } else if (!modifiers.testFlag(Qt::ControlModifier)) {
        const TVLGraphic* target = FindObjectAt(x, y);
        // A single selected object also gets the move or forbidden cursor over its selection area
        // when no object is hit directly.
        if (target == nullptr && Selection().size() == 1 && Selection().front().Object != nullptr &&
            PointInSelection(x, y))
            target = Selection().front().Object;
        if (target != nullptr) shape = target->Locked ? Qt::ForbiddenCursor : Qt::SizeAllCursor;
    }
    canvas_->setCursor(shape);
}

void TVLDesigner::DesignMouseDown(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
    // DesignDblClick sets this flag, and it swallows exactly one following press.
    if (skipNextMouseDown_) {
        skipNextMouseDown_ = false;
        return;
    }
    FocusCanvas();
    // Start and last point begin equal, so a release without any motion counts as "not moved".
    startPoint_ = lastPoint_ = {x, y};
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);

    if (button == Qt::LeftButton) {
        mouseMode_ = designer::kMouseLeftDown;
        // With a drawing tool active, the press only marks the start; the object is created on
        // release.
        if (DrawObjectType != otNone) {
            drawing_ = true;
            return;
        }
        TVLGraphic* hit = FindObjectAt(x, y);
        // Shift toggles the hit object. A plain click on an unselected object replaces the
        // selection. A click on an already selected object keeps the selection, so a
        // multi-selection can be dragged as a whole.
        if (hit != nullptr || PointInSelection(x, y)) {
            if (hit != nullptr) {
                if (shift) {
                    if (IsSelected(hit))
                        RemoveFromSelection(hit);
                    else
                        AddToSelection(hit);
                } else if (!IsSelected(hit)) {
                    model_.SelectOnly(TDesignItem::Of(hit));
                }
            }
            // A Ctrl press changes the selection but starts no move. BeginMove is given the press
            // point for each object.
            if (!ctrl && !Selection().empty()) {
                moving_ = true;
                dragList_ = SelectedObjects();
                for (TVLGraphic* o : dragList_) o->BeginMove(x, y);
            }
        } else {
            // With Ctrl held the current selection is kept, and on release the band selects in
            // mode 1.
            if (!ctrl) ClearSelection();
            rubberBand_ = true;
        }
        return;
    }

    if (button == Qt::RightButton) {
        mouseMode_ = designer::kMouseRightDown;
        TVLGraphic* hit = FindObjectAt(x, y);
        const QPoint global = canvas_->mapToGlobal(QPoint(x, y));
        if (hit != nullptr || PointInSelection(x, y)) {
            // An unselected object under a right-click becomes the only selection before the
            // object menu opens.
            if (hit != nullptr && !IsSelected(hit)) model_.SelectOnly(TDesignItem::Of(hit));
            if (PopupObject) PopupObject->popup(global);
        } else if (PopupDesigner) {
            PopupDesigner->popup(global);
        }
    }
}

void TVLDesigner::DesignMouseMove(int x, int y, Qt::KeyboardModifiers modifiers) {
    UpdateRulerMarkers(x, y);
    UpdateCursor(x, y, modifiers);
    if (mouseMode_ != designer::kMouseLeftDown) return;
    if (moving_) {
        for (TVLGraphic* o : dragList_) o->Moving(x, y);
        lastPoint_ = {x, y};
        return;
    }
    // Only a shape being drawn snaps; the rubber band follows the raw point.
    const QPoint p = drawing_ ? SnappedPoint(x, y, modifiers) : QPoint(x, y);
    // The band or shape from the start point to the last point is painted from this state.
    if (rubberBand_ || drawing_) {
        // Invalidates both the old and the new extent, so the previous band is erased and the new
        // one painted.
        InvalidateRect(bandArea(startPoint_, lastPoint_));
        InvalidateRect(bandArea(startPoint_, p));
    }
    lastPoint_ = p;
}

void TVLDesigner::DesignMouseUp(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
    (void)button;
    if (mouseMode_ == designer::kMouseLeftDown) {
        const bool moved = lastPoint_ != startPoint_;
        if (drawing_) {
            drawing_ = false;
            const TObjectType kind = DrawObjectType;
            TVLGraphic* object = nullptr;
            InvalidateRect(bandArea(startPoint_, lastPoint_));
            // Click without drag: the kind's default size is converted from millimetres to pixels
            // and placed at the press point. For a 0 x 0 kind this gives a rectangle of zero size.
            if (!moved) {
                const designer::TDefaultObjectSize size = designer::DefaultObjectSize(kind);
                const platform::GdiRect r{startPoint_.x(), startPoint_.y(),
                                          startPoint_.x() + MmToPx(size.Width),
                                          startPoint_.y() + MmToPx(size.Height)};
                object = AddObject(kind, r);
                if (object != nullptr) model_.PrepareTextObject(*object, kind, true);
            } else {
                // A dragged shape ends at the release point, snapped the same way as during the
                // move.
                const QPoint end = SnappedPoint(x, y, modifiers);
                object = AddObject(kind, {startPoint_.x(), startPoint_.y(), end.x(), end.y()});
            }
            if (object != nullptr && isTextKind(kind)) object->Execute(kExecuteStartEdit);
        } else if (moving_) {
            EndDrag(x, y, &TVLGraphic::EndMove, &TVLGraphic::CancelMove);
        } else if (rubberBand_) {
            rubberBand_ = false;
            InvalidateRect(bandArea(startPoint_, lastPoint_));
            // The band rectangle uses the raw release point, not lastPoint_.
            SelectInRect({startPoint_.x(), startPoint_.y(), x, y},
                         modifiers.testFlag(Qt::ControlModifier) ? 1 : 0);
        }
    }
    // All drag state is reset after every release, whichever button was used and whatever mode was
    // active.
    mouseMode_ = designer::kMouseIdle;
    moving_ = resizing_ = rubberBand_ = drawing_ = false;
    dragList_.clear();
    // Runs after every release, so in single draw mode the tool drops back to none after one use.
    FireDrawObjectTypeReset();
    UpdateCursor(x, y, modifiers);
    // While an object is being edited the canvas does not take focus away from it.
    if (!Editing()) FocusCanvas();
}

void TVLDesigner::FireDrawObjectTypeReset() {
    // Notifies listeners only when the tool actually changes.
    if (!SingleDrawMode || DrawObjectType == otNone) return;
    DrawObjectType = otNone;
    DrawObjectTypeChanged();
}

void TVLDesigner::DesignDblClick(int x, int y) {
    // Swallows the next press (see DesignMouseDown).
    skipNextMouseDown_ = true;
    TVLGraphic* object = FindObjectAt(x, y);
    if (object == nullptr) return;
    if (isTextKind(object->ObjectType())) {
        object->Execute(kExecuteStartEdit);
        return;
    }
    // The undo scope spans the properties dialog and records the object.
    const designer::TRecordsUndoScope undo(Recorder(), {object});
    object->Execute(kExecuteProperties);
}

void TVLDesigner::EndDrag(int x, int y, void (TVLGraphic::*end)(int, int), void (TVLGraphic::*cancel)()) {
    // A press and release in place changes nothing, so it is neither an undo step nor a change.
    if (QPoint(x, y) == startPoint_) {
        for (TVLGraphic* o : dragList_) (o->*cancel)();
        return;
    }
    designer::TCommandUndoScope undo(Recorder());
    Recorder().RecordGeometryUndo(dragList_);
    for (TVLGraphic* o : dragList_) (o->*end)(x, y);
    // Locked objects were not dragged along.
    if (undo.End()) model_.FinishEditStep();
}

void TVLDesigner::HandleMouseDown(THandlePosition position, int x, int y) {
    resizing_ = true;
    // Each grouped object gets its top group's bounds stored in GroupLeft..GroupBottom, with right
    // and bottom computed as Left+Width and Top+Height. For example, Left 10 and Width 30 give
    // GroupRight 40. An object whose GroupId is set but that has no top group keeps its old
    // values.
    dragList_ = SelectedObjects();
    // Each group's bounds once, however many objects it holds.
    const auto tops = Groups().TopGroups();
    std::unordered_map<const TGroupInfo*, TObjectRect> bounds;
    for (TVLGraphic* o : dragList_) {
        if (o->GroupId != 0) {
            if (const auto top = tops.find(o); top != tops.end()) {
                auto [known, added] = bounds.try_emplace(top->second);
                if (added) known->second = top->second->GetBounds();
                const TObjectRect b = known->second;
                o->GroupLeft = b.Left;
                o->GroupTop = b.Top;
                o->GroupRight = b.Left + b.Width;
                o->GroupBottom = b.Top + b.Height;
            }
        }
        o->BeginResize(x, y, position);
    }
    // Set after BeginResize, so EndDrag can tell a release in place from a real resize.
    startPoint_ = lastPoint_ = {x, y};
}

void TVLDesigner::HandleMouseMove(int x, int y) {
    // Moves and releases count only after a handle press started resizing.
    if (!resizing_) return;
    for (TVLGraphic* o : dragList_) o->Resizing(x, y);
    lastPoint_ = {x, y};
}

void TVLDesigner::HandleMouseUp(int x, int y) {
    if (!resizing_) return;
    resizing_ = false;
    EndDrag(x, y, &TVLGraphic::EndResize, &TVLGraphic::CancelResize);
    // Cleared only after EndDrag has walked the list.
    dragList_.clear();
}

TVLGraphic* TVLDesigner::AddPictureObject(const TVLPicture& picture, TObjectType kind) {
    TVLGraphic* object = model_.AddPictureObject(picture, kind);
    if (object == nullptr) return nullptr;
    // Inserting a picture also ends a single-draw tool, just as drawing does.
    FireDrawObjectTypeReset();
    if (!Editing()) FocusCanvas();
    return object;
}

// Puts the dragged objects back and returns to idle with the arrow cursor. The rubber band and
// drawing flags are left unchanged.
void TVLDesigner::CancelMove() {
    for (TVLGraphic* o : dragList_) o->CancelMove();
    mouseMode_ = designer::kMouseIdle;
    moving_ = false;
    dragList_.clear();
    canvas_->setCursor(Qt::ArrowCursor);
}

void TVLDesigner::CancelResize() {
    for (TVLGraphic* o : dragList_) o->CancelResize();
    mouseMode_ = designer::kMouseIdle;
    resizing_ = false;
    dragList_.clear();
    canvas_->setCursor(Qt::ArrowCursor);
}
