/*
 * Turns the designer's selection into plain feedback values: the four position texts, a caption
 * colour for colour samples, the side-page state, and the object pop-up's items. Each function
 * reads `Selection()` or `FirstSelectedObject()` and fills a default-built struct from
 * `selectionfeedback.h`. It returns early once nothing more applies, so fields it never reaches
 * keep their defaults. Nothing is stored between calls, and the main window applies the returned
 * values to its widgets.
 */
#include "app/selectionfeedback.h"

#include "app/palette.h"
#include "app/texts.h"
#include "designer/designer.h"
#include "objects/image.h"
#include "objects/line.h"
#include "objects/rect.h"
#include "objects/textcustomlabel.h"

#include <QLocale>
#include <cmath>

namespace app {

QString PositionText(long double mm) {
    // `nearbyint` rounds in the current rounding mode, which by default sends a half to the even
    // neighbour. For example, 0.125 mm gives 12.5, which becomes 12 and then "0.12", while 0.375
    // gives 37.5, which becomes 38 and then "0.38".
    const long double hundredths = std::nearbyint(mm * 100.0L);
    // The shortest form drops trailing zeros, so 10 mm shows as "10" and 12.5 mm as "12.5".
    return QString::number(static_cast<double>(hundredths / 100.0L), 'g', QLocale::FloatingPointShortest);
}

std::array<QString, 4> PositionTexts(const TVLDesigner& designer) {
    const std::vector<TDesignItem>& selection = designer.Selection();
    // Zero selected items, several, or a single entry without an object all give four empty
    // strings.
    if (selection.size() != 1 || selection.front().Object == nullptr) return {};
    const TVLGraphic& o = *selection.front().Object;
    return {PositionText(o.ObjectLeft()), PositionText(o.ObjectTop()), PositionText(o.ObjectWidth()),
            PositionText(o.ObjectHeight())};
}

// Each RGB channel is subtracted from 255, with the top byte masked off first. For example,
// 0x000080 gives 0xFFFF7F.
platform::TColor SampleCaptionColor(platform::TColor color) {
    // A system colour is resolved first, so its inverse is a colour too.
    return 0xFFFFFF - (platform::ColorToRGB(color) & 0xFFFFFF);
}

TSelectionFeedback SelectionFeedback(const TVLDesigner& designer, bool fontPageShown) {
    TSelectionFeedback f;
    const std::vector<TDesignItem>& selection = designer.Selection();
    f.Count = static_cast<int>(selection.size());
    f.Arrange = ArrangeEnablement(selection);
    const TVLGraphic* firstObject = designer.FirstSelectedObject();
    // With no object first, `Panels` stays `kNone` and `ShowPage` stays 0, but `Count` and
    // `Arrange` are still filled.
    if (firstObject == nullptr) return f;
    const TVLGraphic& first = *firstObject;
    f.FirstIsObject = true;
    f.Kind = first.ObjectType();
    f.Locked = first.Locked;
    f.PictureButtons = IsOfKinds(first, kPictureKinds);
    if (IsOfKinds(first, kTextKinds)) {
        f.Panels = TFeedbackPanels::kText;
        // With several selected, the arrange page wins. With one selected, the font page is
        // requested only if it isn't already showing; otherwise `ShowPage` stays 0.
        if (f.Count > 1)
            f.ShowPage = kArrangePage;
        else if (!fontPageShown)
            f.ShowPage = kFontPage;
        const auto* text = dynamic_cast<const TVLCustomLabel*>(&first);
        // A text kind that isn't a `TVLCustomLabel` keeps the `kText` panel but leaves `Text` at
        // its defaults.
        if (text == nullptr) return f;
        TFontFeedback& t = f.Text;
        t.Font = text->Font();
        t.AlignmentEnabled = f.Kind != otDF;
        t.FillVisible = f.Kind != otDF;
        t.FillEnabled = f.Kind != otWordArt && f.Kind != otCustomWord;
        // Only these three kinds fill `Alignment`, `Layout` and `AutoSize`; for the other text
        // kinds they stay empty.
        if (f.Kind == otLabel || f.Kind == otVLabel || f.Kind == otFxLabel) {
            t.Alignment = text->EffectiveAlignment();
            t.Layout = text->EffectiveLayout();
            t.AutoSize = text->AutoSize;
        }
        t.FontColor = text->Font().color;
        t.BackColor = text->Color;
    } else if (IsOfKinds(first, kShapeKinds)) {
        f.Panels = TFeedbackPanels::kShape;
        f.ShowPage = kArrangePage;
        f.Shape.Picture = f.PictureButtons;
        f.Shape.FillColor = first.Brush().color;
        f.Shape.LineColor = first.Pen().Color;
    } else {
        f.Panels = TFeedbackPanels::kOther;
    }
    return f;
}

TObjectPopupFeedback ObjectPopupFeedback(const TVLDesigner& designer) {
    TObjectPopupFeedback p;
    const std::vector<TDesignItem>& selection = designer.Selection();
    p.PropertiesCaption = MsgText(24);
    // Front and back are shown for any non-empty selection, even when the checks below return
    // early.
    p.FrontVisible = !selection.empty();
    p.BackVisible = !selection.empty();
    // Unless exactly one object is selected, the caption stays the bare message 24 with no prefix.
    if (selection.size() != 1 || selection.front().Object == nullptr) return p;
    const TVLGraphic& o = *selection.front().Object;
    QString prefix = o.DisplayName;
    if (const auto* line = dynamic_cast<const TVLLine*>(&o)) {
        // Only arrow styles 1 to 5 count as a head. Any other value keeps the object's own display
        // name as the prefix.
        auto head = [](std::uint8_t style) { return style >= 1 && style <= 5; };
        if (head(line->StartArrowStyle) || head(line->EndArrowStyle)) prefix = MsgText(31);
    } else if (const auto* rect = dynamic_cast<const TVLRect*>(&o)) {
        // A rectangle with any rounding, in either direction, takes the message-72 prefix.
        if (rect->RoundWidth > 0 || rect->RoundHeight > 0) prefix = MsgText(72);
    }
    p.PropertiesVisible = o.ObjectType() != otAutoCD;
    p.PropertiesCaption = prefix + QLatin1Char(' ') + MsgText(24);
    p.StringEditVisible = o.ObjectType() == otLabel || o.ObjectType() == otVLabel;
    if (IsOfKinds(o, kPictureKinds)) {
        p.ImageEditVisible = true;
        const auto* image = dynamic_cast<const TVLImage*>(&o);
        // Only an image object holding a GIF disables the edit item. A picture kind that isn't a
        // `TVLImage` stays enabled.
        const bool gif = image != nullptr && image->Picture().Kind() == kPictureGif;
        p.ImageEditEnabled = !gif;
        p.ImageEditHint = MsgText(gif ? 30023 : 49);
    }
    return p;
}

} // namespace app
