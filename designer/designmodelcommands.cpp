// Commands on the selection: nudging and sizing, z-order, deleting, groups, locking, alignment and
// fitting to the label.
#include "designer/designmodel.h"
#include "designer/labeldesignfiles.h"
#include "designer/undolist.h"
#include "files/objectstream.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Tags 1 to 10000 are the common layer's, above 10000 the label's own.
bool IsCommonLayer(const TVLGraphic& object) {
    return object.LayerTag <= 10000;
}

// An editing step on these objects is over: the design changed.
bool anyObject(const std::vector<TVLGraphic*>& objects) {
    return !objects.empty();
}

} // namespace

namespace designer {

void DesignModel::FinishEditStep() {
    UpdateAllHandles();
    SetModified(true);
    UpdateLabelThumbnail();
}

void DesignModel::MoveSelection(int dx, int dy) {
    if (selection_.empty()) return;
    const std::vector<TVLGraphic*> objects = SelectedObjects();
    TCommandUndoScope undo(*recorder_);
    recorder_->RecordGeometryUndo(objects);
    for (TVLGraphic* o : objects) o->MoveBy(dx, dy);
    // Locked objects stay where they are: no step and no change.
    const bool changed = undo.End();
    UpdateAllHandles();
    if (changed && anyObject(objects)) SetModified(true);
    UpdateLabelThumbnail();
}

void DesignModel::ResizeSelection(int dw, int dh) {
    if (selection_.empty()) return;
    const std::vector<TVLGraphic*> objects = SelectedObjects();
    TCommandUndoScope undo(*recorder_);
    recorder_->RecordGeometryUndo(objects);
    bool changed = false;
    for (TVLGraphic* o : objects)
        if (o->ResizeBy(dw, dh)) changed = true;
    if (!undo.End() || !changed) return;
    FinishEditStep();
}

void DesignModel::RestackSelection(bool toFront) {
    if (selection_.empty()) return;
    std::unordered_set<const TVLGraphic*> chosen;
    for (TVLGraphic* o : SelectedObjects()) chosen.insert(o);
    // The chosen objects keep their order among themselves. The label background is painted
    // before every object, so it stays below them.
    std::vector<TVLGraphic*> order = Objects();
    std::stable_partition(order.begin(), order.end(),
                          [&](const TVLGraphic* o) { return (chosen.count(o) != 0) != toFront; });
    // The common layer's file is read onto the surface before the label's own, so its objects
    // always lie below the label's: an object goes to the front or back of its own layer.
    std::stable_partition(order.begin(), order.end(), [](const TVLGraphic* o) { return IsCommonLayer(*o); });
    // Already there: nothing changes, and nothing is recorded.
    if (order == Objects()) return;
    recorder_->RecordOrderUndo();
    SetObjectOrder(order);
    SetModified(true);
    UpdateLabelThumbnail();
}

void DesignModel::BringToFront() {
    RestackSelection(true);
}

void DesignModel::SendToBack() {
    RestackSelection(false);
}

void DesignModel::DeleteSelection() {
    if (selection_.empty()) return;
    // What could not be saved for undo is not deleted.
    if (!recorder_->RecordDeleteUndo(SelectedObjects())) return;
    const std::vector<TDesignItem> entries = selection_;
    {
        const MutedEvents muted(*this);
        ClearSelection();
        // One pass over the groups and one over the objects, however many are selected.
        std::vector<TGroupInfo*> groups;
        std::vector<TVLGraphic*> objects;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->Group != nullptr) groups.push_back(it->Group);
            if (it->Object != nullptr) objects.push_back(it->Object);
        }
        for (TVLGraphic* o : groups_.DeleteGroups(groups)) objects.push_back(o);
        FreeObjects(objects);
    }
    DoSelectedChange();
    SetModified(true);
    UpdateLabelThumbnail();
}

QString DesignModel::GroupRefusal() const {
    const std::vector<TVLGraphic*> objects = SelectedObjects();
    const auto common = [](const TVLGraphic* o) { return IsCommonLayer(*o); };
    // The common layer and each label are kept in files of their own, and a group in one file only.
    if (std::any_of(objects.begin(), objects.end(), common) &&
        !std::all_of(objects.begin(), objects.end(), common))
        return QStringLiteral("공통 디자인의 개체와 이 라벨의 개체는 함께 묶을 수 없습니다.");
    int deepest = 0;
    for (const TDesignItem& item : selection_)
        if (item.Group != nullptr) deepest = std::max(deepest, item.Group->Depth());
    if (deepest + 1 > files::kMaxGroupNesting)
        return QStringLiteral("묶음을 %1단계보다 깊게 묶을 수 없습니다.").arg(files::kMaxGroupNesting);
    return {};
}

void DesignModel::GroupSelection() {
    if (selection_.size() < 2) return;
    if (const QString refusal = GroupRefusal(); !refusal.isEmpty()) {
        if (view_ != nullptr) view_->CommandRefused(refusal);
        return;
    }
    recorder_->RecordGroupsUndo();
    auto group = std::make_unique<TGroupInfo>();
    group->GroupId = NextGroupId();
    for (const TDesignItem& item : selection_) group->AddMember(item);
    TGroupInfo* added = groups_.Add(std::move(group));
    {
        const MutedEvents muted(*this);
        ClearSelection();
    }
    AddToSelection(TDesignItem::Of(added));
}

void DesignModel::UngroupSelection() {
    if (selection_.size() != 1 || !selection_.front().IsGroup()) return;
    recorder_->RecordGroupsUndo();
    TGroupInfo* group = selection_.front().Group;
    {
        const MutedEvents muted(*this);
        ClearSelection();
    }
    SelectItems(groups_.Ungroup(group));
}

bool DesignModel::SetSelectionLocked(bool locked) {
    if (selection_.empty()) return false;
    const std::vector<TVLGraphic*> objects = SelectedObjects();
    TCommandUndoScope undo(*recorder_);
    recorder_->RecordPropertyUndo(kUndoLocked, &objects);
    for (TVLGraphic* o : objects) o->Locked = locked;
    if (undo.End()) SetModified(true);
    return true;
}

void DesignModel::AlignSelection(int code) {
    const std::vector<TVLGraphic*> objects = SelectedObjects();
    if (objects.empty()) return;
    const bool spacing = code == 14 || code == 24;
    if (spacing && objects.size() < 3) return;
    TCommandUndoScope undo(*recorder_);
    recorder_->RecordGeometryUndo(objects);
    const TVLGraphic& ref = *objects.front();
    // Locked objects keep their place (the first may still be the reference).
    auto place = [](TVLGraphic& o, long double left, long double top) {
        if (o.Locked) return;
        o.SetObjectBounds(left, top, o.ObjectWidth(), o.ObjectHeight());
    };
    if (spacing) {
        // Spread between the outermost objects, in the order they lie.
        const bool across = code == 14;
        std::vector<TVLGraphic*> sorted = objects;
        std::stable_sort(sorted.begin(), sorted.end(), [across](const TVLGraphic* a, const TVLGraphic* b) {
            return across ? a->ObjectLeft() < b->ObjectLeft() : a->ObjectTop() < b->ObjectTop();
        });
        const std::size_t n = sorted.size();
        const long double first = across ? sorted.front()->ObjectLeft() : sorted.front()->ObjectTop();
        const long double last = across ? sorted.back()->ObjectLeft() : sorted.back()->ObjectTop();
        const long double step = (last - first) / static_cast<long double>(n - 1);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            TVLGraphic& o = *sorted[i];
            const long double at = first + step * static_cast<long double>(i);
            if (across)
                place(o, at, o.ObjectTop());
            else
                place(o, o.ObjectLeft(), at);
        }
    } else {
        for (std::size_t i = 1; i < objects.size(); ++i) {
            TVLGraphic& o = *objects[i];
            long double left = o.ObjectLeft();
            long double top = o.ObjectTop();
            switch (code) {
            case 11:
                left = ref.ObjectLeft();
                break;
            case 12:
                left = ref.ObjectLeft() + (ref.ObjectWidth() - o.ObjectWidth()) / 2;
                break;
            case 13:
                left = ref.ObjectLeft() + ref.ObjectWidth() - o.ObjectWidth();
                break;
            case 21:
                top = ref.ObjectTop();
                break;
            case 22:
                top = ref.ObjectTop() + (ref.ObjectHeight() - o.ObjectHeight()) / 2;
                break;
            case 23:
                top = ref.ObjectTop() + ref.ObjectHeight() - o.ObjectHeight();
                break;
            default:
                return;
            }
            place(o, left, top);
        }
    }
    if (undo.End()) FinishEditStep();
}

void DesignModel::SizeSelectionToLabel(const std::vector<TVLGraphic*>* objects) {
    const std::vector<TVLGraphic*> list = objects != nullptr ? *objects : SelectedObjects();
    if (list.empty()) return;
    TCommandUndoScope undo(*recorder_);
    {
        // Fitting also turns a text's AutoSize off and a picture's fit mode to stretch: the whole
        // records come back on undo, not the geometry alone.
        const TRecordsUndoScope records(*recorder_, list);
        for (TVLGraphic* o : list) o->FitToLabel();
    }
    if (undo.End()) FinishEditStep();
}

void DesignModel::CenterSelectionToLabel(const std::vector<TVLGraphic*>* objects) {
    const std::vector<TVLGraphic*> list = objects != nullptr ? *objects : SelectedObjects();
    if (list.empty()) return;
    TCommandUndoScope undo(*recorder_);
    recorder_->RecordGeometryUndo(list);
    for (TVLGraphic* o : list) o->CenterOnLabel();
    if (undo.End()) FinishEditStep();
}

// ===== The clipboard and undo.

void DesignModel::CopySelection() {
    if (selection_.empty() || editing_) return;
    recorder_->CopySelection();
}

void DesignModel::CutSelection() {
    if (selection_.empty() || editing_) return;
    recorder_->CutSelection();
}

void DesignModel::PasteObjects(bool select) {
    recorder_->PasteObjects(select);
}

void DesignModel::Undo() {
    // The surface's own steps first; once they are gone, the label-sheet command before them.
    if (recorder_->StepCount() > 0 || labelDesigns_->UndoStepCount() == 0) {
        recorder_->Undo();
        return;
    }
    QString error;
    if (!labelDesigns_->UndoLastCommand(&error) && view_ != nullptr) view_->CommandRefused(error);
}

} // namespace designer
