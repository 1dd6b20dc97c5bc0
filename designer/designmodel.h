#pragma once
// The design model: the label objects in z-order, their groups, the selection with its grab handles,
// the label on the surface, the modified flag, the current label with the per-label data and the
// undo list (through its recorder). It is the host the objects ask for zoom, resolution and the
// label; it holds no widget. A view (TVLDesigner) attaches through DesignModelView: the model asks
// it for its scroll positions and client size and tells it what to repaint and what changed.
//
// Pixel values are client pixels of the view at the current zoom; an object's pixel bounds are its
// millimetres through MmToPx less the scroll positions.
#include "designer/countedhold.h"
#include "designer/designergroups.h"
#include "designer/designerhandles.h"
#include "designer/designeritem.h"
#include "designer/designerrecorder.h"
#include "designer/designersheet.h"
#include "objects/barcodedata.h"
#include "objects/datasource.h"
#include "objects/graphic.h"
#include "objects/objecthost.h"
#include "objects/objecttype.h"
#include "objects/picture.h"
#include "objects/screen.h"
#include "objects/texthost.h"
#include "sheet/sheetinfo.h"

#include <QImage>
#include <QPainterPath>
#include <QSize>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace designer {

class TLabelDesigns;

// What the model asks of the view that shows it and tells it. Every member has the value of a
// model shown nowhere.
class DesignModelView {
public:
    virtual ~DesignModelView() = default;

    virtual int HorzScrollPos() const { return 0; }
    virtual int VertScrollPos() const { return 0; }
    virtual QSize ClientSize() const { return {}; }
    // The widget that hosts in-place editors.
    virtual QWidget* EditorParent() const { return nullptr; }

    // Repaint this area (client pixels); the extent of the design may have changed with it.
    virtual void AreaChanged(const platform::GdiRect& area) { (void)area; }
    // Repaint everything and measure the design area again.
    virtual void SurfaceChanged() {}
    // Objects came or went: measure the design area again.
    virtual void ExtentChanged() {}
    // The label moved across (left edge) or down (top edge).
    virtual void LabelMoved(bool across) { (void)across; }
    // The object leaves the surface, or every object does: the view drops what it holds of them.
    virtual void ObjectLeaving(const TVLGraphic& object) { (void)object; }
    // Many objects leave at once.
    virtual void ObjectsLeaving(const std::unordered_set<const TVLGraphic*>& objects) {
        for (const TVLGraphic* o : objects) ObjectLeaving(*o);
    }
    virtual void ObjectsCleared() {}
    // In-place editing of a text ended because its object left.
    virtual void EditingEnded() {}
    // The drawing tool ends (the object being drawn asked for it).
    virtual void DrawingToolEnded() {}

    virtual void SelectionChanged() {}
    virtual void UndoInfoChanged(int stepCount) { (void)stepCount; }
    virtual void ClipboardChanged() {}
    virtual void ModifiedChanged() {}
    // A deletion or cut was not made: the objects could not be saved for undo or the clipboard.
    virtual void EditRefused(const QString& reason) { (void)reason; }
    // A command was not carried out; text says why, for the user.
    virtual void CommandRefused(const QString& text) { (void)text; }
};

class DesignModel : public TVLObjectHost, public TVLTextHost, public TVLDataHost, public TVLBarcodeDataHost {
public:
    DesignModel();
    ~DesignModel() override;
    DesignModel(const DesignModel&) = delete;
    DesignModel& operator=(const DesignModel&) = delete;

    // The view asked and told; null shows the model nowhere.
    void SetView(DesignModelView* view) { view_ = view; }
    // The client area a model without a view measures the label against.
    void SetClientSize(QSize size) { clientSize_ = size; }
    QSize ClientSize() const;

    // ===== What objects ask of their designer.
    const TVLScreen& Screen() const override;
    int HorzScrollPos() const override;
    int VertScrollPos() const override;
    TRulerUnit RulerUnit() const override { return rulerUnit_; }
    // 1 while the common layer is alone on the surface, 10001 while a label is: follows the label
    // the document shows.
    int LayerTagBase() const override;
    int DesignKind() const override { return designKind_; }
    TVLLabelGeometry Label() const override;
    const TVLSheetInfo& SheetInfo() const override { return sheetInfo_; }
    std::optional<sheet::MixedLabel> PrintingMixedLabel() const override {
        return sheet::MixedLabelAt(SheetInfo(), printingLabel_);
    }
    void InvalidateRect(const platform::GdiRect& area) override;
    void UpdateHandlesOf(TVLGraphic& object) override;
    QString ClipArtFolder(bool calendar) const override {
        return calendar ? calendarClipArtFolder_ : clipArtFolder_;
    }
    void SetClipArtFolder(bool calendar, const QString& folder) {
        (calendar ? calendarClipArtFolder_ : clipArtFolder_) = folder;
    }
    TVLTextFrameOptions TextFrameOptions() const override;
    void SetEditing(bool editing) override { editing_ = editing; }
    // In-place text editing runs: copy, cut, delete, undo and select-all by key are refused.
    bool Editing() const { return editing_; }
    void TextEditStarting(TVLGraphic& object) override { recorder_->BeginRecordsUndo({&object}); }
    void TextEditEnded(TVLGraphic& object) override {
        (void)object;
        recorder_->EndRecordsUndo();
    }
    void UpdateLabelThumbnail() override;
    QWidget* Canvas() const override;
    // The resolution and Shift state (tests fix them); null goes back to the system screen.
    void SetScreen(const TVLScreen* screen);
    // The source of the data objects (not owned; null for none). Every data object on the surface
    // attaches to a new one and takes its text.
    TVLDataSource* DataSource() const override { return dataSource_; }
    void EndDrawingTool() override {
        if (view_ != nullptr) view_->DrawingToolEnded();
    }
    void SetDataSource(TVLDataSource* source);
    // The barcodes read their field-linked text from the same source.
    bool HasDataSet() const override { return dataSource_ != nullptr; }
    bool DataSetActive() const override { return dataSource_ != nullptr && dataSource_->Active(); }
    QStringList DataFieldNames() const override {
        return dataSource_ ? dataSource_->FieldNames() : QStringList();
    }
    std::optional<QString> FieldDisplayText(const QString& field) const override {
        if (dataSource_ == nullptr) return std::nullopt;
        return dataSource_->DisplayText(field);
    }

    // ===== Millimetres and pixels.
    // The one rule for objects and the sheet: Round(mm x PixelsPerInch / 25.4 x Zoom / 100).
    int MmToPx(long double mm) const;
    long double PxToMm(long double px) const;
    // A value in the ruler unit (inches while it is ruInch) to pixels and back; 0 for a value or
    // pixel count at or below 0.
    int RulerUnitsToPixels(long double value) const;
    long double PixelsToRulerUnits(long double pixels) const;

    // ===== Properties.
    int Zoom() const { return zoom_; }
    // A zoom at or below 0 is refused (false); every object takes the new zoom.
    bool SetZoom(int zoom);
    void SetRulerUnit(TRulerUnit unit) { rulerUnit_ = unit; }
    TVLSheet& Sheet() { return sheet_; }
    const TVLSheet& Sheet() const { return sheet_; }
    void SetSheetInfo(const TVLSheetInfo& info);
    void SetDesignKind(int kind) { designKind_ = kind; }
    // The design-time frame around text objects.
    void SetTextFrameOptions(bool visible, int width, platform::TColor color);
    // The label changed: the view repaints everything.
    void SheetChanged();
    void LabelMoved(bool across);
    // The label's outline less its hole in client pixels; nothing while the sheet is hidden or the
    // label has no shape.
    std::optional<QPainterPath> LabelRegion() const;

    // ===== Fields.
    // The document, with the surface as it is now, differs from what was opened or saved: the one
    // fact, so a change nobody reported is found all the same and one taken back is none.
    bool Modified() const;
    // True: a command may have changed something (the view asks Modified again); false: the
    // document as it is now is what its file holds (just opened or saved).
    void SetModified(bool modified) override;
    // The file does not hold this document (a sample, a file read in part): modified until saved.
    void ForgetSaved();
    // The document changed through the label commands: the view is told.
    void DocumentChanged();

    TGroups& Groups() { return groups_; }
    const TGroups& Groups() const { return groups_; }
    // The last group id handed out; ids only grow until the objects are cleared.
    int GroupIdCounter() const { return groupIdCounter_; }
    int NextGroupId() { return ++groupIdCounter_; }
    // Ids up to this one are taken (the groups of a stream were numbered on from the counter).
    void TakeGroupIdsUpTo(int id) { groupIdCounter_ = std::max(groupIdCounter_, id); }

    // Selection changes are told to the view, but not while a MutedEvents lives.
    bool EventsEnabled() const { return mutedEvents_ == 0; }
    class [[nodiscard]] MutedEvents : TCountedHold {
    public:
        explicit MutedEvents(DesignModel& model) : TCountedHold(model.mutedEvents_) {}
    };
    // Objects made by CreateObject take the zoom and the supplied picture only while it is set;
    // the readers hold a NotLive while they read objects into lists.
    bool Live() const { return notLive_ == 0; }
    class [[nodiscard]] NotLive : TCountedHold {
    public:
        explicit NotLive(DesignModel& model) : TCountedHold(model.notLive_) {}
    };
    // Surface steps kept for undo (the recorder takes a value at or below 0 as 1).
    int UndoLimit() const { return undoLimit_; }
    void SetUndoLimit(int limit) { undoLimit_ = limit; }
    // Thumbnail pixels per millimetre of the label.
    long double ThumbnailScale() const { return thumbnailScale_; }
    void SetThumbnailScale(long double scale) { thumbnailScale_ = scale; }
    // The mixed label being printed while a PrintingLabelScope lives; 0 otherwise.
    int PrintingLabel() const { return printingLabel_; }
    class [[nodiscard]] PrintingLabelScope {
    public:
        PrintingLabelScope(DesignModel& model, int label) : model_(model), kept_(model.printingLabel_) {
            model_.printingLabel_ = label;
        }
        ~PrintingLabelScope() { model_.printingLabel_ = kept_; }
        PrintingLabelScope(const PrintingLabelScope&) = delete;
        PrintingLabelScope& operator=(const PrintingLabelScope&) = delete;

    private:
        DesignModel& model_;
        int kept_;
    };
    // A sample design is being put on the surface while a SampleLoading lives.
    bool SampleLoad() const { return sampleLoads_ > 0; }
    class [[nodiscard]] SampleLoading : TCountedHold {
    public:
        explicit SampleLoading(DesignModel& model) : TCountedHold(model.sampleLoads_) {}
    };
    // Which label the surface shows, as the document keeps it: 0 while the common layer is alone on
    // it; whether the common layer lies under a label; the label of a mixed sheet whose values the
    // sheet shows (the label shown, or the last one while the common layer is alone).
    int CurrentLabel() const;
    bool CommonLayerActive() const;
    int MixLabelIndex() const;
    // The sheet's document: every label's design and the common layer, the one way they are read
    // and changed.
    TLabelDesigns& LabelDesigns() { return *labelDesigns_; }
    const TLabelDesigns& LabelDesigns() const { return *labelDesigns_; }
    // Whether the common layer (0) or label n holds a design in the document; thumbnails of labels
    // 0 .. 500 (numbers outside read empty and are not written).
    bool LabelHasContent(int label) const;
    QImage LabelThumbnail(int label) const;
    void SetLabelThumbnail(int label, const QImage& thumbnail);
    // Labels of the sheet the model keeps data for: the sheet's count, at most MaxSheetLabels.
    int LabelCount() const;
    // The values of label n of a mixed sheet, one per member; Lefts is "melong" when the label
    // does not exist.
    TVLMixLBLInfo GetMixLabelInfo(int label) const;

    // ===== Objects.
    // The factory: the object of the kind with this model as its host, or null for kinds without
    // a class. While Live it takes the zoom; it is not yet on the surface.
    std::unique_ptr<TVLGraphic> CreateObject(TObjectType kind);
    // Puts an object on the surface, on top of the z-order.
    TVLGraphic* AdoptObject(std::unique_ptr<TVLGraphic> object);
    // Puts the objects on the surface on top, in their order, as AdoptObject does one by one; the
    // view is told once. The adopted objects, null for each null one.
    std::vector<TVLGraphic*> AdoptObjects(std::vector<std::unique_ptr<TVLGraphic>> objects);
    // While one lives, objects of the model repaint nothing: a load that reads its objects with
    // the model as their host repaints them once, when it adopts them.
    class [[nodiscard]] MutedRepaint : TCountedHold {
    public:
        explicit MutedRepaint(DesignModel& model) : TCountedHold(model.muteInvalidation_) {}
    };
    // Takes an object off the surface (out of the selection and the groups) and hands it back.
    std::unique_ptr<TVLGraphic> ReleaseObject(TVLGraphic* object);
    void FreeObject(TVLGraphic* object);
    // FreeObject for many objects in one pass; objects not on the surface are passed over.
    void FreeObjects(const std::vector<TVLGraphic*>& objects);
    // Puts the replacement where the object stands (its z-position, groups and selection entry) and
    // frees the object; the replacement, or null (and nothing changed) when the object is not on the
    // surface.
    TVLGraphic* ReplaceObject(TVLGraphic* object, std::unique_ptr<TVLGraphic> replacement);
    // The listed objects take this z-order, lowest first; objects not listed go above them, in the
    // order they had.
    void SetObjectOrder(const std::vector<TVLGraphic*>& order);
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    // The objects in z-order, the lowest first.
    TVLGraphic* Object(int index) const;
    std::vector<TVLGraphic*> Objects() const;
    int IndexOfObject(const TVLGraphic* object) const;
    // Frees every object, the groups and the selection, and marks the design unmodified.
    void ClearObjects();
    // Frees every object without telling anyone (the model or its view is going away).
    void DestroyObjects();
    // Moves every object by the sheet's last shift, so objects follow the re-centred label.
    void ApplySheetOffset();
    // Every object measures its pixel bounds again and the handles follow; the view repaints.
    void RefreshAllObjects();
    using TObjectMaker = std::function<std::unique_ptr<TVLGraphic>(TObjectType, TVLObjectHost*)>;
    void SetObjectMaker(TObjectMaker maker);

    // The undo list, clipboard, thumbnails and file reader; null restores the empty one.
    void SetRecorder(std::unique_ptr<TVLEditRecorder> recorder);
    TVLEditRecorder& Recorder() { return *recorder_; }

    // ===== Notifications to the view.
    void DoSelectedChange();
    void DoUndoInfoChange(int stepCount);
    void DoChangeClipboard();
    void DoEditRefused(const QString& reason);

    // ===== Selection.
    // An object stands for its top group. Appends the item with its handles unless it is selected.
    void AddToSelection(TDesignItem item);
    void AddToSelection(TVLGraphic* object) { AddToSelection(TDesignItem::Of(object)); }
    void RemoveFromSelection(TDesignItem item);
    void RemoveFromSelection(TVLGraphic* object) { RemoveFromSelection(TDesignItem::Of(object)); }
    void ClearSelection();
    // The item alone, one selection change.
    void SelectOnly(TDesignItem item);
    // These objects, each standing for its top group, and nothing else: one selection change.
    void SelectObjects(const std::vector<TVLGraphic*>& objects);
    // The items become the selection, each object standing for its outermost group; one walk of
    // the groups however many there are.
    void SelectItems(const std::vector<TDesignItem>& items);
    void SelectAll();
    bool IsSelected(const TVLGraphic* object) const;
    // The selected items in the order they were selected; the first is the reference object.
    const std::vector<TDesignItem>& Selection() const { return selection_; }
    // One handle set per selection entry, in the same order.
    const std::vector<TGrabHandles>& Handles() const { return handles_; }
    // The selected objects, groups expanded, in selection order.
    void GetSelectedObjects(std::vector<TVLGraphic*>& list) const;
    std::vector<TVLGraphic*> SelectedObjects() const;
    void ShowHandlesOf(TVLGraphic& object) override;
    void HideHandlesOf(TVLGraphic& object) override;
    void UpdateAllHandles();
    // Mode 0: objects wholly inside; mode 1: objects the rectangle touches.
    void SelectInRect(const platform::GdiRect& rect, int mode);
    // The top-most visible object whose hit test accepts the point, or null.
    TVLGraphic* FindObjectAt(int x, int y) const;
    bool PointInSelection(int x, int y) const;

    // ===== Editing.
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
    // What a new text object of the kind takes (drawn by a click: at its default size).
    void PrepareTextObject(TVLGraphic& object, TObjectType kind, bool atDefaultSize);

    void MoveSelection(int dx, int dy);
    void ResizeSelection(int dw, int dh);
    void BringToFront();
    void SendToBack();
    void DeleteSelection();
    // Refused (the view is told why) where the design file could not keep the group: objects of
    // the common layer with objects of the label's own, or nesting deeper than a file may.
    void GroupSelection();
    // Why the selection cannot be grouped, for the user; empty when it can.
    QString GroupRefusal() const;
    void UngroupSelection();
    bool SetSelectionLocked(bool locked);
    // 11 left, 12 centre, 13 right, 14 even spacing across; 21 top, 22 middle, 23 bottom, 24 even
    // spacing down. The first selected object is the reference.
    void AlignSelection(int code);
    // The given objects, or the selected ones when null.
    void SizeSelectionToLabel(const std::vector<TVLGraphic*>* objects = nullptr);
    void CenterSelectionToLabel(const std::vector<TVLGraphic*>* objects = nullptr);
    // An editing step on the selection is over: handles follow, the design is modified and the
    // label thumbnail is redrawn.
    void FinishEditStep();

    // The clipboard and undo (filled in by the recorder).
    void CopySelection();
    void CutSelection();
    void PasteObjects(bool select);
    void Undo();

private:
    TVLDataSource* dataSource_ = nullptr;
    TDesignItem TopItemOf(TVLGraphic* object) const;
    int IndexInSelection(const void* key) const;
    // Appends the item and its handles; the view is told by the caller.
    void AppendToSelection(TDesignItem item);
    void EraseFromSelection(std::size_t index);
    void RestackSelection(bool toFront);
    // Puts an object on top of the z-order with this model as its host and zoom; the caller repaints.
    TVLGraphic* TakeObject(std::unique_ptr<TVLGraphic> object);
    void ForgetObject(const TVLGraphic* object);
    // Ends the in-place editing of a text before it leaves the surface.
    void EndEditingOf(TVLGraphic& object);
    QString DataFieldName(const TVLGraphic& object) const;
    void SetPictureFitMode(TVLGraphic& object, int fitMode);
    void ApplySuppliedPicture(TVLGraphic& object, bool pending);
    // A new object placed on the surface shows, alone selected, as one undo step.
    void ShowNewObject(TVLGraphic& object, bool redrawThumbnail);

    DesignModelView* view_ = nullptr;
    QSize clientSize_;
    const TVLScreen* screen_ = nullptr;
    int zoom_ = 100;
    TRulerUnit rulerUnit_ = ruMM;
    int designKind_ = 5;
    TVLSheetInfo sheetInfo_;
    TVLSheet sheet_;
    std::array<QImage, MaxSheetLabels + 1> labelThumbnails_;

    std::vector<std::unique_ptr<TVLGraphic>> objects_;
    TGroups groups_;
    std::vector<TDesignItem> selection_;
    // Where each selected item stands in selection_ (and handles_).
    std::unordered_map<const void*, std::size_t> selectedIndex_;
    std::vector<TGrabHandles> handles_;
    TObjectMaker maker_;
    std::unique_ptr<TVLEditRecorder> recorder_;
    std::unique_ptr<TLabelDesigns> labelDesigns_;
    int muteInvalidation_ = 0;
    int groupIdCounter_ = 0;
    int mutedEvents_ = 0;
    int notLive_ = 0;
    bool editing_ = false;
    int undoLimit_ = 100;
    QString clipArtFolder_;
    QString calendarClipArtFolder_;
    long double thumbnailScale_ = 1.0L;
    bool textFrameVisible_ = true;
    platform::TColor textFrameColor_ = 0x808080;
    int textFrameWidth_ = 4;
    // The picture AddPictureObject was last given; pictures and calendar clip art created later
    // while Live start with a copy of it.
    TVLPicture suppliedPicture_;
    bool hasSuppliedPicture_ = false;
    int printingLabel_ = 0;
    int sampleLoads_ = 0;
};

} // namespace designer
