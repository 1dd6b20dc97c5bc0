/*
 * Records designer edits as undo steps, undoes the newest step, and holds the copy and paste
 * clipboard. Each Record call builds a TUndoList that refers to objects by ids from ids_ and
 * passes it to Push. Push stores it on steps_, or, while Begin/End pairs are open on pending_,
 * holds it or folds it into a pending step; the matching End call then decides whether a step is
 * pushed. Undo pops the newest step and dispatches on its kind. Where objects are replaced or
 * brought back, their ids are rebound to the new objects. Finish then notifies the model.
 */
#include "designer/undorecorder.h"

#include "designer/clipboardstream.h"
#include "designer/designer.h"
#include "objects/textcustomlabel.h"

#include <algorithm>
#include <unordered_set>

namespace designer {
namespace {

// One object's record with its picture. Positions are measured from the surface's origin, so they
// come back to the last bit.
files::TSessionStream RecordOf(const TVLGraphic& object) {
    // EndRecordsUndo compares a fresh RecordOf with the saved one to tell whether an object
    // changed, so both come from this same call.
    files::TStreamContent content;
    content.Objects = {&object};
    return files::TSessionStream::Of(content, files::TStreamWriteOptions{});
}

// The object a record describes, made by the model but not on its surface, with the layer tag and
// AutoSize it was written with; null when it does not read.
std::unique_ptr<TVLGraphic> ObjectOfRecord(DesignModel& model, const files::TSessionStream& record) {
    files::TStreamReadOptions options;
    // Live false keeps the read object off the surface; UndoRecords then places it with
    // ReplaceObject.
    options.Live = false;
    options.KeepAutoSize = true;
    options.Make = StreamObjectMaker(model);
    files::TStreamRead read;
    {
        // Repaints are muted only for the read itself; the guard ends at the closing brace.
        const DesignModel::MutedRepaint muted(model);
        read = files::ReadSessionStream(record, options);
    }
    // A record that reads to zero objects or to several gives null, and UndoRecords then leaves
    // that object as it is.
    if (!read.Ok || read.Stream.Objects.size() != 1) return nullptr;
    return std::move(read.Stream.Objects.front());
}

} // namespace

TVLUndoRecorder::TVLUndoRecorder(DesignModel& model, std::unique_ptr<TVLEditRecorder> next) : model_(model) {
    SetNext(std::move(next));
}

TVLUndoRecorder::TVLUndoRecorder(TVLDesigner& designer, std::unique_ptr<TVLEditRecorder> next)
    : TVLUndoRecorder(designer.Model(), std::move(next)) {}

void TVLUndoRecorder::SetNext(std::unique_ptr<TVLEditRecorder> next) {
    // A null next is replaced by a base TVLEditRecorder, so next_ is never null.
    next_ = next ? std::move(next) : std::make_unique<TVLEditRecorder>();
}

// ===== Recording.

void TVLUndoRecorder::Push(TUndoList step) {
    // Geometry and property steps inside an open pair are not pushed at once. The innermost
    // command pair holds the first such step as its own. Inside any records pair, the objects the
    // step touches are instead snapshotted into the outermost records step, and a held step is
    // marked folded so that EndCommandUndo will not push it too. A later step in a command that
    // already holds one, with no records pair open, falls through and is pushed directly.
    if (!pending_.empty() && (step.Kind == kUndoGeometry || step.Kind == kUndoProperty)) {
        TPendingUndo& innermost = pending_.back();
        const bool held = !innermost.Records && !innermost.Held;
        if (held) {
            innermost.Held = true;
            innermost.Step = std::move(step);
        }
        // Inside a records pair the pair's step gives the objects back.
        if (TPendingUndo* records = OuterRecords()) {
            AddRecords(records->Step, ObjectsOf(held ? innermost.Step : step));
            if (held) innermost.Folded = true;
            return;
        }
        if (held) return;
    }
    // Push trims the oldest steps beyond the model's undo limit before the model hears the new
    // count.
    steps_.Push(std::move(step), model_.UndoLimit());
    model_.DoUndoInfoChange(steps_.Count());
}

TVLUndoRecorder::TPendingUndo* TVLUndoRecorder::OuterRecords() {
    // The scan runs from the bottom of the stack, so the outermost open records pair takes the
    // snapshots.
    for (TPendingUndo& p : pending_)
        if (p.Records) return &p;
    return nullptr;
}

void TVLUndoRecorder::AddRecords(TUndoList& step, const std::vector<TVLGraphic*>& objects) {
    for (TVLGraphic* o : objects) {
        const TUndoObjectId id = ids_.IdOf(*o);
        // An object already in the step keeps its first snapshot, which is its state before
        // anything in the pair changed it. Objects whose record writes empty are left out.
        if (std::any_of(step.Entries.begin(), step.Entries.end(),
                        [id](const TUndoInfo& e) { return e.Object == id; }))
            continue;
        TUndoInfo entry;
        entry.Object = id;
        entry.Record = RecordOf(*o);
        if (!entry.Record.IsEmpty()) step.Entries.push_back(std::move(entry));
    }
}

std::vector<TVLGraphic*> TVLUndoRecorder::ObjectsOf(const TUndoList& step) const {
    std::vector<TVLGraphic*> objects;
    for (const TUndoInfo& e : step.Entries)
        if (TVLGraphic* o = ids_.Find(e.Object)) objects.push_back(o);
    return objects;
}

// Compares each saved entry with the object's current state. Objects that left the surface are
// skipped, so a step whose objects are all gone counts as no change. For example, a geometry entry
// saved at Left 10 for an object still at Left 10, with its other bounds equal, changes nothing.
bool TVLUndoRecorder::StepChangesSomething(const TUndoList& step) {
    for (const TUndoInfo& e : step.Entries) {
        TVLGraphic* o = ids_.Find(e.Object);
        if (o == nullptr) continue;
        if (step.Kind == kUndoGeometry) {
            if (e.Left != o->ObjectLeft() || e.Top != o->ObjectTop() || e.Width != o->ObjectWidth() ||
                e.Height != o->ObjectHeight())
                return true;
            continue;
        }
        // Only the fields of the sub-kind are filled, in both.
        const TUndoInfo now = PropertyEntry(e.SubKind, *o);
        if (now.Font != e.Font || now.FontColor != e.FontColor || now.Transparent != e.Transparent ||
            now.Color != e.Color || now.PenColor != e.PenColor || now.BrushStyle != e.BrushStyle ||
            now.Layout != e.Layout || now.Alignment != e.Alignment || now.Locked != e.Locked)
            return true;
    }
    return false;
}

void TVLUndoRecorder::RecordAddUndo(TVLGraphic& object) {
    RecordLoadUndo({&object});
}

void TVLUndoRecorder::RecordLoadUndo(const std::vector<TVLGraphic*>& objects) {
    TUndoList step;
    step.Kind = kUndoAdded;
    step.Entries.resize(objects.size());
    // The ids are taken now, while the objects are on the surface, so undoing frees exactly these
    // objects.
    for (std::size_t i = 0; i < objects.size(); ++i) step.Entries[i].Object = ids_.IdOf(*objects[i]);
    Push(std::move(step));
}

// Returns false and records nothing when the selection cannot be written; the model then hears the
// refusal with the writer's error.
bool TVLUndoRecorder::RecordDeleteUndo(const std::vector<TVLGraphic*>&) {
    // The stream is written from the selection (with its groups), so the ids follow the stream's
    // order, which is the order the objects come back in.
    TUndoList step;
    step.Kind = kUndoDeleted;
    TUndoInfo entry;
    QString error;
    entry.Stream = SaveSelectionToStream(model_, &error);
    if (entry.Stream.IsEmpty()) {
        // What could not be saved could never come back.
        lastError_ = error;
        model_.DoEditRefused(lastError_);
        return false;
    }
    // The stream's objects are in z-order, so their positions come in one walk of the objects.
    const std::vector<TVLGraphic*> written = SelectionStreamObjects(model_);
    const std::vector<TVLGraphic*> all = model_.Objects();
    // The index at only moves forward. With all = [A, B, C, D] and written = [B, D], B is found at
    // 1 and D at 3. An object not met in the walk falls back to IndexOfObject.
    std::size_t at = 0;
    for (TVLGraphic* o : written) {
        while (at < all.size() && all[at] != o) ++at;
        entry.Objects.push_back(ids_.IdOf(*o));
        entry.Positions.push_back(at < all.size() ? static_cast<int>(at) : model_.IndexOfObject(o));
    }
    // The selected groups go with every group nested in them, in the order of the design's list.
    std::unordered_set<const TGroupInfo*> deleting;
    for (const TDesignItem& item : model_.Selection()) {
        if (item.Group == nullptr) continue;
        std::vector<TGroupInfo*> nested;
        item.Group->GetSubGroups(nested);
        deleting.insert(nested.begin(), nested.end());
        deleting.insert(item.Group);
    }
    const TGroups& groups = model_.Groups();
    std::vector<const TGroupInfo*> deleted;
    deleted.reserve(deleting.size());
    // Walking the design's list keeps the saved groups in list order; the set only answers
    // membership.
    for (int i = 0; i < groups.Count(); ++i)
        if (deleting.contains(groups.GetItem(i))) deleted.push_back(groups.GetItem(i));
    step.Groups = SavedGroups(deleted);
    step.Entries.push_back(std::move(entry));
    Push(std::move(step));
    return true;
}

void TVLUndoRecorder::RecordGeometryUndo(const std::vector<TVLGraphic*>& objects) {
    TUndoList step;
    step.Kind = kUndoGeometry;
    step.Entries.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        TVLGraphic& o = *objects[i];
        TUndoInfo& entry = step.Entries[i];
        entry.Object = ids_.IdOf(o);
        entry.Left = o.ObjectLeft();
        entry.Top = o.ObjectTop();
        entry.Width = o.ObjectWidth();
        entry.Height = o.ObjectHeight();
    }
    Push(std::move(step));
}

void TVLUndoRecorder::RecordPropertyUndo(int subKind, const std::vector<TVLGraphic*>* objects) {
    // A null list means the selection. Entries that PropertyEntry could not fill (SubKind 0, such
    // as a font kind on a non-text object) are dropped, so the step can end up with no entries.
    const std::vector<TVLGraphic*> list = objects != nullptr ? *objects : model_.SelectedObjects();
    TUndoList step;
    step.Kind = kUndoProperty;
    for (TVLGraphic* o : list) {
        TUndoInfo entry = PropertyEntry(subKind, *o);
        if (entry.SubKind != 0) step.Entries.push_back(std::move(entry));
    }
    Push(std::move(step));
}

void TVLUndoRecorder::RecordOrderUndo() {
    TUndoList step;
    step.Kind = kUndoOrder;
    // Every object gets an entry, in the model's current order, so undoing can set the whole
    // z-order back.
    for (TVLGraphic* o : model_.Objects()) {
        TUndoInfo entry;
        entry.Object = ids_.IdOf(*o);
        step.Entries.push_back(std::move(entry));
    }
    Push(std::move(step));
}

void TVLUndoRecorder::RecordGroupsUndo() {
    TUndoList step;
    step.Kind = kUndoGroups;
    const TGroups& groups = model_.Groups();
    std::vector<const TGroupInfo*> all;
    for (int i = 0; i < groups.Count(); ++i) all.push_back(groups.GetItem(i));
    // Members and selection entries refer to groups by their index in all, which is also the order
    // of step.Groups.
    step.Groups = SavedGroups(all);
    std::unordered_map<const TGroupInfo*, int> index;
    for (std::size_t i = 0; i < all.size(); ++i) index.emplace(all[i], static_cast<int>(i));
    for (const TDesignItem& item : model_.Selection()) step.Selection.push_back(MemberOf(item, index));
    Push(std::move(step));
}

// An object item gets its id, created if it has none. A group item gets its index in groups, or
// stays -1 when that group is not in the map.
TUndoMember TVLUndoRecorder::MemberOf(const TDesignItem& item,
                                      const std::unordered_map<const TGroupInfo*, int>& groups) {
    TUndoMember m;
    if (item.Object != nullptr) m.Object = ids_.IdOf(*item.Object);
    if (item.Group != nullptr) {
        const auto it = groups.find(item.Group);
        if (it != groups.end()) m.Group = it->second;
    }
    return m;
}

// Member groups are resolved only against the list passed in; a member group outside it keeps
// Group -1. A group missing from the design's list gets Position -1.
std::vector<TUndoGroup> TVLUndoRecorder::SavedGroups(const std::vector<const TGroupInfo*>& groups) {
    std::unordered_map<const TGroupInfo*, int> index;
    index.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) index.emplace(groups[i], static_cast<int>(i));
    const TGroups& list = model_.Groups();
    std::unordered_map<const TGroupInfo*, int> position;
    position.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) position.emplace(list.GetItem(i), i);
    std::vector<TUndoGroup> saved;
    saved.reserve(groups.size());
    for (const TGroupInfo* g : groups) {
        TUndoGroup group;
        group.GroupId = g->GroupId;
        group.ParentId = g->ParentId;
        const auto p = position.find(g);
        group.Position = p != position.end() ? p->second : -1;
        for (const TDesignItem& m : g->Members) group.Members.push_back(MemberOf(m, index));
        saved.push_back(std::move(group));
    }
    return saved;
}

std::vector<TGroupInfo*> TVLUndoRecorder::RestoreGroups(const std::vector<TUndoGroup>& saved) {
    // Each goes back to its place in the list, the lowest first, so the groups between them are
    // where they were too.
    std::vector<std::size_t> order(saved.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&saved](std::size_t a, std::size_t b) {
        return saved[a].Position < saved[b].Position;
    });
    std::vector<std::pair<int, std::unique_ptr<TGroupInfo>>> placed;
    placed.reserve(saved.size());
    for (const std::size_t i : order) {
        auto group = std::make_unique<TGroupInfo>();
        group->GroupId = saved[i].GroupId;
        group->ParentId = saved[i].ParentId;
        placed.emplace_back(saved[i].Position, std::move(group));
    }
    const std::vector<TGroupInfo*> inserted = model_.Groups().InsertAll(std::move(placed));
    std::vector<TGroupInfo*> made(saved.size(), nullptr);
    // The results of InsertAll are taken to come back in the order they were placed, and are
    // mapped back to saved order. With positions [5, 2], order is [1, 0], so inserted[0] becomes
    // made[1].
    for (std::size_t k = 0; k < order.size(); ++k) made[order[k]] = inserted[k];
    // Members are added only after every group exists, so a member may refer to any saved group by
    // index.
    for (std::size_t i = 0; i < saved.size(); ++i)
        for (const TUndoMember& m : saved[i].Members) made[i]->AddMember(ItemOf(m, made));
    return made;
}

TDesignItem TVLUndoRecorder::ItemOf(const TUndoMember& member, const std::vector<TGroupInfo*>& groups) const {
    // A group index in range wins. Otherwise the object id is looked up, giving a null item for id
    // 0 or for an object no longer bound.
    if (member.Group >= 0 && static_cast<std::size_t>(member.Group) < groups.size())
        return TDesignItem::Of(groups[static_cast<std::size_t>(member.Group)]);
    return TDesignItem::Of(member.Object != 0 ? ids_.Find(member.Object) : nullptr);
}

void TVLUndoRecorder::BeginRecordsUndo(const std::vector<TVLGraphic*>& objects) {
    TPendingUndo pending;
    // The snapshot is taken here, so the pair has to be opened before the objects change.
    pending.Records = true;
    pending.Step.Kind = kUndoRecords;
    AddRecords(pending.Step, objects);
    // One command, one step: the outer pair gives these objects back too.
    if (TPendingUndo* outer = OuterRecords()) {
        AddRecords(outer->Step, objects);
        pending.Folded = true;
    }
    pending_.push_back(std::move(pending));
}

bool TVLUndoRecorder::EndRecordsUndo() {
    // Returns false when the top of the stack is not a records pair, and leaves the stack
    // untouched.
    if (pending_.empty() || !pending_.back().Records) return false;
    TPendingUndo pending = std::move(pending_.back());
    pending_.pop_back();
    TUndoList& step = pending.Step;
    // Only the objects that changed come back; a command that changed nothing is no step.
    std::erase_if(step.Entries, [this](const TUndoInfo& e) {
        const TVLGraphic* o = ids_.Find(e.Object);
        return o == nullptr || RecordOf(*o) == e.Record;
    });
    if (step.Entries.empty()) return false;
    // An enclosing command learns that something changed, so its EndCommandUndo reports true even
    // without a held step of its own.
    if (!pending_.empty() && !pending_.back().Records) pending_.back().Changed = true;
    // A folded pair's snapshots already sit in the outer records step, so it pushes nothing but
    // still returns true.
    if (!pending.Folded) Push(std::move(step));
    return true;
}

void TVLUndoRecorder::BeginCommandUndo() {
    // A command pair starts with Records false and nothing held.
    pending_.emplace_back();
}

bool TVLUndoRecorder::EndCommandUndo() {
    if (pending_.empty() || pending_.back().Records) return false;
    TPendingUndo pending = std::move(pending_.back());
    pending_.pop_back();
    // A held step that no longer differs from the objects' state is dropped; a move that ended
    // where it began is one example.
    const bool held = pending.Held && StepChangesSomething(pending.Step);
    if (held && !pending.Folded) Push(std::move(pending.Step));
    // True when the held step changed something or when a records pair inside this command did.
    return held || pending.Changed;
}

// Fills only the fields of the sub-kind. It gives an empty entry, with SubKind 0 and no id taken,
// for an unknown kind or for a text-only kind on a non-text object. For a non-text object,
// kUndoColor falls through and saves the brush colour, the brush style and the pen colour.
TUndoInfo TVLUndoRecorder::PropertyEntry(int subKind, TVLGraphic& object) {
    TUndoInfo entry;
    const auto* text = dynamic_cast<const TVLCustomLabel*>(&object);
    switch (subKind) {
    case kUndoFont:
        if (text == nullptr) return {};
        entry.Font = text->Font();
        break;
    case kUndoAlignment:
        if (text == nullptr) return {};
        entry.Alignment = text->Alignment;
        break;
    case kUndoLayout:
        if (text == nullptr) return {};
        entry.Layout = text->Layout;
        break;
    case kUndoFontColor:
        if (text == nullptr) return {};
        entry.FontColor = text->Font().color;
        break;
    case kUndoColor:
        if (text != nullptr) {
            entry.Transparent = text->Transparent;
            entry.Color = text->Color;
            break;
        }
        [[fallthrough]];
    case kUndoBrushPen:
        entry.Color = object.Brush().color;
        entry.BrushStyle = object.Brush().style;
        entry.PenColor = object.Pen().Color;
        break;
    case kUndoLocked:
        entry.Locked = object.Locked;
        break;
    default:
        return {};
    }
    entry.SubKind = subKind;
    entry.Object = ids_.IdOf(object);
    return entry;
}

// ===== Undoing.

void TVLUndoRecorder::Undo() {
    // Nothing is undone while the model is editing, and the step stays on the list.
    if (model_.Editing()) return;
    const std::optional<TUndoList> step = steps_.PopNewest();
    if (!step) return;
    switch (step->Kind) {
    case kUndoAdded:
        model_.ClearSelection();
        for (const TUndoInfo& e : step->Entries)
            if (TVLGraphic* o = ids_.Find(e.Object)) model_.FreeObject(o);
        // Freeing objects can leave groups with fewer than two members; those groups are
        // dissolved.
        DissolveSmallGroups();
        break;
    case kUndoDeleted:
        UndoDeleted(*step);
        break;
    case kUndoGeometry:
        // Entries are applied newest first. If an object appears twice, its first entry, the
        // oldest state, is applied last and wins.
        for (auto e = step->Entries.rbegin(); e != step->Entries.rend(); ++e)
            if (TVLGraphic* o = ids_.Find(e->Object)) {
                o->SetObjectBounds(e->Left, e->Top, e->Width, e->Height);
                model_.UpdateHandlesOf(*o);
            }
        break;
    case kUndoProperty:
        // Reversed for the same reason as geometry.
        for (auto e = step->Entries.rbegin(); e != step->Entries.rend(); ++e)
            if (TVLGraphic* o = ids_.Find(e->Object)) {
                UndoProperty(*e, *o);
                model_.UpdateHandlesOf(*o);
            }
        break;
    case kUndoRecords:
        UndoRecords(*step);
        break;
    case kUndoOrder: {
        std::vector<TVLGraphic*> order;
        order.reserve(step->Entries.size());
        // Objects no longer bound are left out of the order handed to the model.
        for (const TUndoInfo& e : step->Entries)
            if (TVLGraphic* o = ids_.Find(e.Object)) order.push_back(o);
        model_.SetObjectOrder(order);
        break;
    }
    case kUndoGroups:
        UndoGroups(*step);
        break;
    }
    Finish();
}

void TVLUndoRecorder::UndoDeleted(const TUndoList& step) {
    for (const TUndoInfo& e : step.Entries) {
        // Each object comes back as it was written: on its own layer, with its own group id.
        const TStreamLoad load = RestoreObjectsFromStream(model_, e.Stream);
        // A stream that fails to load leaves lastError_ set and its objects not restored; the loop
        // goes on with the next entry.
        if (!load.Ok) {
            lastError_ = load.Error;
            continue;
        }
        lastError_.clear();
        // The restored objects take the ids the deleted ones had, so older steps act on them.
        const std::size_t n = std::min(load.Objects.size(), e.Objects.size());
        for (std::size_t i = 0; i < n; ++i) ids_.Bind(e.Objects[i], *load.Objects[i]);
        RestoreGroups(step.Groups);
        // They came back on top; each goes back to its place in the z-order, the lowest first.
        if (e.Positions.size() >= n) {
            std::vector<std::pair<int, TVLGraphic*>> placed;
            for (std::size_t i = 0; i < n; ++i) placed.emplace_back(e.Positions[i], load.Objects[i]);
            std::stable_sort(placed.begin(), placed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            const std::unordered_set<const TVLGraphic*> restored(load.Objects.begin(), load.Objects.end());
            std::vector<TVLGraphic*> others = model_.Objects();
            std::erase_if(others, [&](const TVLGraphic* o) { return restored.contains(o); });
            // Merged in one pass: each restored object lands at its position, as if put there one
            // after another, the lowest first.
            std::vector<TVLGraphic*> order;
            order.reserve(others.size() + placed.size());
            std::size_t next = 0;
            // With others [A, B, C] and placed [(1, X), (3, Y)], A goes in, then X at 1, then B,
            // then Y at 3, then C, giving [A, X, B, Y, C]. A position past the end lands after
            // everything before it.
            for (const auto& [position, object] : placed) {
                while (next < others.size() && std::ssize(order) < position) order.push_back(others[next++]);
                order.push_back(object);
            }
            order.insert(order.end(), others.begin() + static_cast<std::ptrdiff_t>(next), others.end());
            model_.SetObjectOrder(order);
        }
        // They come back selected, each standing for its group.
        model_.SelectObjects(load.Objects);
    }
}

// Each saved record is read into a new off-surface object, which replaces the one on the surface.
// The id is bound to the replacement so that older steps still reach it. Entries whose object is
// gone, or whose record does not read, are skipped.
void TVLUndoRecorder::UndoRecords(const TUndoList& step) {
    for (auto e = step.Entries.rbegin(); e != step.Entries.rend(); ++e) {
        TVLGraphic* o = ids_.Find(e->Object);
        if (o == nullptr) continue;
        std::unique_ptr<TVLGraphic> restored = ObjectOfRecord(model_, e->Record);
        if (!restored) continue;
        if (TVLGraphic* placed = model_.ReplaceObject(o, std::move(restored))) ids_.Bind(e->Object, *placed);
    }
}

void TVLUndoRecorder::UndoGroups(const TUndoList& step) {
    {
        const DesignModel::MutedEvents muted(model_);
        model_.ClearSelection();
        model_.Groups().Clear();
        // No object keeps a group id from the cleared list before the saved groups come back.
        for (TVLGraphic* o : model_.Objects()) o->GroupId = 0;
        const std::vector<TGroupInfo*> made = RestoreGroups(step.Groups);
        std::vector<TDesignItem> selection;
        selection.reserve(step.Selection.size());
        for (const TUndoMember& m : step.Selection) selection.push_back(ItemOf(m, made));
        model_.SelectItems(selection);
        DissolveSmallGroups();
    }
    model_.DoSelectedChange();
    model_.UpdateAllHandles();
}

// Ungroups every group with fewer than two members. A selected group is replaced in the selection
// by its members; events are muted during the swap, and one selection change follows it. The scan
// restarts from 0 after each ungroup, because the list has changed under the index.
void TVLUndoRecorder::DissolveSmallGroups() {
    TGroups& groups = model_.Groups();
    for (int i = 0; i < groups.Count();) {
        TGroupInfo* g = groups.GetItem(i);
        if (g->Members.size() >= 2) {
            ++i;
            continue;
        }
        const TDesignItem self = TDesignItem::Of(g);
        const bool selected =
            std::find(model_.Selection().begin(), model_.Selection().end(), self) != model_.Selection().end();
        {
            const DesignModel::MutedEvents muted(model_);
            if (selected) model_.RemoveFromSelection(self);
            const std::vector<TDesignItem> members = groups.Ungroup(g);
            if (selected)
                for (const TDesignItem& m : members) model_.AddToSelection(m);
        }
        if (selected) model_.DoSelectedChange();
        i = 0;
    }
}

// Mirrors PropertyEntry kind by kind. Text-only kinds do nothing on a non-text object, and a
// missing font is left alone. Brush and pen are copied, only their saved fields are changed, and
// they are set back, so their other settings stay as they were.
void TVLUndoRecorder::UndoProperty(const TUndoInfo& e, TVLGraphic& object) const {
    auto* text = dynamic_cast<TVLCustomLabel*>(&object);
    switch (e.SubKind) {
    case kUndoFont:
        if (text != nullptr && e.Font) text->SetLabelFont(*e.Font);
        break;
    case kUndoAlignment:
        if (text != nullptr) text->SetAlignment(e.Alignment);
        break;
    case kUndoLayout:
        if (text != nullptr) text->SetLayout(e.Layout);
        break;
    case kUndoFontColor:
        if (text != nullptr) text->SetFontColor(e.FontColor);
        break;
    case kUndoColor:
        if (text != nullptr) {
            text->SetColor(e.Color);
            text->SetTransparent(e.Transparent);
            break;
        }
        [[fallthrough]];
    case kUndoBrushPen: {
        platform::GdiBrush brush = object.Brush();
        brush.color = e.Color;
        brush.style = e.BrushStyle;
        object.SetBrush(brush);
        TVLGraphicPen pen = object.Pen();
        pen.Color = e.PenColor;
        object.SetPen(pen);
        break;
    }
    case kUndoLocked:
        object.Locked = e.Locked;
        break;
    default:
        break;
    }
}

void TVLUndoRecorder::Finish() {
    // What shows the selection's state (the lock, the font page) follows what came back.
    model_.DoSelectedChange();
    // Any undo counts as a modification, and the step count the model shows is refreshed last.
    model_.SetModified(true);
    UpdateLabelThumbnail();
    model_.DoUndoInfoChange(steps_.Count());
}

// Open pairs are dropped too. ids_.Clear keeps its counter, so ids stay unique after a clear.
void TVLUndoRecorder::ClearUndo() {
    steps_.Clear();
    pending_.clear();
    ids_.Clear();
    model_.DoUndoInfoChange(0);
}

void TVLUndoRecorder::SetUndoLimit(int limit) {
    model_.SetUndoLimit(EffectiveUndoLimit(limit));
    // The model stores the clamped limit; listeners hear the new count only when steps were
    // dropped.
    if (steps_.Trim(model_.UndoLimit())) model_.DoUndoInfoChange(steps_.Count());
}

// ===== The clipboard.

bool TVLUndoRecorder::CopyToClipboard() {
    QString error;
    files::TSessionStream copied = SaveSelectionToStream(model_, &error);
    // On failure the previous clipboard contents stay; only lastError_ changes.
    if (copied.IsEmpty()) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    clipboard_ = std::move(copied);
    model_.DoChangeClipboard();
    return true;
}

void TVLUndoRecorder::CopySelection() {
    if (model_.Selection().empty() || model_.Editing()) return;
    // A copy marks the clipboard as not cut, so pasting it takes the layer being edited.
    if (CopyToClipboard()) clipboardCut_ = false;
}

void TVLUndoRecorder::CutSelection() {
    if (model_.Selection().empty() || model_.Editing()) return;
    // What could not be copied is not deleted.
    if (CopyToClipboard()) {
        clipboardCut_ = true;
        model_.DeleteSelection();
    } else {
        model_.DoEditRefused(lastError_);
    }
}

void TVLUndoRecorder::PasteObjects(bool select) {
    if (model_.Editing() || clipboard_.IsEmpty()) return;
    // Cut objects go back into their own layers, as undoing the cut would put them; copies take the
    // layer being edited.
    const TStreamLoad load = clipboardCut_ ? LoadCutObjectsFromStream(model_, clipboard_, select)
                                           : LoadObjectsFromStream(model_, clipboard_, select);
    if (!load.Ok) {
        lastError_ = load.Error;
        return;
    }
    lastError_.clear();
    // The pasted objects become one added step, so a single undo removes them together.
    RecordLoadUndo(load.Objects);
    UpdateLabelThumbnail();
}

// Null when the model's recorder is some other TVLEditRecorder.
TVLUndoRecorder* UndoOf(DesignModel& model) {
    return dynamic_cast<TVLUndoRecorder*>(&model.Recorder());
}

TVLUndoRecorder* UndoOf(TVLDesigner& designer) {
    return UndoOf(designer.Model());
}

} // namespace designer
