/*
 * TVLDesigner is a scroll area whose viewport is the designer canvas, and the view its DesignModel
 * reports to. The model calls its view hooks; these either forward to the owner's callbacks or
 * gather repaint work, a dirty rectangle and a scroll-range flag, which are flushed once per event
 * pass on a zero-delay timer. The top and left rulers are optional links, kept in step with zoom,
 * scrolling, unit and the label's edge. At construction each designer claims a label-file prefix
 * and a temporary folder for its label files, and the prefix is released at destruction.
 */
#include "designer/designer.h"

#include "common/langtext.h"
#include "common/msgtext.h"
#include "designer/designercanvas.h"
#include "designer/labeldesigns.h"
#include "designer/tempfolders.h"
#include "designer/thumbnail.h"
#include "platform/folderlock.h"
#include "platform/messagebox.h"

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

// Takes the lowest number not in use. Example: with 0, 1 and 3 taken it returns 2, and a destroyed
// designer's number is given out again.
int claimPrefix() {
    std::set<int>& used = prefixesInUse();
    int n = 0;
    while (used.count(n) != 0) ++n;
    used.insert(n);
    return n;
}

} // namespace

TVLDesigner::TVLDesigner(QWidget* parent) : QAbstractScrollArea(parent) {
    canvas_ = new TVLDesignerCanvas(*this);
    // After setViewport the scroll area owns the canvas.
    setViewport(canvas_);
    // The canvas takes the keyboard itself (the scroll area would scroll with the arrow keys).
    canvas_->setFocusProxy(nullptr);
    canvas_->setAutoFillBackground(false);
    setFocusProxy(canvas_);
    setFont(QFont(GetLangText(1), 10));
    resize(400, 250);

    prefixNumber_ = claimPrefix();
    // "%02d" gives "00" for 0 and "12" for 12; numbers above 99 take three digits.
    labelFilePrefix_ = QString::asprintf("%02d", prefixNumber_);
    // QTemporaryDir replaces the trailing XXXXXX with random characters and removes the folder
    // when tempDir_ is destroyed. When it cannot be made, no claim is taken and TempFolder is left
    // as it was.
    tempDir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') +
                                               QLatin1String(designer::kDesignerFolderPrefix) +
                                               QStringLiteral("XXXXXX"));
    if (tempDir_->isValid()) {
        tempDirLock_ = platform::ClaimFolder(tempDir_->path());
        // TempFolder ends in '/' so LabelFileName can append the file name directly.
        TempFolder = tempDir_->path() + QLatin1Char('/');
    }

    // The scroll bars move the rulers' offsets; TopRuler and LeftRuler yield null once a tracked
    // ruler is gone, so a vanished ruler is skipped.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (designer::TVLRulerLink* r = TopRuler()) r->SetRulerScrollPos(value);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (designer::TVLRulerLink* r = LeftRuler()) r->SetRulerScrollPos(value);
    });
    model_.SetView(this);
    model_.LabelDesigns().SetHost(this);
    model_.LabelDesigns().SaveSheet = [this] { return SheetState(); };
    model_.LabelDesigns().RestoreSheet = [this](const designer::TLabelDesigns::TSheetState& state) {
        RestoreSheetState(state);
    };
    // Set last, after the model and its label designs have been wired to this view.
    SetModified(false);
}

TVLDesigner::~TVLDesigner() {
    // The view is detached before the objects are destroyed, so the model's notices during
    // destruction have no view to reach.
    dragList_.clear();
    model_.SetView(nullptr);
    model_.LabelDesigns().SetHost(nullptr);
    model_.DestroyObjects();
    prefixesInUse().erase(prefixNumber_);
}

// ===== What the model asks of its view.

int TVLDesigner::HorzScrollPos() const {
    return horizontalScrollBar()->value();
}

int TVLDesigner::VertScrollPos() const {
    return verticalScrollBar()->value();
}

QSize TVLDesigner::ClientSize() const {
    return canvas_->size();
}

QWidget* TVLDesigner::EditorParent() const {
    return canvas_;
}

QWidget* TVLDesigner::Canvas() const {
    return canvas_;
}

void TVLDesigner::AreaChanged(const platform::GdiRect& area) {
    // Room for the grab handles, which stand 3 pixels outside an object, and wide pens.
    const QRect r(area.left - 4, area.top - 4, area.width() + 8, area.height() + 8);
    // Rectangles accumulate until FlushUpdates repaints them together.
    dirty_ = dirty_.united(r);
    rangeDirty_ = true;
    ScheduleFlush();
}

void TVLDesigner::SurfaceChanged() {
    dirty_ = canvas_->rect();
    rangeDirty_ = true;
    ScheduleFlush();
}

void TVLDesigner::ExtentChanged() {
    rangeDirty_ = true;
    ScheduleFlush();
}

void TVLDesigner::LabelMoved(bool across) {
    if (!Sheet().Visible()) return;
    // Across moves the top ruler's zero to the label's left edge in pixels; otherwise the left
    // ruler's to its top.
    if (across) {
        if (designer::TVLRulerLink* r = TopRuler()) r->SetRulerIndent(MmToPx(Sheet().Left()));
    } else if (designer::TVLRulerLink* r = LeftRuler()) {
        r->SetRulerIndent(MmToPx(Sheet().Top()));
    }
}

void TVLDesigner::ObjectLeaving(const TVLGraphic& object) {
    // The drag list must never keep a pointer to an object that is leaving the model.
    std::erase(dragList_, &object);
}

void TVLDesigner::ObjectsLeaving(const std::unordered_set<const TVLGraphic*>& objects) {
    std::erase_if(dragList_, [&objects](const TVLGraphic* o) { return objects.contains(o); });
}

void TVLDesigner::ObjectsCleared() {
    dragList_.clear();
    moving_ = resizing_ = false;
}

void TVLDesigner::EditingEnded() {
    FocusCanvas();
}

void TVLDesigner::DrawingToolEnded() {
    // Callers are notified only when a tool was actually active.
    if (DrawObjectType == otNone) return;
    DrawObjectType = otNone;
    DrawObjectTypeChanged();
}

void TVLDesigner::SelectionChanged() {
    if (AfterSelectedChange) AfterSelectedChange(*this, model_.Selection());
}

void TVLDesigner::UndoInfoChanged(int stepCount) {
    if (AfterUndoInfoChange) AfterUndoInfoChange(*this, stepCount);
}

void TVLDesigner::ClipboardChanged() {
    if (ChangeClipboard) ChangeClipboard(*this);
}

void TVLDesigner::ModifiedChanged() {
    if (ChangeModified) ChangeModified(*this);
}

void TVLDesigner::EditRefused(const QString& reason) {
    // Which record could not be written is for the developer; the sentence says what it means.
    if (!reason.isEmpty()) qWarning("edit refused: %s", qPrintable(reason));
    ShowAlert(QStringLiteral("선택한 개체를 저장할 수 없어 지우지 않았습니다."),
              platform::MB_OK | platform::MB_ICONWARNING);
}

void TVLDesigner::LabelFilesNotWritten(const QString& message) {
    ShowAlert(message, platform::MB_OK | platform::MB_ICONWARNING);
}

designer::TLabelDesigns::TSheetState TVLDesigner::SheetState() const {
    return {.Info = SheetInfo(), .Landscape = Landscape, .Names = {}};
}

void TVLDesigner::RestoreSheetState(const designer::TLabelDesigns::TSheetState& state) {
    // Order matters: the sheet info is restored first, because the sheet's style, mixed-label data
    // and brush are read back from it. The sheet offset is applied last.
    SetSheetInfo(state.Info);
    const TVLSheetInfo& s = SheetInfo();
    Sheet().SetStyle(s.LabelStyle);
    Sheet().MixLBLCount = s.MixedLabelCnt;
    Sheet().MixLBLInfo = s.MixedLabelInfo;
    Sheet().SetBrush({s.LabelColor, platform::bsSolid});
    SetOrientation(*this, state.Landscape);
    ApplySheetOffset();
}

void TVLDesigner::ShownLabelChanged() {
    ShowMixedLabelValues(*this);
}

void TVLDesigner::CommandRefused(const QString& text) {
    ShowAlert(text, platform::MB_OK | platform::MB_ICONINFORMATION);
}

// ===== Properties.

bool TVLDesigner::SetZoom(int zoom) {
    // Zero or negative zoom is refused; the current zoom returns true without redoing any work.
    if (zoom <= 0) return false;
    if (zoom == Zoom()) return true;
    model_.SetZoom(zoom);
    if (designer::TVLRulerLink* r = TopRuler()) r->SetRulerZoom(zoom);
    if (designer::TVLRulerLink* r = LeftRuler()) r->SetRulerZoom(zoom);
    // The label edge moves in pixels with the zoom: the rulers' zero must follow it.
    LabelMoved(true);
    LabelMoved(false);
    // The pixel extent scales with the zoom, so the scroll range and every object's picture are
    // redone.
    UpdateScrollRange();
    model_.RefreshAllObjects();
    return true;
}

void TVLDesigner::SetRulerUnit(TRulerUnit unit) {
    model_.SetRulerUnit(unit);
    // The objects' published sizes follow the unit, not only those made after the change.
    for (TVLGraphic* object : model_.Objects()) object->SetRulerUnit(unit);
    if (designer::TVLRulerLink* r = TopRuler()) r->SetRulerUnit(unit);
    if (designer::TVLRulerLink* r = LeftRuler()) r->SetRulerUnit(unit);
}

void TVLDesigner::SetShowRuler(bool show) {
    showRuler_ = show;
    if (designer::TVLRulerLink* r = TopRuler()) r->SetRulerVisible(show);
    if (designer::TVLRulerLink* r = LeftRuler()) r->SetRulerVisible(show);
}

void TVLDesigner::SetShowSheet(bool show) {
    showSheet_ = show;
    SurfaceChanged();
}

designer::TVLRulerLink* TVLDesigner::TopRuler() const {
    // With a lifetime object given, the ruler counts as gone once that object is destroyed. A
    // ruler set without one is returned as it stands.
    if (topRulerTracked_ && topRulerLife_.isNull()) return nullptr;
    return topRuler_;
}

designer::TVLRulerLink* TVLDesigner::LeftRuler() const {
    if (leftRulerTracked_ && leftRulerLife_.isNull()) return nullptr;
    return leftRuler_;
}

void TVLDesigner::SetTopRuler(designer::TVLRulerLink* ruler, QObject* lifetime) {
    topRuler_ = ruler;
    topRulerLife_ = lifetime;
    topRulerTracked_ = lifetime != nullptr;
    if (ruler == nullptr) return;
    // A newly attached ruler is brought to the current zoom, scroll position and unit.
    ruler->SetRulerZoom(Zoom());
    ruler->SetRulerScrollPos(HorzScrollPos());
    ruler->SetRulerUnit(RulerUnit());
}

void TVLDesigner::SetLeftRuler(designer::TVLRulerLink* ruler, QObject* lifetime) {
    leftRuler_ = ruler;
    leftRulerLife_ = lifetime;
    leftRulerTracked_ = lifetime != nullptr;
    if (ruler == nullptr) return;
    ruler->SetRulerZoom(Zoom());
    ruler->SetRulerScrollPos(VertScrollPos());
    ruler->SetRulerUnit(RulerUnit());
}

QString TVLDesigner::LabelFileName(int label) const {
    // Example: TempFolder "/tmp/d/", prefix "00" and label 7 give "/tmp/d/00_007.$$$".
    return TempFolder + labelFilePrefix_ + QString::asprintf("_%.3d", label) + QStringLiteral(".$$$");
}

void TVLDesigner::SurfaceCommitted() {
    ::UpdateLabelThumbnail(*this);
}

void TVLDesigner::RenderThumbnail(const designer::TLabelReads& reads, int label, bool withCommon) {
    RenderLabelThumbnail(*this, reads, label, withCommon);
}

void TVLDesigner::SetAcceptFiles(bool accept) {
    canvas_->setAcceptDrops(accept);
}

void TVLDesigner::DropFile(const QString& fileName) {
    if (fileName.isEmpty()) return;
    // An owner's OnDropFiles handler takes the drop in place of the default design load.
    if (OnDropFiles) {
        OnDropFiles(*this, fileName);
        return;
    }
    Recorder().LoadDesignFile(fileName);
}

void TVLDesigner::DrawObjectTypeChanged() {
    if (AfterDrawObjectTypeChange) AfterDrawObjectTypeChange(*this, DrawObjectType);
}

void TVLDesigner::UpdateRulerMarkers(int x, int y) {
    if (designer::TVLRulerLink* r = TopRuler()) r->SetRulerMarker(x);
    if (designer::TVLRulerLink* r = LeftRuler()) r->SetRulerMarker(y);
    // Adding the scroll position measures from the design area's origin rather than from the
    // visible corner.
    if (SetRulerPosition)
        SetRulerPosition(*this, PxToMm(static_cast<long double>(x) + HorzScrollPos()),
                         PxToMm(static_cast<long double>(y) + VertScrollPos()));
}

// ===== Scrolling and repainting.

void TVLDesigner::ScheduleFlush() {
    // At most one flush is queued, so many changes in one event pass repaint once.
    if (flushQueued_) return;
    flushQueued_ = true;
    // With this as the context object, Qt drops the queued call if the designer is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { FlushUpdates(); });
}

void TVLDesigner::FlushUpdates() {
    // Cleared first, so a change made during the flush queues a flush of its own.
    flushQueued_ = false;
    if (rangeDirty_) UpdateScrollRange();
    if (!dirty_.isEmpty()) canvas_->update(dirty_);
    dirty_ = {};
}

void TVLDesigner::UpdateScrollRange() {
    rangeDirty_ = false;
    // The extent of the design area: the label with its shadow and every object, in pixels from
    // the area's origin.
    int right = 0;
    int bottom = 0;
    const TVLSheet& sheet = Sheet();
    if (sheet.Visible()) {
        // The 3 pixels are the label's shadow.
        right = MmToPx(sheet.Left()) + MmToPx(sheet.Width()) + 3;
        bottom = MmToPx(sheet.Top()) + MmToPx(sheet.Height()) + 3;
    }
    const int sx = HorzScrollPos();
    const int sy = VertScrollPos();
    for (int i = 0; i < ObjectCount(); ++i) {
        const TVLGraphic& o = *Object(i);
        if (!o.Visible()) continue;
        // Object positions are relative to the visible corner; adding the scroll position turns
        // them into design-area pixels.
        right = std::max(right, o.Left() + o.Width() + sx);
        bottom = std::max(bottom, o.Top() + o.Height() + sy);
    }
    const QSize page = canvas_->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setPageStep(std::max(1, page.width()));
    v->setPageStep(std::max(1, page.height()));
    h->setSingleStep(20);
    v->setSingleStep(20);
    // Example: content reaching 1000 px in a 400 px wide canvas gives a range of 0 to 600; content
    // narrower than the canvas gives 0 to 0.
    h->setRange(0, std::max(0, right - page.width()));
    v->setRange(0, std::max(0, bottom - page.height()));
}

// The shift amounts are not used: no pixels are scrolled, the objects are redrawn at their new
// places and their grab handles moved.
void TVLDesigner::scrollContentsBy(int, int) {
    model_.RefreshAllObjects();
    UpdateAllHandles();
}

void TVLDesigner::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TVLDesigner::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120 units and scrolls 20 pixels, the same as a single step. Smaller
    // deltas give 0 steps and the event is ignored, so it passes on.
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
        // Returning false leaves these events to the canvas's own handlers instead of the scroll
        // area's.
        return false;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}
