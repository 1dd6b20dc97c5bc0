#pragma once
// What the designer's editing asks of the undo list, the internal clipboard, the label
// thumbnails and the design-file reader. Every member does nothing here; the undo and clipboard
// code, the thumbnails and the file reader fill them in, so the editing calls them from the start.
#include <QString>
#include <vector>

class TVLGraphic;

namespace designer {

class TVLEditRecorder {
public:
    virtual ~TVLEditRecorder() = default;

    // Undo steps, recorded before the change they undo.
    virtual void RecordAddUndo(TVLGraphic& object) { (void)object; }
    // Objects read onto the surface (pasted, or a clip file loaded), after they arrived: one step.
    virtual void RecordLoadUndo(const std::vector<TVLGraphic*>& objects) { (void)objects; }
    // The selection is about to be deleted; objects are GetSelectedObjects. False when the deleted
    // objects cannot be saved for undo: the deletion is then not made.
    virtual bool RecordDeleteUndo(const std::vector<TVLGraphic*>& objects) {
        (void)objects;
        return true;
    }
    virtual void RecordGeometryUndo(const std::vector<TVLGraphic*>& objects) { (void)objects; }
    // A property sub-kind (fonts, colours, the lock flag) of the objects, the selected ones when
    // null.
    virtual void RecordPropertyUndo(int subKind, const std::vector<TVLGraphic*>* objects = nullptr) {
        (void)subKind;
        (void)objects;
    }
    // The z-order of every object.
    virtual void RecordOrderUndo() {}
    // Every group of the design and the selection.
    virtual void RecordGroupsUndo() {}
    // The objects' whole records, saved before a change whose reach shows only afterwards (a
    // dialog, a picture command); EndRecordsUndo makes them one step when any of them changed, and
    // says whether any did. A pair begun inside another is part of the outer one's step.
    virtual void BeginRecordsUndo(const std::vector<TVLGraphic*>& objects) { (void)objects; }
    virtual bool EndRecordsUndo() { return false; }
    // One command: the geometry or property step it records in between is kept only when undoing
    // it would change something. EndCommandUndo says whether the command changed anything; a
    // recorder that keeps no steps cannot tell, so for it every command changed something.
    virtual void BeginCommandUndo() {}
    virtual bool EndCommandUndo() { return true; }
    // Objects were freed other than by deleting them (clearing or loading a design, switching
    // labels): no step may keep referring to them.
    virtual void ClearUndo() {}
    virtual void Undo() {}
    // Steps kept for Undo.
    virtual int StepCount() const { return 0; }
    // An object left the surface (freed, or taken off by ReleaseObject): nothing may refer to it.
    virtual void ObjectReleased(const TVLGraphic& object) { (void)object; }

    // The internal clipboard.
    virtual void CopySelection() {}
    // Copies, then deletes through the designer; does nothing until copying works.
    virtual void CutSelection() {}
    virtual void PasteObjects(bool select) { (void)select; }

    // The current label's thumbnail, after every editing step.
    virtual void UpdateLabelThumbnail() {}

    // A design file dropped on the surface with no OnDropFiles handler; false when it was not read.
    virtual bool LoadDesignFile(const QString& fileName) {
        (void)fileName;
        return false;
    }
};

// Saves the objects' records while it lives and records them as one step, when any changed, as
// it goes.
class [[nodiscard]] TRecordsUndoScope {
public:
    TRecordsUndoScope(TVLEditRecorder& recorder, const std::vector<TVLGraphic*>& objects)
        : recorder_(recorder) {
        recorder_.BeginRecordsUndo(objects);
    }
    ~TRecordsUndoScope() { recorder_.EndRecordsUndo(); }
    TRecordsUndoScope(const TRecordsUndoScope&) = delete;
    TRecordsUndoScope& operator=(const TRecordsUndoScope&) = delete;

private:
    TVLEditRecorder& recorder_;
};

// One command for the life of the scope, or until End. The command records its step as it always
// does; a step whose undoing would change nothing goes.
class [[nodiscard]] TCommandUndoScope {
public:
    explicit TCommandUndoScope(TVLEditRecorder& recorder) : recorder_(recorder) {
        recorder_.BeginCommandUndo();
    }
    ~TCommandUndoScope() { End(); }
    TCommandUndoScope(const TCommandUndoScope&) = delete;
    TCommandUndoScope& operator=(const TCommandUndoScope&) = delete;
    // Whether the command changed anything; the same answer when asked again.
    bool End() {
        if (!ended_) {
            changed_ = recorder_.EndCommandUndo();
            ended_ = true;
        }
        return changed_;
    }

private:
    TVLEditRecorder& recorder_;
    bool ended_ = false;
    bool changed_ = false;
};

} // namespace designer
