#pragma once
// TVLDesigner: the design surface, the view of a design model (designer::DesignModel). A scroll
// area whose one canvas widget paints one label of the chosen sheet (TVLSheet), the model's objects
// in z-order, the drag outlines, the rubber band or the shape being drawn, and the grab handles of
// the selection; it turns the mouse and the keys into model operations and reports what happens
// through its events. The model's operations are offered here as well, passed on to the model.
//
// Pixel values are client pixels of the canvas at the current zoom; an object's pixel bounds are
// its millimetres through MmToPx less the scroll positions.
#include "designer/designerrulerlink.h"
#include "designer/designmodel.h"
#include "designer/labeldesignfiles.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QMenu>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class TFileLock;
}

class QPainter;
class QTemporaryDir;
class TVLDesignerCanvas;

namespace designer {
// Mouse modes of a drag.
enum TDesignMouseMode : std::uint8_t { kMouseLeftDown, kMouseRightDown, kMouseIdle };
} // namespace designer

class TVLDesigner : public QAbstractScrollArea,
                    private designer::DesignModelView,
                    private designer::TLabelDesignHost {
    Q_OBJECT

    designer::DesignModel model_;

public:
    explicit TVLDesigner(QWidget* parent = nullptr);
    ~TVLDesigner() override;

    // The model this surface shows.
    designer::DesignModel& Model() { return model_; }
    const designer::DesignModel& Model() const { return model_; }

    // ===== What objects ask of their designer (the model answers).
    const TVLScreen& Screen() const { return model_.Screen(); }
    int HorzScrollPos() const override;
    int VertScrollPos() const override;
    TRulerUnit RulerUnit() const { return model_.RulerUnit(); }
    int LayerTagBase() const { return model_.LayerTagBase(); }
    int DesignKind() const { return model_.DesignKind(); }
    TVLLabelGeometry Label() const { return model_.Label(); }
    const TVLSheetInfo& SheetInfo() const { return model_.SheetInfo(); }
    std::optional<sheet::MixedLabel> PrintingMixedLabel() const { return model_.PrintingMixedLabel(); }
    void InvalidateRect(const platform::GdiRect& area) { model_.InvalidateRect(area); }
    void UpdateHandlesOf(TVLGraphic& object) { model_.UpdateHandlesOf(object); }
    TVLTextFrameOptions TextFrameOptions() const { return model_.TextFrameOptions(); }
    void SetEditing(bool editing) { model_.SetEditing(editing); }
    // Refreshes the current label's thumbnail (through the recorder).
    void UpdateLabelThumbnail() { model_.UpdateLabelThumbnail(); }

    // The resolution and Shift state (tests fix them); null goes back to the system screen.
    void SetScreen(const TVLScreen* screen) { model_.SetScreen(screen); }
    // The canvas: the widget that paints the surface and hosts in-place editors.
    QWidget* Canvas() const;

    // ===== Millimetres and pixels.
    // The one rule for objects and the sheet: Round(mm x PixelsPerInch / 25.4 x Zoom / 100).
    int MmToPx(long double mm) const { return model_.MmToPx(mm); }
    long double PxToMm(long double px) const { return model_.PxToMm(px); }
    // A value in the ruler unit (inches while it is ruInch) to pixels and back; 0 for a value or
    // pixel count at or below 0.
    int RulerUnitsToPixels(long double value) const { return model_.RulerUnitsToPixels(value); }
    long double PixelsToRulerUnits(long double pixels) const { return model_.PixelsToRulerUnits(pixels); }

    // ===== Properties.
    int Zoom() const { return model_.Zoom(); }
    // A zoom at or below 0 is refused (false); the current value changes nothing.
    bool SetZoom(int zoom);
    void SetRulerUnit(TRulerUnit unit);
    bool ShowRuler() const { return showRuler_; }
    void SetShowRuler(bool show);
    // Stored only: no grid is drawn and nothing snaps.
    int GridStepX = 2;
    int GridStepY = 2;
    bool ShowGrid = true;
    bool SnapToGrid = true;
    TVLSheet& Sheet() { return model_.Sheet(); }
    const TVLSheet& Sheet() const { return model_.Sheet(); }
    // Takes the other sheet's size, centred.
    void SetSheet(const TVLSheet& sheet) { model_.Sheet().Assign(sheet); }
    bool ShowSheet() const { return showSheet_; }
    void SetShowSheet(bool show);
    // The kind the next drag draws; the tool buttons write it.
    TObjectType DrawObjectType = otNone;
    // After one object is drawn the tool returns to otNone.
    bool SingleDrawMode = true;
    // Menus on a right click on empty space and on an object.
    QPointer<QMenu> PopupDesigner;
    QPointer<QMenu> PopupObject;
    // Rulers: each gets the zoom, its scroll position and the unit at once. lifetime, when given,
    // is the ruler's object: its destruction unbinds the ruler.
    designer::TVLRulerLink* TopRuler() const;
    designer::TVLRulerLink* LeftRuler() const;
    void SetTopRuler(designer::TVLRulerLink* ruler, QObject* lifetime = nullptr);
    void SetLeftRuler(designer::TVLRulerLink* ruler, QObject* lifetime = nullptr);

    // ===== Events (the designer is the first argument of each).
    std::function<void(TVLDesigner&, TObjectType)> AfterDrawObjectTypeChange;
    std::function<void(TVLDesigner&, const std::vector<TDesignItem>&)> AfterSelectedChange;
    std::function<void(TVLDesigner&, int stepCount)> AfterUndoInfoChange;
    std::function<void(TVLDesigner&)> ChangeClipboard;
    std::function<void(TVLDesigner&)> ChangeModified;
    // The pointer's place in millimetres of the design area, whatever the ruler unit.
    std::function<void(TVLDesigner&, long double x, long double y)> SetRulerPosition;
    std::function<void(TVLDesigner&)> AfterLoadFromFile;
    std::function<void(TVLDesigner&, const QString& fileName)> OnDropFiles;
    // Runs before the designer's own keys; setting key to 0 keeps them from acting.
    std::function<void(TVLDesigner&, int& key, Qt::KeyboardModifiers)> OnKeyDown;

    // ===== Fields other windows read and write. Those that belong to the design are the model's,
    // read and set through it.
    bool Modified() const { return model_.Modified(); }
    // Stores the flag and fires ChangeModified, also when the value does not change.
    void SetModified(bool modified) { model_.SetModified(modified); }
    TGroups& Groups() { return model_.Groups(); }
    const TGroups& Groups() const { return model_.Groups(); }
    int GroupIdCounter() const { return model_.GroupIdCounter(); }
    bool EventsEnabled() const { return model_.EventsEnabled(); }
    bool Live() const { return model_.Live(); }
    bool ClipObjectsToLabel = true;
    // The selected items in the order they were selected; the first is the reference object.
    const std::vector<TDesignItem>& Selection() const { return model_.Selection(); }
    // The first selected entry's object; null when nothing is selected or a group comes first.
    TVLGraphic* FirstSelectedObject() const {
        return Selection().empty() ? nullptr : Selection().front().Object;
    }
    // One handle set per selection entry, in the same order.
    const std::vector<TGrabHandles>& Handles() const { return model_.Handles(); }
    int UndoLimit() const { return model_.UndoLimit(); }
    void SetUndoLimit(int limit) { model_.SetUndoLimit(limit); }
    bool StreamHasTrailer = false;
    std::vector<bool> LabelKindsCurrent;
    // Print settings.
    int PrintMode = 1;
    int PrintModeValue = 1;
    int PrintCopies = 1;
    long double PrinterTopOffset = 0;
    long double PrinterLeftOffset = 0;
    std::uint8_t Landscape = 0;
    std::uint8_t FileKind = 5;
    std::uint8_t ForcedDesignKind = 0;
    bool MultiLabel = false;
    bool PrintAllLabels = true;
    long double ThumbnailScale() const { return model_.ThumbnailScale(); }
    void SetThumbnailScale(long double scale) { model_.SetThumbnailScale(scale); }
    void SetDesignKind(int kind) { model_.SetDesignKind(kind); }
    // The design-time frame around text objects.
    bool TextFrameVisible() const { return TextFrameOptions().Visible; }
    platform::TColor TextFrameColor() const { return TextFrameOptions().Color; }
    int TextFrameWidth() const { return TextFrameOptions().Width; }
    void SetTextFrameOptions(bool visible, int width, platform::TColor color) {
        model_.SetTextFrameOptions(visible, width, color);
    }
    // Printed label outlines.
    long double OutlineWidth = 0.1L;
    platform::TColor OutlineColor = platform::clBlack;
    // The label region's shape on a mixed sheet: 1 ellipse, 2 rounded rectangle, 0 none.
    int MixShapeCode = 0;
    // The label of a mixed sheet whose values the sheet shows: the label on the surface, or the
    // last one while the common layer is alone on it.
    int MixLabelIndex() const { return model_.MixLabelIndex(); }
    bool ThumbnailsSuspended = false;
    bool SampleLoad() const { return model_.SampleLoad(); }
    int PrintingLabel() const { return model_.PrintingLabel(); } // the mixed label being printed
    bool PrintStopped = false;
    // Where this designer's label files live, and the prefix of their names. Each designer starts
    // with a folder and a prefix of its own, so two designers never overwrite each other's files.
    QString TempFolder;
    const QString& LabelFilePrefix() const { return labelFilePrefix_; }
    // The label file of label n: prefix + "_%.3d" + ".$$$" in TempFolder.
    QString LabelFileName(int label) const override;
    // The sheet's document: every label's design, read and changed through the model's one owner.
    designer::TLabelDesigns& LabelDesigns() { return model_.LabelDesigns(); }
    // The sheet as the document's saved state and undo steps compare and restore it.
    designer::TLabelDesigns::TSheetState SheetState() const;
    void RestoreSheetState(const designer::TLabelDesigns::TSheetState& state);
    void ForgetSaved() { model_.ForgetSaved(); }
    // The start folders of the picture dialogs of clip art and of calendar clip art.
    QString ClipArtFolder() const { return model_.ClipArtFolder(false); }
    void SetClipArtFolder(const QString& folder) { model_.SetClipArtFolder(false, folder); }
    QString CalClipArtFolder() const { return model_.ClipArtFolder(true); }
    void SetCalClipArtFolder(const QString& folder) { model_.SetClipArtFolder(true, folder); }
    // In-place text editing runs: copy, cut, delete, undo and select-all by key are refused.
    bool Editing() const { return model_.Editing(); }
    void SetSheetInfo(const TVLSheetInfo& info) { model_.SetSheetInfo(info); }
    int ThumbnailBoxWidth = 210;
    int ThumbnailBoxHeight = 297;
    // Whether the common layer (0) or label n holds a design in the document; thumbnails of labels
    // 0 .. 500 (numbers outside read empty and are not written).
    bool LabelHasContent(int label) const { return model_.LabelHasContent(label); }
    QImage LabelThumbnail(int label) const { return model_.LabelThumbnail(label); }
    void SetLabelThumbnail(int label, const QImage& thumbnail) { model_.SetLabelThumbnail(label, thumbnail); }
    // Labels of the sheet the designer keeps data for: the sheet's count, at most MaxSheetLabels.
    int LabelCount() const { return model_.LabelCount(); }
    // Which label the surface shows (0: the common layer alone), kept by the document; its
    // commands change it (ShowLabel, SetCommonLayerUnder, CopyDesign).
    int CurrentLabel() const { return model_.CurrentLabel(); }
    bool CommonLayerActive() const { return model_.CommonLayerActive(); }
    // The values of label n of a mixed sheet, one per member; Lefts is "melong" when the label
    // does not exist.
    TVLMixLBLInfo GetMixLabelInfo(int label) const { return model_.GetMixLabelInfo(label); }

    // ===== Objects (the model's).
    std::unique_ptr<TVLGraphic> CreateObject(TObjectType kind) { return model_.CreateObject(kind); }
    TVLGraphic* AdoptObject(std::unique_ptr<TVLGraphic> object) {
        return model_.AdoptObject(std::move(object));
    }
    std::unique_ptr<TVLGraphic> ReleaseObject(TVLGraphic* object) { return model_.ReleaseObject(object); }
    void FreeObject(TVLGraphic* object) { model_.FreeObject(object); }
    int ObjectCount() const { return model_.ObjectCount(); }
    TVLGraphic* Object(int index) const { return model_.Object(index); }
    std::vector<TVLGraphic*> Objects() const { return model_.Objects(); }
    int IndexOfObject(const TVLGraphic* object) const { return model_.IndexOfObject(object); }
    void ClearObjects() { model_.ClearObjects(); }
    void ApplySheetOffset() { model_.ApplySheetOffset(); }
    using TObjectMaker = designer::DesignModel::TObjectMaker;
    void SetObjectMaker(TObjectMaker maker) { model_.SetObjectMaker(std::move(maker)); }

    // The undo list, clipboard, thumbnails and file reader; null restores the empty one.
    void SetRecorder(std::unique_ptr<designer::TVLEditRecorder> recorder) {
        model_.SetRecorder(std::move(recorder));
    }
    designer::TVLEditRecorder& Recorder() { return model_.Recorder(); }

    // Accepts dropped files (the main window turns it on at start).
    void SetAcceptFiles(bool accept);
    // A file dropped on the surface: OnDropFiles gets it, or, without a handler, the designer
    // reads it as a design.
    void DropFile(const QString& fileName);

    // ===== Event firers.
    void DoSelectedChange() { model_.DoSelectedChange(); }
    void DoUndoInfoChange(int stepCount) { model_.DoUndoInfoChange(stepCount); }
    void DoChangeClipboard() { model_.DoChangeClipboard(); }
    // Fires AfterDrawObjectTypeChange with the current DrawObjectType.
    virtual void DrawObjectTypeChanged();
    // Moves the rulers' markers and fires SetRulerPosition.
    void UpdateRulerMarkers(int x, int y);

    // ===== Selection (the model's).
    void AddToSelection(TDesignItem item) { model_.AddToSelection(item); }
    void AddToSelection(TVLGraphic* object) { model_.AddToSelection(object); }
    void RemoveFromSelection(TDesignItem item) { model_.RemoveFromSelection(item); }
    void RemoveFromSelection(TVLGraphic* object) { model_.RemoveFromSelection(object); }
    void ClearSelection() { model_.ClearSelection(); }
    void SelectAll() { model_.SelectAll(); }
    bool IsSelected(const TVLGraphic* object) const { return model_.IsSelected(object); }
    void GetSelectedObjects(std::vector<TVLGraphic*>& list) const { model_.GetSelectedObjects(list); }
    std::vector<TVLGraphic*> SelectedObjects() const { return model_.SelectedObjects(); }
    void ShowHandlesOf(TVLGraphic& object) { model_.ShowHandlesOf(object); }
    void HideHandlesOf(TVLGraphic& object) { model_.HideHandlesOf(object); }
    void UpdateAllHandles() { model_.UpdateAllHandles(); }

    // ===== Editing with the mouse and the keys (client pixels).
    void DesignMouseDown(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers);
    void DesignMouseMove(int x, int y, Qt::KeyboardModifiers modifiers);
    void DesignMouseUp(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers);
    void DesignDblClick(int x, int y);
    // Resizing by a grab handle: every selected object follows the handle at position.
    void HandleMouseDown(THandlePosition position, int x, int y);
    void HandleMouseMove(int x, int y);
    void HandleMouseUp(int x, int y);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // ===== Editing commands (the model's).
    TVLGraphic* AddObject(TObjectType kind, const platform::GdiRect& rect) {
        return model_.AddObject(kind, rect);
    }
    // The model's, then the tool goes back to otNone and the surface takes the keys.
    TVLGraphic* AddPictureObject(const TVLPicture& picture, TObjectType kind);
    TVLGraphic* InsertImageFile(const QString& fileName, int fitMode, long double x, long double y,
                                long double width, long double height) {
        return model_.InsertImageFile(fileName, fitMode, x, y, width, height);
    }

    void MoveSelection(int dx, int dy) { model_.MoveSelection(dx, dy); }
    void ResizeSelection(int dw, int dh) { model_.ResizeSelection(dw, dh); }
    void CancelMove();
    void CancelResize();
    void BringToFront() { model_.BringToFront(); }
    void SendToBack() { model_.SendToBack(); }
    void DeleteSelection() { model_.DeleteSelection(); }
    void GroupSelection() { model_.GroupSelection(); }
    void UngroupSelection() { model_.UngroupSelection(); }
    bool SetSelectionLocked(bool locked) { return model_.SetSelectionLocked(locked); }
    void AlignSelection(int code) { model_.AlignSelection(code); }
    void SizeSelectionToLabel(const std::vector<TVLGraphic*>* objects = nullptr) {
        model_.SizeSelectionToLabel(objects);
    }
    void CenterSelectionToLabel(const std::vector<TVLGraphic*>* objects = nullptr) {
        model_.CenterSelectionToLabel(objects);
    }
    void SelectInRect(const platform::GdiRect& rect, int mode) { model_.SelectInRect(rect, mode); }
    TVLGraphic* FindObjectAt(int x, int y) const { return model_.FindObjectAt(x, y); }
    bool PointInSelection(int x, int y) const { return model_.PointInSelection(x, y); }

    void CopySelection() { model_.CopySelection(); }
    void CutSelection() { model_.CutSelection(); }
    void PasteObjects(bool select) { model_.PasteObjects(select); }
    void Undo() { model_.Undo(); }

    // ===== Drag state (read by tests and the main window).
    designer::TDesignMouseMode MouseMode() const { return mouseMode_; }
    bool IsMoving() const { return moving_; }
    bool IsResizing() const { return resizing_; }
    QPoint StartPoint() const { return startPoint_; }
    QPoint LastPoint() const { return lastPoint_; }
    const std::vector<TVLGraphic*>& DragList() const { return dragList_; }

    // ===== Painting.
    std::optional<QPainterPath> LabelRegion() const { return model_.LabelRegion(); }
    // Paints the part of the surface within area (client pixels).
    void PaintSurface(QPainter& painter, const QRect& area);
    // The whole client area as a picture.
    QImage RenderSurface();
    // Repaints what changed since the last time, now.
    void FlushUpdates();

protected:
    // The canvas handles its own painting, mouse and drops; the scroll area keeps the rest.
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // ===== What the model asks of and tells its view.
    QSize ClientSize() const override;
    QWidget* EditorParent() const override;
    void AreaChanged(const platform::GdiRect& area) override;
    void SurfaceChanged() override;
    void ExtentChanged() override;
    void LabelMoved(bool across) override;
    void ObjectLeaving(const TVLGraphic& object) override;
    void ObjectsCleared() override;
    void EditingEnded() override;
    void DrawingToolEnded() override;
    void SelectionChanged() override;
    void UndoInfoChanged(int stepCount) override;
    void ClipboardChanged() override;
    void ModifiedChanged() override;
    // Tells the user why, in a message box.
    void ObjectsLeaving(const std::unordered_set<const TVLGraphic*>& objects) override;
    void EditRefused(const QString& reason) override;
    // The label thumbnails the label files ask for.
    void SurfaceCommitted() override;
    void RenderThumbnail(const designer::TLabelReads& reads, int label, bool withCommon) override;
    void LabelFilesNotWritten(const QString& message) override;
    void ShownLabelChanged() override;
    void CommandRefused(const QString& text) override;

    void UpdateScrollRange();
    void ScheduleFlush();
    void FireDrawObjectTypeReset();
    void FocusCanvas();
    void UpdateCursor(int x, int y, Qt::KeyboardModifiers modifiers);
    // The end of a move or resize by the mouse: end or cancel on every object of the drag.
    void EndDrag(int x, int y, void (TVLGraphic::*end)(int, int), void (TVLGraphic::*cancel)());
    void PaintSheet(platform::GdiCanvas& canvas);
    void PaintDrawingFeedback(platform::GdiCanvas& canvas);
    QPoint SnappedPoint(int x, int y, Qt::KeyboardModifiers modifiers) const;

    // Properties.
    bool showRuler_ = true;
    bool showSheet_ = false;
    designer::TVLRulerLink* topRuler_ = nullptr;
    designer::TVLRulerLink* leftRuler_ = nullptr;
    QPointer<QObject> topRulerLife_;
    QPointer<QObject> leftRulerLife_;
    bool topRulerTracked_ = false;
    bool leftRulerTracked_ = false;
    QString labelFilePrefix_;
    int prefixNumber_ = -1;
    std::unique_ptr<QTemporaryDir> tempDir_;
    std::unique_ptr<platform::TFileLock> tempDirLock_; // tells a later start that the folder is in use

    // Drag state.
    QPoint startPoint_;
    QPoint lastPoint_{-999, -999};
    designer::TDesignMouseMode mouseMode_ = designer::kMouseIdle;
    bool moving_ = false;
    bool resizing_ = false;
    bool rubberBand_ = false;
    bool drawing_ = false;
    bool skipNextMouseDown_ = false;
    std::vector<TVLGraphic*> dragList_;

    // Painting.
    TVLDesignerCanvas* canvas_ = nullptr;
    QRect dirty_;
    bool flushQueued_ = false;
    bool rangeDirty_ = true;
};
