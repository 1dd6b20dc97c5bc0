// The object commands on a designer's selection: which attributes reach which selected objects,
// one undo step per command that undo gives back, the kind gates, line spacing, the colour panels'
// switch rule, the one enable rule of the arrange buttons and the edit commands' waits.
#include "app/objectcommands.h"
#include "designer/designer.h"
#include "designer/designergroups.h"
#include "designer/undorecorder.h"
#include "objects/screen.h"
#include "objects/textcustomlabel.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace app;

// Holds a designer attached to a fixed screen. Add creates objects through the designer, and
// Select stacks and selects them together. Steps counts the designer's undo steps.
class ObjectCommandsTest : public ::testing::Test {
protected:
    TVLFixedScreen screen{96, false};
    TVLDesigner designer;

    // The screen is attached before any object is created.
    void SetUp() override { designer.SetScreen(&screen); }

    // Rows are 12 apart and each object is 8 high, so the objects never overlap. Each object is
    // made visible before any command runs.
    TVLGraphic* Add(TObjectType kind, int row) {
        TVLGraphic* o = designer.AdoptObject(designer.CreateObject(kind));
        o->SetObjectBounds(10, 10 + 12 * row, 30, 8);
        o->SetVisible(true);
        return o;
    }
    // Objects are added and selected in the order of kinds, which is what the Changed indexes of a
    // case refer to.
    std::vector<TVLGraphic*> Select(const std::vector<TObjectType>& kinds) {
        std::vector<TVLGraphic*> objects;
        int row = 0;
        for (TObjectType kind : kinds) objects.push_back(Add(kind, row++));
        for (TVLGraphic* o : objects) designer.AddToSelection(o);
        return objects;
    }
    int Steps() { return designer::UndoOf(designer)->StepCount(); }
};

// Returns null for objects that are not text, such as rectangles, ellipses and lines.
TVLCustomLabel* TextOf(TVLGraphic* o) {
    return dynamic_cast<TVLCustomLabel*>(o);
}

// What a command may change on an object, as text, so a case can tell which objects changed.
using Fingerprint = std::function<QString(TVLGraphic*)>;
// A non-text object always prints "-", so a text fingerprint can never show it as changed.
QString TextPrint(TVLGraphic* o, const std::function<QString(TVLCustomLabel&)>& read) {
    TVLCustomLabel* t = TextOf(o);
    return t ? read(*t) : QStringLiteral("-");
}

struct StyleCase {
    const char* Name;
    TStyleAttribute Attribute;
    TStyleValue Value;
    std::vector<TObjectType> Selection;
    // Listed in ascending order, because the test collects the changed indexes in selection order.
    std::vector<int> Changed; // indexes into Selection
    bool OneUndoStep;
    Fingerprint Print;
};

const Fingerprint kFontName = [](TVLGraphic* o) {
    return TextPrint(o, [](TVLCustomLabel& t) { return t.GetFontName(); });
};
const Fingerprint kFontSize = [](TVLGraphic* o) {
    return TextPrint(o, [](TVLCustomLabel& t) { return QString::number(t.GetFontSize()); });
};
const Fingerprint kFontStyle = [](TVLGraphic* o) {
    return TextPrint(o, [](TVLCustomLabel& t) { return QString::number(t.GetFontStyle()); });
};
const Fingerprint kAlignment = [](TVLGraphic* o) {
    return TextPrint(o, [](TVLCustomLabel& t) { return QString::number(t.Alignment); });
};
const Fingerprint kLayout = [](TVLGraphic* o) {
    return TextPrint(o, [](TVLCustomLabel& t) { return QString::number(t.Layout); });
};
// AutoSize and WordWrap are printed together, so a change to either one counts.
const Fingerprint kAutoSize = [](TVLGraphic* o) {
    return TextPrint(
        o, [](TVLCustomLabel& t) { return QStringLiteral("%1/%2").arg(t.AutoSize).arg(t.WordWrap); });
};
const Fingerprint kRowDist = [](TVLGraphic* o) {
    return TextPrint(o, [](TVLCustomLabel& t) { return QString::number(static_cast<double>(t.RowDist)); });
};
const Fingerprint kFontColor = [](TVLGraphic* o) {
    return TextPrint(o, [](TVLCustomLabel& t) { return QString::number(t.Font().color); });
};
// Transparency and colour are printed together, because the text fill changes both.
const Fingerprint kBackground = [](TVLGraphic* o) {
    return TextPrint(
        o, [](TVLCustomLabel& t) { return QStringLiteral("%1/%2").arg(t.Transparent).arg(t.Color); });
};
// Brush colour, brush style and pen colour are printed in one string. This lets a case show
// whether a fill left the pen alone, or a line colour left the brush alone.
const Fingerprint kBrushAndPen = [](TVLGraphic* o) {
    return QStringLiteral("%1/%2/%3").arg(o->Brush().color).arg(o->Brush().style).arg(o->Pen().Color);
};

const platform::TColor kRed = platform::clRed;

// The texts selection ends with a rectangle at index 4, which no text command reaches.
TEST_F(ObjectCommandsTest, EachCommandReachesTheObjectsOfItsBitsAsOneUndoStep) {
    const std::vector<TObjectType> texts = {otLabel, otFxLabel, otWordArt, otDF, otRect};
    const std::vector<StyleCase> cases = {
        {"font name",
         TStyleAttribute::kFontName,
         {.FontName = QStringLiteral("Liberation Serif")},
         texts,
         {0, 1, 2, 3},
         true,
         kFontName},
        {"font size", TStyleAttribute::kFontSize, {.FontSize = 20}, texts, {0, 1, 2, 3}, true, kFontSize},
        {"font style",
         TStyleAttribute::kFontStyle,
         {.FontStyle = platform::fsBold | platform::fsUnderline},
         texts,
         {0, 1, 2, 3},
         true,
         kFontStyle},
        {"alignment",
         TStyleAttribute::kAlignment,
         {.Alignment = taRightJustify},
         texts,
         {0, 1, 2, 3},
         true,
         kAlignment},
        {"layout", TStyleAttribute::kLayout, {.Layout = tlBottom}, texts, {0, 1, 2, 3}, true, kLayout},
        {"auto size", TStyleAttribute::kAutoSize, {.AutoSize = true}, texts, {0, 1, 2, 3}, true, kAutoSize},
        // Word art takes the spacing along but keeps none in its record, so it is not among them.
        {"line spacing",
         TStyleAttribute::kLineSpacing,
         {.LineStep = 5},
         {otLabel, otFxLabel, otDF, otRect},
         {0, 1, 2},
         true,
         kRowDist},
        {"font colour", TStyleAttribute::kFontColor, {.Color = kRed}, texts, {0, 1, 2, 3}, true, kFontColor},
        {"text fill", TStyleAttribute::kTextFill, {.Color = kRed}, texts, {0, 1, 2, 3}, true, kBackground},
        // Shapes: the fill takes the brush colour and style, the line the pen colour.
        {"shape fill",
         TStyleAttribute::kShapeFill,
         {.Color = kRed},
         {otRect, otEllipse},
         {0, 1},
         true,
         kBrushAndPen},
        {"line colour",
         TStyleAttribute::kLineColor,
         {.Color = kRed},
         {otRect, otEllipse, otLine},
         {0, 1, 2},
         true,
         kBrushAndPen},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from an empty designer with no undo history.
        designer.ClearObjects();
        designer::UndoOf(designer)->ClearUndo();
        const std::vector<TVLGraphic*> objects = Select(c.Selection);
        // Start every text alike but unlike the command's value.
        for (TVLGraphic* o : objects) {
            if (TVLCustomLabel* t = TextOf(o)) {
                t->SetRowDist(1);
                t->SetAutoSize(false);
                t->SetWordWrap(false);
                t->SetTransparent(true);
            }
            // A white, clear brush means a red solid fill counts as a change for every shape.
            o->SetBrush({platform::clWhite, platform::bsClear});
        }
        QStringList before;
        for (TVLGraphic* o : objects) before << c.Print(o);
        const int steps = Steps();

        ASSERT_TRUE(RunStyleCommand(designer, c.Attribute, c.Value));
        std::vector<int> changed;
        // The comparison is index by index, so the result can be checked against Changed directly.
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (c.Print(objects[i]) != before[static_cast<qsizetype>(i)])
                changed.push_back(static_cast<int>(i));
        EXPECT_EQ(changed, c.Changed);
        EXPECT_TRUE(designer.Modified());
        if (!c.OneUndoStep) {
            EXPECT_EQ(Steps(), steps);
            continue;
        }
        // The whole selection changes in exactly one undo step.
        EXPECT_EQ(Steps(), steps + 1);
        designer.Undo();
        // A step of whole records puts restored objects in the places of the changed ones.
        QStringList after;
        // The undo is checked through the designer's current objects, which must come back in
        // their original order to match before.
        for (TVLGraphic* o : designer.Objects()) after << c.Print(o);
        EXPECT_EQ(after, before);
    }
}

// Any object outside a command's kinds stops the whole command, even with a label beside it.
// Nothing is changed, recorded or marked modified.
TEST_F(ObjectCommandsTest, ACommandOutsideItsKindsOrOnAGroupDoesNothingAndRecordsNothing) {
    struct Case {
        const char* Name;
        std::vector<TObjectType> Selection;
        TStyleAttribute Attribute;
    };
    const Case cases[] = {
        {"font on a rectangle", {otRect, otLabel}, TStyleAttribute::kFontName},
        {"alignment on a folder listing", {otDF, otLabel}, TStyleAttribute::kAlignment},
        {"layout on word art", {otWordArt, otLabel}, TStyleAttribute::kLayout},
        {"auto size on a track list", {otAutoCD, otLabel}, TStyleAttribute::kAutoSize},
        {"nothing selected", {}, TStyleAttribute::kFontColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        designer.ClearObjects();
        designer::UndoOf(designer)->ClearUndo();
        Select(c.Selection);
        // Cleared after Select, so any modified mark seen afterwards can only come from the
        // command.
        designer.SetModified(false);
        // A single value carries every attribute these cases use, so each refusal comes from the
        // selection and not from a missing value.
        const TStyleValue v = {.FontName = QStringLiteral("Liberation Serif"),
                               .Alignment = taCenter,
                               .Layout = tlBottom,
                               .AutoSize = true};
        EXPECT_FALSE(RunStyleCommand(designer, c.Attribute, v));
        EXPECT_EQ(Steps(), 0);
        EXPECT_FALSE(designer.Modified());
    }
    // A group first: nothing, though a text is among the selection.
    designer.ClearObjects();
    const std::vector<TVLGraphic*> grouped = Select({otLabel, otLabel});
    // The two labels become one group, which is the front item of the selection.
    designer.GroupSelection();
    TVLGraphic* loose = Add(otLabel, 5);
    designer.AddToSelection(loose);
    ASSERT_TRUE(designer.Selection().front().IsGroup());
    const QString font = TextOf(loose)->GetFontName();
    // A group in front makes the font command refuse, even though a loose label is also selected.
    EXPECT_FALSE(ApplyFontName(designer, QStringLiteral("Liberation Serif")));
    EXPECT_EQ(TextOf(loose)->GetFontName(), font);
}

TEST_F(ObjectCommandsTest, FontSizeTakesOnlyWholeNumbers) {
    const std::vector<TVLGraphic*> objects = Select({otLabel});
    TextOf(objects[0])->SetFontSize(10);
    // Fractions, empty text, letters and an inner space are all rejected. The size stays 10 and no
    // undo step is added.
    for (const char* text : {"12.5", "", "abc", "1 2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ApplyFontSize(designer, QString::fromLatin1(text)));
        EXPECT_EQ(TextOf(objects[0])->GetFontSize(), 10);
    }
    EXPECT_EQ(Steps(), 0);
    // Surrounding spaces are accepted; only the digits count.
    EXPECT_TRUE(ApplyFontSize(designer, QStringLiteral(" 14 ")));
    EXPECT_EQ(TextOf(objects[0])->GetFontSize(), 14);
}

TEST_F(ObjectCommandsTest, LineSpacingStepsHalfAMillimetreAndTheSetterDecides) {
    const std::vector<TVLGraphic*> objects = Select({otLabel, otData});
    TextOf(objects[0])->SetRowDist(0.3L);
    // The tag's sign gives the direction of the step.
    EXPECT_EQ(LineStepOfTag(-50005), -5);
    EXPECT_EQ(LineStepOfTag(50005), 5);
    ASSERT_TRUE(StepLineSpacing(designer, -50005));
    // The label goes from 0.3 to −0.2, so a step of 5 moves the spacing by 0.5.
    EXPECT_NEAR(static_cast<double>(TextOf(objects[0])->RowDist), -0.2, 1e-12);
    // The data object was never set to 0.3, yet it ends with the label's value, so one result is
    // set on every selected text.
    EXPECT_EQ(TextOf(objects[1])->RowDist, TextOf(objects[0])->RowDist);
    ASSERT_TRUE(StepLineSpacing(designer, 50005));
    ASSERT_TRUE(StepLineSpacing(designer, 50005));
    // −0.2 + 0.5 + 0.5 = 0.8.
    EXPECT_NEAR(static_cast<double>(TextOf(objects[0])->RowDist), 0.8, 1e-12);
}

TEST_F(ObjectCommandsTest, AutoSizeTurnsWordWrapTheOtherWay) {
    const std::vector<TVLGraphic*> objects = Select({otLabel, otFxLabel});
    ASSERT_TRUE(ApplyAutoSize(designer, true));
    for (TVLGraphic* o : objects) {
        EXPECT_TRUE(TextOf(o)->AutoSize);
        EXPECT_FALSE(TextOf(o)->WordWrap);
    }
    // Turning auto size off turns word wrap on again.
    ASSERT_TRUE(ApplyAutoSize(designer, false));
    for (TVLGraphic* o : objects) {
        EXPECT_FALSE(TextOf(o)->AutoSize);
        EXPECT_TRUE(TextOf(o)->WordWrap);
    }
}

TEST_F(ObjectCommandsTest, ColourPanelsActOnlyWithExactlyOneSwitchDown) {
    const std::vector<TVLGraphic*> objects = Select({otLabel, otLabel});
    const platform::TColor start = TextOf(objects[0])->Font().color;
    struct Case {
        bool Primary, Fill;
        TColorTarget Target;
    };
    const Case cases[] = {{false, false, TColorTarget::kNone},
                          {true, true, TColorTarget::kNone},
                          {true, false, TColorTarget::kPrimary},
                          {false, true, TColorTarget::kFill}};
    // Only exactly one switch down gives a target: both down and both up give none.
    for (const Case& c : cases) EXPECT_EQ(ColorTargetOf(c.Primary, c.Fill), c.Target);
    // Both up: nothing, and the modified mark stays as it was either way.
    for (bool modified : {false, true}) {
        // ForgetSaved leaves the designer marked modified, as the check below expects.
        if (modified)
            designer.ForgetSaved();
        else
            designer.SetModified(false);
        // With both switches up, nothing is coloured and the modified mark is left in whichever
        // state it was.
        EXPECT_FALSE(ApplyFontPanelColor(designer, false, false, kRed));
        EXPECT_FALSE(ApplyArrangePanelColor(designer, false, false, kRed));
        EXPECT_EQ(designer.Modified(), modified);
    }
    EXPECT_EQ(TextOf(objects[0])->Font().color, start);
    EXPECT_EQ(Steps(), 0);
    designer.SetModified(false);
    ASSERT_TRUE(ApplyFontPanelColor(designer, true, false, kRed));
    EXPECT_EQ(TextOf(objects[1])->Font().color, kRed);
    EXPECT_TRUE(designer.Modified());
    // The fill switch: the texts become opaque in the colour.
    ASSERT_TRUE(ApplyFontPanelColor(designer, false, true, platform::clYellow));
    for (TVLGraphic* o : objects) {
        EXPECT_FALSE(TextOf(o)->Transparent);
        EXPECT_EQ(TextOf(o)->Color, platform::clYellow);
    }
}

// Objects 0 and 2 follow their fill; the ellipse between them does not.
TEST_F(ObjectCommandsTest, ALineThatFollowsItsFillTakesTheColourAlong) {
    const std::vector<TVLGraphic*> objects = Select({otRect, otEllipse, otRect});
    objects[0]->LineFollowsFill = true;
    objects[2]->LineFollowsFill = true;
    for (TVLGraphic* o : objects) {
        o->SetBrush({platform::clWhite, platform::bsClear});
        TVLGraphicPen pen = o->Pen();
        pen.Color = platform::clBlack;
        o->SetPen(pen);
    }
    // A red fill turns the followers' pens red too. The ellipse gets a solid red brush and keeps
    // its black pen.
    ASSERT_TRUE(ApplyFill(designer, kRed));
    EXPECT_EQ(objects[0]->Pen().Color, kRed);
    EXPECT_EQ(objects[1]->Brush().color, kRed);
    EXPECT_EQ(objects[1]->Brush().style, platform::bsSolid);
    EXPECT_EQ(objects[1]->Pen().Color, platform::clBlack);
    EXPECT_EQ(objects[2]->Pen().Color, kRed);

    // The primary switch puts blue on the followers' brushes but on the ellipse's pen, leaving the
    // ellipse's red brush as it was.
    ASSERT_TRUE(ApplyArrangePanelColor(designer, true, false, platform::clBlue));
    EXPECT_EQ(objects[0]->Brush().color, platform::clBlue);
    EXPECT_EQ(objects[1]->Pen().Color, platform::clBlue);
    EXPECT_EQ(objects[1]->Brush().color, kRed);
    EXPECT_EQ(objects[2]->Brush().color, platform::clBlue);
}

TEST(ArrangeRules, AlignmentTagsAndOneEnableRuleBySelection) {
    const std::pair<int, int> tags[] = {{131, 11}, {132, 12}, {133, 13}, {134, 14},
                                        {135, 21}, {136, 22}, {137, 23}, {138, 24}};
    // Each button tag is expected to map to its align code.
    for (const auto& [tag, code] : tags) EXPECT_EQ(AlignCodeOfTag(tag), code) << tag;

    // These graphics have no owner; only their addresses enter the selections.
    TVLGraphic a(nullptr), b(nullptr), c(nullptr);
    TGroupInfo group;
    struct Case {
        const char* Name;
        std::vector<TDesignItem> Selection;
        TArrangeEnablement Expected;
    };
    // The enable rule grows with the selection: one item, a group adding Ungroup, two items adding
    // Align and Group, and three items adding Spacing.
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {TDesignItem::Of(&a)}, {.FrontBack = true, .ToLabel = true, .Lock = true}},
        {"one group",
         {TDesignItem::Of(&group)},
         {.FrontBack = true, .ToLabel = true, .Ungroup = true, .Lock = true}},
        {"two",
         {TDesignItem::Of(&a), TDesignItem::Of(&b)},
         {.Align = true, .FrontBack = true, .ToLabel = true, .Group = true, .Lock = true}},
        {"three",
         {TDesignItem::Of(&a), TDesignItem::Of(&b), TDesignItem::Of(&c)},
         {.Align = true, .Spacing = true, .FrontBack = true, .ToLabel = true, .Group = true, .Lock = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TArrangeEnablement e = ArrangeEnablement(c.Selection);
        EXPECT_EQ(e, c.Expected);
        // Code 12 follows the Align flag and code 24 follows the Spacing flag.
        EXPECT_EQ(AlignCodeEnabled(e, 12), c.Expected.Align);
        EXPECT_EQ(AlignCodeEnabled(e, 24), c.Expected.Spacing);
    }
}

TEST_F(ObjectCommandsTest, EditCommandsWaitWhileATextIsEditedInPlaceButCopy) {
    const std::vector<TVLGraphic*> objects = Select({otRect, otRect});
    // A copy taken before editing starts, so a paste would have content to insert if it ran.
    RunEditCommand(designer, TEditCommand::kCopy);
    designer.ClearSelection();
    designer.AddToSelection(objects[0]);
    // From here one object is selected and a text is being edited in place.
    designer.SetEditing(true);
    const int steps = Steps();
    const TEditCommand waiting[] = {TEditCommand::kCut, TEditCommand::kPaste, TEditCommand::kDelete,
                                    TEditCommand::kUndo, TEditCommand::kSelectAll};
    for (TEditCommand command : waiting) {
        // The rule itself refuses the command, and running it changes neither the objects, the
        // selection nor the undo steps.
        EXPECT_FALSE(EditCommandRuns(command, true));
        RunEditCommand(designer, command);
        EXPECT_EQ(designer.ObjectCount(), 2);
        EXPECT_EQ(designer.Selection().size(), 1u);
        EXPECT_EQ(Steps(), steps);
    }
    EXPECT_TRUE(EditCommandRuns(TEditCommand::kCopy, true));
    // Once the edit is over they run again.
    designer.SetEditing(false);
    RunEditCommand(designer, TEditCommand::kCut);
    EXPECT_EQ(designer.ObjectCount(), 1);
    RunEditCommand(designer, TEditCommand::kPaste);
    EXPECT_EQ(designer.ObjectCount(), 2);
    RunEditCommand(designer, TEditCommand::kSelectAll);
    EXPECT_EQ(designer.Selection().size(), 2u);
    RunEditCommand(designer, TEditCommand::kDelete);
    EXPECT_EQ(designer.ObjectCount(), 0);
    RunEditCommand(designer, TEditCommand::kUndo);
    EXPECT_EQ(designer.ObjectCount(), 2);
}

} // namespace
