#pragma once
// The undo steps of the designer. A step refers to objects by an id that the step list hands out
// and never reuses, not by address: an object made after a deletion can never pass for a deleted
// one, and objects brought back by undoing the deletion take the ids the older steps hold.
#include "files/sessionstream.h"
#include "platform/gdicolor.h"
#include "platform/gdiobjects.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

class TVLGraphic;

enum TUndoKind : std::uint8_t {
    kUndoAdded,
    kUndoDeleted,
    kUndoGeometry,
    kUndoProperty,
    // The objects' whole records (and pictures): what a property dialog, a picture command, auto
    // size or line spacing changed comes back as it was.
    kUndoRecords,
    // The z-order of every object (to the front, to the back).
    kUndoOrder,
    // Every group of the design and the selection (grouping, ungrouping).
    kUndoGroups,
};

// What a property step saves.
enum TUndoPropertyKind : int {
    kUndoFont = 10,      // text objects: a copy of the font
    kUndoAlignment = 20, // text objects: the alignment
    kUndoLayout = 30,    // text objects: the vertical layout
    kUndoFontColor = 40, // text objects: the font colour
    kUndoColor = 50,     // text objects: Transparent and the colour; others: brush and pen colours
    kUndoBrushPen = 60,  // every object: brush and pen colours
    kUndoLocked = 70,    // every object: the lock flag
};

using TUndoObjectId = std::uint64_t;

// One saved object state.
struct TUndoInfo {
    TUndoObjectId Object = 0; // added, geometry and property steps
    // Deleted: the object stream of the selection (each record with its layer tag and group id)
    // and the ids of its objects, in stream order, with the z-positions they had.
    files::TSessionStream Stream;
    std::vector<TUndoObjectId> Objects;
    std::vector<int> Positions;
    // Geometry, in mm.
    long double Left = 0;
    long double Top = 0;
    long double Width = 0;
    long double Height = 0;
    // Property.
    int SubKind = 0;
    std::optional<platform::GdiFont> Font;
    platform::TColor FontColor = 0;
    bool Transparent = false;
    platform::TColor Color = 0;    // a text object's colour, else the brush colour
    platform::TColor PenColor = 0; // non-text objects
    // Non-text objects: the fill makes the brush solid, so undoing it brings back a clear one too.
    std::uint8_t BrushStyle = 0;
    std::uint8_t Layout = 0;
    std::uint8_t Alignment = 0;
    bool Locked = false;
    // Records: the object's record with its picture, positions measured from the surface's origin.
    files::TSessionStream Record;
};

// A member of a group or an entry of the selection in a groups step: an object by its id, or a
// group by its index into the step's groups.
struct TUndoMember {
    TUndoObjectId Object = 0;
    int Group = -1;
};

// A group as a step saved it, with its place in the design's list of groups.
struct TUndoGroup {
    int GroupId = 0;
    int ParentId = 0;
    int Position = 0;
    std::vector<TUndoMember> Members;
};

// One undo step.
struct TUndoList {
    TUndoKind Kind = kUndoAdded;
    // Records: one per object; order: every object, lowest first.
    std::vector<TUndoInfo> Entries;
    // Groups: the groups of the design in their list order, and the selection. Deleted: the groups
    // deleted with the objects, in their list order.
    std::vector<TUndoGroup> Groups;
    std::vector<TUndoMember> Selection;
};

// The ids of the objects the steps refer to. An id is bound to an object only while the object is
// on the surface; it is unbound when the object leaves, and bound again to the object that takes
// its place when a deletion is undone.
class TUndoObjectIds {
public:
    // The object's id, a new one when it has none.
    TUndoObjectId IdOf(TVLGraphic& object);
    // The object bound to the id, or null once it left the surface.
    TVLGraphic* Find(TUndoObjectId id) const;
    void Bind(TUndoObjectId id, TVLGraphic& object);
    void Forget(const TVLGraphic& object);
    // Unbinds every object; ids handed out are still never handed out again.
    void Clear();

private:
    TUndoObjectId next_ = 1;
    std::unordered_map<const TVLGraphic*, TUndoObjectId> ids_;
    std::unordered_map<TUndoObjectId, TVLGraphic*> objects_;
};

// The bounded list of steps, oldest first.
class TUndoSteps {
public:
    int Count() const { return static_cast<int>(steps_.size()); }
    bool Empty() const { return steps_.empty(); }
    const std::deque<TUndoList>& Steps() const { return steps_; }
    // Appends the step and drops the oldest ones beyond the limit (a limit below 1 counts as 1).
    void Push(TUndoList step, int limit);
    // Drops the oldest steps beyond the limit; true when any went.
    bool Trim(int limit);
    // Takes the newest step off the list.
    std::optional<TUndoList> PopNewest();
    void Clear() { steps_.clear(); }

private:
    std::deque<TUndoList> steps_;
};

// The limit the list keeps to: at least one step.
int EffectiveUndoLimit(int limit);
