#pragma once
// The designer's side of the object stream: the selection or one layer of the surface written as
// a stream (the clipboard, undo steps, clip files and label files hold it), and a stream read onto
// the model with its groups. Positions are measured from the label on the surface. Streams kept in
// the session carry their calendar marks; files hold the bytes alone.
#include "files/objectstream.h"
#include "files/sessionstream.h"

#include <QByteArray>
#include <QString>
#include <vector>

class TGroupInfo;
class TVLDesigner;
class TVLGraphic;

namespace designer {
class DesignModel;
}

// The objects of the selection (groups expanded) in z-order, what a selection stream holds.
std::vector<TVLGraphic*> SelectionStreamObjects(const designer::DesignModel& model);

// The group records a stream of these objects carries: the record of each of the groups, in the
// order given, whose objects are all among them; for a group that is not, the same for the groups
// nested in it. A record's outermost group is written as holding no parent.
std::vector<files::TGroupRecord> GroupRecordsWithin(const std::vector<const TGroupInfo*>& groups,
                                                    const std::vector<const TVLGraphic*>& objects);
// The same from the outermost groups of the design: what a layer's objects take with them.
std::vector<files::TGroupRecord> LayerGroupRecords(const designer::DesignModel& model,
                                                   const std::vector<const TVLGraphic*>& objects);

// The selection: its objects in z-order, then one group record for each selected group, in
// selection order. Empty, with a message, when an object cannot be written.
files::TSessionStream SaveSelectionToStream(const designer::DesignModel& model, QString* error = nullptr);
// One layer: -2 the label's own layer, -1 the common layer, any other tag but 0 the objects with
// that tag, all without groups; 0 every object with the records of the outermost groups.
files::TSessionStream SaveLayerToStream(const designer::DesignModel& model, int layer,
                                        QString* error = nullptr);

// Makes the objects a stream read for the model describes; they show their own picture, never the
// one last supplied.
files::TObjectMaker StreamObjectMaker(designer::DesignModel& model);

struct TStreamLoad {
    bool Ok = false;
    QString Error;
    bool FileUnread = false;          // from a file that could not be read: Error names it and the cause
    bool TooDeep = false;             // groups nested deeper than files::kMaxGroupNesting, not damage
    std::vector<TVLGraphic*> Objects; // the objects put on the surface, in stream order
};

// Reads a stream onto the surface: the objects go on top at their stored positions and take the
// designer's LayerTagBase, their groups become new groups with new ids, and, with select, the
// loaded objects become the selection. The design is marked modified. A stream that does not read
// changes nothing.
TStreamLoad LoadObjectsFromStream(designer::DesignModel& model, const files::TSessionStream& stream,
                                  bool select);

// As LoadObjectsFromStream, for objects cut from this design: each object goes back into the layer
// it was cut from while that layer is on the surface (the common layer under a label, or the
// label's own layer), else it takes the designer's LayerTagBase.
TStreamLoad LoadCutObjectsFromStream(designer::DesignModel& model, const files::TSessionStream& stream,
                                     bool select);

// An undo step's stream put back on the surface, on top, as it was written: each object keeps its
// layer tag, its group id and its AutoSize; no groups are made and the selection stays. A stream
// that does not read changes nothing.
TStreamLoad RestoreObjectsFromStream(designer::DesignModel& model, const files::TSessionStream& stream);

// A clip file of the selection, and a layer's label file. False, with a message, when the stream
// cannot be made or the file cannot be written; a file that was there stays as it was then.
bool SaveSelectionToFile(const designer::DesignModel& model, const QString& fileName,
                         QString* error = nullptr);
bool SaveLayerToFile(const designer::DesignModel& model, const QString& fileName, int layer,
                     QString* error = nullptr);
// A clip file read onto the surface, as LoadObjectsFromStream, as one undo step of its own.
TStreamLoad LoadObjectsFromFile(designer::DesignModel& model, const QString& fileName, bool select);

// The same on the model a design surface shows.
std::vector<TVLGraphic*> SelectionStreamObjects(const TVLDesigner& designer);
std::vector<files::TGroupRecord> LayerGroupRecords(const TVLDesigner& designer,
                                                   const std::vector<const TVLGraphic*>& objects);
files::TSessionStream SaveSelectionToStream(const TVLDesigner& designer, QString* error = nullptr);
files::TSessionStream SaveLayerToStream(const TVLDesigner& designer, int layer, QString* error = nullptr);
TStreamLoad LoadObjectsFromStream(TVLDesigner& designer, const files::TSessionStream& stream, bool select);
bool SaveSelectionToFile(const TVLDesigner& designer, const QString& fileName, QString* error = nullptr);
bool SaveLayerToFile(const TVLDesigner& designer, const QString& fileName, int layer,
                     QString* error = nullptr);
TStreamLoad LoadObjectsFromFile(TVLDesigner& designer, const QString& fileName, bool select);
