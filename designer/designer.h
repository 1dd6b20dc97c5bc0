#pragma once
// TVLDesigner: the design surface. A scroll area whose one canvas widget paints one label of the
// chosen sheet (TVLSheet), the label objects in z-order, the drag outlines, the rubber band or the
// shape being drawn, and the grab handles of the selection. The designer owns the objects (plain
// TVLGraphic objects, not widgets), the groups and the selection; it converts millimetres and
// pixels, creates objects through the factory and reports what happens through its events.
//
// Pixel values are client pixels of the canvas at the current zoom; an object's pixel bounds are
// its millimetres through MmToPx less the scroll positions.
#include "designer/designergroups.h"
#include "designer/designerhandles.h"
#include "designer/designeritem.h"
#include "designer/designerrecorder.h"
#include "designer/designerrulerlink.h"
#include "designer/designersheet.h"
#include "objects/graphic.h"
#include "objects/objecthost.h"
#include "objects/objecttype.h"
#include "objects/picture.h"
#include "objects/screen.h"
#include "objects/texthost.h"
#include "sheet/sheetinfo.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QMenu>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class QPainter;
class QTemporaryDir;
class TVLDesignerCanvas;

// Mouse modes of a drag.
enum TDesignMouseMode : std::uint8_t { mmLeftDown, mmRightDown, mmIdle };

class TVLDesigner : public QAbstractScrollArea, public TVLObjectHost, public TVLTextHost {
    Q_OBJECT

public:
    explicit TVLDesigner(QWidget* parent = nullptr);
    ~TVLDesigner() override;

    // ===== What objects ask of their designer.
    const TVLScreen& Screen() const override;
    int HorzScrollPos() const override;
    int VertScrollPos() const override;
    TRulerUnit RulerUnit() const override { return rulerUnit_; }
    int LayerTagBase() const override { return layerTagBase_; }
    int DesignKind() const override { return designKind_; }
    TVLLabelGeometry Label() const override;
    const TVLSheetInfo& SheetInfo() const override { return sheetInfo_; }
    std::optional<sheet::MixedLabel> PrintingMixedLabel() const override {
        return sheet::MixedLabelAt(sheetInfo_, PrintingLabel);
    }
    void InvalidateRect(const platform::GdiRect& area) override;
    void UpdateHandlesOf(TVLGraphic& object) override;
    // What text objects ask beyond that (SetModified, the handles and Canvas are below).
    TVLTextFrameOptions TextFrameOptions() const override;
    long double TextThumbnailScale() const override { return ThumbnailScale; }
    void SetEditing(bool editing) override { Editing = editing; }
    // Refreshes the current label's thumbnail (through the recorder).
    void UpdateLabelThumbnail() override;

    // The resolution and Shift state (tests fix them); null goes back to the system screen.
    void SetScreen(const TVLScreen* screen);
    // The canvas: the widget that paints the surface and hosts in-place editors.
    QWidget* Canvas() const override;

    // ===== Millimetres and pixels.
    // The one rule for objects and the sheet: Round(mm x PixelsPerInch / 25.4 x Zoom / 100).
    int MmToPx(long double mm) const;
    long double PxToMm(long double px) const;
    // The ruler-unit views: a value in the ruler unit (inches while it is ruInch) to pixels and
    // back; 0 for a value or pixel count at or below 0.
    int MMToPixels(long double value) const;
    long double PixelsToMM(long double pixels) const;

    // ===== Properties.
    int Zoom() const { return zoom_; }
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
    TVLSheet& Sheet() { return sheet_; }
    const TVLSheet& Sheet() const { return sheet_; }
    // Takes the other sheet's size, centred.
    void SetSheet(const TVLSheet& sheet) { sheet_.Assign(sheet); }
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
    TVLRulerLink* TopRuler() const;
    TVLRulerLink* LeftRuler() const;
    void SetTopRuler(TVLRulerLink* ruler, QObject* lifetime = nullptr);
    void SetLeftRuler(TVLRulerLink* ruler, QObject* lifetime = nullptr);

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

    // ===== Fields other windows read and write.
    bool Modified() const { return modified_; }
    // Stores the flag and fires ChangeModified, also when the value does not change.
    void SetModified(bool modified) override;
    TGroups& Groups() { return groups_; }
    const TGroups& Groups() const { return groups_; }
    int GroupIdCounter = 0; // the last group id handed out
    bool EventsEnabled = true;
    // Objects made by CreateObject take the designer's zoom only while it is set; the file
    // readers clear it while they read objects into lists.
    bool Live = true;
    bool ClipObjectsToLabel = true;
    // The selected items in the order they were selected; the first is the reference object.
    const std::vector<TDesignItem>& Selection() const { return selection_; }
    // One handle set per selection entry, in the same order.
    const std::vector<TGrabHandles>& Handles() const { return handles_; }
    int UndoLimit = 100;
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
    long double ThumbnailScale = 1.0L;
    void SetDesignKind(int kind) { designKind_ = kind; }
    // The design-time frame around text objects.
    bool TextFrameVisible = true;
    platform::TColor TextFrameColor = 0x808080;
    int TextFrameWidth = 4;
    void SetTextFrameOptions(bool visible, int width, platform::TColor color);
    // Printed label outlines.
    long double OutlineWidth = 0.1L;
    platform::TColor OutlineColor = platform::clBlack;
    // The label region's shape on a mixed sheet: 1 ellipse, 2 rounded rectangle, 0 none.
    int MixShapeCode = 0;
    // The label of a mixed sheet whose values the sheet shows.
    int MixLabelIndex = 1;
    bool ThumbnailsSuspended = false;
    // The picture AddPictureObject was last given; pictures and calendar clip art created later
    // while Live start with a copy of it.
    TVLPicture SuppliedPicture;
    bool HasSuppliedPicture = false;
    bool SampleLoad = false;
    int PrintingLabel = 0; // the mixed label being printed
    bool PrintStopped = false;
    // Where this designer's label files live, and the prefix of their names. Each designer starts
    // with a folder and a prefix of its own, so two designers never overwrite each other's files.
    QString TempFolder;
    const QString& LabelFilePrefix() const { return labelFilePrefix_; }
    // The label file of label n: prefix + "_%.3d" + ".$$$" in TempFolder.
    QString LabelFileName(int label) const;
    QString ClipArtFolder;
    QString CalClipArtFolder;
    // In-place text editing runs: copy, cut, delete, undo and select-all by key are refused.
    bool Editing = false;
    void SetSheetInfo(const TVLSheetInfo& info);
    int ThumbnailBoxWidth = 210;
    int ThumbnailBoxHeight = 297;
    // Per-label data for the common layer (0) and labels 1 .. 500; numbers outside read false or
    // empty and are not written.
    bool LabelHasContent(int label) const;
    void SetLabelHasContent(int label, bool content);
    QImage LabelThumbnail(int label) const;
    void SetLabelThumbnail(int label, const QImage& thumbnail);
    // Labels of the sheet the designer keeps data for: the sheet's count, at most MaxSheetLabels.
    int LabelCount() const;
    int CurrentLabel = 1; // 0 while the common layer is on the surface
    void SetLayerTagBase(int base) { layerTagBase_ = base; }
    bool CommonLayerActive = true;
    // The values of label n of a mixed sheet, one per member; Lefts is "melong" when the label
    // does not exist.
    TVLMixLBLInfo GetMixLabelInfo(int label) const;

    // ===== Objects.
    // The factory: the object of the kind with this designer set, or null for kinds without a
    // class. While Live it takes the designer's zoom; it is not yet on the surface.
    std::unique_ptr<TVLGraphic> CreateObject(TObjectType kind);
    // Puts an object on the surface, on top of the z-order.
    TVLGraphic* AdoptObject(std::unique_ptr<TVLGraphic> object);
    // Takes an object off the surface (out of the selection and the groups) and hands it back.
    std::unique_ptr<TVLGraphic> ReleaseObject(TVLGraphic* object);
    void FreeObject(TVLGraphic* object);
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    // The objects in z-order, the lowest first.
    TVLGraphic* Object(int index) const;
    std::vector<TVLGraphic*> Objects() const;
    int IndexOfObject(const TVLGraphic* object) const;
    // Frees every object, the groups and the selection, and marks the design unmodified.
    void ClearObjects();
    // Moves every object by the sheet's last shift, so objects follow the re-centred label.
    void ApplySheetOffset();
    // The maker behind CreateObject (the object factory unless replaced).
    using TObjectMaker = std::function<std::unique_ptr<TVLGraphic>(TObjectType, TVLObjectHost*)>;
    void SetObjectMaker(TObjectMaker maker);

    // The undo list, clipboard, thumbnails and file reader; null restores the empty one.
    void SetRecorder(std::unique_ptr<TVLEditRecorder> recorder);
    TVLEditRecorder& Recorder() { return *recorder_; }

    // Accepts dropped files (the main window turns it on at start).
    void SetAcceptFiles(bool accept);
    // A file dropped on the surface: OnDropFiles gets it, or, without a handler, the designer
    // reads it as a design.
    void DropFile(const QString& fileName);

    // ===== Event firers.
    void DoSelectedChange();
    void DoUndoInfoChange(int stepCount);
    void DoChangeClipboard();
    // Fires AfterDrawObjectTypeChange with the current DrawObjectType.
    virtual void DrawObjectTypeChanged();
    // Moves the rulers' markers and fires SetRulerPosition.
    void UpdateRulerMarkers(int x, int y);

    // ===== Selection.
    // An object stands for its top group. Appends the item with its handles unless it is selected.
    void AddToSelection(TDesignItem item);
    void AddToSelection(TVLGraphic* object) { AddToSelection(TDesignItem::Of(object)); }
    void RemoveFromSelection(TDesignItem item);
    void RemoveFromSelection(TVLGraphic* object) { RemoveFromSelection(TDesignItem::Of(object)); }
    void ClearSelection();
    void SelectAll();
    bool IsSelected(const TVLGraphic* object) const;
    // The selected objects, groups expanded, in selection order.
    void GetSelectedObjects(std::vector<TVLGraphic*>& list) const;
    std::vector<TVLGraphic*> SelectedObjects() const;
    void ShowHandlesOf(TVLGraphic& object) override;
    void HideHandlesOf(TVLGraphic& object) override;
    void UpdateAllHandles();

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

    // Creates, places and selects a new object of the kind in the pixel rectangle; null when the
    // factory has nothing for the kind or the object declines (Execute action 1).
    TVLGraphic* AddObject(TObjectType kind, const platform::GdiRect& rect);
    // A picture taken from outside: an object of the kind in a 200 x 160 pixel box centred on the
    // client area.
    TVLGraphic* AddPictureObject(const TVLPicture& picture, TObjectType kind);
    // A picture file as a picture object at (x, y) client pixels, width x height mm (negative
    // values take the defaults: 10 px, 50 mm); null when the file cannot be loaded.
    TVLGraphic* InsertImageFile(const QString& fileName, int fitMode, long double x, long double y,
                                long double width, long double height);

    void MoveSelection(int dx, int dy);
    void ResizeSelection(int dw, int dh);
    void CancelMove();
    void CancelResize();
    void BringToFront();
    void SendToBack();
    void DeleteSelection();
    void GroupSelection();
    void UngroupSelection();
    bool SetSelectionLocked(bool locked);
    // 11 left, 12 centre, 13 right, 14 even spacing across; 21 top, 22 middle, 23 bottom, 24 even
    // spacing down. The first selected object is the reference.
    void AlignSelection(int code);
    // The given objects, or the selected ones when null.
    void SizeSelectionToLabel(const std::vector<TVLGraphic*>* objects = nullptr);
    void CenterSelectionToLabel(const std::vector<TVLGraphic*>* objects = nullptr);
    // Mode 0: objects wholly inside; mode 1: objects the rectangle touches.
    void SelectInRect(const platform::GdiRect& rect, int mode);
    // The top-most visible object whose hit test accepts the point, or null.
    TVLGraphic* FindObjectAt(int x, int y) const;
    bool PointInSelection(int x, int y) const;

    // The clipboard and undo (filled in by the recorder).
    void CopySelection();
    void CutSelection();
    void PasteObjects(bool select);
    void Undo();

    // ===== Drag state (read by tests and the main window).
    TDesignMouseMode MouseMode() const { return mouseMode_; }
    bool IsMoving() const { return moving_; }
    bool IsResizing() const { return resizing_; }
    QPoint StartPoint() const { return startPoint_; }
    QPoint LastPoint() const { return lastPoint_; }
    const std::vector<TVLGraphic*>& DragList() const { return dragList_; }

    // ===== Painting.
    // The label's outline less its hole in client pixels; nothing while the sheet is hidden or the
    // label has no shape.
    std::optional<QPainterPath> LabelRegion() const;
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
    friend class TVLSheet;

    // The label changed: repaint all and measure the design area again.
    void SheetChanged();
    void UpdateScrollRange();
    void ScheduleFlush();
    void RefreshAllObjects();
    void SelectOnly(TDesignItem item);
    TDesignItem TopItemOf(TVLGraphic* object) const;
    int IndexInSelection(const void* key) const;
    void FireDrawObjectTypeReset();
    void FocusCanvas();
    void UpdateCursor(int x, int y, Qt::KeyboardModifiers modifiers);
    // What the designer sets on objects of particular kinds.
    void PrepareTextObject(TVLGraphic& object, TObjectType kind, bool atDefaultSize);
    QString DataFieldName(const TVLGraphic& object) const;
    void SetPictureFitMode(TVLGraphic& object, int fitMode);
    void ApplySuppliedPicture(TVLGraphic& object, bool pending);
    void FinishEditStep();
    // The end of a move or resize by the mouse: end or cancel on every object of the drag.
    void EndDrag(int x, int y, void (TVLGraphic::*end)(int, int), void (TVLGraphic::*cancel)());
    void RestackSelection(bool toFront);
    void ForgetObject(const TVLGraphic* object);
    // Ends the in-place editing of a text before it leaves the surface.
    void EndEditingOf(TVLGraphic& object);
    void PaintSheet(platform::GdiCanvas& canvas);
    void PaintDrawingFeedback(platform::GdiCanvas& canvas);
    QPoint SnappedPoint(int x, int y, Qt::KeyboardModifiers modifiers) const;

    // Properties.
    int zoom_ = 100;
    TRulerUnit rulerUnit_ = ruMM;
    bool showRuler_ = true;
    bool showSheet_ = false;
    TVLSheet sheet_;
    TVLRulerLink* topRuler_ = nullptr;
    TVLRulerLink* leftRuler_ = nullptr;
    QPointer<QObject> topRulerLife_;
    QPointer<QObject> leftRulerLife_;
    bool topRulerTracked_ = false;
    bool leftRulerTracked_ = false;
    const TVLScreen* screen_ = nullptr;
    int designKind_ = 5;
    int layerTagBase_ = 10001;
    bool modified_ = false;
    TVLSheetInfo sheetInfo_;
    QString labelFilePrefix_;
    int prefixNumber_ = -1;
    std::unique_ptr<QTemporaryDir> tempDir_;
    std::array<bool, MaxSheetLabels + 1> labelHasContent_{};
    std::array<QImage, MaxSheetLabels + 1> labelThumbnails_;

    // Objects and selection.
    std::vector<std::unique_ptr<TVLGraphic>> objects_;
    TGroups groups_;
    std::vector<TDesignItem> selection_;
    std::unordered_set<const void*> selectedKeys_;
    std::vector<TGrabHandles> handles_;
    TObjectMaker maker_;
    std::unique_ptr<TVLEditRecorder> recorder_;

    // Drag state.
    QPoint startPoint_;
    QPoint lastPoint_{-999, -999};
    TDesignMouseMode mouseMode_ = mmIdle;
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
    int muteInvalidation_ = 0;
};
