#pragma once
// A designer with a sheet and a print preview: helpers that put objects on the common layer or on
// a label's file, and read back what the rendering recorded.
#include "designer/labeldesigns.h"
#include "designer/labelprint.h"
#include "designer/labelprintplace.h"
#include "designerfixture.h"
#include "objects/fxlabel.h"
#include "print/vlpcanvas.h"

#include <QString>
#include <map>
#include <vector>

// 2 x 8 labels of 97.5 x 32.25 mm on A4, 34.25 mm apart down and 100 mm across, from (5, 12),
// with unequal margins on each side so a turn that takes the wrong one shows.
// Which label each recorded object of a kind landed on, by the label whose place holds its corner.
inline std::map<int, int> CountPerLabel(const std::vector<const TVLPBaseObject*>& objects,
                                        const TVLSheetInfo& sheet) {
    const auto places = PrintedLabelRects(sheet, {});
    std::map<int, int> counts;
    for (const TVLPBaseObject* o : objects)
        for (std::size_t n = 0; n < places.size(); ++n) {
            const sheet::SheetMmRect& r = *places[n];
            if (o->X >= r.Left * 100 && o->X < (r.Left + r.Width) * 100 && o->Y >= r.Top * 100 &&
                o->Y < (r.Top + r.Height) * 100)
                ++counts[static_cast<int>(n) + 1];
        }
    return counts;
}

inline TVLSheetInfo Sheet2x8() {
    TVLSheetInfo s;
    s.LabelRows = 2;
    s.LabelCols = 8;
    s.LeftMargin = 5;
    s.RightMargin = 7.5L;
    s.TopMargin = 12;
    s.BottomMargin = 13;
    s.DistRows = 2.5L;
    s.DistCols = 2;
    s.RoundWidth = 0;
    s.RoundHeight = 0;
    return s;
}

// The same with rounded corners and a hole of the style: 20 x 8 mm at (10, 4) on each label.
inline TVLSheetInfo Sheet2x8WithHole(TVLHoleStyle style) {
    TVLSheetInfo s = Sheet2x8();
    s.RoundWidth = 2;
    s.RoundHeight = 1;
    s.HoleStyle = style;
    s.HoleLeft = 10;
    s.HoleTop = 4;
    s.HoleWidth = 20;
    s.HoleHeight = 8;
    return s;
}

// A mixed sheet of two 90 x 40 mm labels of the type at (10, 10) and (110, 10).
inline TVLSheetInfo MixedPair(const QString& type) {
    TVLSheetInfo s;
    s.MixedLabelCnt = 2;
    s.MixedLabelInfo.LabelTypes = type + u'/';
    s.MixedLabelInfo.Lefts = QStringLiteral("10/110/");
    s.MixedLabelInfo.Tops = QStringLiteral("10/");
    s.MixedLabelInfo.Widths = QStringLiteral("90/");
    s.MixedLabelInfo.Heights = QStringLiteral("40/");
    return s;
}

class SheetPrintTest : public DesignerTest {
protected:
    TVLPPreview preview;

    void SetUp() override {
        DesignerTest::SetUp();
        preview.ShowHeaderAndFooter(false);
    }

    void UseSheet(const TVLSheetInfo& sheet, std::uint8_t landscape = 0) {
        designer->SetSheetInfo(sheet);
        designer->Sheet().SetVisible(true);
        SetOrientation(*designer, landscape);
        preview.SetOrientation(landscape ? VLPLandscape : VLPPortrait);
    }

    // An object at (dx, dy) mm from the label's corner on the surface.
    TVLGraphic* AddOnSurface(TObjectType kind, int layerTag, long double dx, long double dy,
                             long double w = 10, long double h = 5) {
        TVLGraphic* o = designer->AdoptObject(designer->CreateObject(kind));
        o->SetObjectBounds(designer->Sheet().Left() + dx, designer->Sheet().Top() + dy, w, h);
        o->LayerTag = layerTag;
        o->SetVisible(true);
        return o;
    }

    // Label n's own design in the document: one object of the kind at (dx, dy); a function label
    // counts from 1 with "{SERIALNO}".
    void WriteLabel(int label, TObjectType kind, long double dx, long double dy) {
        std::unique_ptr<TVLGraphic> o = designer->CreateObject(kind);
        o->SetObjectBounds(designer->Sheet().Left() + dx, designer->Sheet().Top() + dy, 10, 5);
        o->LayerTag = 10001;
        if (auto* fx = dynamic_cast<TVLFxLabel*>(o.get())) fx->TokenStr = QStringLiteral("{SERIALNO}");
        ASSERT_TRUE(designer->LabelDesigns().PutObjects(label, {o.get()}));
    }

    // A function label on the surface printing its serial number alone.
    TVLFxLabel* AddSerial(int layerTag, long double dx, long double dy) {
        auto* fx = static_cast<TVLFxLabel*>(AddOnSurface(otFxLabel, layerTag, dx, dy));
        fx->TokenStr = QStringLiteral("{SERIALNO}");
        return fx;
    }

    // The texts of the text boxes recorded, in order.
    std::vector<QString> RecordedTexts() const {
        std::vector<QString> texts;
        for (const TVLPBaseObject* o : Recorded(kPrintTextBox))
            texts.push_back(static_cast<const TVLPTextObject*>(o)->Text);
        return texts;
    }

    TSheetPrintResult Render(bool outlines = false, bool offsets = false) {
        TSheetPrintOptions options;
        options.DrawOutlines = outlines;
        options.ApplyPrinterOffsets = offsets;
        return PrintToPreview(*designer, preview, options);
    }

    std::vector<const TVLPBaseObject*> Recorded(int kind) const {
        std::vector<const TVLPBaseObject*> list;
        for (const auto& o : preview.CurrentPage()->Objects)
            if (o->Kind == kind) list.push_back(o.get());
        return list;
    }
};
