#include "designer/designer.h"

#include "common/langtext.h"
#include "designer/designercanvas.h"
#include "designer/undorecorder.h"
#include "objects/factory.h"
#include "objects/textcustomlabel.h"
#include "sheet/sheetmixed.h"

#include <QDir>
#include <QEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <set>

namespace {

// Label-file prefixes of the designers alive in this program: each designer takes the first free
// one, so two designers pointed at one folder still write files of their own.
std::set<int>& prefixesInUse() {
    static std::set<int> used;
    return used;
}

int claimPrefix() {
    std::set<int>& used = prefixesInUse();
    int n = 0;
    while (used.count(n) != 0) ++n;
    used.insert(n);
    return n;
}

} // namespace

TVLDesigner::TVLDesigner(QWidget* parent)
    : QAbstractScrollArea(parent), sheet_(this), maker_(CreateGraphic),
      recorder_(std::make_unique<TVLUndoRecorder>(*this)) {
    canvas_ = new TVLDesignerCanvas(*this);
    setViewport(canvas_);
    // The canvas takes the keyboard itself (the scroll area would scroll with the arrow keys).
    canvas_->setFocusProxy(nullptr);
    canvas_->setAutoFillBackground(false);
    setFocusProxy(canvas_);
    setFont(QFont(GetLangText(1), 10));
    resize(400, 250);

    prefixNumber_ = claimPrefix();
    labelFilePrefix_ = QString::asprintf("%02d", prefixNumber_);
    tempDir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/oravix-designer-XXXXXX"));
    if (tempDir_->isValid()) TempFolder = tempDir_->path() + QLatin1Char('/');

    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (TVLRulerLink* r = TopRuler()) r->SetRulerScrollPos(value);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (TVLRulerLink* r = LeftRuler()) r->SetRulerScrollPos(value);
    });
    SetModified(false);
}

TVLDesigner::~TVLDesigner() {
    // Objects may call back into the designer while they go.
    selection_.clear();
    handles_.clear();
    dragList_.clear();
    groups_.Clear();
    ++muteInvalidation_;
    while (!objects_.empty()) objects_.pop_back();
    prefixesInUse().erase(prefixNumber_);
}

// ===== What objects ask of their designer.

const TVLScreen& TVLDesigner::Screen() const {
    return screen_ != nullptr ? *screen_ : SystemScreen();
}

void TVLDesigner::SetScreen(const TVLScreen* screen) {
    screen_ = screen;
    RefreshAllObjects();
}

int TVLDesigner::HorzScrollPos() const {
    return horizontalScrollBar()->value();
}

int TVLDesigner::VertScrollPos() const {
    return verticalScrollBar()->value();
}

TVLLabelGeometry TVLDesigner::Label() const {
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

QWidget* TVLDesigner::Canvas() const {
    return canvas_;
}

// ===== Millimetres and pixels.

int TVLDesigner::MmToPx(long double mm) const {
    return ::MmToPx(mm, Screen().PixelsPerInch(), zoom_);
}

long double TVLDesigner::PxToMm(long double px) const {
    return ::PxToMm(px, Screen().PixelsPerInch(), zoom_);
}

int TVLDesigner::MMToPixels(long double value) const {
    if (!(value > 0)) return 0;
    return MmToPx(RulerUnitToMm(value, rulerUnit_));
}

long double TVLDesigner::PixelsToMM(long double pixels) const {
    if (!(pixels > 0)) return 0;
    return MmToRulerUnit(PxToMm(pixels), rulerUnit_);
}

// ===== Properties.

bool TVLDesigner::SetZoom(int zoom) {
    if (zoom <= 0) return false;
    if (zoom == zoom_) return true;
    zoom_ = zoom;
    if (TVLRulerLink* r = TopRuler()) r->SetRulerZoom(zoom);
    if (TVLRulerLink* r = LeftRuler()) r->SetRulerZoom(zoom);
    // The label edge moves in pixels with the zoom: the rulers' zero must follow it.
    if (sheet_.Visible()) {
        if (TVLRulerLink* r = TopRuler()) r->SetRulerIndent(MmToPx(sheet_.Left()));
        if (TVLRulerLink* r = LeftRuler()) r->SetRulerIndent(MmToPx(sheet_.Top()));
    }
    ++muteInvalidation_;
    for (const auto& o : objects_) o->SetZoom(zoom);
    --muteInvalidation_;
    UpdateScrollRange();
    RefreshAllObjects();
    return true;
}

void TVLDesigner::SetRulerUnit(TRulerUnit unit) {
    rulerUnit_ = unit;
    if (TVLRulerLink* r = TopRuler()) r->SetRulerUnit(unit);
    if (TVLRulerLink* r = LeftRuler()) r->SetRulerUnit(unit);
}

void TVLDesigner::SetShowRuler(bool show) {
    showRuler_ = show;
    if (TVLRulerLink* r = TopRuler()) r->SetRulerVisible(show);
    if (TVLRulerLink* r = LeftRuler()) r->SetRulerVisible(show);
}

void TVLDesigner::SetShowSheet(bool show) {
    showSheet_ = show;
    SheetChanged();
}

TVLRulerLink* TVLDesigner::TopRuler() const {
    if (topRulerTracked_ && topRulerLife_.isNull()) return nullptr;
    return topRuler_;
}

TVLRulerLink* TVLDesigner::LeftRuler() const {
    if (leftRulerTracked_ && leftRulerLife_.isNull()) return nullptr;
    return leftRuler_;
}

void TVLDesigner::SetTopRuler(TVLRulerLink* ruler, QObject* lifetime) {
    topRuler_ = ruler;
    topRulerLife_ = lifetime;
    topRulerTracked_ = lifetime != nullptr;
    if (ruler == nullptr) return;
    ruler->SetRulerZoom(zoom_);
    ruler->SetRulerScrollPos(HorzScrollPos());
    ruler->SetRulerUnit(rulerUnit_);
}

void TVLDesigner::SetLeftRuler(TVLRulerLink* ruler, QObject* lifetime) {
    leftRuler_ = ruler;
    leftRulerLife_ = lifetime;
    leftRulerTracked_ = lifetime != nullptr;
    if (ruler == nullptr) return;
    ruler->SetRulerZoom(zoom_);
    ruler->SetRulerScrollPos(VertScrollPos());
    ruler->SetRulerUnit(rulerUnit_);
}

// ===== Fields.

void TVLDesigner::SetModified(bool modified) {
    modified_ = modified;
    if (ChangeModified) ChangeModified(*this);
}

TVLTextFrameOptions TVLDesigner::TextFrameOptions() const {
    return {TextFrameVisible, TextFrameColor, TextFrameWidth};
}

void TVLDesigner::UpdateLabelThumbnail() {
    recorder_->UpdateLabelThumbnail();
}

void TVLDesigner::SetTextFrameOptions(bool visible, int width, platform::TColor color) {
    TextFrameVisible = visible;
    TextFrameWidth = width;
    TextFrameColor = color;
    RefreshAllObjects();
}

void TVLDesigner::SetSheetInfo(const TVLSheetInfo& info) {
    sheetInfo_ = info;
    SheetChanged();
}

QString TVLDesigner::LabelFileName(int label) const {
    return TempFolder + labelFilePrefix_ + QString::asprintf("_%.3d", label) + QStringLiteral(".$$$");
}

bool TVLDesigner::LabelHasContent(int label) const {
    if (label < 0 || label > MaxSheetLabels) return false;
    return labelHasContent_[static_cast<std::size_t>(label)];
}

void TVLDesigner::SetLabelHasContent(int label, bool content) {
    if (label < 0 || label > MaxSheetLabels) return;
    labelHasContent_[static_cast<std::size_t>(label)] = content;
}

QImage TVLDesigner::LabelThumbnail(int label) const {
    if (label < 0 || label > MaxSheetLabels) return {};
    return labelThumbnails_[static_cast<std::size_t>(label)];
}

void TVLDesigner::SetLabelThumbnail(int label, const QImage& thumbnail) {
    if (label < 0 || label > MaxSheetLabels) return;
    labelThumbnails_[static_cast<std::size_t>(label)] = thumbnail;
}

int TVLDesigner::LabelCount() const {
    return static_cast<int>(std::min<std::int64_t>(sheet::SheetLabelCount(sheetInfo_), MaxSheetLabels));
}

TVLMixLBLInfo TVLDesigner::GetMixLabelInfo(int label) const {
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

void TVLDesigner::SetObjectMaker(TObjectMaker maker) {
    maker_ = maker ? std::move(maker) : TObjectMaker(CreateGraphic);
}

void TVLDesigner::SetRecorder(std::unique_ptr<TVLEditRecorder> recorder) {
    recorder_ = recorder ? std::move(recorder) : std::make_unique<TVLEditRecorder>();
}

std::unique_ptr<TVLGraphic> TVLDesigner::CreateObject(TObjectType kind) {
    std::unique_ptr<TVLGraphic> object = maker_(kind, this);
    if (!object) return nullptr;
    object->SetDesigner(this);
    if (Live) object->SetZoom(zoom_);
    // Not for objects read from files: they must show their own picture, or none.
    if (Live && HasSuppliedPicture && (kind == otImage || kind == otCalClipArt))
        ApplySuppliedPicture(*object, false);
    return object;
}

TVLGraphic* TVLDesigner::AdoptObject(std::unique_ptr<TVLGraphic> object) {
    if (!object) return nullptr;
    object->SetDesigner(this);
    object->SetZoom(zoom_);
    objects_.push_back(std::move(object));
    TVLGraphic* adopted = objects_.back().get();
    if (adopted->Visible()) InvalidateRect(adopted->BoundsRect());
    rangeDirty_ = true;
    ScheduleFlush();
    return adopted;
}

int TVLDesigner::IndexOfObject(const TVLGraphic* object) const {
    for (std::size_t i = objects_.size(); i-- > 0;)
        if (objects_[i].get() == object) return static_cast<int>(i);
    return -1;
}

TVLGraphic* TVLDesigner::Object(int index) const {
    if (index < 0 || index >= ObjectCount()) return nullptr;
    return objects_[static_cast<std::size_t>(index)].get();
}

std::vector<TVLGraphic*> TVLDesigner::Objects() const {
    std::vector<TVLGraphic*> list;
    list.reserve(objects_.size());
    for (const auto& o : objects_) list.push_back(o.get());
    return list;
}

void TVLDesigner::ForgetObject(const TVLGraphic* object) {
    std::erase(dragList_, object);
    const std::vector<const TGroupInfo*> freed = groups_.ForgetObject(object);
    bool changed = false;
    auto drop = [&](const void* key) {
        const int i = IndexInSelection(key);
        if (i < 0) return;
        InvalidateRect(handles_[static_cast<std::size_t>(i)].Area());
        selection_.erase(selection_.begin() + i);
        handles_.erase(handles_.begin() + i);
        selectedKeys_.erase(key);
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

void TVLDesigner::EndEditingOf(TVLGraphic& object) {
    auto* text = dynamic_cast<TVLCustomLabel*>(&object);
    if (text == nullptr || !text->InPlaceEditing()) return;
    text->Execute(exEndEdit);
    // Only one text is edited at a time, so once it leaves nothing is; the surface takes back the
    // keys its editor had.
    Editing = false;
    FocusCanvas();
}

std::unique_ptr<TVLGraphic> TVLDesigner::ReleaseObject(TVLGraphic* object) {
    const int index = IndexOfObject(object);
    if (index < 0) return nullptr;
    EndEditingOf(*object);
    ForgetObject(object);
    recorder_->ObjectReleased(*object);
    std::unique_ptr<TVLGraphic> taken = std::move(objects_[static_cast<std::size_t>(index)]);
    objects_.erase(objects_.begin() + index);
    InvalidateRect(taken->BoundsRect());
    rangeDirty_ = true;
    return taken;
}

void TVLDesigner::FreeObject(TVLGraphic* object) {
    ReleaseObject(object).reset();
}

void TVLDesigner::ClearObjects() {
    selection_.clear();
    selectedKeys_.clear();
    handles_.clear();
    dragList_.clear();
    moving_ = resizing_ = false;
    groups_.Clear();
    ++muteInvalidation_;
    while (!objects_.empty()) {
        recorder_->ObjectReleased(*objects_.back());
        objects_.pop_back();
    }
    --muteInvalidation_;
    // A text edited in place went with its editor.
    Editing = false;
    GroupIdCounter = 0;
    recorder_->ClearUndo();
    RefreshAllObjects();
    DoSelectedChange();
    SetModified(false);
}

void TVLDesigner::ApplySheetOffset() {
    ++muteInvalidation_;
    for (const auto& o : objects_)
        o->SetObjectBounds(o->ObjectLeft() - sheet_.HorzShift(), o->ObjectTop() - sheet_.VertShift(),
                           o->ObjectWidth(), o->ObjectHeight());
    --muteInvalidation_;
    RefreshAllObjects();
}

void TVLDesigner::SetAcceptFiles(bool accept) {
    canvas_->setAcceptDrops(accept);
}

void TVLDesigner::DropFile(const QString& fileName) {
    if (fileName.isEmpty()) return;
    if (OnDropFiles) {
        OnDropFiles(*this, fileName);
        return;
    }
    recorder_->LoadDesignFile(fileName);
}

// ===== Event firers.

void TVLDesigner::DoSelectedChange() {
    if (EventsEnabled && AfterSelectedChange) AfterSelectedChange(*this, selection_);
}

void TVLDesigner::DoUndoInfoChange(int stepCount) {
    if (AfterUndoInfoChange) AfterUndoInfoChange(*this, stepCount);
}

void TVLDesigner::DoChangeClipboard() {
    if (ChangeClipboard) ChangeClipboard(*this);
}

void TVLDesigner::DrawObjectTypeChanged() {
    if (AfterDrawObjectTypeChange) AfterDrawObjectTypeChange(*this, DrawObjectType);
}

void TVLDesigner::UpdateRulerMarkers(int x, int y) {
    if (TVLRulerLink* r = TopRuler()) r->SetRulerMarker(x);
    if (TVLRulerLink* r = LeftRuler()) r->SetRulerMarker(y);
    if (SetRulerPosition)
        SetRulerPosition(*this, PxToMm(static_cast<long double>(x) + HorzScrollPos()),
                         PxToMm(static_cast<long double>(y) + VertScrollPos()));
}

// ===== Selection.

int TVLDesigner::IndexInSelection(const void* key) const {
    if (selectedKeys_.count(key) == 0) return -1;
    for (std::size_t i = 0; i < selection_.size(); ++i)
        if (selection_[i].Key() == key) return static_cast<int>(i);
    return -1;
}

TDesignItem TVLDesigner::TopItemOf(TVLGraphic* object) const {
    if (TGroupInfo* top = groups_.GetTopGroup(object)) return TDesignItem::Of(top);
    return TDesignItem::Of(object);
}

void TVLDesigner::AddToSelection(TDesignItem item) {
    if (item.Object != nullptr) item = TopItemOf(item.Object);
    if (item.IsEmpty() || selectedKeys_.count(item.Key()) != 0) return;
    selection_.push_back(item);
    selectedKeys_.insert(item.Key());
    handles_.emplace_back(item);
    InvalidateRect(handles_.back().Area());
    DoSelectedChange();
}

void TVLDesigner::RemoveFromSelection(TDesignItem item) {
    if (item.Object != nullptr) item = TopItemOf(item.Object);
    const int i = IndexInSelection(item.Key());
    if (i < 0) return;
    InvalidateRect(handles_[static_cast<std::size_t>(i)].Area());
    selection_.erase(selection_.begin() + i);
    handles_.erase(handles_.begin() + i);
    selectedKeys_.erase(item.Key());
    DoSelectedChange();
}

void TVLDesigner::ClearSelection() {
    for (const TGrabHandles& h : handles_) InvalidateRect(h.Area());
    selection_.clear();
    selectedKeys_.clear();
    handles_.clear();
    DoSelectedChange();
}

void TVLDesigner::SelectOnly(TDesignItem item) {
    const bool events = EventsEnabled;
    EventsEnabled = false;
    ClearSelection();
    EventsEnabled = events;
    AddToSelection(item);
}

void TVLDesigner::SelectAll() {
    for (const TGrabHandles& h : handles_) InvalidateRect(h.Area());
    selection_.clear();
    selectedKeys_.clear();
    handles_.clear();
    for (const auto& o : objects_) {
        const TDesignItem item = TopItemOf(o.get());
        if (!selectedKeys_.insert(item.Key()).second) continue;
        selection_.push_back(item);
        handles_.emplace_back(item);
        InvalidateRect(handles_.back().Area());
    }
    DoSelectedChange();
}

bool TVLDesigner::IsSelected(const TVLGraphic* object) const {
    if (selectedKeys_.count(object) != 0) return true;
    if (object == nullptr || groups_.Count() == 0) return false;
    for (const TDesignItem& item : selection_)
        if (item.Group != nullptr && item.Group->Contains(object)) return true;
    return false;
}

void TVLDesigner::GetSelectedObjects(std::vector<TVLGraphic*>& list) const {
    for (const TDesignItem& item : selection_) {
        if (item.Object != nullptr) list.push_back(item.Object);
        if (item.Group != nullptr) item.Group->GetObjects(list);
    }
}

std::vector<TVLGraphic*> TVLDesigner::SelectedObjects() const {
    std::vector<TVLGraphic*> list;
    GetSelectedObjects(list);
    return list;
}

void TVLDesigner::UpdateAllHandles() {
    for (TGrabHandles& h : handles_) {
        const platform::GdiRect old = h.Area();
        if (!h.Place()) continue;
        InvalidateRect(old);
        InvalidateRect(h.Area());
    }
}

void TVLDesigner::UpdateHandlesOf(TVLGraphic& object) {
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

void TVLDesigner::ShowHandlesOf(TVLGraphic& object) {
    for (TGrabHandles& h : handles_)
        if (object.GroupId != 0 || h.Item().Object == &object) {
            h.Visible = true;
            InvalidateRect(h.Area());
        }
}

void TVLDesigner::HideHandlesOf(TVLGraphic& object) {
    for (TGrabHandles& h : handles_)
        if (object.GroupId != 0 || h.Item().Object == &object) {
            InvalidateRect(h.Area());
            h.Visible = false;
        }
}

// ===== Scrolling and repainting.

void TVLDesigner::InvalidateRect(const platform::GdiRect& area) {
    if (muteInvalidation_ > 0 || area.isEmpty()) return;
    // Room for the grab handles, which stand 3 pixels outside an object, and wide pens.
    const QRect r(area.left - 4, area.top - 4, area.width() + 8, area.height() + 8);
    dirty_ = dirty_.united(r);
    rangeDirty_ = true;
    ScheduleFlush();
}

void TVLDesigner::ScheduleFlush() {
    if (flushQueued_) return;
    flushQueued_ = true;
    QTimer::singleShot(0, this, [this] { FlushUpdates(); });
}

void TVLDesigner::FlushUpdates() {
    flushQueued_ = false;
    if (rangeDirty_) UpdateScrollRange();
    if (!dirty_.isEmpty()) canvas_->update(dirty_);
    dirty_ = {};
}

void TVLDesigner::RefreshAllObjects() {
    ++muteInvalidation_;
    for (const auto& o : objects_) o->UpdateBounds();
    --muteInvalidation_;
    for (TGrabHandles& h : handles_) h.Place();
    dirty_ = canvas_->rect();
    rangeDirty_ = true;
    ScheduleFlush();
}

void TVLDesigner::UpdateScrollRange() {
    rangeDirty_ = false;
    // The extent of the design area: the label with its shadow and every object, in pixels from
    // the area's origin.
    int right = 0;
    int bottom = 0;
    if (sheet_.Visible()) {
        right = MmToPx(sheet_.Left()) + MmToPx(sheet_.Width()) + 3;
        bottom = MmToPx(sheet_.Top()) + MmToPx(sheet_.Height()) + 3;
    }
    const int sx = HorzScrollPos();
    const int sy = VertScrollPos();
    for (const auto& o : objects_) {
        if (!o->Visible()) continue;
        right = std::max(right, o->Left() + o->Width() + sx);
        bottom = std::max(bottom, o->Top() + o->Height() + sy);
    }
    const QSize page = canvas_->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setPageStep(std::max(1, page.width()));
    v->setPageStep(std::max(1, page.height()));
    h->setSingleStep(20);
    v->setSingleStep(20);
    h->setRange(0, std::max(0, right - page.width()));
    v->setRange(0, std::max(0, bottom - page.height()));
}

void TVLDesigner::scrollContentsBy(int, int) {
    RefreshAllObjects();
    UpdateAllHandles();
}

void TVLDesigner::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TVLDesigner::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        event->ignore();
        return;
    }
    QScrollBar* v = verticalScrollBar();
    v->setValue(v->value() - steps * 20);
    event->accept();
}

bool TVLDesigner::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return false;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}
