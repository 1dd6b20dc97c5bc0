/*
 * Runs the designer's formatting commands on the selected objects. StyleCommandTable gives, for
 * each attribute, the kinds the first selected object must be and the style bits copied from it.
 * RunStyleCommand sets the value on the first object through setOnFirst and copies the matching
 * bits to the other objects through AssignStyle. It also keeps line and fill together where an
 * object asks for that, and records everything as one undo step. The remaining functions turn
 * button tags and pressed states into codes and decide which arrange and edit commands may run.
 */
#include "app/objectcommands.h"

#include "designer/designer.h"

#include "objects/textcustomlabel.h"

namespace app {
namespace {

// The kinds of the classes the commands name; a class stands for the classes made from it.
constexpr TKindSet kLabelClass = KindsOf({otLabel, otVLabel});
// Each kind set is a bit mask with bit n for object type n, which IsOfKinds tests.
constexpr TKindSet kAlignedTexts =
    kLabelClass | KindsOf({otData, otAutoCD, otFxLabel, otWordArt, otCustomWord});
constexpr TKindSet kLaidOutTexts = kLabelClass | KindsOf({otData, otFxLabel, otAutoCD});
constexpr TKindSet kSizedTexts = kLabelClass | KindsOf({otData, otFxLabel});
// Every class built on the text base takes a font colour.
constexpr TKindSet kAllTexts =
    kLabelClass | KindsOf({otMemo, otData, otWordArt, otFxLabel, otDF, otAutoCD, otCustomWord});
// Shape fill excludes these kinds, so ApplyFill sends them to text fill instead.
constexpr TKindSet kBackgroundTexts = kLabelClass | KindsOf({otData, otFxLabel, otWordArt});

// Sets the attribute on the first object.
void setOnFirst(TVLGraphic& first, TStyleAttribute attribute, const TStyleValue& v) {
    // Text attributes reach only objects built on TVLCustomLabel; on other kinds those cases
    // change nothing. Shape fill and line colour act on any graphic.
    auto* text = dynamic_cast<TVLCustomLabel*>(&first);
    switch (attribute) {
    case TStyleAttribute::kFontName:
        if (text) text->SetFontName(v.FontName);
        break;
    case TStyleAttribute::kFontSize:
        if (text) text->SetFontSize(v.FontSize);
        break;
    case TStyleAttribute::kFontStyle:
        if (text) text->SetFontStyle(v.FontStyle);
        break;
    case TStyleAttribute::kAlignment:
        if (text) text->SetAlignment(v.Alignment);
        break;
    case TStyleAttribute::kLayout:
        if (text) text->SetLayout(v.Layout);
        break;
    case TStyleAttribute::kAutoSize:
        if (text) {
            text->SetAutoSize(v.AutoSize);
            // Auto size and word wrap are set as opposites, so turning auto size on turns wrapping
            // off.
            text->SetWordWrap(!v.AutoSize);
        }
        break;
    case TStyleAttribute::kLineSpacing:
        // LineStep counts tenths: a step of 5 adds 0.5 to RowDist, and -3 takes 0.3 off.
        if (text) text->SetRowDist(text->RowDist + static_cast<long double>(v.LineStep) / 10.0L);
        break;
    case TStyleAttribute::kFontColor:
        if (text) text->SetFontColor(v.Color);
        break;
    case TStyleAttribute::kTextFill:
        if (text) {
            // The background is made opaque first, so the new colour shows.
            text->SetTransparent(false);
            text->SetColor(v.Color);
        }
        break;
    case TStyleAttribute::kShapeFill: {
        first.SetBrush({v.Color, platform::bsSolid});
        break;
    }
    case TStyleAttribute::kLineColor: {
        TVLGraphicPen pen = first.Pen();
        pen.Color = v.Color;
        first.SetPen(pen);
        break;
    }
    }
}

// Where an object's line follows its fill, the one the command changed takes the other along.
void followLineAndFill(TVLGraphic& object, TStyleAttribute attribute) {
    // Only objects with LineFollowsFill are kept in step, and a colour that already matches is not
    // set again.
    if (!object.LineFollowsFill) return;
    if (attribute == TStyleAttribute::kShapeFill && object.Pen().Color != object.Brush().color) {
        TVLGraphicPen pen = object.Pen();
        pen.Color = object.Brush().color;
        object.SetPen(pen);
    } else if (attribute == TStyleAttribute::kLineColor && object.Brush().color != object.Pen().Color) {
        platform::GdiBrush brush = object.Brush();
        brush.color = object.Pen().Color;
        object.SetBrush(brush);
    }
}

} // namespace

const std::vector<TStyleCommandRow>& StyleCommandTable() {
    // Text rows copy bits only onto text objects. Shape rows copy onto shapes whatever the first
    // object's family.
    auto text = [](int bits) { return TStyleCopy{.Text = bits}; };
    auto shape = [](int bits) { return TStyleCopy{.Shape = bits, .ShapesFromAnyFirst = true}; };
    // Built once, on the first call.
    static const std::vector<TStyleCommandRow> table = {
        {TStyleAttribute::kFontName, kTextKinds, text(kStyleFontName)},
        {TStyleAttribute::kFontSize, kTextKinds, text(kStyleFontSize)},
        {TStyleAttribute::kFontStyle, kTextKinds, text(kStyleFontStyle)},
        {TStyleAttribute::kAlignment, kAlignedTexts, text(kStyleAlignment)},
        {TStyleAttribute::kLayout, kLaidOutTexts, text(kStyleLayout)},
        {TStyleAttribute::kAutoSize, kSizedTexts, text(kStyleAutoSize | kStyleWordWrap)},
        {TStyleAttribute::kLineSpacing, kLaidOutTexts, text(kStyleRowDist)},
        {TStyleAttribute::kFontColor, kAllTexts, text(kStyleFontColor)},
        {TStyleAttribute::kTextFill, kBackgroundTexts, text(kStyleTextColor | kStyleTransparent)},
        {TStyleAttribute::kShapeFill, kAnyKind & ~kBackgroundTexts,
         shape(kStyleBrushColor | kStyleBrushStyle)},
        {TStyleAttribute::kLineColor, kAnyKind, shape(kStylePenColor)},
    };
    return table;
}

TStyleFamily StyleFamilyOf(const TVLGraphic& object) {
    // Text is tested first and barcode next; any other object counts as a shape.
    if (IsOfKinds(object, kAllTexts)) return TStyleFamily::kText;
    if (IsOfKinds(object, KindsOf({otBarcode}))) return TStyleFamily::kBarcode;
    return TStyleFamily::kShape;
}

// For example, line colour with a label first and a rectangle other: the other is a shape and
// ShapesFromAnyFirst is set, so the pen-colour bit is copied. Font name with the same pair: the
// families differ and there is no any-first, so the result is 0 and the rectangle is skipped.
int StyleBitsFor(const TStyleCopy& copy, const TVLGraphic& first, const TVLGraphic& other) {
    const TStyleFamily family = StyleFamilyOf(other);
    const bool anyFirst = family == TStyleFamily::kShape && copy.ShapesFromAnyFirst;
    if (!anyFirst && StyleFamilyOf(first) != family) return 0;
    switch (family) {
    case TStyleFamily::kText:
        return copy.Text;
    case TStyleFamily::kBarcode:
        return copy.Barcode;
    case TStyleFamily::kShape:
        break;
    }
    return copy.Shape;
}

std::vector<TVLGraphic*> CopyStyleToOthers(const std::vector<TVLGraphic*>& selected, const TVLGraphic& first,
                                           const TStyleCopy& copy) {
    // The first object is skipped, and objects given zero bits are left untouched and out of the
    // result, so followLineAndFill sees only the changed ones.
    std::vector<TVLGraphic*> copied;
    for (TVLGraphic* other : selected) {
        if (other == &first) continue;
        const int bits = StyleBitsFor(copy, first, *other);
        if (bits == 0) continue;
        other->AssignStyle(first, bits);
        copied.push_back(other);
    }
    return copied;
}

const TStyleCommandRow& StyleCommandRow(TStyleAttribute attribute) {
    for (const TStyleCommandRow& row : StyleCommandTable())
        if (row.Attribute == attribute) return row;
    // An attribute that is not in the table falls back to the first row.
    return StyleCommandTable().front();
}

bool IsOfKinds(const TVLGraphic& object, TKindSet kinds) {
    const TObjectType kind = object.ObjectType();
    // Types 32 and above never match, which also keeps the shift inside the mask.
    return kind < 32 && (kinds & (TKindSet{1} << kind)) != 0;
}

bool RunStyleCommand(TVLDesigner& designer, TStyleAttribute attribute, const TStyleValue& value) {
    TVLGraphic* first = designer.FirstSelectedObject();
    const TStyleCommandRow& row = StyleCommandRow(attribute);
    // With nothing selected, or a first object of a kind the row does not take, the result is
    // false and no undo step is made.
    if (first == nullptr || !IsOfKinds(*first, row.Kinds)) return false;
    const std::vector<TVLGraphic*> selected = designer.SelectedObjects();
    // The command scope encloses the records scope. The records scope snapshots each selected
    // object before any change and closes before End, so End can see whether anything differs.
    designer::TCommandUndoScope undo(designer.Recorder());
    {
        // The whole records: what changed, on any kind, comes back byte for byte.
        const designer::TRecordsUndoScope records(designer.Recorder(), selected);
        setOnFirst(*first, attribute, value);
        followLineAndFill(*first, attribute);
        for (TVLGraphic* other : CopyStyleToOthers(selected, *first, row.Copy))
            followLineAndFill(*other, attribute);
    }
    // The value every object already had: no step, and the design is as it was.
    if (!undo.End()) return true;
    designer.SetModified(true);
    // Auto size can change an object's size, so its handles are recomputed.
    if (attribute == TStyleAttribute::kAutoSize) designer.Model().UpdateAllHandles();
    // Every change shows on the label's thumbnail (a font's size as much as its spacing).
    designer.UpdateLabelThumbnail();
    return true;
}

bool ApplyFontName(TVLDesigner& designer, const QString& name) {
    return RunStyleCommand(designer, TStyleAttribute::kFontName, {.FontName = name});
}

bool ApplyFontSize(TVLDesigner& designer, const QString& text) {
    bool whole = false;
    // The text must be a whole number after trimming: " 12 " gives 12, while "12.5" or empty text
    // returns false without running.
    const int points = text.trimmed().toInt(&whole);
    return whole && RunStyleCommand(designer, TStyleAttribute::kFontSize, {.FontSize = points});
}

bool ApplyFontStyle(TVLDesigner& designer, bool bold, bool italic, bool underline) {
    const auto style =
        static_cast<std::uint8_t>((bold ? platform::fsBold : 0) | (italic ? platform::fsItalic : 0) |
                                  (underline ? platform::fsUnderline : 0));
    return RunStyleCommand(designer, TStyleAttribute::kFontStyle, {.FontStyle = style});
}

bool ApplyAlignment(TVLDesigner& designer, std::uint8_t alignment) {
    return RunStyleCommand(designer, TStyleAttribute::kAlignment, {.Alignment = alignment});
}

bool ApplyLayout(TVLDesigner& designer, std::uint8_t layout) {
    return RunStyleCommand(designer, TStyleAttribute::kLayout, {.Layout = layout});
}

bool ApplyAutoSize(TVLDesigner& designer, bool on) {
    return RunStyleCommand(designer, TStyleAttribute::kAutoSize, {.AutoSize = on});
}

int LineStepOfTag(int tag) {
    // Tags are offset by 50000: 50002 gives +2 and -50003 gives -3.
    return tag > 0 ? tag - 50000 : tag + 50000;
}

bool StepLineSpacing(TVLDesigner& designer, int tag) {
    return RunStyleCommand(designer, TStyleAttribute::kLineSpacing, {.LineStep = LineStepOfTag(tag)});
}

TColorTarget ColorTargetOf(bool primaryDown, bool fillDown) {
    // Both buttons pressed, or neither, gives no target, and the panel colour then does nothing.
    if (primaryDown == fillDown) return TColorTarget::kNone;
    return primaryDown ? TColorTarget::kPrimary : TColorTarget::kFill;
}

bool ApplyFill(TVLDesigner& designer, platform::TColor color) {
    TVLGraphic* first = designer.FirstSelectedObject();
    if (first == nullptr) return false;
    // The first object's kind decides between text fill and shape fill for the whole selection.
    const bool text = IsOfKinds(*first, StyleCommandRow(TStyleAttribute::kTextFill).Kinds);
    return RunStyleCommand(designer, text ? TStyleAttribute::kTextFill : TStyleAttribute::kShapeFill,
                           {.Color = color});
}

namespace {

bool applyPanelColor(TVLDesigner& designer, TColorTarget target, TStyleAttribute primary,
                     platform::TColor color) {
    if (target == TColorTarget::kNone) return false;
    TStyleValue v;
    v.Color = color;
    // The primary attribute is the font colour for the font panel and the line colour for the
    // arrange panel.
    const bool acted =
        target == TColorTarget::kPrimary ? RunStyleCommand(designer, primary, v) : ApplyFill(designer, color);
    return acted;
}

} // namespace

bool ApplyFontPanelColor(TVLDesigner& designer, bool fontColorDown, bool fillDown, platform::TColor color) {
    return applyPanelColor(designer, ColorTargetOf(fontColorDown, fillDown), TStyleAttribute::kFontColor,
                           color);
}

bool ApplyArrangePanelColor(TVLDesigner& designer, bool lineDown, bool fillDown, platform::TColor color) {
    return applyPanelColor(designer, ColorTargetOf(lineDown, fillDown), TStyleAttribute::kLineColor, color);
}

int AlignCodeOfTag(int tag) {
    // Tags up to 134 lose 120 and later tags lose 114: 121 gives 1, 134 gives 14 and 135 gives 21.
    return tag <= 134 ? tag - 120 : tag - 114;
}

TArrangeEnablement ArrangeEnablement(const std::vector<TDesignItem>& selection) {
    const std::size_t count = selection.size();
    TArrangeEnablement e;
    // Aligning and grouping need two objects and spacing needs three. Ungrouping needs exactly one
    // object, and it must be a group.
    e.Align = count > 1;
    e.Spacing = count > 2;
    e.FrontBack = count >= 1;
    e.ToLabel = count >= 1;
    e.Group = count > 1;
    e.Ungroup = count == 1 && selection.front().IsGroup();
    e.Lock = count >= 1;
    return e;
}

bool AlignCodeEnabled(const TArrangeEnablement& enablement, int code) {
    // Codes ending in 4 are spacing commands, so 14 depends on Spacing; all other codes depend on
    // Align.
    return code % 10 == 4 ? enablement.Spacing : enablement.Align;
}

bool EditCommandRuns(TEditCommand command, bool editing) {
    // While editing, only Copy runs; any other edit command is ignored.
    return command == TEditCommand::kCopy || !editing;
}

void RunEditCommand(TVLDesigner& designer, TEditCommand command) {
    if (!EditCommandRuns(command, designer.Editing())) return;
    switch (command) {
    case TEditCommand::kCut:
        designer.CutSelection();
        break;
    case TEditCommand::kCopy:
        designer.CopySelection();
        break;
    case TEditCommand::kPaste:
        designer.PasteObjects(true);
        break;
    case TEditCommand::kDelete:
        designer.DeleteSelection();
        break;
    case TEditCommand::kUndo:
        designer.Undo();
        break;
    case TEditCommand::kSelectAll:
        designer.SelectAll();
        break;
    }
}

} // namespace app
