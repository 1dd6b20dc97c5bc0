#include "designer/clipboardstream.h"

#include "designer/designer.h"
#include "files/groupmap.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <unordered_set>

namespace {

files::TStreamWriteOptions WriteOptions(const TVLDesigner& designer) {
    files::TStreamWriteOptions options;
    options.SheetLeft = designer.Sheet().Left();
    options.SheetTop = designer.Sheet().Top();
    return options;
}

// A group's record: its nested groups, all levels, first, the group itself last. The group's own
// parent, if any, is not in the stream.
files::TGroupRecord GroupRecordOf(const TGroupInfo& group) {
    std::vector<TGroupInfo*> nested;
    group.GetSubGroups(nested);
    files::TGroupRecord record;
    record.reserve(nested.size() + 1);
    for (const TGroupInfo* g : nested) record.push_back({g->GroupId, g->ParentId});
    record.push_back({group.GroupId, 0});
    return record;
}

void CollectGroupRecords(const TGroupInfo& group, const std::unordered_set<const TVLGraphic*>& written,
                         std::vector<files::TGroupRecord>& records) {
    std::vector<TVLGraphic*> members;
    group.GetObjects(members);
    if (!members.empty() && std::all_of(members.begin(), members.end(),
                                        [&](const TVLGraphic* o) { return written.contains(o); })) {
        records.push_back(GroupRecordOf(group));
        return;
    }
    for (const TDesignItem& m : group.Members)
        if (m.Group != nullptr) CollectGroupRecords(*m.Group, written, records);
}

std::vector<const TVLGraphic*> AsConst(const std::vector<TVLGraphic*>& objects) {
    return {objects.begin(), objects.end()};
}

QByteArray StreamBytes(const TVLDesigner& designer, const files::TStreamContent& content, QString* error) {
    QString message;
    QByteArray bytes = files::ObjectStreamBytes(content, WriteOptions(designer), &message);
    if (bytes.isEmpty() && error) *error = message;
    return bytes;
}

bool WriteFile(const QString& fileName, const QByteArray& bytes, QString* error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = QStringLiteral("%1 could not be written: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

} // namespace

std::vector<TVLGraphic*> SelectionStreamObjects(const TVLDesigner& designer) {
    std::unordered_set<const TVLGraphic*> chosen;
    for (const TVLGraphic* o : designer.SelectedObjects()) chosen.insert(o);
    std::vector<TVLGraphic*> objects;
    objects.reserve(chosen.size());
    for (TVLGraphic* o : designer.Objects())
        if (chosen.count(o) != 0) objects.push_back(o);
    return objects;
}

std::vector<files::TGroupRecord> GroupRecordsWithin(const std::vector<const TGroupInfo*>& groups,
                                                    const std::vector<const TVLGraphic*>& objects) {
    const std::unordered_set<const TVLGraphic*> written(objects.begin(), objects.end());
    std::vector<files::TGroupRecord> records;
    for (const TGroupInfo* g : groups) CollectGroupRecords(*g, written, records);
    return records;
}

std::vector<files::TGroupRecord> LayerGroupRecords(const TVLDesigner& designer,
                                                   const std::vector<const TVLGraphic*>& objects) {
    std::vector<const TGroupInfo*> outermost;
    const TGroups& groups = designer.Groups();
    for (int i = 0; i < groups.Count(); ++i)
        if (groups.GetItem(i)->ParentId == 0) outermost.push_back(groups.GetItem(i));
    return GroupRecordsWithin(outermost, objects);
}

QByteArray SaveSelectionToStream(const TVLDesigner& designer, QString* error) {
    files::TStreamContent content;
    content.Objects = AsConst(SelectionStreamObjects(designer));
    std::vector<const TGroupInfo*> selected;
    for (const TDesignItem& item : designer.Selection())
        if (item.Group != nullptr) selected.push_back(item.Group);
    content.Groups = GroupRecordsWithin(selected, content.Objects);
    return StreamBytes(designer, content, error);
}

QByteArray SaveLayerToStream(const TVLDesigner& designer, int layer, QString* error) {
    files::TStreamContent content;
    content.Objects = files::LayerObjects(AsConst(designer.Objects()), layer);
    if (layer == 0) content.Groups = LayerGroupRecords(designer, content.Objects);
    return StreamBytes(designer, content, error);
}

TStreamLoad LoadObjectsFromStream(TVLDesigner& designer, const QByteArray& stream, bool select) {
    TStreamLoad result;
    files::TStreamReadOptions options;
    options.SheetLeft = designer.Sheet().Left();
    options.SheetTop = designer.Sheet().Top();
    options.Live = true;
    options.LayerTagBase = designer.LayerTagBase();
    // Objects read from a stream show their own picture, never the one last supplied.
    options.Make = [&designer](TObjectType kind) {
        const bool live = designer.Live;
        designer.Live = false;
        std::unique_ptr<TVLGraphic> object = designer.CreateObject(kind);
        designer.Live = live;
        return object;
    };
    files::TStreamRead read = files::ReadObjectStream(stream, options);
    if (!read.Ok) {
        result.Error = read.Error;
        return result;
    }
    std::vector<files::TLoadedGroup> loaded = files::MapStreamGroups(read.Stream, designer.GroupIdCounter);
    for (std::unique_ptr<TVLGraphic>& object : read.Stream.Objects)
        result.Objects.push_back(designer.AdoptObject(std::move(object)));
    std::vector<TGroupInfo*> made;
    made.reserve(loaded.size());
    for (const files::TLoadedGroup& l : loaded) {
        auto group = std::make_unique<TGroupInfo>();
        group->GroupId = l.GroupId;
        group->ParentId = l.ParentId;
        for (TVLGraphic* o : l.Objects) group->AddMember(TDesignItem::Of(o));
        for (std::size_t i : l.Groups) group->AddMember(TDesignItem::Of(made[i]));
        made.push_back(designer.Groups().Add(std::move(group)));
    }
    if (select) {
        const bool events = designer.EventsEnabled;
        designer.EventsEnabled = false;
        designer.ClearSelection();
        for (TVLGraphic* o : result.Objects) designer.AddToSelection(o);
        designer.EventsEnabled = events;
        designer.DoSelectedChange();
    }
    designer.SetModified(true);
    result.Ok = true;
    return result;
}

bool SaveSelectionToFile(const TVLDesigner& designer, const QString& fileName, QString* error) {
    const QByteArray bytes = SaveSelectionToStream(designer, error);
    return !bytes.isEmpty() && WriteFile(fileName, bytes, error);
}

bool SaveLayerToFile(const TVLDesigner& designer, const QString& fileName, int layer, QString* error) {
    const QByteArray bytes = SaveLayerToStream(designer, layer, error);
    return !bytes.isEmpty() && WriteFile(fileName, bytes, error);
}

TStreamLoad LoadObjectsFromFile(TVLDesigner& designer, const QString& fileName, bool select) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        TStreamLoad result;
        result.Error = QStringLiteral("%1 could not be read: %2").arg(fileName, file.errorString());
        return result;
    }
    return LoadObjectsFromStream(designer, file.readAll(), select);
}
