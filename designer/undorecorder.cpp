#include "designer/undorecorder.h"

#include "designer/clipboardstream.h"
#include "designer/designer.h"
#include "objects/textcustomlabel.h"

namespace designer {

TVLUndoRecorder::TVLUndoRecorder(DesignModel& model, std::unique_ptr<TVLEditRecorder> next) : model_(model) {
    SetNext(std::move(next));
}

TVLUndoRecorder::TVLUndoRecorder(TVLDesigner& designer, std::unique_ptr<TVLEditRecorder> next)
    : TVLUndoRecorder(designer.Model(), std::move(next)) {}

void TVLUndoRecorder::SetNext(std::unique_ptr<TVLEditRecorder> next) {
    next_ = next ? std::move(next) : std::make_unique<TVLEditRecorder>();
}

// ===== Recording.

void TVLUndoRecorder::Push(TUndoList step) {
    steps_.Push(std::move(step), model_.UndoLimit);
    model_.DoUndoInfoChange(steps_.Count());
}

void TVLUndoRecorder::RecordAddUndo(TVLGraphic& object) {
    RecordLoadUndo({&object});
}

void TVLUndoRecorder::RecordLoadUndo(const std::vector<TVLGraphic*>& objects) {
    TUndoList step;
    step.Kind = kUndoAdded;
    step.Entries.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) step.Entries[i].Object = ids_.IdOf(*objects[i]);
    Push(std::move(step));
}

void TVLUndoRecorder::RecordDeleteUndo(const std::vector<TVLGraphic*>&) {
    // The stream is written from the selection (with its groups), so the ids follow the stream's
    // order, which is the order the objects come back in.
    TUndoList step;
    step.Kind = kUndoDeleted;
    TUndoInfo entry;
    QString error;
    entry.Stream = SaveSelectionToStream(model_, &error);
    if (entry.Stream.isEmpty()) {
        lastError_ = error;
    } else {
        for (TVLGraphic* o : SelectionStreamObjects(model_)) entry.Objects.push_back(ids_.IdOf(*o));
        step.Entries.push_back(std::move(entry));
    }
    Push(std::move(step));
}

void TVLUndoRecorder::RecordGeometryUndo(const std::vector<TVLGraphic*>& objects) {
    TUndoList step;
    step.Kind = kUndoGeometry;
    step.Entries.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        TVLGraphic& o = *objects[i];
        TUndoInfo& entry = step.Entries[i];
        entry.Object = ids_.IdOf(o);
        entry.Left = o.ObjectLeft();
        entry.Top = o.ObjectTop();
        entry.Width = o.ObjectWidth();
        entry.Height = o.ObjectHeight();
    }
    Push(std::move(step));
}

void TVLUndoRecorder::RecordPropertyUndo(int subKind, const std::vector<TVLGraphic*>* objects) {
    const std::vector<TVLGraphic*> list = objects != nullptr ? *objects : model_.SelectedObjects();
    TUndoList step;
    step.Kind = kUndoProperty;
    for (TVLGraphic* o : list) {
        TUndoInfo entry = PropertyEntry(subKind, *o);
        if (entry.SubKind != 0) step.Entries.push_back(std::move(entry));
    }
    Push(std::move(step));
}

TUndoInfo TVLUndoRecorder::PropertyEntry(int subKind, TVLGraphic& object) {
    TUndoInfo entry;
    const auto* text = dynamic_cast<const TVLCustomLabel*>(&object);
    switch (subKind) {
    case kUndoFont:
        if (text == nullptr) return {};
        entry.Font = text->Font();
        break;
    case kUndoAlignment:
        if (text == nullptr) return {};
        entry.Alignment = text->Alignment;
        break;
    case kUndoLayout:
        if (text == nullptr) return {};
        entry.Layout = text->Layout;
        break;
    case kUndoFontColor:
        if (text == nullptr) return {};
        entry.FontColor = text->Font().color;
        break;
    case kUndoColor:
        if (text != nullptr) {
            entry.Transparent = text->Transparent;
            entry.Color = text->Color;
            break;
        }
        [[fallthrough]];
    case kUndoBrushPen:
        entry.Color = object.Brush().color;
        entry.BrushStyle = object.Brush().style;
        entry.PenColor = object.Pen().Color;
        break;
    default:
        return {};
    }
    entry.SubKind = subKind;
    entry.Object = ids_.IdOf(object);
    return entry;
}

// ===== Undoing.

void TVLUndoRecorder::Undo() {
    if (model_.Editing) return;
    const std::optional<TUndoList> step = steps_.PopNewest();
    if (!step) return;
    switch (step->Kind) {
    case kUndoAdded:
        model_.ClearSelection();
        for (const TUndoInfo& e : step->Entries)
            if (TVLGraphic* o = ids_.Find(e.Object)) model_.FreeObject(o);
        break;
    case kUndoDeleted:
        UndoDeleted(*step);
        break;
    case kUndoGeometry:
        for (auto e = step->Entries.rbegin(); e != step->Entries.rend(); ++e)
            if (TVLGraphic* o = ids_.Find(e->Object)) {
                o->SetObjectBounds(e->Left, e->Top, e->Width, e->Height);
                model_.UpdateHandlesOf(*o);
            }
        break;
    case kUndoProperty:
        for (auto e = step->Entries.rbegin(); e != step->Entries.rend(); ++e)
            if (TVLGraphic* o = ids_.Find(e->Object)) {
                UndoProperty(*e, *o);
                model_.UpdateHandlesOf(*o);
            }
        break;
    }
    Finish();
}

void TVLUndoRecorder::UndoDeleted(const TUndoList& step) {
    for (const TUndoInfo& e : step.Entries) {
        const TStreamLoad load = LoadObjectsFromStream(model_, e.Stream, true);
        if (!load.Ok) {
            lastError_ = load.Error;
            continue;
        }
        lastError_.clear();
        // The restored objects take the ids the deleted ones had, so older steps act on them.
        const std::size_t n = std::min(load.Objects.size(), e.Objects.size());
        for (std::size_t i = 0; i < n; ++i) ids_.Bind(e.Objects[i], *load.Objects[i]);
    }
}

void TVLUndoRecorder::UndoProperty(const TUndoInfo& e, TVLGraphic& object) const {
    auto* text = dynamic_cast<TVLCustomLabel*>(&object);
    switch (e.SubKind) {
    case kUndoFont:
        if (text != nullptr && e.Font) text->SetLabelFont(*e.Font);
        break;
    case kUndoAlignment:
        if (text != nullptr) text->SetAlignment(e.Alignment);
        break;
    case kUndoLayout:
        if (text != nullptr) text->SetLayout(e.Layout);
        break;
    case kUndoFontColor:
        if (text != nullptr) text->SetFontColor(e.FontColor);
        break;
    case kUndoColor:
        if (text != nullptr) {
            text->SetColor(e.Color);
            text->SetTransparent(e.Transparent);
            break;
        }
        [[fallthrough]];
    case kUndoBrushPen: {
        platform::GdiBrush brush = object.Brush();
        brush.color = e.Color;
        brush.style = e.BrushStyle;
        object.SetBrush(brush);
        TVLGraphicPen pen = object.Pen();
        pen.Color = e.PenColor;
        object.SetPen(pen);
        break;
    }
    default:
        break;
    }
}

void TVLUndoRecorder::Finish() {
    model_.SetModified(true);
    UpdateLabelThumbnail();
    model_.DoUndoInfoChange(steps_.Count());
}

void TVLUndoRecorder::ClearUndo() {
    steps_.Clear();
    ids_.Clear();
    model_.DoUndoInfoChange(0);
}

void TVLUndoRecorder::SetUndoLimit(int limit) {
    model_.UndoLimit = EffectiveUndoLimit(limit);
    if (steps_.Trim(model_.UndoLimit)) model_.DoUndoInfoChange(steps_.Count());
}

// ===== The clipboard.

bool TVLUndoRecorder::CopyToClipboard() {
    QString error;
    QByteArray bytes = SaveSelectionToStream(model_, &error);
    if (bytes.isEmpty()) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    clipboard_ = std::move(bytes);
    model_.DoChangeClipboard();
    return true;
}

void TVLUndoRecorder::CopySelection() {
    if (model_.Selection().empty() || model_.Editing) return;
    CopyToClipboard();
}

void TVLUndoRecorder::CutSelection() {
    if (model_.Selection().empty() || model_.Editing) return;
    // What could not be copied is not deleted.
    if (CopyToClipboard()) model_.DeleteSelection();
}

void TVLUndoRecorder::PasteObjects(bool select) {
    if (model_.Editing || clipboard_.isEmpty()) return;
    const TStreamLoad load = LoadObjectsFromStream(model_, clipboard_, select);
    if (!load.Ok) {
        lastError_ = load.Error;
        return;
    }
    lastError_.clear();
    RecordLoadUndo(load.Objects);
    UpdateLabelThumbnail();
}

TVLUndoRecorder* UndoOf(DesignModel& model) {
    return dynamic_cast<TVLUndoRecorder*>(&model.Recorder());
}

TVLUndoRecorder* UndoOf(TVLDesigner& designer) {
    return UndoOf(designer.Model());
}

} // namespace designer
