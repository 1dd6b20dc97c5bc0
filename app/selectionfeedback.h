#pragma once
// What the side pages, the position labels and the pop-up menus show for the designer's selection:
// a plain value computed from the selection, which the main window then applies to its widgets.
#include "app/objectcommands.h"
#include "platform/gdiobjects.h"

#include <QString>
#include <array>
#include <optional>

class TVLDesigner;

namespace app {

// Which pages the first selected entry is for.
enum class TFeedbackPanels {
    kNone,  // nothing selected or a group first: both pages released and disabled
    kText,  // a text kind: the font page
    kShape, // a shape kind: the arrange page
    kOther, // any other object: the pages stay as they were
};

struct TFontFeedback {
    platform::GdiFont Font;
    bool AlignmentEnabled = true; // false for the folder listing, whose fill button is hidden too
    bool FillVisible = true;
    bool FillEnabled = true; // false for the word art and the custom word: the font colour is pressed
    // The alignment buttons show these for the label and the function label.
    std::optional<std::uint8_t> Alignment;
    std::optional<std::uint8_t> Layout;
    std::optional<bool> AutoSize;
    platform::TColor FontColor = 0;
    platform::TColor BackColor = 0;
};

struct TShapeFeedback {
    bool Picture = false; // the state with a selected image, the object-colour group off
    platform::TColor FillColor = 0;
    platform::TColor LineColor = 0;
};

struct TSelectionFeedback {
    int Count = 0;
    bool FirstIsObject = false;
    TObjectType Kind = otNone;
    TFeedbackPanels Panels = TFeedbackPanels::kNone;
    int ShowPage = 0; // the side page to show (601 font, 611 arrange), 0 for none
    TFontFeedback Text;
    TShapeFeedback Shape;
    bool PictureButtons = false; // the arrange page's four picture buttons
    std::optional<bool> Locked;  // the first object's lock flag
    TArrangeEnablement Arrange;
};

// fontPageShown: whether the font page is the side page now.
TSelectionFeedback SelectionFeedback(const TVLDesigner& designer, bool fontPageShown);

// A length in mm as the position labels show it: to the nearest 0.01, halves to even, in the
// shortest decimal text.
QString PositionText(long double mm);
std::array<QString, 4> PositionTexts(const TVLDesigner& designer);

// The text colour that reads on a sample of the colour: its inverse.
platform::TColor SampleCaptionColor(platform::TColor color);

// The object pop-up when it opens, for one selected object: the prefix of "등록정보" by kind
// (message 31, 72, the kind's own name and a blank, or hidden for the track list).
struct TObjectPopupFeedback {
    bool PropertiesVisible = true;
    QString PropertiesCaption;
    bool StringEditVisible = false;
    bool ImageEditVisible = false;
    bool ImageEditEnabled = false;
    QString ImageEditHint;
    bool FrontVisible = false;
    bool BackVisible = false;
};
TObjectPopupFeedback ObjectPopupFeedback(const TVLDesigner& designer);

} // namespace app
