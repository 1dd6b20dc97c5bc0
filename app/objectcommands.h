#pragma once
// The main window's commands on the designer's selection, as plain functions: the text, colour,
// arrangement and edit commands. A style command changes the first selected object and copies what
// it changed to the other selected objects (AssignStyle), as one undo step for all of them. Which
// kinds a command applies to and which style bits each kind of object copies are one table, so the
// commands, the tests and the benchmark agree.
#include "designer/designeritem.h"
#include "objects/objecttype.h"
#include "platform/gdicolor.h"

#include <QString>
#include <cstdint>
#include <vector>

class TVLDesigner;
class TVLGraphic;

namespace app {

// What a style command changes.
enum class TStyleAttribute {
    kFontName,
    kFontSize,
    kFontStyle,
    kAlignment,
    kLayout,
    kAutoSize,
    kLineSpacing,
    kFontColor,
    kTextFill,  // the fill rule when the first object is a text with a background
    kShapeFill, // the fill rule for any other first object
    kLineColor,
};

// A set of object kinds, one bit per TObjectType.
using TKindSet = std::uint32_t;
constexpr TKindSet KindsOf(std::initializer_list<TObjectType> kinds) {
    TKindSet set = 0;
    for (TObjectType k : kinds) set |= TKindSet{1} << k;
    return set;
}
inline constexpr TKindSet kAnyKind = ~TKindSet{0};

// Which AssignStyle an object has, by its kind: the text objects', the barcode's or the base's
// (brush and pen). One bit means another attribute in each (bit 4 is a text's font size and a
// shape's line colour), so a command gives every object only the bits that mean its attribute for
// that object's own kind.
enum class TStyleFamily : std::uint8_t { kShape, kText, kBarcode };
TStyleFamily StyleFamilyOf(const TVLGraphic& object);

// What the other selected objects copy from the first, by their family.
struct TStyleCopy {
    int Text = 0;    // the text objects' bits, taken from a text
    int Shape = 0;   // the base's brush and pen bits
    int Barcode = 0; // the barcode's bits, taken from a barcode
    // The command set the first object's own brush or pen, which every kind has, so a shape takes
    // them from a first of any kind; otherwise an object copies only from one of its own family.
    bool ShapesFromAnyFirst = false;
};
// Everything, as the property dialog's OK passes on: only between objects of one family, whose
// attributes the dialog shows.
inline constexpr TStyleCopy kCopyEverything = {0xFFFF, 0xFFFF, 0xFFFF, false};
// The bits of other's own AssignStyle that copy the attribute from first; 0 when its kind has none.
int StyleBitsFor(const TStyleCopy& copy, const TVLGraphic& first, const TVLGraphic& other);
// Copies to every selected object but first what its kind has of the attribute; nothing is asked
// of an object that has none of it. Returns the objects that were asked.
std::vector<TVLGraphic*> CopyStyleToOthers(const std::vector<TVLGraphic*>& selected, const TVLGraphic& first,
                                           const TStyleCopy& copy);

struct TStyleCommandRow {
    TStyleAttribute Attribute;
    TKindSet Kinds;  // the kinds the first object must have
    TStyleCopy Copy; // what the other selected objects copy from the first
};
const std::vector<TStyleCommandRow>& StyleCommandTable();
const TStyleCommandRow& StyleCommandRow(TStyleAttribute attribute);

// The text kinds the font page serves, the shapes the arrange page serves, and the pictures. The
// vertical label is a text label in all but its kind, so it counts as one.
inline constexpr TKindSet kTextKinds =
    KindsOf({otLabel, otVLabel, otData, otWordArt, otFxLabel, otDF, otAutoCD, otCustomWord});
inline constexpr TKindSet kShapeKinds = KindsOf(
    {otLine, otArrow, otRect, otEllipse, otImage, otClipArt, otRoundRect, otGradRect, otTable, otCDDisc});
inline constexpr TKindSet kPictureKinds = KindsOf({otImage, otClipArt});
bool IsOfKinds(const TVLGraphic& object, TKindSet kinds);

// The value a style command gives the first object; each command reads its own field.
struct TStyleValue {
    QString FontName = {};
    int FontSize = 0;
    std::uint8_t FontStyle = 0; // bits 1 bold, 2 italic, 4 underline
    std::uint8_t Alignment = 0; // TTextAlignment
    std::uint8_t Layout = 0;    // TTextLayout
    bool AutoSize = false;
    int LineStep = 0; // tenths of a millimetre
    platform::TColor Color = 0;
};

// Runs a style command on the selection. Whatever it changed, judged by the objects' whole records,
// is one undo step and marks the design modified; a command that changed no byte records nothing.
// Nothing happens when nothing is selected, the first entry is a group or the first object is not
// of the command's kinds. True when it acted.
bool RunStyleCommand(TVLDesigner& designer, TStyleAttribute attribute, const TStyleValue& value);

// The font page's commands.
bool ApplyFontName(TVLDesigner& designer, const QString& name);
// The size box's text; a text that is not a whole number is ignored.
bool ApplyFontSize(TVLDesigner& designer, const QString& text);
bool ApplyFontStyle(TVLDesigner& designer, bool bold, bool italic, bool underline);
bool ApplyAlignment(TVLDesigner& designer, std::uint8_t alignment);
bool ApplyLayout(TVLDesigner& designer, std::uint8_t layout);
bool ApplyAutoSize(TVLDesigner& designer, bool on);
// The line-spacing buttons' Tag: -50005 narrower, 50005 wider, half a millimetre a click.
bool StepLineSpacing(TVLDesigner& designer, int tag);
int LineStepOfTag(int tag);

// A colour panel with its two switch buttons: which command a chosen colour runs. Nothing unless
// exactly one of them is down.
enum class TColorTarget { kNone, kPrimary, kFill };
TColorTarget ColorTargetOf(bool primaryDown, bool fillDown);
// The font page's panel: the font colour ("글자색") or the fill ("채우기").
bool ApplyFontPanelColor(TVLDesigner& designer, bool fontColorDown, bool fillDown, platform::TColor color);
// The arrange page's panel: the line colour ("선") or the fill ("채우기").
bool ApplyArrangePanelColor(TVLDesigner& designer, bool lineDown, bool fillDown, platform::TColor color);
// The fill rule alone: a text with a background becomes opaque in the colour, anything else gets a
// solid brush (its line following where it does).
bool ApplyFill(TVLDesigner& designer, platform::TColor color);

// The alignment code of an alignment button's or item's Tag (131 .. 138).
int AlignCodeOfTag(int tag);

// What the arrange buttons and the object pop-up's arrange items may do for a selection. The buttons
// and the pop-up take this one answer.
struct TArrangeEnablement {
    bool Align = false;   // the six alignment buttons (codes 11 .. 13, 21 .. 23)
    bool Spacing = false; // the two even-spacing buttons (14, 24)
    bool FrontBack = false;
    bool ToLabel = false; // size and centre to the label
    bool Group = false;
    bool Ungroup = false;
    bool Lock = false;
    bool operator==(const TArrangeEnablement&) const = default;
};
TArrangeEnablement ArrangeEnablement(const std::vector<TDesignItem>& selection);
// Whether the alignment button or item of the code is enabled.
bool AlignCodeEnabled(const TArrangeEnablement& enablement, int code);

// The edit commands. Copy always runs; the others wait while a text is edited in place, whose
// editor has the keys then.
enum class TEditCommand { kCut, kCopy, kPaste, kDelete, kUndo, kSelectAll };
bool EditCommandRuns(TEditCommand command, bool editing);
void RunEditCommand(TVLDesigner& designer, TEditCommand command);

} // namespace app
