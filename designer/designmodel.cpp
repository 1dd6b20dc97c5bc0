#include "designer/designmodel.h"

#include "designer/labeldesignfiles.h"
#include "designer/undorecorder.h"
#include "objects/factory.h"
#include "objects/textcustomlabel.h"
#include "sheet/sheetmixed.h"

#include <algorithm>

namespace designer {

DesignModel::DesignModel()
    : sheet_(this), maker_(objects::CreateGraphic), recorder_(std::make_unique<TVLUndoRecorder>(*this)),
      labelDesigns_(std::make_unique<TLabelDesigns>(*this)) {}

DesignModel::~DesignModel() {
    view_ = nullptr;
    DestroyObjects();
}

void DesignModel::DestroyObjects() {
    // Objects may call back into the model while they go.
    selection_.clear();
    selectedIndex_.clear();
    handles_.clear();
    groups_.Clear();
    {
        const MutedRepaint muted(*this);
        while (!objects_.empty()) objects_.pop_back();
    }
}

QSize DesignModel::ClientSize() const {
    return view_ != nullptr ? view_->ClientSize() : clientSize_;
}

// ===== What objects ask of their designer.

const TVLScreen& DesignModel::Screen() const {
    return screen_ != nullptr ? *screen_ : objects::SystemScreen();
}

void DesignModel::SetScreen(const TVLScreen* screen) {
    screen_ = screen;
    RefreshAllObjects();
}

int DesignModel::HorzScrollPos() const {
    return view_ != nullptr ? view_->HorzScrollPos() : 0;
}

int DesignModel::VertScrollPos() const {
    return view_ != nullptr ? view_->VertScrollPos() : 0;
}

TVLLabelGeometry DesignModel::Label() const {
    TVLLabelGeometry g;
    g.Left = sheet_.Left();
    g.Top = sheet_.Top();
    g.Width = sheet_.Width();
    g.Height = sheet_.Height();
    g.RoundWidth = sheet_.RoundWidth();
    g.RoundHeight = sheet_.RoundHeight();
    g.HoleLeft = sheet_.HoleLeft();
    g.HoleTop = sheet_.HoleTop();
    g.HoleWidth = sheet_.HoleWidth();
    g.HoleHeight = sheet_.HoleHeight();
    g.HoleRoundWidth = sheet_.HoleRoundWidth();
    g.HoleRoundHeight = sheet_.HoleRoundHeight();
    return g;
}

QWidget* DesignModel::Canvas() const {
    return view_ != nullptr ? view_->EditorParent() : nullptr;
}

void DesignModel::InvalidateRect(const platform::GdiRect& area) {
    if (muteInvalidation_ > 0 || area.isEmpty() || view_ == nullptr) return;
    view_->AreaChanged(area);
}

TVLTextFrameOptions DesignModel::TextFrameOptions() const {
    return {textFrameVisible_, textFrameColor_, textFrameWidth_};
}

void DesignModel::UpdateLabelThumbnail() {
    recorder_->UpdateLabelThumbnail();
}

// ===== Millimetres and pixels.

int DesignModel::MmToPx(long double mm) const {
    return ::MmToPx(mm, Screen().PixelsPerInch(), zoom_);
}

long double DesignModel::PxToMm(long double px) const {
    return ::PxToMm(px, Screen().PixelsPerInch(), zoom_);
}

int DesignModel::RulerUnitsToPixels(long double value) const {
    if (!(value > 0)) return 0;
    return MmToPx(objects::RulerUnitToMm(value, rulerUnit_));
}

long double DesignModel::PixelsToRulerUnits(long double pixels) const {
    if (!(pixels > 0)) return 0;
    return objects::MmToRulerUnit(PxToMm(pixels), rulerUnit_);
}

// ===== Properties.

bool DesignModel::SetZoom(int zoom) {
    if (zoom <= 0) return false;
    if (zoom == zoom_) return true;
    zoom_ = zoom;
    {
        const MutedRepaint muted(*this);
        for (const auto& o : objects_) o->SetZoom(zoom);
    }
    return true;
}

void DesignModel::SetSheetInfo(const TVLSheetInfo& info) {
    sheetInfo_ = info;
    SheetChanged();
}

void DesignModel::SetTextFrameOptions(bool visible, int width, platform::TColor color) {
    textFrameVisible_ = visible;
    textFrameWidth_ = width;
    textFrameColor_ = color;
    RefreshAllObjects();
}

void DesignModel::SheetChanged() {
    if (view_ != nullptr) view_->SurfaceChanged();
}

void DesignModel::LabelMoved(bool across) {
    if (view_ != nullptr) view_->LabelMoved(across);
}

// ===== Fields.

bool DesignModel::Modified() const {
    return labelDesigns_->DiffersFromSaved();
}

void DesignModel::SetModified(bool modified) {
    if (!modified) labelDesigns_->MarkSaved();
    if (view_ != nullptr) view_->ModifiedChanged();
}

void DesignModel::ForgetSaved() {
    labelDesigns_->ForgetSaved();
    if (view_ != nullptr) view_->ModifiedChanged();
}

void DesignModel::DocumentChanged() {
    if (view_ != nullptr) view_->ModifiedChanged();
}

int DesignModel::CurrentLabel() const {
    return labelDesigns_->CurrentLabel();
}

bool DesignModel::CommonLayerActive() const {
    return labelDesigns_->CommonLayerActive();
}

int DesignModel::MixLabelIndex() const {
    return labelDesigns_->ShownLabel();
}

int DesignModel::LayerTagBase() const {
    return CurrentLabel() == 0 ? 1 : 10001;
}

bool DesignModel::LabelHasContent(int label) const {
    return labelDesigns_->HasDesign(label);
}

QImage DesignModel::LabelThumbnail(int label) const {
    if (label < 0 || label > MaxSheetLabels) return {};
    return labelThumbnails_[static_cast<std::size_t>(label)];
}

void DesignModel::SetLabelThumbnail(int label, const QImage& thumbnail) {
    if (label < 0 || label > MaxSheetLabels) return;
    labelThumbnails_[static_cast<std::size_t>(label)] = thumbnail;
}

int DesignModel::LabelCount() const {
    return static_cast<int>(std::min<std::int64_t>(sheet::SheetLabelCount(sheetInfo_), MaxSheetLabels));
}

TVLMixLBLInfo DesignModel::GetMixLabelInfo(int label) const {
    TVLMixLBLInfo result;
    const int count = std::min(sheetInfo_.MixedLabelCnt, MaxSheetLabels);
    if (label < 1 || label > count) {
        result.Lefts = QStringLiteral("melong");
        return result;
    }
    const TVLMixLBLInfo& info = sheetInfo_.MixedLabelInfo;
    // Value n of a list, the last one for labels past its end (the rule of every mixed-sheet
    // reader), "0" for an empty list.
    auto pick = [label](const QString& list) {
        const QStringList values = sheet::SplitMixedList(list);
        if (values.isEmpty()) return QStringLiteral("0");
        const QString& v = values[std::min<qsizetype>(label - 1, values.size() - 1)];
        return v.isEmpty() ? QStringLiteral("0") : v;
    };
    result.Lefts = pick(info.Lefts);
    result.Tops = pick(info.Tops);
    result.Heights = pick(info.Heights);
    result.Widths = pick(info.Widths);
    result.RoundWidths = pick(info.RoundWidths);
    result.RoundHeights = pick(info.RoundHeights);
    result.LabelTypes = pick(info.LabelTypes);
    result.HoleTypes = pick(info.HoleTypes);
    const bool hole = result.HoleTypes != QLatin1String("0");
    result.HoleLefts = hole ? pick(info.HoleLefts) : QStringLiteral("0");
    result.HoleTops = hole ? pick(info.HoleTops) : QStringLiteral("0");
    result.HoleHeights = hole ? pick(info.HoleHeights) : QStringLiteral("0");
    result.HoleWidths = hole ? pick(info.HoleWidths) : QStringLiteral("0");
    result.HoleRoundWidths = hole ? pick(info.HoleRoundWidths) : QStringLiteral("0");
    result.HoleRoundHeights = hole ? pick(info.HoleRoundHeights) : QStringLiteral("0");
    return result;
}

// ===== Objects.

void DesignModel::SetObjectMaker(TObjectMaker maker) {
    maker_ = maker ? std::move(maker) : TObjectMaker(objects::CreateGraphic);
}

void DesignModel::SetRecorder(std::unique_ptr<TVLEditRecorder> recorder) {
    recorder_ = recorder ? std::move(recorder) : std::make_unique<TVLEditRecorder>();
}

std::unique_ptr<TVLGraphic> DesignModel::CreateObject(TObjectType kind) {
    std::unique_ptr<TVLGraphic> object = maker_(kind, this);
    if (!object) return nullptr;
    object->SetDesigner(this);
    if (Live()) object->SetZoom(zoom_);
    // Not for objects read from files: they must show their own picture, or none.
    if (Live() && hasSuppliedPicture_ && (kind == otImage || kind == otCalClipArt))
        ApplySuppliedPicture(*object, false);
    return object;
}

TVLGraphic* DesignModel::TakeObject(std::unique_ptr<TVLGraphic> object) {
    object->SetDesigner(this);
    object->SetZoom(zoom_);
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

TVLGraphic* DesignModel::AdoptObject(std::unique_ptr<TVLGraphic> object) {
    if (!object) return nullptr;
    TVLGraphic* adopted = TakeObject(std::move(object));
    if (adopted->Visible()) InvalidateRect(adopted->BoundsRect());
    if (view_ != nullptr) view_->ExtentChanged();
    return adopted;
}

std::vector<TVLGraphic*> DesignModel::AdoptObjects(std::vector<std::unique_ptr<TVLGraphic>> objects) {
    std::vector<TVLGraphic*> adopted;
    adopted.reserve(objects.size());
    const std::size_t before = objects_.size();
    objects_.reserve(before + objects.size());
    // One repaint of the bounding box of the adopted objects; none while they take the zoom.
    std::optional<platform::GdiRect> area;
    {
        const MutedRepaint muted(*this);
        for (std::unique_ptr<TVLGraphic>& object : objects) {
            TVLGraphic* o = object ? TakeObject(std::move(object)) : nullptr;
            adopted.push_back(o);
            if (o == nullptr || !o->Visible()) continue;
            const platform::GdiRect r = o->BoundsRect();
            if (r.isEmpty()) continue;
            area = !area
                       ? r
                       : platform::GdiRect{std::min(area->left, r.left), std::min(area->top, r.top),
                                           std::max(area->right, r.right), std::max(area->bottom, r.bottom)};
        }
    }
    if (area) InvalidateRect(*area);
    if (view_ != nullptr && objects_.size() > before) view_->ExtentChanged();
    return adopted;
}

int DesignModel::IndexOfObject(const TVLGraphic* object) const {
    for (std::size_t i = objects_.size(); i-- > 0;)
        if (objects_[i].get() == object) return static_cast<int>(i);
    return -1;
}

TVLGraphic* DesignModel::Object(int index) const {
    if (index < 0 || index >= ObjectCount()) return nullptr;
    return objects_[static_cast<std::size_t>(index)].get();
}

std::vector<TVLGraphic*> DesignModel::Objects() const {
    std::vector<TVLGraphic*> list;
    list.reserve(objects_.size());
    for (const auto& o : objects_) list.push_back(o.get());
    return list;
}

void DesignModel::ForgetObject(const TVLGraphic* object) {
    if (view_ != nullptr) view_->ObjectLeaving(*object);
    const std::vector<const TGroupInfo*> freed = groups_.ForgetObject(object);
    bool changed = false;
    auto drop = [&](const void* key) {
        const int i = IndexInSelection(key);
        if (i < 0) return;
        EraseFromSelection(static_cast<std::size_t>(i));
        changed = true;
    };
    drop(object);
    for (const TGroupInfo* g : freed) drop(g);
    // A group that lost a member has new bounds.
    for (TGrabHandles& h : handles_)
        if (h.Item().IsGroup()) {
            InvalidateRect(h.Area());
            if (h.Place()) InvalidateRect(h.Area());
        }
    if (changed) DoSelectedChange();
}

void DesignModel::EndEditingOf(TVLGraphic& object) {
    auto* text = dynamic_cast<TVLCustomLabel*>(&object);
    if (text == nullptr || !text->InPlaceEditing()) return;
    text->Execute(kExecuteEndEdit);
    // Only one text is edited at a time, so once it leaves nothing is; the surface takes back the
    // keys its editor had.
    editing_ = false;
    if (view_ != nullptr) view_->EditingEnded();
}

std::unique_ptr<TVLGraphic> DesignModel::ReleaseObject(TVLGraphic* object) {
    const int index = IndexOfObject(object);
    if (index < 0) return nullptr;
    EndEditingOf(*object);
    ForgetObject(object);
    recorder_->ObjectReleased(*object);
    std::unique_ptr<TVLGraphic> taken = std::move(objects_[static_cast<std::size_t>(index)]);
    objects_.erase(objects_.begin() + index);
    InvalidateRect(taken->BoundsRect());
    if (view_ != nullptr) view_->ExtentChanged();
    return taken;
}

void DesignModel::FreeObject(TVLGraphic* object) {
    ReleaseObject(object).reset();
}

void DesignModel::FreeObjects(const std::vector<TVLGraphic*>& objects) {
    std::unordered_set<const TVLGraphic*> onSurface;
    onSurface.reserve(objects_.size());
    for (const auto& o : objects_) onSurface.insert(o.get());
    std::unordered_set<const TVLGraphic*> leaving;
    leaving.reserve(objects.size());
    for (TVLGraphic* o : objects)
        if (onSurface.contains(o) && leaving.insert(o).second) EndEditingOf(*o);
    if (leaving.empty()) return;
    if (view_ != nullptr) view_->ObjectsLeaving(leaving);
    const std::vector<const TGroupInfo*> freed = groups_.ForgetObjects(leaving);
    std::unordered_set<const void*> dropped(leaving.begin(), leaving.end());
    dropped.insert(freed.begin(), freed.end());
    bool changed = false;
    for (std::size_t i = 0; i < selection_.size(); ++i) {
        if (!dropped.contains(selection_[i].Key())) continue;
        InvalidateRect(handles_[i].Area());
        changed = true;
    }
    if (changed) {
        std::vector<TDesignItem> kept;
        std::vector<TGrabHandles> keptHandles;
        for (std::size_t i = 0; i < selection_.size(); ++i) {
            if (dropped.contains(selection_[i].Key())) continue;
            kept.push_back(selection_[i]);
            keptHandles.push_back(handles_[i]);
        }
        selection_ = std::move(kept);
        handles_ = std::move(keptHandles);
        selectedIndex_.clear();
        for (std::size_t i = 0; i < selection_.size(); ++i) selectedIndex_.emplace(selection_[i].Key(), i);
    }
    // A group that lost a member has new bounds.
    for (TGrabHandles& h : handles_)
        if (h.Item().IsGroup()) {
            InvalidateRect(h.Area());
            if (h.Place()) InvalidateRect(h.Area());
        }
    std::vector<std::unique_ptr<TVLGraphic>> taken;
    taken.reserve(leaving.size());
    std::erase_if(objects_, [&](std::unique_ptr<TVLGraphic>& o) {
        if (!leaving.contains(o.get())) return false;
        recorder_->ObjectReleased(*o);
        taken.push_back(std::move(o));
        return true;
    });
    for (const auto& o : taken) InvalidateRect(o->BoundsRect());
    if (view_ != nullptr) view_->ExtentChanged();
    if (changed) DoSelectedChange();
}

TVLGraphic* DesignModel::ReplaceObject(TVLGraphic* object, std::unique_ptr<TVLGraphic> replacement) {
    const int index = IndexOfObject(object);
    if (index < 0 || !replacement) return nullptr;
    EndEditingOf(*object);
    if (view_ != nullptr) view_->ObjectLeaving(*object);
    recorder_->ObjectReleased(*object);
    TVLGraphic* fresh = replacement.get();
    fresh->SetDesigner(this);
    fresh->SetZoom(zoom_);
    fresh->GroupId = object->GroupId;
    fresh->SetVisible(object->Visible());
    for (int g = 0; g < groups_.Count(); ++g)
        for (TDesignItem& m : groups_.GetItem(g)->Members)
            if (m.Object == object) m.Object = fresh;
    if (const int i = IndexInSelection(object); i >= 0) {
        const auto at = static_cast<std::size_t>(i);
        InvalidateRect(handles_[at].Area());
        selectedIndex_.erase(object);
        selectedIndex_.emplace(fresh, at);
        selection_[at].Object = fresh;
        TGrabHandles handles(selection_[at]);
        handles.Visible = handles_[at].Visible;
        handles.ShowMode = handles_[at].ShowMode;
        handles_[at] = handles;
    }
    InvalidateRect(object->BoundsRect());
    objects_[static_cast<std::size_t>(index)] = std::move(replacement);
    InvalidateRect(fresh->BoundsRect());
    UpdateAllHandles();
    if (view_ != nullptr) view_->ExtentChanged();
    return fresh;
}

void DesignModel::SetObjectOrder(const std::vector<TVLGraphic*>& order) {
    std::unordered_map<const TVLGraphic*, std::size_t> rank;
    rank.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) rank.emplace(order[i], i);
    std::stable_sort(objects_.begin(), objects_.end(), [&rank](const auto& a, const auto& b) {
        const auto ra = rank.find(a.get());
        const auto rb = rank.find(b.get());
        const std::size_t last = rank.size();
        return (ra != rank.end() ? ra->second : last) < (rb != rank.end() ? rb->second : last);
    });
    if (view_ != nullptr) view_->SurfaceChanged();
}

void DesignModel::ClearObjects() {
    selection_.clear();
    selectedIndex_.clear();
    handles_.clear();
    if (view_ != nullptr) view_->ObjectsCleared();
    groups_.Clear();
    {
        const MutedRepaint muted(*this);
        while (!objects_.empty()) {
            recorder_->ObjectReleased(*objects_.back());
            objects_.pop_back();
        }
    }
    // A text edited in place went with its editor.
    editing_ = false;
    groupIdCounter_ = 0;
    recorder_->ClearUndo();
    RefreshAllObjects();
    DoSelectedChange();
    if (view_ != nullptr) view_->ModifiedChanged();
}

void DesignModel::ApplySheetOffset() {
    {
        const MutedRepaint muted(*this);
        for (const auto& o : objects_)
            o->SetObjectBounds(o->ObjectLeft() - sheet_.HorzShift(), o->ObjectTop() - sheet_.VertShift(),
                               o->ObjectWidth(), o->ObjectHeight());
    }
    RefreshAllObjects();
}

void DesignModel::RefreshAllObjects() {
    {
        const MutedRepaint muted(*this);
        for (const auto& o : objects_) o->UpdateBounds();
    }
    for (TGrabHandles& h : handles_) h.Place();
    if (view_ != nullptr) view_->SurfaceChanged();
}

// ===== Notifications.

void DesignModel::DoSelectedChange() {
    if (EventsEnabled() && view_ != nullptr) view_->SelectionChanged();
}

void DesignModel::DoUndoInfoChange(int stepCount) {
    // The steps of the surface, then the label-sheet commands before them.
    if (view_ == nullptr) return;
    view_->UndoInfoChanged(stepCount + labelDesigns_->UndoStepCount());
    // Every step kept or taken back may have changed the document: whatever shows Modified asks
    // again, so a change made in a dialog shows as much as one made on the surface.
    view_->ModifiedChanged();
}

void DesignModel::DoChangeClipboard() {
    if (view_ != nullptr) view_->ClipboardChanged();
}

void DesignModel::DoEditRefused(const QString& reason) {
    if (view_ != nullptr) view_->EditRefused(reason);
}

// ===== Selection.

int DesignModel::IndexInSelection(const void* key) const {
    const auto it = selectedIndex_.find(key);
    return it == selectedIndex_.end() ? -1 : static_cast<int>(it->second);
}

TDesignItem DesignModel::TopItemOf(TVLGraphic* object) const {
    if (TGroupInfo* top = groups_.GetTopGroup(object)) return TDesignItem::Of(top);
    return TDesignItem::Of(object);
}

void DesignModel::AppendToSelection(TDesignItem item) {
    selectedIndex_.emplace(item.Key(), selection_.size());
    selection_.push_back(item);
    handles_.emplace_back(item);
    InvalidateRect(handles_.back().Area());
}

void DesignModel::EraseFromSelection(std::size_t index) {
    InvalidateRect(handles_[index].Area());
    selectedIndex_.erase(selection_[index].Key());
    selection_.erase(selection_.begin() + static_cast<std::ptrdiff_t>(index));
    handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < selection_.size(); ++i) selectedIndex_[selection_[i].Key()] = i;
}

void DesignModel::AddToSelection(TDesignItem item) {
    if (item.Object != nullptr) item = TopItemOf(item.Object);
    if (item.IsEmpty() || selectedIndex_.count(item.Key()) != 0) return;
    AppendToSelection(item);
    DoSelectedChange();
}

void DesignModel::RemoveFromSelection(TDesignItem item) {
    if (item.Object != nullptr) item = TopItemOf(item.Object);
    const int i = IndexInSelection(item.Key());
    if (i < 0) return;
    EraseFromSelection(static_cast<std::size_t>(i));
    DoSelectedChange();
}

void DesignModel::ClearSelection() {
    for (const TGrabHandles& h : handles_) InvalidateRect(h.Area());
    selection_.clear();
    selectedIndex_.clear();
    handles_.clear();
    DoSelectedChange();
}

void DesignModel::SelectOnly(TDesignItem item) {
    {
        const MutedEvents muted(*this);
        ClearSelection();
    }
    AddToSelection(item);
}

void DesignModel::SelectObjects(const std::vector<TVLGraphic*>& objects) {
    std::vector<TDesignItem> items;
    items.reserve(objects.size());
    for (TVLGraphic* o : objects) items.push_back(TDesignItem::Of(o));
    SelectItems(items);
}

void DesignModel::SelectItems(const std::vector<TDesignItem>& items) {
    {
        const MutedEvents muted(*this);
        ClearSelection();
        const auto top = groups_.TopGroups();
        for (TDesignItem item : items) {
            if (item.Object != nullptr)
                if (const auto group = top.find(item.Object); group != top.end())
                    item = TDesignItem::Of(group->second);
            if (!item.IsEmpty() && selectedIndex_.count(item.Key()) == 0) AppendToSelection(item);
        }
    }
    DoSelectedChange();
}

void DesignModel::SelectAll() {
    for (const TGrabHandles& h : handles_) InvalidateRect(h.Area());
    selection_.clear();
    selectedIndex_.clear();
    handles_.clear();
    selection_.reserve(objects_.size());
    handles_.reserve(objects_.size());
    const auto top = groups_.TopGroups();
    for (const auto& o : objects_) {
        const auto group = top.find(o.get());
        const TDesignItem item =
            group != top.end() ? TDesignItem::Of(group->second) : TDesignItem::Of(o.get());
        if (selectedIndex_.count(item.Key()) == 0) AppendToSelection(item);
    }
    DoSelectedChange();
}

bool DesignModel::IsSelected(const TVLGraphic* object) const {
    if (selectedIndex_.count(object) != 0) return true;
    if (object == nullptr || groups_.Count() == 0) return false;
    for (const TDesignItem& item : selection_)
        if (item.Group != nullptr && item.Group->Contains(object)) return true;
    return false;
}

void DesignModel::GetSelectedObjects(std::vector<TVLGraphic*>& list) const {
    for (const TDesignItem& item : selection_) {
        if (item.Object != nullptr) list.push_back(item.Object);
        if (item.Group != nullptr) item.Group->GetObjects(list);
    }
}

std::vector<TVLGraphic*> DesignModel::SelectedObjects() const {
    std::vector<TVLGraphic*> list;
    list.reserve(selection_.size());
    GetSelectedObjects(list);
    return list;
}

void DesignModel::UpdateAllHandles() {
    for (TGrabHandles& h : handles_) {
        const platform::GdiRect old = h.Area();
        if (!h.Place()) continue;
        InvalidateRect(old);
        InvalidateRect(h.Area());
    }
}

void DesignModel::UpdateHandlesOf(TVLGraphic& object) {
    if (object.GroupId != 0) {
        UpdateAllHandles();
        return;
    }
    const int i = IndexInSelection(&object);
    if (i < 0) return;
    TGrabHandles& h = handles_[static_cast<std::size_t>(i)];
    const platform::GdiRect old = h.Area();
    if (!h.Place()) return;
    InvalidateRect(old);
    InvalidateRect(h.Area());
}

void DesignModel::ShowHandlesOf(TVLGraphic& object) {
    for (TGrabHandles& h : handles_)
        if (object.GroupId != 0 || h.Item().Object == &object) {
            h.Visible = true;
            InvalidateRect(h.Area());
        }
}

void DesignModel::HideHandlesOf(TVLGraphic& object) {
    for (TGrabHandles& h : handles_)
        if (object.GroupId != 0 || h.Item().Object == &object) {
            InvalidateRect(h.Area());
            h.Visible = false;
        }
}

void DesignModel::SelectInRect(const platform::GdiRect& rect, int mode) {
    platform::GdiRect r = rect;
    NormalizeRect(r);
    const bool partial = mode == 1;
    const std::size_t before = selection_.size();
    {
        const MutedEvents muted(*this);
        for (const auto& o : objects_)
            if (o->Visible() && o->IntersectsRect(r, partial)) AddToSelection(o.get());
    }
    if (selection_.size() != before) DoSelectedChange();
}

TVLGraphic* DesignModel::FindObjectAt(int x, int y) const {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        const TVLGraphic& o = **it;
        if (!o.Visible()) continue;
        // No object's hit test reaches past its bounds widened by 4 px and its pen, so the
        // others need not be asked.
        const platform::GdiRect& b = o.BoundsRect();
        const int reach = 4 + std::max(0, o.Pen().Width);
        if (x < b.left - reach || x > b.right + reach || y < b.top - reach || y > b.bottom + reach) continue;
        if (o.HitTest(x, y)) return it->get();
    }
    return nullptr;
}

bool DesignModel::PointInSelection(int x, int y) const {
    for (const TGrabHandles& h : handles_)
        if (PtInRect(ItemRectOf(h.Item()).ToGdiRect(), x, y)) return true;
    return false;
}

} // namespace designer
