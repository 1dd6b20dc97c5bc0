#pragma once
// The designer's undo list and internal clipboard, filled into the editing hooks of
// TVLEditRecorder. Every design model starts with one; UndoOf finds it. What is not about undo and
// the clipboard (label thumbnails, reading a dropped design file) goes on to the next recorder,
// which SetNext installs.
//
// The clipboard is an object stream in memory with its calendar marks; the system clipboard is not
// used for objects.
#include "designer/designeritem.h"
#include "designer/designerrecorder.h"
#include "designer/undolist.h"
#include "files/sessionstream.h"

#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TGroupInfo;
class TVLDesigner;

namespace designer {

class DesignModel;

class TVLUndoRecorder : public TVLEditRecorder {
public:
    explicit TVLUndoRecorder(designer::DesignModel& model, std::unique_ptr<TVLEditRecorder> next = nullptr);
    explicit TVLUndoRecorder(TVLDesigner& designer, std::unique_ptr<TVLEditRecorder> next = nullptr);

    // The recorder that gets the thumbnails and design files; null restores the empty one.
    void SetNext(std::unique_ptr<TVLEditRecorder> next);
    TVLEditRecorder& Next() { return *next_; }

    // ===== Undo steps. Each is trimmed to the limit and reported with AfterUndoInfoChange.
    void RecordAddUndo(TVLGraphic& object) override;
    void RecordLoadUndo(const std::vector<TVLGraphic*>& objects) override;
    // False, with the reason in LastError and told to the view, when the selection cannot be
    // written into the step.
    bool RecordDeleteUndo(const std::vector<TVLGraphic*>& objects) override;
    void RecordGeometryUndo(const std::vector<TVLGraphic*>& objects) override;
    // One entry per object the sub-kind applies to (kUndoFont ... kUndoBrushPen); the selected objects
    // when objects is null.
    void RecordPropertyUndo(int subKind, const std::vector<TVLGraphic*>* objects = nullptr) override;
    void RecordOrderUndo() override;
    void RecordGroupsUndo() override;
    // Begin and End pair up; a pair inside another adds what its objects were to the outer one,
    // which records the one step. Geometry and property steps recorded inside a pair do the same.
    void BeginRecordsUndo(const std::vector<TVLGraphic*>& objects) override;
    bool EndRecordsUndo() override;
    void BeginCommandUndo() override;
    bool EndCommandUndo() override;
    // Undoes the newest step; nothing while in-place editing runs or without a step.
    void Undo() override;
    void ClearUndo() override;
    // Stores the limit (the designer's UndoLimit; at or below 0 taken as 1) and trims at once.
    void SetUndoLimit(int limit);
    int StepCount() const override { return steps_.Count(); }
    const std::deque<TUndoList>& Steps() const { return steps_.Steps(); }
    // The object an entry refers to, or null once it left the surface.
    TVLGraphic* ObjectOf(TUndoObjectId id) const { return ids_.Find(id); }

    // ===== The internal clipboard. Copy and cut do nothing for an empty selection or while
    // in-place editing runs, paste nothing while editing or without content. Cut deletes only what
    // was copied, and tells the view when it could copy nothing. Pasting is one undo step and
    // leaves the clipboard as it was. Copies take the layer being edited; what was cut goes back
    // into the layer it was cut from where that layer is on the surface.
    void CopySelection() override;
    void CutSelection() override;
    void PasteObjects(bool select) override;
    bool HasClipboard() const { return !clipboard_.IsEmpty(); }
    const files::TSessionStream& Clipboard() const { return clipboard_; }
    // Why the last copy, paste or undo of a deletion failed; empty after a success.
    const QString& LastError() const { return lastError_; }

    // ===== Hooks for the next recorder, and the objects leaving the surface.
    void UpdateLabelThumbnail() override { next_->UpdateLabelThumbnail(); }
    bool LoadDesignFile(const QString& fileName) override { return next_->LoadDesignFile(fileName); }
    void ObjectReleased(const TVLGraphic& object) override { ids_.Forget(object); }

private:
    // A records pair or a command not yet ended.
    struct TPendingUndo {
        bool Records = false;
        // Records: the objects' records; a command: the step it recorded, when Held.
        TUndoList Step;
        bool Held = false;
        // An outer records pair took what this one saved.
        bool Folded = false;
        // A command: a records pair inside it changed something.
        bool Changed = false;
    };

    void Push(TUndoList step);
    // The outermost records pair not yet ended, or null.
    TPendingUndo* OuterRecords();
    // Adds the records of the objects that the step has none of yet.
    void AddRecords(TUndoList& step, const std::vector<TVLGraphic*>& objects);
    std::vector<TVLGraphic*> ObjectsOf(const TUndoList& step) const;
    // Whether undoing the geometry or property step would change any object.
    bool StepChangesSomething(const TUndoList& step);
    bool CopyToClipboard();
    void Finish();
    void UndoDeleted(const TUndoList& step);
    void UndoProperty(const TUndoInfo& entry, TVLGraphic& object) const;
    void UndoRecords(const TUndoList& step);
    void UndoGroups(const TUndoList& step);
    // The groups as a step keeps them: each group's members by object id or by index among groups.
    std::vector<TUndoGroup> SavedGroups(const std::vector<const TGroupInfo*>& groups);
    // groups: each saved group and its index among them.
    TUndoMember MemberOf(const TDesignItem& item, const std::unordered_map<const TGroupInfo*, int>& groups);
    // Makes saved groups again, each at its place in the design's list, with their old ids; the
    // groups made, in the order saved.
    std::vector<TGroupInfo*> RestoreGroups(const std::vector<TUndoGroup>& saved);
    TDesignItem ItemOf(const TUndoMember& member, const std::vector<TGroupInfo*>& groups) const;
    // Groups left with one member or none (their other members undone) give way to their members.
    void DissolveSmallGroups();
    TUndoInfo PropertyEntry(int subKind, TVLGraphic& object);

    designer::DesignModel& model_;
    std::unique_ptr<TVLEditRecorder> next_;
    TUndoSteps steps_;
    TUndoObjectIds ids_;
    files::TSessionStream clipboard_;
    // The clipboard holds objects cut from the design, not copied.
    bool clipboardCut_ = false;
    // Records pairs and commands begun and not yet ended, the innermost last.
    std::vector<TPendingUndo> pending_;
    QString lastError_;
};

// The model's undo list and clipboard, or null when its recorder was replaced by another kind.
TVLUndoRecorder* UndoOf(designer::DesignModel& model);
TVLUndoRecorder* UndoOf(TVLDesigner& designer);

} // namespace designer
