// The keyboard: nudging and sizing with the arrow keys, Escape, Delete and the Ctrl shortcuts.
#include "designer/designer.h"

void TVLDesigner::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (OnKeyDown) OnKeyDown(*this, key, modifiers);
    if (key == 0) return;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const int step = ctrl ? 5 : 1;
    auto arrow = [&](int dx, int dy) {
        if (shift)
            ResizeSelection(dx, dy);
        else
            MoveSelection(dx, dy);
    };
    switch (key) {
    case Qt::Key_Left:
        arrow(-step, 0);
        return;
    case Qt::Key_Right:
        arrow(step, 0);
        return;
    case Qt::Key_Up:
        arrow(0, -step);
        return;
    case Qt::Key_Down:
        arrow(0, step);
        return;
    case Qt::Key_Escape:
        if (moving_)
            CancelMove();
        else if (resizing_)
            CancelResize();
        else
            ClearSelection();
        return;
    case Qt::Key_Delete:
        if (!Editing()) DeleteSelection();
        return;
    default:
        break;
    }
    if (!ctrl || Editing()) return;
    switch (key) {
    case Qt::Key_A:
        SelectAll();
        break;
    case Qt::Key_C:
        CopySelection();
        break;
    case Qt::Key_V:
        PasteObjects(true);
        break;
    case Qt::Key_X:
        CutSelection();
        break;
    case Qt::Key_Z:
        Undo();
        break;
    default:
        break;
    }
}
