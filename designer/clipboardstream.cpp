/*
 * Writes the selection or one layer of a design model as a session stream, in memory or to a file,
 * and reads streams back onto the model. Saving gathers the objects in the model's z-order and the
 * records of the groups whose objects are all written, then hands both to
 * files::TSessionStream::Of with the sheet's origin. Every read goes through ReadForSurface, which
 * sets the sheet origin, layer tags and AutoSize rule. The loaders then adopt the objects and
 * rebuild their groups with fresh ids, while RestoreObjectsFromStream adopts the objects alone.
 * The TVLDesigner overloads at the end pass straight to the model's.
 */
#include "designer/clipboardstream.h"

#include "designer/designer.h"
#include "designer/designmodel.h"
#include "files/devicerange.h"
#include "files/groupmap.h"
#include "platform/savefile.h"

#include <QFile>
#include <algorithm>
#include <unordered_set>

namespace {

// The sheet's left and top go in so that positions are written measured from the label;
// ReadForSurface sets the same two fields, so a stream read back lands where it was written.
files::TStreamWriteOptions WriteOptions(const designer::DesignModel& model) {
    files::TStreamWriteOptions options;
    options.SheetLeft = model.Sheet().Left();
    options.SheetTop = model.Sheet().Top();
    return options;
}

// A group's record: its nested groups, all levels, first, the group itself last. The group's own
// parent, if any, is not in the stream.
files::TGroupRecord GroupRecordOf(const TGroupInfo& group) {
    // Each nested group keeps its own ParentId, but the group itself is written with parent 0, so
    // a reader takes it as outermost even when it sits inside another group in the design.
    std::vector<TGroupInfo*> nested;
    group.GetSubGroups(nested);
    files::TGroupRecord record;
    record.reserve(nested.size() + 1);
    for (const TGroupInfo* g : nested) record.push_back({g->GroupId, g->ParentId});
    record.push_back({group.GroupId, 0});
    return record;
}

// The records of the group, when every object in it is written, else of the groups nested in it
// that are, outermost first; walked with a stack of its own, however deep the groups nest.
void CollectGroupRecords(const TGroupInfo& group, const std::unordered_set<const TVLGraphic*>& written,
                         std::vector<files::TGroupRecord>& records) {
    // Depth first with an explicit stack. Members are pushed in reverse so they pop in member
    // order, which keeps records outermost first. A group whose objects are all written is
    // recorded whole and its nested groups are not visited, since its record already carries them.
    // A group with no objects at all is never recorded itself. Example: if group A holds an object
    // that is not written and a nested group B whose objects all are, A is passed over and B's
    // record is added.
    std::vector<const TGroupInfo*> stack{&group};
    std::vector<TVLGraphic*> members;
    while (!stack.empty()) {
        const TGroupInfo* g = stack.back();
        stack.pop_back();
        members.clear();
        g->GetObjects(members);
        if (!members.empty() && std::all_of(members.begin(), members.end(),
                                            [&](const TVLGraphic* o) { return written.contains(o); })) {
            records.push_back(GroupRecordOf(*g));
            continue;
        }
        for (auto m = g->Members.rbegin(); m != g->Members.rend(); ++m)
            if (m->Group != nullptr) stack.push_back(m->Group);
    }
}

std::vector<const TVLGraphic*> AsConst(const std::vector<TVLGraphic*>& objects) {
    return {objects.begin(), objects.end()};
}

files::TSessionStream StreamOf(const designer::DesignModel& model, const files::TStreamContent& content,
                               QString* error) {
    // The message is copied out only when the stream is empty, so on success the caller's error
    // text is left untouched.
    QString message;
    files::TSessionStream stream = files::TSessionStream::Of(content, WriteOptions(model), &message);
    if (stream.IsEmpty() && error) *error = message;
    return stream;
}

bool WriteFile(const QString& fileName, const QByteArray& bytes, QString* error) {
    return platform::writeWholeFile(fileName, bytes, error);
}

} // namespace

std::vector<TVLGraphic*> SelectionStreamObjects(const designer::DesignModel& model) {
    // The set only decides membership; walking model.Objects() gives the model's z-order rather
    // than selection order, and an object listed twice in the selection is written once.
    std::unordered_set<const TVLGraphic*> chosen;
    for (const TVLGraphic* o : model.SelectedObjects()) chosen.insert(o);
    std::vector<TVLGraphic*> objects;
    objects.reserve(chosen.size());
    for (TVLGraphic* o : model.Objects())
        if (chosen.count(o) != 0) objects.push_back(o);
    return objects;
}

std::vector<files::TGroupRecord> GroupRecordsWithin(const std::vector<const TGroupInfo*>& groups,
                                                    const std::vector<const TVLGraphic*>& objects) {
    // A set for the all-written test that CollectGroupRecords makes on each group.
    const std::unordered_set<const TVLGraphic*> written(objects.begin(), objects.end());
    std::vector<files::TGroupRecord> records;
    for (const TGroupInfo* g : groups) CollectGroupRecords(*g, written, records);
    return records;
}

std::vector<files::TGroupRecord> LayerGroupRecords(const designer::DesignModel& model,
                                                   const std::vector<const TVLGraphic*>& objects) {
    // The outermost groups are those with ParentId 0, taken in the order of the group list.
    std::vector<const TGroupInfo*> outermost;
    const TGroups& groups = model.Groups();
    for (int i = 0; i < groups.Count(); ++i)
        if (groups.GetItem(i)->ParentId == 0) outermost.push_back(groups.GetItem(i));
    return GroupRecordsWithin(outermost, objects);
}

files::TSessionStream SaveSelectionToStream(const designer::DesignModel& model, QString* error) {
    files::TStreamContent content;
    content.Objects = AsConst(SelectionStreamObjects(model));
    std::vector<const TGroupInfo*> selected;
    // Plain objects in the selection have no Group; only selected groups are looked at for
    // records, and their objects are already in content.Objects.
    for (const TDesignItem& item : model.Selection())
        if (item.Group != nullptr) selected.push_back(item.Group);
    content.Groups = GroupRecordsWithin(selected, content.Objects);
    return StreamOf(model, content, error);
}

files::TSessionStream SaveLayerToStream(const designer::DesignModel& model, int layer, QString* error) {
    files::TStreamContent content;
    content.Objects = files::LayerObjects(AsConst(model.Objects()), layer);
    // Only layer 0, every object, carries group records; a single layer's stream is written
    // without groups.
    if (layer == 0) content.Groups = LayerGroupRecords(model, content.Objects);
    return StreamOf(model, content, error);
}

files::TObjectMaker StreamObjectMaker(designer::DesignModel& model) {
    // The model is captured by reference, so the maker must not be used after the model is gone.
    // NotLive is held only while each object is made.
    return [&model](TObjectType kind) {
        const designer::DesignModel::NotLive notLive(model);
        return model.CreateObject(kind);
    };
}

namespace {

// The stream's objects read for the surface, not yet on it. As saved: the layer tags and AutoSize
// they were written with, else the designer's LayerTagBase and the design files' AutoSize rule.
files::TStreamRead ReadForSurface(designer::DesignModel& model, const files::TSessionStream& stream,
                                  bool asSaved, bool keepLayers = false) {
    files::TStreamReadOptions options;
    options.SheetLeft = model.Sheet().Left();
    options.SheetTop = model.Sheet().Top();
    options.Live = true;
    // Base 0 when the tags must stay as written: for an undo restore (asSaved) and for a cut,
    // whose tags LoadCutObjectsFromStream sorts out after the read.
    options.LayerTagBase = asSaved || keepLayers ? 0 : model.LayerTagBase();
    options.KeepAutoSize = asSaved;
    options.Make = StreamObjectMaker(model);
    // The objects show as they are read; they repaint once, on the surface.
    const designer::DesignModel::MutedRepaint muted(model);
    return files::ReadSessionStream(stream, options);
}

} // namespace

TStreamLoad RestoreObjectsFromStream(designer::DesignModel& model, const files::TSessionStream& stream) {
    TStreamLoad result;
    // Read as saved: no new group ids, no selection change and no modified mark, unlike
    // AdoptStreamObjects.
    files::TStreamRead read = ReadForSurface(model, stream, true);
    if (!read.Ok) {
        result.Error = read.Error;
        return result;
    }
    result.Objects = model.AdoptObjects(std::move(read.Stream.Objects));
    result.Ok = true;
    return result;
}

namespace {

// Whether objects of this layer tag can lie on the surface now: the common layer (1 .. 10000) on the
// common layer's own page or under a label that shows it, a label's own layer on a label.
bool LayerOnSurface(const designer::DesignModel& model, int tag) {
    // Tags of 0 or below are neither common nor own. With no current label, only common tags fit.
    // Example: tag 10001 without a label is refused, and so is tag 5 under a label while the
    // common layer is not active.
    const bool common = tag >= 1 && tag <= 10000;
    const bool own = tag > 10000;
    if (model.CurrentLabel() == 0) return common;
    return own || (common && model.CommonLayerActive());
}

TStreamLoad AdoptStreamObjects(designer::DesignModel& model, files::TStreamRead& read, bool select) {
    TStreamLoad result;
    // lastId goes in as the current counter and comes back as the highest id MapStreamGroups gave
    // out; advancing the counter to it keeps later groups from reusing those ids.
    int lastId = model.GroupIdCounter();
    std::vector<files::TLoadedGroup> loaded = files::MapStreamGroups(read.Stream, lastId);
    model.TakeGroupIdsUpTo(lastId);
    result.Objects = model.AdoptObjects(std::move(read.Stream.Objects));
    std::vector<TGroupInfo*> made;
    made.reserve(loaded.size());
    // l.Groups indexes earlier entries of made, so every nested group must come before the group
    // holding it; GroupRecordOf writes nested groups first for this reason.
    for (const files::TLoadedGroup& l : loaded) {
        auto group = std::make_unique<TGroupInfo>();
        group->GroupId = l.GroupId;
        group->ParentId = l.ParentId;
        group->Members.reserve(l.Objects.size() + l.Groups.size());
        for (TVLGraphic* o : l.Objects) group->AddMember(TDesignItem::Of(o));
        for (std::size_t i : l.Groups) group->AddMember(TDesignItem::Of(made[i]));
        // The group list takes ownership; the pointer it returns is what later entries refer to by
        // index.
        made.push_back(model.Groups().Add(std::move(group)));
    }
    if (select) model.SelectObjects(result.Objects);
    model.SetModified(true);
    result.Ok = true;
    return result;
}

} // namespace

TStreamLoad LoadObjectsFromStream(designer::DesignModel& model, const files::TSessionStream& stream,
                                  bool select) {
    files::TStreamRead read = ReadForSurface(model, stream, false);
    if (!read.Ok) {
        TStreamLoad result;
        result.Error = read.Error;
        // TooDeep is passed on so the caller can tell groups nested too deep from a damaged
        // stream.
        result.TooDeep = read.TooDeep;
        return result;
    }
    return AdoptStreamObjects(model, read, select);
}

TStreamLoad LoadCutObjectsFromStream(designer::DesignModel& model, const files::TSessionStream& stream,
                                     bool select) {
    // Tags are read as written (keepLayers); the loop below puts a cut object back in its layer
    // only where that layer can lie on the surface now.
    files::TStreamRead read = ReadForSurface(model, stream, false, true);
    if (!read.Ok) {
        TStreamLoad result;
        result.Error = read.Error;
        result.TooDeep = read.TooDeep;
        return result;
    }
    // Example: an object cut from the common layer with tag 5, pasted while a label shows without
    // the common layer, takes LayerTagBase instead.
    for (const std::unique_ptr<TVLGraphic>& object : read.Stream.Objects)
        if (!LayerOnSurface(model, object->LayerTag)) object->LayerTag = model.LayerTagBase();
    TStreamLoad result = AdoptStreamObjects(model, read, select);
    // The common layer's file is read onto the surface before the label's own, so a common object
    // that comes back lies below the label's objects, as the saved design shows it.
    std::vector<TVLGraphic*> order = model.Objects();
    // stable_partition keeps the relative order inside each side. It reorders the whole design,
    // not only the pasted objects, and tags of 0 or below count with the common side. The order is
    // set only when it actually changed.
    std::stable_partition(order.begin(), order.end(),
                          [](const TVLGraphic* o) { return o->LayerTag <= 10000; });
    if (order != model.Objects()) model.SetObjectOrder(order);
    return result;
}

bool SaveSelectionToFile(const designer::DesignModel& model, const QString& fileName, QString* error) {
    // A clip file holds the bytes alone: calendar clip art in it opens as a plain picture.
    const files::TSessionStream stream = SaveSelectionToStream(model, error);
    // The && stops at an empty stream, whose message StreamOf has already put in error.
    return !stream.IsEmpty() && WriteFile(fileName, stream.Bytes(), error);
}

bool SaveLayerToFile(const designer::DesignModel& model, const QString& fileName, int layer, QString* error) {
    const files::TSessionStream stream = SaveLayerToStream(model, layer, error);
    return !stream.IsEmpty() && WriteFile(fileName, stream.Bytes(), error);
}

TStreamLoad LoadObjectsFromFile(designer::DesignModel& model, const QString& fileName, bool select) {
    QString error;
    // FileUnread marks a file that could not be read, as opposed to one whose content did not read
    // as a stream.
    const std::optional<QByteArray> bytes = files::ReadDesignBytes(fileName, error);
    if (!bytes) {
        TStreamLoad result;
        result.Error = error;
        result.FileUnread = true;
        return result;
    }
    TStreamLoad result = LoadObjectsFromStream(model, files::TSessionStream::FromStored(*bytes), select);
    // The undo step is recorded only after a successful load; LoadObjectsFromStream records none
    // itself.
    if (result.Ok) model.Recorder().RecordLoadUndo(result.Objects);
    return result;
}

// These overloads and those below only pass the designer's model to the functions above.
std::vector<TVLGraphic*> SelectionStreamObjects(const TVLDesigner& designer) {
    return SelectionStreamObjects(designer.Model());
}

std::vector<files::TGroupRecord> LayerGroupRecords(const TVLDesigner& designer,
                                                   const std::vector<const TVLGraphic*>& objects) {
    return LayerGroupRecords(designer.Model(), objects);
}

files::TSessionStream SaveSelectionToStream(const TVLDesigner& designer, QString* error) {
    return SaveSelectionToStream(designer.Model(), error);
}

files::TSessionStream SaveLayerToStream(const TVLDesigner& designer, int layer, QString* error) {
    return SaveLayerToStream(designer.Model(), layer, error);
}

TStreamLoad LoadObjectsFromStream(TVLDesigner& designer, const files::TSessionStream& stream, bool select) {
    return LoadObjectsFromStream(designer.Model(), stream, select);
}

bool SaveSelectionToFile(const TVLDesigner& designer, const QString& fileName, QString* error) {
    return SaveSelectionToFile(designer.Model(), fileName, error);
}

bool SaveLayerToFile(const TVLDesigner& designer, const QString& fileName, int layer, QString* error) {
    return SaveLayerToFile(designer.Model(), fileName, layer, error);
}

TStreamLoad LoadObjectsFromFile(TVLDesigner& designer, const QString& fileName, bool select) {
    return LoadObjectsFromFile(designer.Model(), fileName, select);
}
